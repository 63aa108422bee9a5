#pragma once
// A private X server for running the built program in a real window system, and the few Xlib calls the tests need.
#ifdef GAME_HAVE_X11
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstring>

#include <X11/Xlib.h>

class PrivateXServer {
 public:
  // Starts Xvfb on the first free display from firstDisplay on; false when it does not come up.
  bool Start(int firstDisplay) {
    for (int n = firstDisplay; n < firstDisplay + 50; ++n) {
      if (!QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) {
        name_ = QStringLiteral(":%1").arg(n);
        break;
      }
    }
    server_.start(QStringLiteral("Xvfb"), {name_, QStringLiteral("-screen"), QStringLiteral("0"),
                                           QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                           QStringLiteral("tcp")});
    if (!server_.waitForStarted()) return false;
    QElapsedTimer clock;
    clock.start();
    while (!(display_ = XOpenDisplay(name_.toLatin1().constData())) && clock.elapsed() < 10000) QThread::msleep(50);
    return display_ != nullptr;
  }

  ~PrivateXServer() { Stop(); }

  void Stop() {
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
    if (server_.state() != QProcess::NotRunning) {
      server_.terminate();
      server_.waitForFinished();
    }
  }

  const QString& Name() const { return name_; }
  Display* X() const { return display_; }

  // A mapped window with this title, or 0.
  Window FindWindow(const char* title) const { return FindBelow(DefaultRootWindow(display_), title); }

 private:
  Window FindBelow(Window from, const char* title) const {
    char* name = nullptr;
    if (XFetchName(display_, from, &name) && name) {
      const bool match = std::strcmp(name, title) == 0;
      XFree(name);
      XWindowAttributes attributes;
      if (match && XGetWindowAttributes(display_, from, &attributes) && attributes.map_state == IsViewable) {
        return from;
      }
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display_, from, &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !found; ++i) found = FindBelow(children[i], title);
      if (children) XFree(children);
    }
    return found;
  }

  QString name_;
  QProcess server_;
  Display* display_ = nullptr;
};
#endif
