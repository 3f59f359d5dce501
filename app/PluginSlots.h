// The program's table of plug-in entry points: 179 slots, each bound once at
// start-up by its exact declaration text through the plug-in host.
//
//   slot 0         "SetMouse(x as Integer,y as Integer)": our own pointer
//                  positioning, registered with the host before binding, so it
//                  is always bound;
//   slots 1..10    the ten module functions of the number library that the
//                  Polynomial window calls;
//   slots 11..178  the five value classes of the number library, each block
//                  "<Class>.__init", "<Class>.__exit", then "<Class>." + each
//                  member declaration in registration order.
//
// After binding every slot is tested. If the library could not be loaded or
// any of slots 1..178 is empty, what is missing goes to standard error and the
// polynomial solver counts as unavailable: no code may call an empty slot.
#pragma once

#include <QString>

#include <array>
#include <string>
#include <string_view>

namespace plat {
class HostSlot;
class PluginHost;
}  // namespace plat

inline constexpr int kPluginSlotCount = 179;

/// The slot of our own pointer positioning; the library's entries are found by
/// their texts (PluginSlotIndex()).
inline constexpr int kSlotSetMouse = 0;

/// The declaration texts of slots 0..178, character for character.
const std::array<const char*, kPluginSlotCount>& PluginSlotTexts();

/// The slot number of a declaration text of the table, or -1.
int PluginSlotIndex(std::string_view declarationText);

/// The file name of the number library, loaded from the program's own folder.
inline constexpr const char* kNumberLibraryFile = "libnumerant.so";

/// Registers SetMouse with `host`, loads `libraryFile` from the program's own
/// folder through it, binds the 179 slots and tests them. Writes what is
/// missing to standard error. Binding again replaces the earlier binding.
void BindPluginSlots(plat::PluginHost& host, const std::string& libraryFile = kNumberLibraryFile);

/// The program's start-up binding: the global host and libnumerant.so.
void BindPluginSlots();

/// Slot `index` (0..178); throws std::out_of_range outside the table. An empty
/// slot is returned unbound (calling it throws plat::HostException).
const plat::HostSlot& PluginSlot(int index);

/// True when the library loaded and slots 1..178 are all bound.
bool SolverAvailable();

/// What is missing for the solver, for the message "The number library could
/// not be loaded: <what is missing>. ..."; empty while the solver is available.
QString SolverMissing();

/// Drops every binding (before the host goes at finalisation); the solver is
/// unavailable afterwards.
void ReleasePluginSlots();
