#include "shell/Shell.h"

#include "core/RandomGenerator.h"
#include "toolkit/Application.h"
#include "toolkit/EndProgram.h"
#include "windows/Forms.h"
#include "windows/MapWindow.h"
#include "windows/IntroWindow.h"
#include "windows/QuestionWindow.h"
#include "windows/MessageWindow.h"

namespace shell {

void CreateForms() {
  Form1 = new TForm1;
  Form1->SetMainWindow(true);
  Form1->Create(true);
  Form2 = new TForm2;
  Form2->Create(true);
  Form3 = new TForm3;
  Form3->Create(false);
  Form4 = new TForm4;
  Form4->Create(false);
}

void RunProgram(char* programPath) {
  game::ProgramRandom().SeedFromClock();
  // The game takes nothing from its command line: Qt sees the program's path alone.
  static int argc = 1;
  static char* argv[] = {programPath, nullptr};
  auto* application = new toolkit::Application(argc, argv);
  application->SetTitle(QStringLiteral("Game"));
  toolkit::EndProgramOnSessionEnd();
  CreateForms();
  toolkit::EndProgramOnDisplayLoss();
  application->Run();
  toolkit::EndProgram();
}

}  // namespace shell
