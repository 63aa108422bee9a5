#pragma once
#include <utility>

namespace toolkit {

// A test seam: while an object of a class derived from this lives, the value it holds steers the program. The
// objects alive form a stack of their own per class, newest first; each leaves it when it goes, in whatever order.
template <typename Derived, typename Value>
class ScopedOverride {
 public:
  explicit ScopedOverride(Value value) : value_(std::move(value)), below_(Top()) { Top() = this; }
  ~ScopedOverride() {
    ScopedOverride** link = &Top();
    while (*link != this) link = &(*link)->below_;
    *link = below_;
  }
  ScopedOverride(const ScopedOverride&) = delete;
  ScopedOverride& operator=(const ScopedOverride&) = delete;

  // The newest alive, or nullptr.
  static const Derived* Newest() { return static_cast<const Derived*>(Top()); }
  // The one made before this that is still alive, or nullptr.
  const Derived* Below() const { return static_cast<const Derived*>(below_); }
  const Value& Held() const { return value_; }

 private:
  static ScopedOverride*& Top() {
    static ScopedOverride* top = nullptr;
    return top;
  }

  Value value_;
  ScopedOverride* below_;
};

}  // namespace toolkit
