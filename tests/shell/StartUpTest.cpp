// Start-up: the windows' create and show handlers run in their order, and a failing one only stops itself.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/support/GameHarness.h"
#include "windows/Forms.h"
#include "windows/MapWindow.h"
#include "windows/IntroWindow.h"
#include "windows/QuestionWindow.h"
#include "windows/MessageWindow.h"

namespace {

// Builds the exact text a failed picture load must put in a box. The comparison is literal, so the
// folder has to be spelled as the harness reports it.
QString Missing(const QString& folder, const char* name) {
  return QStringLiteral("Cannot open file \"%1/%2\". No such file or directory.").arg(folder, QLatin1String(name));
}

// Shares the list of boxes with the picture errors, so its place among them shows when it came up.
const QString kMusicNotice = QString::fromUtf8("В полной версии игры присутствует фоновая музыка");

TEST(StartUp, HandlersRunMapCreateMapShowIntroCreateQuestionCreate) {
  // Without the pictures each create handler reports its first picture; the boxes show the order.
  GameHarness harness({.keepMusic = false, .prepare = [](const QString& folder) {
                         // Runs on the scratch copy before any window exists, so the create
                         // handlers already find the pictures gone.
                         for (const char* name : {"map.jpg", "Palm.jpg", "Fon.jpg"}) QFile::remove(folder + "/" + name);
                       }});
  harness.Start();
  // The list is compared whole: a missing, extra or swapped box fails. Four entries also prove
  // that a failed handler did not keep the later ones from running.
  EXPECT_EQ(harness.boxes, (QStringList{Missing(harness.Folder(), "map.jpg"), kMusicNotice,
                                        Missing(harness.Folder(), "Palm.jpg"), Missing(harness.Folder(), "Fon.jpg")}));
  EXPECT_TRUE(Form1->isVisible());
  EXPECT_TRUE(Form2->isVisible());
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_FALSE(Form4->isVisible());
  EXPECT_FALSE(Form1->Image1->HasPicture());
  EXPECT_FALSE(Form2->Img12->HasPicture());
  EXPECT_FALSE(Form2->Img13->HasPicture()) << "the story's picture is not tried after the palm failed";
}

TEST(StartUp, WithEveryFileInPlaceOnlyTheMissingMusicIsMentioned) {
  GameHarness harness;
  harness.Start();
  // A picture that failed to load would add a second box here.
  EXPECT_EQ(harness.boxes, QStringList{kMusicNotice});
  EXPECT_TRUE(Form2->isActiveWindow() || Form2->isVisible());
  EXPECT_EQ(Form1->GameState.Road, 0);
  for (TImg1* marker : Form1->Markers) EXPECT_TRUE(marker->isVisibleTo(Form1));
}

}  // namespace
