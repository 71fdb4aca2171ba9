// Base of everything that lives in the scene tree. Each object carries a lifetime token, so
// tweens, routines, delayed calls and event callbacks can hold it weakly (Ref<T>) and notice
// when it is gone instead of touching freed memory.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace engine {

namespace detail {
// Blocks for the lifetime tokens' shared state and for the objects themselves (Object.cpp):
// small ones come from slabs, a free list per size.
void* TakeTokenBlock(size_t bytes);
void GiveTokenBlock(void* p, size_t bytes);
void* TakeObjectBlock(size_t bytes);
void GiveObjectBlock(void* p, size_t bytes);

template <typename T>
struct TokenAllocator {
  using value_type = T;
  TokenAllocator() = default;
  template <typename U>
  TokenAllocator(const TokenAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(TakeTokenBlock(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { GiveTokenBlock(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const TokenAllocator<U>&) const {
    return true;
  }
};

// The same for the objects' own small lists (a node's children and components).
template <typename T>
struct ObjectAllocator {
  using value_type = T;
  ObjectAllocator() = default;
  template <typename U>
  ObjectAllocator(const ObjectAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(TakeObjectBlock(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { GiveObjectBlock(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const ObjectAllocator<U>&) const {
    return true;
  }
};
}  // namespace detail

class Object {
 public:
  Object() : _life(std::allocate_shared<char>(detail::TokenAllocator<char>{}, 0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Every node and component is made from the slabs (the size is that of the object's own
  // class: the destructor is virtual). Over-aligned classes go to the general heap.
  static void* operator new(size_t bytes) { return detail::TakeObjectBlock(bytes); }
  static void* operator new(size_t bytes, std::align_val_t align) {
    return ::operator new(bytes, align);
  }
  static void operator delete(void* p, size_t bytes) { detail::GiveObjectBlock(p, bytes); }
  static void operator delete(void* p, size_t bytes, std::align_val_t align) {
    (void)bytes;  // the unsized form: clang declares the sized one only with -fsized-deallocation
    ::operator delete(p, align);
  }

  std::weak_ptr<char> LifeToken() const { return _life; }
  // True once Destroy was asked for (the object itself goes at the end of the frame).
  bool IsDestroyPending() const { return _destroyPending; }

 protected:
  bool _destroyPending = false;

 private:
  std::shared_ptr<char> _life;
  friend class App;
};

// A weak reference: Get() is null once the object has been destroyed.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : _object(object), _token(object ? object->LifeToken() : std::weak_ptr<char>{}) {}
  T* Get() const { return _token.expired() ? nullptr : _object; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Expired() const { return _token.expired(); }
  // Identity, valid even after the object is gone (for comparisons only).
  const void* Address() const { return _object; }

 private:
  T* _object = nullptr;
  std::weak_ptr<char> _token;
};

}  // namespace engine
