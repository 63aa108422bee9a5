/*
 * Draws a caption and, with auto size on, works out the size that holds it. Setters that change
 * the extent of the text call FitToText, which resizes the label to what SizeFor returns. SizeFor
 * measures the same DisplayText in the same font that paintEvent draws, so a change to one of them
 * has to be made in the other too.
 */
#include "toolkit/Label.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "toolkit/SystemColours.h"

namespace toolkit {
namespace {

constexpr int kShadowOffset = 2;

// 8 points give 8 * 96 / 72 = 10.67, rounded to 11 pixels.
int PixelsForPoints(int points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

// One line's width: its letters as drawn, an italic last letter's lean included, then its trailing blanks in full.
int LineWidth(const QFontMetrics& metrics, const QString& line) {
  // A line of "Go" and two blanks is measured as the bounding box of "Go" plus the advance of both
  // blanks; a line of blanks alone has no letters to box and counts only its advance.
  qsizetype shown = line.size();
  while (shown > 0 && line.at(shown - 1).isSpace()) --shown;
  const QString blanks = line.mid(shown);
  if (shown == 0) return metrics.horizontalAdvance(blanks);
  const QRect far(0, 0, 1 << 20, 1 << 20);
  const QRect letters = metrics.boundingRect(far, Qt::AlignLeft | Qt::AlignTop, line.left(shown));
  return letters.width() + metrics.horizontalAdvance(blanks);
}

}  // namespace

Label::Label(QWidget* parent, const QString& name) : Control(parent, name) {
  font_.setFamily(QStringLiteral("MS Sans Serif"));
  font_.setPixelSize(PixelsForPoints(8));
}

void Label::SetCaption(const QString& caption) {
  caption_ = caption;
  FitToText();
  update();
}

void Label::SetTransparent(bool on) {
  transparent_ = on;
  update();
}

void Label::SetWordWrap(bool on) {
  wordWrap_ = on;
  FitToText();
  update();
}

void Label::SetAutoSize(bool on) {
  autoSize_ = on;
  FitToText();
}

void Label::SetAlignment(Qt::Alignment alignment) {
  // Vertical flags are dropped here because TextFlags adds AlignTop itself.
  alignment_ = alignment & Qt::AlignHorizontal_Mask;
  update();
}

void Label::SetShadow(bool on) {
  shadow_ = on;
  update();
}

void Label::SetFontFace(const QString& family) {
  font_.setFamily(family);
  FitToText();
  update();
}

void Label::SetFontPoints(int points) { SetFontHeight(PixelsForPoints(points)); }

void Label::SetFontHeight(int pixels) {
  // QFont takes only pixel sizes above zero, so zero and negative heights become 1.
  font_.setPixelSize(pixels > 0 ? pixels : 1);
  FitToText();
  update();
}

void Label::SetBold(bool on) {
  font_.setBold(on);
  FitToText();
  update();
}

QString Label::DisplayText() const {
  QString text = caption_;
  // The pairs must go first: replacing single "\r" characters before them would turn each "\r\n"
  // into two line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

int Label::TextFlags() const {
  return static_cast<int>(alignment_) | Qt::AlignTop | (wordWrap_ ? Qt::TextWordWrap : 0);
}

QSize Label::SizeFor(const QSize& asked) const {
  if (!autoSize_) return asked;
  const QFontMetrics metrics(font_);
  const QString text = DisplayText();
  if (wordWrap_) {
    const QRect bounds = metrics.boundingRect(QRect(0, 0, asked.width(), 1 << 20), TextFlags(), text);
    // An empty caption still gets the height of one line.
    return QSize(asked.width(), text.isEmpty() ? metrics.height() : bounds.height());
  }
  // Only the height of these bounds is used; the width comes from the widest line below, so that
  // trailing blanks count. Centring is masked out because the rectangle is about a million pixels
  // wide and the text would be laid out around its middle.
  const QRect bounds = metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), TextFlags() & ~Qt::AlignHCenter, text);
  int width = 0;
  for (const QString& line : text.split(QChar('\n'))) width = qMax(width, LineWidth(metrics, line));
  return QSize(width, text.isEmpty() ? metrics.height() : bounds.height());
}

void Label::FitToText() {
  // Passing the current size makes a word-wrapped label keep its width and change only its height.
  if (autoSize_) resize(SizeFor(size()));
}

void Label::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!transparent_) painter.fillRect(rect(), kButtonFace);
  painter.setFont(font_);
  const QString text = DisplayText();
  if (shadow_) {
    painter.setPen(kButtonShadow);
    painter.drawText(rect().translated(kShadowOffset, kShadowOffset), TextFlags(), text);
  }
  painter.setPen(kWindowText);
  painter.drawText(rect(), TextFlags(), text);
}

}  // namespace toolkit
