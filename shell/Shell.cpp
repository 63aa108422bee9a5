#include "shell/Shell.h"

#include <QDirIterator>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <memory>

#include "core/GameRules.h"
#include "core/RandomGenerator.h"
#include "toolkit/Application.h"
#include "toolkit/EndProgram.h"
#include "toolkit/Form.h"
#include "toolkit/StartUpWork.h"
#include "windows/Forms.h"
#include "windows/GameWindows.h"
#include "windows/MapWindow.h"
#include "windows/IntroWindow.h"
#include "windows/QuestionWindow.h"
#include "windows/MessageWindow.h"
#include "windows/StartPictures.h"

namespace shell {
namespace {

// The rules play the map window's game state and speak to the windows through the view.
struct Game {
  GameWindows view;
  std::unique_ptr<game::GameRules> rules;
};
Game* theGame = nullptr;

// Each size as drawn for it: a taskbar takes the one that fits, not a scaled copy of the largest. Read as the PNG files
// they are: a reader left to find a file's kind loads every picture plug-in of Qt's to ask it first.
QIcon GameIcon() {
  QIcon icon;
  for (QDirIterator it(QStringLiteral(":/icon"), {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
       it.hasNext();) {
    QImageReader reader(it.next(), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}

}  // namespace

void CreateForms(const StartObserver& passed) {
  const auto pass = [&passed](const char* step) {
    if (passed) passed(step);
  };
  theGame = new Game;
  Form1 = new TForm1;
  theGame->rules = std::make_unique<game::GameRules>(Form1->GameState, theGame->view);
  Form1->UseRules(*theGame->rules);
  Form1->SetMainWindow(true);
  pass("form1_built");
  Form1->Create(true);
  pass("form1_created_shown");
  Form2 = new TForm2(*theGame->rules);
  pass("form2_built");
  Form2->Create(true);
  pass("form2_created_shown");
  Form3 = new TForm3(*theGame->rules);
  Form3->Create(false);
  pass("form3_created");
  Form4 = new TForm4;
  Form4->Create(false);
  pass("form4_created");
}

game::GameRules& Rules() { return *theGame->rules; }

void DestroyForms() {
  const QList<toolkit::Form*> forms = toolkit::Form::All();
  for (auto it = forms.crbegin(); it != forms.crend(); ++it) delete *it;
  Form1 = nullptr;
  Form2 = nullptr;
  Form3 = nullptr;
  Form4 = nullptr;
  ResetMessageWindowState();
  delete theGame;
  theGame = nullptr;
}

toolkit::Application* StartApplication(char* programPath) {
  // The game's start-up has always seeded its one generator. Every draw today reseeds it first (ChooseVariant), so
  // this seed decides nothing; it stays so that a draw which does not reseed never starts from the fixed state.
  game::ProgramRandom().SeedFromClock();
  // The game takes nothing from its command line: Qt sees the program's path alone.
  static int argc = 1;
  static char* argv[] = {programPath, nullptr};
  auto* application = new toolkit::Application(argc, argv);
  application->SetTitle(QStringLiteral("Game"));
  application->setWindowIcon(GameIcon());
  return application;
}

void RunProgram(char* programPath, const StartObserver& passed) {
  // Begun before the application object, whose making it overlaps; it lives until the program ends.
  const toolkit::StartUpWork work(StartPictures());
  toolkit::Application* application = StartApplication(programPath);
  if (passed) passed("application");
  toolkit::EndProgramOnSessionEnd();
  CreateForms(passed);
  toolkit::EndProgramOnDisplayLoss();
  application->Run();
  toolkit::EndProgram();
}

}  // namespace shell
