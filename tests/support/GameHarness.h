#pragma once
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/MessageKind.h"
#include "toolkit/EndProgram.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/NoticeBox.h"
#include "toolkit/Pace.h"
#include "toolkit/ProgramFolder.h"

class QWidget;

namespace game {
// Test failures name the kind: "Won (4)".
void PrintTo(MessageKind kind, std::ostream* out);
}  // namespace game

// Plays the real windows headless, from a scratch copy of the game's folder, with the waits steered away.
class GameHarness {
 public:
  struct Options {
    bool keepMusic = false;                               // the music file stays in the folder and plays
    std::function<void(const QString& folder)> prepare;   // changes the folder's files before the start
  };

  GameHarness();
  explicit GameHarness(Options options);
  // The game's copy lies in this folder (any characters) inside the scratch folder.
  GameHarness(Options options, const QString& subfolder);
  ~GameHarness();

  const QString& Folder() const { return folder_; }
  // The scratch folder that holds the game's copy; it goes with the harness, or when the program ends.
  QString Scratch() const { return scratch_.path(); }
  // Creates the four windows as the program does.
  void Start();

  // The player.
  static void Click(QWidget* control, QPoint at = QPoint(-1, -1));
  static void Press(QWidget* control, QPoint at = QPoint(-1, -1));
  static void Release(QWidget* control, QPoint at = QPoint(-1, -1));
  // Moves the pointer onto the control and lets the loop run idle.
  static void PointAt(QWidget* control);
  static void RunIdle();
  void ChooseRoad(int road);        // the story's Go, the road's option, the second Go
  QWidget* ShownStepMarker() const; // the one step marker on show, or nullptr
  void WalkToNextStep();            // clicks the step marker on show
  // Chooses an option; returns the kind of message then on show.
  std::optional<game::MessageKind> Answer(bool right);
  // Clicks the treasure; returns the win message when it is on show.
  std::optional<game::MessageKind> ClaimTreasure();
  // None while the message window is hidden.
  static std::optional<game::MessageKind> MessageKindOnShow();

  std::vector<game::MessageKind> messages;  // in the order they came up
  QStringList boxes;          // error boxes and notices, in order
  std::vector<int> sleeps;    // the thread's pauses, in milliseconds

  // One line that a death test matches: what the game showed (the message kinds by name) and where it stands.
  std::string Summary() const;
  // Prints the summary of the last player action on stderr when the program ends.
  void ReportAtEnd();
  // Records the summary that ReportAtEnd prints; every player action of the harness does this.
  void Snapshot() { finalSummary_ = Summary(); }
  // Runs when the program ends, before the summary is printed (the windows are gone by then).
  std::function<void()> atEnd;

 private:
  void AtProgramEnd();

  std::string finalSummary_;
  bool reporting_ = false;
  Options options_;
  QTemporaryDir scratch_;
  QString folder_;
  QString previousFolder_;
  // Declared last: they go after the windows, and before all that their functions use.
  toolkit::ExecutableFolderOverride gameFolder_;
  toolkit::Pace::Override pace_;
  toolkit::ErrorBox::Capture errorBoxes_;
  toolkit::NoticeBox::Capture notices_;
  toolkit::EndProgramObserver programEnd_;
};
