#pragma once
// Keeps a list of every live instance of a component type, so the renderer and the audio
// pass can walk them each frame without searching the whole scene.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace engine {

template <class T>
class Registered {
  using Entries = std::vector<Registered*>;

 public:
  // The live instances as T, walked in creation order.
  class View {
   public:
    class iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = T*;
      using difference_type = std::ptrdiff_t;
      using pointer = T**;
      using reference = T*;

      iterator() = default;
      explicit iterator(typename Entries::const_iterator at) : at(at) {}
      T* operator*() const { return static_cast<T*>(*at); }
      iterator& operator++() {
        ++at;
        return *this;
      }
      iterator operator++(int) {
        iterator before = *this;
        ++at;
        return before;
      }
      bool operator==(const iterator&) const = default;

     private:
      typename Entries::const_iterator at;
    };

    explicit View(const Entries& entries) : entries(entries) {}
    iterator begin() const { return iterator(entries.begin()); }
    iterator end() const { return iterator(entries.end()); }
    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }
    T* front() const { return static_cast<T*>(entries.front()); }
    T* back() const { return static_cast<T*>(entries.back()); }

   private:
    const Entries& entries;
  };

  // In creation order; includes inactive and disabled ones.
  static View All() { return View(List()); }

 protected:
  // The list holds the base: while it is being built (or torn down) the T around it is not
  // there yet (or any more), so it becomes a T only when the list is walked.
  Registered() { List().push_back(this); }
  ~Registered() { std::erase(List(), this); }
  Registered(const Registered&) = delete;
  Registered& operator=(const Registered&) = delete;

 private:
  static Entries& List() {
    static Entries list;
    return list;
  }
};

}  // namespace engine
