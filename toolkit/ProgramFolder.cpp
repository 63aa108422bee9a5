#include "toolkit/ProgramFolder.h"

#include <QCoreApplication>

namespace toolkit {
namespace {

QString& Folder() {
  static QString folder;
  return folder;
}

QString& Override() {
  static QString folder;
  return folder;
}

}  // namespace

const QString& ProgramFolder() { return Folder(); }
void SetProgramFolder(const QString& folder) { Folder() = folder; }
void ReleaseProgramFolder() { Folder().clear(); }

QString ExecutableFolder() { return Override().isEmpty() ? QCoreApplication::applicationDirPath() : Override(); }

void OverrideExecutableFolder(const QString& folder) { Override() = folder; }

}  // namespace toolkit
