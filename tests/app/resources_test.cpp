// The resource catalogue: ids and kinds, load-once keep slots, missing
// resources, and the generated assets themselves (pictures, sounds, cursors,
// help pages).
#include <gtest/gtest.h>

#include <QBitmap>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "app/Resources.h"
#include "platform/ServiceDoubles.h"

using Resources::Kind;

namespace {

// A reader over the real resource file that counts what it is asked for and
// can be told to lack some resources.
struct CountingReader {
  // Counts the reader's calls for each kind and id. Unlike `order`, the tests never clear it, so a
  // repeated request for the same resource shows up as a growing count.
  std::map<std::pair<int, int>, int> reads;
  // Every request, in the order it was made. The first test clears it before each accessor, so it
  // then holds only the reads that one call caused.
  std::vector<std::pair<Kind, int>> order;
  // Kind and id pairs that the reader answers with empty bytes, as if the resource file lacked
  // them. A test can clear it partway through so that the resources appear.
  QSet<QPair<int, int>> holes;

  // The returned function captures `this`, so this object must outlive its installation. The
  // fixture's TearDown installs `nullptr` before the `counter` member is destroyed.
  Resources::Reader reader() {
    return [this](Kind k, int id) -> QByteArray {
      // Counted before the hole check, so requests for a missing resource are counted too.
      ++reads[{int(k), id}];
      order.emplace_back(k, id);
      if (holes.contains({int(k), id})) return {};
      // When it is not a hole, the request goes to the real resource file, so the accessors get
      // genuine data to decode.
      return Resources::ReadResourceFile(k, id);
    };
  }
  // Looks the pair up with `find` rather than `operator[]`, so it stays `const` and returns 0 for
  // a pair that was never asked for, without adding it.
  int count(Kind k, int id) const {
    auto it = reads.find({int(k), id});
    return it == reads.end() ? 0 : it->second;
  }
};

// Installs the counting reader before each test. After the test it removes the reader and frees
// every kept object. Without the Release, an object kept by one test would still be loaded in the
// next, and that test would see no reads for it.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetReader(counter.reader()); }
  void TearDown() override {
    // Drops the function that points at `counter`, before `counter` itself is destroyed.
    Resources::SetReader(nullptr);
    Resources::Release();
  }
  CountingReader counter;
};

struct PictureCase {
  const char* name;
  int id;
  const QImage& (*get)();
};
// Pairs a cursor accessor with the cursor id it must read. The accessor returns the kept cursor by
// reference, so two calls can be compared by address.
struct CursorCase {
  const char* name;
  int id;
  const QCursor& (*get)();
};
// The accessor returns a non-const reference because the tests call `Play` on the sound.
struct SoundCase {
  const char* name;
  int id;
  plat::Sound& (*get)();
};

// The help pages in the viewer's contents order, with each entry's title and
// the picture that shows it.
struct PageCase {
  // The first line the help source text must carry. It is compared after trimming both sides.
  const char* title;
  const char* name;
  // The picture id the page's accessor must read.
  int id;
  const QImage& (*get)();
};

// The table is built once, on first call, and kept for the rest of the run. It follows contents
// order, not id order: `Page3_1` is 183, but `Page3_2` to `Page3_9` are 190 to 197, and `Page3_10`
// goes back to 184. It has 39 entries, which matches the distinct-page count checked below.
const std::vector<PageCase>& Pages() {
  using namespace Resources;
  static const std::vector<PageCase> pages = {
      {"Program Description", "Page1_1", 170, Page1_1},
      {"Applicability - Loop Models", "Page1_2", 171, Page1_2},
      {"Prefatory Notes", "Page1_3", 172, Page1_3},
      {"INPUT WINDOW", "Page2_0", 173, Page2_0},
      {"Entering PZ from the Keyboard", "Page2_1", 174, Page2_1},
      {"Entering PZ Graphically", "Page2_2", 175, Page2_2},
      {"Obtaining PZ from Polynomials", "Page2_3", 176, Page2_3},
      {"Random PZ", "Page2_4", 177, Page2_4},
      {"Saving Inputs to a File", "Page2_5", 178, Page2_5},
      {"Loading Inputs from a File", "Page2_6", 179, Page2_6},
      {"Clearing Inputs", "Page2_7", 180, Page2_7},
      {"Starting the Locus Plot ", "Page2_8", 181, Page2_8},
      {"ROOT LOCUS PLOT", "Page3_0", 182, Page3_0},
      {"Adding Gain Points", "Page3_1", 183, Page3_1},
      {"Adding Gain Flags", "Page3_2", 190, Page3_2},
      {"Showing Damping Lines", "Page3_3", 191, Page3_3},
      {"Displaying Transient Response", "Page3_4", 192, Page3_4},
      {"Displaying Frequency Response", "Page3_5", 193, Page3_5},
      {"Wiping Tools", "Page3_6", 194, Page3_6},
      {"Adding PZ Graphically", "Page3_7", 195, Page3_7},
      {"Deleting PZ Graphically", "Page3_8", 196, Page3_8},
      {"Moving PZ Graphically", "Page3_9", 197, Page3_9},
      {"Restoring Original PZ", "Page3_10", 184, Page3_10},
      {"Showing Order of PZ", "Page3_11", 185, Page3_11},
      {"Magnifying a Part of the Plot", "Page3_12", 186, Page3_12},
      {"Scrolling the Plane", "Page3_13", 187, Page3_13},
      {"Aborting Modes", "Page3_14", 188, Page3_14},
      {"Recalling the Input Window", "Page3_15", 189, Page3_15},
      {"TRANSIENT RESPONSE PLOT", "Page4_0", 198, Page4_0},
      {"Changing the Timebase", "Page4_1", 199, Page4_1},
      {"Changing the Vertical Scales", "Page4_2", 200, Page4_2},
      {"Recalling the Locus Plot", "Page4_3", 201, Page4_3},
      {"Recalling the Input Window", "Page4_4", 202, Page4_4},
      {"FREQUENCY RESPONSE PLOT", "Page5_0", 203, Page5_0},
      {"Changing the Frequency Scale", "Page5_1", 204, Page5_1},
      {"Changing the Number of Decades", "Page5_2", 205, Page5_2},
      {"Changing the dB Scale", "Page5_3", 206, Page5_3},
      {"Recalling the Locus Plot", "Page5_4", 207, Page5_4},
      {"Recalling the Input Window", "Page5_5", 208, Page5_5},
  };
  return pages;
}

// 24 cursors. Their ids overlap the picture and sound ids (168 to 172), which is allowed because
// each read also names the kind. `MultiplicityCursor(n)` returns `CursorN`, whatever its id is.
const std::vector<CursorCase>& Cursors() {
  using namespace Resources;
  static const std::vector<CursorCase> cursors = {
      {"BoresightCursor", 168, BoresightCursor}, {"BoxCursor", 169, BoxCursor},
      {"CrossCursor", 170, CrossCursor},         {"Cursor1", 171, Cursor1},
      {"Cursor2", 182, Cursor2},                 {"Cursor3", 184, Cursor3},
      {"Cursor4", 185, Cursor4},                 {"Cursor5", 186, Cursor5},
      {"Cursor6", 187, Cursor6},                 {"Cursor7", 188, Cursor7},
      {"Cursor8", 189, Cursor8},                 {"Cursor9", 190, Cursor9},
      {"Cursor10", 172, Cursor10},               {"Cursor11", 173, Cursor11},
      {"Cursor12", 174, Cursor12},               {"Cursor13", 175, Cursor13},
      {"Cursor14", 176, Cursor14},               {"Cursor15", 177, Cursor15},
      {"Cursor16", 178, Cursor16},               {"Cursor17", 179, Cursor17},
      {"Cursor18", 180, Cursor18},               {"Cursor19", 181, Cursor19},
      {"Cursor20", 183, Cursor20},               {"InvisCursor", 191, InvisCursor},
  };
  return cursors;
}

// The five sounds use ids 168 to 172, the same numbers as the first pictures and cursors.
const std::vector<SoundCase>& Sounds() {
  using namespace Resources;
  static const std::vector<SoundCase> sounds = {{"Sound1", 168, Sound1},
                                                {"Sound2", 169, Sound2},
                                                {"Sound3", 170, Sound3},
                                                {"Sound4", 171, Sound4},
                                                {"Sound5", 172, Sound5}};
  return sounds;
}

QString HelpSource(const char* name) {
  // The directory comes from a compile-time macro joined to the literal by string concatenation,
  // so it points into the source tree, not the build tree.
  const QString dir = QStringLiteral(KELDRA_TEST_SOURCE_DIR "/../app/resources/help/");
  QFile f(dir + name + ".txt");
  // An unopenable file gives an empty string. The help tests treat that as a failure through their
  // `isEmpty` assertions.
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QString::fromUtf8(f.readAll());
}

// Samples every second pixel in both directions, which is enough to tell a drawn picture from a
// flat fill. For the 187×132 plane that is 94 × 66 = 6204 samples.
int DistinctColours(const QImage& img) {
  QSet<QRgb> seen;
  for (int y = 0; y < img.height(); y += 2)
    for (int x = 0; x < img.width(); x += 2) seen.insert(img.pixel(x, y));
  return seen.size();
}

// ---------------------------------------------------------------------------

// Every accessor asks the resource file for its own kind and id (so the 70
// accessors, the catalogue table and the file agree), and gets an object.
TEST_F(ResourcesTest, EveryAccessorLoadsItsOwnKindAndId) {
  // Each entry is the name, the kind and id it must read, and a check that calls the accessor. The
  // lambdas copy the function pointer, so they do not depend on the table entry.
  std::vector<std::tuple<QString, Kind, int, std::function<bool()>>> all;
  all.emplace_back("PlanePicture", Kind::Picture, 168, [] { return !Resources::PlanePicture().isNull(); });
  all.emplace_back("AboutBoxPicture", Kind::Picture, 169,
                   [] { return !Resources::AboutBoxPicture().isNull(); });
  for (const PageCase& p : Pages())
    all.emplace_back(p.name, Kind::Picture, p.id, [g = p.get] { return !g().isNull(); });
  for (const SoundCase& s : Sounds())
    all.emplace_back(s.name, Kind::Sound, s.id, [g = s.get, n = s.name] { return g().id() == n; });
  for (const CursorCase& c : Cursors())
    all.emplace_back(c.name, Kind::Cursor, c.id,
                     [g = c.get] { return g().shape() == Qt::BitmapCursor && !g().pixmap().isNull(); });
  // 2 fixed pictures + 39 pages + 5 sounds + 24 cursors = 70.
  ASSERT_EQ(all.size(), 70u);

  std::map<QString, std::pair<Kind, int>> fromCatalogue;
  // Keyed by name, so each accessor is checked against its own catalogue entry whatever the
  // catalogue's order.
  for (const Resources::Entry& e : Resources::Catalogue()) fromCatalogue[QString(e.name)] = {e.kind, e.id};

  for (auto& [name, kind, id, ok] : all) {
    SCOPED_TRACE(name.toStdString());
    // Each accessor is called here for the first time in this fixture, so exactly one read is
    // expected after clearing.
    counter.order.clear();
    EXPECT_TRUE(ok()) << "resource missing or wrong";
    // `ASSERT` rather than `EXPECT`, so that `order[0]` below is never read from an empty vector.
    ASSERT_EQ(counter.order.size(), 1u);
    EXPECT_EQ(counter.order[0].first, kind);
    EXPECT_EQ(counter.order[0].second, id);
    // `ASSERT` here because `operator[]` below would otherwise insert a default entry for a name
    // the catalogue lacks.
    ASSERT_TRUE(fromCatalogue.count(name));
    EXPECT_EQ(fromCatalogue[name].first, kind);
    EXPECT_EQ(fromCatalogue[name].second, id);
  }
}

TEST_F(ResourcesTest, SecondCallReturnsTheKeptObjectWithoutReading) {
  const QImage* page = &Resources::Page3_10();
  plat::Sound* sound = &Resources::Sound3();
  const QCursor* cursor = &Resources::Cursor20();
  // Same address on the second call: the kept object is returned, not a copy or a reload.
  EXPECT_EQ(&Resources::Page3_10(), page);
  EXPECT_EQ(&Resources::Sound3(), sound);
  EXPECT_EQ(&Resources::Cursor20(), cursor);
  // `Page3_10` is picture 184, `Sound3` is sound 170 and `Cursor20` is cursor 183. Each was read
  // once even though it was asked for twice.
  EXPECT_EQ(counter.count(Kind::Picture, 184), 1);
  EXPECT_EQ(counter.count(Kind::Sound, 170), 1);
  EXPECT_EQ(counter.count(Kind::Cursor, 183), 1);
  // A page never shown is never read.
  EXPECT_EQ(counter.count(Kind::Picture, 190), 0);
}

// One number, three kinds. The reads are counted separately per kind, and the three objects are
// distinct.
TEST_F(ResourcesTest, Id168IsThreeDifferentResources) {
  const QImage& pic = Resources::PlanePicture();
  plat::Sound& snd = Resources::Sound1();
  const QCursor& cur = Resources::BoresightCursor();
  EXPECT_EQ(pic.size(), QSize(187, 132));
  EXPECT_EQ(snd.id(), "Sound1");
  EXPECT_EQ(cur.shape(), Qt::BitmapCursor);
  EXPECT_EQ(counter.count(Kind::Picture, 168), 1);
  EXPECT_EQ(counter.count(Kind::Sound, 168), 1);
  EXPECT_EQ(counter.count(Kind::Cursor, 168), 1);
  // Cast to `const void*` because the objects are of unrelated types, and only their addresses are
  // compared.
  EXPECT_NE(static_cast<const void*>(&pic), static_cast<const void*>(&snd));
  EXPECT_NE(static_cast<const void*>(&pic), static_cast<const void*>(&cur));
}

TEST_F(ResourcesTest, MissingResourceGivesHarmlessStandInAndIsAskedForAgain) {
  // Removes `PlanePicture` (picture 168), `Sound5` (sound 172) and `Cursor1` (cursor 171) from the
  // file.
  counter.holes = {{int(Kind::Picture), 168}, {int(Kind::Sound), 172}, {int(Kind::Cursor), 171}};
  plat::SoundRecorder recorder;
  // A recording player stands behind the sounds, so `Play` below makes no real sound.
  plat::ScopedService<plat::SoundPlayer> scoped(recorder);

  // Picture: empty image; drawing it changes nothing and does not crash.
  const QImage& pic = Resources::PlanePicture();
  EXPECT_TRUE(pic.isNull());
  QImage target(20, 20, QImage::Format_RGB32);
  target.fill(Qt::white);
  {
    QPainter p(&target);
    p.drawImage(0, 0, pic);
  }
  // A null image draws nothing, so the white fill survives.
  EXPECT_EQ(target.pixel(5, 5), QColor(Qt::white).rgb());

  // Sound: silent, playing it is harmless.
  plat::Sound& snd = Resources::Sound5();
  // An empty id is how a sound that failed to load shows.
  EXPECT_TRUE(snd.id().isEmpty());
  snd.Play();
  // After `Play`, no effect exists, so nothing was played.
  EXPECT_EQ(snd.effect(), nullptr);

  // Cursor: the arrow; setting it on a widget is harmless.
  const QCursor& cur = Resources::Cursor1();
  EXPECT_EQ(cur.shape(), Qt::ArrowCursor);
  QWidget w;
  w.setCursor(cur);
  // Goes through `Cursor1`, which is missing, and so adds a second read of cursor 171.
  EXPECT_EQ(Resources::MultiplicityCursor(1).shape(), Qt::ArrowCursor);

  // Nothing was kept: each call asks again.
  Resources::PlanePicture();
  Resources::Sound5();
  // Picture 168 was read at the first and second `PlanePicture` calls. Cursor 171 was read by
  // `Cursor1` and again inside `MultiplicityCursor(1)`.
  EXPECT_EQ(counter.count(Kind::Picture, 168), 2);
  EXPECT_EQ(counter.count(Kind::Sound, 172), 2);
  EXPECT_EQ(counter.count(Kind::Cursor, 171), 2);

  // Once the resource is there, the next call loads and keeps it.
  counter.holes.clear();
  EXPECT_EQ(Resources::PlanePicture().size(), QSize(187, 132));
  EXPECT_EQ(Resources::Sound5().id(), "Sound5");
  EXPECT_EQ(Resources::Cursor1().shape(), Qt::BitmapCursor);
  // This call finds the kept picture, so the count stays at 3: two failed reads and one successful
  // read.
  Resources::PlanePicture();
  EXPECT_EQ(counter.count(Kind::Picture, 168), 3);
}

TEST_F(ResourcesTest, DamagedDataCountsAsMissing) {
  // Replaces the counting reader with one whose bytes decode as no picture, sound or cursor.
  // TearDown still clears it.
  Resources::SetReader([](Kind, int) { return QByteArray("not a picture"); });
  EXPECT_TRUE(Resources::AboutBoxPicture().isNull());
  EXPECT_TRUE(Resources::Sound2().id().isEmpty());
  EXPECT_EQ(Resources::CrossCursor().shape(), Qt::ArrowCursor);
}

TEST_F(ResourcesTest, ReleaseFreesAndLaterCallsLoadAgain) {
  Resources::Sound4();
  Resources::Release();
  // The second read can only be counted if the counting reader is installed again.
  Resources::SetReader(counter.reader());  // Release forgot the reader as well
  Resources::Sound4();
  // Two reads of sound 171 show that Release freed the kept `Sound4`.
  EXPECT_EQ(counter.count(Kind::Sound, 171), 2);
}

// ---------------------------------------------------------------------------
// The generated assets.

TEST(ResourceAssets, FixedPicturesHaveTheirSizesAndPlainFieldAreas) {
  // No fixture here, so each asset test calls `Release` itself at its end to leave nothing kept
  // for later tests.
  const QImage& plane = Resources::PlanePicture();
  ASSERT_EQ(plane.size(), QSize(187, 132));
  EXPECT_GT(DistinctColours(plane), 3);
  // The four boundary fields lie on plain background: each of these
  // rectangles holds one colour only. (The plane under the boundary message
  // is drawn whole; the input window's tests check it.)
  const QRect plain[] = {{69, 4, 49, 14}, {4, 60, 49, 14}, {136, 60, 49, 14}, {69, 117, 49, 14}};
  for (const QRect& r : plain) {
    QSet<QRgb> colours;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) colours.insert(plane.pixel(x, y));
    EXPECT_EQ(colours.size(), 1) << r.x() << "," << r.y();
  }

  const QImage& about = Resources::AboutBoxPicture();
  ASSERT_EQ(about.size(), QSize(253, 254));
  EXPECT_GT(DistinctColours(about), 10);
  // The labels' area stays light and plain.
  for (int y = 149; y <= 234; y += 5)
    for (int x = 10; x < 243; x += 7) {
      // Sampled every 7 pixels across and every 5 down over the label area. Each sample must be
      // light and equal to the pixel at (126, 190).
      const QColor c = about.pixelColor(x, y);
      ASSERT_GT(c.lightness(), 220) << x << "," << y;
      ASSERT_EQ(about.pixel(x, y), about.pixel(126, 190)) << x << "," << y;
    }
  Resources::Release();
}

// WAV header fields read straight from the bytes.
struct WavInfo {
  // Zero values mean the header was rejected or not reached.
  int format = 0, channels = 0, rate = 0, bits = 0;
  double seconds = 0, peak = 0, crossingsPerSecond = 0;
};

WavInfo ParseWav(const QByteArray& d) {
  WavInfo w;
  // Little-endian readers, as WAV stores its fields. `u32` joins two `u16` values, with the high
  // half from offset `o + 2`.
  auto u16 = [&](int o) { return int(quint8(d[o])) | int(quint8(d[o + 1])) << 8; };
  auto u32 = [&](int o) { return quint32(u16(o)) | quint32(u16(o + 2)) << 16; };
  // Shorter than the canonical 44-byte header, or not RIFF/WAVE: every field stays 0, so the
  // format check fails.
  if (d.size() < 44 || !d.startsWith("RIFF") || d.mid(8, 4) != "WAVE") return w;
  // Offsets of the canonical header: 20 format, 22 channels, 24 rate, 34 bits, 36 the "data" tag,
  // 40 its byte size.
  w.format = u16(20);
  w.channels = u16(22);
  w.rate = int(u32(24));
  w.bits = u16(34);
  // Halving the byte size gives the sample count for 16-bit mono. For example, 8820 bytes give
  // 4410 samples, which is 0.2 s at 22050 Hz.
  const int n = int(u32(40)) / 2;
  // Requires the data chunk right after the header and all its bytes present. A zero rate is
  // rejected before it can be used as a divisor.
  if (d.mid(36, 4) != "data" || 44 + 2 * n > d.size() || w.rate == 0) return w;
  w.seconds = double(n) / w.rate;
  int crossings = 0;
  double prev = 0;
  for (int i = 0; i < n; ++i) {
    // Signed 16-bit sample scaled into [-1, 1).
    const double v = qint16(u16(44 + 2 * i)) / 32768.0;
    w.peak = std::max(w.peak, std::abs(v));
    // `prev` starts at 0, which counts as non-negative, so a negative first sample counts as one
    // crossing.
    if ((prev < 0) != (v < 0)) ++crossings;
    prev = v;
  }
  w.crossingsPerSecond = crossings / w.seconds;
  return w;
}

TEST(ResourceAssets, SoundsAreShortDistinctPcmClipsThatPlay) {
  plat::SoundRecorder recorder;
  plat::ScopedService<plat::SoundPlayer> scoped(recorder);
  QSet<QByteArray> seen;
  for (const SoundCase& s : Sounds()) {
    SCOPED_TRACE(s.name);
    const QByteArray bytes = Resources::ReadResourceFile(Kind::Sound, s.id);
    const WavInfo w = ParseWav(bytes);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_GE(w.rate, 8000);
    EXPECT_GT(w.seconds, 0.01);
    EXPECT_LT(w.seconds, 0.6);
    EXPECT_GT(w.peak, 0.2);  // audible, not silence
    seen.insert(bytes);
    // Plays through the recorder in table order, which the recorded id list checks below.
    s.get().Play();
  }
  // Five different byte arrays, so no two sounds share a clip.
  EXPECT_EQ(seen.size(), 5);
  EXPECT_EQ(recorder.ids(), QStringList({"Sound1", "Sound2", "Sound3", "Sound4", "Sound5"}));
  Resources::Release();
}

TEST(ResourceAssets, CursorsHaveHotSpotsInsideAndTheRightLook) {
  for (const CursorCase& c : Cursors()) {
    SCOPED_TRACE(c.name);
    const QCursor& cur = c.get();
    const QPixmap pm = cur.pixmap();
    ASSERT_FALSE(pm.isNull());
    // The hot spot must lie within the pixmap's own rectangle.
    EXPECT_TRUE(QRect(QPoint(0, 0), pm.size()).contains(cur.hotSpot()));
    const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) opaque += qAlpha(img.pixel(x, y)) > 0;
    if (QString(c.name) == "InvisCursor")
      EXPECT_EQ(opaque, 0);
    else
      EXPECT_GT(opaque, 20);
  }
  // Aiming cursors point with their centre.
  for (const QCursor* c : {&Resources::BoresightCursor(), &Resources::BoxCursor(), &Resources::CrossCursor()}) {
    const QSize s = c->pixmap().size();
    // Within one pixel of the centre. For a 15-pixel-wide pixmap, the centre is 7.5, so x may be
    // anywhere from 6.5 to 8.5.
    EXPECT_NEAR(c->hotSpot().x(), s.width() / 2.0, 1.0);
    EXPECT_NEAR(c->hotSpot().y(), s.height() / 2.0, 1.0);
    // The hot spot pixel itself is drawn.
    EXPECT_GT(qAlpha(c->pixmap().toImage().pixel(c->hotSpot())), 0);
  }
  // The twenty multiplicity cursors all look different, and the lookup by
  // number gives the cursor of that name.
  QSet<QByteArray> looks;
  for (int n = 1; n <= 20; ++n) {
    const QImage img = Resources::MultiplicityCursor(n).pixmap().toImage();
    // The raw pixel bytes serve as the key, so two cursors count as alike only when their images
    // are identical.
    looks.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), int(img.sizeInBytes())));
  }
  EXPECT_EQ(looks.size(), 20);
  // Address identity: the lookup by number returns the same kept cursor as the named accessor.
  EXPECT_EQ(&Resources::MultiplicityCursor(2), &Resources::Cursor2());
  EXPECT_EQ(&Resources::MultiplicityCursor(20), &Resources::Cursor20());
  // Numbers outside 1 to 20 give the arrow.
  EXPECT_EQ(Resources::MultiplicityCursor(0).shape(), Qt::ArrowCursor);
  EXPECT_EQ(Resources::MultiplicityCursor(21).shape(), Qt::ArrowCursor);
  Resources::Release();
}

TEST(HelpPages, AreOpaquePagesThatDifferAndFit) {
  // The page background. The corners and the bottom margin must be exactly this colour.
  const QRgb back = qRgb(255, 249, 230);
  QSet<QByteArray> distinct;
  for (const PageCase& p : Pages()) {
    SCOPED_TRACE(p.name);
    const QImage& img = p.get();
    ASSERT_EQ(img.size(), QSize(480, 686));
    EXPECT_FALSE(img.hasAlphaChannel());
    EXPECT_EQ(img.pixel(0, 0), back);
    EXPECT_EQ(img.pixel(479, 685), back);
    // Some real ink on the page...
    int ink = 0;
    // Every second pixel in each direction: 240 × 343 = 82320 samples, of which more than 2000
    // must differ from the background.
    for (int y = 0; y < 686; y += 2)
      for (int x = 0; x < 480; x += 2) ink += img.pixel(x, y) != back;
    EXPECT_GT(ink, 2000);
    // ...and none in the bottom margin, which overflowing text would reach.
    for (int y = 676; y < 686; ++y)
      for (int x = 0; x < 480; ++x) ASSERT_EQ(img.pixel(x, y), back) << x << "," << y;
    // The whole image's bytes as the key, so the 39 pages must all differ.
    distinct.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), int(img.sizeInBytes())));
  }
  EXPECT_EQ(distinct.size(), 39);
  Resources::Release();
}

TEST(HelpPages, SourcesStartWithTheirTitleAndHaveARealLength) {
  // A word is a run of letters or digits, so "2.5e1" counts as two words.
  const QRegularExpression word(QStringLiteral("[A-Za-z0-9]+"));
  for (const PageCase& p : Pages()) {
    SCOPED_TRACE(p.name);
    const QString text = HelpSource(p.name);
    ASSERT_FALSE(text.isEmpty());
    // Both sides are trimmed, so the trailing blank in "Starting the Locus Plot " does not matter.
    EXPECT_EQ(text.section('\n', 0, 0).trimmed(), QString(p.title).trimmed());
    int words = 0;
    // Counts the matches by stepping the iterator, without keeping them.
    for (auto it = word.globalMatch(text); it.hasNext(); it.next()) ++words;
    EXPECT_GE(words, 120);
    EXPECT_LE(words, 350);
    // Menu shortcuts are written with this platform's modifier.
    EXPECT_FALSE(text.contains(QStringLiteral("Cmd"))) << "uses Cmd";
  }
}

// Key facts each page must state, checked against what the program does.
TEST(HelpPages, StateTheKeyFacts) {
  // Each page name with phrases its source must contain. Quoted phrases include their double
  // quotes.
  const std::vector<std::pair<const char*, std::vector<const char*>>> facts = {
      {"Page1_1", {"START", "Polynomial", "Print Plot", "Save Plot", "input window", "plot window"}},
      {"Page1_2", {"1 + K G = 0", "1 - K G = 0", "e^(-sT)", "sample periods", "20 poles", "\"K = \"", "\"K* = \""}},
      {"Page1_3", {"Ctrl", "6 decimals", "200-bit", "right-click", "double beep"}},
      {"Page2_0", {"Polynomial button", "START", "CLEAR", "Seconds", "Sample Periods", "Ctrl+R", "Ctrl+Z",
                   "Ctrl+X"}},
      {"Page2_1", {"20", "12 characters", "\"Auto-Conjugation (Caps Lock) ON\"", "Tab", "conjugate"}},
      {"Page2_2", {"Add PZ", "P key", "Z key", "conjugate pair", "20"}},
      {"Page2_3", {"SOLVE", "200-bit", "companion matrix", "6 decimals", "\"Caution !\"", "-2.0", "-1.0"}},
      {"Page2_4", {"Ctrl+R", "step 5", "margin of 10", "START"}},
      {"Page2_5", {"Ctrl+Z", "\"Input Set 1\"", "\"S\"", "\"N\"", "11-line", "2n + 2m + 9"}},
      {"Page2_6", {"Ctrl+X", "\"Boundary Error\"", "START"}},
      {"Page2_7", {"CLEAR", "negative feedback", "delay to 0", "Polynomial window"}},
      {"Page2_8", {"\"You have not specified all the boundaries.\"", "\"The specified boundaries do not make sense.\"",
                   "\"Too many loci.\"", "\"System cannot be plotted.\"", "314.16 / (top - bottom)"}},
      {"Page3_0", {"Ctrl+S", "Ctrl+C", "\"K = \"", "\"K* = \"", "execution time", "\".png\""}},
      {"Page3_1", {"Ctrl+P", "10 gain points", "Esc", "Wipe Tools", "K = 2"}},
      {"Page3_2", {"Ctrl+G", "\"Show flags for gain value of:\"", "2.5e1", "\"RL Gain at flag = \"", "Cancel"}},
      {"Page3_3", {"Ctrl+L", "0.9", "0.1", "pi/10", "unit circle"}},
      {"Page3_4", {"Ctrl+T", "Shift-click", "\"MAXIMUM NUMBER OF TRACES REACHED\"", "long division", "delay"}},
      {"Page3_5", {"Ctrl+F", "dB", "degrees", "Hz", "Fs/2", "\"Frequency plot not available.\""}},
      {"Page3_6", {"Ctrl+W", "gain points", "damping lines", "Add PZ"}},
      {"Page3_7", {"Ctrl+A", "\"Program limit of 20 poles would be exceeded.\"", "conjugate pair"}},
      {"Page3_8", {"Ctrl+D", "Backspace", "Delete", "Esc", "conjugate"}},
      {"Page3_9", {"Ctrl+M", "Control", "real axis"}},
      {"Page3_10", {"Ctrl+O", "zoom", "input window"}},
      {"Page3_11", {"multiplicity", "1 to 20"}},
      {"Page3_12", {"6 pixels", "Space", "right"}},
      {"Page3_13", {"1/200", "1/20", "Shift", "repeat rate"}},
      {"Page3_14", {"Esc", "Gain Points", "Add PZ", "gain flags", "damping lines"}},
      {"Page3_15", {"pole and zero tables", "Close the plot window"}},
      {"Page4_0", {"step response", "impulse response", "seconds", "samples", "\"Transient Response Plot\""}},
      {"Page4_1", {"Right", "Left", "Shift", "1e-6", "1e6", "5000 samples"}},
      {"Page4_2", {"S held", "I held", "Up", "Down", "1e-6", "1e6"}},
      {"Page4_3", {"click anywhere", "Shift-click"}},
      {"Page4_4", {"pole and zero tables", "Close the plot window"}},
      {"Page5_0", {"dB", "degrees", "\"Frequency (Hz)\"", "four traces"}},
      {"Page5_1", {"0.001 Hz", "1000 Hz", "\"MAX FREQUENCY FIXED AT Fs/2 FOR SAMPLED DATA SYSTEMS\""}},
      {"Page5_2", {"1 to 6 decades", "1 to 4 decades"}},
      {"Page5_3", {"Up", "Down", "20, 40, 60, 80, 100, 150, 200, 300, 400 and 500 dB"}},
      {"Page5_4", {"click anywhere", "mode stays selected"}},
      {"Page5_5", {"pole and zero tables", "Close the plot window"}},
  };
  // Compares only the counts. Each name is still checked, because a missing source gives an empty
  // text that contains no phrase.
  ASSERT_EQ(facts.size(), Pages().size());
  for (const auto& [name, phrases] : facts) {
    // `simplified` turns every run of whitespace, newlines included, into one blank, so a phrase
    // wrapped across lines still matches.
    const QString text = HelpSource(name).simplified();
    for (const char* phrase : phrases)
      EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << name << " lacks: " << phrase;
  }
}

}  // namespace
