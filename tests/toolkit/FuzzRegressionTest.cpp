// Every file kept in tests/fuzz/regressions (what the fuzzers found, and hand-made hostile pictures) goes through the
// game's own loader: it ends in a picture or a Failure for the error box, never in a crash.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>

#include "pictureloader/Failure.h"
#include "pictureloader/PictureLoader.h"

namespace {

QStringList RegressionFiles() {
  const QDir folder(QStringLiteral(GAME_SOURCE_DIR "/tests/fuzz/regressions"));
  QStringList paths;
  for (const QString& name : folder.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.png")}, QDir::Files))
    paths << folder.filePath(name);
  return paths;
}

TEST(FuzzRegression, EveryKeptFileEndsInAPictureOrAFailure) {
  const QStringList paths = RegressionFiles();
  ASSERT_FALSE(paths.isEmpty()) << "the regressions folder is empty or missing";
  for (const QString& path : paths) {
    SCOPED_TRACE(path.toStdString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    std::string outcome;
    try {
      const QImage picture = pictureloader::LoadPictureFile(path);
      // A picture that loads must be the one its header announces.
      EXPECT_FALSE(picture.isNull());
      EXPECT_EQ(picture.size(), pictureloader::PictureSize(bytes, path));
      outcome = "picture";
    } catch (const pictureloader::Failure& failure) {
      EXPECT_FALSE(failure.Message().isEmpty());
      outcome = "failure";
    }
    // The hand-made hostile files are each refused.
    if (QFileInfo(path).fileName().startsWith(QLatin1String("hostile-"))) {
      EXPECT_EQ(outcome, "failure");
    }
  }
}

}  // namespace
