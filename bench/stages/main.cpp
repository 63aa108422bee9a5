// Drives the game's own windows in one process, as the program does, and prints what each stage costs.
//
//   stages stages            peak memory (VmHWM) after the intro, the road, a question and each message kind
//   stages startup           steady-clock stamps of each start-up step; ends 300 ms after the intro's first paint
//   stages pace ROAD LEG     duration of one walked leg with the real 500 ms sleeps
//   stages pictures REPEATS  decode time of every picture the game loads
//   stages parts             one-time costs of start-up steps shared with no window: the font, the music's player
//
// Run it in the game's folder: the working directory is where the game finds its files.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFontDatabase>
#include <QImageReader>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/MessageKind.h"
#include "core/RouteLegs.h"
#include "shell/Shell.h"
#include "toolkit/Application.h"
#include "toolkit/EndProgram.h"
#include "toolkit/FontRegistry.h"
#include "toolkit/MediaPlayer.h"
#include "toolkit/Pace.h"
#include "pictureloader/PictureLoader.h"
#include "toolkit/ProgramFolder.h"
#include "windows/Forms.h"
#include "windows/MapWindow.h"
#include "windows/IntroWindow.h"
#include "windows/QuestionWindow.h"
#include "windows/MessageWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long StatusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
  }
  return -1;
}

// Microseconds of CLOCK_MONOTONIC, the clock the probe reads too, so the two can be set side by side.
long long MonotonicUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

void Stamp(const char* step) {
  std::printf("stamp %s %lld\n", step, MonotonicUs());
  std::fflush(stdout);
}

void PrintStage(const char* stage) {
  std::printf("stage=%s hwm_kb=%ld rss_kb=%ld\n", stage, StatusKb("VmHWM"), StatusKb("VmRSS"));
  std::fflush(stdout);
}

// Runs the real event loop (idle step included) for a while.
void RunFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop until the condition holds or the time is up; true when it holds.
bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    RunFor(5);
  }
  return true;
}

// Notes the first paint of any widget of one window.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(const std::function<QWidget*()>& window, const char* stampName = nullptr)
      : window_(window), stampName_(stampName) {
    qApp->installEventFilter(this);
  }
  ~FirstPaint() override { qApp->removeEventFilter(this); }
  bool Seen() const { return seen_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
      QWidget* w = window_();
      if (w && static_cast<QWidget*>(watched)->window() == w) {
        seen_ = true;
        if (stampName_) Stamp(stampName_);
      }
    }
    return false;
  }

 private:
  std::function<QWidget*()> window_;
  const char* stampName_;
  bool seen_ = false;
};

[[noreturn]] void Fail(const char* why) {
  std::fprintf(stderr, "stages: %s\n", why);
  std::fflush(nullptr);
  std::_Exit(1);
}

// The font, the pictures and the sound library come from the game's folder (the working one), not this program's.
void UseTheGamesFolder() { static const toolkit::ExecutableFolderOverride gameFolder(QDir::currentPath()); }

toolkit::Application* StartApplication(char* programPath) {
  toolkit::Application* application = shell::StartApplication(programPath);
  UseTheGamesFolder();
  return application;
}

void WaitForIntro(const FirstPaint& paint) {
  if (!RunUntil([&] { return paint.Seen(); }, 20000)) Fail("the intro window was never painted");
  RunFor(200);
}

int Stages(char* programPath) {
  StartApplication(programPath);
  // Sleeps are skipped; the message timer keeps its real 5 s, since at once it would hide a message unpainted
  // and end the program under the death message.
  const toolkit::Pace::Override noSleeps([](int) {});
  FirstPaint intro([] { return static_cast<QWidget*>(Form2); });
  shell::CreateForms();
  WaitForIntro(intro);
  PrintStage("intro");

  Form2->HideForm();
  shell::Rules().ChooseRoad(3);
  RunFor(300);
  PrintStage("road");

  shell::Rules().OpenStep(1);
  RunFor(300);
  if (!Form3->isVisible()) Fail("no question came up");
  PrintStage("question");
  Form3->HideForm();

  for (game::MessageKind kind : game::kMessageKinds) {
    Form4->ShowMessageKind(kind);
    // Long enough for the chest to open, close and open again (about 940 ms), well inside the 5 s timer.
    RunFor(kind == game::MessageKind::Won ? 1500 : 400);
    PrintStage((std::string("message_") + game::MessageKindName(kind)).c_str());
    // The two messages that let the game go on are clicked away; the last two end it.
    if (kind == game::MessageKind::WellDone || kind == game::MessageKind::WrongAnswer) {
      Form4->RxGIFAnimator1Click(nullptr);
    }
  }
  toolkit::EndProgram();
}

// The game's own start-up, each of its steps stamped as it is passed.
int Startup(char* programPath) {
  Stamp("main");
  std::unique_ptr<FirstPaint> intro;
  shell::RunProgram(programPath, [&intro](const char* step) {
    Stamp(step);
    if (std::strcmp(step, "application") != 0) return;
    UseTheGamesFolder();
    intro = std::make_unique<FirstPaint>([] { return static_cast<QWidget*>(Form2); }, "intro_paint");
    // Ends a moment after the first paint, so a profiler sees start-up and little else.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [&intro] {
      static bool armed = false;
      if (intro->Seen() && !std::exchange(armed, true)) QTimer::singleShot(300, [] { toolkit::EndProgram(); });
    });
  });
}

int Pace(char* programPath, int road, int leg) {
  StartApplication(programPath);
  FirstPaint intro([] { return static_cast<QWidget*>(Form2); });
  shell::CreateForms();
  WaitForIntro(intro);
  Form2->HideForm();
  shell::Rules().ChooseRoad(road);
  RunFor(500);
  const std::size_t waypoints = game::FindRouteLeg(road, leg).size();
  if (waypoints < 2) Fail("no such leg");
  const Clock::time_point start = Clock::now();
  Form1->WalkLeg(leg);
  const double ms = MsSince(start);
  std::printf("pace_ms=%.1f waypoints=%zu\n", ms, waypoints - 1);
  std::fflush(stdout);
  toolkit::EndProgram();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void Report(const QString& name, const std::vector<double>& ms, QSize size, int frames) {
  std::printf("picture=%s width=%d height=%d frames=%d median_ms=%.3f min_ms=%.3f max_ms=%.3f\n",
              name.toUtf8().constData(), size.width(), size.height(), frames, Median(ms),
              *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()));
  std::fflush(stdout);
}

template <typename Decode>
std::vector<double> Time(int repeats, Decode decode) {
  std::vector<double> ms;
  for (int i = 0; i < repeats; ++i) {
    const Clock::time_point start = Clock::now();
    decode();
    ms.push_back(MsSince(start));
  }
  return ms;
}

int Pictures(char* programPath, int repeats) {
  StartApplication(programPath);
  QStringList files = {QStringLiteral("map.jpg"), QStringLiteral("Palm.jpg"), QStringLiteral("Fon.jpg"),
                       QStringLiteral("Go1.jpg"), QStringLiteral("Go2.jpg"), QStringLiteral("Go3.jpg")};
  for (int tag : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 77}) {
    files << QStringLiteral("cross/cross%1.png").arg(tag);
  }
  for (const QString& file : files) {
    QImage image;
    // From the file each time, as the game loads these: reading is part of the cost.
    const auto ms = Time(repeats, [&] { image = pictureloader::LoadPictureFile(file); });
    Report(file, ms, image.size(), 1);
  }
  for (const char* stored : {"parchment.jpg", "skull.jpg", "intro_background.png", "seal.png", "go.jpg"}) {
    const QString path = QStringLiteral(":/stored/") + QString::fromLatin1(stored);
    QFile resource(path);
    if (!resource.open(QIODevice::ReadOnly)) Fail("a stored picture is missing");
    const QByteArray bytes = resource.readAll();
    QImage image;
    const auto ms = Time(repeats, [&] { image = pictureloader::DecodePicture(bytes, path); });
    Report(path, ms, image.size(), 1);
  }
  for (const char* stored : {"pirate.gif", "chest.gif"}) {
    const QString path = QStringLiteral(":/stored/") + QString::fromLatin1(stored);
    QSize size;
    int frames = 0;
    // Every frame, as the animation decodes them over one round.
    const auto ms = Time(repeats, [&] {
      QImageReader reader(path);
      frames = 0;
      QImage frame;
      while (reader.read(&frame)) {
        if (!frames) size = frame.size();
        ++frames;
      }
    });
    if (!frames) Fail("a stored animation does not decode");
    Report(path, ms, size, frames);
  }
  return 0;
}

// Each figure is a first-time cost, so one process gives one sample of each.
int Parts(char* programPath) {
  StartApplication(programPath);
  // The system's font list is read once by every program that draws text; the game's own font comes on top.
  Clock::time_point start = Clock::now();
  const auto families = QFontDatabase::families();
  std::printf("part=system_font_list ms=%.3f families=%lld\n", MsSince(start),
              static_cast<long long>(families.size()));
  start = Clock::now();
  toolkit::RegisterFontFile(QStringLiteral("MTCORSVA.TTF"), true);
  std::printf("part=font_registration ms=%.3f\n", MsSince(start));
  start = Clock::now();
  toolkit::MediaPlayer player(nullptr);
  player.SetFileName(QStringLiteral("Fon_music.wma"));
  player.Open();
  player.Play();
  std::printf("part=music_open_and_play ms=%.3f\n", MsSince(start));
  std::fflush(stdout);
  player.Stop();
  toolkit::RegisterFontFile(QStringLiteral("MTCORSVA.TTF"), false);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "stages") return Stages(argv[0]);
  if (mode == "startup") return Startup(argv[0]);
  if (mode == "pace" && argc > 3) return Pace(argv[0], std::atoi(argv[2]), std::atoi(argv[3]));
  if (mode == "parts") return Parts(argv[0]);
  if (mode == "pictures") return Pictures(argv[0], argc > 2 ? std::atoi(argv[2]) : 10);
  std::fprintf(stderr, "usage: stages stages | startup | pace ROAD LEG | pictures [REPEATS] | parts\n");
  return 64;
}
