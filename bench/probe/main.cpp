// Starts a program in the X server and watches it from outside: when its window of a given size is mapped and first
// drawn into (a DAMAGE report on that window after which most of its pixels are not black), its peak memory then,
// and its processor time over an idle spell.
//
//   probe --size 389x512 [--title T] [--cwd DIR] [--log FILE] [--settle S] [--idle S] [--timeout S] -- PROGRAM ARGS
//
// Prints key=value lines: start_us (the launch, on CLOCK_MONOTONIC), mapped_ms, painted_ms, nonblack (share of the
// window's pixels that are not black right after the first drawing), hwm_kb and rss_kb at that moment, and with
// --idle: idle_cpu_ms (clock ticks), idle_run_ns (every thread's run time, to the nanosecond), idle_threads (each
// thread's name and run time, name:ns,...), idle_wakeups (times a thread was put on a processor), idle_wall_ms,
// hwm_idle_kb, threads_idle.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

struct Options {
  int width = 0;
  int height = 0;
  std::string title;
  std::string cwd;
  std::string log = "/dev/null";
  double settle = 0;
  double idle = 0;
  double timeout = 30;
  std::vector<char*> command;
};

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr, "probe: %s\nusage: probe --size WxH [--title T] [--cwd DIR] [--log FILE] [--settle S] "
                       "[--idle S] [--timeout S] -- PROGRAM ARGS...\n", why);
  std::exit(64);
}

Options Parse(int argc, char** argv) {
  Options o;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") { ++i; break; }
    if (i + 1 >= argc) Usage("an option lacks its value");
    const char* v = argv[++i];
    if (a == "--size") {
      if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2) Usage("--size wants WIDTHxHEIGHT");
    } else if (a == "--title") {
      o.title = v;
    } else if (a == "--cwd") {
      o.cwd = v;
    } else if (a == "--log") {
      o.log = v;
    } else if (a == "--settle") {
      o.settle = std::atof(v);
    } else if (a == "--idle") {
      o.idle = std::atof(v);
    } else if (a == "--timeout") {
      o.timeout = std::atof(v);
    } else {
      Usage("unknown option");
    }
  }
  for (; i < argc; ++i) o.command.push_back(argv[i]);
  if (o.command.empty() || o.width <= 0) Usage("no program or no size");
  o.command.push_back(nullptr);
  return o;
}

// A window that vanished between its event and our question is not an error for us.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

long StatusKb(pid_t pid, const char* key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
  }
  return -1;
}

// utime + stime of every thread of the process, in clock ticks.
long long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = all.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  long long utime = 0, stime = 0;
  // After the command name: state is field 3; utime and stime are fields 14 and 15.
  for (int n = 3; n <= 15 && rest >> field; ++n) {
    if (n == 14) utime = std::atoll(field.c_str());
    if (n == 15) stime = std::atoll(field.c_str());
  }
  return utime + stime;
}

// One thread's name and what the scheduler counts for it: nanoseconds run and times put on a processor.
struct ThreadTime {
  std::string name;
  long long runNs = 0;
  long long slices = 0;
};

// Every thread of the process by its id, from /proc/PID/task/TID/schedstat: unlike utime and stime, which the kernel
// counts in clock ticks, a thread that runs a few microseconds a wake-up is counted in full.
std::map<long, ThreadTime> ThreadTimes(pid_t pid) {
  std::map<long, ThreadTime> threads;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return threads;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const std::string task = tasks + "/" + entry->d_name;
    std::ifstream stat(task + "/schedstat");
    ThreadTime t;
    long long waitNs = 0;
    if (!(stat >> t.runNs >> waitNs >> t.slices)) continue;
    std::ifstream comm(task + "/comm");
    std::getline(comm, t.name);
    for (char& c : t.name) {
      if (c == ' ' || c == ',' || c == ':' || c == '=') c = '_';
    }
    threads[std::atol(entry->d_name)] = t;
  }
  closedir(dir);
  return threads;
}

bool ChildGone(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

// Qt names the process behind each of its windows; other programs on the same server have windows of that size too.
bool OwnedBy(Display* d, Window w, pid_t pid) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(d, "_NET_WM_PID", False);
  if (XGetWindowProperty(d, w, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) != Success) {
    return false;
  }
  const bool owned = data && type == XA_CARDINAL && format == 32 && count == 1 &&
                     static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
  if (data) XFree(data);
  return owned;
}

bool TitleMatches(Display* d, Window w, const std::string& title) {
  if (title.empty()) return true;
  char* name = nullptr;
  if (!XFetchName(d, w, &name) || !name) return false;
  const bool match = title == name;
  XFree(name);
  return match;
}

// A window counts as painted once most of it is not black: both programs fill every pixel of their window.
constexpr double kPaintedShare = 0.5;

double NonBlackShare(Display* d, Window w, int width, int height) {
  XImage* image = XGetImage(d, w, 0, 0, width, height, AllPlanes, ZPixmap);
  if (!image) return 0;
  long nonBlack = 0;
  for (int y = 0; y < height; ++y) {
    if (image->bits_per_pixel == 32) {
      const char* bytes = image->data + static_cast<long>(y) * image->bytes_per_line;
      const auto* row = reinterpret_cast<const std::uint32_t*>(bytes);
      for (int x = 0; x < width; ++x) nonBlack += (row[x] & 0xffffff) != 0;
    } else {
      for (int x = 0; x < width; ++x) nonBlack += (XGetPixel(image, x, y) & 0xffffff) != 0;
    }
  }
  XDestroyImage(image);
  return static_cast<double>(nonBlack) / (static_cast<double>(width) * height);
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  Display* d = XOpenDisplay(nullptr);
  if (!d) Usage("cannot open the display named by DISPLAY");
  XSetErrorHandler(IgnoreErrors);
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(d, &damageEvent, &damageError)) Usage("the X server has no DAMAGE extension");
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);

  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (!o.cwd.empty() && chdir(o.cwd.c_str()) != 0) _exit(126);
    const int fd = open(o.log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    execv(o.command[0], o.command.data());
    _exit(127);
  }

  Window target = 0;
  double mappedMs = -1, paintedMs = -1, nonBlack = 0;
  std::vector<Damage> damages;
  const int fd = ConnectionNumber(d);
  while (paintedMs < 0) {
    if (MsSince(start) > o.timeout * 1000) {
      std::printf("error=timeout mapped_ms=%.1f\n", mappedMs);
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return 2;
    }
    if (ChildGone(pid)) {
      std::printf("error=exited\n");
      return 3;
    }
    if (!XPending(d)) {
      pollfd p{fd, POLLIN, 0};
      poll(&p, 1, 20);
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
      // Watched from birth, so the first drawing after the map cannot slip past.
      damages.push_back(XDamageCreate(d, e.xcreatewindow.window, XDamageReportNonEmpty));
    } else if (e.type == MapNotify && e.xmap.event == root && !target) {
      XWindowAttributes a;
      if (XGetWindowAttributes(d, e.xmap.window, &a) && a.width == o.width && a.height == o.height &&
          OwnedBy(d, e.xmap.window, pid) && TitleMatches(d, e.xmap.window, o.title)) {
        target = e.xmap.window;
        mappedMs = MsSince(start);
      }
    } else if (e.type == damageEvent + XDamageNotify) {
      const auto* de = reinterpret_cast<XDamageNotifyEvent*>(&e);
      if (!target || de->drawable != target) continue;
      const double at = MsSince(start);
      // The server may clear the window to black when it maps it; only the program's own drawing counts.
      XDamageSubtract(d, de->damage, None, None);
      nonBlack = NonBlackShare(d, target, o.width, o.height);
      if (nonBlack >= kPaintedShare) paintedMs = at;
    }
  }
  const long hwm = StatusKb(pid, "VmHWM");
  const long rss = StatusKb(pid, "VmRSS");
  std::printf("start_us=%lld\n", static_cast<long long>(
      std::chrono::duration_cast<std::chrono::microseconds>(start.time_since_epoch()).count()));
  std::printf("mapped_ms=%.1f\npainted_ms=%.1f\nnonblack=%.3f\nhwm_kb=%ld\nrss_kb=%ld\n", mappedMs, paintedMs,
              nonBlack, hwm, rss);
  std::fflush(stdout);
  for (Damage damage : damages) XDamageDestroy(d, damage);
  XSync(d, False);

  int rc = 0;
  if (o.idle > 0) {
    std::this_thread::sleep_for(std::chrono::duration<double>(o.settle));
    const long long before = CpuTicks(pid);
    const std::map<long, ThreadTime> first = ThreadTimes(pid);
    std::map<long, ThreadTime> last = first;
    const Clock::time_point idleStart = Clock::now();
    const auto idleEnd = idleStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.idle));
    // Read often, so that a thread that ends during the spell still counts up to its last reading.
    for (auto next = idleStart + std::chrono::milliseconds(250); next < idleEnd; next += std::chrono::milliseconds(250)) {
      std::this_thread::sleep_until(next);
      for (const auto& [tid, t] : ThreadTimes(pid)) last[tid] = t;
    }
    std::this_thread::sleep_until(idleEnd);
    const long long after = CpuTicks(pid);
    for (const auto& [tid, t] : ThreadTimes(pid)) last[tid] = t;
    const double wall = MsSince(idleStart);
    long long runNs = 0, slices = 0;
    std::string perThread;
    for (const auto& [tid, t] : last) {
      const auto was = first.find(tid);
      const long long ns = t.runNs - (was == first.end() ? 0 : was->second.runNs);
      runNs += ns;
      slices += t.slices - (was == first.end() ? 0 : was->second.slices);
      perThread += (perThread.empty() ? "" : ",") + t.name + ":" + std::to_string(ns);
    }
    if (before < 0 || after < 0 || ChildGone(pid)) {
      std::printf("error=exited_while_idle\n");
      return 3;
    }
    std::printf("idle_cpu_ms=%.0f\nidle_run_ns=%lld\nidle_wakeups=%lld\nidle_threads=%s\nidle_wall_ms=%.0f\n"
                "hwm_idle_kb=%ld\nthreads_idle=%ld\n",
                static_cast<double>(after - before) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK)), runNs, slices,
                perThread.c_str(), wall, StatusKb(pid, "VmHWM"), StatusKb(pid, "Threads"));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(d);
  return rc;
}
