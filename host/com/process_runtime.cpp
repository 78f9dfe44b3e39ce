/*
 * A function-local static builds the runtime once, even when first calls coincide.
 */
#include "host/com/process_runtime.h"

#include "host/container/runtime.h"

namespace host::com {

Runtime& ProcessRuntime() {
  static Runtime runtime;
  return runtime;
}

}  // namespace host::com
