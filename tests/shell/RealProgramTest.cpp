// The built program in a real X server: it starts, shows the story, and a close request ends it with status 0.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cstring>

#ifdef GAME_HAVE_X11
#include "tests/shell/PrivateXServer.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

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

class RealProgram : public testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(xserver_.Start(140)) << "the X server did not come up";
    x_ = xserver_.X();
  }
  void TearDown() override {
    if (game_.state() != QProcess::NotRunning) {
      game_.kill();
      game_.waitForFinished();
    }
  }
  // The built program from its own folder, on this X server.
  void StartGame() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), xserver_.Name());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    game_.setProcessEnvironment(env);
    game_.setWorkingDirectory(QStringLiteral(GAME_OUTPUT_DIR));
    game_.start(QStringLiteral(GAME_OUTPUT_DIR "/Game"), {});
  }
  Window WaitForWindow(const char* title) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
      if (Window w = xserver_.FindWindow(title)) return w;
      QThread::msleep(50);
    }
    return 0;
  }

  PrivateXServer xserver_;
  QProcess game_;
  Display* x_ = nullptr;
};

TEST_F(RealProgram, StartsInItsFolderShowsTheStoryAndEndsWithStatusZeroOnAClose) {
  StartGame();
  ASSERT_TRUE(game_.waitForStarted());
  const Window intro = WaitForWindow("SplashForm");
  ASSERT_NE(intro, 0u) << "the intro window did not show";
  XWindowAttributes attributes;
  XGetWindowAttributes(x_, intro, &attributes);
  EXPECT_EQ(attributes.width, 389);
  EXPECT_EQ(attributes.height, 512);
  RequestClose(x_, intro);
  ASSERT_TRUE(game_.waitForFinished(20000));
  EXPECT_EQ(game_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game_.exitCode(), 0);
}

TEST_F(RealProgram, ClosingTheMapWindowEndsTheProgramWithStatusZero) {
  StartGame();
  ASSERT_TRUE(game_.waitForStarted());
  ASSERT_NE(WaitForWindow("SplashForm"), 0u);
  const Window map = WaitForWindow("Game");
  ASSERT_NE(map, 0u);
  RequestClose(x_, map);
  ASSERT_TRUE(game_.waitForFinished(20000));
  EXPECT_EQ(game_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game_.exitCode(), 0);
}

}  // namespace
#endif
