// The question window: a fresh question each time, the choice of an option, and a close that ends the game.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdio>

#include "core/QuestionBank.h"
#include "tests/support/GameHarness.h"
#include "toolkit/EndProgram.h"
#include "windows/Forms.h"
#include "windows/MapWindow.h"
#include "windows/QuestionWindow.h"
#include "windows/MessageWindow.h"

namespace {

// Plays the question window inside a started game on road 2: AskQuestion() fills and shows Form3,
// a choice hides it, Form1's GameState counts the result and Form4 shows the outcome. Which
// variant comes up is not fixed, so the tests read CorrectOption or look the entry up by its text
// instead of expecting a certain answer. Tests that need another state, or that end the program,
// build their own harness.
class QuestionWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    harness_.Start();
    harness_.ChooseRoad(2);
  }
  // The entry on show, found among the variants of the step by its text.
  static const game::QuestionEntry* EntryOnShow(int step) {
    // Searches every variant, including the one that should not be asked, so that a test can
    // recognise it if it does appear.
    for (int variant = 1; variant <= game::kVariantsPerStep; ++variant) {
      const game::QuestionEntry* entry = game::LookupEntry(Form1->GameState.Road, step, variant);
      // Returns the entry as LookupEntry() gave it, which lets a caller compare it by address with
      // another lookup.
      if (entry && Form3->ElLabel2->Caption() == QString::fromLatin1(entry->Text)) return entry;
    }
    return nullptr;
  }
  toolkit::RadioButton* Button(int option) const {
    toolkit::RadioButton* buttons[] = {Form3->RadioBox1, Form3->RadioBox2, Form3->RadioBox3, Form3->RadioBox4};
    // Options count from 1 and the array from 0, so option must lie between 1 and 4. CorrectOption
    // is 0 before the first question and cannot be passed here.
    return buttons[option - 1];
  }
  GameHarness harness_;
};

TEST_F(QuestionWindowTest, LayoutAsStored) {
  EXPECT_EQ(Form3->windowTitle(), QStringLiteral("Question"));
  EXPECT_EQ(Form3->size(), QSize(402, 338));
  EXPECT_EQ(Form3->pos(), QPoint(296, 123));
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_EQ(Form3->CorrectOption, 0);
  EXPECT_EQ(Form3->ElLabel1->Caption(), QStringLiteral("Question"));
  EXPECT_TRUE(Form3->ElLabel1->Font().bold());
  EXPECT_EQ(Form3->ElLabel1->Font().pixelSize(), 24);
  EXPECT_EQ(Form3->ElLabel2->Font().pixelSize(), 21);
  EXPECT_EQ(Form3->ElLabel2->geometry(), QRect(32, 56, 329, 105));
  EXPECT_EQ(Form3->ElLabel6->Font().pixelSize(), 19);
  EXPECT_TRUE(Form3->Img11->HasPicture());
  for (int option = 1; option <= 4; ++option) {
    // The buttons stand 32 pixels apart, at y = 192, 224, 256 and 288.
    EXPECT_EQ(Button(option)->geometry(), QRect(16, 160 + 32 * option, 25, 25));
    // Without a focus policy neither Tab nor a click gives a button the keyboard.
    EXPECT_EQ(Button(option)->focusPolicy(), Qt::NoFocus);
  }
}

TEST_F(QuestionWindowTest, EveryQuestionComesWholeFromOneEntryWithNothingChosen) {
  // The variant can differ from one call to the next, so many rounds give a forbidden or mixed-up
  // one a chance to show.
  for (int round = 0; round < 20; ++round) {
    Form3->AskQuestion(3);
    ASSERT_TRUE(Form3->isVisible());
    const game::QuestionEntry* entry = EntryOnShow(3);
    ASSERT_NE(entry, nullptr);
    // Compares addresses, which is enough because both pointers come from LookupEntry().
    EXPECT_NE(entry, game::LookupEntry(2, 3, 4)) << "variant 4 is never asked";
    EXPECT_EQ(Form3->ElLabel3->Caption(), QString::fromLatin1(entry->Options[0]));
    EXPECT_EQ(Form3->ElLabel6->Caption(), QString::fromLatin1(entry->Options[3]));
    EXPECT_EQ(Form3->CorrectOption, entry->CorrectOption);
    for (int option = 1; option <= 4; ++option) EXPECT_FALSE(Button(option)->Checked());
    Button(round % 4 + 1)->SetChecked(true);  // left over from an answer: the next question clears it
  }
}

TEST_F(QuestionWindowTest, AChoiceHidesTheWindowBeforeTheOutcomeShows) {
  Form3->AskQuestion(1);
  // Starts as true, so the test also fails if Form4 is never shown.
  bool questionShownWithOutcome = true;
  struct Watch : QObject {
    // A local struct cannot capture the test's variables, so it gets the flag's address, set
    // before the filter is installed.
    bool* flag;
    bool eventFilter(QObject*, QEvent* e) override {
      // Samples the question window at the very moment the outcome appears; a check after Answer()
      // could not tell which came first.
      if (e->type() == QEvent::Show) *flag = Form3->isVisible();
      return false;
    }
  } watch;
  watch.flag = &questionShownWithOutcome;
  Form4->installEventFilter(&watch);
  harness_.Answer(true);
  Form4->removeEventFilter(&watch);
  EXPECT_FALSE(questionShownWithOutcome);
  EXPECT_EQ(GameHarness::MessageKindOnShow(), game::MessageKind::WellDone);
  EXPECT_EQ(Form1->GameState.CorrectCount, 1);
}

TEST_F(QuestionWindowTest, PressAndReleaseOnAnOptionsTextChoosesIt) {
  Form3->AskQuestion(1);
  // The next option, wrapping round: 2 gives 3 and 4 gives 1, so it is never the correct one.
  const int wrong = Form3->CorrectOption % 4 + 1;
  toolkit::Label* labels[] = {Form3->ElLabel3, Form3->ElLabel4, Form3->ElLabel5, Form3->ElLabel6};
  GameHarness::Press(labels[wrong - 1]);
  EXPECT_TRUE(Form3->isVisible()) << "the choice is made at the release";
  GameHarness::Release(labels[wrong - 1]);
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_TRUE(Button(wrong)->Checked());
  EXPECT_EQ(Form1->GameState.WrongCount, 1);
  EXPECT_EQ(GameHarness::MessageKindOnShow(), game::MessageKind::WrongAnswer);
}

// Another button pressed on an option's text chooses nothing, neither at once nor at a later left release.
TEST(QuestionWindowOptionText, OtherButtonsOnAnOptionsTextNeverDecideALaterAnswer) {
  const struct {
    const char* name;
    Qt::MouseButton first;
    bool thenOnTheCircle;  // the left click goes to the right option's radio button, not its text
  } rows[] = {{"right click on one text, left click on the right text", Qt::RightButton, false},
              {"right click on one text, left click on the right circle", Qt::RightButton, true},
              {"middle click on one text, left click on the right text", Qt::MiddleButton, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh game on the road that survives one wrong answer: a second judgement shows without ending the run.
    GameHarness harness;
    harness.Start();
    harness.ChooseRoad(2);
    harness.WalkToNextStep();
    ASSERT_TRUE(Form3->isVisible());
    toolkit::Label* labels[] = {Form3->ElLabel3, Form3->ElLabel4, Form3->ElLabel5, Form3->ElLabel6};
    toolkit::RadioButton* buttons[] = {Form3->RadioBox1, Form3->RadioBox2, Form3->RadioBox3, Form3->RadioBox4};
    const int right = Form3->CorrectOption;
    const int other = right % 4 + 1;
    // Press and release with the same button at the same point make a full click, so only the kind
    // of button can keep it from choosing.
    QTest::mousePress(labels[other - 1], row.first, {}, QPoint(3, 3));
    QTest::mouseRelease(labels[other - 1], row.first, {}, QPoint(3, 3));
    EXPECT_TRUE(Form3->isVisible());
    // The cast gives both branches a common type; pointers to two different widget classes would
    // not compile in a conditional.
    GameHarness::Click(row.thenOnTheCircle ? static_cast<QWidget*>(buttons[right - 1]) : labels[right - 1]);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(GameHarness::MessageKindOnShow(), game::MessageKind::WellDone);
    EXPECT_TRUE(buttons[right - 1]->Checked());
    // A choice remembered from the first click would show here as a second checked button or as
    // the wrong one.
    EXPECT_FALSE(buttons[other - 1]->Checked());

    GameHarness::Click(Form4->ElLabel1);
    EXPECT_FALSE(Form4->isVisible()) << "the click that dismisses the message reaches it";
    EXPECT_EQ(Form1->GameState.CorrectCount, 1);
    EXPECT_EQ(Form1->GameState.WrongCount, 0);
    // A button still capturing would claim a later click meant for something else.
    for (toolkit::RadioButton* button : buttons) EXPECT_FALSE(button->CapturingClick());
  }
}

TEST_F(QuestionWindowTest, NoKeyChoosesAnOption) {
  Form3->AskQuestion(1);
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_1, Qt::Key_Down, Qt::Key_Tab}) {
    QTest::keyClick(Form3, key);
    // Sent to each button directly, so the result does not rest on the buttons being unable to
    // take focus.
    for (int option = 1; option <= 4; ++option) QTest::keyClick(Button(option), key);
  }
  EXPECT_TRUE(Form3->isVisible());
  // A sum of zero means that no answer was judged, right or wrong.
  EXPECT_EQ(Form1->GameState.CorrectCount + Form1->GameState.WrongCount, 0);
}

TEST_F(QuestionWindowTest, AskingAgainReplacesTheQuestionOnShow) {
  Form3->AskQuestion(1);
  GameHarness::Press(Form3->ElLabel5);  // held on the old question's option 3
  Form3->AskQuestion(2);
  const game::QuestionEntry* entry = EntryOnShow(2);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(Form3->CorrectOption, entry->CorrectOption);
  // The label is the same widget, now with the new question's text, so only forgetting the earlier
  // press keeps this release from choosing.
  GameHarness::Release(Form3->ElLabel5);
  EXPECT_TRUE(Form3->isVisible()) << "a press on the old question decides nothing in the new one";
  EXPECT_EQ(Form1->GameState.CorrectCount + Form1->GameState.WrongCount, 0);
}

// Runs in the death test's child process. The report is arranged before close(), because the
// program ends during that call.
void CloseTheQuestion() {
  GameHarness harness;
  harness.Start();
  harness.ChooseRoad(1);
  harness.WalkToNextStep();
  harness.ReportAtEnd();
  Form3->close();
}

TEST(QuestionWindowDeathTest, ACloseEndsTheProgramWithoutJudging) {
  // Both counts at zero show that closing is not taken as an answer. The one box is the start-up
  // notice.
  EXPECT_EXIT(CloseTheQuestion(), testing::ExitedWithCode(0), "SUMMARY messages= road=1 correct=0 wrong=0 shown=Img1,Img19 boxes=1");
}

}  // namespace

namespace {

// Before a road is chosen every marker is there (off-screen); a click on one walks nowhere and asks nothing.
TEST(QuestionWindowBeforeARoad, AMarkerClickedBeforeAnyRoadAsksNothing) {
  GameHarness harness;
  harness.Start();
  GameHarness::Click(Form1->Imge3);
  // The click still records the step; without a road there is no leg to walk, hence no pauses and
  // no question.
  EXPECT_EQ(Form1->GameState.Step, 3);
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_EQ(Form3->CorrectOption, 0);
  EXPECT_TRUE(harness.sleeps.empty());
}

}  // namespace
