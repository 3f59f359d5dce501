// The names of the menu entries that are enabled now, in build order.
#pragma once

#include <QStringList>

#include "app/Menu.h"

namespace testsupport {

inline QStringList EnabledEntries() {
  QStringList on;
  for (const auto& item : Menu::instance().Items())
    if (item->ItemKind() != MenuItem::Kind::Title && item->ItemKind() != MenuItem::Kind::Separator &&
        item->Enabled())
      on << item->Name();
  return on;
}

}  // namespace testsupport
