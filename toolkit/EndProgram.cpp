#include "toolkit/EndProgram.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "toolkit/Form.h"
#include "toolkit/ProgramFolder.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GAME_LEAK_CHECK 1
#endif
#ifdef GAME_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace toolkit {
namespace {

bool ending = false;
std::atomic<bool> endingOnExit{false};
int signalPipe[2] = {-1, -1};

// How long the message loop has to take the session's end, and then to finish the ending it starts. A loop held
// inside a library call that never returns does not take it at all: the process then ends by itself.
constexpr unsigned kAnswerSeconds = 2;
constexpr unsigned kEndingSeconds = 10;

extern "C" void EndUnanswered(int) { _exit(0); }

extern "C" void WakeOnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
  alarm(kAnswerSeconds);
  errno = saved;
}

// Qt ends the process with exit(1) once its display connection is gone; the windows are destroyed first.
extern "C" void EndOnExit() {
  if (!ending) EndProgram();
}

}  // namespace

void EndProgramOnSessionEnd() {
  if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    alarm(kEndingSeconds);
    EndProgram();
  });
  struct sigaction unanswered {};
  unanswered.sa_handler = EndUnanswered;
  sigemptyset(&unanswered.sa_mask);
  sigaction(SIGALRM, &unanswered, nullptr);
  struct sigaction action {};
  action.sa_handler = WakeOnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

void EndProgramOnDisplayLoss() {
  // Registered last, so it runs before the static objects of Qt and the windows are torn down.
  endingOnExit = true;
  std::atexit(EndOnExit);
}

void EndProgramBeforeLoadedLibraries() {
  if (endingOnExit) std::atexit(EndOnExit);
}

void EndProgram() {
  ending = true;
  const QList<Form*> forms = Form::All();
  for (auto it = forms.crbegin(); it != forms.crend(); ++it) (*it)->RunDestroyHandler();
  for (auto it = forms.crbegin(); it != forms.crend(); ++it) delete *it;
  ReleaseProgramFolder();
  for (const EndProgramObserver* o = EndProgramObserver::Newest(); o; o = o->Below()) {
    if (o->Held()) o->Held()();
  }
  std::fflush(nullptr);
#ifdef GAME_LEAK_CHECK
  __lsan_do_leak_check();
#endif
  // Handlers that called us are still on the stack; leaving through static destructors would run Qt's teardown
  // under them, so the process ends here.
  std::_Exit(0);
}

}  // namespace toolkit
