// The 39 help pages: their pictures in the resource file and the text
// sources they are rendered from.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <set>

#include "app/Resources.h"
#include "help/Window6.h"

namespace {

// Page k's source file, by the picture name of the page.
const char* const kNames[39] = {
    "Page1_1",  "Page1_2",  "Page1_3",  "Page2_0",  "Page2_1",  "Page2_2",  "Page2_3",  "Page2_4",
    "Page2_5",  "Page2_6",  "Page2_7",  "Page2_8",  "Page3_0",  "Page3_1",  "Page3_2",  "Page3_3",
    "Page3_4",  "Page3_5",  "Page3_6",  "Page3_7",  "Page3_8",  "Page3_9",  "Page3_10", "Page3_11",
    "Page3_12", "Page3_13", "Page3_14", "Page3_15", "Page4_0",  "Page4_1",  "Page4_2",  "Page4_3",
    "Page4_4",  "Page5_0",  "Page5_1",  "Page5_2",  "Page5_3",  "Page5_4",  "Page5_5",
};

// Reads page k's text from the help resource folder of the source tree, using the name kNames[k].
// A file that cannot be opened yields an empty string. The title test then fails at its isEmpty
// check, and every phrase check in the facts test fails.
QString Source(int k) {
  QFile f(QStringLiteral(KELDRA_TEST_SOURCE_DIR "/../app/resources/help/%1.txt").arg(QLatin1String(kNames[k])));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
  return QString::fromUtf8(f.readAll());
}

// The words of a page's text (markup, diagrams and table rules left out).
int WordCount(const QString& text) {
  int n = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    // A line whose first non-blank text is @diagram adds no words at all, however long it is.
    if (line.trimmed().startsWith(QLatin1String("@diagram"))) continue;
    QString clean = line;
    // Runs of two or more of # | ` - are removed first, which takes out table rules and heading
    // marks. Any single | or ` goes next. A lone hyphen stays, so "Auto-Conjugation" is one word.
    // Example: "| a | b |" becomes " a  b ", which counts as two words.
    clean.remove(QRegularExpression(QStringLiteral("[#|`-]{2,}|[|`]")));
    // Splitting on whitespace runs with SkipEmptyParts means leading, trailing or doubled spaces
    // add no words.
    n += static_cast<int>(clean.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
  }
  return n;
}

}  // namespace

// Each of the 39 pictures must load at 480 by 686 with no alpha channel. It must show the page
// background at (2, 2) and across its bottom 12 rows. Its bytes must differ from every earlier
// page.
TEST(HelpPages, EveryPictureIsAnOpaquePageOfItsOwn) {
  std::set<QByteArray> seen;
  for (int k = 0; k < 39; ++k) {
    SCOPED_TRACE(kNames[k]);
    const QImage& page = help::PagePicture(k);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(480, 686));
    EXPECT_FALSE(page.hasAlphaChannel());
    // The page's background, and nothing written into the bottom margin.
    EXPECT_EQ(page.pixelColor(2, 2), QColor(255, 249, 230));
    bool marginClear = true;
    // y runs from 674 to 685, the last 12 pixel rows of the 686-row page.
    for (int y = 686 - 12; y < 686; ++y)
      for (int x = 0; x < 480; ++x)
        if (page.pixelColor(x, y) != QColor(255, 249, 230)) marginClear = false;
    EXPECT_TRUE(marginClear);
    // Both sides are converted to one fixed format before their bytes are taken. Equal pictures
    // then compare equal whatever format each was decoded in.
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    const QByteArray bytes(reinterpret_cast<const char*>(rgb.constBits()), static_cast<int>(rgb.sizeInBytes()));
    // insert reports false in .second when an earlier page already put the same bytes into the
    // set.
    EXPECT_TRUE(seen.insert(bytes).second) << "same picture as another page";
  }
}

TEST(HelpPages, SourcesStartWithTheEntryTitleAndAreOfHelpfulLength) {
  const auto& titles = help::EntryTexts();
  for (int k = 0; k < 39; ++k) {
    SCOPED_TRACE(kNames[k]);
    const QString text = Source(k);
    ASSERT_FALSE(text.isEmpty());
    // trimmed() drops blank lines before the text first, so section 0 is the first line that has
    // content.
    const QString first = text.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    // Both sides are trimmed, so a title may carry leading or trailing spaces on either side.
    EXPECT_EQ(first, titles[static_cast<size_t>(k)].trimmed());
    const int words = WordCount(text);
    // The word count, from WordCount above, must lie between 120 and 350 inclusive.
    EXPECT_GE(words, 120);
    EXPECT_LE(words, 350);
    // The check matches substrings, so "Cmd" inside a longer word also fails it.
    EXPECT_FALSE(text.contains(QLatin1String("Cmd"))) << "the menu modifier is Ctrl here";
  }
}

// Key facts each page must state, as the program does them.
TEST(HelpPages, PagesStateTheProgramsFacts) {
  // A page index into kNames with the phrases its text must hold. Index 11, for example, is
  // Page2_8. Pages not listed here are checked only by the two tests above.
  struct Facts {
    int page;
    std::vector<const char*> phrases;
  };
  const Facts table[] = {
      {0, {"root locus", "START", "Polynomial"}},
      {1, {"20 poles", "1 + K", "1 - K", "K* = "}},
      {2, {"Ctrl", "6 decimals"}},
      {4, {"Caps Lock", "Auto-Conjugation (Caps Lock) ON", "12"}},
      {6, {"SOLVE", "200-bit", "Caution !", "-2", "-1"}},
      {7, {"Ctrl+R", "5"}},
      {8, {"Ctrl+Z", "Input Set 1"}},
      {9, {"Ctrl+X"}},
      {11, {"You have not specified all the boundaries.", "The specified boundaries do not make sense.",
            "Too many loci.", "System cannot be plotted.", "Boundary Error", "314.16"}},
      {12, {"Ctrl+S", "Ctrl+C", "K = "}},
      {13, {"Ctrl+P", "10"}},
      {14, {"Ctrl+G", "2.5e1", "RL Gain at flag = ", "Cancel"}},
      {15, {"Ctrl+L", "0.9", "0.1"}},
      {16, {"Ctrl+T", "MAXIMUM NUMBER OF TRACES REACHED", "Shift"}},
      {17, {"Ctrl+F", "Frequency plot not available.", "dB"}},
      {18, {"Ctrl+W"}},
      {19, {"Ctrl+A", "Program limit of 20 poles would be exceeded."}},
      {20, {"Ctrl+D", "Esc"}},
      {21, {"Ctrl+M", "Control"}},
      {22, {"Ctrl+O"}},
      {24, {"6", "Space"}},
      {25, {"1/200", "1/20", "Shift"}},
      {26, {"Esc"}},
      {29, {"Shift", "5000"}},
      {30, {"Up", "Down"}},
      {34, {"MAX FREQUENCY FIXED AT Fs/2 FOR SAMPLED DATA SYSTEMS", "0.001", "1000"}},
      {35, {"6", "4"}},
      {36, {"20", "500", "Up", "Down"}},
  };
  for (const Facts& f : table) {
    SCOPED_TRACE(kNames[f.page]);
    const QString text = Source(f.page);
    // Backticks are removed, and every whitespace run, line breaks included, becomes one space. A
    // phrase therefore still matches when the source wraps it over two lines or marks part of it
    // as code.
    const QString flat = QString(text).replace(QLatin1Char('`'), QString()).simplified();
    // contains is case-sensitive and matches anywhere. A short phrase such as "5" or "-1" is met
    // by any occurrence, even inside a longer number.
    for (const char* phrase : f.phrases)
      EXPECT_TRUE(flat.contains(QString::fromUtf8(phrase))) << "missing: " << phrase;
  }
}
