/*
 * Moves the real cursor over two adjacent image controls and checks which enter and leave notices
 * come, in what order, and at which moment. Both controls write to one shared log, which the tests
 * compare as a joined string. A cursor move by itself logs nothing: the change shows up once the
 * idle step has run, either through the fixture's helper or through an event loop that is about to
 * wait.
 */
#include "toolkit/HoverTracker.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QEventLoop>
#include <QTimer>

#include "toolkit/Application.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/Image.h"

namespace {

class TracedImage : public toolkit::Image {
 public:
  TracedImage(QWidget* parent, const char* name, QStringList& log)
      : toolkit::Image(parent, QString::fromLatin1(name)), log_(log) {}
  void MouseEnterNotification() override { log_.append(QStringLiteral("enter ") + objectName()); }
  void MouseLeaveNotification() override { log_.append(QStringLiteral("leave ") + objectName()); }

 private:
  // Held by reference, so the list has to outlive the control.
  QStringList& log_;
};

class HoverTrackerTest : public testing::Test {
 protected:
  void SetUp() override {
    window_.setGeometry(100, 100, 200, 100);
    left_ = new TracedImage(&window_, "left", log_);
    left_->SetBounds(0, 0, 100, 100);
    right_ = new TracedImage(&window_, "right", log_);
    right_->SetBounds(100, 0, 100, 100);
    window_.show();
    // The steps after this let the tracker see the new pointer position and then drop whatever
    // that logged, so each test starts from an empty log with no control under the pointer.
    QCursor::setPos(0, 0);  // away from the window, whatever an earlier test left under the pointer
    Idle();
    log_.clear();
  }
  void PointAt(QWidget* w, QPoint at) { QCursor::setPos(w->mapToGlobal(at)); }
  // Order matters: queued events are delivered first, then the idle step compares against an
  // up-to-date state.
  void Idle() {
    toolkit::Application::ProcessMessages();
    toolkit::Application::Instance()->Idle();
  }

  // Declared before window_ on purpose: members are destroyed in reverse order, so the window and
  // its child images go while the log they refer to still exists.
  QStringList log_;
  QWidget window_;
  TracedImage* left_;
  TracedImage* right_;
};

TEST_F(HoverTrackerTest, MovingToTheNeighbourLeavesTheFirstThenEntersTheSecond) {
  PointAt(left_, {50, 50});
  Idle();
  PointAt(right_, {10, 50});
  Idle();
  EXPECT_EQ(log_.join(", ").toStdString(), "enter left, leave left, enter right");
}

TEST_F(HoverTrackerTest, AControlHiddenUnderThePointerIsLeftAtTheNextIdleStep) {
  PointAt(left_, {50, 50});
  Idle();
  // Hiding logs nothing by itself; the leave comes with the following idle step, although the
  // pointer has not moved.
  left_->hide();
  EXPECT_EQ(log_.join(", ").toStdString(), "enter left");
  Idle();
  EXPECT_EQ(log_.join(", ").toStdString(), "enter left, leave left");
}

TEST_F(HoverTrackerTest, NothingIsRaisedWhileAHandlerPumpsEventsOnlyOnceTheLoopIsIdle) {
  PointAt(left_, {50, 50});
  toolkit::Application::ProcessMessages();
  toolkit::Application::ProcessMessages();
  EXPECT_EQ(log_.join(", ").toStdString(), "");
  // A loop that waits for events runs the idle step on its own.
  QEventLoop loop;
  QTimer::singleShot(20, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_EQ(log_.join(", ").toStdString(), "enter left");
}

TEST_F(HoverTrackerTest, WhileARealModalBoxRunsItsLoopNothingIsRaisedAndAfterwardsOneLeaveAndOneEnter) {
  PointAt(left_, {50, 50});
  Idle();
  // Drops the "enter left" entry but not the tracker's state: the left control still counts as
  // entered, which is why a leave for it is due at the end.
  log_.clear();
  const toolkit::ErrorBox::Capture onScreen(toolkit::ErrorBox::Observer{});  // the box itself, with its own loop
  QStringList duringTheBox;
  int idleWaits = 0;
  // The dispatcher emits aboutToBlock just before it waits, so the count proves that the box's
  // loop really went idle. The lambda refers to a local counter and is therefore disconnected once
  // the box has closed.
  auto spare = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                [&] { ++idleWaits; });
  // Inside the box's loop: the box goes aside, the pointer crosses the right control and the left one and ends on
  // the right one, each time with the loop left to wait; then the box is closed.
  QTimer::singleShot(0, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) box->move(600, 400);
  });
  QTimer::singleShot(30, [&] { PointAt(right_, {10, 50}); });
  QTimer::singleShot(60, [&] { PointAt(left_, {50, 50}); });
  QTimer::singleShot(90, [&] { PointAt(right_, {60, 50}); });
  QTimer::singleShot(150, [&] {
    // Copied before the box closes, to tell notices raised inside its loop from ones raised while
    // it returns.
    duringTheBox = log_;
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  toolkit::ErrorBox::Show(QStringLiteral("Something went wrong"));
  QObject::disconnect(spare);
  // Timers at 0, 30, 60, 90 and 150 ms leave four gaps in which the loop has to wait.
  EXPECT_GE(idleWaits, 4) << "the box's loop did not wait between the moves";
  EXPECT_EQ(duringTheBox.join(", ").toStdString(), "");
  EXPECT_EQ(log_.join(", ").toStdString(), "");
  Idle();
  // The crossings in between leave no trace: what counts is the control entered before the box and
  // the one under the pointer now.
  EXPECT_EQ(log_.join(", ").toStdString(), "leave left, enter right");
}

TEST_F(HoverTrackerTest, WhileAControlHoldsTheMouseOnlyItIsNotified) {
  PointAt(left_, {50, 50});
  Idle();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), left_->mapToGlobal(QPointF(50, 50)), Qt::LeftButton,
                    Qt::LeftButton, {});
  QCoreApplication::sendEvent(left_, &press);
  // The left control holds the mouse after the press, so it is told of the leave, while the right
  // one gets no enter despite lying under the pointer.
  PointAt(right_, {10, 50});
  Idle();
  PointAt(left_, {50, 50});
  Idle();
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 50), left_->mapToGlobal(QPointF(50, 50)),
                      Qt::LeftButton, Qt::NoButton, {});
  QCoreApplication::sendEvent(left_, &release);
  EXPECT_EQ(log_.join(", ").toStdString(), "enter left, leave left, enter left");
}

}  // namespace
