/*
 * Checks where a box from NoticeBox::Show ends up while NoticeBox::Capture objects come and go.
 * The newest living capture decides: its observer gets the box, or the screen does if the observer
 * is empty. String lists stand behind the captures and a ModalBoxCloser behind the screen, so each
 * box can be traced to one place.
 */
#include "toolkit/NoticeBox.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <optional>

#include "tests/support/WidgetTestTools.h"

using toolkit::NoticeBox;

namespace {

// The observer holds a reference, so the list has to outlive the capture it is given to.
NoticeBox::Observer Into(QStringList& seen) {
  return [&seen](const QString& caption, const QString& text) { seen << caption + QLatin1Char(':') + text; };
}

QStringList Texts(const std::vector<widget_test::SeenBox>& boxes) {
  QStringList texts;
  for (const widget_test::SeenBox& box : boxes) texts << box.caption + QLatin1Char(':') + box.text;
  return texts;
}

TEST(NoticeBoxCapture, TakesTheBoxesWhileAliveAndGivesThemBackWhenItGoes) {
  widget_test::ModalBoxCloser closer;
  QStringList outerSeen;
  QStringList innerSeen;
  {
    const NoticeBox::Capture outer(Into(outerSeen));
    {
      const NoticeBox::Capture inner(Into(innerSeen));
      NoticeBox::Show(QStringLiteral("Game"), QStringLiteral("first"));
      {
        // An empty observer doesn't fall through to the inner or outer capture; it sends the box
        // to the screen until it goes.
        const NoticeBox::Capture onScreen(NoticeBox::Observer{});
        NoticeBox::Show(QStringLiteral("Game"), QStringLiteral("on the screen"));
      }
      NoticeBox::Show(QStringLiteral("Game"), QStringLiteral("second"));
    }
    NoticeBox::Show(QStringLiteral("Game"), QStringLiteral("third"));
  }
  NoticeBox::Show(QStringLiteral("Game"), QStringLiteral("fourth"));
  EXPECT_EQ(innerSeen, (QStringList{"Game:first", "Game:second"}));
  EXPECT_EQ(outerSeen, QStringList{"Game:third"});
  EXPECT_EQ(Texts(closer.Seen()), (QStringList{"Game:on the screen", "Game:fourth"}));
}

TEST(NoticeBoxCapture, OneThatGoesBeforeANewerOneLeavesTheNewerInForce) {
  widget_test::ModalBoxCloser closer;
  QStringList olderSeen;
  QStringList newerSeen;
  // Held in optionals so that they can be destroyed in the order of their creation, which nested
  // scopes can't do.
  std::optional<NoticeBox::Capture> older(std::in_place, Into(olderSeen));
  std::optional<NoticeBox::Capture> newer(std::in_place, Into(newerSeen));
  older.reset();
  NoticeBox::Show(QStringLiteral("Game"), QStringLiteral("first"));
  // With the newer one gone the box must reach the screen, and not the observer of the older one,
  // which is already dead.
  newer.reset();
  NoticeBox::Show(QStringLiteral("Game"), QStringLiteral("second"));
  EXPECT_EQ(olderSeen, QStringList{});
  EXPECT_EQ(newerSeen, QStringList{"Game:first"});
  EXPECT_EQ(Texts(closer.Seen()), QStringList{"Game:second"});
}

}  // namespace
