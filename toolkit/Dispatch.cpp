/*
 * Chooses the error box's text for an escaped exception: a Failure supplies its own message, while
 * any other what() is decoded from the local 8-bit encoding.
 */
#include "toolkit/Dispatch.h"

#include <QString>

#include "pictureloader/Failure.h"
#include "toolkit/ErrorBox.h"

namespace toolkit {

void ReportHandlerFailure(const std::exception& failure) {
  if (auto* ours = dynamic_cast<const pictureloader::Failure*>(&failure)) {
    ErrorBox::Show(ours->Message());
  } else {
    ErrorBox::Show(QString::fromLocal8Bit(failure.what()));
  }
}

void ReportUnknownHandlerFailure() { ErrorBox::Show(QStringLiteral("Unknown failure")); }

}  // namespace toolkit
