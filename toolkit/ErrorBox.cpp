#include "toolkit/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

#include "toolkit/Dispatch.h"
#include "toolkit/Failure.h"

namespace toolkit {
namespace {

ErrorBox::Observer& CurrentObserver() {
  static ErrorBox::Observer observer;
  return observer;
}

}  // namespace

QString ErrorBox::TextFor(const QString& message) {
  if (!message.isEmpty() && message.back() > QChar('.')) return message + '.';
  return message;
}

void ErrorBox::Show(const QString& message) {
  const QString text = TextFor(message);
  if (const Observer& observer = CurrentObserver()) {
    observer(text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);  // a file path may hold what looks like markup
  box.exec();
}

void ErrorBox::SetObserver(Observer observer) { CurrentObserver() = std::move(observer); }

void ReportHandlerFailure(const std::exception& failure) {
  if (auto* ours = dynamic_cast<const Failure*>(&failure)) {
    ErrorBox::Show(ours->Message());
  } else {
    ErrorBox::Show(QString::fromLocal8Bit(failure.what()));
  }
}

void ReportUnknownHandlerFailure() { ErrorBox::Show(QStringLiteral("Unknown failure")); }

}  // namespace toolkit
