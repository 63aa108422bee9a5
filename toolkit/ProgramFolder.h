#pragma once
#include <QString>

#include "toolkit/ScopedOverride.h"

namespace toolkit {

// The folder of the running executable without a trailing separator; empty until the map window sets it.
const QString& ProgramFolder();
void SetProgramFolder(const QString& folder);
void ReleaseProgramFolder();

// The folder part of the executable's full path, without a trailing separator.
QString ExecutableFolder();

// Tests run from their own folder but play with the game's files: while alive, it names the folder the game would
// run from (the newest one alive wins; an empty name is the real folder). When it goes, what held without it is
// back, and the program folder the game took from it is released.
class ExecutableFolderOverride : public ScopedOverride<ExecutableFolderOverride, QString> {
 public:
  using ScopedOverride::ScopedOverride;
  ~ExecutableFolderOverride() { ReleaseProgramFolder(); }
};

}  // namespace toolkit
