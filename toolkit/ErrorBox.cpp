#include "toolkit/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

#include "toolkit/Dispatch.h"
#include "toolkit/Failure.h"

namespace toolkit {

QString ErrorBox::TextFor(const QString& message) {
  if (!message.isEmpty() && message.back() > QChar('.')) return message + '.';
  return message;
}

void ErrorBox::Show(const QString& message) {
  const QString text = TextFor(message);
  if (const Capture* capture = Newest(); capture && capture->observer_) {
    capture->observer_(text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);  // a file path may hold what looks like markup
  box.exec();
}

ErrorBox::Capture::Capture(Observer observer) : observer_(std::move(observer)), below_(Newest()) { Newest() = this; }

ErrorBox::Capture::~Capture() {
  Capture** link = &Newest();
  while (*link != this) link = &(*link)->below_;
  *link = below_;
}

ErrorBox::Capture*& ErrorBox::Newest() {
  static Capture* newest = nullptr;
  return newest;
}

void ReportHandlerFailure(const std::exception& failure) {
  if (auto* ours = dynamic_cast<const Failure*>(&failure)) {
    ErrorBox::Show(ours->Message());
  } else {
    ErrorBox::Show(QString::fromLocal8Bit(failure.what()));
  }
}

void ReportUnknownHandlerFailure() { ErrorBox::Show(QStringLiteral("Unknown failure")); }

}  // namespace toolkit
