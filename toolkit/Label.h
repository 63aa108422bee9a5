#pragma once
#include <QFont>
#include <QString>

#include "toolkit/Control.h"

namespace toolkit {

// A text label: caption shown as given ("\r\n" breaks the line), optional word wrap, drop shadow and auto size.
class Label : public Control {
  Q_OBJECT
 public:
  Label(QWidget* parent, const QString& name);

  void SetCaption(const QString& caption);
  const QString& Caption() const { return caption_; }
  // On: the parent shows through; off: the label fills its area with the button-face colour.
  void SetTransparent(bool on);
  bool Transparent() const { return transparent_; }
  void SetWordWrap(bool on);
  // On: the label is sized to its text (with word wrap: only its height, the width stays).
  void SetAutoSize(bool on);
  bool AutoSize() const { return autoSize_; }
  // Qt::AlignLeft or Qt::AlignHCenter; text starts at the top.
  void SetAlignment(Qt::Alignment alignment);
  Qt::Alignment Alignment() const { return alignment_; }
  // On: the text is drawn first in the button-shadow colour 2 px right and 2 px down, then in the window-text colour.
  void SetShadow(bool on);
  bool Shadow() const { return shadow_; }

  void SetFontFace(const QString& family);
  // Points at 96 dpi: the pixel height is points * 96 / 72, rounded, on every machine.
  void SetFontPoints(int points);
  void SetFontHeight(int pixels);
  void SetBold(bool on);
  const QFont& Font() const { return font_; }

 protected:
  // With AutoSize on, the size of the text (with word wrap: the width asked, the text's height).
  QSize SizeFor(const QSize& asked) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString DisplayText() const;
  int TextFlags() const;
  void FitToText();

  QString caption_;
  QFont font_;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  bool transparent_ = false;
  bool wordWrap_ = false;
  bool autoSize_ = false;
  bool shadow_ = false;
};

}  // namespace toolkit
