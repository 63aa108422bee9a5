#include "toolkit/Application.h"

#include <QAbstractEventDispatcher>
#include <QMouseEvent>

#include "toolkit/Dispatch.h"

namespace toolkit {
namespace {

const QEvent::Type kQuitRequest = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // Windows are hidden and shown during a game; only the main window's close ends it.
  setQuitOnLastWindowClosed(false);
  // aboutToBlock fires only when the loop waits for events, never inside processEvents() from a handler.
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &Application::Idle);
}

void Application::SetTitle(const QString& title) {
  // The name alone: a display name would be appended to every window's title (" — Game").
  setApplicationName(title);
}

Application* Application::Instance() { return qobject_cast<Application*>(QCoreApplication::instance()); }

void Application::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void Application::Idle() {
  // A modal box runs its own loop; the game's idle work waits for the game's own loop.
  if (activeModalWidget()) return;
  hover_.Step();
}

void Application::Run() {
  // A request taken during start-up (inside a modal box's loop) already ended the loop before it began.
  if (quitTaken_) return;
  running_ = true;
  exec();
  running_ = false;
}

void Application::RequestQuit() {
  // Qt's quit() would first close every other window, running their close hooks; and before exec() it does nothing.
  if (QCoreApplication* app = QCoreApplication::instance()) QCoreApplication::postEvent(app, new QEvent(kQuitRequest));
}

bool Application::event(QEvent* event) {
  if (event->type() == kQuitRequest) {
    quitTaken_ = true;
    if (running_) exit(0);
    return true;
  }
  return QApplication::event(event);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  hover_.Observe(receiver, event);
  bool handled = false;
  Dispatch([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace toolkit
