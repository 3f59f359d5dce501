// The font names the windows use resolve to installed faces with the
// character widths the layout was drawn for, and to DejaVu when those faces
// are missing.
#include <QCoreApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Fonts.h"

namespace {

struct Face {
  const char* name;
  const char* family;    // the face it must resolve to
  const char* fallback;  // the face when the Liberation faces are missing
};
const Face kFaces[] = {
    {"Helvetica", "Liberation Sans", "DejaVu Sans"},
    {"Geneva", "Liberation Sans", "DejaVu Sans"},
    {"System", "Liberation Sans", "DejaVu Sans"},
    {"Courier", "Liberation Mono", "DejaVu Sans Mono"},
    {"Monaco", "Liberation Mono", "DejaVu Sans Mono"},
    {"Times", "Liberation Serif", "DejaVu Serif"},
    {"Times New Roman", "Liberation Serif", "DejaVu Serif"},
};

// Checks that the faces the fonts actually draw with (after fontconfig's
// substitutions) are the ones expected.
void ExpectResolvedFaces(bool fallback) {
  for (const Face& f : kFaces) {
    const QString want = QString::fromLatin1(fallback ? f.fallback : f.family);
    EXPECT_EQ(plat::FontFamily(QString::fromLatin1(f.name)).toStdString(), want.toStdString()) << f.name;
    for (bool bold : {false, true})
      for (bool crisp : {false, true}) {
        const QFontInfo info(plat::MakeFont(QString::fromLatin1(f.name), 9, bold, false, false, crisp));
        EXPECT_EQ(info.family().toStdString(), want.toStdString()) << f.name << (bold ? " bold" : "") << (crisp ? " crisp" : "");
        EXPECT_EQ(info.bold(), bold) << f.name;
        EXPECT_EQ(info.pixelSize(), 9) << f.name;
      }
  }
}

}  // namespace

TEST(Fonts, EachNameResolvesToItsMetricCompatibleFace) { ExpectResolvedFaces(false); }

// The widths of the faces the layout was drawn for, in thousandths of an em:
// a digit is 556 in the sans face and 500 in the serif face, every character
// 600 in the fixed-width face, "+" 584 and the space 278 in the sans face.
TEST(Fonts, CharacterWidthsAreThoseTheLayoutWasDrawnFor) {
  const struct {
    const char* name;
    const char* text;
    double thousandths;
  } cases[] = {
      {"Helvetica", "0123456789", 10 * 556},
      {"Geneva", "0123456789", 10 * 556},
      {"Helvetica", "+ 123456", 584 + 278 + 6 * 556},
      {"Courier", "0.3(/T)", 7 * 600},
      {"Times", "0123456789", 10 * 500},
  };
  for (const auto& c : cases) {
    const QFontMetricsF fm(plat::MakeFont(QString::fromLatin1(c.name), 100));
    EXPECT_NEAR(fm.horizontalAdvance(QString::fromLatin1(c.text)), c.thousandths / 10.0, 0.5) << c.name << " " << c.text;
  }
  // The list column's widest entry at the list's size: 37.8 px, inside the
  // 38 px the column leaves after its indent.
  const QFontMetricsF list(plat::MakeFont(QStringLiteral("Helvetica"), 9, false, false, false, true));
  EXPECT_LE(list.horizontalAdvance(QStringLiteral("+ 123456")), 38.0);
}

// Run in a child process whose font configuration holds the DejaVu faces only.
TEST(Fonts, DejaVuStandsInWhenTheLiberationFacesAreMissing) {
  if (qEnvironmentVariableIsSet("KELDRA_FONTS_CHILD")) {
    ExpectResolvedFaces(true);
    return;
  }
  const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu");
  if (!QFile::exists(dejavu + QStringLiteral("/DejaVuSans.ttf"))) GTEST_SKIP() << "no DejaVu fonts in " << dejavu.toStdString();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile conf(dir.filePath(QStringLiteral("fonts.conf")));
  ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
  conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                            "<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                 .arg(dejavu, dir.filePath(QStringLiteral("cache")))
                 .toUtf8());
  conf.close();
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("KELDRA_FONTS_CHILD"), QStringLiteral("1"));
  env.insert(QStringLiteral("FONTCONFIG_FILE"), conf.fileName());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
  env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=Fonts.DejaVuStandsInWhenTheLiberationFacesAreMissing")});
  ASSERT_TRUE(child.waitForFinished(120000));
  const QString out = QString::fromLocal8Bit(child.readAll());
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}
