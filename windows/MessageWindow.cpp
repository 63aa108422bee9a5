/*
 * Shows the game's four short messages: right answer, wrong answer, death and win. All captions
 * and pictures sit hidden on one panel; ShowMessageKind uncovers those that belong to the message,
 * notes in EndAfterMessage whether the game is over, and starts a five-second timer. The timer or
 * a click, whichever comes first, then hides the window or ends the program, depending on that
 * flag. For the win, a frame counter brings the animated chest to a halt.
 */
#include "windows/MessageWindow.h"

#include "assets/stored/StoredPictures.h"
#include "toolkit/Application.h"
#include "toolkit/EndProgram.h"
#include "toolkit/Pace.h"

// Written by ShowMessageKind for every kind and read by both ways out of the message, the timer
// and the click.
bool EndAfterMessage = false;
// Counts the chest's frame changes. It lives outside the window, so a new TForm4 does not start it
// afresh; ResetMessageWindowState does.
std::int32_t WinFrameCount = 0;

void ResetMessageWindowState() {
  EndAfterMessage = false;
  WinFrameCount = 0;
}

namespace {

// Each label starts hidden, since the four captions overlap on the panel and only one may be seen
// at a time.
toolkit::Label* ShadowedLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                              int fontHeight, Qt::Alignment alignment, bool wordWrap, const QString& caption) {
  auto* label = new toolkit::Label(parent, QString::fromLatin1(name));
  label->SetBounds(left, top, width, height);
  label->SetAutoSize(false);
  label->SetTransparent(true);
  label->SetShadow(true);
  label->SetBold(true);
  label->SetFontHeight(fontHeight);
  label->SetAlignment(alignment);
  label->SetWordWrap(wordWrap);
  label->SetCaption(caption);
  label->hide();
  return label;
}

}  // namespace

TForm4::TForm4()
    : toolkit::Form(QStringLiteral("Form4"), QStringLiteral("Message"), Border::ToolWindow, /*closeButton=*/false) {
  SetClientSize(450, 152);
  MoveTo(319, 298);
  // It comes up over the map and, at the win, alone; the game's one taskbar entry stays the map's or the intro's.
  SetInTaskbar(false);

  Panel1 = new toolkit::Panel(this, QStringLiteral("Panel1"));
  Panel1->SetBounds(0, 0, 450, 152);
  Panel1->SetBevelOuter(toolkit::Panel::Bevel::Raised);
  Panel1->SetBevelInner(toolkit::Panel::Bevel::Lowered);

  // Made before the captions and the other pictures, so that the parchment lies beneath them.
  Img11 = new TImg1(Panel1, QStringLiteral("Img11"));
  Img11->SetBounds(2, 2, 446, 148);
  Img11->SetStretch(true);
  Img11->LoadFromResource(pictures::Parchment);

  ElLabel1 = ShadowedLabel(Panel1, "ElLabel1", 72, 56, 409, 39, 32, Qt::AlignLeft, false,
                           QStringLiteral("Well done, old chap!"));
  Timer1 = new toolkit::Timer(this, QStringLiteral("Timer1"));
  // Five seconds for each message, counted from the moment ShowMessageKind switches the timer on.
  Timer1->SetInterval(5000);
  Timer1->SetEnabled(false);
  ElLabel2 = ShadowedLabel(Panel1, "ElLabel2", 17, 16, 409, 121, 32, Qt::AlignHCenter, true,
                           QStringLiteral("Ups! Wrong answer!  \r\nYour chance decreases, \r\nbe careful!"));
  ElLabel3 = ShadowedLabel(Panel1, "ElLabel3", 9, 40, 304, 81, 32, Qt::AlignHCenter, true,
                           QStringLiteral("Sorry, you are dead. \r\nGame over!"));

  Img12 = new TImg1(Panel1, QStringLiteral("Img12"));
  Img12->SetBounds(328, 24, 105, 105);
  Img12->SetStretch(true);
  Img12->LoadFromResource(pictures::Skull);
  Img12->hide();

  ElLabel4 = ShadowedLabel(Panel1, "ElLabel4", 9, 16, 304, 121, 27, Qt::AlignHCenter, true,
                           QString::fromUtf8("Hey-hoo, lad! You\u2019ve won! \r\nThe treasure is yours, \r\ncongratulations!"));

  RxGIFAnimator1 = new toolkit::GifAnimator(Panel1, QStringLiteral("RxGIFAnimator1"));
  RxGIFAnimator1->SetBounds(328, 24, 115, 113);
  RxGIFAnimator1->LoadFromResource(pictures::Chest);
  RxGIFAnimator1->SetTransparent(true);
  RxGIFAnimator1->SetLoop(true);
  RxGIFAnimator1->SetAnimate(true);
  RxGIFAnimator1->hide();

  // A click lands on the topmost control under the pointer, so every control that can cover the
  // panel gets the same handler and the message can be dismissed from anywhere.
  const toolkit::NotifyEvent click = [this](QWidget* sender) { RxGIFAnimator1Click(sender); };
  Panel1->OnClick = click;
  Img11->OnClick = click;
  ElLabel1->OnClick = click;
  ElLabel2->OnClick = click;
  ElLabel3->OnClick = click;
  Img12->OnClick = click;
  ElLabel4->OnClick = click;
  RxGIFAnimator1->OnClick = click;
  RxGIFAnimator1->OnFrameChanged = [this](QWidget* sender) { RxGIFAnimator1FrameChanged(sender); };
  Timer1->OnTimer = [this](QWidget* sender) { Timer1Timer(sender); };
}

// Everything is hidden first, whatever was shown before, so each case below has to show only its
// own parts.
void TForm4::ShowMessageKind(game::MessageKind kind) {
  ElLabel1->hide();
  ElLabel2->hide();
  ElLabel3->hide();
  ElLabel4->hide();
  RxGIFAnimator1->hide();
  Img12->hide();
  switch (kind) {
    case game::MessageKind::WellDone:
      ElLabel1->show();
      EndAfterMessage = false;
      break;
    case game::MessageKind::WrongAnswer:
      ElLabel2->show();
      EndAfterMessage = false;
      break;
    case game::MessageKind::Dead:
      ElLabel3->show();
      Img12->show();
      EndAfterMessage = true;
      break;
    case game::MessageKind::Won:
      ElLabel4->show();
      // The win comes to the front here, ahead of its pause, instead of after the switch like the
      // other kinds.
      BringToFront();
      // The chest comes a tenth of a second after the caption, once the window stands in front.
      toolkit::Pace::Sleep(100);
      // Lets the caption be painted before the chest is added.
      toolkit::Application::ProcessMessages();
      RxGIFAnimator1->show();
      EndAfterMessage = true;
      break;
  }
  if (kind != game::MessageKind::Won) BringToFront();
  // Started last, so the win's short pause does not eat into the five seconds. The timer must be
  // off at this point for a full count, which is why both ways of hiding the window switch it off.
  Timer1->SetEnabled(true);
}

void TForm4::Timer1Timer(QWidget*) {
  if (EndAfterMessage) toolkit::EndProgram();
  // The timer repeats, so without this it would go off again every five seconds after the window
  // is gone.
  Timer1->SetEnabled(false);
  HideForm();
}

void TForm4::FormCreate() {
  const QString face = QStringLiteral("Monotype Corsiva");
  ElLabel1->SetFontFace(face);
  ElLabel2->SetFontFace(face);
  ElLabel3->SetFontFace(face);
  ElLabel4->SetFontFace(face);
}

// The count is compared before it is raised: changes one to five see 0 to 4, and the sixth sees 5
// and stops the animation. The count then moves on to 6, so the test does not match again until a
// reset.
void TForm4::RxGIFAnimator1FrameChanged(QWidget*) {
  // The sixth change brings the wide-open chest round a second time: the animation stops on it.
  if (WinFrameCount == 5) RxGIFAnimator1->SetAnimate(false);
  ++WinFrameCount;
}

void TForm4::FormClose() { toolkit::EndProgram(); }

// A click does at once what the timer would do later. After a death or a win it closes the window,
// and FormClose ends the program; otherwise the message is just put away.
void TForm4::RxGIFAnimator1Click(QWidget*) {
  if (EndAfterMessage) {
    close();
    return;
  }
  // After a click 2 seconds in, a timer left running would cut the next message short when its
  // remaining 3 seconds were up.
  Timer1->SetEnabled(false);
  HideForm();
}
