#pragma once
#include <QWidget>

namespace toolkit {

// A top-level window of the game with the toolkit's handler hooks; it lives from start-up to the end of the program.
class Form : public QWidget {
  Q_OBJECT
 public:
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
  int Left() const;
  int Top() const;
  void SetLeft(int left);
  void SetTop(int top);
  int OuterWidth() const;
  int OuterHeight() const;

  // A close request ends the main window's loop instead of running close hooks.
  void SetMainWindow(bool main) { main_ = main; }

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
  bool main_ = false;
  bool destroyed_ = false;
};

}  // namespace toolkit
