#pragma once
#include <functional>

#include "toolkit/ScopedOverride.h"

namespace toolkit {

// Ends the program at once, from any depth: destroys the forms last-created first, releases the program-wide
// state and exits with status 0. Never returns.
[[noreturn]] void EndProgram();

// From here on the session's end (SIGTERM, SIGHUP) ends the program through EndProgram; the signals are taken by
// the message loop, never inside the signal handler. Needs the application object.
void EndProgramOnSessionEnd();
// From here on the loss of the display, which makes Qt call exit(), ends the program through EndProgram.
void EndProgramOnDisplayLoss();
// After a library is loaded at run time: exit() tears down the static objects of a library loaded later first, so the
// ending is put in front of them again (once EndProgramOnDisplayLoss has been called; safe from any thread).
void EndProgramBeforeLoadedLibraries();

// While alive, its function runs just before the process ends (tests use it to report what they saw and to clean
// up); every observer alive runs, the newest first. The function must not return into the game.
class EndProgramObserver : public ScopedOverride<EndProgramObserver, std::function<void()>> {
 public:
  using ScopedOverride::ScopedOverride;
};

}  // namespace toolkit
