#include "toolkit/NoticeBox.h"

#include <QMessageBox>

namespace toolkit {

void NoticeBox::Show(const QString& caption, const QString& text) {
  if (const Capture* capture = Newest(); capture && capture->observer_) {
    capture->observer_(caption, text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);  // never guessed as markup
  box.exec();
}

NoticeBox::Capture::Capture(Observer observer) : observer_(std::move(observer)), below_(Newest()) { Newest() = this; }

NoticeBox::Capture::~Capture() {
  Capture** link = &Newest();
  while (*link != this) link = &(*link)->below_;
  *link = below_;
}

NoticeBox::Capture*& NoticeBox::Newest() {
  static Capture* newest = nullptr;
  return newest;
}

}  // namespace toolkit
