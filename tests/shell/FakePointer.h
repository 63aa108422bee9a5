#pragma once
// A player's mouse on an X display, through the XTEST extension: the server sees real pointer motion and clicks.
#ifdef GAME_HAVE_X11
#include <QPoint>
#include <QThread>
#include <X11/Xlib.h>
#include <dlfcn.h>

class FakePointer {
 public:
  FakePointer() = default;
  FakePointer(const FakePointer&) = delete;
  FakePointer& operator=(const FakePointer&) = delete;
  // The display's extension hooks live in libXtst: close the display before this goes.
  ~FakePointer() {
    if (xtst_) dlclose(xtst_);
  }

  // False when libXtst is missing.
  bool Load() {
    if (!xtst_) xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
    if (!xtst_) return false;
    motion_ = reinterpret_cast<Motion>(dlsym(xtst_, "XTestFakeMotionEvent"));
    button_ = reinterpret_cast<Button>(dlsym(xtst_, "XTestFakeButtonEvent"));
    return motion_ && button_;
  }

  // The pauses let the program see the pointer arrive, and the press and release as a person's apart.
  void MoveTo(Display* x, QPoint to) const {
    motion_(x, DefaultScreen(x), to.x(), to.y(), 0);
    XFlush(x);
    QThread::msleep(150);
  }

  void ClickAt(Display* x, QPoint at) const {
    MoveTo(x, at);
    button_(x, 1, True, 0);
    XFlush(x);
    QThread::msleep(60);
    button_(x, 1, False, 0);
    XFlush(x);
    QThread::msleep(250);
  }

 private:
  using Motion = int (*)(Display*, int, int, int, unsigned long);
  using Button = int (*)(Display*, unsigned, Bool, unsigned long);
  void* xtst_ = nullptr;
  Motion motion_ = nullptr;
  Button button_ = nullptr;
};
#endif
