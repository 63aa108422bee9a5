#pragma once
#include <QString>
#include <exception>

namespace pictureloader {

// A failure inside a handler; its message goes to the standard error box where the event was dispatched.
class Failure : public std::exception {
 public:
  explicit Failure(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
  const QString& Message() const { return message_; }
  const char* what() const noexcept override { return utf8_.constData(); }

 private:
  QString message_;
  QByteArray utf8_;
};

}  // namespace pictureloader
