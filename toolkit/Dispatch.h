#pragma once
#include <exception>
#include <utility>

namespace toolkit {

// Reports a failure that escaped a handler in the standard error box; the program goes on.
void ReportHandlerFailure(const std::exception& failure);
void ReportUnknownHandlerFailure();

// Runs one event handler as the dispatcher does: a failure stops the handler and is reported, never propagated.
template <typename Handler, typename... Args>
void Dispatch(Handler&& handler, Args&&... args) {
  try {
    std::forward<Handler>(handler)(std::forward<Args>(args)...);
  } catch (const std::exception& failure) {
    ReportHandlerFailure(failure);
  } catch (...) {
    ReportUnknownHandlerFailure();
  }
}

}  // namespace toolkit
