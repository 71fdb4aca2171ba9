#include "engine/scene/Object.h"

#include <array>
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

namespace engine {
namespace {

// Nodes, components and their lifetime tokens come from slabs of equal blocks, one free list
// per size (a multiple of 16 bytes, up to MAX): a board of thousands of tiles frees them all at
// once, and a block handed back here costs a push instead of a trip through the general heap
// (no coalescing of neighbours), and objects of one kind sit side by side, so a walk over them
// touches fewer cache lines. A token can be let go on another thread (a weak reference held by
// a worker), hence a lock per size. The slabs live as long as the program (tokens can outlive
// static destructors), and the largest number of blocks of a size alive at once is what they
// ever hold.
class Slabs {
 public:
  static constexpr size_t GRAIN = 16;
  static constexpr size_t MAX = 1024;
  static constexpr size_t SLAB_BYTES = 64 * 1024;

  static Slabs& Get() {
    static auto* slabs = new Slabs;  // never destroyed, see above
    return *slabs;
  }
  static bool Fits(size_t bytes) { return bytes > 0 && bytes <= MAX; }

  void* Take(size_t bytes) {
    List& list = _lists[Class(bytes)];
    std::lock_guard<std::mutex> lock(list.mutex);
    if (!list.free) Grow(list, (Class(bytes) + 1) * GRAIN);
    Block* b = list.free;
    list.free = b->next;
    return b;
  }
  void Give(void* p, size_t bytes) {
    List& list = _lists[Class(bytes)];
    std::lock_guard<std::mutex> lock(list.mutex);
    auto* b = static_cast<Block*>(p);
    b->next = list.free;
    list.free = b;
  }

 private:
  struct Block {
    Block* next;
  };
  struct List {
    std::mutex mutex;
    Block* free = nullptr;
    std::vector<void*> slabs;  // kept so the memory stays reachable
  };
  static size_t Class(size_t bytes) { return (bytes - 1) / GRAIN; }
  static void Grow(List& list, size_t block) {
    const size_t count = SLAB_BYTES / block;
    auto* slab = static_cast<unsigned char*>(
        ::operator new (count* block, std::align_val_t{alignof(std::max_align_t)}));
    list.slabs.push_back(slab);
    // Handed out in address order, so objects made one after another sit side by side.
    for (size_t k = count; k-- > 0;) {
      auto* b = reinterpret_cast<Block*>(slab + k * block);
      b->next = list.free;
      list.free = b;
    }
  }

  std::array<List, MAX / GRAIN> _lists;
};

// Under AddressSanitizer objects come from the general heap, so a use after free is still
// caught; the tokens keep their slabs (nothing reads a token once it is freed).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kObjectSlabs = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kObjectSlabs = false;
#else
constexpr bool kObjectSlabs = true;
#endif
#else
constexpr bool kObjectSlabs = true;
#endif

}  // namespace

void* detail::TakeTokenBlock(size_t bytes) {
  if (!Slabs::Fits(bytes)) return ::operator new(bytes);
  return Slabs::Get().Take(bytes);
}

void detail::GiveTokenBlock(void* p, size_t bytes) {
  if (!Slabs::Fits(bytes)) {
    ::operator delete(p);
    return;
  }
  Slabs::Get().Give(p, bytes);
}

void* detail::TakeObjectBlock(size_t bytes) {
  if (!kObjectSlabs || !Slabs::Fits(bytes)) return ::operator new(bytes);
  return Slabs::Get().Take(bytes);
}

void detail::GiveObjectBlock(void* p, size_t bytes) {
  if (!kObjectSlabs || !Slabs::Fits(bytes)) {
    ::operator delete(p);
    return;
  }
  Slabs::Get().Give(p, bytes);
}

}  // namespace engine
