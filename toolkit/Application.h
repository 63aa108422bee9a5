#pragma once
#include <QApplication>

#include "toolkit/HoverTracker.h"

namespace toolkit {

// The application object: title, message loop with its idle step, and the dispatcher's last line against failures.
class Application : public QApplication {
  Q_OBJECT
 public:
  Application(int& argc, char** argv);

  void SetTitle(const QString& title);
  static Application* Instance();
  // Handles every pending event from inside a handler; the idle step does not run here.
  static void ProcessMessages();
  // The idle work: runs when the loop's queue has run empty.
  void Idle();

  // Runs the message loop until a quit request is taken from the queue, also one posted before the loop began.
  void Run();
  // Posts a quit request: the loop ends once the request is taken, after the message being handled.
  static void RequestQuit();

  bool notify(QObject* receiver, QEvent* event) override;

 protected:
  bool event(QEvent* event) override;

 private:
  HoverTracker hover_;
  bool running_ = false;
  bool quitTaken_ = false;
};

}  // namespace toolkit
