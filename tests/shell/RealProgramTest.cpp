// The built program in a real X server, bare and under the window managers of the common Linux desktops: what the
// player sees and what taskbars list at each stage, where each window stands, and how the program ends.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstring>
#include <dlfcn.h>

#include "core/MapLayout.h"

#ifdef GAME_HAVE_X11
#include "tests/shell/DesktopProbe.h"
#include "tests/shell/PrivateXServer.h"
#include "tests/shell/WindowManager.h"

namespace {

using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
using FakeButton = int (*)(Display*, unsigned, Bool, unsigned long);

// Asks a window to close, as a window manager's close button does.
void RequestClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

QPoint MarkerCentre(const char* name) {
  for (const game::MarkerInfo& m : game::kMarkers) {
    if (std::strcmp(m.Name, name) == 0) return {m.Left + m.Width / 2, m.Top + m.Height / 2};
  }
  return {};
}

// How long a leg takes: 500 ms per walked waypoint, with room for a loaded machine.
int WalkMilliseconds(int road, int leg) {
  return static_cast<int>(game::FindRouteLeg(road, leg).size() - 1) * 500 + 15000;
}

class RealProgram : public testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
  }
  void TearDown() override {
    if (game_.state() != QProcess::NotRunning) {
      game_.kill();
      game_.waitForFinished();
    }
    // The display's extension hooks live in libXtst: the connection goes first.
    xserver_.Stop();
    if (xtst_) dlclose(xtst_);
  }

  void StartDesktop(const WindowManagerKind& kind) {
    ASSERT_TRUE(xserver_.Start()) << "the X server did not come up";
    x_ = xserver_.X();
    probe_ = std::make_unique<DesktopProbe>(x_);
    ASSERT_TRUE(wm_.Start(kind, xserver_.Name(), x_)) << kind.name << " did not take the screen";
  }

  // The built program from its own folder; with a trace, under strace, which records the program's last system call
  // (exit_group) with the call stack that led to it.
  void StartGame(bool traced = false) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), xserver_.Name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // LeakSanitizer cannot run under strace.
    if (traced) env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    // No session bus: Qt would start one for this display, and it would outlive the game.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    game_.setProcessEnvironment(env);
    game_.setWorkingDirectory(QStringLiteral(GAME_OUTPUT_DIR));
    game_.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = QStringLiteral(GAME_OUTPUT_DIR "/Game");
    if (traced) {
      // Only the first thread, which ends the program.
      game_.start(QStringLiteral("strace"), {QStringLiteral("-k"), QStringLiteral("-qq"),
                                             QStringLiteral("-e"), QStringLiteral("trace=exit_group"),
                                             QStringLiteral("-o"), TracePath(), program});
    } else {
      game_.start(program, {});
    }
    ASSERT_TRUE(game_.waitForStarted());
  }

  QString TracePath() const { return scratch_.path() + QStringLiteral("/trace"); }

  // The call stack of the program's end, innermost call first.
  QString EndingStack() const {
    QFile trace(TracePath());
    if (!trace.open(QIODevice::ReadOnly)) return {};
    const QStringList lines = QString::fromUtf8(trace.readAll()).split(QLatin1Char('\n'));
    QString stack;
    bool inside = false;
    for (const QString& line : lines) {
      if (line.contains(QLatin1String("exit_group("))) {
        inside = true;
        stack.clear();
      } else if (inside && line.startsWith(QLatin1String(" > "))) {
        stack += line + QLatin1Char('\n');
      } else {
        inside = false;
      }
    }
    return stack;
  }

  template <typename Condition>
  bool WaitFor(Condition condition, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds && game_.state() == QProcess::Running) {
      if (condition()) return true;
      QThread::msleep(50);
    }
    return condition();
  }

  Window WaitForMapped(const char* name, int milliseconds = 30000) {
    Window found = 0;
    WaitFor([&] { return (found = probe_->Named(name)) != 0 && probe_->Viewable(found); }, milliseconds);
    return found && probe_->Viewable(found) ? found : 0;
  }

  bool Ended(int milliseconds) {
    return game_.state() == QProcess::NotRunning || game_.waitForFinished(milliseconds);
  }

  void ExpectEndedWithZero() {
    ASSERT_TRUE(Ended(20000)) << "the program did not end";
    EXPECT_EQ(game_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game_.exitCode(), 0) << game_.readAll().toStdString();
  }

  void ClickAt(QPoint at) {
    if (!xtst_) {
      xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
      ASSERT_NE(xtst_, nullptr) << "libXtst.so.6 is missing";
      motion_ = reinterpret_cast<FakeMotion>(dlsym(xtst_, "XTestFakeMotionEvent"));
      button_ = reinterpret_cast<FakeButton>(dlsym(xtst_, "XTestFakeButtonEvent"));
    }
    motion_(x_, DefaultScreen(x_), at.x(), at.y(), 0);
    XFlush(x_);
    QThread::msleep(150);
    button_(x_, 1, True, 0);
    XFlush(x_);
    QThread::msleep(60);
    button_(x_, 1, False, 0);
    XFlush(x_);
    QThread::msleep(250);
  }

  // The story's Go, road 1, the road's Go.
  void ChooseRoadOne(Window intro) {
    const QPoint introAt = probe_->ClientOrigin(intro);
    const QPoint go = introAt + QPoint(2 + 296 + 37, 2 + 471 + 12);
    ClickAt(go);
    ClickAt(introAt + QPoint(2 + 200 + 12, 2 + 360 + 12));
    ClickAt(go);
  }

  void ExpectOneEntryReadingGame(const char* when) {
    const std::vector<Window> entries = probe_->TaskbarEntries();
    ASSERT_EQ(entries.size(), 1u) << when;
    EXPECT_EQ(probe_->Text(entries[0], "_NET_WM_NAME"), QStringLiteral("Game")) << when;
  }

  void ExpectCaption(Window w, const char* caption) {
    EXPECT_EQ(probe_->Text(w, "WM_NAME"), QString::fromUtf8(caption));
    EXPECT_EQ(probe_->Text(w, "_NET_WM_NAME"), QString::fromUtf8(caption));
  }

  QTemporaryDir scratch_;
  WindowManager wm_;
  PrivateXServer xserver_;
  std::unique_ptr<DesktopProbe> probe_;
  QProcess game_;
  Display* x_ = nullptr;
  void* xtst_ = nullptr;
  FakeMotion motion_ = nullptr;
  FakeButton button_ = nullptr;
};

class OnDesktop : public RealProgram, public testing::WithParamInterface<WindowManagerKind> {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    if (IsSkipped()) return;
    if (!WindowManager::Installed(GetParam())) GTEST_SKIP() << GetParam().program << " is not installed";
    StartDesktop(GetParam());
  }
};

TEST_P(OnDesktop, TheStoryAloneThenTheMapThenQuestionAndMessageEachInItsPlaceWithOneTaskbarEntry) {
  StartGame();
  const Window intro = WaitForMapped("SplashForm");
  ASSERT_NE(intro, 0u) << "the intro window did not show:\n" << game_.readAll().toStdString();
  QThread::msleep(700);

  // The story alone: the map is not on the display at all, and the one taskbar entry is the intro's, "Game".
  const Window map = probe_->Named("Game");
  ASSERT_NE(map, 0u) << "the map window does not exist";
  EXPECT_FALSE(probe_->Viewable(map)) << "the map is on the display before a road is chosen";
  EXPECT_EQ(probe_->Text(intro, "WM_NAME"), QStringLiteral("SplashForm"));
  ExpectOneEntryReadingGame("with the story up");
  ExpectCaption(map, "Game");
  // Centred across the desktop and 70 pixels above its middle, without a frame.
  EXPECT_EQ(probe_->Frame(intro), QRect((1024 - 389) / 2, (768 - 512) / 2 - 70, 389, 512));
  EXPECT_EQ(probe_->Longs(intro, "_MOTIF_WM_HINTS").at(2), 0u) << "the intro asks for no decorations";
  EXPECT_EQ(probe_->LitPixelsOutside(probe_->Frame(intro)), 0) << "something besides the story is on the screen";
  // A click where the map's step marker would stand on the left edge reaches nothing of the game.
  ClickAt(QPoint(5, 200));
  EXPECT_TRUE(probe_->Viewable(intro));
  EXPECT_FALSE(probe_->Viewable(map));

  // The road chosen: the map comes on screen, its frame centred on the screen's width with its top at 2.
  ChooseRoadOne(intro);
  ASSERT_TRUE(WaitFor([&] { return probe_->Viewable(map); }, 10000)) << "the map did not come on screen";
  QThread::msleep(500);
  EXPECT_FALSE(probe_->Viewable(intro));
  ExpectOneEntryReadingGame("with the map up");
  const QRect mapFrame = probe_->Frame(map);
  EXPECT_EQ(mapFrame.left(), (1024 - mapFrame.width()) / 2);
  EXPECT_EQ(mapFrame.top(), 2);
  // Moving and closing only; a caption and a border, no minimise, maximise or menu button; a fixed size.
  const std::vector<unsigned long> motif = probe_->Longs(map, "_MOTIF_WM_HINTS");
  ASSERT_EQ(motif.size(), 5u);
  EXPECT_EQ(motif[0], 3u);
  EXPECT_EQ(motif[1], (1u << 2) | (1u << 5));
  EXPECT_EQ(motif[2], (1u << 1) | (1u << 3));
  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(x_, map, &hints, &supplied));
  EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
  EXPECT_EQ(QSize(hints.min_width, hints.min_height), QSize(945, 709));
  EXPECT_EQ(QSize(hints.max_width, hints.max_height), QSize(945, 709));

  // The first step's question, at its place, above the map and without an entry of its own.
  const QPoint mapAt = probe_->ClientOrigin(map);
  ClickAt(mapAt + MarkerCentre("Img1"));
  const Window question = WaitForMapped("Question", WalkMilliseconds(1, 1));
  ASSERT_NE(question, 0u) << "no question after the walk";
  QThread::msleep(300);
  ExpectCaption(question, "Question");
  EXPECT_EQ(probe_->Frame(question), QRect(296, 123, 402, 338));
  ExpectOneEntryReadingGame("with the question up");
  // A click on the map beside the question leaves the question in front.
  ClickAt(mapAt + QPoint(900, 650));
  QThread::msleep(300);
  EXPECT_TRUE(probe_->Viewable(question));
  EXPECT_TRUE(probe_->InFrontAt(question, probe_->Frame(question).center())) << "the question went behind the map";

  // The first option: the outcome comes up at its place, with a caption bar and no entry of its own.
  ClickAt(probe_->ClientOrigin(question) + QPoint(3 + 16 + 12, 2 + 192 + 12));
  const Window message = WaitForMapped("Message", 10000);
  ASSERT_NE(message, 0u) << "no message after the answer";
  QThread::msleep(300);
  ExpectCaption(message, "Message");
  EXPECT_EQ(probe_->Frame(message).topLeft(), QPoint(319, 298));
  const std::vector<unsigned long> toolMotif = probe_->Longs(message, "_MOTIF_WM_HINTS");
  ASSERT_EQ(toolMotif.size(), 5u);
  EXPECT_EQ(toolMotif[1], 1u << 2) << "the message window can only be moved";
  EXPECT_EQ(toolMotif[2], (1u << 1) | (1u << 3)) << "a caption bar without buttons";
  ExpectOneEntryReadingGame("with the message up");

  // The map's close button ends the game at once, whatever is up.
  RequestClose(x_, map);
  ExpectEndedWithZero();
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, OnDesktop,
                         testing::Values(kNoWindowManager, kMetacity, kXfwm4, kOpenbox),
                         [](const testing::TestParamInfo<WindowManagerKind>& info) { return info.param.name; });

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

}  // namespace
#endif
