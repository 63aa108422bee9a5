#include "toolkit/Application.h"

#include <QAbstractEventDispatcher>
#include <QMouseEvent>

#include "toolkit/Dispatch.h"

namespace toolkit {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // Windows are hidden and shown during a game; only the main window's close ends it.
  setQuitOnLastWindowClosed(false);
  // aboutToBlock fires only when the loop waits for events, never inside processEvents() from a handler.
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &Application::Idle);
}

void Application::SetTitle(const QString& title) {
  setApplicationName(title);
  setApplicationDisplayName(title);
}

Application* Application::Instance() { return qobject_cast<Application*>(QCoreApplication::instance()); }

void Application::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void Application::Idle() {
  // A modal box runs its own loop; the game's idle work waits for the game's own loop.
  if (activeModalWidget()) return;
  hover_.Step();
}

bool Application::notify(QObject* receiver, QEvent* event) {
  hover_.Observe(receiver, event);
  bool handled = false;
  Dispatch([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace toolkit
