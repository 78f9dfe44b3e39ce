/*
 * Sets up the runtime that forms share, together with the two things they check on entry: the id
 * of the constructing thread and a life token. RegistryFile, OpenDisplay and OnHandlerError accept
 * only that thread. Errors from a form's handlers come back through ReportHandlerError to the
 * current sink.
 */
#include "formhost/application.h"

#include <iostream>

#include "api/boundary.h"
#include "api/caller_check.h"
#include "host/container/runtime.h"
#include "host/window/sdl_window.h"

namespace formhost {
namespace {

void PrintHandlerError(const RuntimeError& error, std::string_view where) {
  std::cerr << "formhost: error " << error.Number() << " in " << where << ": "
            << error.Description() << "\n";
}

// An empty name keeps the runtime's default for that file alone, so either one can be replaced
// without the other.
host::RuntimeFiles FilesOf(const ApplicationFiles& files) {
  host::RuntimeFiles chosen = host::RuntimeFiles::Default();
  if (!files.registry_file.empty()) chosen.registry = PathOfUtf8(files.registry_file);
  if (!files.settings_file.empty()) chosen.settings = PathOfUtf8(files.settings_file);
  return chosen;
}

}  // namespace

Application::Application() : Application(ApplicationFiles{}) {}

Application::Application(const ApplicationFiles& files)
    : thread_(std::this_thread::get_id()),
      life_(std::make_shared<const int>(0)),
      runtime_(Guarded([&] { return std::make_unique<host::Runtime>(FilesOf(files)); })),
      on_handler_error_(PrintHandlerError) {}

Application::~Application() = default;

std::string Application::RegistryFile() const {
  CheckThread(thread_);
  // The UTF-8 bytes are copied one by one from char8_t to char, the reverse of PathOfUtf8.
  const std::u8string path = runtime_->Classes().File().File().u8string();
  return std::string(path.begin(), path.end());
}

bool Application::DisplayAvailable() {
  return host::DisplayAvailable();
}

void Application::OpenDisplay() {
  CheckThread(thread_);
  std::string reason;
  if (!host::OpenDisplayFor(*runtime_, reason)) throw RuntimeError(host::kErrInvalidCall, reason);
}

void Application::OnHandlerError(HandlerErrorSink sink) {
  CheckThread(thread_);
  // An empty sink brings back printing, so ReportHandlerError can call the sink untested.
  on_handler_error_ = sink ? std::move(sink) : HandlerErrorSink(PrintHandlerError);
}

void Application::ReportHandlerError(const RuntimeError& error, std::string_view where) const {
  on_handler_error_(error, where);
}

}  // namespace formhost
