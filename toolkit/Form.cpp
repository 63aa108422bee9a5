#include "toolkit/Form.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "toolkit/Dispatch.h"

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

}  // namespace

Form::Form(const QString& name, const QString& caption, Border border, bool closeButton)
    : QWidget(nullptr, FlagsFor(border, closeButton)) {
  setObjectName(name);
  setWindowTitle(caption);
  Registry().append(this);
}

Form::~Form() { Registry().removeAll(this); }

const QList<Form*>& Form::All() { return Registry(); }

void Form::Create(bool visibleAtStart) {
  Dispatch([this] { FormCreate(); });
  if (visibleAtStart) ShowForm();
}

void Form::ShowForm() {
  if (isVisible()) return;
  show();
  Dispatch([this] { FormShow(); });
}

void Form::HideForm() { hide(); }

void Form::BringToFront() {
  if (!isVisible()) show();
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

int Form::Left() const { return frameGeometry().left(); }
int Form::Top() const { return frameGeometry().top(); }
void Form::SetLeft(int left) { move(left, Top()); }
void Form::SetTop(int top) { move(Left(), top); }
int Form::OuterWidth() const { return frameGeometry().width(); }
int Form::OuterHeight() const { return frameGeometry().height(); }

void Form::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (main_) {
    QCoreApplication::quit();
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
  if (event->type() == QEvent::WindowActivate) Dispatch([this] { FormActivate(); });
  return handled;
}

}  // namespace toolkit
