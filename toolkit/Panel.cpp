#include "toolkit/Panel.h"

#include <QPainter>

namespace toolkit {
namespace {

// One bevel ring: the top-left colour owns the top row and left column, the bottom-right colour both far corners.
void DrawBevel(QPainter& painter, const QRect& ring, Panel::Bevel bevel) {
  if (bevel == Panel::Bevel::None || ring.width() <= 0 || ring.height() <= 0) return;
  const bool raised = bevel == Panel::Bevel::Raised;
  const QColor topLeft = raised ? kButtonHighlight : kButtonShadow;
  const QColor bottomRight = raised ? kButtonShadow : kButtonHighlight;
  const int l = ring.left(), t = ring.top(), r = ring.right(), b = ring.bottom();
  painter.fillRect(QRect(l, t, ring.width() - 1, 1), topLeft);
  painter.fillRect(QRect(l, t, 1, ring.height() - 1), topLeft);
  painter.fillRect(QRect(r, t, 1, ring.height()), bottomRight);
  painter.fillRect(QRect(l, b, ring.width(), 1), bottomRight);
}

}  // namespace

Panel::Panel(QWidget* parent, const QString& name) : Control(parent, name) {
  // The panel covers its whole area, so the controls beneath it need no painting there.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::SetColor(const QColor& color) {
  color_ = color;
  update();
}

void Panel::SetBevelOuter(Bevel bevel) {
  outer_ = bevel;
  update();
}

void Panel::SetBevelInner(Bevel bevel) {
  inner_ = bevel;
  update();
}

void Panel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), color_);
  QRect ring = rect();
  DrawBevel(painter, ring, outer_);
  if (outer_ != Bevel::None) ring.adjust(1, 1, -1, -1);
  DrawBevel(painter, ring, inner_);
}

}  // namespace toolkit
