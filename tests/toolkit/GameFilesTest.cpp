/*
 * Checks how two kinds of file name become paths. A working-folder name comes back just as it was
 * given, while a program-folder name is joined to the program folder once one is set and to the
 * executable's folder otherwise.
 */
#include "toolkit/GameFiles.h"

#include <gtest/gtest.h>

#include "toolkit/ProgramFolder.h"

using toolkit::ProgramFolderFile;
using toolkit::WorkingFolderFile;

namespace {

TEST(GameFilesTest, AWorkingFolderFileKeepsItsPlainNameWhereverTheProgramIs) {
  const toolkit::ExecutableFolderOverride gameFolder(QStringLiteral("/games/executable"));
  toolkit::SetProgramFolder(QStringLiteral("/games/executable"));
  EXPECT_EQ(WorkingFolderFile(QStringLiteral("map.jpg")), QStringLiteral("map.jpg"));
  EXPECT_EQ(WorkingFolderFile(QStringLiteral("Fon_music.wma")), QStringLiteral("Fon_music.wma"));
}

TEST(GameFilesTest, AProgramFolderFileIsBesideTheExecutableUntilTheMapWindowSetsTheProgramFolder) {
  const toolkit::ExecutableFolderOverride gameFolder(QStringLiteral("/games/executable"));
  EXPECT_EQ(ProgramFolderFile(QStringLiteral("MTCORSVA.TTF")), QStringLiteral("/games/executable/MTCORSVA.TTF"));
  // Another folder than the executable's shows which of the two is read.
  toolkit::SetProgramFolder(QStringLiteral("/games/kept"));
  EXPECT_EQ(ProgramFolderFile(QStringLiteral("cross/cross77.png")), QStringLiteral("/games/kept/cross/cross77.png"));
  // Releasing drops the set folder, so the same name as in the first check must lead back to the
  // executable's folder.
  toolkit::ReleaseProgramFolder();
  EXPECT_EQ(ProgramFolderFile(QStringLiteral("MTCORSVA.TTF")), QStringLiteral("/games/executable/MTCORSVA.TTF"));
}

}  // namespace
