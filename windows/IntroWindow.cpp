/*
 * Shows the captain's story and then lets the player choose one of three roads. The constructor
 * lays the story panel over the choice panel and connects the controls; FormCreate later places
 * the window, sets the fonts and loads the two large pictures from the working folder. A click on
 * the story's Go picture hides the upper panel and so uncovers the choice. The second Go picture
 * hides the window and hands the road's number to the rules, which carry on the game from there.
 * Closing the window ends the program.
 */
#include "windows/IntroWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include "assets/stored/StoredPictures.h"
#include "toolkit/EndProgram.h"
#include "toolkit/GameFiles.h"
#include "toolkit/SystemColours.h"
#include "windows/StartPictures.h"
#include "windows/Story.h"

namespace {

// Both panels get the same bounds, so one covers the other exactly. They leave a 2-pixel rim in
// the window: 2 + 385 + 2 = 389 across and 2 + 508 + 2 = 512 down.
toolkit::Panel* FramedPanel(QWidget* parent, const char* name, QColor colour) {
  auto* panel = new toolkit::Panel(parent, QString::fromLatin1(name));
  panel->SetBounds(2, 2, 385, 508);
  panel->SetBevelInner(toolkit::Panel::Bevel::Raised);
  panel->SetBevelOuter(toolkit::Panel::Bevel::Lowered);
  panel->SetColor(colour);
  return panel;
}

// The three buttons share group 1 and start unchecked, which lets Img15Click tell that no road has
// been picked yet.
toolkit::RadioButton* RoadButton(QWidget* parent, const char* name, int left) {
  auto* button = new toolkit::RadioButton(parent, QString::fromLatin1(name));
  button->SetBounds(left, 360, 25, 25);
  button->SetGroupIndex(1);
  button->SetChecked(false);
  button->SetTakesFocus(true);
  return button;
}

}  // namespace

TForm2::TForm2(game::GameRules& rules)
    : toolkit::Form(QStringLiteral("Form2"), QStringLiteral("SplashForm"), Border::None), rules_(rules) {
  SetClientSize(389, 512);
  // While it is up the map is not mapped at all (it stands off-screen), so this window, which draws no caption,
  // carries the game's one taskbar entry under the application title.
  SetListedTitle(QStringLiteral("Game"));

  Panel1 = new toolkit::Panel(this, QStringLiteral("Panel1"));
  Panel1->SetBounds(0, 0, 389, 512);
  Panel1->SetBevelInner(toolkit::Panel::Bevel::Raised);
  Panel1->SetBevelOuter(toolkit::Panel::Bevel::Lowered);
  Panel1->SetColor(QColor(166, 202, 240));

  Img11 = new TImg1(Panel1, QStringLiteral("Img11"));
  Img11->SetBounds(2, 2, 385, 508);
  Img11->SetStretch(true);
  Img11->LoadFromResource(pictures::IntroBackground);

  // The choice panel has to be made before Panel2: Qt stacks later children above earlier ones, so
  // the story lies on top until Img14Click hides it.
  Panel3 = FramedPanel(Panel1, "Panel3", toolkit::kButtonFace);
  Img12 = new TImg1(Panel3, QStringLiteral("Img12"));
  Img12->SetBounds(2, 2, 378, 503);
  Img12->SetStretch(true);
  ElLabel2 = new toolkit::Label(Panel3, QStringLiteral("ElLabel2"));
  ElLabel2->SetBounds(216, 304, 163, 18);
  ElLabel2->SetTransparent(true);
  ElLabel2->SetAutoSize(true);
  ElLabel2->SetCaption(QStringLiteral("Please choice you road"));
  Img15 = new TImg1(Panel3, QStringLiteral("Img15"));
  Img15->SetBounds(296, 471, 75, 25);
  Img15->LoadFromResource(pictures::Go);
  RadioBox1 = RoadButton(Panel3, "RadioBox1", 200);
  RadioBox2 = RoadButton(Panel3, "RadioBox2", 272);
  RadioBox3 = RoadButton(Panel3, "RadioBox3", 336);

  Panel2 = FramedPanel(Panel1, "Panel2", toolkit::kButtonFace);
  Img13 = new TImg1(Panel2, QStringLiteral("Img13"));
  Img13->SetBounds(2, 1, 380, 504);
  Img13->SetStretch(true);
  ElLabel1 = new toolkit::Label(Panel2, QStringLiteral("ElLabel1"));
  ElLabel1->SetBounds(32, 32, 337, 433);
  ElLabel1->SetTransparent(true);
  ElLabel1->SetAutoSize(false);
  ElLabel1->SetWordWrap(true);
  ElLabel1->SetCaption(CaptainsStory());
  Img14 = new TImg1(Panel2, QStringLiteral("Img14"));
  Img14->SetBounds(296, 471, 75, 25);
  Img14->LoadFromResource(pictures::Go);
  Img16 = new TImg1(Panel2, QStringLiteral("Img16"));
  Img16->SetBounds(216, 440, 66, 65);
  Img16->SetAutoSize(true);
  Img16->LoadFromResource(pictures::Seal);

  // Both Go pictures share the hover and press handlers, which work on whichever picture sent the
  // event. Only the clicks differ.
  for (TImg1* go : {Img14, Img15}) {
    go->OnMouseEnter = [this](QWidget* s) { Img14MouseEnter(s); };
    go->OnMouseLeave = [this](QWidget* s) { Img14MouseLeave(s); };
    go->OnMouseDown = [this](QWidget* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
      Img14MouseDown(s, b, m, x, y);
    };
    go->OnMouseUp = [this](QWidget* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
      Img14MouseUp(s, b, m, x, y);
    };
  }
  Img14->OnClick = [this](QWidget* s) { Img14Click(s); };
  Img15->OnClick = [this](QWidget* s) { Img15Click(s); };
  for (toolkit::RadioButton* road : {RadioBox1, RadioBox2, RadioBox3}) {
    road->OnClick = [this](QWidget* s) { RadioBox1Click(s); };
  }
}

// left() + width() is the edge just past the last pixel; QRect::right() would give one less. On a
// 1920 x 1080 desktop starting at 0, 0, an outer size of 389 x 512 gives x = 1531 / 2 = 765 and y
// = 568 / 2 - 70 = 214.
QPoint TForm2::StartPosition(const QRect& desktop, const QSize& outerSize) {
  const int right = desktop.left() + desktop.width();
  const int bottom = desktop.top() + desktop.height();
  return {(right - outerSize.width()) / 2, (bottom - outerSize.height()) / 2 - 70};
}

// The outer size, frame included, goes into the position, so the client size set in the
// constructor must already be in place.
void TForm2::FormCreate() {
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  const QPoint start = StartPosition(desktop, QSize(OuterWidth(), OuterHeight()));
  SetLeft(start.x());
  SetTop(start.y());
  ElLabel1->SetFontFace(QStringLiteral("Monotype Corsiva"));
  ElLabel1->SetFontPoints(12);
  ElLabel2->SetFontFace(QStringLiteral("Monotype Corsiva"));
  ElLabel2->SetFontPoints(14);
  Img12->LoadFromFile(toolkit::WorkingFolderFile(kPalmPicture));
  Img13->LoadFromFile(toolkit::WorkingFolderFile(kParchmentPicture));
}

// The pictures follow the pointer: Go3 while it is over the button, Go1 while pressed, Go3 again
// on release and Go2 once it leaves. The casts in these four handlers hold because they are
// connected only to Img14 and Img15, both of type TImg1.
void TForm2::Img14MouseEnter(QWidget* Sender) {
  static_cast<TImg1*>(Sender)->LoadFromFile(toolkit::WorkingFolderFile(QStringLiteral("Go3.jpg")));
}

void TForm2::Img14MouseLeave(QWidget* Sender) {
  static_cast<TImg1*>(Sender)->LoadFromFile(toolkit::WorkingFolderFile(QStringLiteral("Go2.jpg")));
}

void TForm2::Img14MouseDown(QWidget* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  static_cast<TImg1*>(Sender)->LoadFromFile(toolkit::WorkingFolderFile(QStringLiteral("Go1.jpg")));
}

void TForm2::Img14MouseUp(QWidget* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  static_cast<TImg1*>(Sender)->LoadFromFile(toolkit::WorkingFolderFile(QStringLiteral("Go3.jpg")));
}

// Hiding the story is all it takes to reach the choice, which has been lying ready underneath
// since the constructor.
void TForm2::Img14Click(QWidget*) {
  Panel2->hide();
  Img14->ClearPicture();
}

// Picking a road only clears the step markers. The choice itself is not read until Img15Click, so
// the player can still change it freely.
void TForm2::RadioBox1Click(QWidget*) { rules_.HideStepMarkers(); }

void TForm2::Img15Click(QWidget*) {
  // Without a chosen road the click does nothing and the window stays up.
  if (!RadioBox1->Checked() && !RadioBox2->Checked() && !RadioBox3->Checked()) return;
  // The window is hidden before the rules are called, so that whatever ChooseRoad sets going does
  // not run behind it.
  HideForm();
  Img15->ClearPicture();
  // The last case needs no test of its own: the check above has made sure that one button is on,
  // so 3 means RadioBox3.
  const int road = RadioBox1->Checked() ? 1 : RadioBox2->Checked() ? 2 : 3;
  rules_.ChooseRoad(road);
}

// No value is handed back, so this relies on EndProgram never returning.
bool TForm2::FormCloseQuery() { toolkit::EndProgram(); }

void TForm2::FormClose() { toolkit::EndProgram(); }
