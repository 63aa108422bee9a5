// The main of every Qt test program: headless, with the game's application object.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <optional>

#include "toolkit/Application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A private runtime folder keeps Qt from warning about a missing one on every start. A death test's child inherits
  // its parent's and makes none: it ends without destructors and would leave its own behind.
  std::optional<QTemporaryDir> runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    runtime.emplace(QDir::tempPath() + QStringLiteral("/game-tests-runtime-XXXXXX"));
    if (runtime->isValid()) {
      QFile::setPermissions(runtime->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
      qputenv("XDG_RUNTIME_DIR", runtime->path().toLocal8Bit());
    }
  }
  testing::InitGoogleTest(&argc, argv);
  // Death tests re-run this program; Qt's threads make forking without exec unsafe.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  int qtArgc = 1;
  toolkit::Application application(qtArgc, argv);
  application.SetTitle(QStringLiteral("Game"));
  return RUN_ALL_TESTS();
}
