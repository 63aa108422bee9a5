#pragma once

namespace game {
class GameRules;
}

namespace shell {

// Creates the four windows in their order (map, intro, question, message) and the rules that join them.
void CreateForms();

// The rules of the game the windows play, from CreateForms on.
game::GameRules& Rules();

// Deletes the windows and their rules and puts the program-wide references and counters back as at start, so the
// windows can be created again (the program itself ends without this).
void DestroyForms();

// The whole program: seed, application object, windows, message loop, end. Never returns.
[[noreturn]] void RunProgram(char* programPath);

}  // namespace shell
