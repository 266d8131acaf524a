#pragma once
// A list of callbacks that something announces to. Listeners added or removed while the event
// is being raised take effect from the next raise, so a listener may remove itself.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  ListenerId AddListener(Listener listener) {
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  bool Empty() const { return listeners_.empty(); }

  void Invoke(Args... args) const {
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& entry : snapshot) entry.listener(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace engine
