/*
 * Shows a failure text in a modal box, or hands it to the newest capture.
 */
#include "toolkit/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace toolkit {

QString ErrorBox::TextFor(const QString& message) {
  // Compares character codes: "Failed" becomes "Failed.", while "Failed!" stays, since "!" sorts
  // before the full stop.
  if (!message.isEmpty() && message.back() > QChar('.')) return message + '.';
  return message;
}

void ErrorBox::Show(const QString& message) {
  const QString text = TextFor(message);
  if (const Capture* capture = Capture::Newest(); capture && capture->Held()) {
    capture->Held()(text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);  // a file path may hold what looks like markup
  box.exec();
}

}  // namespace toolkit
