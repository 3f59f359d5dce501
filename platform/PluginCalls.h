// Calls into plug-in functions through their exact C types.
//
// A plug-in registers every function as an untyped PluginFunction; calling it
// through any other type than its own is undefined. When a declaration is
// registered, the host looks up the calling form of its C types (object first
// for a class member, then the declared parameters, and the result) and keeps
// the caller for that form with the entry. The caller converts the function
// back to its own type and calls it. A declaration whose form the host does not
// serve is refused at registration.
//
// C types by declared kind: an object is PluginObject; a String parameter is
// const PluginString* (borrowed for the call), a String result PluginString*;
// Integer and Boolean are int32_t; Double is double.
#pragma once

#include "platform/PluginApi.h"
#include "platform/PluginHost.h"

#include <cstddef>
#include <cstdint>

namespace plat {

// One argument or result in its C form.
union HostCValue {
  void* p;
  std::int32_t i;
  double d;
};

using HostCaller = void (*)(PluginFunction fn, const HostCValue* args, HostCValue* result);

// The most arguments (self included) any calling form takes.
inline constexpr std::size_t kHostMaxArgs = 6;

// The caller for a result kind and argument kinds, or null when the host serves
// no such form. Served: every form of up to two arguments, and the longer forms
// of the program's own plug-ins.
HostCaller FindHostCaller(HostKind result, const HostKind* args, std::size_t count);

}  // namespace plat
