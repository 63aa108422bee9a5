#pragma once
#include <QColor>

#include "toolkit/Control.h"
#include "toolkit/SystemColours.h"

namespace toolkit {

// A plain coloured panel with an outer and an inner bevel, each one pixel wide; it has no caption.
class Panel : public Control {
  Q_OBJECT
 public:
  enum class Bevel { None, Raised, Lowered };

  Panel(QWidget* parent, const QString& name);

  void SetColor(const QColor& color);
  void SetBevelOuter(Bevel bevel);
  void SetBevelInner(Bevel bevel);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_ = kButtonFace;
  Bevel outer_ = Bevel::Raised;
  Bevel inner_ = Bevel::None;
};

}  // namespace toolkit
