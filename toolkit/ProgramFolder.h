#pragma once
#include <QString>

namespace toolkit {

// The folder of the running executable without a trailing separator; empty until the map window sets it.
const QString& ProgramFolder();
void SetProgramFolder(const QString& folder);
void ReleaseProgramFolder();

// The folder part of the executable's full path, without a trailing separator.
QString ExecutableFolder();
// Tests run from their own folder but play with the game's files: they name the folder the game would run from.
void OverrideExecutableFolder(const QString& folder);

}  // namespace toolkit
