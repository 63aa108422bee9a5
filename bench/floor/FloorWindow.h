#pragma once
// The window both floors show: the map's size, one label.
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

class FloorWindow : public QWidget {
 public:
  FloorWindow() {
    setWindowTitle(QStringLiteral("Floor"));
    setFixedSize(945, 709);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Floor: one window, one label, the music in a loop"), this));
  }
};
