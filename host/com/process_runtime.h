#pragma once
// The control runtime of a process whose controls COM clients create: there is no front end to
// make one, so the library makes it on first use, with the per-user files.

namespace host {
class Runtime;
}

namespace host::com {

Runtime& ProcessRuntime();

}  // namespace host::com
