#pragma once
// The game's own question window, drawn here off screen in the game's font, to tell which question a screen shows.
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/QuestionBank.h"
#include "windows/GameWindows.h"
#include "windows/QuestionWindow.h"

class QuestionLookAlike {
 public:
  QuestionLookAlike() {
    font_ = QFontDatabase::addApplicationFont(QStringLiteral(GAME_OUTPUT_DIR "/MTCORSVA.TTF"));
    // The window reads its background picture from the current folder, as the game does from its own.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(GAME_OUTPUT_DIR));
    form_ = std::make_unique<TForm3>(rules_);
    form_->Create(false);
    QDir::setCurrent(previous);
  }
  ~QuestionLookAlike() {
    form_.reset();
    if (font_ >= 0) QFontDatabase::removeApplicationFont(font_);
  }
  bool Ready() const { return font_ >= 0 && form_->Img11->HasPicture(); }

  // The window showing the entry, in the screen's pixels at this scale.
  QImage Showing(const game::QuestionEntry& entry, qreal scale = 1.0) {
    form_->ElLabel2->SetCaption(QString::fromLatin1(entry.Text));
    toolkit::Label* options[] = {form_->ElLabel3, form_->ElLabel4, form_->ElLabel5, form_->ElLabel6};
    for (int i = 0; i < 4; ++i) options[i]->SetCaption(QString::fromLatin1(entry.Options[i]));
    QImage image((QSizeF(form_->size()) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    form_->render(&image);
    image.setDevicePixelRatio(1.0);
    return image;
  }

 private:
  int font_ = -1;
  // Rules of a game of its own that no click reaches: the look-alike only draws.
  game::GameState state_;
  GameWindows view_;
  game::GameRules rules_{state_, view_};
  std::unique_ptr<TForm3> form_;
};

// Pixels whose colours differ by more than smoothing can make them, so that only letters count.
inline int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int d = std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                              std::abs(qBlue(p[x]) - qBlue(q[x]))});
      if (d > 64) ++differing;
    }
  }
  return differing;
}
