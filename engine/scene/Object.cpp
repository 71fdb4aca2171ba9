#include "engine/scene/Object.h"

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

namespace engine {
namespace {

// Lifetime tokens come from slabs of equal blocks with a free list: every node and component
// has one, so a board of thousands of tiles frees thousands at once, and a block handed back
// here costs a push instead of a trip through the general heap. A token can be let go on
// another thread (a weak reference held by a worker), hence the lock. The slabs live as long as
// the program (tokens can outlive static destructors), and the largest number of objects alive
// at once is what they ever hold.
class TokenSlabs {
 public:
  static constexpr size_t BLOCK = 32;
  static constexpr size_t PER_SLAB = 1024;

  static TokenSlabs& Get() {
    static auto* slabs = new TokenSlabs;  // never destroyed, see above
    return *slabs;
  }

  void* Take() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_free) Grow();
    Block* b = _free;
    _free = b->next;
    return b;
  }
  void Give(void* p) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto* b = static_cast<Block*>(p);
    b->next = _free;
    _free = b;
  }

 private:
  union Block {
    Block* next;
    alignas(std::max_align_t) unsigned char bytes[BLOCK];
  };
  void Grow() {
    _slabs.emplace_back(new Block[PER_SLAB]);
    Block* slab = _slabs.back().get();
    // Handed out in address order, so tokens made one after another sit side by side.
    for (size_t k = PER_SLAB; k-- > 0;) {
      slab[k].next = _free;
      _free = &slab[k];
    }
  }

  std::mutex _mutex;
  Block* _free = nullptr;
  std::vector<std::unique_ptr<Block[]>> _slabs;
};

}  // namespace

void* detail::TakeTokenBlock(size_t bytes) {
  if (bytes > TokenSlabs::BLOCK) return ::operator new(bytes);
  return TokenSlabs::Get().Take();
}

void detail::GiveTokenBlock(void* p, size_t bytes) {
  if (bytes > TokenSlabs::BLOCK) {
    ::operator delete(p);
    return;
  }
  TokenSlabs::Get().Give(p);
}

}  // namespace engine
