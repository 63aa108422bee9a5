/*
 * Runs the main window: the island with its markers, the background music and the pirate's walk.
 * The constructor builds the controls from the marker table, and FormCreate sets the font, the
 * position and the map picture. Hovering over a marker is dealt with here, while clicks go on to
 * the rules, so UseRules must have been called before a marker can be clicked. In the other
 * direction, MovePirate and WalkLeg move the pirate; WalkLeg holds its caller until the leg is
 * finished and processes messages on the way to keep the picture up to date.
 */
#include "windows/MapWindow.h"

#include <QFileInfo>

#include "assets/stored/StoredPictures.h"
#include "core/TrailingNumber.h"
#include "toolkit/Application.h"
#include "toolkit/FontRegistry.h"
#include "toolkit/GameFiles.h"
#include "toolkit/NoticeBox.h"
#include "toolkit/Pace.h"
#include "toolkit/ProgramFolder.h"
#include "windows/Forms.h"
#include "windows/QuestionWindow.h"
#include "windows/StartPictures.h"

namespace {

// Worked out during static initialisation, so WorkingFolderFile must not need the application
// object.
const QString kMusicFile = toolkit::WorkingFolderFile(QStringLiteral("Fon_music.wma"));
const QString kFontFile = QStringLiteral("MTCORSVA.TTF");

// A plain file, as the music and cross tests mean it: a folder of that name does not count.
bool FileExists(const QString& path) { return QFileInfo(path).isFile(); }

}  // namespace

TForm1::TForm1() : toolkit::Form(QStringLiteral("Form1"), QStringLiteral("Game"), Border::Single) {
  Image1 = new toolkit::Image(this, QStringLiteral("Image1"));
  Image1->SetBounds(0, 0, 945, 709);
  Image1->SetAutoSize(true);

  // The table's order matters twice: later markers are stacked above earlier ones, and the index
  // decides which marker is the treasure and which named pointer below refers to it.
  for (int i = 0; i < game::kMarkerCount; ++i) {
    const game::MarkerInfo& info = game::kMarkers[i];
    auto* marker = new TImg1(this, QString::fromLatin1(info.Name));
    marker->SetBounds(info.Left, info.Top, info.Width, info.Height);
    marker->SetAutoSize(info.AutoSize);
    marker->Tag = info.Tag;
    marker->OnMouseEnter = [this](QWidget* sender) { Img1MouseEnter(sender); };
    marker->OnMouseLeave = [this](QWidget* sender) { Img1MouseLeave(sender); };
    if (i == game::kTreasureMarker) {
      marker->OnClick = [this](QWidget* sender) { Img19Click(sender); };
    } else {
      marker->OnClick = [this](QWidget* sender) { Img1Click(sender); };
    }
    Markers[i] = marker;
  }
  // The named pointers are second names for the same controls, tied to fixed places in the table.
  // A marker inserted or moved in kMarkers needs the same change here.
  Img1 = Markers[0], Img2 = Markers[1], Img3 = Markers[2];
  Imge1 = Markers[3], Imge2 = Markers[4], Imge3 = Markers[5], Imge4 = Markers[6], Imge5 = Markers[7];
  Img19 = Markers[8];
  Img111 = Markers[9], Img112 = Markers[10], Img113 = Markers[11], Img114 = Markers[12];
  Img115 = Markers[13], Img116 = Markers[14], Img117 = Markers[15];

  Pirat1 = new toolkit::GifAnimator(this, QStringLiteral("Pirat1"));
  Pirat1->SetBounds(0, 0, 57, 137);
  Pirat1->LoadFromResource(pictures::Pirate);
  Pirat1->SetStretch(true);
  Pirat1->SetTransparent(true);
  Pirat1->SetLoop(true);
  Pirat1->SetAnimate(false);

  MediaPlayer1 = new toolkit::MediaPlayer(this);
  MediaPlayer1->OnNotify = [this](QObject* sender, toolkit::MediaPlayer::NotifyValue value) {
    MediaPlayer1Notify(sender, value);
  };
}

void TForm1::FormCreate() {
  toolkit::RegisterFontFile(kFontFile, true);
  SetClientSize(945, 709);
  SetTop(2);
  // At -1000 with a client width of 945 the client area ends near -55, left of the desktop's
  // origin, so the map exists without being seen there.
  SetLeft(-1000);
  toolkit::SetProgramFolder(toolkit::ExecutableFolder());
  Image1->LoadFromFile(toolkit::WorkingFolderFile(kMapPicture));
  // The other fields start at 0 with the window; the map's creation has always cleared the count of right answers.
  GameState.CorrectCount = 0;
}

// The player is opened only when the music file is there; otherwise a notice takes its place.
// Notification is switched on before playing because the music's repetition depends on it.
void TForm1::FormShow() {
  if (FileExists(kMusicFile)) {
    MediaPlayer1->SetFileName(kMusicFile);
    MediaPlayer1->Open();
    MediaPlayer1->SetNotify(true);
    MediaPlayer1->Play();
  } else {
    toolkit::NoticeBox::Show(QStringLiteral("Game"),
                             QString::fromUtf8("В полной версии игры присутствует фоновая музыка"));
  }
}

// A successful notice starts the next pass, which keeps the music going round. With any other
// value it is not started again.
void TForm1::MediaPlayer1Notify(QObject*, toolkit::MediaPlayer::NotifyValue value) {
  if (value != toolkit::MediaPlayer::NotifyValue::Successful) return;
  MediaPlayer1->SetNotify(true);
  MediaPlayer1->Play();
}

// Form3 is tested first, as the map can become active before the question window has been made.
void TForm1::FormActivate() {
  // While a question is open, a click on the map hands the focus straight back to it.
  if (Form3 && Form3->isVisible()) Form3->activateWindow();
}

// Undoes what FormShow and FormCreate began: the music is stopped under the same file test that
// started it, and the font is unregistered.
void TForm1::FormDestroy() {
  if (FileExists(kMusicFile)) MediaPlayer1->Stop();
  toolkit::RegisterFontFile(kFontFile, false);
}

// The marker's Tag picks the picture: Tag 4 looks for cross/cross4.png in the program folder. If
// that file is absent, the marker stays as it was.
void TForm1::Img1MouseEnter(QWidget* Sender) {
  auto* marker = static_cast<TImg1*>(Sender);
  const QString path =
      toolkit::ProgramFolderFile(QStringLiteral("cross/cross") + QString::number(marker->Tag) + QStringLiteral(".png"));
  if (FileExists(path)) marker->LoadFromFile(path);
}

void TForm1::Img1MouseLeave(QWidget* Sender) { static_cast<TImg1*>(Sender)->ClearPicture(); }

// The step number comes from the digits at the end of the control's name, so the names in kMarkers
// are part of the game's logic: renaming a marker can change the step it opens.
void TForm1::Img1Click(QWidget* Sender) { rules_->OpenStep(game::TrailingNumber(Sender->objectName().toStdString())); }

void TForm1::Img19Click(QWidget*) { rules_->ClaimTreasure(); }

void TForm1::MovePirate(game::Waypoint point) { Pirat1->move(point.X, point.Y); }

// Takes half a second for each point after the first and returns only at the end: a leg of 5
// points makes 4 moves in about 2 seconds.
void TForm1::WalkLeg(int leg) {
  Pirat1->SetAnimate(true);
  const game::RouteLeg route = game::FindRouteLeg(GameState.Road, leg);
  // On this one leg the pirate is painted after each pause instead of before it, as the game has always walked
  // it: its question opens as soon as the pirate stands on the marker.
  const bool paintAfterPause = GameState.Road == 2 && leg == 3;
  // route[0] is skipped, so the walk carries on from where the pirate already is. A route of one
  // point or none moves nothing and does not pause.
  for (std::size_t i = 1; i < route.size(); ++i) {
    MovePirate(route[i]);
    if (paintAfterPause) {
      toolkit::Pace::Sleep(500);
      toolkit::Application::ProcessMessages();
    } else {
      toolkit::Application::ProcessMessages();
      toolkit::Pace::Sleep(500);
    }
  }
  Pirat1->SetAnimate(false);
  // One more round of messages, so the halted animation can be painted before the caller goes on.
  toolkit::Application::ProcessMessages();
}
