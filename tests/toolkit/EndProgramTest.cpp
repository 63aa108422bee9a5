/*
 * Checks how the program ends: the order in which windows are destroyed, which end observers run,
 * and what a session-ending signal does. Each scenario ends its own process, so it runs as a death
 * test, and the parent sees just the exit status and what was written to stderr. The handlers and
 * observers therefore print a line when they run, and the expected patterns spell out those lines
 * in order.
 */
#include "toolkit/EndProgram.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <unistd.h>
#include <optional>
#include <ostream>

#include "toolkit/Application.h"
#include "toolkit/ErrorBox.h"
#include "pictureloader/Failure.h"
#include "toolkit/Form.h"
#include "toolkit/ProgramFolder.h"

namespace {

// A window that says on stderr which of its handlers ran.
class TracingForm : public toolkit::Form {
 public:
  TracingForm(const char* name, bool failInDestroy = false)
      : toolkit::Form(QString::fromLatin1(name), QString::fromLatin1(name), Border::None), fail_(failInDestroy) {}

 protected:
  void FormDestroy() override {
    std::fprintf(stderr, "destroy %s\n", objectName().toLatin1().constData());
    // Thrown between the two prints, so a failing window leaves a "destroy" line without its
    // "destroyed" line.
    if (fail_) throw pictureloader::Failure(QStringLiteral("destroy failed"));
    std::fprintf(stderr, "destroyed %s\n", objectName().toLatin1().constData());
  }
  bool FormCloseQuery() override {
    // The expected text holds no close lines, so one printed after the first "destroy" line would
    // break the match.
    std::fprintf(stderr, "close query %s\n", objectName().toLatin1().constData());
    return true;
  }
  void FormClose() override { std::fprintf(stderr, "close %s\n", objectName().toLatin1().constData()); }

 private:
  bool fail_;
};

// Four windows, the third failing in its destroy handler; EndProgram is called three handlers deep.
void EndFromANestedHandler() {
  // Prints the failure's text instead of opening a modal box, which would wait for a click in the
  // child process.
  const toolkit::ErrorBox::Capture boxes(
      [](const QString& text) { std::fprintf(stderr, "box %s\n", qPrintable(text)); });
  // Set to something other than empty so that the '' printed at the end shows it was cleared.
  toolkit::SetProgramFolder(QStringLiteral("/somewhere"));
  // Reports from inside the ending: the expected "forms 0" shows that observers run after the
  // windows are destroyed.
  const toolkit::EndProgramObserver report([] {
    std::fprintf(stderr, "folder '%s' forms %d\n", qPrintable(toolkit::ProgramFolder()),
                 static_cast<int>(toolkit::Form::All().size()));
  });
  // Created second, "intro" is destroyed third, so the failure has windows on both sides of it:
  // "map" must still be destroyed afterwards. Nothing here deletes the forms; the ending does.
  for (const char* name : {"map", "intro", "question", "message"}) {
    (new TracingForm(name, std::string_view(name) == "intro"))->Create(true);
  }
  // The outer timer's handler pumps messages, which runs the inner timer's handler, which ends the
  // program. Neither "returned" line may appear, since the expected text stops after the
  // observer's report.
  QTimer::singleShot(0, [] {
    QTimer::singleShot(0, [] { toolkit::EndProgram(); });
    toolkit::Application::ProcessMessages();
    std::fprintf(stderr, "returned into the handler\n");
  });
  // A bounded number of rounds, so that an ending that never comes fails the test instead of
  // hanging it.
  for (int i = 0; i < 100; ++i) toolkit::Application::ProcessMessages();
  std::fprintf(stderr, "returned to the caller\n");
}

TEST(EndProgramDeathTest, DestroysLastCreatedFirstReportsFailuresAndExitsWithZero) {
  // The full stop after "destroy failed" is added by the error box; it is escaped because the text
  // is a regular expression.
  EXPECT_EXIT(EndFromANestedHandler(), testing::ExitedWithCode(0),
              "destroy message\ndestroyed message\ndestroy question\ndestroyed question\n"
              "destroy intro\nbox destroy failed\\.\ndestroy map\ndestroyed map\nfolder '' forms 0\n$");
}

// Which end observers are alive when the program ends; each prints its name when it runs.
struct ObserverCase {
  const char* name;
  // A plain function pointer, so the cases' lambdas can capture nothing and build their observers
  // themselves.
  void (*end)();
  const char* printed;
};

void PrintTo(const ObserverCase& c, std::ostream* out) { *out << c.name; }

std::function<void()> Printing(const char* name) {
  // Keeps the pointer, not a copy of the text: pass a string literal or something that outlives
  // the observer.
  return [name] { std::fprintf(stderr, "%s\n", name); };
}

[[noreturn]] void EndNow() {
  // Marks the moment of the ending, so that the pattern shows which observers ran after it.
  std::fprintf(stderr, "ending\n");
  toolkit::EndProgram();
}

const ObserverCase kObserverCases[] = {
    {"BothAliveNewestFirst",
     [] {
       const toolkit::EndProgramObserver outer(Printing("outer"));
       const toolkit::EndProgramObserver inner(Printing("inner"));
       EndNow();
     },
     "ending\ninner\nouter\n$"},
    {"TheInnerGone",
     [] {
       const toolkit::EndProgramObserver outer(Printing("outer"));
       { const toolkit::EndProgramObserver inner(Printing("inner")); }
       EndNow();
     },
     "ending\nouter\n$"},
    {"AllGone",
     [] {
       {
         const toolkit::EndProgramObserver outer(Printing("outer"));
         const toolkit::EndProgramObserver inner(Printing("inner"));
       }
       EndNow();
     },
     "ending\n$"},
    {"TheOlderGoneFirst",
     [] {
       // Held in an optional so that it can go before the newer one, which scopes alone would not
       // allow. Removing it must leave the newer one registered.
       std::optional<toolkit::EndProgramObserver> older(std::in_place, Printing("older"));
       const toolkit::EndProgramObserver newer(Printing("newer"));
       older.reset();
       EndNow();
     },
     "ending\nnewer\n$"},
};

class EndProgramObserverDeathTest : public testing::TestWithParam<ObserverCase> {};

TEST_P(EndProgramObserverDeathTest, RunsWhileAliveAndNeverAfterItWent) {
  EXPECT_EXIT(GetParam().end(), testing::ExitedWithCode(0), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, EndProgramObserverDeathTest, testing::ValuesIn(kObserverCases),
                         [](const testing::TestParamInfo<ObserverCase>& info) { return info.param.name; });

// The session's end, taken by a running message loop or arriving while the one thread is held in a call that never
// returns (as a blocked sound library holds it): either way the program ends with status 0.
struct SessionEndCase {
  const char* name;
  int signal;
  bool loopRuns;
  const char* printed;
};

void PrintTo(const SessionEndCase& c, std::ostream* out) { *out << c.name; }

void EndTheSession(const SessionEndCase& c) {
  // Tells the two ways out apart: the message loop's ending runs the observers, while the blocked
  // cases expect no output at all.
  const toolkit::EndProgramObserver ending(Printing("through the ending"));
  // Has to come before the signal, whose default action would kill the process and give no exit
  // status of 0.
  toolkit::EndProgramOnSessionEnd();
  std::raise(c.signal);
  if (c.loopRuns) {
    // After five seconds without an ending, "still running" is printed and the match fails.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) toolkit::Application::ProcessMessages();
  } else {
    // No event is ever handled again; only signals still come in.
    for (;;) pause();
  }
  std::fprintf(stderr, "still running\n");
}

// These patterns are anchored at both ends, so any additional output fails the case.
const SessionEndCase kSessionEndCases[] = {
    {"TermTakenByTheLoop", SIGTERM, true, "^through the ending\n$"},
    {"HangupTakenByTheLoop", SIGHUP, true, "^through the ending\n$"},
    {"TermWhileBlocked", SIGTERM, false, "^$"},
    {"HangupWhileBlocked", SIGHUP, false, "^$"},
};

class SessionEndDeathTest : public testing::TestWithParam<SessionEndCase> {};

TEST_P(SessionEndDeathTest, EndsWithStatusZero) {
  EXPECT_EXIT(EndTheSession(GetParam()), testing::ExitedWithCode(0), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndDeathTest, testing::ValuesIn(kSessionEndCases),
                         [](const testing::TestParamInfo<SessionEndCase>& info) { return info.param.name; });

}  // namespace
