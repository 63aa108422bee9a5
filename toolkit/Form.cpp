#include "toolkit/Form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWindow>

#include "toolkit/Application.h"
#include "toolkit/Dispatch.h"
#include "toolkit/WindowManagerHints.h"

namespace toolkit {
namespace {

QList<Form*>& Registry() {
  static QList<Form*> forms;
  return forms;
}

Qt::WindowFlags FlagsFor(Form::Border border, bool closeButton) {
  switch (border) {
    case Form::Border::None:
      return Qt::Window | Qt::FramelessWindowHint;
    case Form::Border::ToolWindow: {
      Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (closeButton) flags |= Qt::WindowCloseButtonHint;
      return flags;
    }
    case Form::Border::Single:
      break;
  }
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (closeButton) flags |= Qt::WindowCloseButtonHint;
  return flags;
}

wm::Frame FrameFor(Form::Border border) {
  switch (border) {
    case Form::Border::None:
      return wm::Frame::None;
    case Form::Border::ToolWindow:
      return wm::Frame::ToolCaption;
    case Form::Border::Single:
      break;
  }
  return wm::Frame::CloseOnly;
}

}  // namespace

Form::Form(const QString& name, const QString& caption, Border border, bool closeButton)
    : QWidget(nullptr, FlagsFor(border, closeButton)), border_(border) {
  setObjectName(name);
  setWindowTitle(caption);
  Registry().append(this);
}

Form::~Form() { Registry().removeAll(this); }

const QList<Form*>& Form::All() { return Registry(); }

void Form::SetOwner(Form* owner) {
  owner_ = owner;
  // Window managers keep a dialog above the window it is transient for; a plain window gets no such hint from Qt.
  if (owner_) setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
}

void Form::Create(bool visibleAtStart) {
  Dispatch([this] { FormCreate(); });
  if (visibleAtStart) ShowForm();
}

void Form::ShowForm() {
  if (isVisible()) return;
  ShowPlaced();
  Dispatch([this] { FormShow(); });
}

void Form::HideForm() { hide(); }

void Form::BringToFront() {
  if (!isVisible()) ShowPlaced();
  raise();
  activateWindow();
}

void Form::RunDestroyHandler() {
  if (destroyed_) return;
  destroyed_ = true;
  hide();
  Dispatch([this] { FormDestroy(); });
}

void Form::SetClientSize(int width, int height) { setFixedSize(width, height); }

bool Form::Mapped() const { return isVisible() && !offScreen_; }

QMargins Form::Frame() const {
  if (Mapped()) {
    const QRect frame = frameGeometry(), client = geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
  }
  // What the window manager said it would put around the window once mapped.
  if (wm::OnX11()) return wm::FrameExtents(this);
  return windowHandle() ? windowHandle()->frameMargins() : QMargins();
}

int Form::Left() const { return Mapped() ? frameGeometry().left() : place_.x(); }
int Form::Top() const { return Mapped() ? frameGeometry().top() : place_.y(); }
void Form::SetLeft(int left) { MoveTo(left, Top()); }
void Form::SetTop(int top) { MoveTo(Left(), top); }

void Form::MoveTo(int left, int top) {
  place_ = QPoint(left, top);
  if (isVisible() && OutsideDesktop() != offScreen_) {
    hide();
    ShowPlaced();
  } else {
    Place();
  }
}

void Form::Place() {
  const QScopedValueRollback<bool> placing(placing_, true);
  const QMargins frame = Frame();
  // The frame's corner is what the game places. A frame not yet known (kwin reports none before the first map) is
  // placed by the window manager from its corner: Qt would otherwise ask for static gravity, which window managers
  // read as the client's corner, and kwin then pushes a caption it finds above the screen down.
  if (frame.isNull()) {
    move(place_);
    if (windowHandle()) windowHandle()->setFramePosition(place_);
  } else {
    setGeometry(QRect(place_ + QPoint(frame.left(), frame.top()), size()));
  }
}

int Form::OuterWidth() const {
  const QMargins frame = Frame();
  return width() + frame.left() + frame.right();
}

int Form::OuterHeight() const {
  const QMargins frame = Frame();
  return height() + frame.top() + frame.bottom();
}

bool Form::OutsideDesktop() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  return !QRect(place_, QSize(OuterWidth(), OuterHeight())).intersects(screen->virtualGeometry());
}

void Form::PrepareNativeWindow() {
  winId();
  // The hints are read by the window manager when the window is mapped.
  wm::SetFrame(this, FrameFor(border_));
  if (!inTaskbar_ || owner_) wm::SkipTaskbar(this);
  if (!listedTitle_.isEmpty()) wm::SetListedTitle(this, listedTitle_);
  if (owner_ && owner_->windowHandle()) windowHandle()->setTransientParent(owner_->windowHandle());
}

void Form::ShowPlaced() {
  offScreen_ = OutsideDesktop();
  // A window manager keeps every mapped window at least partly on screen and lists it in the taskbar, so a window
  // outside the desktop is never mapped: the game still counts it as shown.
  setAttribute(Qt::WA_DontShowOnScreen, offScreen_);
  // Nothing is drawn for a window off the display: no backing store (the map's is 2.6 MB) until it comes on.
  setUpdatesEnabled(!offScreen_);
  PrepareNativeWindow();
  if (offScreen_) {
    // Its frame is known before it comes on screen, so that it can be placed by its frame's corner then.
    wm::RequestFrameExtents(this);
    const QScopedValueRollback<bool> placing(placing_, true);
    move(place_);
  } else {
    Place();
  }
  show();
}

void Form::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (main_) {
    Application::RequestQuit();
    return;
  }
  bool mayClose = true;
  Dispatch([&] { mayClose = FormCloseQuery(); });
  if (!mayClose) return;
  Dispatch([this] { FormClose(); });
  hide();
}

bool Form::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // A plain move() of a window that is not mapped is a new place for it, which may bring it onto the desktop.
  if (event->type() == QEvent::Move && !placing_ && !Mapped()) {
    place_ = pos();
    if (isVisible() && !OutsideDesktop()) {
      hide();
      ShowPlaced();
    }
  }
  if (event->type() == QEvent::WindowActivate) Dispatch([this] { FormActivate(); });
  return handled;
}

}  // namespace toolkit
