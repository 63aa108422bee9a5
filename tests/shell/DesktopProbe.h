#pragma once
// Reads what window managers and taskbars read of the game's windows: names, states, frames, and the screen itself.
#ifdef GAME_HAVE_X11
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

class DesktopProbe {
 public:
  explicit DesktopProbe(Display* x) : x_(x) {}

  Atom A(const char* name) const { return XInternAtom(x_, name, False); }

  // 32-bit items of a property (atoms, windows, cardinals).
  std::vector<unsigned long> Longs(Window w, const char* property) const {
    std::vector<unsigned long> values;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x_, w, A(property), 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
      const auto* items = reinterpret_cast<const unsigned long*>(data);
      values.assign(items, items + count);
    }
    if (data) XFree(data);
    return values;
  }

  QString Text(Window w, const char* property) const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QString text;
    if (XGetWindowProperty(x_, w, A(property), 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 8) {
      text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(count));
    }
    if (data) XFree(data);
    return text;
  }

  bool HasState(Window w, const char* state) const {
    for (unsigned long a : Longs(w, "_NET_WM_STATE")) {
      if (a == A(state)) return true;
    }
    return false;
  }

  // The sizes of the pictures in the window's icon, as a taskbar reads them.
  std::vector<QSize> IconSizes(Window w) const {
    std::vector<QSize> sizes;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x_, w, A("_NET_WM_ICON"), 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
      const auto* items = reinterpret_cast<const unsigned long*>(data);
      for (unsigned long i = 0; i + 2 <= count;) {
        const unsigned long width = items[i], height = items[i + 1];
        if (width == 0 || height == 0 || width * height > count - i - 2) break;
        sizes.emplace_back(static_cast<int>(width), static_cast<int>(height));
        i += 2 + width * height;
      }
    }
    if (data) XFree(data);
    return sizes;
  }

  bool Viewable(Window w) const {
    XWindowAttributes attributes;
    return XGetWindowAttributes(x_, w, &attributes) && attributes.map_state == IsViewable;
  }

  // Every top-level window of the game (its class is the program's), mapped or not.
  std::vector<Window> GameWindows() const {
    std::vector<Window> found;
    Collect(DefaultRootWindow(x_), found);
    return found;
  }

  // The game's window with this WM_NAME, mapped or not, or 0.
  Window Named(const char* name) const {
    for (Window w : GameWindows()) {
      if (Text(w, "WM_NAME") == QString::fromUtf8(name)) return w;
    }
    return 0;
  }

  // Entries of the game that a taskbar or window switcher lists: managed (or, with no window manager, mapped)
  // windows that neither skip the taskbar nor are transient for another window.
  std::vector<Window> TaskbarEntries() const {
    const std::vector<unsigned long> managed = Longs(DefaultRootWindow(x_), "_NET_CLIENT_LIST");
    const bool hasManager = !Longs(DefaultRootWindow(x_), "_NET_SUPPORTING_WM_CHECK").empty();
    std::vector<Window> entries;
    for (Window w : GameWindows()) {
      const bool listed = hasManager ? std::find(managed.begin(), managed.end(), w) != managed.end() : Viewable(w);
      if (!listed || HasState(w, "_NET_WM_STATE_SKIP_TASKBAR")) continue;
      Window owner = 0;
      if (XGetTransientForHint(x_, w, &owner) && owner) continue;
      entries.push_back(w);
    }
    return entries;
  }

  // What a taskbar reads of each of the game's windows, for a failure's report.
  std::string DescribeWindows() const {
    const std::vector<unsigned long> managed = Longs(DefaultRootWindow(x_), "_NET_CLIENT_LIST");
    std::string report;
    for (Window w : GameWindows()) {
      report += "\n  " + Text(w, "WM_NAME").toStdString() + (Viewable(w) ? ", viewable" : ", not viewable");
      if (std::find(managed.begin(), managed.end(), w) != managed.end()) report += ", managed";
      for (unsigned long a : Longs(w, "_NET_WM_STATE")) {
        char* name = XGetAtomName(x_, static_cast<Atom>(a));
        if (name) report += std::string(", ") + name;
        if (name) XFree(name);
      }
      Window owner = 0;
      if (XGetTransientForHint(x_, w, &owner) && owner) report += ", transient";
    }
    return report;
  }

  // The window's frame on the root: its client area and what the window manager says it put around it.
  QRect Frame(Window w) const {
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(x_, w, DefaultRootWindow(x_), 0, 0, &x, &y, &child);
    XWindowAttributes attributes{};
    XGetWindowAttributes(x_, w, &attributes);
    std::vector<unsigned long> e = Longs(w, "_NET_FRAME_EXTENTS");
    if (e.size() != 4) e = {0, 0, 0, 0};
    return QRect(x - static_cast<int>(e[0]), y - static_cast<int>(e[2]),
                 attributes.width + static_cast<int>(e[0] + e[1]), attributes.height + static_cast<int>(e[2] + e[3]));
  }

  QPoint ClientOrigin(Window w) const { return Frame(w).topLeft() + FrameOffset(w); }

  QPoint FrameOffset(Window w) const {
    std::vector<unsigned long> e = Longs(w, "_NET_FRAME_EXTENTS");
    if (e.size() != 4) return {};
    return {static_cast<int>(e[0]), static_cast<int>(e[2])};
  }

  // True when the window (or the frame around it) is what stands topmost at this point of the screen.
  bool InFrontAt(Window w, QPoint at) const {
    int x = 0, y = 0;
    Window topLevel = 0;
    XTranslateCoordinates(x_, DefaultRootWindow(x_), DefaultRootWindow(x_), at.x(), at.y(), &x, &y, &topLevel);
    for (Window up = w; up;) {
      if (up == topLevel) return true;
      Window root, parent, *children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(x_, up, &root, &parent, &children, &count)) return false;
      if (children) XFree(children);
      up = parent == root ? 0 : parent;
    }
    return false;
  }

  // What the screen shows in the area, as a player sees it; a null image unless the area lies wholly on the screen.
  QImage Screenshot(const QRect& area) const {
    if (!ScreenRect().contains(area)) return {};
    XImage* image = XGetImage(x_, DefaultRootWindow(x_), area.x(), area.y(), static_cast<unsigned>(area.width()),
                              static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
    if (!image) return {};
    QImage shot(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
      for (int x = 0; x < area.width(); ++x) shot.setPixel(x, y, 0xff000000u | (XGetPixel(image, x, y) & 0xffffff));
    }
    XDestroyImage(image);
    return shot;
  }

  // What the desktop shows before the game starts: black on a bare server, the window manager's background else.
  void RememberEmptyScreen() { empty_ = Screenshot(ScreenRect()); }

  // Pixels of the screen that differ from the empty desktop, away from the given area and the shadow that a
  // compositing window manager (mutter) casts around it.
  int ChangedPixelsOutside(const QRect& area) const {
    const QImage now = Screenshot(ScreenRect());
    if (now.isNull()) return -1;
    const QRect shadowed = area.adjusted(-kShadow, -kShadow, kShadow, kShadow);
    const auto near = [](int a, int b) { return std::abs(a - b) <= kDither; };
    int changed = 0;
    for (int y = 0; y < now.height(); ++y) {
      for (int x = 0; x < now.width(); ++x) {
        if (shadowed.contains(x, y)) continue;
        const QRgb was = empty_.isNull() ? qRgb(0, 0, 0) : empty_.pixel(x, y), is = now.pixel(x, y);
        if (!near(qRed(was), qRed(is)) || !near(qGreen(was), qGreen(is)) || !near(qBlue(was), qBlue(is))) ++changed;
      }
    }
    return changed;
  }

 private:
  // Wider than any desktop's window shadow; a stray window of the game is far larger.
  static constexpr int kShadow = 40;
  // A compositor's background gradient may be dithered anew on a repaint.
  static constexpr int kDither = 6;

  QRect ScreenRect() const {
    return QRect(0, 0, DisplayWidth(x_, DefaultScreen(x_)), DisplayHeight(x_, DefaultScreen(x_)));
  }

  void Collect(Window from, std::vector<Window>& found) const {
    XClassHint hint{};
    if (XGetClassHint(x_, from, &hint)) {
      const bool game = hint.res_class && QString::fromLatin1(hint.res_class) == QLatin1String("Game");
      if (hint.res_name) XFree(hint.res_name);
      if (hint.res_class) XFree(hint.res_class);
      // Qt's own helper windows carry no WM_PROTOCOLS; the game's windows all take WM_DELETE_WINDOW.
      if (game && !Longs(from, "WM_PROTOCOLS").empty()) {
        found.push_back(from);
        return;
      }
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(x_, from, &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count; ++i) Collect(children[i], found);
      if (children) XFree(children);
    }
  }

  Display* x_;
  QImage empty_;
};
#endif
