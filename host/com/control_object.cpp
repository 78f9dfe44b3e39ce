#include "host/com/control_object.h"

#include <memory>

#include "host/com/com_dispatch.h"
#include "host/com/control_connections.h"
#include "host/com/process_runtime.h"
#include "host/container/control_site.h"
#include "host/container/runtime.h"
#include "host/server/class_factory.h"

namespace host::com {
namespace {

// What a control on no form stands on: the runtime's services, positions in twips.
class DetachedHolder final : public ElementHost {
 public:
  explicit DetachedHolder(Runtime& runtime) : runtime_(runtime) {}
  ElementServices& Services() const override { return runtime_; }
  float TwipsPerUnitX() const override { return 1; }
  float TwipsPerUnitY() const override { return 1; }
  ControlSurface* Surface() override { return nullptr; }

 private:
  Runtime& runtime_;
};

// The site goes before the holder it stands on.
struct ControlInstance {
  explicit ControlInstance(Runtime& runtime) : holder(runtime) {}
  DetachedHolder holder;
  std::unique_ptr<ControlSite> site;
};

// The control's events and property changes go to the sinks of the object's connection points
// while that object lives.
std::shared_ptr<ControlConnections> Connect(ControlSite& site) {
  auto connections =
      std::make_shared<ControlConnections>(site.Object().Interface(), site.Control().Events());
  std::weak_ptr<ControlConnections> weak = connections;
  site.SetEventSink([weak](DispId number, std::span<Variant> args) {
    if (auto live = weak.lock()) live->Fire(number, args);
  });
  site.SetChangeSink([weak](std::string_view name) {
    if (auto live = weak.lock()) live->Changed(name);
  });
  return connections;
}

}  // namespace

IDispatch* CreateControlObject(ClassFactory& factory, const std::string& prog_id) {
  Runtime& runtime = ProcessRuntime();
  auto instance = std::make_shared<ControlInstance>(runtime);
  instance->site = std::make_unique<ControlSite>(factory.CreateInstance(runtime), prog_id,
                                                 instance->holder, [] { return true; });
  ControlSite& site = *instance->site;
  site.InitNew();
  site.SetExtentTwips(0, 0, site.Control().DesignWidth(), site.Control().DesignHeight());
  std::shared_ptr<Dispatch> target(instance, &site.Object());
  return ComDispatch::CreateControl(std::move(target), prog_id, Connect(site));
}

}  // namespace host::com
