/*
 * Shows a modal message box, or hands caption and text to the newest Capture's observer when that
 * is not empty.
 */
#include "toolkit/NoticeBox.h"

#include <QMessageBox>

namespace toolkit {

void NoticeBox::Show(const QString& caption, const QString& text) {
  if (const Capture* capture = Capture::Newest(); capture && capture->Held()) {
    capture->Held()(caption, text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);  // never guessed as markup
  box.exec();
}

}  // namespace toolkit
