/*
 * Checks the error box from its text to its display. Failures thrown in handlers have to reach it
 * through the dispatcher, and captures have to divert its texts for as long as they live. Where a
 * real box comes up, a ModalBoxCloser created beforehand records and closes it; elsewhere a
 * Capture collects the text and no box opens.
 */
#include "toolkit/ErrorBox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <optional>

#include "tests/support/WidgetTestTools.h"
#include "toolkit/Dispatch.h"
#include "pictureloader/Failure.h"

namespace {

struct TextCase {
  const char* message;
  const char* shown;
};

class ErrorBoxText : public testing::TestWithParam<TextCase> {};

// The last character is compared with the full stop itself (46): "3", "/" (47) and ":" (58) sort
// after it and get one, while "," (44), "!" and a closing bracket sort before it and do not. A
// text that already ends in a full stop, or is empty, stays as it is.
TEST_P(ErrorBoxText, AppendsAFullStopOnlyAfterCharactersSortingAfterIt) {
  // Read as UTF-8 on both sides, which the Cyrillic case needs.
  EXPECT_EQ(toolkit::ErrorBox::TextFor(QString::fromUtf8(GetParam().message)), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ErrorBoxText,
    testing::Values(TextCase{"JPEG error #53", "JPEG error #53."},
                    TextCase{"Cannot open file \"/x/map.jpg\". No such file or directory",
                             "Cannot open file \"/x/map.jpg\". No such file or directory."},
                    TextCase{"Already ends.", "Already ends."}, TextCase{"Careful!", "Careful!"},
                    TextCase{"(in brackets)", "(in brackets)"}, TextCase{"quoted \"", "quoted \""},
                    TextCase{"ends in a slash/", "ends in a slash/."}, TextCase{"ends in a comma,", "ends in a comma,"},
                    TextCase{"ends in a colon:", "ends in a colon:."}, TextCase{"", ""},
                    TextCase{"Ошибка", "Ошибка."}));

// The box on the screen, no observer in place: what looks like markup in a path is shown as it stands.
TEST(ErrorBoxOnScreen, ShowsTheGamesCaptionAnErrorIconOneOkAndPlainText) {
  const QString message = QStringLiteral("Cannot open file \"/tmp/<h1>x</h1>/map.jpg\". No such file or directory");
  // Must exist before Show, which does not return until the box is closed: the closer's timer
  // fires inside the box's own loop.
  widget_test::ModalBoxCloser closer;
  toolkit::ErrorBox::Show(message);
  // The path holds an h1 tag, which automatic format detection could take for rich text; hence
  // plain text is expected. The added full stop follows the "y" of "directory".
  const widget_test::SeenBox box{QStringLiteral("Game"), message + QLatin1Char('.'), Qt::PlainText,
                                 QMessageBox::Critical, {QMessageBox::Ok}};
  // Comparing the whole list also shows that just one box came up.
  EXPECT_EQ(closer.Seen(), std::vector<widget_test::SeenBox>{box});
}

TEST(ErrorBoxDispatch, AFailureStopsTheHandlerAndIsReportedOnce) {
  QStringList shown;
  const toolkit::ErrorBox::Capture capture([&](const QString& text) { shown.append(text); });
  int stepsRun = 0;
  toolkit::Dispatch([&] {
    ++stepsRun;
    throw pictureloader::Failure(QStringLiteral("JPEG error #42"));
    ++stepsRun;  // never reached: the handler stops at the failing step
  });
  // One step counted means that the exception left the handler at once; the single text below
  // means that Dispatch caught it and reported it once.
  EXPECT_EQ(stepsRun, 1);
  EXPECT_EQ(shown, QStringList{QStringLiteral("JPEG error #42.")});
}

TEST(ErrorBoxDispatch, AFailureInsideATimerIsCaughtWhereTheEventIsDispatched) {
  QStringList shown;
  const toolkit::ErrorBox::Capture capture([&](const QString& text) { shown.append(text); });
  bool after = false;
  // The exception is thrown under loop.exec() and must be caught before it gets that far, or the
  // loop would be left and the test would fail.
  QTimer::singleShot(0, [] { throw pictureloader::Failure(QStringLiteral("from a timer")); });
  // Due after the failing timer and before the one that quits the loop, so it shows that later
  // events are still handled.
  QTimer::singleShot(1, [&] { after = true; });
  QEventLoop loop;
  QTimer::singleShot(5, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_TRUE(after) << "the program goes on after the failure";
  EXPECT_EQ(shown, QStringList{QStringLiteral("from a timer.")});
}

// The observer refers to the list, so the list must outlive the capture; the tests below declare
// their lists first.
toolkit::ErrorBox::Observer Into(QStringList& seen) {
  return [&seen](const QString& text) { seen << text; };
}

QStringList Texts(const std::vector<widget_test::SeenBox>& boxes) {
  QStringList texts;
  for (const widget_test::SeenBox& box : boxes) texts << box.text;
  return texts;
}

// The newest living capture takes each box: "first" and "second" go to the inner, "third" to the
// outer once the inner has gone, and "fourth" to the screen when none is left.
TEST(ErrorBoxCapture, TakesTheBoxesWhileAliveAndGivesThemBackWhenItGoes) {
  widget_test::ModalBoxCloser closer;
  QStringList outerSeen;
  QStringList innerSeen;
  {
    const toolkit::ErrorBox::Capture outer(Into(outerSeen));
    {
      const toolkit::ErrorBox::Capture inner(Into(innerSeen));
      toolkit::ErrorBox::Show(QStringLiteral("first"));
      {
        // An empty observer is a capture too: it hides both outer ones and sends the box to the
        // screen. When it goes, the inner one takes over again.
        const toolkit::ErrorBox::Capture onScreen(toolkit::ErrorBox::Observer{});
        toolkit::ErrorBox::Show(QStringLiteral("on the screen"));
      }
      toolkit::ErrorBox::Show(QStringLiteral("second"));
    }
    toolkit::ErrorBox::Show(QStringLiteral("third"));
  }
  toolkit::ErrorBox::Show(QStringLiteral("fourth"));
  EXPECT_EQ(innerSeen, (QStringList{"first.", "second."}));
  EXPECT_EQ(outerSeen, QStringList{"third."});
  EXPECT_EQ(Texts(closer.Seen()), (QStringList{"on the screen.", "fourth."}));
}

// Captures need not go in reverse order. The optionals allow the older to be destroyed while the
// newer is in force.
TEST(ErrorBoxCapture, OneThatGoesBeforeANewerOneLeavesTheNewerInForce) {
  widget_test::ModalBoxCloser closer;
  QStringList olderSeen;
  QStringList newerSeen;
  std::optional<toolkit::ErrorBox::Capture> older(std::in_place, Into(olderSeen));
  std::optional<toolkit::ErrorBox::Capture> newer(std::in_place, Into(newerSeen));
  older.reset();
  toolkit::ErrorBox::Show(QStringLiteral("first"));
  // With the newer gone, the older must not come back: its observer is dead, so "second" belongs
  // on the screen.
  newer.reset();
  toolkit::ErrorBox::Show(QStringLiteral("second"));
  EXPECT_EQ(olderSeen, QStringList{});
  EXPECT_EQ(newerSeen, QStringList{"first."});
  EXPECT_EQ(Texts(closer.Seen()), QStringList{"second."});
}

}  // namespace
