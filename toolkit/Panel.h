#pragma once
#include <QColor>
#include <QWidget>

#include "toolkit/ClickTracker.h"
#include "toolkit/Events.h"

namespace toolkit {

// A plain coloured panel with an outer and an inner bevel, each one pixel wide; it has no caption.
class Panel : public QWidget {
  Q_OBJECT
 public:
  enum class Bevel { None, Raised, Lowered };

  Panel(QWidget* parent, const QString& name);

  void SetBounds(int left, int top, int width, int height);
  void SetColor(const QColor& color);
  QColor Color() const { return color_; }
  void SetBevelOuter(Bevel bevel);
  void SetBevelInner(Bevel bevel);
  Bevel BevelOuter() const { return outer_; }
  Bevel BevelInner() const { return inner_; }

  NotifyEvent OnClick;

  // The Windows 3D colours used for bevels and the default face.
  static QColor ButtonFace() { return QColor(240, 240, 240); }
  static QColor ButtonHighlight() { return QColor(255, 255, 255); }
  static QColor ButtonShadow() { return QColor(128, 128, 128); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QColor color_ = ButtonFace();
  Bevel outer_ = Bevel::Raised;
  Bevel inner_ = Bevel::None;
  ClickTracker click_;
};

}  // namespace toolkit
