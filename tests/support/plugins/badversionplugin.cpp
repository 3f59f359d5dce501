// A plug-in that registers before it reports its interface version.
#include "platform/PluginApi.h"

namespace {
PluginClassDefinition EarlyClass{};
}

extern "C" __attribute__((visibility("default"))) void PluginMain(PluginResolver resolver) {
  EarlyClass = {PLUGIN_INTERFACE_VERSION, "Early", nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, {}};
  reinterpret_cast<PluginRegisterClassFn>(resolver(PLUGIN_SVC_REGISTER_CLASS))(&EarlyClass);
  reinterpret_cast<PluginReportVersionFn>(resolver(PLUGIN_SVC_REPORT_VERSION))(PLUGIN_INTERFACE_VERSION);
}
