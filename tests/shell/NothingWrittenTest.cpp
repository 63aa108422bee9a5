// The built program as an ordinary user whose home, configuration, cache, data, runtime and temporary folders are
// all read-only: it starts in a real X server, a whole game is played with the mouse, it ends with status 0, and
// nothing is written anywhere. What the platform only tries to write is listed in the test's output.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <iostream>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#ifdef GAME_HAVE_X11
#include "tests/shell/RealPlayer.h"

namespace {

constexpr uid_t kNobody = 65534;

// The scratch folders of this test are named so; other runs of it (on a shared machine) hold their own users' files.
const QString kScratchPrefix = QStringLiteral("nothing-written-");

// The folders where the platform keeps a user's files, each handed to the game read-only.
const QStringList kReadOnlyKinds = {"home", "config", "cache", "data", "runtime", "tmp"};

// The folders every user may write to.
const QStringList kShared = {"/tmp", "/var/tmp", "/dev/shm"};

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

QSet<QString> OwnedByNobodyInTheSharedFolders() {
  QSet<QString> found;
  for (const QString& folder : kShared) found |= OwnedByNobody(folder);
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

class NothingWritten : public RealPlayer {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the game as another user";
    for (const char* tool : {"Xvfb", "setpriv"}) {
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) GTEST_SKIP() << tool << " is missing";
    }
    if (!pointer_.Load()) GTEST_SKIP() << "libXtst.so.6 is missing";
    RealPlayer::SetUp();
    if (IsSkipped()) return;
    // Sanitizers and strace slow the program down to half its pace or worse.
    slowdown_ = 2;
    headroom_ = 20000;
    StartDesktop(kNoWindowManager);
  }

  // A folder the other user can read, holding the game's copy and one read-only folder of each kind that user owns.
  void MakeTheFolders() {
    handedOver_ = std::make_unique<QTemporaryDir>(ReachableTemporaryFolder() + QLatin1Char('/') + kScratchPrefix +
                                                  QStringLiteral("XXXXXX"));
    ASSERT_TRUE(handedOver_->isValid());
    base_ = handedOver_->path();
    QFile::setPermissions(base_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                     QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                     QFileDevice::ExeGroup);
    // The game's copy, in a folder with blanks, Cyrillic letters and quotes, readable by everyone.
    gameFolder_ = base_ + QString::fromUtf8("/Игра 'пират' \"1\"");
    QDirIterator files(QStringLiteral(GAME_OUTPUT_DIR), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString source = files.next();
      const QString target =
          gameFolder_ + QLatin1Char('/') + QDir(QStringLiteral(GAME_OUTPUT_DIR)).relativeFilePath(source);
      QDir().mkpath(QFileInfo(target).absolutePath());
      ASSERT_TRUE(QFile::copy(source, target));
    }
    for (const QString& kind : kReadOnlyKinds) {
      const QString folder = base_ + "/readonly/" + kind;
      ASSERT_TRUE(QDir().mkpath(folder));
      ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody), 0);
      ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
    }
    ::chmod(QFile::encodeName(base_ + "/readonly").constData(), 0755);
    before_ = OwnedByNobodyInTheSharedFolders();
  }

  // Every writable folder points at a read-only one; strace, when installed, logs every call that could write.
  void StartAsNobody() {
    QProcessEnvironment env;
    env.insert("PATH", "/usr/bin:/bin");
    env.insert("LANG", "C.UTF-8");
    env.insert("HOME", base_ + "/readonly/home");
    env.insert("XDG_CONFIG_HOME", base_ + "/readonly/config");
    env.insert("XDG_CACHE_HOME", base_ + "/readonly/cache");
    env.insert("XDG_DATA_HOME", base_ + "/readonly/data");
    env.insert("XDG_RUNTIME_DIR", base_ + "/readonly/runtime");
    env.insert("TMPDIR", base_ + "/readonly/tmp");
    // A login session names its bus; with none, libdbus would start a bus of its own that outlives the game.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + base_ + "/no-session-bus");
    // LeakSanitizer cannot run under strace; the leak checks belong to the whole-game tests.
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    QStringList runBy = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    if (tracing_) {
      // One file per thread, so that no call is split across lines.
      runBy = QStringList{"strace", "-ff", "-qq", "-o", base_ + "/trace",
                          "-e", "trace=creat,open,openat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,"
                                "rmdir,chmod,fchmodat,truncate,link,linkat,symlink,symlinkat"} +
              runBy;
    }
    Launch(env, gameFolder_, runBy);
  }

  // Road 2 forgives one wrong answer: the first step is answered wrong, the rest right, and the treasure is won.
  void PlayToTheWin() {
    ASSERT_NO_FATAL_FAILURE(
        PlayEveryStep([](int step) { return step == 1 ? Answering::Wrong : Answering::Right; }));
    ASSERT_FALSE(Ended(0)) << "the game ended before the treasure";
    WalkToTheTreasure();
    ASSERT_NE(message_, 0u) << "no won message";
    ASSERT_NO_FATAL_FAILURE(ClickMessageAway());
  }

  // Nothing new that the user owns in the folders everyone may write to; the read-only ones stay empty.
  void ExpectNothingLeftBehind() {
    const QStringList appeared = QStringList((OwnedByNobodyInTheSharedFolders() - before_).values());
    if (tracing_) {
      // The trace follows the game and every process it starts; on a shared machine other programs of the same user
      // may write meanwhile, so what the trace does not show is only listed.
      for (const QString& path : appeared) std::cout << "appeared meanwhile: " << path.toStdString() << "\n";
    } else {
      EXPECT_TRUE(appeared.isEmpty()) << appeared.join(", ").toStdString();
    }
    for (const QString& kind : kReadOnlyKinds) {
      EXPECT_TRUE(QDir(base_ + "/readonly/" + kind).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
  }

  // No call of the trace wrote anything; the writes the platform only tried, and was refused, are listed.
  void ExpectNoWriteInTheTrace() {
    const QRegularExpression writing(QStringLiteral(
        R"((O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|mkdir|rename|unlink|rmdir|chmod|truncate|link\(|symlink))"));
    QStringList attempts;
    QStringList done;
    const QStringList logs = QDir(base_).entryList({QStringLiteral("trace.*")}, QDir::Files);
    EXPECT_FALSE(logs.isEmpty());
    for (const QString& name : logs) {
      QFile log(base_ + QLatin1Char('/') + name);
      ASSERT_TRUE(log.open(QIODevice::ReadOnly));
      while (!log.atEnd()) {
        const QString line = QString::fromUtf8(log.readLine()).trimmed();
        // Devices and the kernel's files are no writes; the shared-memory folder is a folder like any other.
        const bool device = line.contains(QLatin1String("\"/dev/")) && !line.contains(QLatin1String("\"/dev/shm/"));
        if (!writing.match(line).hasMatch() || device || line.contains(QLatin1String("\"/proc/"))) continue;
        (line.contains(QLatin1String(" = -1 ")) ? attempts : done) << line;
      }
    }
    attempts.removeDuplicates();
    for (const QString& attempt : attempts) std::cout << "refused write: " << attempt.toStdString() << "\n";
    EXPECT_TRUE(done.isEmpty()) << "written: " << done.join("\n").toStdString();
  }

  const bool tracing_ = !QStandardPaths::findExecutable("strace").isEmpty();
  std::unique_ptr<QTemporaryDir> handedOver_;
  QString base_;
  QString gameFolder_;
  QSet<QString> before_;
};

TEST_F(NothingWritten, AGameAsAnotherUserWithEveryWritableFolderReadOnly) {
  ASSERT_NO_FATAL_FAILURE(MakeTheFolders());
  ASSERT_NO_FATAL_FAILURE(StartAsNobody());
  ASSERT_NO_FATAL_FAILURE(WaitForTheStory());
  ASSERT_NO_FATAL_FAILURE(ChooseRoad(2));
  ASSERT_NO_FATAL_FAILURE(PlayToTheWin());
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWithZero());
  ExpectNothingLeftBehind();
  if (tracing_) ExpectNoWriteInTheTrace();
}

}  // namespace
#endif
