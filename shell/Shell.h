#pragma once
#include <functional>

namespace game {
class GameRules;
}

namespace toolkit {
class Application;
}

namespace shell {

// Told each step of the start-up as it is passed ("application", "form1_built", "form1_created_shown",
// "form2_built", "form2_created_shown", "form3_created", "form4_created"), for the benchmark that times them.
using StartObserver = std::function<void(const char* step)>;

// The application object as the game makes it: the clock's seed, the program's path alone as its arguments, the
// title and the icon.
toolkit::Application* StartApplication(char* programPath);

// Creates the four windows in their order (map, intro, question, message) and the rules that join them.
void CreateForms(const StartObserver& passed = {});

// The rules of the game the windows play, from CreateForms on; for tests and the benchmark, which drive them.
game::GameRules& Rules();

// For tests that play several games in one process: deletes the windows and their rules and puts the
// program-wide references and counters back as at start, so the windows can be created again (the program itself
// ends without this).
void DestroyForms();

// The whole program: application object, windows, message loop, end. Never returns.
[[noreturn]] void RunProgram(char* programPath, const StartObserver& passed = {});

}  // namespace shell
