/*
 * Passes the rules' calls on to the windows through the global form pointers, which must be set
 * before the first call that uses them. It keeps no state of its own.
 */
#include "windows/GameWindows.h"

#include <QGuiApplication>
#include <QScreen>

#include "toolkit/Pace.h"
#include "windows/Forms.h"
#include "windows/MapWindow.h"
#include "windows/QuestionWindow.h"
#include "windows/MessageWindow.h"

void GameWindows::SetMarkerVisible(int markerIndex, bool visible) {
  // An index outside the markers is ignored.
  if (markerIndex >= 0 && markerIndex < game::kMarkerCount) Form1->Markers[markerIndex]->setVisible(visible);
}

void GameWindows::MovePirate(game::Waypoint point) { Form1->MovePirate(point); }

void GameWindows::WalkLeg(int leg) { Form1->WalkLeg(leg); }

void GameWindows::AskQuestion(int step) { Form3->AskQuestion(step); }

void GameWindows::ShowMessageKind(game::MessageKind kind) { Form4->ShowMessageKind(kind); }

void GameWindows::CentreMapWindow() {
  const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
  // On a screen 1920 wide, a window 800 wide gets its left edge at 560.
  Form1->SetLeft((screenWidth - Form1->OuterWidth()) / 2);
}

void GameWindows::MoveMapOffScreen() { Form1->SetLeft(-1000); }

void GameWindows::Pause(int milliseconds) { toolkit::Pace::Sleep(milliseconds); }
