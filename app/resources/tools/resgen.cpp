// Build-time generator of Keldra's resource file contents.
//
//   keldra_resgen <output folder> <help page folder>
//
// Draws the pictures (miniature plane, About box backdrop, the 39 help pages
// from their text sources), synthesises the five sounds as WAV data and draws
// the 24 mouse cursors, then writes a Qt resource collection (.qrc) that files
// each of them under its kind and numeric id:
//
//   :/keldra/picture/<id>.png   :/keldra/sound/<id>.wav   :/keldra/cursor/<id>.png
//
// Cursor images carry their hot spot as the PNG texts "hotx" and "hoty".
// The tool runs on the offscreen platform and exits non-zero when a page
// source is missing or its text does not fit the page.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

QString gOut;
QStringList gQrcLines;
int gFailures = 0;

void fail(const QString& what) {
  std::fprintf(stderr, "keldra_resgen: %s\n", qPrintable(what));
  ++gFailures;
}

void addToQrc(const QString& alias, const QString& file) {
  gQrcLines << QStringLiteral("    <file alias=\"%1\">%2</file>").arg(alias, file);
}

void savePng(const QImage& img, const QString& kindFolder, int id) {
  QDir().mkpath(gOut + "/" + kindFolder);
  const QString file = QStringLiteral("%1/%2.png").arg(kindFolder).arg(id);
  if (!img.save(gOut + "/" + file, "PNG")) fail("cannot write " + file);
  addToQrc(file, file);
}

QFont font(const char* family, int pixelSize, bool bold = false, bool italic = false) {
  QFont f(QString::fromLatin1(family));
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  f.setItalic(italic);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

// ---------------------------------------------------------------------------
// Pictures
// ---------------------------------------------------------------------------

// The miniature plane of the input window, 187 x 132. The four boundary fields
// (top 69,4; left 4,60; right 136,60; bottom 69,117; 49 x 14 each) sit on its
// plain margin. The plane is drawn whole: the live boundary message is written
// over it and erased by copying this picture back.
QImage planePicture() {
  QImage img(187, 132, QImage::Format_RGB32);
  img.fill(QColor(236, 242, 250));
  QPainter p(&img);
  const QRect plane(56, 21, 76, 93);  // the rectangle between the four fields
  p.fillRect(plane, QColor(250, 252, 255));
  // Grid.
  p.setPen(QPen(QColor(196, 210, 230), 1, Qt::DotLine));
  for (int x = plane.left() + 12; x < plane.right(); x += 13) p.drawLine(x, plane.top() + 1, x, plane.bottom() - 1);
  for (int y = plane.top() + 11; y < plane.bottom(); y += 12) p.drawLine(plane.left() + 1, y, plane.right() - 1, y);
  // Axes: the real axis above the middle, the imaginary axis near the right.
  p.setPen(QPen(QColor(40, 60, 110), 1));
  const int axisY = 59, axisX = 106;
  p.drawLine(plane.left(), axisY, plane.right(), axisY);
  p.drawLine(axisX, plane.top(), axisX, plane.bottom());
  p.drawLine(plane.right() - 4, axisY - 3, plane.right(), axisY);
  p.drawLine(plane.right() - 4, axisY + 3, plane.right(), axisY);
  p.drawLine(axisX - 3, plane.top() + 4, axisX, plane.top());
  p.drawLine(axisX + 3, plane.top() + 4, axisX, plane.top());
  // Unit ticks on the real axis.
  for (int x = axisX - 39; x <= plane.right() - 6; x += 13) p.drawLine(x, axisY - 2, x, axisY + 2);
  // Frame.
  p.setPen(QPen(QColor(90, 105, 140), 1));
  p.drawRect(plane.adjusted(0, 0, -1, -1));
  // Axis names.
  p.setPen(QColor(40, 60, 110));
  p.setFont(font("DejaVu Serif", 10, false, true));
  p.drawText(QPoint(plane.right() - 9, axisY - 5), QString::fromUtf8("\u03c3"));
  p.drawText(QPoint(axisX + 3, plane.top() + 11), QString::fromUtf8("j\u03c9"));
  // A little pole and zero as a hint of what the plane holds.
  p.setPen(QPen(QColor(30, 30, 30), 1));
  p.drawLine(76, 36, 82, 42);
  p.drawLine(82, 36, 76, 42);
  p.drawEllipse(QPoint(93, 105), 3, 3);
  p.end();
  return img;
}

// The About box backdrop, 253 x 254: artwork only. The labels of the box sit
// over the light area y 149..234, which stays plain.
QImage aboutPicture() {
  QImage img(253, 254, QImage::Format_RGB32);
  img.fill(QColor(246, 248, 252));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  // A deep blue band at the top with a root-locus motif.
  QLinearGradient g(0, 0, 0, 140);
  g.setColorAt(0, QColor(22, 44, 92));
  g.setColorAt(1, QColor(58, 98, 168));
  p.fillRect(QRect(0, 0, 253, 140), g);
  // Grid.
  p.setPen(QPen(QColor(255, 255, 255, 40), 1));
  for (int x = 6; x < 253; x += 20) p.drawLine(x, 0, x, 139);
  for (int y = 10; y < 140; y += 20) p.drawLine(0, y, 252, y);
  // Axes.
  p.setPen(QPen(QColor(255, 255, 255, 150), 1.2));
  const double cx = 170, cy = 70;
  p.drawLine(QPointF(0, cy), QPointF(252, cy));
  p.drawLine(QPointF(cx, 0), QPointF(cx, 139));
  // Loci of K/(s(s+2)(s+4))-like shape: two branches leaving the real axis.
  QPen red(QColor(255, 92, 80), 2.4);
  p.setPen(red);
  QPainterPath up, down;
  up.moveTo(cx - 40, cy);
  up.cubicTo(cx - 40, cy - 30, cx - 10, cy - 50, cx + 30, cy - 72);
  down.moveTo(cx - 40, cy);
  down.cubicTo(cx - 40, cy + 30, cx - 10, cy + 50, cx + 30, cy + 72);
  p.drawPath(up);
  p.drawPath(down);
  p.drawLine(QPointF(cx - 100, cy), QPointF(cx - 150, cy));
  p.drawLine(QPointF(cx, cy), QPointF(cx - 40, cy));
  p.drawLine(QPointF(cx - 80, cy), QPointF(cx - 40, cy));
  // Poles and a zero.
  p.setPen(QPen(Qt::white, 2));
  for (double px : {cx, cx - 80.0, cx - 100.0}) {
    p.drawLine(QPointF(px - 5, cy - 5), QPointF(px + 5, cy + 5));
    p.drawLine(QPointF(px + 5, cy - 5), QPointF(px - 5, cy + 5));
  }
  p.drawEllipse(QPointF(cx - 150, cy), 5, 5);
  // A thin accent line under the band and a soft frame.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(QRect(0, 140, 253, 3), QColor(255, 92, 80));
  p.setPen(QColor(200, 208, 222));
  p.drawRect(0, 0, 252, 253);
  p.end();
  return img;
}

// ---------------------------------------------------------------------------
// Help pages
// ---------------------------------------------------------------------------

constexpr int kPageW = 480, kPageH = 686, kMargin = 20, kBottomMargin = 14;
const QColor kPageBack(255, 249, 230);
const QColor kInk(28, 28, 28);
const QColor kAccent(32, 64, 128);

// Text between backticks is kept on one line: its blanks and hyphens become
// their non-breaking forms and the backticks go.
QString keepTogether(const QString& text) {
  QString out;
  bool inside = false;
  for (QChar c : text) {
    if (c == QLatin1Char('`')) {
      inside = !inside;
    } else if (inside && c == QLatin1Char(' ')) {
      out += QChar(0x00A0);
    } else if (inside && c == QLatin1Char('-')) {
      out += QChar(0x2011);
    } else {
      out += c;
    }
  }
  return out;
}

struct PageWriter {
  QPainter& p;
  double y = 0;
  bool overflow = false;

  double wrap(const QString& text, const QFont& f, double x, double width, bool draw) {
    // Lays out text with word wrapping; returns the height used.
    QTextLayout layout(keepTogether(text), f);
    QTextOption opt;
    opt.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(opt);
    const double lead = QFontMetricsF(f).lineSpacing() + 1.0;
    double h = 0;
    layout.beginLayout();
    for (;;) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(width);
      line.setPosition(QPointF(0, h));
      h += lead;
    }
    layout.endLayout();
    if (draw) layout.draw(&p, QPointF(x, y));
    return h;
  }

  void need(double h) {
    if (y + h > kPageH - kBottomMargin) overflow = true;
  }

  void title(const QString& t) {
    QFont f = font("DejaVu Serif", 19, true);
    p.setPen(kAccent);
    p.setFont(f);
    const double asc = QFontMetricsF(f).ascent();
    p.drawText(QPointF(kMargin, y + asc), t.trimmed());
    y += QFontMetricsF(f).height() + 4;
    p.fillRect(QRectF(kMargin, y, kPageW - 2 * kMargin, 1.5), kAccent);
    y += 10;
  }

  void heading(const QString& t) {
    QFont f = font("DejaVu Sans", 13, true);
    y += 3;
    const double h = QFontMetricsF(f).lineSpacing() + 2;
    need(h);
    p.setPen(kAccent);
    y += wrap(t, f, kMargin, kPageW - 2 * kMargin, true) + 1;
  }

  void paragraph(const QString& t) {
    QFont f = font("DejaVu Sans", 12);
    p.setPen(kInk);
    const double h = wrap(t, f, kMargin, kPageW - 2 * kMargin, false);
    need(h);
    wrap(t, f, kMargin, kPageW - 2 * kMargin, true);
    y += h + 6;
  }

  void bullet(const QString& t, const QString& marker = QString::fromUtf8("\u2022")) {
    QFont f = font("DejaVu Sans", 12);
    p.setPen(kInk);
    const double indent = 16;
    const double h = wrap(t, f, kMargin + indent, kPageW - 2 * kMargin - indent, false);
    need(h);
    p.setFont(f);
    p.drawText(QPointF(kMargin + 2, y + QFontMetricsF(f).ascent()), marker);
    wrap(t, f, kMargin + indent, kPageW - 2 * kMargin - indent, true);
    y += h + 2;
  }

  void tableRow(const QString& key, const QString& text, bool header) {
    QFont fk = font("DejaVu Sans", 11, true);
    QFont ft = font("DejaVu Sans", 12, header);
    const double keyW = 150;
    p.setPen(header ? kAccent : kInk);
    const double hk = wrap(key, header ? font("DejaVu Sans", 12, true) : fk, kMargin + 6, keyW - 8, false);
    const double ht = wrap(text, ft, kMargin + keyW, kPageW - 2 * kMargin - keyW, false);
    const double h = std::max(hk, ht);
    need(h);
    wrap(key, header ? font("DejaVu Sans", 12, true) : fk, kMargin + 6, keyW - 8, true);
    wrap(text, ft, kMargin + keyW, kPageW - 2 * kMargin - keyW, true);
    y += h + 1;
    p.fillRect(QRectF(kMargin, y, kPageW - 2 * kMargin, 1), header ? kAccent : QColor(226, 214, 186));
    y += 2;
  }

  void diagram(const QString& name);
};

// Small drawing helpers for the diagrams.
void box(QPainter& p, const QRectF& r, const QString& text, const QColor& fill = QColor(255, 255, 255),
         int px = 11) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(fill);
  p.drawRect(r);
  p.setBrush(Qt::NoBrush);
  p.setFont(font("DejaVu Sans", px));
  p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

void arrow(QPainter& p, QPointF a, QPointF b) {
  p.setPen(QPen(kInk, 1.2));
  p.drawLine(a, b);
  const double ang = std::atan2(b.y() - a.y(), b.x() - a.x());
  const double s = 6;
  QPolygonF head;
  head << b << QPointF(b.x() - s * std::cos(ang - 0.4), b.y() - s * std::sin(ang - 0.4))
       << QPointF(b.x() - s * std::cos(ang + 0.4), b.y() - s * std::sin(ang + 0.4));
  p.setBrush(kInk);
  p.drawPolygon(head);
  p.setBrush(Qt::NoBrush);
}

void PageWriter::diagram(const QString& name) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  const double x0 = kMargin, w = kPageW - 2 * kMargin;
  if (name == "loop") {
    const double h = 92;
    need(h);
    const double cy = y + 30;
    // r -> (sum) -> K -> G -> y, feedback from y back to the sum.
    p.setFont(font("DejaVu Sans", 11, false, true));
    p.setPen(kInk);
    p.drawText(QPointF(x0 + 2, cy - 6), "input");
    arrow(p, QPointF(x0, cy), QPointF(x0 + 66, cy));
    p.setPen(QPen(kInk, 1.2));
    p.drawEllipse(QPointF(x0 + 78, cy), 12, 12);
    p.setFont(font("DejaVu Sans", 12, true));
    p.drawText(QRectF(x0 + 66, cy - 12, 24, 24), Qt::AlignCenter, QString::fromUtf8("\u03a3"));
    arrow(p, QPointF(x0 + 90, cy), QPointF(x0 + 132, cy));
    box(p, QRectF(x0 + 132, cy - 16, 56, 32), "K", QColor(255, 255, 255), 13);
    arrow(p, QPointF(x0 + 188, cy), QPointF(x0 + 228, cy));
    box(p, QRectF(x0 + 228, cy - 16, 118, 32), QString::fromUtf8("G(s) or G(z)"), QColor(255, 255, 255), 12);
    arrow(p, QPointF(x0 + 346, cy), QPointF(x0 + w, cy));
    p.setFont(font("DejaVu Sans", 11, false, true));
    p.setPen(kInk);
    p.drawText(QPointF(x0 + w - 44, cy - 6), "output");
    // Feedback path.
    p.setPen(QPen(kInk, 1.2));
    const double fx = x0 + 392, fy = cy + 42;
    p.drawLine(QPointF(fx, cy), QPointF(fx, fy));
    p.drawLine(QPointF(fx, fy), QPointF(x0 + 78, fy));
    arrow(p, QPointF(x0 + 78, fy), QPointF(x0 + 78, cy + 12));
    p.setFont(font("DejaVu Sans", 12, true));
    p.drawText(QPointF(x0 + 84, cy + 26), QString::fromUtf8("\u2213"));
    p.setFont(font("DejaVu Sans", 10));
    p.drawText(QPointF(x0 + 150, fy + 14), "feedback: negative (1 + K G = 0) or positive (1 - K G = 0)");
    y += h;
  } else if (name == "input") {
    const double h = 178;
    need(h);
    const QRectF frame(x0 + 20, y, w - 40, h - 10);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(232, 240, 252));
    p.drawRect(frame);
    p.setBrush(Qt::NoBrush);
    // Pole and zero tables on the left.
    const QRectF tables(frame.left() + 8, frame.top() + 8, 200, frame.height() - 16);
    box(p, tables, "", QColor(255, 255, 242));
    p.setFont(font("DejaVu Sans", 10, true));
    p.setPen(kInk);
    p.drawText(QPointF(tables.left() + 8, tables.top() + 14), "Poles  [n]");
    p.drawText(QPointF(tables.left() + 108, tables.top() + 14), "Zeros  [m]");
    p.setFont(font("DejaVu Sans", 9));
    p.drawText(QPointF(tables.left() + 8, tables.top() + 28), "Real      Imag");
    p.drawText(QPointF(tables.left() + 108, tables.top() + 28), "Real      Imag");
    p.setPen(QColor(110, 110, 110));
    for (int k = 0; k < 8; ++k) {
      const double ry = tables.top() + 34 + 14 * k;
      for (double cx : {8.0, 50.0, 108.0, 150.0}) p.drawRect(QRectF(tables.left() + cx, ry, 38, 10));
    }
    p.drawLine(QPointF(tables.left() + 100, tables.top() + 32), QPointF(tables.left() + 100, tables.bottom() - 6));
    // Miniature plane with its four boundary fields.
    const QRectF plane(frame.left() + 240, frame.top() + 10, 150, 88);
    box(p, plane, "", QColor(250, 252, 255));
    p.setPen(QColor(40, 60, 110));
    p.drawLine(QPointF(plane.left() + 30, plane.center().y()), QPointF(plane.right() - 30, plane.center().y()));
    p.drawLine(QPointF(plane.center().x() + 22, plane.top() + 18), QPointF(plane.center().x() + 22, plane.bottom() - 18));
    auto field = [&](double cx, double cy, const char* t) {
      box(p, QRectF(cx - 21, cy - 7, 42, 14), QString::fromLatin1(t), QColor(249, 249, 234), 9);
    };
    field(plane.center().x(), plane.top() + 9, "top");
    field(plane.left() + 22, plane.center().y(), "left");
    field(plane.right() - 22, plane.center().y(), "right");
    field(plane.center().x(), plane.bottom() - 9, "bottom");
    // Plane, feedback, delay and the two buttons.
    box(p, QRectF(frame.left() + 240, frame.top() + 104, 72, 20), "S / Z", QColor(255, 255, 255), 10);
    box(p, QRectF(frame.left() + 318, frame.top() + 104, 72, 20), "Neg / Pos", QColor(255, 255, 255), 10);
    box(p, QRectF(frame.left() + 240, frame.top() + 128, 150, 14), "Delay", QColor(249, 249, 234), 9);
    box(p, QRectF(frame.left() + 240, frame.top() + 146, 72, 18), "START", QColor(214, 233, 255), 10);
    box(p, QRectF(frame.left() + 318, frame.top() + 146, 72, 18), "CLEAR", QColor(214, 233, 255), 10);
    y += h;
  } else if (name == "plot") {
    const double h = 170;
    need(h);
    const QRectF frame(x0 + 20, y, w - 40, h - 10);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(frame);
    p.setBrush(Qt::NoBrush);
    const QRectF area(frame.left() + 28, frame.top() + 8, 250, 118);
    p.setPen(QColor(200, 200, 200));
    for (int i = 1; i < 6; ++i) p.drawLine(QPointF(area.left() + i * area.width() / 6, area.top()),
                                           QPointF(area.left() + i * area.width() / 6, area.bottom()));
    for (int i = 1; i < 4; ++i) p.drawLine(QPointF(area.left(), area.top() + i * area.height() / 4),
                                           QPointF(area.right(), area.top() + i * area.height() / 4));
    p.setPen(kInk);
    p.drawRect(area);
    // The locus of K / (s (s + a)): the two poles meet halfway and the branches
    // leave straight up and down.
    const double cy = area.center().y(), x0p = area.left() + 180, x1p = area.left() + 110;
    QPen red(QColor(220, 0, 0), 1.6);
    p.setPen(red);
    p.drawLine(QPointF(x0p, cy), QPointF(x1p, cy));
    const double mid = (x0p + x1p) / 2;
    p.drawLine(QPointF(mid, cy), QPointF(mid, area.top()));
    p.drawLine(QPointF(mid, cy), QPointF(mid, area.bottom()));
    p.setPen(QPen(kInk, 1.2));
    for (double px : {x0p, x1p}) {
      p.drawLine(QPointF(px - 4, cy - 4), QPointF(px + 4, cy + 4));
      p.drawLine(QPointF(px + 4, cy - 4), QPointF(px - 4, cy + 4));
    }
    p.setFont(font("DejaVu Sans", 8));
    p.drawText(QPointF(frame.left() + 6, area.top() + 10), QString::fromUtf8("j\u03c9"));
    // Tables on the right.
    box(p, QRectF(frame.left() + 290, frame.top() + 8, 92, 56), "pole and zero tables (click: input window)",
        QColor(255, 255, 242), 9);
    box(p, QRectF(frame.left() + 290, frame.top() + 70, 92, 56), "gain points", QColor(255, 255, 242), 9);
    // Read-outs along the bottom.
    box(p, QRectF(frame.left() + 28, frame.top() + 134, 120, 16), "x, y read-out", QColor(245, 245, 245), 9);
    box(p, QRectF(frame.left() + 154, frame.top() + 134, 60, 16), "K = ...", QColor(245, 245, 245), 9);
    box(p, QRectF(frame.left() + 220, frame.top() + 134, 162, 16), "mode message / time", QColor(245, 245, 245), 9);
    y += h;
  } else {
    fail("unknown diagram " + name);
  }
  p.restore();
  y += 6;
}

// Renders one page source. Format: the first line is the page title; "## " starts
// a heading, "- " a bullet, "1. " a numbered step, "| a | b |" a row of a two-column key table (a row of
// only dashes after the first row marks it a header), "@diagram name" a diagram;
// other lines are joined into paragraphs, which blank lines end.
QImage renderPage(const QString& sourcePath, const QString& name) {
  QImage img(kPageW, kPageH, QImage::Format_RGB32);
  img.fill(kPageBack);
  QFile f(sourcePath);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    fail("missing help page source " + sourcePath);
    return img;
  }
  const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
  QPainter p(&img);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  PageWriter w{p};
  w.y = 16;
  QString para;
  auto flush = [&] {
    if (!para.isEmpty()) w.paragraph(para);
    para.clear();
  };
  const QRegularExpression numbered(QStringLiteral("^(\\d+\\.)\\s+(.*)$"));
  bool titled = false;
  QStringList pendingTable;
  auto flushTable = [&] {
    for (int i = 0; i < pendingTable.size(); ++i) {
      const QString row = pendingTable[i];
      QStringList cells = row.split('|');
      if (cells.size() < 4) {
        fail(name + ": bad table row " + row);
        continue;
      }
      const QString a = cells[1].trimmed(), b = cells[2].trimmed();
      if (a.startsWith("---")) continue;
      const bool header = i + 1 < pendingTable.size() && pendingTable[i + 1].contains("---");
      w.tableRow(a, b, header);
    }
    if (!pendingTable.isEmpty()) w.y += 5;
    pendingTable.clear();
  };
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (!titled) {
      if (line.isEmpty()) continue;
      w.title(raw);
      titled = true;
      continue;
    }
    if (!line.startsWith('|')) flushTable();
    if (line.isEmpty()) {
      flush();
    } else if (line.startsWith("## ")) {
      flush();
      w.heading(line.mid(3));
    } else if (line.startsWith("- ")) {
      flush();
      w.bullet(line.mid(2));
    } else if (const auto m = numbered.match(line); m.hasMatch()) {
      flush();
      w.bullet(m.captured(2), m.captured(1));
    } else if (line.startsWith('|')) {
      flush();
      pendingTable << line;
    } else if (line.startsWith("@diagram ")) {
      flush();
      w.diagram(line.mid(9).trimmed());
    } else {
      para += (para.isEmpty() ? "" : " ") + line;
    }
  }
  flushTable();
  flush();
  p.end();
  if (w.overflow) fail(name + ": text does not fit the page");
  return img;
}

// ---------------------------------------------------------------------------
// Sounds
// ---------------------------------------------------------------------------

constexpr int kRate = 22050;

void put16(QByteArray& b, int v) {
  b.append(char(v & 0xff));
  b.append(char((v >> 8) & 0xff));
}
void put32(QByteArray& b, quint32 v) {
  put16(b, int(v & 0xffff));
  put16(b, int(v >> 16));
}

QByteArray wav(const std::vector<double>& s) {
  QByteArray d;
  d.append("RIFF");
  put32(d, quint32(36 + 2 * s.size()));
  d.append("WAVEfmt ");
  put32(d, 16);
  put16(d, 1);  // PCM
  put16(d, 1);  // mono
  put32(d, kRate);
  put32(d, kRate * 2);
  put16(d, 2);
  put16(d, 16);
  d.append("data");
  put32(d, quint32(2 * s.size()));
  for (double v : s) put16(d, int(std::lround(std::clamp(v, -1.0, 1.0) * 30000.0)));
  return d;
}

// Adds a tone with an attack/decay envelope into buffer s starting at t0 seconds.
void tone(std::vector<double>& s, double t0, double dur, double f0, double f1, double amp, double decay,
          bool square = false) {
  const int start = int(t0 * kRate), n = int(dur * kRate);
  if (int(s.size()) < start + n) s.resize(start + n, 0.0);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    const double f = f0 + (f1 - f0) * (double(i) / n);
    phase += 2 * M_PI * f / kRate;
    double v = std::sin(phase);
    if (square) v = v >= 0 ? 0.6 : -0.6;
    const double attack = std::min(1.0, t / 0.004);
    const double release = std::min(1.0, (dur - t) / 0.006);
    s[start + i] += amp * v * attack * release * std::exp(-decay * t);
  }
}

void writeSound(int id, const std::vector<double>& samples) {
  QDir().mkpath(gOut + "/sound");
  const QString file = QStringLiteral("sound/%1.wav").arg(id);
  QFile f(gOut + "/" + file);
  if (!f.open(QIODevice::WriteOnly) || f.write(wav(samples)) < 0) fail("cannot write " + file);
  addToQrc(file, file);
}

void makeSounds() {
  std::vector<double> s;
  // 168 plot finished: a soft rising two-note chime.
  tone(s, 0.00, 0.16, 784, 784, 0.45, 9);
  tone(s, 0.12, 0.30, 1175, 1175, 0.45, 7);
  writeSound(168, s);
  // 169 pole or zero captured: a short bright "tock".
  s.clear();
  tone(s, 0.0, 0.05, 1600, 1200, 0.7, 60);
  writeSound(169, s);
  // 170 action accepted: a crisp click (noise burst over a short high tone).
  s.clear();
  tone(s, 0.0, 0.025, 2400, 2400, 0.4, 120);
  {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < int(0.008 * kRate); ++i) s[i] += 0.35 * u(rng) * (1.0 - double(i) / (0.008 * kRate));
  }
  writeSound(170, s);
  // 171 something removed: a falling sweep.
  s.clear();
  tone(s, 0.0, 0.18, 900, 280, 0.55, 8);
  writeSound(171, s);
  // 172 alert: two firm square-wave beeps.
  s.clear();
  tone(s, 0.00, 0.09, 880, 880, 0.5, 0, true);
  tone(s, 0.13, 0.09, 880, 880, 0.5, 0, true);
  writeSound(172, s);
}

// ---------------------------------------------------------------------------
// Cursors
// ---------------------------------------------------------------------------

QImage cursorImage(int size = 32) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  return img;
}

void saveCursor(QImage img, int id, int hx, int hy) {
  img.setText("hotx", QString::number(hx));
  img.setText("hoty", QString::number(hy));
  savePng(img, "cursor", id);
}

// Draws a line in black with a one-pixel white halo so it shows on any background.
void haloLine(QPainter& p, QPointF a, QPointF b) {
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap));
  p.drawLine(a, b);
  p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap));
  p.drawLine(a, b);
}

void makeCursors() {
  {  // 168 boresight: a ring with a broken cross hair, hot spot in the centre.
    QImage img = cursorImage();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::white, 3));
    p.drawEllipse(QPointF(15.5, 15.5), 8, 8);
    p.setPen(QPen(Qt::black, 1.2));
    p.drawEllipse(QPointF(15.5, 15.5), 8, 8);
    p.setRenderHint(QPainter::Antialiasing, false);
    haloLine(p, QPointF(15, 2), QPointF(15, 11));
    haloLine(p, QPointF(15, 20), QPointF(15, 29));
    haloLine(p, QPointF(2, 15), QPointF(11, 15));
    haloLine(p, QPointF(20, 15), QPointF(29, 15));
    p.setPen(Qt::black);
    p.drawPoint(15, 15);
    p.end();
    saveCursor(img, 168, 15, 15);
  }
  {  // 169 box: a small open square, hot spot in its centre.
    QImage img = cursorImage();
    QPainter p(&img);
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(8, 8, 15, 15);
    p.drawRect(10, 10, 11, 11);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(9, 9, 13, 13);
    p.drawPoint(15, 15);
    p.end();
    saveCursor(img, 169, 15, 15);
  }
  {  // 170 cross: a thin full cross hair, hot spot where the lines meet.
    QImage img = cursorImage();
    QPainter p(&img);
    haloLine(p, QPointF(15, 1), QPointF(15, 30));
    haloLine(p, QPointF(1, 15), QPointF(30, 15));
    p.setPen(Qt::black);
    p.drawLine(15, 1, 15, 30);
    p.drawLine(1, 15, 30, 15);
    p.end();
    saveCursor(img, 170, 15, 15);
  }
  // 171..190 multiplicity cursors, ids in the ASCII order of the names Cursor1..Cursor20:
  // an arrow tip with the number in a small label beside it.
  QStringList names;
  for (int n = 1; n <= 20; ++n) names << QStringLiteral("Cursor%1").arg(n);
  QStringList sorted = names;
  std::sort(sorted.begin(), sorted.end());
  for (int n = 1; n <= 20; ++n) {
    const int id = 171 + int(sorted.indexOf(QStringLiteral("Cursor%1").arg(n)));
    QImage img = cursorImage();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPolygonF tip;
    tip << QPointF(1, 1) << QPointF(1, 14) << QPointF(4.5, 10.5) << QPointF(10, 10);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::black);
    p.drawPolygon(tip);
    const QRectF label(9, 13, 21, 16);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 210));
    p.drawRoundedRect(label, 3, 3);
    p.setPen(Qt::black);
    p.setFont(font("DejaVu Sans", n >= 10 ? 11 : 12, true));
    p.drawText(label, Qt::AlignCenter, QString::number(n));
    p.end();
    saveCursor(img, id, 1, 1);
  }
  {  // 191 invisible: fully transparent.
    saveCursor(cursorImage(16), 191, 0, 0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: keldra_resgen <output folder> <help page folder>\n");
    return 2;
  }
  gOut = QString::fromLocal8Bit(argv[1]);
  const QString helpDir = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(gOut);

  savePng(planePicture(), "picture", 168);
  savePng(aboutPicture(), "picture", 169);

  // The 39 page names; their ids follow the ASCII order of the names from 170 on.
  const QStringList pages = {"Page1_1", "Page1_2", "Page1_3", "Page2_0", "Page2_1", "Page2_2", "Page2_3",
                             "Page2_4", "Page2_5", "Page2_6", "Page2_7", "Page2_8", "Page3_0", "Page3_1",
                             "Page3_2", "Page3_3", "Page3_4", "Page3_5", "Page3_6", "Page3_7", "Page3_8",
                             "Page3_9", "Page3_10", "Page3_11", "Page3_12", "Page3_13", "Page3_14",
                             "Page3_15", "Page4_0", "Page4_1", "Page4_2", "Page4_3", "Page4_4", "Page5_0",
                             "Page5_1", "Page5_2", "Page5_3", "Page5_4", "Page5_5"};
  QStringList sorted = pages;
  std::sort(sorted.begin(), sorted.end());
  for (const QString& name : pages) {
    const int id = 170 + int(sorted.indexOf(name));
    savePng(renderPage(helpDir + "/" + name + ".txt", name), "picture", id);
  }

  makeSounds();
  makeCursors();

  QFile qrc(gOut + "/keldra_assets.qrc");
  if (!qrc.open(QIODevice::WriteOnly | QIODevice::Text)) {
    fail("cannot write keldra_assets.qrc");
  } else {
    QTextStream ts(&qrc);
    ts << "<RCC>\n  <qresource prefix=\"/keldra\">\n" << gQrcLines.join('\n') << "\n  </qresource>\n</RCC>\n";
  }
  return gFailures == 0 ? 0 : 1;
}
