// The map window's notice about the missing music, on the real box rather than through an observer.
#include <gtest/gtest.h>

#include "tests/support/GameHarness.h"
#include "tests/toolkit/WidgetTestTools.h"
#include "toolkit/NoticeBox.h"

namespace {

TEST(MusicNotice, ThePlainBoxHasTheGamesCaptionNoIconOneOkAndPlainText) {
  GameHarness harness;  // the game's folder without its music
  toolkit::NoticeBox::SetObserver({});
  widget_test::ModalBoxCloser closer;
  harness.Start();
  ASSERT_EQ(closer.Seen().size(), 1u);
  const widget_test::SeenBox& box = closer.Seen()[0];
  EXPECT_EQ(box.caption, QStringLiteral("Game"));
  EXPECT_EQ(box.icon, QMessageBox::NoIcon);
  EXPECT_EQ(box.buttons, std::vector<QMessageBox::StandardButton>{QMessageBox::Ok});
  EXPECT_EQ(box.format, Qt::PlainText);
  EXPECT_EQ(box.text, QString::fromUtf8("В полной версии игры присутствует фоновая музыка"));
  EXPECT_TRUE(harness.boxes.isEmpty()) << "no error box at a start from a whole folder";
}

}  // namespace
