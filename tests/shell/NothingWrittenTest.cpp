// The built program as an ordinary user whose home, configuration, cache, data, runtime and temporary folders are
// all read-only: it starts in a real X server, a whole game is played with the mouse, it ends with status 0, and
// nothing is written anywhere. What the platform only tries to write is listed in the test's output.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

#include "core/MapLayout.h"
#include "core/Roads.h"

#ifdef GAME_HAVE_X11
#include "tests/shell/FakePointer.h"
#include "tests/shell/PlayerTargets.h"
#include "tests/shell/PrivateXServer.h"
#include <X11/Xlib.h>

namespace {

constexpr uid_t kNobody = 65534;


// The scratch folders of this test are named so; other runs of it (on a shared machine) hold their own users' files.
const QString kScratchPrefix = QStringLiteral("nothing-written-");

// Entries below the folder that the user nobody owns: what the game could have left behind.
QSet<QString> OwnedByNobody(const QString& folder) {
  QSet<QString> found;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (path.contains(QLatin1Char('/') + kScratchPrefix)) continue;
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && status.st_uid == kNobody) found.insert(path);
  }
  return found;
}

// True when every folder from the root down to this one lets other users through.
bool OthersCanReach(const QString& folder) {
  QString path = QFileInfo(folder).canonicalFilePath();
  while (!path.isEmpty()) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !(status.st_mode & S_IXOTH)) return false;
    if (path == QLatin1String("/")) break;
    path = QFileInfo(path).path();
  }
  return true;
}

// Where the folder handed to the other user is made: the temporary folder when that user can reach it; a private one
// (as libpam-tmpdir gives every login) is not, and then the system's shared temporary folder.
QString ReachableTemporaryFolder() {
  return OthersCanReach(QDir::tempPath()) ? QDir::tempPath() : QString::fromLatin1(P_tmpdir);
}

// The time a walk of this leg of the road takes at the program's pace: one waypoint every 500 ms.
int WalkMilliseconds(int road, int leg) { return int(game::FindRouteLeg(road, leg).size() - 1) * 500; }

// A wait for something that takes this long in the program, with room for a loaded machine (sanitizers, strace).
int Loaded(int milliseconds) { return 2 * milliseconds + 20000; }

class NothingWritten : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the game as another user";
    for (const char* tool : {"Xvfb", "setpriv"}) {
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) GTEST_SKIP() << tool << " is missing";
    }
    if (!pointer_.Load()) GTEST_SKIP() << "libXtst.so.6 is missing";
    ASSERT_TRUE(xserver_.Start(190)) << "the X server did not come up";
    x_ = xserver_.X();
  }

  void TearDown() override {
    if (game_.state() != QProcess::NotRunning) {
      game_.kill();
      game_.waitForFinished();
    }
    // The display's extension hooks live in libXtst: the connection goes before the pointer.
    xserver_.Stop();
  }

  // The window once it is mapped; 0 after the time or as soon as the game has ended.
  Window WaitForWindow(const char* title, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds && game_.state() == QProcess::Running) {
      if (Window w = xserver_.FindWindow(title)) return w;
      game_.waitForFinished(50);
    }
    return 0;
  }

  // True once no window of this title is mapped (or the game has ended).
  bool WaitUntilGone(const char* title, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds && game_.state() == QProcess::Running) {
      if (!xserver_.FindWindow(title)) return true;
      game_.waitForFinished(50);
    }
    return game_.state() == QProcess::NotRunning;
  }

  QPoint Origin(Window window) {
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(x_, window, DefaultRootWindow(x_), 0, 0, &x, &y, &child);
    return {x, y};
  }

  void ClickAt(QPoint at) { pointer_.ClickAt(x_, at); }

  bool Ended(int milliseconds) { return game_.state() == QProcess::NotRunning || game_.waitForFinished(milliseconds); }

  PrivateXServer xserver_;
  QProcess game_;
  Display* x_ = nullptr;
  FakePointer pointer_;
};

TEST_F(NothingWritten, AGameAsAnotherUserWithEveryWritableFolderReadOnly) {
  QTemporaryDir scratch(ReachableTemporaryFolder() + QLatin1Char('/') + kScratchPrefix + QStringLiteral("XXXXXX"));
  ASSERT_TRUE(scratch.isValid());
  const QString base = scratch.path();
  QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                  QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                  QFileDevice::ExeGroup);
  // The game's copy, in a folder with blanks, Cyrillic letters and quotes, readable by everyone.
  const QString gameFolder = base + QString::fromUtf8("/Игра 'пират' \"1\"");
  QDirIterator files(QStringLiteral(GAME_OUTPUT_DIR), QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString source = files.next();
    const QString target = gameFolder + QLatin1Char('/') + QDir(QStringLiteral(GAME_OUTPUT_DIR)).relativeFilePath(source);
    QDir().mkpath(QFileInfo(target).absolutePath());
    ASSERT_TRUE(QFile::copy(source, target));
  }
  const QStringList kinds = {"home", "config", "cache", "data", "runtime", "tmp"};
  for (const QString& kind : kinds) {
    const QString folder = base + "/readonly/" + kind;
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
  }
  ::chmod(QFile::encodeName(base + "/readonly").constData(), 0755);
  const QStringList shared = {"/tmp", "/var/tmp", "/dev/shm"};
  QSet<QString> before;
  for (const QString& folder : shared) before |= OwnedByNobody(folder);

  QProcessEnvironment env;
  env.insert("PATH", "/usr/bin:/bin");
  env.insert("LANG", "C.UTF-8");
  env.insert("DISPLAY", xserver_.Name());
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("HOME", base + "/readonly/home");
  env.insert("XDG_CONFIG_HOME", base + "/readonly/config");
  env.insert("XDG_CACHE_HOME", base + "/readonly/cache");
  env.insert("XDG_DATA_HOME", base + "/readonly/data");
  env.insert("XDG_RUNTIME_DIR", base + "/readonly/runtime");
  env.insert("TMPDIR", base + "/readonly/tmp");
  // A login session names its bus; with none, libdbus would start a bus of its own that outlives the game.
  env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + base + "/no-session-bus");
  // LeakSanitizer cannot run under strace; the leak checks belong to the whole-game tests.
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  game_.setProcessEnvironment(env);
  game_.setWorkingDirectory(gameFolder);
  game_.setProcessChannelMode(QProcess::MergedChannels);
  const QString trace = base + "/trace";
  const bool tracing = !QStandardPaths::findExecutable("strace").isEmpty();
  QStringList command = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--", gameFolder + "/Game"};
  if (tracing) {
    // One file per thread, so that no call is split across lines.
    command = QStringList{"strace", "-ff", "-qq", "-o", trace,
                          "-e", "trace=creat,open,openat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,"
                                "rmdir,chmod,fchmodat,truncate,link,linkat,symlink,symlinkat"} +
              command;
  }
  game_.start(command.takeFirst(), command);
  ASSERT_TRUE(game_.waitForStarted());

  // The story's Go, road 1, the road's Go.
  const Window intro = WaitForWindow("SplashForm", Loaded(30000));
  ASSERT_NE(intro, 0u) << "the intro window did not show:\n" << game_.readAll().toStdString();
  QThread::msleep(500);
  const QPoint introAt = Origin(intro);
  const QPoint go = introAt + QPoint(2 + 296 + 37, 2 + 471 + 12);
  ClickAt(go);
  ClickAt(introAt + QPoint(2 + 200 + 12, 2 + 360 + 12));
  ClickAt(go);
  const Window map = WaitForWindow("Game", Loaded(10000));
  ASSERT_NE(map, 0u);
  QElapsedTimer clock;
  clock.start();
  while (Origin(map).x() < 0 && clock.elapsed() < 10000) QThread::msleep(50);
  const QPoint mapAt = Origin(map);
  ASSERT_GE(mapAt.x(), 0) << "the map did not come on screen";

  // Every step with the first option, whose rightness the game draws: a right answer goes on, a wrong one ends the
  // game on road 1 when its message is clicked; the next marker then brings no question. Either way it ends.
  constexpr int kRoad = 1;
  const char* lastAnswered = nullptr;
  for (int step = 1; step <= game::StepsOfRoad(kRoad); ++step) {
    const char* marker = game::kMarkers[std::size_t(game::StepMarkerIndex(kRoad, step))].Name;
    ClickAt(mapAt + MarkerCentre(marker));
    const Window question = WaitForWindow("Question", Loaded(WalkMilliseconds(kRoad, step)));
    if (!question) {
      ASSERT_TRUE(lastAnswered && Ended(0)) << "no question at " << marker;
      break;
    }
    QThread::msleep(300);
    ClickAt(Origin(question) + OptionCircle(1));
    const Window message = WaitForWindow("Message", Loaded(0));
    ASSERT_NE(message, 0u) << "no message after the answer at " << marker;
    ClickAt(Origin(message) + MessageMiddle());
    lastAnswered = marker;
    ASSERT_TRUE(WaitUntilGone("Message", Loaded(0))) << "the message after the answer at " << marker << " stays";
  }
  bool won = false;
  if (!Ended(0)) {
    ClickAt(mapAt + TreasureCentre());
    const Window message = WaitForWindow("Message", Loaded(WalkMilliseconds(kRoad, game::TreasureLeg(kRoad)) + 400));
    if (message) {
      ClickAt(Origin(message) + MessageMiddle());
      won = true;
      std::cout << "played: won\n";
    } else {
      ASSERT_TRUE(Ended(0)) << "no won message";
    }
  }
  if (!won) std::cout << "played: dead after the answer at " << lastAnswered << "\n";
  ASSERT_TRUE(Ended(Loaded(5000))) << "the game did not end";
  EXPECT_EQ(game_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game_.exitCode(), 0) << game_.readAll().toStdString();

  // Nothing new that the user owns in the folders everyone may write to; the read-only ones stay empty.
  QSet<QString> after;
  for (const QString& folder : shared) after |= OwnedByNobody(folder);
  const QStringList appeared = QStringList((after - before).values());
  if (tracing) {
    // The trace follows the game and every process it starts; on a shared machine other programs of the same user
    // may write meanwhile, so what the trace does not show is only listed.
    for (const QString& path : appeared) std::cout << "appeared meanwhile: " << path.toStdString() << "\n";
  } else {
    EXPECT_TRUE(appeared.isEmpty()) << appeared.join(", ").toStdString();
  }
  for (const QString& kind : kinds) {
    EXPECT_TRUE(QDir(base + "/readonly/" + kind).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  }
  if (tracing) {
    const QRegularExpression writing(QStringLiteral(
        R"((O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|mkdir|rename|unlink|rmdir|chmod|truncate|link\(|symlink))"));
    QStringList attempts;
    QStringList done;
    const QStringList logs = QDir(base).entryList({QStringLiteral("trace.*")}, QDir::Files);
    EXPECT_FALSE(logs.isEmpty());
    for (const QString& name : logs) {
      QFile log(base + QLatin1Char('/') + name);
      ASSERT_TRUE(log.open(QIODevice::ReadOnly));
      while (!log.atEnd()) {
        const QString line = QString::fromUtf8(log.readLine()).trimmed();
        // Devices and the kernel's files are no writes; the shared-memory folder is a folder like any other.
        const bool device = line.contains(QLatin1String("\"/dev/")) && !line.contains(QLatin1String("\"/dev/shm/"));
        if (!writing.match(line).hasMatch() || device || line.contains(QLatin1String("\"/proc/"))) {
          continue;
        }
        (line.contains(QLatin1String(" = -1 ")) ? attempts : done) << line;
      }
    }
    attempts.removeDuplicates();
    for (const QString& attempt : attempts) std::cout << "refused write: " << attempt.toStdString() << "\n";
    EXPECT_TRUE(done.isEmpty()) << "written: " << done.join("\n").toStdString();
  }
}

}  // namespace
#endif
