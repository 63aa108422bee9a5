#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

#include "core/GameRules.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/RadioButton.h"
#include "windows/HoverImage.h"

// The intro window: the captain's story, then the choice of road.
class TForm2 : public toolkit::Form {
  Q_OBJECT
 public:
  explicit TForm2(game::GameRules& rules);

  toolkit::Panel* Panel1;
  TImg1* Img11;
  toolkit::Panel* Panel3;
  TImg1* Img12;
  toolkit::Label* ElLabel2;
  TImg1* Img15;
  toolkit::RadioButton* RadioBox1;
  toolkit::RadioButton* RadioBox2;
  toolkit::RadioButton* RadioBox3;
  toolkit::Panel* Panel2;
  TImg1* Img13;
  toolkit::Label* ElLabel1;
  TImg1* Img14;
  TImg1* Img16;

  // Centred on the bounding rectangle of all screens and 70 pixels above its middle; division truncates toward zero.
  static QPoint StartPosition(const QRect& desktop, const QSize& outerSize);

  void FormCreate() override;
  void Img14MouseEnter(QWidget* Sender);
  void Img14MouseLeave(QWidget* Sender);
  void Img14MouseDown(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void Img14MouseUp(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void Img14Click(QWidget* Sender);
  void RadioBox1Click(QWidget* Sender);
  void Img15Click(QWidget* Sender);
  bool FormCloseQuery() override;
  void FormClose() override;

 private:
  game::GameRules& rules_;
};
