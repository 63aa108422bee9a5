// The bare floor: what the toolkit itself costs, one window of the map's size with one label and no sound.
#include <QApplication>

#include "bench/floor/FloorWindow.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  FloorWindow window;
  window.show();
  return application.exec();
}
