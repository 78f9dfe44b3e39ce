/*
 * One atomic counter takes both objects and locks: two objects and one lock make 3, and three
 * decrements free the module.
 */
#include "host/com/module_count.h"

#include <atomic>

namespace host::com {
namespace {

std::atomic<long>& Count() {
  static std::atomic<long> count{0};
  return count;
}

}  // namespace

void ObjectCreated() {
  ++Count();
}

void ObjectDestroyed() {
  --Count();
}

void LockModule(bool lock) {
  if (lock) {
    ++Count();
  } else {
    --Count();
  }
}

bool ModuleInUse() {
  return Count() > 0;
}

}  // namespace host::com
