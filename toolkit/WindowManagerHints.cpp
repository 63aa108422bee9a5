/*
 * Asks an X11 window manager, through window properties and one client message, how a window is to
 * be framed, listed and titled, and reads back the size of the frame it gives. The work goes over
 * the connection Qt itself holds; when there is none, the calls return at once without touching
 * the window. The writing calls look up their atoms, replace a property on the native window and
 * flush. RequestFrameExtents and FrameExtents are two halves of one exchange: the first sends the
 * question, the second reads the answer once it has arrived. Without GAME_HAVE_XCB the same
 * functions do nothing.
 */
#include "toolkit/WindowManagerHints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef GAME_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace toolkit::wm {

#ifdef GAME_HAVE_XCB
namespace {

// Null before the application object exists, or when Qt runs on a platform other than X11. The
// connection belongs to Qt, so nothing here may close it.
xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// Waits for the server's reply, so each call costs a round trip. The 0 lets the server create a
// name it does not know yet; XCB_ATOM_NONE comes back only when no reply arrives.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// winId() creates the native window when the widget has none yet, even though the widget is const
// here.
xcb_window_t Native(const QWidget* window) { return static_cast<xcb_window_t>(window->winId()); }

// Reads at most 1024 units of 32 bits. A property that is absent, of another type or of another
// format gives an empty list, so callers need only look at the size.
std::vector<uint32_t> Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
  std::vector<uint32_t> values;
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr);
  if (reply && reply->format == 32 && reply->type == type) {
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    // The length is in bytes: 16 bytes make 4 values.
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return values;
}

// The Motif window manager hints' bits, as window managers read them.
constexpr uint32_t kHintFunctions = 1u << 0, kHintDecorations = 1u << 1;
constexpr uint32_t kFuncMove = 1u << 2, kFuncClose = 1u << 5;
constexpr uint32_t kDecorBorder = 1u << 1, kDecorTitle = 1u << 3;

}  // namespace

bool OnX11() { return Connection() != nullptr; }

void SetFrame(QWidget* window, Frame frame) {
  xcb_connection_t* c = Connection();
  if (!c) return;
  // flags, functions, decorations, input mode, status. Qt's own hints always offer resizing.
  uint32_t hints[5] = {kHintFunctions | kHintDecorations, 0, 0, 0, 0};
  // With both flags set, a zero field counts as an answer: None leaves the decorations at 0 and so
  // asks for no frame. CloseOnly sends functions 4 + 32 = 36 and decorations 2 + 8 = 10;
  // ToolCaption leaves out the close function.
  switch (frame) {
    case Frame::None:
      hints[1] = kFuncMove | kFuncClose;
      break;
    case Frame::CloseOnly:
      hints[1] = kFuncMove | kFuncClose;
      hints[2] = kDecorBorder | kDecorTitle;
      break;
    case Frame::ToolCaption:
      hints[1] = kFuncMove;
      hints[2] = kDecorBorder | kDecorTitle;
      break;
  }
  const xcb_atom_t motif = Atom(c, "_MOTIF_WM_HINTS");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, Native(window), motif, motif, 32, 5, hints);
  xcb_flush(c);
}

void SkipTaskbar(QWidget* window) {
  xcb_connection_t* c = Connection();
  if (!c) return;
  const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
  // Qt keeps the states it finds on an unmapped window when it maps it.
  std::vector<uint32_t> states = Property(c, Native(window), state, XCB_ATOM_ATOM);
  for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
    const xcb_atom_t atom = Atom(c, name);
    // States already on the window are kept and none is entered twice, since the whole list is
    // written back below.
    if (std::find(states.begin(), states.end(), atom) == states.end()) states.push_back(atom);
  }
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, Native(window), state, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(states.size()), states.data());
  xcb_flush(c);
}

void SetListedTitle(QWidget* window, const QString& title) {
  xcb_connection_t* c = Connection();
  if (!c) return;
  const QByteArray utf8 = title.toUtf8();
  // Format 8 makes the length a count of bytes, not of characters: a Cyrillic letter counts as 2.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, Native(window), Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"), 8,
                      static_cast<uint32_t>(utf8.size()), utf8.constData());
  xcb_flush(c);
}

void RequestFrameExtents(QWidget* window) {
  xcb_connection_t* c = Connection();
  if (!c) return;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = Native(window);
  event.type = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  // The message goes to the root window with the substructure masks, which is where a window
  // manager listens; event.window names the window it is about. Nothing waits for the answer here.
  xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(c);
}

QMargins FrameExtents(const QWidget* window) {
  xcb_connection_t* c = Connection();
  // The attribute is tested before Native is called, so that merely asking for the frame never
  // creates a native window.
  if (!c || !window->testAttribute(Qt::WA_WState_Created)) return {};
  // left, right, top, bottom
  const std::vector<uint32_t> e = Property(c, Native(window), Atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
  if (e.size() != 4) return {};
  // The window manager counts the screen's pixels; Qt places windows in its own, that many times larger.
  const qreal ratio = window->devicePixelRatioF();
  const auto logical = [ratio](uint32_t pixels) { return qRound(pixels / ratio); };
  // QMargins takes left, top, right, bottom, so the middle values change places. With a ratio of
  // 2, the reported 2, 2, 60, 4 become left 1, top 30, right 1, bottom 2.
  return QMargins(logical(e[0]), logical(e[2]), logical(e[1]), logical(e[3]));
}

#else
bool OnX11() { return false; }
void SetFrame(QWidget*, Frame) {}
void SkipTaskbar(QWidget*) {}
void SetListedTitle(QWidget*, const QString&) {}
void RequestFrameExtents(QWidget*) {}
QMargins FrameExtents(const QWidget*) { return {}; }
#endif

}  // namespace toolkit::wm
