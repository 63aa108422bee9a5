#pragma once
// The built program started from its own folder on a private X server, under a window manager or none, with a mouse
// to click it. X11's macros clash with Qt's names: include this after any Qt widget header.
#ifdef GAME_HAVE_X11
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSize>
#include <QTemporaryDir>
#include <memory>

#include "tests/shell/DesktopProbe.h"
#include "tests/shell/FakePointer.h"
#include "tests/shell/PrivateXServer.h"
#include "tests/shell/WindowManager.h"

// Asks a window to close, as a window manager's close button does.
inline void RequestClose(Display* display, Window window) {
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

// The game's windows go away when it ends, at any moment: asking about one that is gone answers nothing. Any other
// error is the test's own fault.
inline int IgnoreGoneWindows(Display*, XErrorEvent* error) {
  if (error->error_code != BadWindow && error->error_code != BadDrawable) {
    ADD_FAILURE() << "X error " << static_cast<int>(error->error_code) << " of request "
                  << static_cast<int>(error->request_code);
  }
  return 0;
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
    // The display's extension hooks live in libXtst: the connection goes before the pointer.
    xserver_.Stop();
  }

  // At a scale above 100 %, the screen is that much larger and denser, and the session says so in Xft.dpi, which
  // Qt and the window managers read.
  void StartDesktop(const WindowManagerKind& kind, int scalePercent = 100) {
    ASSERT_TRUE(pointer_.Load()) << "libXtst.so.6 is missing";
    percent_ = scalePercent;
    const QSize screen = AtScale(QSize(1024, 768));
    const int dpi = 96 * percent_ / 100;
    ASSERT_TRUE(xserver_.Start(QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), dpi))
        << "the X server did not come up";
    x_ = xserver_.X();
    XSetErrorHandler(IgnoreGoneWindows);
    if (percent_ != 100) xserver_.SetResources("Xft.dpi:\t" + QByteArray::number(dpi) + "\n");
    probe_ = std::make_unique<DesktopProbe>(x_);
    ASSERT_TRUE(wm_.Start(kind, xserver_.Name(), x_)) << kind.name << " did not take the screen";
    probe_->RememberEmptyScreen();
  }

  // The built program from its own folder (or a copy of it); with a trace, under strace, which records the program's
  // last system call (exit_group) with the call stack that led to it.
  void StartGame(bool traced = false, const QProcessEnvironment& extra = {},
                 const QString& folder = QStringLiteral(GAME_OUTPUT_DIR)) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extra);
    // LeakSanitizer cannot run under strace.
    if (traced) env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    // No session bus: Qt would start one for this display, and it would outlive the game.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    // Only the first thread, which ends the program.
    const QStringList strace = {QStringLiteral("strace"), QStringLiteral("-k"), QStringLiteral("-qq"),
                                QStringLiteral("-e"),     QStringLiteral("trace=exit_group"),
                                QStringLiteral("-o"),     TracePath()};
    Launch(env, folder, traced ? strace : QStringList{});
  }

  // The commands before the program (strace, setpriv) run it, in just the environment given and on this display.
  void Launch(QProcessEnvironment env, const QString& folder, QStringList runBy = {}) {
    env.insert(QStringLiteral("DISPLAY"), xserver_.Name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    game_.setProcessEnvironment(env);
    game_.setWorkingDirectory(folder);
    game_.setProcessChannelMode(QProcess::MergedChannels);
    runBy << folder + QStringLiteral("/Game");
    game_.start(runBy.takeFirst(), runBy);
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
      // Waiting on the program itself notices at once when it ends; no event loop runs here to tell.
      game_.waitForFinished(50);
    }
    return condition();
  }

  Window WaitForMapped(const char* name, int milliseconds = 30000) {
    Window found = 0;
    WaitFor([&] { return (found = probe_->Named(name)) != 0 && probe_->Viewable(found); }, milliseconds);
    return found && probe_->Viewable(found) ? found : 0;
  }

  // The wait for what takes the program this long: room for a loaded machine, and more for a program slowed down.
  int Allowing(int programMilliseconds) const { return slowdown_ * programMilliseconds + headroom_; }

  bool Ended(int milliseconds) {
    return game_.state() == QProcess::NotRunning || game_.waitForFinished(milliseconds);
  }

  void ExpectEndedWithZero() {
    ASSERT_TRUE(Ended(Allowing(5000))) << "the program did not end";
    EXPECT_EQ(game_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game_.exitCode(), 0) << game_.readAll().toStdString();
  }

  // A length, point or size of the game's at 100 %, in the screen's pixels at the desktop's scale.
  int AtScale(int length) const { return (length * percent_ + 50) / 100; }
  QPoint AtScale(QPoint at) const { return {AtScale(at.x()), AtScale(at.y())}; }
  QSize AtScale(QSize size) const { return {AtScale(size.width()), AtScale(size.height())}; }
  qreal Scale() const { return percent_ / 100.0; }
  // How far a place may stand from its own at 100 % times the scale: at 150 % and 200 % Qt's whole logical pixels
  // land within a screen pixel of it.
  int Slack() const { return percent_ == 100 ? 0 : 1; }

  void MovePointer(QPoint to) { pointer_.MoveTo(x_, to); }
  void ClickAt(QPoint at) { pointer_.ClickAt(x_, at); }

  void ExpectOneEntryReadingGame(const char* when) {
    const std::vector<Window> entries = probe_->TaskbarEntries();
    ASSERT_EQ(entries.size(), 1u) << when << probe_->DescribeWindows();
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
  FakePointer pointer_;
  // How many times slower than its own pace the program may run, and the room on top for a loaded machine.
  int slowdown_ = 1;
  int headroom_ = 15000;
  // The desktop's scale, as a percentage.
  int percent_ = 100;
};
#endif
