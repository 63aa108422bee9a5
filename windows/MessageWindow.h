#pragma once
#include <cstdint>

#include "core/MessageKind.h"
#include "toolkit/Form.h"
#include "toolkit/GifAnimator.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/Timer.h"
#include "windows/HoverImage.h"

// Set while a death or win message is up: the program ends when that message goes.
extern bool EndAfterMessage;
// Frame changes of the win animation so far; the program never resets it (tests do, between games).
extern std::int32_t WinFrameCount;
// For tests that play several games in one process: both back as at start.
void ResetMessageWindowState();

// The message window: announces each outcome and the end of the game.
class TForm4 : public toolkit::Form {
  Q_OBJECT
 public:
  TForm4();

  toolkit::Panel* Panel1;
  TImg1* Img11;
  toolkit::Label* ElLabel1;
  toolkit::Timer* Timer1;
  toolkit::Label* ElLabel2;
  toolkit::Label* ElLabel3;
  TImg1* Img12;
  toolkit::Label* ElLabel4;
  toolkit::GifAnimator* RxGIFAnimator1;

  // Puts up the message of a kind and returns without waiting for a click or the timer. For Won the call itself
  // sleeps 100 ms and handles the pending events between the caption and the chest, once the window stands in front.
  void ShowMessageKind(game::MessageKind kind);

  void Timer1Timer(QWidget* Sender);
  void FormCreate() override;
  void RxGIFAnimator1FrameChanged(QWidget* Sender);
  void FormClose() override;
  void RxGIFAnimator1Click(QWidget* Sender);
};
