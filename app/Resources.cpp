// The resource catalogue: see Resources.h.
#include "app/Resources.h"

#include <QFile>
#include <QImage>
#include <QPixmap>

#include <memory>

// The compiled-in resource file lives in an object library; naming its
// initialiser here also makes sure the linker keeps it.
static void InitResourceFile() { Q_INIT_RESOURCE(keldra_assets); }

namespace Resources {
namespace {

// The sizes of the catalogue's three parts in its order: pictures are catalogue indices 0..40,
// sounds 41..45 and cursors 46..69, so the three counts must add up to the 70 entries.
constexpr int kPictures = 41, kSounds = 5, kCursors = 24;

// Each entry pairs an accessor's name with the kind and id it is filed under; ids repeat across
// kinds (168 is a picture, a sound and a cursor) because each kind has its own folder. The
// accessors below find entries by position, so reordering entries changes which resource each
// accessor returns.
const std::array<Entry, 70> kCatalogue = {{
    {"PlanePicture", Kind::Picture, 168},   {"AboutBoxPicture", Kind::Picture, 169},
    {"Page1_1", Kind::Picture, 170},        {"Page1_2", Kind::Picture, 171},
    {"Page1_3", Kind::Picture, 172},        {"Page2_0", Kind::Picture, 173},
    {"Page2_1", Kind::Picture, 174},        {"Page2_2", Kind::Picture, 175},
    {"Page2_3", Kind::Picture, 176},        {"Page2_4", Kind::Picture, 177},
    {"Page2_5", Kind::Picture, 178},        {"Page2_6", Kind::Picture, 179},
    {"Page2_7", Kind::Picture, 180},        {"Page2_8", Kind::Picture, 181},
    {"Page3_0", Kind::Picture, 182},        {"Page3_1", Kind::Picture, 183},
    {"Page3_10", Kind::Picture, 184},       {"Page3_11", Kind::Picture, 185},
    {"Page3_12", Kind::Picture, 186},       {"Page3_13", Kind::Picture, 187},
    {"Page3_14", Kind::Picture, 188},       {"Page3_15", Kind::Picture, 189},
    {"Page3_2", Kind::Picture, 190},        {"Page3_3", Kind::Picture, 191},
    {"Page3_4", Kind::Picture, 192},        {"Page3_5", Kind::Picture, 193},
    {"Page3_6", Kind::Picture, 194},        {"Page3_7", Kind::Picture, 195},
    {"Page3_8", Kind::Picture, 196},        {"Page3_9", Kind::Picture, 197},
    {"Page4_0", Kind::Picture, 198},        {"Page4_1", Kind::Picture, 199},
    {"Page4_2", Kind::Picture, 200},        {"Page4_3", Kind::Picture, 201},
    {"Page4_4", Kind::Picture, 202},        {"Page5_0", Kind::Picture, 203},
    {"Page5_1", Kind::Picture, 204},        {"Page5_2", Kind::Picture, 205},
    {"Page5_3", Kind::Picture, 206},        {"Page5_4", Kind::Picture, 207},
    {"Page5_5", Kind::Picture, 208},
    {"Sound1", Kind::Sound, 168},           {"Sound2", Kind::Sound, 169},
    {"Sound3", Kind::Sound, 170},           {"Sound4", Kind::Sound, 171},
    {"Sound5", Kind::Sound, 172},
    {"BoresightCursor", Kind::Cursor, 168}, {"BoxCursor", Kind::Cursor, 169},
    {"CrossCursor", Kind::Cursor, 170},     {"Cursor1", Kind::Cursor, 171},
    {"Cursor10", Kind::Cursor, 172},        {"Cursor11", Kind::Cursor, 173},
    {"Cursor12", Kind::Cursor, 174},        {"Cursor13", Kind::Cursor, 175},
    {"Cursor14", Kind::Cursor, 176},        {"Cursor15", Kind::Cursor, 177},
    {"Cursor16", Kind::Cursor, 178},        {"Cursor17", Kind::Cursor, 179},
    {"Cursor18", Kind::Cursor, 180},        {"Cursor19", Kind::Cursor, 181},
    {"Cursor2", Kind::Cursor, 182},         {"Cursor20", Kind::Cursor, 183},
    {"Cursor3", Kind::Cursor, 184},         {"Cursor4", Kind::Cursor, 185},
    {"Cursor5", Kind::Cursor, 186},         {"Cursor6", Kind::Cursor, 187},
    {"Cursor7", Kind::Cursor, 188},         {"Cursor8", Kind::Cursor, 189},
    {"Cursor9", Kind::Cursor, 190},         {"InvisCursor", Kind::Cursor, 191},
}};

// Keep slots and stand-ins. Created on first use, deleted by Release(): no Qt
// object of the catalogue lives in static storage.
struct Store {
  // One keep slot per picture; an empty pointer means not loaded yet, or the last load failed, so
  // the next call reads again.
  std::array<std::unique_ptr<QImage>, kPictures> pictures;
  // Keep slots for the five sounds, indexed like the pictures within their own part.
  std::array<std::unique_ptr<plat::Sound>, kSounds> sounds;
  // Keep slots for the 24 cursors, in catalogue order.
  std::array<std::unique_ptr<QCursor>, kCursors> cursors;
  // Handed back for a picture that cannot be read or decoded; never stored in a slot.
  QImage emptyPicture;
  // Handed back for sound bytes not starting with "RIFF"; made from an empty name and no data.
  plat::Sound silence = plat::Sound::fromData(QString(), QByteArray());
  // Handed back for an unloadable cursor and by MultiplicityCursor for numbers outside 1..20.
  QCursor arrow{Qt::ArrowCursor};
  // Empty until SetReader fills it, so read() uses ReadResourceFile.
  Reader reader;
};

// Null before the first accessor call and again after Release().
Store* gStore = nullptr;

// Built lazily so no Qt object is created before the application is; a call after Release() builds
// a fresh, empty store.
Store& store() {
  if (gStore == nullptr) gStore = new Store;
  return *gStore;
}

// A reader given to SetReader takes precedence over the compiled-in resource file.
QByteArray read(Kind kind, int id) {
  Store& s = store();
  return s.reader ? s.reader(kind, id) : ReadResourceFile(kind, id);
}

// Slot numbers are positions within the kind's part of the catalogue.
int idOf(int catalogueIndex) { return kCatalogue[static_cast<size_t>(catalogueIndex)].id; }

// Pictures come first, so the slot is also the catalogue index. The reference stays valid only
// until Release().
const QImage& picture(int slot) {
  Store& s = store();
  auto& kept = s.pictures[static_cast<size_t>(slot)];
  if (kept) return *kept;
  const int id = idOf(slot);
  QImage img;
  const QByteArray bytes = read(Kind::Picture, id);
  // Nothing is kept on failure, so a later call reads the resource again.
  if (bytes.isEmpty() || !img.loadFromData(bytes, "PNG")) return s.emptyPicture;
  // Converted once on first load, so every caller gets the same RGB32 image.
  kept = std::make_unique<QImage>(img.convertToFormat(QImage::Format_RGB32));
  return *kept;
}

plat::Sound& sound(int slot) {
  Store& s = store();
  auto& kept = s.sounds[static_cast<size_t>(slot)];
  if (kept) return *kept;
  // Example: Sound3 is slot 2, catalogue index 41 + 2 = 43, id 170.
  const int id = idOf(kPictures + slot);
  const QByteArray bytes = read(Kind::Sound, id);
  // An empty array also fails this test and gets the shared silence, unkept.
  if (!bytes.startsWith("RIFF")) return s.silence;
  // The sound's id is its catalogue name, "Sound1" .. "Sound5".
  kept = std::make_unique<plat::Sound>(
      plat::Sound::fromData(QLatin1String(kCatalogue[static_cast<size_t>(kPictures + slot)].name), bytes));
  return *kept;
}

const QCursor& cursor(int slot) {
  Store& s = store();
  auto& kept = s.cursors[static_cast<size_t>(slot)];
  if (kept) return *kept;
  // Example: slot 0 is index 46 (BoresightCursor, id 168); slot 23 is index 69 (InvisCursor, id
  // 191).
  const int id = idOf(kPictures + kSounds + slot);
  QImage img;
  const QByteArray bytes = read(Kind::Cursor, id);
  if (bytes.isEmpty() || !img.loadFromData(bytes, "PNG")) return s.arrow;
  // The hot spot is kept with the image; anything unusable becomes the centre.
  bool okx = false, oky = false;
  // A missing text gives an empty string, so toInt reports failure through okx or oky.
  int hx = img.text("hotx").toInt(&okx), hy = img.text("hoty").toInt(&oky);
  // Example: a 32-pixel-wide image with hotx "40" or no hotx gets hx = 16.
  if (!okx || hx < 0 || hx >= img.width()) hx = img.width() / 2;
  if (!oky || hy < 0 || hy >= img.height()) hy = img.height() / 2;
  kept = std::make_unique<QCursor>(QPixmap::fromImage(img), hx, hy);
  return *kept;
}

}  // namespace

const std::array<Entry, 70>& Catalogue() { return kCatalogue; }

QByteArray ReadResourceFile(Kind kind, int id) {
  // Local static: the resource file is initialised once per process and Release() does not reset
  // it.
  static bool initialised = false;
  if (!initialised) {
    InitResourceFile();
    initialised = true;
  }
  // Example: (Cursor, 170) opens ":/keldra/cursor/170.png"; only sounds use the wav extension.
  const char* folder = kind == Kind::Picture ? "picture" : kind == Kind::Sound ? "sound" : "cursor";
  const char* ext = kind == Kind::Sound ? "wav" : "png";
  QFile f(QStringLiteral(":/keldra/%1/%2.%3").arg(QLatin1String(folder)).arg(id).arg(QLatin1String(ext)));
  // A missing file gives the empty array that the accessors treat as absent.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Releasing first drops everything the old reader loaded; store() then builds a new store for the
// reader. An empty reader makes read() fall back to the resource file.
void SetReader(Reader reader) {
  Release();
  store().reader = std::move(reader);
}

// Nothing to free when no accessor ran since the last Release(). References handed out earlier are
// invalid afterwards.
void Release() {
  if (gStore == nullptr) return;
  for (auto& p : gStore->pictures) p.reset();
  for (auto& s : gStore->sounds) s.reset();
  for (auto& c : gStore->cursors) c.reset();
  delete gStore;
  gStore = nullptr;
}

// Each number passed is the entry's catalogue index minus the start of its kind's part.
const QImage& PlanePicture() { return picture(0); }
const QImage& AboutBoxPicture() { return picture(1); }
const QImage& Page1_1() { return picture(2); }
const QImage& Page1_2() { return picture(3); }
const QImage& Page1_3() { return picture(4); }
const QImage& Page2_0() { return picture(5); }
const QImage& Page2_1() { return picture(6); }
const QImage& Page2_2() { return picture(7); }
const QImage& Page2_3() { return picture(8); }
const QImage& Page2_4() { return picture(9); }
const QImage& Page2_5() { return picture(10); }
const QImage& Page2_6() { return picture(11); }
const QImage& Page2_7() { return picture(12); }
const QImage& Page2_8() { return picture(13); }
const QImage& Page3_0() { return picture(14); }
const QImage& Page3_1() { return picture(15); }
const QImage& Page3_10() { return picture(16); }
const QImage& Page3_11() { return picture(17); }
const QImage& Page3_12() { return picture(18); }
const QImage& Page3_13() { return picture(19); }
const QImage& Page3_14() { return picture(20); }
const QImage& Page3_15() { return picture(21); }
const QImage& Page3_2() { return picture(22); }
const QImage& Page3_3() { return picture(23); }
const QImage& Page3_4() { return picture(24); }
const QImage& Page3_5() { return picture(25); }
const QImage& Page3_6() { return picture(26); }
const QImage& Page3_7() { return picture(27); }
const QImage& Page3_8() { return picture(28); }
const QImage& Page3_9() { return picture(29); }
const QImage& Page4_0() { return picture(30); }
const QImage& Page4_1() { return picture(31); }
const QImage& Page4_2() { return picture(32); }
const QImage& Page4_3() { return picture(33); }
const QImage& Page4_4() { return picture(34); }
const QImage& Page5_0() { return picture(35); }
const QImage& Page5_1() { return picture(36); }
const QImage& Page5_2() { return picture(37); }
const QImage& Page5_3() { return picture(38); }
const QImage& Page5_4() { return picture(39); }
const QImage& Page5_5() { return picture(40); }

plat::Sound& Sound1() { return sound(0); }
plat::Sound& Sound2() { return sound(1); }
plat::Sound& Sound3() { return sound(2); }
plat::Sound& Sound4() { return sound(3); }
plat::Sound& Sound5() { return sound(4); }

// Cursor slots follow the catalogue's name order, so Cursor10 is slot 4 and Cursor2 is slot 14.
const QCursor& BoresightCursor() { return cursor(0); }
const QCursor& BoxCursor() { return cursor(1); }
const QCursor& CrossCursor() { return cursor(2); }
const QCursor& Cursor1() { return cursor(3); }
const QCursor& Cursor10() { return cursor(4); }
const QCursor& Cursor11() { return cursor(5); }
const QCursor& Cursor12() { return cursor(6); }
const QCursor& Cursor13() { return cursor(7); }
const QCursor& Cursor14() { return cursor(8); }
const QCursor& Cursor15() { return cursor(9); }
const QCursor& Cursor16() { return cursor(10); }
const QCursor& Cursor17() { return cursor(11); }
const QCursor& Cursor18() { return cursor(12); }
const QCursor& Cursor19() { return cursor(13); }
const QCursor& Cursor2() { return cursor(14); }
const QCursor& Cursor20() { return cursor(15); }
const QCursor& Cursor3() { return cursor(16); }
const QCursor& Cursor4() { return cursor(17); }
const QCursor& Cursor5() { return cursor(18); }
const QCursor& Cursor6() { return cursor(19); }
const QCursor& Cursor7() { return cursor(20); }
const QCursor& Cursor8() { return cursor(21); }
const QCursor& Cursor9() { return cursor(22); }
const QCursor& InvisCursor() { return cursor(23); }

const QCursor& MultiplicityCursor(int number) {
  using Accessor = const QCursor& (*)();
  // Indexed by number - 1 in numeric order, unlike the catalogue's name order: number 10 maps to
  // Cursor10, cursor slot 4.
  static constexpr Accessor byNumber[20] = {Cursor1,  Cursor2,  Cursor3,  Cursor4,  Cursor5,
                                            Cursor6,  Cursor7,  Cursor8,  Cursor9,  Cursor10,
                                            Cursor11, Cursor12, Cursor13, Cursor14, Cursor15,
                                            Cursor16, Cursor17, Cursor18, Cursor19, Cursor20};
  if (number < 1 || number > 20) return store().arrow;
  return byNumber[number - 1]();
}

}  // namespace Resources
