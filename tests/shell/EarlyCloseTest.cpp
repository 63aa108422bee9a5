// A close request that reaches the intro in the first moments after it comes on screen, on a machine kept busy,
// still ends the program at once with status 0: run after run, none may be lost.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

#include <sys/prctl.h>

#ifdef GAME_HAVE_X11
#include "tests/shell/RealProgram.h"

namespace {

class EarlyClose : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    if (IsSkipped()) return;
    StartDesktop(kNoWindowManager);
    // One spinning process per processor: the game's threads then wait for their turns as on a busy desktop.
    const int processors = std::max(1, QThread::idealThreadCount());
    for (int i = 0; i < processors; ++i) {
      auto& spinner = spinners_.emplace_back(std::make_unique<QProcess>());
      // The shell spins by itself (no child to outlive a kill), and it dies with this test program if that dies first.
      spinner->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
      spinner->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
      ASSERT_TRUE(spinner->waitForStarted());
    }
  }

  void TearDown() override {
    for (auto& spinner : spinners_) {
      spinner->kill();
      spinner->waitForFinished();
    }
    RealProgram::TearDown();
  }

  // The intro the moment it is viewable, looked for every millisecond (the fixture's waits look every 50); 0 when it
  // never comes.
  Window WaitForIntro() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000 && game_.state() == QProcess::Running) {
      if (const Window intro = xserver_.FindWindow("SplashForm")) return intro;
      QThread::usleep(1000);
    }
    return 0;
  }

  std::vector<std::unique_ptr<QProcess>> spinners_;
};

TEST_F(EarlyClose, EveryCloseRequestToTheIntroJustAfterItAppearsEndsTheProgramWithStatusZero) {
  // From the very moment it is viewable to a tenth of a second later.
  const int delays[] = {0, 0, 5, 10, 20, 35, 50, 75, 100, 100};
  constexpr int kRounds = 2;
  // Each lost request costs the whole wait: after a few the verdict is clear.
  constexpr int kEnoughLost = 3;
  int lost = 0, runs = 0;
  for (int round = 0; round < kRounds && lost < kEnoughLost; ++round) {
    for (const int delay : delays) {
      if (lost == kEnoughLost) break;
      ++runs;
      SCOPED_TRACE(testing::Message() << "close " << delay << " ms after the intro appeared, round " << round);
      StartGame();
      const Window intro = WaitForIntro();
      ASSERT_NE(intro, 0u) << "the intro never came on screen: " << game_.readAll().toStdString();
      QThread::msleep(static_cast<unsigned long>(delay));
      RequestClose(x_, intro);
      // The program ends within a blink; five seconds leave room for the busy machine.
      if (!game_.waitForFinished(5000)) {
        ++lost;
        ADD_FAILURE() << "the close request was lost";
        game_.kill();
        game_.waitForFinished();
        continue;
      }
      EXPECT_EQ(game_.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(game_.exitCode(), 0) << game_.readAll().toStdString();
    }
  }
  EXPECT_EQ(lost, 0) << "lost " << lost << " of " << runs;
}

}  // namespace
#endif
