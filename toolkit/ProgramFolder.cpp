#include "toolkit/ProgramFolder.h"

#include <QCoreApplication>

namespace toolkit {
namespace {

QString& Folder() {
  static QString folder;
  return folder;
}

ExecutableFolderOverride*& Newest() {
  static ExecutableFolderOverride* newest = nullptr;
  return newest;
}

}  // namespace

const QString& ProgramFolder() { return Folder(); }
void SetProgramFolder(const QString& folder) { Folder() = folder; }
void ReleaseProgramFolder() { Folder().clear(); }

QString ExecutableFolder() {
  if (Newest() && !Newest()->folder_.isEmpty()) return Newest()->folder_;
  return QCoreApplication::applicationDirPath();
}

ExecutableFolderOverride::ExecutableFolderOverride(QString folder) : folder_(std::move(folder)), below_(Newest()) {
  Newest() = this;
}

ExecutableFolderOverride::~ExecutableFolderOverride() {
  ExecutableFolderOverride** link = &Newest();
  while (*link != this) link = &(*link)->below_;
  *link = below_;
  ReleaseProgramFolder();
}

}  // namespace toolkit
