#pragma once
// A runtime error as a COM client receives it: DISP_E_EXCEPTION with EXCEPINFO carrying
// 0x800A0000 | number and the runtime's text, and the same text as the thread's error object.

#include <windows.h>
// After windows.h:
#include <oaidl.h>

#include <cstdint>
#include <string_view>

namespace host::com {

// Fills `info` (when given) and sets the error object; returns DISP_E_EXCEPTION.
HRESULT ReportError(int32_t number, std::string_view description, std::string_view source,
                    EXCEPINFO* info) noexcept;

// The error object for a failure outside Invoke; returns `result`.
HRESULT ReportFailure(HRESULT result, std::string_view description,
                      std::string_view source) noexcept;

}  // namespace host::com
