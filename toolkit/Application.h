#pragma once
#include <QApplication>
#include <QPointer>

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
  HoverTracker& Hover() { return hover_; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  HoverTracker hover_;
};

}  // namespace toolkit
