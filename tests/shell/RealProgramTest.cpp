// The built program in a real X server, bare and under the window managers of the common Linux desktops: what the
// player sees and what taskbars list at each stage, where each window stands, and how the program ends.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#ifdef GAME_HAVE_X11
#include "tests/shell/PrivateSoundServer.h"
#include "tests/shell/RealPlayer.h"

namespace {

class OnDesktop : public ProgramOnDesktop {
 protected:
  // The story alone: the map is not on the display at all, and the one taskbar entry is the intro's, "Game".
  void ExpectTheStoryAlone() {
    EXPECT_FALSE(probe_->Viewable(map_)) << "the map is on the display before a road is chosen";
    EXPECT_EQ(probe_->Text(intro_, "WM_NAME"), QStringLiteral("SplashForm"));
    ExpectOneEntryReadingGame("with the story up");
    ExpectCaption(map_, "Game");
    // Centred across the desktop and 70 pixels above its middle, without a frame.
    ExpectAtScaledPlace(probe_->Frame(intro_), QPoint((1024 - 389) / 2, (768 - 512) / 2 - 70), "the intro");
    ExpectScaledSize(probe_->Frame(intro_).size(), QSize(389, 512), "the intro");
    EXPECT_EQ(probe_->Longs(intro_, "_MOTIF_WM_HINTS").at(2), 0u) << "the intro asks for no decorations";
    EXPECT_EQ(probe_->ChangedPixelsOutside(probe_->Frame(intro_)), 0) << "something besides the story is on the screen";
    // A click where the map's step marker would stand on the left edge reaches nothing of the game.
    ClickAt(AtScale(QPoint(5, 200)));
    EXPECT_TRUE(probe_->Viewable(intro_));
    EXPECT_FALSE(probe_->Viewable(map_));
  }

  // The map alone on screen, its frame centred on the screen's width with its top at 2, a caption above it and
  // the decorations and size it asks for.
  void ExpectTheMapInItsPlace() {
    EXPECT_FALSE(probe_->Viewable(intro_));
    ExpectOneEntryReadingGame("with the map up");
    const QRect mapFrame = probe_->Frame(map_);
    EXPECT_TRUE(MapInItsPlace(mapFrame)) << "the map's frame stands at " << mapFrame.left() << ", " << mapFrame.top();
    // A window manager that drew no caption would hide where the map's frame stands.
    if (GetParam().wm.command.isEmpty()) {
      EXPECT_EQ(probe_->FrameOffset(map_), QPoint(0, 0));
    } else {
      EXPECT_GT(probe_->FrameOffset(map_).y(), 0) << GetParam().wm.name << " drew no caption above the map";
    }
    // Moving and closing only; a caption and a border, no minimise, maximise or menu button; a fixed size.
    const std::vector<unsigned long> motif = probe_->Longs(map_, "_MOTIF_WM_HINTS");
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_EQ(motif[0], 3u);
    EXPECT_EQ(motif[1], (1u << 2) | (1u << 5));
    EXPECT_EQ(motif[2], (1u << 1) | (1u << 3));
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(x_, map_, &hints, &supplied));
    EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
    ExpectScaledSize(QSize(hints.min_width, hints.min_height), QSize(945, 709), "the map's least size");
    ExpectScaledSize(QSize(hints.max_width, hints.max_height), QSize(945, 709), "the map's largest size");
  }

  // The question at its place, above the map and without an entry of its own, and still in front after a click on
  // the map beside it.
  void ExpectTheQuestionInFrontInItsPlace() {
    ExpectCaption(question_, "Question");
    ExpectAtScaledPlace(probe_->Frame(question_), QPoint(296, 123), "the question");
    ExpectScaledSize(probe_->Frame(question_).size(), QSize(402, 338), "the question");
    ExpectOneEntryReadingGame("with the question up");
    ClickAt(probe_->ClientOrigin(map_) + AtScale(QPoint(900, 650)));
    QThread::msleep(300);
    EXPECT_TRUE(probe_->Viewable(question_));
    EXPECT_TRUE(probe_->InFrontAt(question_, probe_->Frame(question_).center())) << "the question went behind the map";
  }

  // The outcome at its place, with a caption bar and no entry of its own.
  void ExpectTheMessageInItsPlace() {
    ExpectCaption(message_, "Message");
    ExpectAtScaledPlace(probe_->Frame(message_), QPoint(319, 298), "the message");
    const std::vector<unsigned long> toolMotif = probe_->Longs(message_, "_MOTIF_WM_HINTS");
    ASSERT_EQ(toolMotif.size(), 5u);
    EXPECT_EQ(toolMotif[1], 1u << 2) << "the message window can only be moved";
    EXPECT_EQ(toolMotif[2], (1u << 1) | (1u << 3)) << "a caption bar without buttons";
    ExpectOneEntryReadingGame("with the message up");
  }

  // Each window carries the game's icon, in the sizes that taskbars and window switchers draw.
  void ExpectTheGamesIconOnEveryWindow() {
    for (Window w : {intro_, map_, question_, message_}) {
      const std::vector<QSize> sizes = probe_->IconSizes(w);
      std::string listed;
      for (const QSize size : sizes) listed += " " + std::to_string(size.width());
      for (const QSize size : {QSize(16, 16), QSize(48, 48)}) {
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), AtScale(size)), sizes.end())
            << probe_->Text(w, "WM_NAME").toStdString() << " has no icon of " << AtScale(size.width())
            << " pixels; it has" << listed;
      }
    }
  }
};

TEST_P(OnDesktop, TheStoryAloneThenTheMapThenQuestionAndMessageEachInItsPlaceWithOneTaskbarEntry) {
  ASSERT_NO_FATAL_FAILURE(StartToTheStory());
  ExpectTheStoryAlone();
  ASSERT_NO_FATAL_FAILURE(ChooseRoad(1));
  QThread::msleep(500);
  ASSERT_NO_FATAL_FAILURE(ExpectTheMapInItsPlace());
  // The first step's question, then the right option, whose message lets the game go on until the close below.
  ASSERT_NO_FATAL_FAILURE(WalkToStep(1));
  ExpectTheQuestionInFrontInItsPlace();
  ASSERT_NO_FATAL_FAILURE(Answer(Answering::Right));
  QThread::msleep(300);
  ASSERT_NO_FATAL_FAILURE(ExpectTheMessageInItsPlace());
  ExpectTheGamesIconOnEveryWindow();
  // The map's close button ends the game at once, whatever is up.
  RequestClose(x_, map_);
  ExpectEndedWithZero();
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, OnDesktop,
                         testing::ValuesIn(EveryDesktop({100, 150, 200})),
                         [](const testing::TestParamInfo<DesktopKind>& info) { return DesktopName(info.param); });

// How the program ends: always through its own ending, with status 0.
class Ending : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    if (IsSkipped()) return;
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty()) GTEST_SKIP() << "strace is missing";
    ASSERT_TRUE(scratch_.isValid());
    StartDesktop(kNoWindowManager);
  }

  void ExpectEndedThroughEndProgram(const char* through,
                                    std::initializer_list<const char*> never = {"FormCloseQuery", "FormClose(",
                                                                                "closeAllWindows", "WakeOnSignal"}) {
    ExpectEndedWithZero();
    const QString stack = EndingStack();
    ASSERT_FALSE(stack.isEmpty()) << "no trace of the end";
    EXPECT_TRUE(stack.contains(QLatin1String("toolkit::EndProgram"))) << stack.toStdString();
    EXPECT_TRUE(stack.contains(QLatin1String(through))) << stack.toStdString();
    for (const char* hook : never) {
      EXPECT_FALSE(stack.contains(QLatin1String(hook))) << hook << " on the way out:\n" << stack.toStdString();
    }
  }
};

TEST_F(Ending, ClosingTheMapEndsTheLoopAndThenTheProgramWithNoOtherWindowsCloseHook) {
  StartGame(true);
  ASSERT_NE(WaitForMapped("SplashForm"), 0u);
  RequestClose(x_, probe_->Named("Game"));
  // The end of the message loop, not a close hook of the intro that is still up.
  ExpectEndedThroughEndProgram("shell::RunProgram");
}

TEST_F(Ending, ACloseRequestToTheMapAsSoonAsItExistsIsNeverLost) {
  StartGame(true);
  Window map = 0;
  ASSERT_TRUE(WaitFor([&] { return (map = probe_->Named("Game")) != 0; }, 30000));
  RequestClose(x_, map);
  ExpectEndedThroughEndProgram("shell::RunProgram");
}

TEST_F(Ending, ACloseRequestToTheIntroEndsThroughItsCloseHook) {
  StartGame(true);
  const Window intro = WaitForMapped("SplashForm");
  ASSERT_NE(intro, 0u);
  RequestClose(x_, intro);
  ExpectEndedThroughEndProgram("TForm2::FormCloseQuery", {"TForm2::FormClose("});
}

TEST_F(Ending, TheSessionsEndSignalsEndTheProgramThroughTheMessageLoop) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGHUP");
    StartGame(true);
    ASSERT_NE(WaitForMapped("SplashForm"), 0u);
    // The game itself is strace's child.
    QProcess children;
    children.start(QStringLiteral("pgrep"), {QStringLiteral("-P"), QString::number(game_.processId())});
    ASSERT_TRUE(children.waitForFinished());
    const qint64 pid = QString::fromLatin1(children.readAll()).trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), signal), 0);
    ExpectEndedThroughEndProgram("QSocketNotifier");
  }
}

TEST_F(Ending, ALostDisplayEndsTheProgramThroughItsEndingWithStatusZero) {
  StartGame(true);
  ASSERT_NE(WaitForMapped("SplashForm"), 0u);
  QThread::msleep(500);
  xserver_.Stop();
  ExpectEndedThroughEndProgram("EndOnExit");
}

// However the sound fails, the story comes up and the game plays on in silence; the session's end still ends it.
struct BrokenSound {
  const char* name;
  std::vector<std::pair<const char*, const char*>> environment;  // "%1" stands for a fresh empty folder
};

void PrintTo(const BrokenSound& c, std::ostream* out) { *out << c.name; }

class SoundFails : public RealProgram, public testing::WithParamInterface<BrokenSound> {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(scratch_.isValid());
    StartDesktop(kNoWindowManager);
  }
};

TEST_P(SoundFails, TheStoryStillComesUpAndSigtermEndsTheGameWithZero) {
  QProcessEnvironment extra;
  for (const auto& [name, value] : GetParam().environment) {
    extra.insert(QString::fromLatin1(name), QString::fromLatin1(value).arg(scratch_.path()));
  }
  StartGame(false, extra);
  const Window intro = WaitForMapped("SplashForm", 5000);
  ASSERT_NE(intro, 0u) << "no story within 5 s:\n" << game_.readAll().toStdString();
  QThread::msleep(500);
  ASSERT_EQ(::kill(static_cast<pid_t>(game_.processId()), SIGTERM), 0);
  ExpectEndedWithZero();
}

INSTANTIATE_TEST_SUITE_P(
    Audio, SoundFails,
    testing::Values(BrokenSound{"NoGStreamerPlugins",
                                {{"GST_PLUGIN_SYSTEM_PATH", "%1"}, {"GST_PLUGIN_PATH", "%1"}, {"HOME", "%1"}}},
                    BrokenSound{"NoSoundServer", {{"PULSE_SERVER", "unix:%1/none"}, {"HOME", "%1"}}},
                    BrokenSound{"NoAudioDeviceAtAll",
                                {{"PULSE_SERVER", "unix:%1/none"}, {"ALSA_CONFIG_PATH", "%1/none"}, {"HOME", "%1"}}}),
    [](const testing::TestParamInfo<BrokenSound>& info) { return info.param.name; });

// The game's folder with a short clip for its music, so that a loop comes round within a test; the rest links back.
bool CopyGameWithMusic(const QString& folder, const QString& music) {
  if (!QDir().mkpath(folder)) return false;
  const QDir game(QStringLiteral(GAME_OUTPUT_DIR));
  for (const QFileInfo& entry : game.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
    const QString to = folder + QLatin1Char('/') + entry.fileName();
    // The program is copied: it finds its files beside its own real path.
    const bool made = entry.fileName() == QLatin1String("Game")            ? QFile::copy(entry.filePath(), to)
                      : entry.fileName() == QLatin1String("Fon_music.wma") ? QFile::copy(music, to)
                                                                            : QFile::link(entry.filePath(), to);
    if (!made) return false;
  }
  return true;
}

class MusicHeard : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    if (IsSkipped()) return;
    if (!PrivateSoundServer::Installed()) GTEST_SKIP() << "pulseaudio or parec is not installed";
    ASSERT_TRUE(scratch_.isValid());
    StartDesktop(kNoWindowManager);
  }
};

TEST_F(MusicHeard, TheMusicComesRoundAgainRightAfterItsEndAndSigtermEndsTheGameWithZero) {
  const QString clip = QStringLiteral(GAME_SOURCE_DIR "/tests/toolkit/fixtures/short.wma");
  constexpr int kClipMs = 1486;
  const QString folder = scratch_.filePath(QStringLiteral("game"));
  ASSERT_TRUE(CopyGameWithMusic(folder, clip));
  ASSERT_TRUE(QDir().mkpath(scratch_.filePath(QStringLiteral("sound"))));
  PrivateSoundServer sound(scratch_.filePath(QStringLiteral("sound")));
  ASSERT_TRUE(sound.Start()) << "the sound server did not come up";
  ASSERT_TRUE(sound.StartRecording());
  QProcessEnvironment extra;
  extra.insert(QStringLiteral("PULSE_SERVER"), sound.Address());
  extra.insert(QStringLiteral("HOME"), scratch_.path());
  StartGame(false, extra, folder);
  ASSERT_NE(WaitForMapped("SplashForm", 5000), 0u) << game_.readAll().toStdString();
  // A new stream starts late on a sound server, later still on a loaded machine: the recording tells when the
  // fourth pass has begun.
  std::vector<std::pair<int, int>> sounds;
  WaitFor([&] { return (sounds = LongSounds(sound.Heard())).size() >= 4; }, 30000 + 4 * kClipMs);
  ASSERT_EQ(game_.state(), QProcess::Running) << game_.readAll().toStdString();
  ASSERT_EQ(::kill(static_cast<pid_t>(game_.processId()), SIGTERM), 0);
  ExpectEndedWithZero();

  // The first pass may have begun before the recording; the last is still going.
  ASSERT_GE(sounds.size(), 4u) << "the music was not heard four times";
  for (std::size_t i = 0; i + 1 < sounds.size(); ++i) {
    if (i > 0) {
      EXPECT_NEAR(sounds[i].second - sounds[i].first, kClipMs, 100) << "pass " << i + 1 << " is not whole";
    }
    // A new stream for each pass came out 1.9 s late; a read-ahead buffer put 0.37 s of silence between passes.
    EXPECT_LE(sounds[i + 1].first - sounds[i].second, 300) << "the silence after pass " << i + 1;
  }
}

}  // namespace
#endif
