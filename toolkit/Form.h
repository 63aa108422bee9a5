#pragma once
#include <QWidget>

namespace toolkit {

// A top-level window of the game with the toolkit's handler hooks; it lives from start-up to the end of the program.
class Form : public QWidget {
  Q_OBJECT
 public:
  // None: no frame. Single: a caption bar with a close button only, fixed size. ToolWindow: a thin caption bar.
  enum class Border { None, Single, ToolWindow };

  Form(const QString& name, const QString& caption, Border border, bool closeButton = true);
  ~Form() override;

  // Runs the create handler (a failure is reported and ends only the handler), then shows the window if asked.
  void Create(bool visibleAtStart);
  // Makes the window visible; the show handler runs when it was hidden.
  void ShowForm();
  void HideForm();
  // Shows the window if needed and puts it in front of the others, active.
  void BringToFront();
  // Runs the destroy handler, reporting its failure; the program's end calls this.
  void RunDestroyHandler();

  void SetClientSize(int width, int height);
  // The outer edges, frame included. A window placed wholly outside the desktop is visible to the game but not
  // mapped on the display at all.
  int Left() const;
  int Top() const;
  void SetLeft(int left);
  void SetTop(int top);
  void MoveTo(int left, int top);
  int OuterWidth() const;
  int OuterHeight() const;

  // A close request ends the main window's loop instead of running close hooks.
  void SetMainWindow(bool main) { main_ = main; }
  // Stays above its owner and goes away with it; no taskbar entry of its own. Call before the window is shown.
  void SetOwner(Form* owner);
  // No taskbar, pager or window-switcher entry of its own.
  void SetInTaskbar(bool inTaskbar) { inTaskbar_ = inTaskbar; }
  // The title that taskbars list and window managers draw, where it differs from the caption.
  void SetListedTitle(const QString& title) { listedTitle_ = title; }

  // Every form in creation order.
  static const QList<Form*>& All();

 protected:
  virtual void FormCreate() {}
  virtual void FormShow() {}
  virtual void FormDestroy() {}
  virtual void FormActivate() {}
  // Asked first when a close is requested; returning false keeps the window.
  virtual bool FormCloseQuery() { return true; }
  virtual void FormClose() {}

  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // True while the window, frame included, stands wholly outside the desktop.
  bool OutsideDesktop() const;
  // Mapped on the display: visible and not outside the desktop.
  bool Mapped() const;
  QMargins Frame() const;
  // Puts the window's frame corner at the game's place for it.
  void Place();
  // Shows the window, mapped on the display unless it stands outside the desktop.
  void ShowPlaced();
  void PrepareNativeWindow();

  Border border_;
  bool main_ = false;
  bool destroyed_ = false;
  bool offScreen_ = false;
  bool inTaskbar_ = true;
  Form* owner_ = nullptr;
  QString listedTitle_;
  QPoint place_;
  bool placing_ = false;
};

}  // namespace toolkit
