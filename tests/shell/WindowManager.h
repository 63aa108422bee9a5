#pragma once
// A window manager of a common Linux desktop, run on a private X server for the real-program tests.
#ifdef GAME_HAVE_X11
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

struct WindowManagerKind {
  const char* name;     // as the test's name shows it
  const char* program;  // what must be installed; empty for none
  QStringList command;  // how a desktop session starts it
};

inline const WindowManagerKind kNoWindowManager{"none", "", {}};
inline const WindowManagerKind kMetacity{"metacity", "metacity", {"metacity", "--replace"}};
// Xfce runs its window manager in a D-Bus session.
inline const WindowManagerKind kXfwm4{"xfwm4", "xfwm4", {"dbus-run-session", "--", "xfwm4", "--compositor=off"}};
inline const WindowManagerKind kOpenbox{"openbox", "openbox", {"openbox"}};

class WindowManager {
 public:
  static bool Installed(const WindowManagerKind& kind) {
    return !*kind.program || !QStandardPaths::findExecutable(QString::fromLatin1(kind.program)).isEmpty();
  }

  // Starts it on the display and waits until it manages the screen; true at once for none.
  bool Start(const WindowManagerKind& kind, const QString& display, Display* x) {
    if (kind.command.isEmpty()) return true;
    // Its settings and caches go to a folder of its own, removed afterwards.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
      env.insert(QString::fromLatin1(name), home_.path());
    }
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    QStringList arguments = kind.command;
    process_.start(arguments.takeFirst(), arguments);
    if (!process_.waitForStarted()) return false;
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom frames = XInternAtom(x, "_NET_SUPPORTED", False);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000 && process_.state() == QProcess::Running) {
      if (HasProperty(x, DefaultRootWindow(x), check) && HasProperty(x, DefaultRootWindow(x), frames)) {
        // It has taken the screen; give it a moment to finish setting up its own windows.
        QThread::msleep(300);
        return true;
      }
      QThread::msleep(50);
    }
    return false;
  }

  ~WindowManager() {
    if (process_.state() != QProcess::NotRunning) {
      process_.terminate();
      if (!process_.waitForFinished(5000)) process_.kill();
      process_.waitForFinished();
    }
  }

 private:
  static bool HasProperty(Display* x, Window w, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(x, w, property, 0, 1, False, AnyPropertyType, &type, &format, &count,
                                          &after, &data) == Success &&
                       type != None;
    if (data) XFree(data);
    return found;
  }

  QTemporaryDir home_;
  QProcess process_;
};
#endif
