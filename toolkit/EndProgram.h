#pragma once
#include <functional>

namespace toolkit {

// Ends the program at once, from any depth: destroys the forms last-created first, releases the program-wide
// state and exits with status 0. Never returns.
[[noreturn]] void EndProgram();

// Runs just before the process ends (tests use it to report what they saw); it must not return into the game.
void SetEndProgramObserver(std::function<void()> observer);

}  // namespace toolkit
