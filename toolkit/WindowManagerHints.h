#pragma once
#include <QMargins>
#include <QString>

class QWidget;

namespace toolkit::wm {

// What a window asks of the window manager through its Motif hints.
enum class Frame {
  None,         // no frame at all
  CloseOnly,    // caption bar with a close button only, no resizing, no minimising or maximising
  ToolCaption,  // a caption bar without any button
};

// True when the program runs on an X11 display (the calls below do nothing elsewhere).
bool OnX11();

// These work on the window's native window, which they create if needed; call them before it is first mapped.
void SetFrame(QWidget* window, Frame frame);
// No taskbar, pager or window-switcher entry of its own.
void SkipTaskbar(QWidget* window);
// The title that window managers draw and taskbars list, where it differs from the window's own caption.
void SetListedTitle(QWidget* window, const QString& title);
// Asks the window manager for the frame it would give the still unmapped window.
void RequestFrameExtents(QWidget* window);
// The frame that the window manager reported, or none, in Qt's pixels (the window manager's divided by the
// screen's device pixel ratio), as the window's own geometry is.
QMargins FrameExtents(const QWidget* window);

}  // namespace toolkit::wm
