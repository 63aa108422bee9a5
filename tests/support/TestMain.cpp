// The main of every Qt test program: headless, with the game's application object.
#include <gtest/gtest.h>

#include "toolkit/Application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  // Death tests re-run this program; Qt's threads make forking without exec unsafe.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  int qtArgc = 1;
  toolkit::Application application(qtArgc, argv);
  application.SetTitle(QStringLiteral("Game"));
  return RUN_ALL_TESTS();
}
