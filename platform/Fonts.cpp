/*
 * Maps a font name to one of three installed families and builds pixel-sized fonts from it. The
 * families are picked once per process from the font database; after that each FontFamily call
 * only compares the trimmed name, ignoring case, against fixed monospace and serif names, and
 * anything else gets the sans face.
 */
#include "platform/Fonts.h"

#include <QFontDatabase>

namespace plat {

namespace {

// The face with the metrics the layout was drawn for when it is installed,
// else the DejaVu face of the same kind.
struct Faces {
  QString sans, mono, serif;
};

QString Installed(const QString& face, const QString& fallback) {
  return QFontDatabase::hasFamily(face) ? face : fallback;
}

const Faces& InstalledFaces() {
  // Built on first use and then kept, so faces installed after that first call are not seen.
  static const Faces faces{
      Installed(QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")),
      Installed(QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")),
      Installed(QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"))};
  return faces;
}

bool Named(const QString& n, const char* name) {
  return n.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString FontFamily(const QString& name) {
  const QString n = name.trimmed();
  const Faces& faces = InstalledFaces();
  if (Named(n, "Courier") || Named(n, "Courier New") || Named(n, "Monaco")) return faces.mono;
  if (Named(n, "Times New Roman") || Named(n, "Times")) return faces.serif;
  return faces.sans;
}

QFont MakeFont(const QString& name, int sizePx, bool bold, bool italic, bool underline,
               bool crisp) {
  QFont f(FontFamily(name));
  // Zero or negative sizes take kDefaultTextSize, so a size of 0 gives 12 px.
  f.setPixelSize(sizePx > 0 ? sizePx : kDefaultTextSize);
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  f.setKerning(false);
  if (crisp) f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

}  // namespace plat
