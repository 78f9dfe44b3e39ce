/*
 * Turns a runtime error into what COM clients read. Both public functions widen the UTF-8 texts
 * and pass them to SetErrorObject, which leaves them as the calling thread's error object;
 * ReportError also fills the EXCEPINFO of an Invoke call.
 */
#include "host/com/com_error.h"

#include "host/automation/dispatch.h"
#include "host/platform/windows_text.h"

namespace host::com {
namespace {

void SetErrorObject(const std::wstring& description, const std::wstring& source, REFIID iid) {
  ICreateErrorInfo* create = nullptr;
  if (FAILED(::CreateErrorInfo(&create))) return;
  create->SetDescription(const_cast<LPOLESTR>(description.c_str()));
  create->SetSource(const_cast<LPOLESTR>(source.c_str()));
  create->SetGUID(iid);
  IErrorInfo* error = nullptr;
  if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&error)))) {
    ::SetErrorInfo(0, error);
    error->Release();
  }
  create->Release();
}

}  // namespace

HRESULT ReportError(int32_t number, std::string_view description, std::string_view source,
                    EXCEPINFO* info) noexcept {
  try {
    // Both texts are converted before `info` is touched, so a conversion that throws leaves it as
    // the caller passed it.
    const std::wstring text = WideFromUtf8(description);
    const std::wstring from = WideFromUtf8(source);
    if (info != nullptr) {
      *info = EXCEPINFO{};
      // Only the low 16 bits of the number are kept: error 13 becomes 0x800A000D. The strings
      // allocated below pass to the caller, who frees them.
      info->scode = static_cast<SCODE>(kFailureFacility | (number & 0xFFFF));
      info->bstrSource = ::SysAllocString(from.c_str());
      info->bstrDescription = ::SysAllocString(text.c_str());
    }
    SetErrorObject(text, from, IID_IDispatch);
  } catch (...) {
    // Out of memory while describing the error: the result alone still says it failed.
  }
  return DISP_E_EXCEPTION;
}

HRESULT ReportFailure(HRESULT result, std::string_view description,
                      std::string_view source) noexcept {
  try {
    SetErrorObject(WideFromUtf8(description), WideFromUtf8(source), IID_IUnknown);
  } catch (...) {
  }
  return result;
}

}  // namespace host::com
