#include "toolkit/StartUpWork.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "pictureloader/Failure.h"
#include "tests/toolkit/TestPictures.h"
#include "toolkit/Image.h"

namespace {

QImage Filled(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// What the file holds when the start-up work reads it, and what it holds when the create handler loads it.
struct Change {
  const char* name;
  std::function<QByteArray()> before;  // a null array: no file
  std::function<QByteArray()> after;
  QSize size;              // of the picture the handler gets; empty when it fails
  const char* failure;     // the start of the failure's message
};

QByteArray Red() { return test_pictures::EncodeJpeg(Filled(40, 30, Qt::red)); }
QByteArray Blue() { return test_pictures::EncodeJpeg(Filled(24, 18, Qt::blue)); }
QByteArray Cut() { return Red().left(Red().size() / 2); }
QByteArray Nothing() { return {}; }

class StartUpWorkTest : public testing::TestWithParam<Change> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    previous_ = QDir::currentPath();
    QDir::setCurrent(folder_.path());
  }
  void TearDown() override { QDir::setCurrent(previous_); }

  QTemporaryDir folder_;
  QString previous_;
};

// The file is read again when the handler loads it: whatever happened to it meanwhile is what the handler sees.
TEST_P(StartUpWorkTest, TheHandlerSeesTheFileAsItIsWhenItLoadsIt) {
  const Change& change = GetParam();
  const QString name = QStringLiteral("map.jpg");
  if (!change.before().isNull()) Write(name, change.before());
  toolkit::Image image(nullptr, QStringLiteral("Image1"));
  {
    const toolkit::StartUpWork work({name, QStringLiteral("Fon.jpg")});
    toolkit::StartUpWork::AwaitPicture(name);
    QFile::remove(name);
    if (!change.after().isNull()) Write(name, change.after());
    if (change.failure) {
      try {
        image.LoadFromFile(name);
        ADD_FAILURE() << "the load did not fail";
      } catch (const pictureloader::Failure& failure) {
        EXPECT_TRUE(failure.Message().startsWith(QLatin1String(change.failure))) << failure.Message().toStdString();
      }
      EXPECT_FALSE(image.HasPicture());
    } else {
      image.LoadFromFile(name);
      EXPECT_EQ(image.Picture().size(), change.size);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartUpWorkTest,
    testing::Values(Change{"Unchanged", Red, Red, QSize(40, 30), nullptr},
                    Change{"ReplacedByAnother", Red, Blue, QSize(24, 18), nullptr},
                    Change{"CutMeanwhile", Red, Cut, {}, "JPEG error"},
                    Change{"RemovedMeanwhile", Red, Nothing, {}, "Cannot open file"},
                    Change{"PutInPlaceMeanwhile", Nothing, Blue, QSize(24, 18), nullptr},
                    Change{"MendedMeanwhile", Cut, Red, QSize(40, 30), nullptr}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// A file not on the list, and any file once the work is gone, loads as it always did.
TEST_F(StartUpWorkTest, LoadsOfOtherFilesDoNotWait) {
  Write(QStringLiteral("Go1.jpg"), Blue());
  toolkit::Image image(nullptr, QStringLiteral("Img14"));
  {
    const toolkit::StartUpWork work({QStringLiteral("map.jpg")});
    image.LoadFromFile(QStringLiteral("Go1.jpg"));
    EXPECT_EQ(image.Picture().size(), QSize(24, 18));
  }
  image.LoadFromFile(QStringLiteral("Go1.jpg"));
  EXPECT_EQ(image.Picture().size(), QSize(24, 18));
}

}  // namespace
