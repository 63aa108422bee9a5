// The message window on its own: what each kind shows, how it goes, and the chest.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "tests/support/GameHarness.h"
#include "toolkit/Application.h"
#include "toolkit/Pace.h"
#include "windows/Forms.h"
#include "windows/MessageWindow.h"

namespace {

using game::MessageKind;

// Checks the message window without starting the rest of the game: SetUp() creates Form4 hidden,
// ShowMessageKind() fills and shows it, and the tests then read its controls, its timer and the
// chest animation. The chest is tested twice, once stepped by hand for the exact frames and once
// in real time for the delays. Dismissing a final message ends the process, so those cases run
// through EndUnder() in a death test and are judged by exit status and error output.
class MessageWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    Form4 = new TForm4;
    Form4->Create(false);
  }
  static std::vector<QWidget*> Shown() {
    std::vector<QWidget*> shown;
    for (QWidget* w : std::initializer_list<QWidget*>{Form4->ElLabel1, Form4->ElLabel2, Form4->ElLabel3, Form4->Img12,
                                                      Form4->ElLabel4, Form4->RxGIFAnimator1}) {
      // isVisibleTo() also works while the form is hidden. The result follows the list above, so
      // expected lists must name the controls in that order.
      if (w->isVisibleTo(Form4)) shown.push_back(w);
    }
    return shown;
  }
  GameHarness harness_;  // steers the sleeps and catches boxes; no windows of its own are started
  // Declared after harness_, so it is constructed later and destroyed first.
  toolkit::Pace::Override realTimers_{1.0};  // the message timer and the chest keep their real periods
};

TEST_F(MessageWindowTest, EachKindShowsItsOwnControlsAndSaysWhetherTheGameEnds) {
  struct Row {
    MessageKind kind;
    std::vector<QWidget*> shown;
    bool ends;
  };
  // The same window goes through all rows without being dismissed in between. The repeated
  // WellDone at the end proves that the win's controls are hidden again and that EndAfterMessage
  // returns to false.
  const Row rows[] = {{MessageKind::WellDone, {Form4->ElLabel1}, false},
                      {MessageKind::WrongAnswer, {Form4->ElLabel2}, false},
                      {MessageKind::Dead, {Form4->ElLabel3, Form4->Img12}, true},
                      {MessageKind::Won, {Form4->ElLabel4, Form4->RxGIFAnimator1}, true},
                      {MessageKind::WellDone, {Form4->ElLabel1}, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.kind));
    Form4->ShowMessageKind(row.kind);
    EXPECT_EQ(Shown(), row.shown);
    EXPECT_EQ(EndAfterMessage, row.ends);
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_TRUE(Form4->Timer1->Enabled());
  }
}

TEST_F(MessageWindowTest, TheWindowAndItsCaptionsAreAsStored) {
  EXPECT_EQ(Form4->windowTitle(), QStringLiteral("Message"));
  EXPECT_EQ(Form4->size(), QSize(450, 152));
  EXPECT_EQ(Form4->pos(), QPoint(319, 298));
  EXPECT_FALSE(Form4->isVisible());
  EXPECT_EQ(Form4->ElLabel1->Caption(), QStringLiteral("Well done, old chap!"));
  EXPECT_EQ(Form4->ElLabel2->Caption(), QStringLiteral("Ups! Wrong answer!  \r\nYour chance decreases, \r\nbe careful!"));
  EXPECT_EQ(Form4->ElLabel3->Caption(), QStringLiteral("Sorry, you are dead. \r\nGame over!"));
  EXPECT_EQ(Form4->ElLabel4->Caption(),
            QString::fromUtf8("Hey-hoo, lad! You\u2019ve won! \r\nThe treasure is yours, \r\ncongratulations!"));
  for (toolkit::Label* label : {Form4->ElLabel1, Form4->ElLabel2, Form4->ElLabel3, Form4->ElLabel4}) {
    EXPECT_EQ(label->Font().family(), QStringLiteral("Monotype Corsiva"));
    EXPECT_TRUE(label->Font().bold());
    EXPECT_TRUE(label->Shadow());
    EXPECT_EQ(label->Font().pixelSize(), label == Form4->ElLabel4 ? 27 : 32);
  }
  EXPECT_EQ(Form4->ElLabel1->geometry(), QRect(72, 56, 409, 39));
  EXPECT_EQ(Form4->Img12->geometry(), QRect(328, 24, 105, 105));
  EXPECT_EQ(Form4->RxGIFAnimator1->geometry(), QRect(328, 24, 115, 113));
}

TEST_F(MessageWindowTest, AClickAnywhereHidesAnOrdinaryMessageAndStopsTheTimer) {
  // The click lands on a different child each round, and the message has to be shown afresh
  // because the previous click hid it.
  for (QWidget* target : std::initializer_list<QWidget*>{Form4->Panel1, Form4->Img11, Form4->ElLabel1}) {
    Form4->ShowMessageKind(MessageKind::WellDone);
    GameHarness::Click(target);
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_FALSE(Form4->Timer1->Enabled());
  }
}

TEST_F(MessageWindowTest, ShowingAgainWhileTheTimerRunsKeepsItsPeriod) {
  Form4->ShowMessageKind(MessageKind::WellDone);
  const int first = Form4->Timer1->RemainingTime();
  QTest::qWait(30);
  Form4->ShowMessageKind(MessageKind::WrongAnswer);
  // A restarted timer would be back near its full period; a smaller value shows that it ran on.
  EXPECT_LT(Form4->Timer1->RemainingTime(), first);
  EXPECT_TRUE(Form4->ElLabel2->isVisibleTo(Form4));
  // This click stops the timer, which is why the next message can start a new period.
  GameHarness::Click(Form4->ElLabel2);
  Form4->ShowMessageKind(MessageKind::WellDone);
  // If first were 5000, a timer that had carried on would have at most 4970 left after the 30 ms
  // wait, while a fresh one is close to 5000.
  EXPECT_GT(Form4->Timer1->RemainingTime(), first - 30) << "after a click, a later message gets a fresh period";
}

TEST_F(MessageWindowTest, TheTimerHidesAnOrdinaryMessage) {
  Form4->ShowMessageKind(MessageKind::WrongAnswer);
  // Calls the handler directly, so the test need not wait for the period.
  Form4->Timer1->OnTimer(nullptr);
  EXPECT_FALSE(Form4->isVisible());
  EXPECT_FALSE(Form4->Timer1->Enabled());
}

TEST_F(MessageWindowTest, TheWinMessageShowsTheTextFirstAndTheChestAHundredMillisecondsLater) {
  // Only the pauses of the call below may remain in the list.
  harness_.sleeps.clear();
  Form4->ShowMessageKind(MessageKind::Won);
  EXPECT_EQ(harness_.sleeps, std::vector<int>{100});
  EXPECT_TRUE(Form4->RxGIFAnimator1->isVisible());
  EXPECT_EQ(Form4->RxGIFAnimator1->CurrentFrame(), 1);
}

TEST_F(MessageWindowTest, TheChestOpensClosesOpensAgainAndStaysOpen) {
  Form4->ShowMessageKind(MessageKind::Won);
  std::vector<int> frames;
  // Six steps change the frame and the last four find the chest stopped on frame 3, so ten steps
  // also prove that it does not start over.
  for (int i = 0; i < 10; ++i) {
    Form4->RxGIFAnimator1->Step();
    frames.push_back(Form4->RxGIFAnimator1->CurrentFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 1, 2, 3, 3, 3, 3, 3}));
  EXPECT_EQ(WinFrameCount, 6);
  EXPECT_FALSE(Form4->RxGIFAnimator1->Animate());
  // The animation has already finished, so the step below changes nothing.
  Form4->ShowMessageKind(MessageKind::Won);
  Form4->RxGIFAnimator1->Step();
  EXPECT_EQ(Form4->RxGIFAnimator1->CurrentFrame(), 3) << "a second win shows the chest standing still";
}

// Notes when the control comes into view.
class ShownAt : public QObject {
 public:
  explicit ShownAt(const QElapsedTimer& clock) : clock_(clock) {}
  qint64 at = -1;
  bool eventFilter(QObject*, QEvent* event) override {
    // Only the first Show counts; -1 means that none has come yet.
    if (event->type() == QEvent::Show && at < 0) at = clock_.elapsed();
    return false;
  }

 private:
  // A reference, so the clock must outlive this filter; the test declares the clock first.
  const QElapsedTimer& clock_;
};

TEST_F(MessageWindowTest, InRealTimeTheChestOpensClosesOpensAgainAndStopsOnItsOpenFrame) {
  // Each frame stays for its own delay: 100, 100, 440 and 100 ms, so the six changes come at about 100, 200, 640,
  // 740, 840 and 940 ms after the chest is shown. A timer never fires early; a loaded machine may make it late.
  const int kDelays[] = {100, 100, 440, 100, 100, 100};
  // Entry i is the frame that appears once kDelays[i] has passed, so each delay belongs to the
  // frame being left: the 440 ms are frame 3's, before frame 4 appears.
  const std::vector<int> kFrames = {2, 3, 4, 1, 2, 3};
  constexpr qint64 kEarly = 5;    // the timer's own rounding
  constexpr qint64 kLate = 750;   // room for a loaded machine, still short of a whole frame more per change
  QElapsedTimer clock;
  clock.start();
  ShownAt shown(clock);
  // Installed before the message is shown, since the delays are measured from the chest's Show
  // event.
  Form4->RxGIFAnimator1->installEventFilter(&shown);
  std::vector<qint64> times;
  std::vector<int> frames;
  auto game = Form4->RxGIFAnimator1->OnFrameChanged;
  // Records first and then calls the window's own handler, which still has to run for the chest to
  // stop.
  Form4->RxGIFAnimator1->OnFrameChanged = [&](QWidget* sender) {
    times.push_back(clock.elapsed() - shown.at);
    frames.push_back(Form4->RxGIFAnimator1->CurrentFrame());
    game(sender);
  };
  Form4->ShowMessageKind(MessageKind::Won);
  Form4->Timer1->SetEnabled(false);  // the win message would end the program after 5 s
  // Without a Show event the recorded times would have no starting point.
  ASSERT_GE(shown.at, 0) << "the chest was not shown";
  (void)QTest::qWaitFor([&] { return times.size() >= kFrames.size(); }, 940 + 6 * kLate);
  // Longer than any frame's delay: a chest still animating changes again meanwhile.
  QTest::qWait(440 + 200);
  Form4->RxGIFAnimator1->removeEventFilter(&shown);
  EXPECT_EQ(frames, kFrames);
  ASSERT_EQ(times.size(), kFrames.size());
  qint64 expected = 0;
  for (std::size_t i = 0; i < times.size(); ++i) {
    SCOPED_TRACE(i);
    expected += kDelays[i];
    // The lower limit applies to the gap since the previous change, the upper one to the total.
    // For i = 2 the gap must be at least 435 ms and the time at most 100 + 100 + 440 + 750 = 1390
    // ms.
    const qint64 since = i == 0 ? times[0] : times[i] - times[i - 1];
    EXPECT_GE(since, kDelays[i] - kEarly) << "the frame before came too soon";
    EXPECT_LE(times[i], expected + kLate);
  }
  EXPECT_EQ(Form4->RxGIFAnimator1->CurrentFrame(), 3);
  EXPECT_FALSE(Form4->RxGIFAnimator1->Animate());
}

TEST_F(MessageWindowTest, TheChestWaitsOnItsFirstFrameWhileHidden) {
  // No message has been shown yet, so the step is ignored and is not counted either.
  Form4->RxGIFAnimator1->Step();
  EXPECT_EQ(Form4->RxGIFAnimator1->CurrentFrame(), 1);
  EXPECT_EQ(WinFrameCount, 0);
}

// The final messages end the program, and so does any close of the window.
enum class Ending { Click, Timer, Close };

// Runs in the death test's child process and is expected to end inside the switch with status 0;
// getting past it counts as failure.
void EndUnder(MessageKind kind, Ending ending) {
  GameHarness harness;
  Form4 = new TForm4;
  Form4->Create(false);
  // Set before the message is shown, because the program may end in the middle of the switch. The
  // expected output has this line ahead of the summary.
  harness.atEnd = [] { std::fprintf(stderr, "ended\n"); };
  harness.ReportAtEnd();
  harness.Snapshot();
  Form4->ShowMessageKind(kind);
  switch (ending) {
    case Ending::Click: {
      // Where a player clicks: the middle of the window, on whatever the message shows there.
      const QPoint middle = Form4->rect().center();
      // With nothing visible in the middle no click is sent, and the function falls through to the
      // failing exit.
      if (QWidget* there = Form4->childAt(middle); !there || !there->isVisible()) break;
      // Sent to the native window rather than to a widget, so Qt itself picks the control under
      // the point, as with real input.
      QTest::mouseClick(Form4->windowHandle(), Qt::LeftButton, {}, middle);
      break;
    }
    case Ending::Timer:
      Form4->Timer1->OnTimer(nullptr);
      break;
    case Ending::Close:
      Form4->close();
      break;
  }
  // Returning would let the windows' teardown end the program instead.
  std::fprintf(stderr, "still running\n");
  // std::_Exit() runs no destructors and need not flush streams, so the text is flushed by hand;
  // status 1 then fails the expectation.
  std::fflush(stderr);
  std::_Exit(1);
}

TEST(MessageWindowDeathTest, FinalMessagesAndClosesEndTheProgramWithStatusZero) {
  // WellDone is paired only with Close, because a click or the timer merely hides it and the child
  // would leave with status 1.
  const std::pair<MessageKind, Ending> cases[] = {
      {MessageKind::Dead, Ending::Click},     {MessageKind::Dead, Ending::Timer}, {MessageKind::Won, Ending::Click},
      {MessageKind::Won, Ending::Timer},      {MessageKind::WellDone, Ending::Close},
      {MessageKind::Dead, Ending::Close}};
  for (const auto& [kind, ending] : cases) {
    SCOPED_TRACE(testing::PrintToString(kind) + " " + std::to_string(static_cast<int>(ending)));
    // The closing $ demands that nothing follows the summary. No boxes are expected, since the
    // game itself was not started.
    EXPECT_EXIT(EndUnder(kind, ending), testing::ExitedWithCode(0), "ended\nSUMMARY messages= boxes=0\n$");
  }
}

}  // namespace
