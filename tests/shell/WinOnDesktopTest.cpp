// A whole game of the built program on a desktop, played to the win by a player who reads each question off the
// screen: the right answers, the treasure, the map gone from the screen again, and the end when the win message goes.
#include <gtest/gtest.h>

#ifdef GAME_HAVE_X11
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <algorithm>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "core/QuestionBank.h"
#include "core/Roads.h"
#include "windows/GameWindows.h"
#include "windows/QuestionWindow.h"
// After the widgets: X11's macros clash with Qt's names.
#include "tests/shell/RealProgram.h"

namespace {

// The game's own question window, drawn here off screen in the game's font, to tell which question a screen shows.
class QuestionLookAlike {
 public:
  QuestionLookAlike() {
    font_ = QFontDatabase::addApplicationFont(QStringLiteral(GAME_OUTPUT_DIR "/MTCORSVA.TTF"));
    // The window reads its background picture from the current folder, as the game does from its own.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(GAME_OUTPUT_DIR));
    form_ = std::make_unique<TForm3>(rules_);
    form_->Create(false);
    QDir::setCurrent(previous);
  }
  ~QuestionLookAlike() {
    form_.reset();
    if (font_ >= 0) QFontDatabase::removeApplicationFont(font_);
  }
  bool Ready() const { return font_ >= 0 && form_->Img11->HasPicture(); }

  QImage Showing(const game::QuestionEntry& entry) {
    form_->ElLabel2->SetCaption(QString::fromLatin1(entry.Text));
    toolkit::Label* options[] = {form_->ElLabel3, form_->ElLabel4, form_->ElLabel5, form_->ElLabel6};
    for (int i = 0; i < 4; ++i) options[i]->SetCaption(QString::fromLatin1(entry.Options[i]));
    QImage image(form_->size(), QImage::Format_RGB32);
    form_->render(&image);
    return image;
  }

 private:
  int font_ = -1;
  // Rules of a game of its own that no click reaches: the look-alike only draws.
  game::GameState state_;
  GameWindows view_;
  game::GameRules rules_{state_, view_};
  std::unique_ptr<TForm3> form_;
};

// Pixels whose colours differ by more than smoothing can make them, so that only letters count.
int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int d = std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                              std::abs(qBlue(p[x]) - qBlue(q[x]))});
      if (d > 64) ++differing;
    }
  }
  return differing;
}

class WinOnDesktop : public ProgramOnDesktop {
 protected:
  void SetUp() override {
    ProgramOnDesktop::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    lookAlike_ = std::make_unique<QuestionLookAlike>();
    ASSERT_TRUE(lookAlike_->Ready()) << "the game's font or background picture is missing from its folder";
  }

  // The variant of the step whose drawing matches the screen and no other's; 0 when none stands out so, with what
  // was seen in the report.
  int VariantOnShow(int road, int step, Window question, std::string& report) {
    const QRect area(probe_->ClientOrigin(question), QSize(402, 338));
    int found = 0;
    // The window may still be painting its first picture: look again until one variant stands out.
    WaitFor(
        [&] {
          const QImage screen = probe_->Screenshot(area);
          std::ostringstream seen;
          std::vector<std::pair<int, int>> unlike;  // pixels unlike the screen, and the variant
          for (int variant = 1; variant <= game::kVariantsPerStep; ++variant) {
            const QImage drawn = lookAlike_->Showing(*game::LookupEntry(road, step, variant));
            unlike.emplace_back(DifferingPixels(drawn, screen), variant);
            seen << " variant " << variant << ": " << unlike.back().first;
          }
          report = " pixels unlike the screen," + seen.str();
          std::sort(unlike.begin(), unlike.end());
          // Another question's letters differ by thousands of pixels, the question on show by next to none.
          found = unlike[0].first * 10 < unlike[1].first && unlike[1].first > 500 ? unlike[0].second : 0;
          return found != 0;
        },
        5000);
    return found;
  }

  std::unique_ptr<QuestionLookAlike> lookAlike_;
};

TEST_P(WinOnDesktop, AWholeGameToTheWinTakesTheMapOffTheScreenAndEndsWhenTheWinMessageIsClicked) {
  Window intro = 0, map = 0;
  ASSERT_NO_FATAL_FAILURE(StartToTheStory(intro, map));

  // Road 1, the shortest whole game.
  const int road = 1;
  ChooseRoadOne(intro);
  ASSERT_TRUE(WaitFor([&] { return probe_->Viewable(map); }, 10000)) << "the map did not come on screen";
  // Centred on the screen's width, its frame's top at 2.
  const bool placed = WaitFor(
      [&] {
        const QRect frame = probe_->Frame(map);
        return frame.top() == 2 && frame.left() == (1024 - frame.width()) / 2;
      },
      5000);
  ASSERT_TRUE(placed) << "the map's frame stands at " << probe_->Frame(map).left() << ", " << probe_->Frame(map).top();
  ExpectOneEntryReadingGame("with the map up");
  const QPoint mapAt = probe_->ClientOrigin(map);

  for (int step = 1; step <= game::StepsOfRoad(road); ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    ClickAt(mapAt + MarkerCentre(game::kMarkers[game::StepMarkerIndex(road, step)].Name));
    const Window question = WaitForMapped("Question", WalkMilliseconds(road, step));
    ASSERT_NE(question, 0u) << "no question after the walk";
    ExpectOneEntryReadingGame("with the question up");
    // The pointer off every window, so that nothing of the question is lit up under it.
    MovePointer(QPoint(1023, 767));
    std::string report;
    const int variant = VariantOnShow(road, step, question, report);
    ASSERT_NE(variant, 0) << "the question on show is none of the step's, or cannot be told apart:" << report;
    EXPECT_NE(variant, game::kVariantsPerStep) << "the last variant is never asked";
    const int right = game::LookupEntry(road, step, variant)->CorrectOption;
    ClickAt(probe_->ClientOrigin(question) + OptionCircle(right));

    const Window message = WaitForMapped("Message", 10000);
    ASSERT_NE(message, 0u) << "no message after the answer";
    EXPECT_FALSE(probe_->Viewable(question));
    ClickAt(probe_->ClientOrigin(message) + MessageMiddle());
    ASSERT_TRUE(WaitFor([&] { return !probe_->Viewable(message); }, 6000)) << "the message stayed";
    // A wrong answer's message would end the game at the click.
    ASSERT_FALSE(Ended(1000)) << "the answer ended the game";
    ASSERT_TRUE(probe_->Viewable(map));
  }

  // The treasure: the walk, the pause, and the win with the map gone from the screen.
  ClickAt(mapAt + TreasureCentre());
  const Window message = WaitForMapped("Message", WalkMilliseconds(road, game::TreasureLeg(road)) + 400);
  ASSERT_NE(message, 0u) << "no win message after the treasure walk";
  EXPECT_FALSE(probe_->Viewable(map)) << "the map is on the display at the win";
  // A compositing window manager (mutter) repaints where the map stood a moment after it went.
  const auto changed = [&] { return probe_->ChangedPixelsOutside(probe_->Frame(message)); };
  WaitFor([&] { return changed() == 0; }, 3000);
  EXPECT_EQ(changed(), 0) << "something besides the message is on the screen";
  ASSERT_FALSE(game_.waitForFinished(0)) << "the game ended before its win message was clicked";
  ClickAt(probe_->ClientOrigin(message) + MessageMiddle());
  ExpectEndedWithZero();
}

// Each desktop's game is a test program of its own in the suite, so that the long walks run side by side.
INSTANTIATE_TEST_SUITE_P(WindowManagers, WinOnDesktop,
                         testing::Values(kNoWindowManager, kMetacity, kMutter, kXfwm4, kOpenbox, kKwin),
                         [](const testing::TestParamInfo<WindowManagerKind>& info) { return info.param.name; });

}  // namespace
#endif
