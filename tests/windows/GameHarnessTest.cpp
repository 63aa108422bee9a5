// The harness's scratch copy of the game goes even when the game ends the program, which skips the destructors.
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "toolkit/EndProgram.h"

namespace {

constexpr char kWatched[] = "GAME_TEST_WATCHED_FOLDER";

[[noreturn]] void StartAndEndTheProgram() {
  GameHarness harness;
  harness.Start();
  const bool copied = QFileInfo::exists(harness.Folder() + QStringLiteral("/Fon.jpg"));
  const bool watched = harness.Scratch().startsWith(qEnvironmentVariable(kWatched) + QLatin1Char('/'));
  std::fprintf(stderr, "copy %s\n", copied && watched ? "made in the watched folder" : "missing");
  toolkit::EndProgram();
}

TEST(GameHarnessDeathTest, AGameThatEndsTheProgramLeavesNoScratchCopyBehind) {
  // The death test's child runs this body again: it takes its parent's folder rather than leaving one of its own.
  std::optional<QTemporaryDir> made;
  if (!qEnvironmentVariableIsSet(kWatched)) {
    made.emplace();
    ASSERT_TRUE(made->isValid());
    qputenv(kWatched, made->path().toLocal8Bit());
  }
  const QString watched = qEnvironmentVariable(kWatched);
  const QByteArray ownTemporary = qgetenv("TMPDIR");
  qputenv("TMPDIR", watched.toLocal8Bit());  // where the child makes its scratch copy
  EXPECT_EXIT(StartAndEndTheProgram(), testing::ExitedWithCode(0), "copy made in the watched folder\n");
  if (ownTemporary.isNull()) {
    qunsetenv("TMPDIR");
  } else {
    qputenv("TMPDIR", ownTemporary);
  }
  qunsetenv(kWatched);
  EXPECT_EQ(QDir(watched).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{});
}

}  // namespace
