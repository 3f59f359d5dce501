#include "platform/Fonts.h"

namespace plat {

QString FontFamily(const QString& name) {
  const QString n = name.trimmed();
  if (n.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0 ||
      n.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0 ||
      n.compare(QLatin1String("Monaco"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("DejaVu Sans Mono");
  if (n.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0 ||
      n.compare(QLatin1String("Times"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("DejaVu Serif");
  return QStringLiteral("DejaVu Sans");
}

QFont MakeFont(const QString& name, int sizePx, bool bold, bool italic, bool underline,
               bool crisp) {
  QFont f(FontFamily(name));
  f.setPixelSize(sizePx > 0 ? sizePx : kDefaultTextSize);
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  f.setKerning(false);
  if (crisp) f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

}  // namespace plat
