// The map window's notice about the missing music, on the real box rather than through an observer.
#include <gtest/gtest.h>

#include "tests/support/GameHarness.h"
#include "tests/support/WidgetTestTools.h"
#include "toolkit/NoticeBox.h"

namespace {

TEST(MusicNotice, ThePlainBoxHasTheGamesCaptionNoIconOneOkAndPlainText) {
  GameHarness harness;  // the game's folder without its music
  const toolkit::NoticeBox::Capture onScreen(toolkit::NoticeBox::Observer{});
  widget_test::ModalBoxCloser closer;
  harness.Start();
  const widget_test::SeenBox notice{QStringLiteral("Game"),
                                    QString::fromUtf8("В полной версии игры присутствует фоновая музыка"),
                                    Qt::PlainText, QMessageBox::NoIcon, {QMessageBox::Ok}};
  EXPECT_EQ(closer.Seen(), std::vector<widget_test::SeenBox>{notice});
  EXPECT_TRUE(harness.boxes.isEmpty()) << "no error box at a start from a whole folder";
}

}  // namespace
