/*
 * Checks adding and removing a font file by its bare name, looked up in a scratch folder that
 * stands in for the game's own. The flag passed to RegisterFontFile chooses between adding (true)
 * and removing (false). Results are read from Qt's font database, which the whole process shares,
 * so a test that adds a font must remove it again.
 */
#include "toolkit/FontRegistry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QWidget>

#include "toolkit/ProgramFolder.h"

namespace {

class FontRegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
  }
  QString Path(const char* name) const { return folder_.path() + QLatin1Char('/') + QLatin1String(name); }

  QTemporaryDir folder_;
  // Must follow the folder: its initializer reads the path, and it is undone before the folder is
  // deleted.
  toolkit::ExecutableFolderOverride gameFolder_{folder_.path()};
};

TEST_F(FontRegistryTest, AMissingFileOrAFolderOfItsNameIsASuccessThatDoesNothing) {
  QWidget window;
  struct FontChanges : QObject {
    int count = 0;
    // Only counts; returning false lets the event go on to the window.
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::ApplicationFontChange) ++count;
      return false;
    }
  } changes;
  window.installEventFilter(&changes);
  const QStringList before = QFontDatabase::families();
  EXPECT_TRUE(toolkit::RegisterFontFile(QStringLiteral("MTCORSVA.TTF"), true));
  ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("MTCORSVA.TTF")));
  EXPECT_TRUE(toolkit::RegisterFontFile(QStringLiteral("MTCORSVA.TTF"), true)) << "a folder is no font file";
  EXPECT_EQ(QFontDatabase::families(), before);
  EXPECT_EQ(changes.count, 0) << "nothing is told to the windows";
}

TEST_F(FontRegistryTest, AFileThatIsNoFontIsRefused) {
  QFile bad(Path("MTCORSVA.TTF"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a font at all");
  // Closing flushes the bytes to disk before the registry reads the file.
  bad.close();
  EXPECT_FALSE(toolkit::RegisterFontFile(QStringLiteral("MTCORSVA.TTF"), true));
}

TEST_F(FontRegistryTest, RemovingWhatWasNeverAddedFails) {
  EXPECT_FALSE(toolkit::RegisterFontFile(QStringLiteral("MTCORSVA.TTF"), false));
}

TEST_F(FontRegistryTest, TheGamesFontIsAddedForTheRunAndRemovedAgain) {
  const QString shipped = QStringLiteral(GAME_SOURCE_DIR "/assets/ship/MTCORSVA.TTF");
  if (!QFile::exists(shipped)) GTEST_SKIP() << "the font is made by the asset generators";
  ASSERT_TRUE(QFile::copy(shipped, Path("MTCORSVA.TTF")));
  // If the family were installed already, finding it after the call would prove nothing.
  ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Monotype Corsiva")));
  EXPECT_TRUE(toolkit::RegisterFontFile(QStringLiteral("MTCORSVA.TTF"), true));
  EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Monotype Corsiva")));
  EXPECT_TRUE(toolkit::RegisterFontFile(QStringLiteral("MTCORSVA.TTF"), false));
  EXPECT_FALSE(QFontDatabase::families().contains(QStringLiteral("Monotype Corsiva")));
}

}  // namespace
