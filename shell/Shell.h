#pragma once

namespace shell {

// Creates the four windows in their order: map, intro, question, message.
void CreateForms();

// The whole program: seed, application object, windows, message loop, end. Never returns.
[[noreturn]] void RunProgram(char* programPath);

}  // namespace shell
