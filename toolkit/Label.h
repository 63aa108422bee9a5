#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include "toolkit/ClickTracker.h"
#include "toolkit/Events.h"

namespace toolkit {

// A text label: caption shown as given ("\r\n" breaks the line), optional word wrap, drop shadow and auto size.
class Label : public QWidget {
  Q_OBJECT
 public:
  Label(QWidget* parent, const QString& name);

  // With AutoSize on, only the position is taken and the size follows the text.
  void SetBounds(int left, int top, int width, int height);

  void SetCaption(const QString& caption);
  const QString& Caption() const { return caption_; }
  // On: the parent shows through; off: the label fills its area with the button-face colour.
  void SetTransparent(bool on);
  bool Transparent() const { return transparent_; }
  void SetWordWrap(bool on);
  bool WordWrap() const { return wordWrap_; }
  // On: the label is sized to its text (with word wrap: only its height, the width stays).
  void SetAutoSize(bool on);
  bool AutoSize() const { return autoSize_; }
  // Qt::AlignLeft or Qt::AlignHCenter; text starts at the top.
  void SetAlignment(Qt::Alignment alignment);
  Qt::Alignment Alignment() const { return alignment_; }
  // On: the text is drawn first in the button-shadow colour 2 px right and 2 px down, then in the text colour.
  void SetShadow(bool on);
  bool Shadow() const { return shadow_; }

  void SetFontFace(const QString& family);
  // Points at 96 dpi: the pixel height is points * 96 / 72, rounded, on every machine.
  void SetFontPoints(int points);
  void SetFontHeight(int pixels);
  void SetBold(bool on);
  const QFont& Font() const { return font_; }

  MouseEvent OnMouseDown;
  NotifyEvent OnClick;

  static QColor ShadowColor() { return QColor(128, 128, 128); }
  static QColor TextColor() { return QColor(0, 0, 0); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString DisplayText() const;
  int TextFlags() const;
  void FitToText();
  void Press(QMouseEvent* event, bool doubleClick);

  QString caption_;
  QFont font_;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  bool transparent_ = false;
  bool wordWrap_ = false;
  bool autoSize_ = false;
  bool shadow_ = false;
  ClickTracker click_;
};

}  // namespace toolkit
