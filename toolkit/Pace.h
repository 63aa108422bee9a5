#pragma once
#include <functional>
#include <optional>

namespace toolkit {

// The program's waits. The game keeps the real pace; tests steer it through a Pace::Override.
class Pace {
 public:
  using Sleeper = std::function<void(int milliseconds)>;

  // Blocks the thread without handling events.
  static void Sleep(int milliseconds);
  // The interval a timer of the given period really waits.
  static int TimerInterval(int milliseconds);

  // While alive, replaces the sleeper (an empty one sleeps for real), the timer scale (1.0 is the real pace) or both;
  // what it leaves alone comes from the overrides made before it. When it goes, what held without it is back.
  class Override {
   public:
    explicit Override(Sleeper sleeper);
    explicit Override(double timerScale);
    Override(Sleeper sleeper, double timerScale);
    ~Override();
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

   private:
    friend class Pace;
    Override(std::optional<Sleeper> sleeper, std::optional<double> timerScale);

    std::optional<Sleeper> sleeper_;
    std::optional<double> timerScale_;
    Override* below_;  // the override made before this one that is still alive
  };

 private:
  static Override*& Newest();
};

}  // namespace toolkit
