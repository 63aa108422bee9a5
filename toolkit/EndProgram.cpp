#include "toolkit/EndProgram.h"

#include <cstdio>
#include <cstdlib>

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

std::function<void()>& Observer() {
  static std::function<void()> observer;
  return observer;
}

}  // namespace

void SetEndProgramObserver(std::function<void()> observer) { Observer() = std::move(observer); }

void EndProgram() {
  const QList<Form*> forms = Form::All();
  for (auto it = forms.crbegin(); it != forms.crend(); ++it) (*it)->RunDestroyHandler();
  for (auto it = forms.crbegin(); it != forms.crend(); ++it) delete *it;
  ReleaseProgramFolder();
  if (Observer()) Observer()();
  std::fflush(nullptr);
#ifdef GAME_LEAK_CHECK
  __lsan_do_leak_check();
#endif
  // Handlers that called us are still on the stack; leaving through static destructors would run Qt's teardown
  // under them, so the process ends here.
  std::_Exit(0);
}

}  // namespace toolkit
