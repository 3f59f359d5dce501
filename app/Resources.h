// The resource catalogue: Keldra's pictures, sounds and mouse cursors, each
// filed in the program's resource file under its kind and numeric id, reached
// only through the 70 named accessors below.
//
// The resource file is compiled into the program (Qt resource system); it is
// made at build time by app/resources (see its CMakeLists.txt) and holds
//   :/keldra/picture/<id>.png, :/keldra/sound/<id>.wav, :/keldra/cursor/<id>.png
// (a cursor image carries its hot spot in the PNG texts "hotx" and "hoty").
//
// Each accessor loads its resource on first use, keeps it and returns the kept
// object on every later call; it never reloads a kept resource. When the
// resource file lacks a resource the accessor keeps nothing (the next call asks
// again) and hands back a harmless stand-in: an empty (null) image, a silent
// sound with the empty id, the arrow cursor. Callers can therefore draw, play and set whatever they get.
//
// All accessors run on the GUI thread. Release() frees every kept object in
// the catalogue's order; the application calls it during finalisation, after
// the event loop and before the QApplication goes away.
#pragma once

#include <QByteArray>
#include <QCursor>
#include <QImage>

#include <array>
#include <functional>

#include "platform/Sound.h"

namespace Resources {

enum class Kind { Picture, Sound, Cursor };

struct Entry {
  const char* name;
  Kind kind;
  int id;
};

// The 70 resources in catalogue order: 41 pictures, 5 sounds, 24 cursors.
const std::array<Entry, 70>& Catalogue();

// Raw access to the resource file: the bytes filed under (kind, id), or an
// empty array when there are none.
QByteArray ReadResourceFile(Kind kind, int id);

// Replaces the reader the accessors use (nullptr: the resource file again) and
// empties every keep slot. For tests: counting readers, catalogues with holes.
using Reader = std::function<QByteArray(Kind, int)>;
void SetReader(Reader reader);

// Frees everything kept, in catalogue order, and forgets a reader given to
// SetReader. Accessors work again afterwards (they load anew).
void Release();

// Pictures, as RGB32 images for plat::Surface::DrawImage (a widget backdrop
// can take QPixmap::fromImage once).
const QImage& PlanePicture();
const QImage& AboutBoxPicture();
const QImage& Page1_1();
const QImage& Page1_2();
const QImage& Page1_3();
const QImage& Page2_0();
const QImage& Page2_1();
const QImage& Page2_2();
const QImage& Page2_3();
const QImage& Page2_4();
const QImage& Page2_5();
const QImage& Page2_6();
const QImage& Page2_7();
const QImage& Page2_8();
const QImage& Page3_0();
const QImage& Page3_1();
const QImage& Page3_10();
const QImage& Page3_11();
const QImage& Page3_12();
const QImage& Page3_13();
const QImage& Page3_14();
const QImage& Page3_15();
const QImage& Page3_2();
const QImage& Page3_3();
const QImage& Page3_4();
const QImage& Page3_5();
const QImage& Page3_6();
const QImage& Page3_7();
const QImage& Page3_8();
const QImage& Page3_9();
const QImage& Page4_0();
const QImage& Page4_1();
const QImage& Page4_2();
const QImage& Page4_3();
const QImage& Page4_4();
const QImage& Page5_0();
const QImage& Page5_1();
const QImage& Page5_2();
const QImage& Page5_3();
const QImage& Page5_4();
const QImage& Page5_5();

// Sounds, each made under its accessor's name as id ("Sound1" .. "Sound5"):
// 1 plot finished, 2 pole or zero captured, 3 action accepted,
// 4 something removed, 5 alert before a message. Play() them.
plat::Sound& Sound1();
plat::Sound& Sound2();
plat::Sound& Sound3();
plat::Sound& Sound4();
plat::Sound& Sound5();

// Cursors.
const QCursor& BoresightCursor();
const QCursor& BoxCursor();
const QCursor& CrossCursor();
const QCursor& Cursor1();
const QCursor& Cursor2();
const QCursor& Cursor3();
const QCursor& Cursor4();
const QCursor& Cursor5();
const QCursor& Cursor6();
const QCursor& Cursor7();
const QCursor& Cursor8();
const QCursor& Cursor9();
const QCursor& Cursor10();
const QCursor& Cursor11();
const QCursor& Cursor12();
const QCursor& Cursor13();
const QCursor& Cursor14();
const QCursor& Cursor15();
const QCursor& Cursor16();
const QCursor& Cursor17();
const QCursor& Cursor18();
const QCursor& Cursor19();
const QCursor& Cursor20();
const QCursor& InvisCursor();

// The multiplicity cursor for number = 1..20 (Cursor1 .. Cursor20); any other
// number gives the arrow cursor.
const QCursor& MultiplicityCursor(int number);

}  // namespace Resources
