/*
 * Builds the open and save dialog name filter for a file type, and creates and releases the one
 * shared text type that FileTypes::pText holds between start-up and shut-down.
 */
#include "app/FileTypes.h"

#include <QStringList>

QString FileType::NameFilter() const {
  QString caption = Name;
  if (!caption.isEmpty()) caption[0] = caption[0].toUpper();
  QStringList patterns;
  // Example: Extensions "txt; .in" gives the patterns "*.txt" and "*.in", so "Text (*.txt *.in)";
  // the empty Extensions that Init sets gives "Text (*)".
  for (const QString& ext : Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString e = ext.trimmed();
    if (!e.isEmpty()) patterns << QStringLiteral("*.") + (e.startsWith(QLatin1Char('.')) ? e.mid(1) : e);
  }
  if (patterns.isEmpty()) patterns << QStringLiteral("*");
  return caption + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

namespace FileTypes {

void Init() {
  auto type = std::make_unique<FileType>();
  type->Name = QStringLiteral("text");
  type->Extensions = QString();
  type->MacType = QStringLiteral("TEXT");
  type->MacCreator = QStringLiteral("R*ch");
  pText = std::move(type);
}

void Release() { pText.reset(); }

}  // namespace FileTypes
