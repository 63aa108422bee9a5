#include "toolkit/GameFiles.h"

#include "toolkit/ProgramFolder.h"

namespace toolkit {

// The name stays as it is: the system completes it with the working folder, and a failure names that full path.
QString WorkingFolderFile(const QString& name) { return name; }

QString ProgramFolderFile(const QString& name) {
  const QString folder = ProgramFolder().isEmpty() ? ExecutableFolder() : ProgramFolder();
  return folder + QLatin1Char('/') + name;
}

}  // namespace toolkit
