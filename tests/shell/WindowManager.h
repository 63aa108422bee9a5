#pragma once
// A window manager of a common Linux desktop, run on a private X server for the real-program tests.
#ifdef GAME_HAVE_X11
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <ostream>
#include <initializer_list>
#include <string>
#include <vector>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

struct WindowManagerKind {
  const char* name;     // as the test's name shows it
  const char* program;  // what must be installed; empty for none
  QStringList command;  // how a desktop session starts it
};

// A failure names the desktop, not the bytes of its description.
inline void PrintTo(const WindowManagerKind& kind, std::ostream* os) { *os << kind.name; }

// A desktop: its window manager, and the scale its session is set to (100, 150 or 200 %), as a high-density
// screen's desktop sets it: a screen that much larger and denser, and Xft.dpi to match.
struct DesktopKind {
  DesktopKind(const WindowManagerKind& manager, int scalePercent = 100) : wm(manager), percent(scalePercent) {}
  WindowManagerKind wm;
  int percent;
};

inline void PrintTo(const DesktopKind& kind, std::ostream* os) { *os << kind.wm.name << " at " << kind.percent << " %"; }

// The test's name of a desktop: the window manager's, and the scale where it is not 100 %.
inline std::string DesktopName(const DesktopKind& kind) {
  std::string name = kind.wm.name;
  if (kind.percent != 100) name += "_at_" + std::to_string(kind.percent);
  return name;
}

inline const WindowManagerKind kNoWindowManager{"none", "", {}};
inline const WindowManagerKind kMetacity{"metacity", "metacity", {"metacity", "--replace"}};
// Xfce runs its window manager in a D-Bus session; the session's bus is the window manager's own (see Start).
inline const WindowManagerKind kXfwm4{"xfwm4", "xfwm4", {"dbus-run-session", "--", "xfwm4", "--compositor=off"}};
inline const WindowManagerKind kOpenbox{"openbox", "openbox", {"openbox"}};
// GNOME's window manager on X11, as its session starts it: in a D-Bus session, without the session manager.
inline const WindowManagerKind kMutter{
    "mutter", "mutter", {"dbus-run-session", "--", "mutter", "--x11", "--replace", "--sm-disable"}};
// KDE's window manager, also in a D-Bus session, drawing the frames of its default decoration (Breeze).
inline const WindowManagerKind kKwin{"kwin", "kwin_x11", {"dbus-run-session", "--", "kwin_x11", "--replace"}};

// Every desktop of the tests, at each of the scales.
inline std::vector<DesktopKind> EveryDesktop(std::initializer_list<int> percents) {
  std::vector<DesktopKind> desktops;
  for (const int percent : percents) {
    for (const WindowManagerKind& wm : {kNoWindowManager, kMetacity, kMutter, kXfwm4, kOpenbox, kKwin}) {
      desktops.emplace_back(wm, percent);
    }
  }
  return desktops;
}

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
    // A Qt window manager (kwin) must not inherit the tests' off-screen platform; no compositing, so that the screen
    // holds what is drawn.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("N"));
    // No accessibility bridge: it would start an accessibility bus that outlives the session.
    env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    env.insert(QStringLiteral("GTK_A11Y"), QStringLiteral("none"));
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    // A process group of its own, so that whatever it starts ends with it.
    process_.setChildProcessModifier([] { setsid(); });
    QStringList arguments = kind.command;
    if (arguments.first() == QLatin1String("dbus-run-session")) {
      // The standard session bus listens in the machine's /tmp and starts services on demand: this one listens in
      // the window manager's own folder and starts nothing.
      const QString config = home_.filePath(QStringLiteral("session-bus.conf"));
      QFile file(config);
      if (!file.open(QIODevice::WriteOnly)) return false;
      file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                                "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                                "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                "<allow eavesdrop=\"true\"/><allow receive_sender=\"*\"/><allow own=\"*\"/>"
                                "</policy></busconfig>\n")
                     .arg(home_.path())
                     .toUtf8());
      file.close();
      arguments.insert(1, QStringLiteral("--config-file=") + config);
    }
    process_.start(arguments.takeFirst(), arguments);
    if (!process_.waitForStarted()) return false;
    group_ = static_cast<pid_t>(process_.processId());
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
    if (group_ <= 0) return;
    ::kill(-group_, SIGTERM);
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished();
    // What the session started (its bus) ends with the group; whatever still holds on is stopped for good.
    for (int i = 0; i < 100 && ::kill(-group_, 0) == 0; ++i) QThread::msleep(20);
    if (::kill(-group_, 0) == 0) ::kill(-group_, SIGKILL);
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
  pid_t group_ = 0;
};
#endif
