#pragma once
// A private X server for running the built program in a real window system, and the few Xlib calls the tests need.
#ifdef GAME_HAVE_X11
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <X11/Xlib.h>

class PrivateXServer {
 public:
  // Starts Xvfb on a display that the server itself picks as free (-displayfd), so that servers started at the same
  // time by other programs never race for a number; false when it does not come up. The screen has the size and the
  // physical density given, as a monitor reports them.
  bool Start(const QString& size = QStringLiteral("1024x768x24"), int dpi = 96) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    // Only the write end goes to the server, under a number it is told.
    const int serverEnd = fcntl(fds[1], F_DUPFD, 10);
    ::close(fds[1]);
    // The server goes with this test program even when it is killed: then its window manager and game lose their
    // display and end too.
    server_.setChildProcessModifier([serverEnd] {
      fcntl(serverEnd, F_SETFD, 0);
      prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QString::number(serverEnd),
                                           QStringLiteral("-screen"), QStringLiteral("0"), size,
                                           QStringLiteral("-dpi"), QString::number(dpi),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    const bool started = server_.waitForStarted();
    ::close(serverEnd);
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    pollfd readable{fds[0], POLLIN, 0};
    while (started && !number.endsWith('\n') && clock.elapsed() < 10000 && poll(&readable, 1, 100) >= 0) {
      char c;
      if ((readable.revents & (POLLIN | POLLHUP)) == 0) continue;
      if (::read(fds[0], &c, 1) != 1) break;
      number.append(c);
    }
    ::close(fds[0]);
    if (!number.endsWith('\n')) return false;
    name_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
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

  // The X resources that a desktop session publishes for its programs (as xrdb does), such as "Xft.dpi:\t192\n".
  void SetResources(const QByteArray& resources) const {
    XChangeProperty(display_, DefaultRootWindow(display_), XInternAtom(display_, "RESOURCE_MANAGER", False),
                    XInternAtom(display_, "STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.constData()), static_cast<int>(resources.size()));
    XSync(display_, False);
  }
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
