#pragma once
#include <cstdint>

#include "core/GameRules.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/RadioButton.h"
#include "windows/HoverImage.h"

// The question window: one exercise of the step just reached, and the player's choice.
class TForm3 : public toolkit::Form {
  Q_OBJECT
 public:
  explicit TForm3(game::GameRules& rules);

  toolkit::Panel* Panel1;
  toolkit::Panel* Panel2;
  TImg1* Img11;
  toolkit::Label* ElLabel1;
  toolkit::Label* ElLabel2;
  toolkit::Label* ElLabel3;
  toolkit::Label* ElLabel4;
  toolkit::Label* ElLabel5;
  toolkit::Label* ElLabel6;
  toolkit::RadioButton* RadioBox1;
  toolkit::RadioButton* RadioBox2;
  toolkit::RadioButton* RadioBox3;
  toolkit::RadioButton* RadioBox4;

  // The number (1 to 4) of the right option of the question on show; 0 before the first question.
  std::int32_t CorrectOption = 0;

  void AskQuestion(int step);

  void FormCreate() override;
  void RadioBox1Click(QWidget* Sender);
  void ElLabel3MouseDown(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void ElLabel4MouseDown(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void ElLabel5MouseDown(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void ElLabel6MouseDown(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  bool FormCloseQuery() override;
  void FormClose() override;

 private:
  game::GameRules& rules_;
};
