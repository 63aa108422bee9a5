/*
 * Plays the game's real windows from a scratch copy of its output folder. The constructor fills
 * that folder and makes it the current one, Start creates the windows, and the player's actions
 * then send mouse events to the controls of Form1 to Form4, so Start has to come first. What comes
 * up is gathered in messages and boxes. Actions such as Answer end with Snapshot, because the
 * summary printed at the program's end can no longer be read from windows that are gone.
 */
#include "tests/support/GameHarness.h"

#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <cstdio>

#include "shell/Shell.h"
#include "toolkit/Application.h"
#include "windows/Forms.h"
#include "windows/MapWindow.h"
#include "windows/IntroWindow.h"
#include "windows/QuestionWindow.h"
#include "windows/MessageWindow.h"

namespace game {

void PrintTo(MessageKind kind, std::ostream* out) {
  // The name may be null; the number is printed either way, so such a kind can still be told
  // apart.
  const char* name = MessageKindName(kind);
  *out << (name ? name : "MessageKind") << " (" << static_cast<int>(kind) << ")";
}

}  // namespace game

namespace {

void CopyTree(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    const QString relative = QDir(from).relativeFilePath(source);
    // The whole relative path is compared, so a file Game at the top is left out while one in a
    // subfolder is copied.
    if (relative == QLatin1String("Game")) continue;
    const QString target = to + QLatin1Char('/') + relative;
    // QFile::copy creates no folders, so the target's parent has to exist first.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::copy(source, target);
  }
}

// The point (-1, -1) stands for "no point given" and becomes the control's centre; any other point
// is used as it is.
QPoint Centre(QWidget* control, QPoint at) { return at == QPoint(-1, -1) ? control->rect().center() : at; }

}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : GameHarness(std::move(options), QString()) {}

// The initialisers follow the members' declared order: scratch_ exists before folder_ is built
// from its path, and the current folder is noted before the body changes it. Error boxes and
// notices go to the same list, which keeps their common order.
GameHarness::GameHarness(Options options, const QString& subfolder)
    : options_(std::move(options)),
      folder_(subfolder.isEmpty() ? scratch_.path() : scratch_.path() + QLatin1Char('/') + subfolder),
      previousFolder_(QDir::currentPath()),
      gameFolder_(folder_),
      pace_([this](int ms) { sleeps.push_back(ms); }, 0.0),
      errorBoxes_([this](const QString& text) { boxes.append(text); }),
      notices_([this](const QString&, const QString& text) { boxes.append(text); }),
      // A game that ends the program skips the destructors: the scratch copy goes at the end all the same.
      programEnd_([this] { AtProgramEnd(); }) {
  QDir().mkpath(folder_);
  CopyTree(QStringLiteral(GAME_OUTPUT_DIR), folder_);
  if (!options_.keepMusic) QFile::remove(folder_ + QStringLiteral("/Fon_music.wma"));
  // Runs after the copy and the music's removal, so it has the last word on the files. The current
  // folder is still the old one here; paths must be built from the argument.
  if (options_.prepare) options_.prepare(folder_);
  QDir::setCurrent(folder_);
}

GameHarness::~GameHarness() {
  // The windows go while the captures are still alive and the game's folder is still current, so
  // an error box raised by their destruction is still recorded.
  shell::DestroyForms();
  QDir::setCurrent(previousFolder_);
}

void GameHarness::AtProgramEnd() {
  if (reporting_) {
    if (atEnd) atEnd();
    // The windows are gone by now: the counters come from the last snapshot.
    std::fprintf(stderr, "%s\n", finalSummary_.c_str());
    for (const QString& box : boxes) std::fprintf(stderr, "BOX %s\n", box.toUtf8().constData());
  }
  std::fflush(stderr);
  // Leaves the scratch folder before it is deleted.
  QDir::setCurrent(previousFolder_);
  scratch_.remove();
}

void GameHarness::Start() {
  shell::CreateForms();
  // Gives the end a summary even if the program ends before the first action.
  Snapshot();
}

// Click, Press and Release take no snapshot; a test that uses them directly and wants the end's
// summary up to date calls Snapshot itself.
void GameHarness::Click(QWidget* control, QPoint at) { QTest::mouseClick(control, Qt::LeftButton, {}, Centre(control, at)); }

void GameHarness::Press(QWidget* control, QPoint at) { QTest::mousePress(control, Qt::LeftButton, {}, Centre(control, at)); }

void GameHarness::Release(QWidget* control, QPoint at) {
  QTest::mouseRelease(control, Qt::LeftButton, {}, Centre(control, at));
}

void GameHarness::PointAt(QWidget* control) {
  QCursor::setPos(control->mapToGlobal(control->rect().center()));
  RunIdle();
}

void GameHarness::RunIdle() {
  toolkit::Application::ProcessMessages();
  toolkit::Application::Instance()->Idle();
}

void GameHarness::ChooseRoad(int road) {
  Click(Form2->Img14);
  // Any road other than 1 or 2 selects the third option.
  toolkit::RadioButton* option = road == 1 ? Form2->RadioBox1 : road == 2 ? Form2->RadioBox2 : Form2->RadioBox3;
  Click(option);
  Click(Form2->Img15);
  Snapshot();
}

QWidget* GameHarness::ShownStepMarker() const {
  for (int i = 0; i < game::kMarkerCount; ++i) {
    // Visibility is asked relative to Form1, so a marker counts even while the form itself is
    // hidden.
    if (i != game::kTreasureMarker && Form1->Markers[i]->isVisibleTo(Form1)) return Form1->Markers[i];
  }
  return nullptr;
}

void GameHarness::WalkToNextStep() {
  // With no marker on show nothing is clicked, but the snapshot is still taken.
  if (QWidget* marker = ShownStepMarker()) Click(marker);
  Snapshot();
}

std::optional<game::MessageKind> GameHarness::Answer(bool right) {
  const int correct = Form3->CorrectOption;
  // The wrong choice is the next option, wrapping round: correct 1 gives 2, correct 4 gives 4 % 4
  // + 1 = 1.
  const int chosen = right ? correct : correct % 4 + 1;
  toolkit::RadioButton* buttons[] = {Form3->RadioBox1, Form3->RadioBox2, Form3->RadioBox3, Form3->RadioBox4};
  Click(buttons[chosen - 1]);
  const std::optional<game::MessageKind> kind = MessageKindOnShow();
  // Recorded before the snapshot so that the summary includes it. If the click ends the program,
  // this is not reached and the earlier snapshot is printed.
  if (kind) messages.push_back(*kind);
  Snapshot();
  return kind;
}

std::optional<game::MessageKind> GameHarness::ClaimTreasure() {
  using game::MessageKind;
  const std::optional<MessageKind> before = MessageKindOnShow();
  Click(Form1->Img19);
  const std::optional<MessageKind> kind = MessageKindOnShow();
  // A win message already up before the click is not recorded twice, though it is still returned.
  if (kind == MessageKind::Won && before != MessageKind::Won) messages.push_back(*kind);
  Snapshot();
  return kind == MessageKind::Won ? kind : std::nullopt;
}

std::optional<game::MessageKind> GameHarness::MessageKindOnShow() {
  using game::MessageKind;
  if (!Form4 || !Form4->isVisible()) return std::nullopt;
  // Checked from the last label down: if several are visible, the win takes precedence over the
  // others.
  if (Form4->ElLabel4->isVisibleTo(Form4)) return MessageKind::Won;
  if (Form4->ElLabel3->isVisibleTo(Form4)) return MessageKind::Dead;
  if (Form4->ElLabel2->isVisibleTo(Form4)) return MessageKind::WrongAnswer;
  if (Form4->ElLabel1->isVisibleTo(Form4)) return MessageKind::WellDone;
  return std::nullopt;
}

std::string GameHarness::Summary() const {
  std::string line = "SUMMARY messages=";
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const char* name = game::MessageKindName(messages[i]);
    line += (i ? "," : "") + (name ? std::string(name) : std::to_string(static_cast<int>(messages[i])));
  }
  // Without the map window its part is left out: with nothing recorded the line is "SUMMARY
  // messages= boxes=0".
  if (Form1) {
    line += " road=" + std::to_string(Form1->GameState.Road) + " correct=" + std::to_string(Form1->GameState.CorrectCount) +
            " wrong=" + std::to_string(Form1->GameState.WrongCount) + " shown=";
    bool first = true;
    for (TImg1* marker : Form1->Markers) {
      if (!marker->isVisibleTo(Form1)) continue;
      line += (first ? "" : ",") + marker->objectName().toStdString();
      first = false;
    }
  }
  line += " boxes=" + std::to_string(boxes.size());
  return line;
}

void GameHarness::ReportAtEnd() { reporting_ = true; }
