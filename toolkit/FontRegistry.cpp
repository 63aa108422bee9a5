#include "toolkit/FontRegistry.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QWidget>

#include "toolkit/GameFiles.h"

namespace toolkit {
namespace {

QHash<QString, int>& Registered() {
  static QHash<QString, int> ids;
  return ids;
}

// Every widget re-resolves its fonts before this returns, as after a change of the system's font table.
void BroadcastFontChange() {
  const QWidgetList widgets = QApplication::allWidgets();
  for (QWidget* widget : widgets) {
    QEvent change(QEvent::ApplicationFontChange);
    QCoreApplication::sendEvent(widget, &change);
    widget->update();
  }
}

}  // namespace

bool RegisterFontFile(const QString& fileName, bool add) {
  const QString path = ProgramFolderFile(fileName);
  if (add) {
    // A plain file, as for the music and the crosses: a folder of that name is no font file.
    if (!QFileInfo(path).isFile()) return true;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) return false;
    Registered().insert(path, id);
    BroadcastFontChange();
    return true;
  }
  bool removed = false;
  if (auto it = Registered().find(path); it != Registered().end()) {
    removed = QFontDatabase::removeApplicationFont(it.value());
    Registered().erase(it);
  }
  BroadcastFontChange();
  return removed;
}

}  // namespace toolkit
