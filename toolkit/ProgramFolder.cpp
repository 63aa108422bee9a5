/*
 * Keeps one program-wide folder string to set, read and clear, and separately works out the
 * executable's folder, where the newest live override, unless empty, replaces Qt's answer.
 */
#include "toolkit/ProgramFolder.h"

#include <QCoreApplication>

namespace toolkit {
namespace {

QString& Folder() {
  static QString folder;
  return folder;
}

}  // namespace

const QString& ProgramFolder() { return Folder(); }
void SetProgramFolder(const QString& folder) { Folder() = folder; }
void ReleaseProgramFolder() { Folder().clear(); }

QString ExecutableFolder() {
  const ExecutableFolderOverride* newest = ExecutableFolderOverride::Newest();
  if (newest && !newest->Held().isEmpty()) return newest->Held();
  return QCoreApplication::applicationDirPath();
}

}  // namespace toolkit
