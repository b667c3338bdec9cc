/*
 * Paints the toolbar, navigation tree, status and program pictures into images with QPainter, from
 * shapes written as fixed coordinates. The four functions outside the anonymous namespace share
 * one path: take a transparent image, open an antialiased painter on it, scale the painter from a
 * small design grid to the wanted size, then draw. The grid is 32 units wide for tool and program
 * pictures, 13 for the tree and 20 for the status marks. The helpers share the painter and leave
 * their pen and brush set in it, so drawing code must set what it needs after calling one. Later
 * shapes cover earlier ones, which makes the order of the calls part of each picture.
 */
#include "drawings/Drawings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Raises the brightness by 18 percent, so a strongest channel of 100 becomes 118. Where that would
// pass the maximum, Qt lowers the saturation instead, and pale colours move towards white.
QColor Hot(const QColor &color, bool hot) { return hot ? color.lighter(118) : color; }

// A new QImage holds uninitialised pixels, so the fill is needed before painting; whatever no
// shape covers stays transparent.
QImage Blank(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Draws a sheet with its upper right corner turned down. The fold is 30 percent of the width: for
// a page at (7, 3) of 19 x 26 it is 5.7 units, so the cut runs from (20.3, 3) to (26, 8.7).
void DrawPage(QPainter &p, const QRectF &r, bool hot) {
  const qreal fold = r.width() * 0.3;
  QPainterPath page;
  page.moveTo(r.left(), r.top());
  page.lineTo(r.right() - fold, r.top());
  page.lineTo(r.right(), r.top() + fold);
  page.lineTo(r.right(), r.bottom());
  page.lineTo(r.left(), r.bottom());
  page.closeSubpath();
  QLinearGradient fill(r.topLeft(), r.bottomRight());
  fill.setColorAt(0, Qt::white);
  fill.setColorAt(1, Hot(QColor(222, 230, 240), hot));
  p.setPen(QPen(QColor(96, 110, 130), 1.2));
  p.setBrush(fill);
  p.drawPath(page);
  // The corner path stays open. Filling closes it along the diagonal by itself, while the visible
  // stroke there is the one the page outline has already drawn.
  QPainterPath corner;
  corner.moveTo(r.right() - fold, r.top());
  corner.lineTo(r.right() - fold, r.top() + fold);
  corner.lineTo(r.right(), r.top() + fold);
  p.setBrush(QColor(200, 210, 224));
  p.drawPath(corner);
}

// Spaces `count` lines evenly, with a gap above the first and below the last, and ends every
// second one a quarter of the width early. With top 17, height 10 and two lines, they lie at about
// 20.3 and 23.7.
void DrawLines(QPainter &p, const QRectF &r, int count) {
  p.setPen(QPen(QColor(140, 156, 180), 1.4));
  for (int i = 0; i < count; ++i) {
    const qreal y = r.top() + (i + 1) * r.height() / (count + 1);
    p.drawLine(QPointF(r.left(), y), QPointF(r.right() - (i % 2) * r.width() * 0.25, y));
  }
}

// Draws the shaft twice: the darker stroke is 2 units wider, so 1 unit of it shows on either side
// of the coloured one. The head goes on last and hides the rounded end of the shaft.
void DrawArrow(QPainter &p, QPointF from, QPointF to, const QColor &color) {
  QLineF line(from, to);
  const qreal width = 4.5;
  p.setPen(QPen(color.darker(130), width + 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(line);
  p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(line);
  // The reversed line starts at the tip, and QLineF keeps its start point when length or angle
  // change. Turning two copies by 40 degrees each way therefore gives the barbs, 8 units from the
  // tip whatever the arrow's length.
  QLineF back(to, from);
  back.setLength(8);
  QLineF left = back, right = back;
  left.setAngle(back.angle() + 40);
  right.setAngle(back.angle() - 40);
  QPolygonF head({to, left.p2(), right.p2()});
  p.setPen(QPen(color.darker(130), 1.2));
  p.setBrush(color);
  p.drawPolygon(head);
}

// Draws a body, a screen over 35 percent of its height and two rows of three keys. Margins and key
// heights are fixed units and do not grow with `r`.
void DrawTerminal(QPainter &p, const QRectF &r, bool hot) {
  QLinearGradient body(r.topLeft(), r.bottomLeft());
  body.setColorAt(0, Hot(QColor(118, 128, 140), hot));
  body.setColorAt(1, Hot(QColor(62, 70, 82), hot));
  p.setPen(QPen(QColor(40, 44, 52), 1));
  p.setBrush(body);
  p.drawRoundedRect(r, 3, 3);
  const QRectF screen(r.left() + 3, r.top() + 3, r.width() - 6, r.height() * 0.35);
  // Only the brush changes here; the dark pen of the body also outlines the screen.
  p.setBrush(Hot(QColor(150, 210, 120), hot));
  p.drawRect(screen);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 224, 230));
  const qreal keyTop = screen.bottom() + 3;
  // A key is drawn `key - 1` wide at a pitch of `key + 2`, which leaves gaps of 3 units. Width 20
  // gives keys of about 2.3 units; the width must stay above 13 or nothing remains of them.
  const qreal key = (r.width() - 10) / 3.0;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col)
      p.drawRect(QRectF(r.left() + 3 + col * (key + 2), keyTop + row * 4.5, key - 1, 3));
}

void DrawClock(QPainter &p, const QRectF &r, bool hot) {
  QRadialGradient face(r.center(), r.width() / 2);
  face.setColorAt(0, Qt::white);
  face.setColorAt(1, Hot(QColor(214, 226, 240), hot));
  p.setPen(QPen(Hot(QColor(40, 96, 170), hot), 2.4));
  p.setBrush(face);
  p.drawEllipse(r);
  p.setPen(QPen(QColor(60, 70, 90), 1));
  for (int i = 0; i < 12; ++i) {
    // Each tick starts as a radius ending 2 units inside the rim, is turned in steps of 30
    // degrees, and keeps only its outer 22 percent. On a 26 unit clock that is the part from about
    // 8.6 to 11 units from the centre.
    QLineF tick(r.center(), r.center() + QPointF(r.width() / 2 - 2, 0));
    tick.setAngle(i * 30);
    QLineF outer(tick.pointAt(0.78), tick.p2());
    p.drawLine(outer);
  }
  p.setPen(QPen(QColor(30, 30, 40), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(r.center(), r.center() + QPointF(0, -r.height() * 0.32));
  p.drawLine(r.center(), r.center() + QPointF(r.width() * 0.24, r.height() * 0.08));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 40, 40));
  p.drawEllipse(r.center(), 1.6, 1.6);
}

// Draws one picture on the 32 x 32 grid; the caller must have scaled the painter. The switch has
// no default and names every value of the enum, so a new value needs a case here or its picture
// stays empty.
void DrawTool(QPainter &p, EToolImage image, bool hot) {
  const QColor green = Hot(QColor(52, 160, 72), hot);
  const QColor orange = Hot(QColor(226, 120, 30), hot);
  switch (image) {
  case EToolImage::New: {
    DrawPage(p, QRectF(7, 3, 19, 26), hot);
    p.setPen(Qt::NoPen);
    p.setBrush(Hot(QColor(250, 200, 40), hot));
    QPainterPath star;
    const QPointF c(24, 8);
    // Ten points 36 degrees apart alternate between radius 6 and 2.5, which makes a star of five
    // tips. QLineF angles run counterclockwise from the right, so starting at 90 puts the first
    // tip straight up, at (24, 2).
    for (int i = 0; i < 10; ++i) {
      QLineF ray(c, c + QPointF(i % 2 ? 2.5 : 6, 0));
      ray.setAngle(90 + i * 36);
      i == 0 ? star.moveTo(ray.p2()) : star.lineTo(ray.p2());
    }
    star.closeSubpath();
    p.setPen(QPen(QColor(180, 120, 0), 0.8));
    p.drawPath(star);
    break;
  }
  case EToolImage::Open: {
    p.setPen(QPen(QColor(150, 110, 20), 1.2));
    p.setBrush(Hot(QColor(226, 180, 70), hot));
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(11, 8);
    back.lineTo(13, 10);
    back.lineTo(26, 10);
    back.lineTo(26, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    p.drawPath(back);
    // The page goes between the back and the front of the folder: it spans y 5 to 20, and the
    // front, starting at 14, hides its lower part so that it seems to stick out.
    DrawPage(p, QRectF(8, 5, 14, 15), hot);
    QLinearGradient front(0, 14, 0, 26);
    front.setColorAt(0, Hot(QColor(255, 220, 120), hot));
    front.setColorAt(1, Hot(QColor(236, 180, 60), hot));
    p.setPen(QPen(QColor(150, 110, 20), 1.2));
    p.setBrush(front);
    p.drawPolygon(QPolygonF({QPointF(7, 14), QPointF(30, 14), QPointF(26, 26), QPointF(3, 26)}));
    break;
  }
  case EToolImage::Save: {
    QLinearGradient body(0, 4, 0, 28);
    body.setColorAt(0, Hot(QColor(70, 110, 190), hot));
    body.setColorAt(1, Hot(QColor(36, 66, 130), hot));
    p.setPen(QPen(QColor(24, 40, 80), 1.2));
    p.setBrush(body);
    QPainterPath disk;
    disk.moveTo(4, 4);
    disk.lineTo(24, 4);
    disk.lineTo(28, 8);
    disk.lineTo(28, 28);
    disk.lineTo(4, 28);
    disk.closeSubpath();
    p.drawPath(disk);
    p.setBrush(QColor(235, 238, 242));
    p.setPen(QPen(QColor(150, 160, 175), 1));
    p.drawRect(QRectF(8, 4.5, 14, 9));
    p.setBrush(QColor(60, 70, 90));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(17, 6, 3, 6));
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(150, 160, 175), 1));
    p.drawRect(QRectF(8, 17, 16, 10));
    DrawLines(p, QRectF(10, 17, 12, 10), 2);
    break;
  }
  case EToolImage::Status: {
    DrawTerminal(p, QRectF(3, 3, 20, 26), hot);
    p.setPen(QPen(QColor(20, 60, 130), 1.2));
    p.setBrush(Hot(QColor(50, 120, 210), hot));
    p.drawEllipse(QRectF(16, 15, 14, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(23, 18.5), 1.4, 1.4);
    p.drawRoundedRect(QRectF(21.8, 21, 2.4, 6), 1, 1);
    break;
  }
  case EToolImage::Read:
    DrawTerminal(p, QRectF(2, 2, 15, 20), hot);
    DrawPage(p, QRectF(15, 11, 14, 18), hot);
    DrawLines(p, QRectF(17, 14, 9, 14), 3);
    // The arrow leads from the terminal's side to the page; in the Write picture the two change
    // places and the arrow leads to the terminal.
    DrawArrow(p, QPointF(8, 24), QPointF(16, 28), green);
    break;
  case EToolImage::Write:
    DrawPage(p, QRectF(3, 3, 14, 18), hot);
    DrawLines(p, QRectF(5, 6, 9, 14), 3);
    DrawTerminal(p, QRectF(15, 10, 15, 20), hot);
    DrawArrow(p, QPointF(9, 24), QPointF(15, 28), orange);
    break;
  case EToolImage::SetTime: DrawClock(p, QRectF(3, 3, 26, 26), hot); break;
  case EToolImage::Reset: {
    DrawPage(p, QRectF(4, 3, 18, 24), hot);
    DrawLines(p, QRectF(7, 6, 11, 18), 4);
    const QRectF ring(13, 13, 16, 16);
    p.setPen(QPen(green.darker(130), 5, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // QPainter counts arc angles in sixteenths of a degree, counterclockwise from the right. The
    // arc runs from the top over the left and bottom to the right, leaving the upper right quarter
    // open for the arrowhead, which sits at the arc's start and points clockwise.
    p.drawArc(ring.adjusted(2, 2, -2, -2), 90 * 16, 270 * 16);
    p.setPen(QPen(green, 3, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(ring.adjusted(2, 2, -2, -2), 90 * 16, 270 * 16);
    p.setPen(QPen(green.darker(130), 1));
    p.setBrush(green);
    p.drawPolygon(QPolygonF({QPointF(21, 10.5), QPointF(26, 15), QPointF(21, 19.5)}));
    break;
  }
  case EToolImage::Undo:
  case EToolImage::Redo: {
    // A turning arrow; Redo is Undo mirrored.
    p.save();
    if (image == EToolImage::Redo) {
      // The later call acts on the coordinates first, so x becomes 32 - x: the arrow tip at x 7
      // lands at 25. In the other order the picture would fall left of the image.
      p.translate(32, 0);
      p.scale(-1, 1);
    }
    const QColor blue = Hot(QColor(50, 110, 200), hot);
    const QRectF arc(7, 8, 20, 18);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(blue.darker(140), 5, Qt::SolidLine, Qt::FlatCap));
    // The negative span runs clockwise from the leftmost point over the top to the lower right.
    // The head is placed at the left end, pointing down.
    p.drawArc(arc, 180 * 16, -240 * 16);
    p.setPen(QPen(blue, 3, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(arc, 180 * 16, -240 * 16);
    p.setPen(QPen(blue.darker(140), 1));
    p.setBrush(blue);
    p.drawPolygon(QPolygonF({QPointF(1.5, 15), QPointF(12.5, 15), QPointF(7, 22)}));
    p.restore();
    break;
  }
  }
}

// One 13 x 13 tree picture, by its index.
void DrawTree(QPainter &p, int index) {
  // Many outlines lie on half coordinates, where a pen 1 unit wide covers whole pixels at 13 x 13
  // and stays sharp despite antialiasing.
  const QColor ink(50, 60, 80);
  p.setPen(QPen(ink, 1));
  switch (index) {
  case 0: // reader: a card before a slot
    p.setBrush(QColor(90, 100, 115));
    p.drawRoundedRect(QRectF(1.5, 3.5, 7, 9), 1, 1);
    p.setBrush(QColor(60, 150, 230));
    p.drawRoundedRect(QRectF(5.5, 0.5, 7, 5), 1, 1);
    p.setPen(QPen(QColor(130, 230, 120), 1.2));
    p.drawPoint(QPointF(5, 10));
    break;
  case 1: // sensors: a door frame and its contact
    p.setBrush(QColor(200, 160, 100));
    p.drawRect(QRectF(2.5, 0.5, 6, 12));
    p.setBrush(QColor(230, 60, 60));
    p.drawRect(QRectF(9.5, 4.5, 3, 4));
    break;
  case 2: // egress: an arrow out of a door
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(0.5, 0.5, 6, 12));
    p.setPen(QPen(QColor(40, 150, 60), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 6.5), QPointF(11, 6.5));
    p.drawLine(QPointF(8.5, 4), QPointF(11, 6.5));
    p.drawLine(QPointF(8.5, 9), QPointF(11, 6.5));
    break;
  case 3: { // LED: a lit lamp
    QRadialGradient glow(QPointF(6.5, 5.5), 6);
    glow.setColorAt(0, QColor(255, 255, 200));
    glow.setColorAt(1, QColor(240, 180, 0));
    p.setBrush(glow);
    p.drawEllipse(QRectF(2.5, 0.5, 8, 8));
    p.setBrush(QColor(150, 150, 160));
    p.drawRect(QRectF(4.5, 9.5, 4, 3));
    break;
  }
  case 4: // random event: a die
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 1.5, 10, 10), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (QPointF dot : {QPointF(4, 4), QPointF(6.5, 6.5), QPointF(9, 9)})
      p.drawEllipse(dot, 1.1, 1.1);
    break;
  case 5: // forced entry: a warning triangle
    p.setBrush(QColor(240, 70, 50));
    p.drawPolygon(QPolygonF({QPointF(6.5, 0.5), QPointF(12.5, 12), QPointF(0.5, 12)}));
    p.setPen(QPen(Qt::white, 1.6));
    p.drawLine(QPointF(6.5, 4), QPointF(6.5, 8));
    p.drawPoint(QPointF(6.5, 10.2));
    break;
  case 6: // environment: a power plug's bolt
    p.setBrush(QColor(255, 200, 30));
    p.drawPolygon(QPolygonF({QPointF(8, 0.5), QPointF(2.5, 7), QPointF(6, 7), QPointF(4.5, 12.5),
                             QPointF(10.5, 5.5), QPointF(7, 5.5)}));
    break;
  case 7: // door open too long: an open door with a clock
    p.setBrush(QColor(200, 160, 100));
    p.drawPolygon(
        QPolygonF({QPointF(0.5, 1), QPointF(5, 2.5), QPointF(5, 12), QPointF(0.5, 12.5)}));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(5.5, 5.5, 7, 7));
    p.drawLine(QPointF(9, 9), QPointF(9, 6.8));
    p.drawLine(QPointF(9, 9), QPointF(10.8, 9));
    break;
  case 8: // AUX: a device with a plug
    p.setBrush(QColor(110, 140, 200));
    p.drawRoundedRect(QRectF(0.5, 3.5, 8, 7), 1, 1);
    p.setPen(QPen(ink, 1.4));
    p.drawLine(QPointF(9, 5.5), QPointF(12.5, 5.5));
    p.drawLine(QPointF(9, 8.5), QPointF(12.5, 8.5));
    break;
  case 9: // time setup: a calendar page
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 10, 10));
    p.setBrush(QColor(220, 60, 60));
    p.drawRect(QRectF(1.5, 2.5, 10, 3));
    p.setPen(QPen(ink, 1));
    for (int x : {4, 7, 10})
      p.drawPoint(QPointF(x - 0.5, 8));
    break;
  case 10: // time events: a clock
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(40, 96, 170), 1.3));
    p.drawEllipse(QRectF(1, 1, 11, 11));
    p.setPen(QPen(ink, 1.2));
    p.drawLine(QPointF(6.5, 6.5), QPointF(6.5, 3));
    p.drawLine(QPointF(6.5, 6.5), QPointF(9.5, 6.5));
    break;
  case 11: { // configuration: a cog
    p.setBrush(QColor(130, 140, 155));
    QPainterPath cog;
    // Sixteen points come in pairs, two at radius 6 and then two at 4.3, which gives four teeth.
    // The first must be a moveTo, or the outline would start at the origin.
    for (int i = 0; i < 16; ++i) {
      QLineF ray(QPointF(6.5, 6.5), QPointF(6.5 + (i % 4 < 2 ? 6 : 4.3), 6.5));
      ray.setAngle(i * 22.5 + 11);
      i == 0 ? cog.moveTo(ray.p2()) : cog.lineTo(ray.p2());
    }
    cog.closeSubpath();
    // A QPainterPath fills by the odd-even rule unless told otherwise, so this inner circle
    // becomes a hole in the cog.
    cog.addEllipse(QPointF(6.5, 6.5), 1.8, 1.8);
    p.drawPath(cog);
    break;
  }
  case 12: // relay time: an hourglass
    p.setBrush(QColor(240, 210, 120));
    // The centre is listed twice, so the outline pinches there into two triangles meeting at a
    // point.
    p.drawPolygon(QPolygonF({QPointF(2.5, 0.5), QPointF(10.5, 0.5), QPointF(6.5, 6.5),
                             QPointF(10.5, 12.5), QPointF(2.5, 12.5), QPointF(6.5, 6.5)}));
    break;
  case 13: // direct command: a play button
    p.setBrush(QColor(40, 150, 60));
    p.drawEllipse(QRectF(0.5, 0.5, 12, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(5, 3.5), QPointF(10, 6.5), QPointF(5, 9.5)}));
    break;
  // An index outside 0 to 13 draws nothing and the image stays transparent.
  default: break;
  }
}

} // namespace

QImage DrawToolImage(EToolImage image, bool hot, int size) {
  QImage drawn = Blank(size);
  QPainter p(&drawn);
  p.setRenderHint(QPainter::Antialiasing);
  // Dividing by 32.0 keeps the fraction: size 48 scales by 1.5, where integer division would give
  // 1.
  p.scale(size / 32.0, size / 32.0);
  DrawTool(p, image, hot);
  return drawn;
}

QImage DrawTreeImage(int index, int size) {
  QImage drawn = Blank(size);
  QPainter p(&drawn);
  p.setRenderHint(QPainter::Antialiasing);
  // The tree shapes are written for 13 units, so changing kTreeImageSize alone would scale them
  // wrongly against the image. Size 26 gives a factor of 2.
  p.scale(size / double(kTreeImageSize), size / double(kTreeImageSize));
  p.setClipRect(0, 0, kTreeImageSize, kTreeImageSize);
  DrawTree(p, index);
  return drawn;
}

QImage DrawStatusImage(EStatusImage image, int size) {
  QImage drawn = Blank(size);
  QPainter p(&drawn);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 20.0, size / 20.0);
  const QColor base = image == EStatusImage::Ok      ? QColor(46, 160, 67)
                      : image == EStatusImage::Error ? QColor(210, 48, 48)
                                                     : QColor(150, 156, 166);
  // The gradient's centre lies up and left of the disc's centre at (10, 10), which puts the
  // highlight there.
  QRadialGradient fill(QPointF(8, 7), 11);
  fill.setColorAt(0, base.lighter(140));
  fill.setColorAt(1, base);
  p.setPen(QPen(base.darker(140), 1));
  p.setBrush(fill);
  p.drawEllipse(QRectF(1, 1, 18, 18));
  p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Without this, drawPath would fill the open hook of the neutral mark with the gradient left
  // from the disc.
  p.setBrush(Qt::NoBrush);
  switch (image) {
  case EStatusImage::Ok:
    p.drawPolyline(QPolygonF({QPointF(5.5, 10.5), QPointF(8.5, 13.5), QPointF(14.5, 6.5)}));
    break;
  case EStatusImage::Error:
    p.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
    p.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
    break;
  case EStatusImage::Neutral: {
    // Strokes like the other two marks: a font of its own for one glyph would
    // be loaded at every start.
    QPainterPath hook;
    hook.moveTo(6.9, 7.4);
    hook.cubicTo(6.9, 3.6, 13.1, 3.6, 13.1, 7.3);
    hook.cubicTo(13.1, 9.5, 10.0, 9.7, 10.0, 11.9);
    p.drawPath(hook);
    // The dot is filled without a pen: the 2.4 wide stroke would grow its radius from 1.5 to 2.7
    // and join it to the hook, whose round end reaches y 13.1.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(10.0, 15.0), 1.5, 1.5);
    break;
  }
  }
  return drawn;
}

QImage DrawProgramImage(int size) {
  QImage drawn = Blank(size);
  QPainter p(&drawn);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  // A wall terminal with a card at its reader.
  DrawTerminal(p, QRectF(4, 2, 18, 28), false);
  QLinearGradient card(18, 12, 30, 22);
  card.setColorAt(0, QColor(80, 170, 250));
  card.setColorAt(1, QColor(30, 100, 200));
  p.setPen(QPen(QColor(20, 60, 130), 1));
  p.setBrush(card);
  p.save();
  // The card is drawn around its own centre, so it turns in place at (22, 19); a negative angle
  // turns it counterclockwise. Its stripe is drawn before the restore and tilts with it.
  p.translate(22, 19);
  p.rotate(-20);
  p.drawRoundedRect(QRectF(-6, -8, 12, 16), 2, 2);
  p.setPen(QPen(QColor(230, 240, 255), 1.2));
  p.drawLine(QPointF(-3, -4), QPointF(3, -4));
  p.restore();
  return drawn;
}
