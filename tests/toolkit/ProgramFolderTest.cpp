/*
 * Checks that scoped overrides of the executable's folder nest and can end in either order, and
 * that a program folder taken from one is emptied when that override ends.
 */
#include "toolkit/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <optional>

using toolkit::ExecutableFolder;
using toolkit::ExecutableFolderOverride;
using toolkit::ProgramFolder;

namespace {

// The map window takes the program folder from the executable's.
void StartAsTheGameDoes() { toolkit::SetProgramFolder(ExecutableFolder()); }

TEST(ExecutableFolderOverride, NamesTheGamesFolderWhileAliveAndReleasesTheProgramFolderWhenItGoes) {
  const QString real = QCoreApplication::applicationDirPath();
  {
    const ExecutableFolderOverride outer(QStringLiteral("/games/outer"));
    EXPECT_EQ(ExecutableFolder(), QStringLiteral("/games/outer"));
    {
      const ExecutableFolderOverride inner(QStringLiteral("/games/inner"));
      {
        // An override made from a null QString puts the real folder back in force, even on top of
        // two named ones.
        const ExecutableFolderOverride realFolder{QString()};
        EXPECT_EQ(ExecutableFolder(), real);
      }
      StartAsTheGameDoes();
      EXPECT_EQ(ProgramFolder(), QStringLiteral("/games/inner"));
    }
    EXPECT_EQ(ExecutableFolder(), QStringLiteral("/games/outer"));
    // Empty rather than set back to the outer folder: it has to be taken again from the
    // executable's, as the next line does.
    EXPECT_EQ(ProgramFolder(), QString());
    StartAsTheGameDoes();
  }
  EXPECT_EQ(ExecutableFolder(), real);
  EXPECT_EQ(ProgramFolder(), QString());
}

TEST(ExecutableFolderOverride, OneThatGoesBeforeANewerOneLeavesTheNewerInForce) {
  std::optional<ExecutableFolderOverride> older(std::in_place, QStringLiteral("/games/older"));
  std::optional<ExecutableFolderOverride> newer(std::in_place, QStringLiteral("/games/newer"));
  // The optionals make this order possible; plain locals are destroyed newest first.
  older.reset();
  EXPECT_EQ(ExecutableFolder(), QStringLiteral("/games/newer"));
  newer.reset();
  EXPECT_EQ(ExecutableFolder(), QCoreApplication::applicationDirPath());
}

}  // namespace
