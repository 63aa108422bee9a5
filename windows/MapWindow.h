#pragma once
#include <array>

#include "core/GameRules.h"
#include "core/GameState.h"
#include "core/MapLayout.h"
#include "toolkit/Form.h"
#include "toolkit/GifAnimator.h"
#include "toolkit/Image.h"
#include "toolkit/MediaPlayer.h"
#include "windows/HoverImage.h"

// The map window, the main window: the island, its markers, the walking pirate and the music.
class TForm1 : public toolkit::Form {
  Q_OBJECT
 public:
  TForm1();

  toolkit::Image* Image1;
  std::array<TImg1*, game::kMarkerCount> Markers;  // in stacking order, lowest first
  TImg1 *Img1, *Img2, *Img3, *Imge1, *Imge2, *Imge3, *Imge4, *Imge5, *Img19;
  TImg1 *Img111, *Img112, *Img113, *Img114, *Img115, *Img116, *Img117;
  toolkit::GifAnimator* Pirat1;
  toolkit::MediaPlayer* MediaPlayer1;

  game::GameState GameState;

  // The rules that play this window's game state; handed in before the window is created.
  void UseRules(game::GameRules& rules) { rules_ = &rules; }
  void MovePirate(game::Waypoint point);
  void WalkLeg(int leg);

  void FormCreate() override;
  void FormShow() override;
  void FormDestroy() override;
  void FormActivate() override;
  void MediaPlayer1Notify(QObject* Sender, toolkit::MediaPlayer::NotifyValue value);
  void Img1MouseEnter(QWidget* Sender);
  void Img1MouseLeave(QWidget* Sender);
  void Img1Click(QWidget* Sender);
  void Img19Click(QWidget* Sender);

 private:
  game::GameRules* rules_ = nullptr;
};
