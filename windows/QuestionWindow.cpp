/*
 * Asks one multiple-choice exercise and hands the player's choice to the game rules. AskQuestion
 * looks up an entry by the current road, the given step and a chosen variant, fills the labels and
 * stores the right option's number in CorrectOption. A click on a radio button, or a press on the
 * text beside it that is forwarded to that button, ends in RadioBox1Click, which hides the window
 * and passes both numbers to JudgeAnswer. The constructor builds and wires the controls, while
 * FormCreate sets fonts and loads the background.
 */
#include "windows/QuestionWindow.h"

#include "core/QuestionBank.h"
#include "core/RandomGenerator.h"
#include "core/TrailingNumber.h"
#include "toolkit/EndProgram.h"
#include "toolkit/GameFiles.h"
#include "windows/Forms.h"
#include "windows/MapWindow.h"
#include "windows/StartPictures.h"

namespace {

// The zero width and height are only a start: auto-sizing fits the label to its caption, so
// callers give just the top left corner.
toolkit::Label* TextLabel(QWidget* parent, const char* name, int left, int top) {
  auto* label = new toolkit::Label(parent, QString::fromLatin1(name));
  label->SetBounds(left, top, 0, 0);
  label->SetTransparent(true);
  label->SetAutoSize(true);
  return label;
}

toolkit::RadioButton* OptionButton(QWidget* parent, const char* name, int top) {
  auto* button = new toolkit::RadioButton(parent, QString::fromLatin1(name));
  button->SetBounds(16, top, 25, 25);
  button->SetGroupIndex(1);
  button->SetChecked(false);
  button->SetTakesFocus(false);
  return button;
}

}  // namespace

// Keeps a reference to the rules, not a copy, so they must outlive this window. Form1 is read here
// too, so the map window has to be created first.
TForm3::TForm3(game::GameRules& rules)
    : toolkit::Form(QStringLiteral("Form3"), QStringLiteral("Question"), Border::None), rules_(rules) {
  SetClientSize(402, 338);
  MoveTo(296, 123);
  // Kept above the map by the window manager, so no click on the map can hide the question.
  SetOwner(Form1);

  Panel1 = new toolkit::Panel(this, QStringLiteral("Panel1"));
  Panel1->SetBounds(0, 0, 402, 338);
  Panel1->SetBevelOuter(toolkit::Panel::Bevel::Raised);
  Panel1->SetBevelInner(toolkit::Panel::Bevel::Lowered);
  Panel2 = new toolkit::Panel(Panel1, QStringLiteral("Panel2"));
  Panel2->SetBounds(3, 2, 396, 332);
  Panel2->SetBevelOuter(toolkit::Panel::Bevel::Raised);
  Panel2->SetBevelInner(toolkit::Panel::Bevel::Lowered);

  // Created before its sibling labels and buttons because Qt stacks later siblings above earlier
  // ones; the picture must stay behind them.
  Img11 = new TImg1(Panel2, QStringLiteral("Img11"));
  Img11->SetBounds(2, 2, 394, 330);
  Img11->SetStretch(true);

  ElLabel1 = TextLabel(Panel2, "ElLabel1", 16, 16);
  ElLabel1->SetCaption(QStringLiteral("Question"));
  ElLabel2 = new toolkit::Label(Panel2, QStringLiteral("ElLabel2"));
  ElLabel2->SetBounds(32, 56, 329, 105);
  ElLabel2->SetTransparent(true);
  ElLabel2->SetAutoSize(false);
  ElLabel2->SetWordWrap(true);
  ElLabel3 = TextLabel(Panel2, "ElLabel3", 40, 193);
  ElLabel4 = TextLabel(Panel2, "ElLabel4", 40, 225);
  ElLabel5 = TextLabel(Panel2, "ElLabel5", 40, 257);
  ElLabel6 = TextLabel(Panel2, "ElLabel6", 40, 289);
  ElLabel3->OnMouseDown = [this](QWidget* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
    ElLabel3MouseDown(s, b, m, x, y);
  };
  ElLabel4->OnMouseDown = [this](QWidget* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
    ElLabel4MouseDown(s, b, m, x, y);
  };
  ElLabel5->OnMouseDown = [this](QWidget* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
    ElLabel5MouseDown(s, b, m, x, y);
  };
  ElLabel6->OnMouseDown = [this](QWidget* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
    ElLabel6MouseDown(s, b, m, x, y);
  };

  // Object names matter here: RadioBox1Click reads the option number from the trailing digit, so
  // renaming a button changes the answer it reports.
  RadioBox1 = OptionButton(Panel2, "RadioBox1", 192);
  RadioBox2 = OptionButton(Panel2, "RadioBox2", 224);
  RadioBox3 = OptionButton(Panel2, "RadioBox3", 256);
  RadioBox4 = OptionButton(Panel2, "RadioBox4", 288);
  for (toolkit::RadioButton* button : {RadioBox1, RadioBox2, RadioBox3, RadioBox4}) {
    button->OnClick = [this](QWidget* sender) { RadioBox1Click(sender); };
  }
}

void TForm3::FormCreate() {
  const QString face = QStringLiteral("Monotype Corsiva");
  ElLabel1->SetFontFace(face);
  ElLabel1->SetFontPoints(18);
  ElLabel1->SetBold(true);
  ElLabel2->SetFontFace(face);
  ElLabel2->SetFontPoints(16);
  for (toolkit::Label* option : {ElLabel3, ElLabel4, ElLabel5, ElLabel6}) {
    option->SetFontFace(face);
    option->SetFontPoints(14);
  }
  Img11->LoadFromFile(toolkit::WorkingFolderFile(kParchmentPicture));
}

void TForm3::AskQuestion(int step) {
  for (toolkit::Label* label : {ElLabel2, ElLabel3, ElLabel4, ElLabel5, ElLabel6}) label->SetCaption(QString());
  for (toolkit::RadioButton* button : {RadioBox1, RadioBox2, RadioBox3, RadioBox4}) {
    button->SetChecked(false);
    button->CancelCapturedClick();  // a press on the last question's text decides nothing in this one
  }
  // Runs before the lookup, so a variant is chosen even when the step turns out to have no entry.
  const int variant = game::ChooseVariant();
  const game::QuestionEntry* entry = game::LookupEntry(rules_.State().Road, step, variant);
  // Only a road's own steps have questions: a marker clicked before any road is chosen asks nothing.
  if (!entry) return;
  // Latin-1 turns each byte into one character, so the bank's texts must be in that encoding; a
  // two-byte UTF-8 letter would show as two characters.
  ElLabel2->SetCaption(QString::fromLatin1(entry->Text));
  ElLabel3->SetCaption(QString::fromLatin1(entry->Options[0]));
  ElLabel4->SetCaption(QString::fromLatin1(entry->Options[1]));
  ElLabel5->SetCaption(QString::fromLatin1(entry->Options[2]));
  ElLabel6->SetCaption(QString::fromLatin1(entry->Options[3]));
  // Counts from 1 while Options counts from 0: a value of 3 means Options[2], shown in ElLabel5
  // beside RadioBox3.
  CorrectOption = entry->CorrectOption;
  BringToFront();
}

// Shared by all four buttons, with Sender telling them apart: RadioBox3 gives option 3, judged
// right if CorrectOption is 3.
void TForm3::RadioBox1Click(QWidget* Sender) {
  HideForm();
  const int option = game::TrailingNumber(Sender->objectName().toStdString());
  rules_.JudgeAnswer(option, CorrectOption);
}

// Label numbers run two ahead of button numbers, so ElLabel3 belongs to RadioBox1 and ElLabel6 to
// RadioBox4.
void TForm3::ElLabel3MouseDown(QWidget*, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
  RadioBox1->BeginCapturedClick(Button);
}
void TForm3::ElLabel4MouseDown(QWidget*, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
  RadioBox2->BeginCapturedClick(Button);
}
void TForm3::ElLabel5MouseDown(QWidget*, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
  RadioBox3->BeginCapturedClick(Button);
}
void TForm3::ElLabel6MouseDown(QWidget*, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
  RadioBox4->BeginCapturedClick(Button);
}

bool TForm3::FormCloseQuery() { toolkit::EndProgram(); }

void TForm3::FormClose() { toolkit::EndProgram(); }
