#include "toolkit/NoticeBox.h"

#include <QMessageBox>

namespace toolkit {
namespace {

NoticeBox::Observer& CurrentObserver() {
  static NoticeBox::Observer observer;
  return observer;
}

}  // namespace

void NoticeBox::Show(const QString& caption, const QString& text) {
  if (const Observer& observer = CurrentObserver()) {
    observer(caption, text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);  // never guessed as markup
  box.exec();
}

void NoticeBox::SetObserver(Observer observer) { CurrentObserver() = std::move(observer); }

}  // namespace toolkit
