/*
 * Plays a short real clip and a range of unusable files through MediaPlayer and checks which
 * notify values come back and how often. The tests hook OnNotify, name a file, open it, play it
 * and then run the Qt event loop, because values may arrive only while events are processed. The
 * fixture points the executable folder at the build output and collects error boxes, so a test can
 * demand one Failure and no box. The waits after an expected value matter as much as the wait for
 * it, since they would expose a second or late one.
 */
#include "toolkit/MediaPlayer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "toolkit/ErrorBox.h"
#include "toolkit/ProgramFolder.h"

using toolkit::MediaPlayer;
using Value = toolkit::MediaPlayer::NotifyValue;

namespace {

const QString kShortClip = QStringLiteral(GAME_SOURCE_DIR "/tests/toolkit/fixtures/short.wma");

class MediaPlayerTest : public testing::Test {
 protected:
  // Tests that must react to a value set their own OnNotify instead. The handler keeps the address
  // of the player, so the player has to stay in place while the handler can run.
  void Record(MediaPlayer& player) {
    player.OnNotify = [this, &player](QObject* sender, Value value) {
      EXPECT_EQ(sender, &player);
      values_.push_back(value);
    };
  }
  // Lets the event loop run a while, so that late signals would show.
  static void Settle() { QTest::qWait(300); }

  // The sound library stands beside the game.
  toolkit::ExecutableFolderOverride gameFolder_{QStringLiteral(GAME_OUTPUT_DIR)};
  std::vector<Value> values_;
  QStringList boxes_;
  // Declared after boxes_, so it is destroyed before the list that its lambda appends to.
  toolkit::ErrorBox::Capture capture_{[this](const QString& text) { boxes_ << text; }};
  QTemporaryDir folder_;
};

TEST_F(MediaPlayerTest, PlaysInALoopThroughTheSuccessfulNotification) {
  MediaPlayer player(nullptr, QStringLiteral("MediaPlayer1"));
  EXPECT_FALSE(player.IsOpen());
  int ends = 0;
  player.OnNotify = [&](QObject*, Value value) {
    values_.push_back(value);
    // Play uses the notify flag up, so it is set again before each replay. The first end makes
    // ends 1 and restarts the clip from inside the handler; the second makes it 2 and the loop
    // stops there.
    if (value == Value::Successful && ++ends < 2) {
      player.SetNotify(true);
      player.Play();
    }
  };
  player.SetFileName(kShortClip);
  player.Open();
  EXPECT_TRUE(player.IsOpen());
  EXPECT_TRUE(player.Notify());
  player.Play();
  EXPECT_FALSE(player.Notify());  // used up by Play
  // The 30 seconds are only an upper limit: the wait returns as soon as the second end is counted.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ends >= 2; }, 30000));
  // Playback has already ended, so this must not add an Aborted to the two Successful values.
  player.Stop();
  Settle();
  EXPECT_EQ(values_, (std::vector<Value>(2, Value::Successful)));
  EXPECT_TRUE(boxes_.isEmpty());
}

TEST_F(MediaPlayerTest, StopAfterTheEndRestartsNothing) {
  MediaPlayer player(nullptr, QStringLiteral("MediaPlayer1"));
  int ends = 0;
  player.OnNotify = [&](QObject*, Value value) {
    values_.push_back(value);
    if (value == Value::Successful) ++ends;
  };
  player.SetFileName(kShortClip);
  player.Open();
  player.Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ends == 1; }, 20000));
  player.Stop();
  // A clip restarted by Stop would end within this wait and add a second value.
  QTest::qWait(2000);  // longer than the clip
  EXPECT_EQ(values_, std::vector<Value>{Value::Successful});
}

TEST_F(MediaPlayerTest, StopWhilePlayingAbortsTheNotification) {
  MediaPlayer player(nullptr, QStringLiteral("MediaPlayer1"));
  Record(player);
  player.SetFileName(kShortClip);
  player.Open();
  player.Play();
  // Long enough to be in the middle of playback, yet well before the end, so Stop has something to
  // abort.
  QTest::qWait(200);
  player.Stop();
  QTest::qWait(1800);  // past the clip's end
  EXPECT_EQ(values_, std::vector<Value>{Value::Aborted});
}

TEST_F(MediaPlayerTest, PlayWithoutNotifyRaisesNothing) {
  MediaPlayer player(nullptr, QStringLiteral("MediaPlayer1"));
  Record(player);
  player.SetFileName(kShortClip);
  player.Open();
  // Notify is true after Open unless it is changed, as the loop test shows, so silence has to be
  // asked for before Play.
  player.SetNotify(false);
  player.Play();
  QTest::qWait(2000);  // past the clip's end
  EXPECT_TRUE(values_.empty());
}

struct BadFileCase {
  const char* name;
  QByteArray content;  // empty: the file does not exist
};

class MediaPlayerBadFileTest : public MediaPlayerTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(MediaPlayerBadFileTest, GoesOnSilentlyWithOneFailure) {
  QString path = folder_.filePath(QStringLiteral("Fon_music.wma"));
  if (!GetParam().content.isEmpty()) {
    // The file object dies with this block, which flushes and closes the file before the player
    // opens it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().content);
  }
  MediaPlayer player(nullptr, QStringLiteral("MediaPlayer1"));
  Record(player);
  player.SetFileName(path);
  // Neither Open nor Play may throw for a bad file; the one Failure value is the whole report.
  EXPECT_NO_THROW(player.Open());
  EXPECT_NO_THROW(player.Play());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !values_.empty(); }, 15000));
  Settle();
  EXPECT_EQ(values_, std::vector<Value>{Value::Failure});
  EXPECT_NO_THROW(player.Stop());
  EXPECT_TRUE(boxes_.isEmpty());
}

// Runs while gtest builds the parameter list, outside a test body. If the clip can't be read it
// still returns some bytes, because empty content would turn the case into a missing file.
QByteArray Damaged() {
  QFile clip(kShortClip);
  if (!clip.open(QIODevice::ReadOnly)) return QByteArray("missing fixture");
  // The noise is the same in every run: byte 200 becomes the low byte of 200 * 131 = 26200, which
  // is 88.
  QByteArray bytes = clip.readAll();
  // The ASF header survives, the rest is noise.
  for (qsizetype i = 200; i < bytes.size(); ++i) bytes[i] = char((i * 131) & 0xff);
  return bytes;
}

// Keeps 150 bytes, fewer than the 200 that Damaged leaves untouched.
QByteArray CutInItsHeader() {
  QFile clip(kShortClip);
  return clip.open(QIODevice::ReadOnly) ? clip.read(150) : QByteArray("missing fixture");
}

// A file of another kind under the music's name: a picture.
QByteArray Picture() {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, MediaPlayerBadFileTest,
                         testing::Values(BadFileCase{"Missing", {}}, BadFileCase{"NotSound", QByteArray(4096, 'x')},
                                         BadFileCase{"Damaged", Damaged()},
                                         BadFileCase{"CutInItsHeader", CutInItsHeader()},
                                         BadFileCase{"APicture", Picture()}),
                         [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST_F(MediaPlayerTest, WithoutTheSoundLibraryTheMusicFailsOnceAndSilently) {
  // Takes over from the fixture's override until the test ends. Nothing has been written to
  // folder_, so no library can be found there.
  const toolkit::ExecutableFolderOverride noLibrary(folder_.path());
  MediaPlayer player(nullptr, QStringLiteral("MediaPlayer1"));
  Record(player);
  player.SetFileName(kShortClip);
  player.Open();
  player.Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !values_.empty(); }, 15000));
  Settle();
  EXPECT_EQ(values_, std::vector<Value>{Value::Failure});
  EXPECT_TRUE(boxes_.isEmpty());
}

TEST_F(MediaPlayerTest, PlayBeforeOpenFailsQuietly) {
  MediaPlayer player(nullptr, QStringLiteral("MediaPlayer1"));
  Record(player);
  // No file name was set and nothing was opened. Play still has to answer with one Failure, and
  // the later Stop must not add an Aborted.
  EXPECT_NO_THROW(player.Play());
  Settle();
  EXPECT_NO_THROW(player.Stop());
  EXPECT_EQ(values_, std::vector<Value>{Value::Failure});
}

}  // namespace
