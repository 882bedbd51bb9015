// Draws the library's named pictures and cursors into resources/png, resources/bmp and
// resources/cursors. Run it again after changing a picture:
//   g++ -std=c++20 -fPIC resources/tools/makeartwork.cpp -o /tmp/makeartwork \
//       $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/makeartwork resources
// It is not part of the build: the generated files are committed.

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Paints small pictures with QPainter onto QImages in memory and writes them as PNG or BMP files
// below the folder in g_root. Most shapes are plain functions that take a painter and know nothing
// of size or file, so Png, SaveCursor and Strip can hand them a prepared antialiased painter and
// combine them. The two BMP painters make their own canvas instead, because they need an opaque
// one without antialiasing. All routes end in Save. main must create the QGuiApplication and set
// g_root before the first picture, since text drawing needs the one and Save builds its paths from
// the other.
QString g_root;

// The fill is needed even for an empty canvas: a new QImage holds uninitialised memory, which
// would show through wherever nothing is painted.
QImage Canvas(int w, int h, QColor fill = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// Creates the folder with any missing parents and overwrites an existing file of that name. A
// failed write is reported on stderr and the run goes on with the next picture, so the exit code
// does not tell of it.
void Save(const QImage& image, const QString& folder, const QString& name, const char* format)
{
    QDir().mkpath(g_root + QLatin1Char('/') + folder);
    const QString path = g_root + QLatin1Char('/') + folder + QLatin1Char('/') + name;
    if (!image.save(path, format))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

void Png(const QString& name, int w, int h, const std::function<void(QPainter&)>& paint)
{
    QImage image = Canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    paint(p);
    // The painter is ended before the image is saved, so that the drawing is complete and nothing
    // is still active on the image.
    p.end();
    Save(image, QStringLiteral("png"), name + QStringLiteral(".png"), "PNG");
}

// ---- sort marks: a down arrow and two stacked letters drawn as strokes ----

void LetterA(QPainter& p, QRectF box)
{
    QPainterPath path;
    path.moveTo(box.left(), box.bottom());
    path.lineTo(box.center().x(), box.top());
    path.lineTo(box.right(), box.bottom());
    // This second moveTo starts the crossbar as a separate stroke. At 62% of the height the legs
    // stand at 19% and 81% of the width, so the bar from 25% to 75% stops 0.3 pixels short of them
    // in a box 5 wide. The 1.3 pen with its square caps closes that gap.
    path.moveTo(box.left() + box.width() * 0.25, box.top() + box.height() * 0.62);
    path.lineTo(box.right() - box.width() * 0.25, box.top() + box.height() * 0.62);
    p.drawPath(path);
}

void LetterZ(QPainter& p, QRectF box)
{
    QPainterPath path;
    path.moveTo(box.left(), box.top());
    path.lineTo(box.right(), box.top());
    path.lineTo(box.left(), box.bottom());
    path.lineTo(box.right(), box.bottom());
    p.drawPath(path);
}

void SortMark(QPainter& p, bool ascending, QColor letters, QColor arrow)
{
    // The flat cap ends the shaft exactly at y = 12, inside the head that spans 10 to 14.5, so it
    // cannot show beside the narrowing tip.
    p.setPen(QPen(arrow, 1.4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(4, 2), QPointF(4, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    p.drawPolygon(QPolygonF({QPointF(1, 10), QPointF(7, 10), QPointF(4, 14.5)}));
    // drawPath also fills open paths, so the arrow's brush has to go before the letters are drawn;
    // otherwise they would become solid blots.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(letters, 1.3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const QRectF top(9, 1.5, 5, 5.5);
    const QRectF bottom(9, 9, 5, 5.5);
    // Read downwards along the arrow: A above Z means ascending, Z above A descending.
    if (ascending) {
        LetterA(p, top);
        LetterZ(p, bottom);
    } else {
        LetterZ(p, top);
        LetterA(p, bottom);
    }
}

// ---- small symbols ----

void Funnel(QPainter& p)
{
    QPainterPath path;
    path.moveTo(1.5, 2);
    path.lineTo(14.5, 2);
    path.lineTo(9.5, 8);
    path.lineTo(9.5, 13.5);
    path.lineTo(6.5, 15);
    path.lineTo(6.5, 8);
    path.closeSubpath();
    p.setPen(QPen(QColor(20, 60, 120), 1));
    p.setBrush(QColor(70, 130, 200));
    p.drawPath(path);
}

// Outlines here sit on half-pixel coordinates because a pen of width 1 is centred on its line. At
// x = 4.5 it covers exactly pixel column 4; at x = 4 antialiasing would smear it over columns 3
// and 4. The parts are painted from back to front, so the lower sheet lies over the body.
void Printer(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(QPen(QColor(60, 60, 60), 0.8));
    p.drawLine(QPointF(6, 12.5), QPointF(10, 12.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 180, 60));
    p.drawEllipse(QPointF(12.5, 8.5), 0.9, 0.9);
}

void Connection(QPainter& p)
{
    p.setPen(QPen(QColor(30, 70, 140), 1));
    p.setBrush(QColor(90, 140, 210));
    p.drawRect(QRectF(0.5, 1.5, 8, 4));
    p.drawRect(QRectF(7.5, 10.5, 8, 4));
    p.setPen(QPen(QColor(20, 20, 20), 1.3));
    // The elbow is an open path and would be filled with the boxes' blue if their brush stayed
    // set.
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(9, 3.5);
    path.lineTo(11.5, 3.5);
    path.lineTo(11.5, 8);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    // The tip at y = 10.5 touches the top edge of the lower box, and the base at 7.5 covers the
    // end of the line at 8.
    p.drawPolygon(QPolygonF({QPointF(9, 7.5), QPointF(14, 7.5), QPointF(11.5, 10.5)}));
}

void Escape(QPainter& p)
{
    p.setPen(QPen(QColor(140, 20, 20), 1));
    p.setBrush(QColor(215, 45, 45));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.2, 5.2), QPointF(10.8, 10.8));
    p.drawLine(QPointF(10.8, 5.2), QPointF(5.2, 10.8));
}

void Info(QPainter& p)
{
    p.setPen(QPen(QColor(20, 70, 150), 1));
    p.setBrush(QColor(50, 120, 210));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 4.6), 1.3, 1.3);
    p.drawRoundedRect(QRectF(6.8, 6.8, 2.4, 6), 0.8, 0.8);
}

void Padlock(QPainter& p, QColor body)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(body.darker(130), 1.8));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so 0 to
    // 180 * 16 is the upper half. The ellipse's centre is at y = 1.5 + 8 / 2 = 5.5, which is where
    // the two straight sides of the shackle take over.
    p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
    p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
    p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
    // Both outlines are derived from the body colour, so a caller picks one colour for the whole
    // lock.
    p.setPen(QPen(body.darker(150), 1));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(2.5, 7.5, 11, 7.5), 1.2, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 235, 235));
    p.drawEllipse(QPointF(8, 10.5), 1.2, 1.2);
    p.drawRect(QRectF(7.5, 10.5, 1, 2.5));
}

void Clock(QPainter& p, QColor ring, bool crossed)
{
    p.setPen(QPen(ring, 1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(QColor(30, 30, 30), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    // The stroke comes last so that it lies over the face and the hands.
    if (crossed) {
        p.setPen(QPen(QColor(210, 30, 30), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
    }
}

// ---- bitmaps (opaque, bottom-left pixel is the transparent colour where they are glyphs) ----

void Gantt()
{
    // This painter has no antialiasing, which keeps the colours exact: every pixel is either fully
    // painted or left alone.
    QImage image = Canvas(24, 24, Qt::white);
    QPainter p(&image);
    p.setPen(QColor(128, 0, 0));
    // A one-pixel outline reaches one pixel past the given width and height, so 23 x 23 frames all
    // 24 x 24 pixels.
    p.drawRect(0, 0, 23, 23);
    p.setPen(QColor(200, 200, 200));
    for (int x = 6; x < 23; x += 6)
        p.drawLine(x, 1, x, 22);
    p.fillRect(QRect(2, 4, 9, 4), QColor(100, 118, 135));
    p.fillRect(QRect(9, 10, 10, 4), QColor(70, 130, 200));
    p.fillRect(QRect(14, 16, 8, 4), QColor(60, 160, 80));
    p.setPen(QColor(20, 20, 20));
    // The links fill the two empty rows between bars. The first bar covers rows 4 to 7 and ends in
    // column 10, the second starts at row 10, so the link is column 10, rows 8 and 9; the next one
    // follows the same pattern at column 18.
    p.drawLine(10, 8, 10, 9);
    p.drawLine(18, 14, 18, 15);
    p.end();
    Save(image.convertToFormat(QImage::Format_RGB32), QStringLiteral("bmp"), QStringLiteral("GANTT.bmp"), "BMP");
}

void SpinGlyph(bool up)
{
    // 9 x 6 with a one-pixel margin of button face, so the bottom-left pixel keys the background.
    QImage image = Canvas(9, 6, QColor(240, 240, 240));
    for (int row = 0; row < 4; ++row) {
        const int y = up ? 4 - row : 1 + row;
        for (int x = 1 + row; x <= 7 - row; ++x)
            image.setPixelColor(x, y, Qt::black);
    }
    Save(image.convertToFormat(QImage::Format_RGB32), QStringLiteral("bmp"),
         up ? QStringLiteral("UPGLYPH.bmp") : QStringLiteral("DOWNGLYPH.bmp"), "BMP");
}

// ---- cursors (32 x 32 with alpha; hot spots are kept in the resource table) ----

void SaveCursor(const QString& name, const std::function<void(QPainter&)>& paint)
{
    // The PNG written here carries no hot spot, so a shape moved within the picture also moves
    // away from the point that the table holds for it.
    QImage image = Canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    paint(p);
    p.end();
    Save(image, QStringLiteral("cursors"), name + QStringLiteral(".png"), "PNG");
}

// The outline runs clockwise from the upper tip. Each arm has its tip 13.5 from the centre, a head
// 5 long and 8 wide, and a shaft 3 wide; to keep the arrow symmetric, change the matching numbers
// in all four arms.
void MoveArrows(QPainter& p)
{
    QPainterPath path;
    // A four-way arrow around (15.5, 15.5).
    const double c = 15.5;
    path.moveTo(c, 2);
    path.lineTo(c + 4, 7);
    path.lineTo(c + 1.5, 7);
    path.lineTo(c + 1.5, c - 1.5);
    path.lineTo(24, c - 1.5);
    path.lineTo(24, c - 4);
    path.lineTo(29, c);
    path.lineTo(24, c + 4);
    path.lineTo(24, c + 1.5);
    path.lineTo(c + 1.5, c + 1.5);
    path.lineTo(c + 1.5, 24);
    path.lineTo(c + 4, 24);
    path.lineTo(c, 29);
    path.lineTo(c - 4, 24);
    path.lineTo(c - 1.5, 24);
    path.lineTo(c - 1.5, c + 1.5);
    path.lineTo(7, c + 1.5);
    path.lineTo(7, c + 4);
    path.lineTo(2, c);
    path.lineTo(7, c - 4);
    path.lineTo(7, c - 1.5);
    path.lineTo(c - 1.5, c - 1.5);
    path.lineTo(c - 1.5, 7);
    path.lineTo(c - 4, 7);
    path.closeSubpath();
    // The white outline keeps the black shape visible on dark backgrounds.
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::black);
    p.drawPath(path);
}

// The tip lies in the top-left pixel, and the shape ends near x = 13, y = 20. That leaves the
// lower right free for the badge or the sign that the connection cursors add.
void Pointer(QPainter& p)
{
    QPainterPath path;
    path.moveTo(0.5, 0.5);
    path.lineTo(0.5, 17);
    path.lineTo(4.5, 13);
    path.lineTo(7.5, 19.5);
    path.lineTo(10, 18.5);
    path.lineTo(7, 12);
    path.lineTo(12.5, 12);
    path.closeSubpath();
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawPath(path);
}

void NoSign(QPainter& p, QPointF centre, double radius)
{
    p.setPen(QPen(QColor(200, 20, 20), 2.5));
    // The disc is slightly transparent, so the arrow parts beneath it still show faintly in the
    // invalid drag cursor.
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(centre, radius, radius);
    // 0.7 is close to the cosine of 45 degrees, so the bar ends on the ring: for radius 7, k is
    // 4.9 and each end lies about 6.9 from the centre. Half the pen, 1.25, is added outside the
    // radius, so centre and radius must leave that much room within the 32 pixels.
    const double k = radius * 0.7;
    p.drawLine(QPointF(centre.x() - k, centre.y() + k), QPointF(centre.x() + k, centre.y() - k));
}

void LinkBadge(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(90, 140, 210));
    p.drawRect(QRectF(14.5, 18.5, 8, 4));
    p.drawRect(QRectF(21.5, 26.5, 9, 4));
    p.setPen(QPen(Qt::black, 1.3));
    p.drawLine(QPointF(23, 20.5), QPointF(25.5, 20.5));
    p.drawLine(QPointF(25.5, 20.5), QPointF(25.5, 24.5));
}


// ---- print preview tool bar, menu and auto-text pictures (strips of equal squares) ----

const QColor kInk(40, 40, 96);          // outlines: the preview's dark blue
const QColor kPaper(255, 255, 255);
const QColor kAccent(50, 110, 200);
const QColor kGo(40, 150, 70);
const QColor kStop(205, 45, 45);

// Draws an opaque sheet with its upper right corner folded over, covering whatever lies beneath.
// It leaves the ink pen and the paper brush set on the painter, so callers choose their own before
// drawing on.
void PagePicture(QPainter& p, QRectF r)
{
    const double fold = r.width() * 0.3;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void TextLines(QPainter& p, QRectF r, int count)
{
    p.setPen(QPen(QColor(150, 160, 190), 1));
    for (int i = 0; i < count; ++i) {
        const double y = r.top() + 0.5 + i * 3;
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

// dx is 1 for a head pointing right and -1 for left; 0 would flatten it to a line. With the tip at
// (22.5, 16.5), size 4 and dx 1, the base stands at x = 18.5 from y = 12.5 to 20.5. It leaves the
// painter without a pen.
void ArrowHead(QPainter& p, QPointF tip, double size, int dx, QColor colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({tip, QPointF(tip.x() - dx * size, tip.y() - size), QPointF(tip.x() - dx * size, tip.y() + size)}));
}

// A positive sign gives a plus, a negative one a minus, and 0 an empty lens. The handle is drawn
// first so that the rim covers its rounded start.
void Magnifier(QPainter& p, int sign)
{
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(225, 235, 250));
    p.drawEllipse(QRectF(2.5, 2.5, 13, 13));
    p.setPen(QPen(kAccent, 2, Qt::SolidLine, Qt::RoundCap));
    if (sign != 0)
        p.drawLine(QPointF(5.5, 9), QPointF(12.5, 9));
    if (sign > 0)
        p.drawLine(QPointF(9, 5.5), QPointF(9, 12.5));
}

void ToolPrint(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    TextLines(p, QRectF(8.5, 4.5, 7, 4), 2);
    // The ink pen is set again because TextLines has replaced it with its light one.
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(170, 178, 196));
    p.drawRoundedRect(QRectF(2.5, 9.5, 19, 9), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(6.5, 15.5, 11, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(kGo);
    p.drawEllipse(QPointF(18.5, 12.5), 1.1, 1.1);
}

void ToolPageSetup(QPainter& p)
{
    PagePicture(p, QRectF(4.5, 2.5, 15, 19));
    p.setPen(QPen(kStop, 1, Qt::DotLine));
    p.drawLine(QPointF(7.5, 6), QPointF(7.5, 19));
    // Starts lower than the left margin because the folded corner takes up the space above: the
    // fold is 15 * 0.3 = 4.5 high and ends at y = 7.
    p.drawLine(QPointF(16.5, 8), QPointF(16.5, 19));
    p.drawLine(QPointF(6, 18.5), QPointF(18, 18.5));
    TextLines(p, QRectF(9, 8.5, 6, 9), 3);
}

void ToolTurnPage(QPainter& p, int direction)
{
    PagePicture(p, QRectF(3.5, 2.5, 14, 19));
    TextLines(p, QRectF(6, 6.5, 8, 9), 3);
    p.setPen(QPen(kGo, 2.4, Qt::SolidLine, Qt::FlatCap));
    const double y = 16.5;
    if (direction > 0) {
        p.drawLine(QPointF(11, y), QPointF(18, y));
        ArrowHead(p, QPointF(22.5, y), 4, 1, kGo);
    } else {
        p.drawLine(QPointF(8, y), QPointF(15, y));
        ArrowHead(p, QPointF(3.5, y), 4, -1, kGo);
    }
}

void ToolZoomAdjust(QPainter& p)
{
    Magnifier(p, 0);
    p.setPen(QPen(kAccent, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6, 6, 6, 6));
    ArrowHead(p, QPointF(20, 7), 3, 1, kInk);
}

void ToolSinglePage(QPainter& p)
{
    PagePicture(p, QRectF(5.5, 2.5, 13, 19));
    TextLines(p, QRectF(8, 6.5, 8, 12), 5);
}

void ToolPageWidth(QPainter& p)
{
    PagePicture(p, QRectF(5.5, 2.5, 13, 19));
    p.setPen(QPen(kAccent, 1.6));
    p.drawLine(QPointF(5, 12), QPointF(19, 12));
    ArrowHead(p, QPointF(1.5, 12), 3, -1, kAccent);
    ArrowHead(p, QPointF(22.5, 12), 3, 1, kAccent);
}

void ToolAllPages(QPainter& p)
{
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            PagePicture(p, QRectF(2.5 + col * 10, 1.5 + row * 11, 8, 10));
}

void ToolNewProfile(QPainter& p)
{
    PagePicture(p, QRectF(3.5, 2.5, 14, 19));
    TextLines(p, QRectF(6, 7.5, 8, 6), 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kGo);
    p.drawEllipse(QRectF(12, 12, 10, 10));
    p.setPen(QPen(Qt::white, 1.8));
    p.drawLine(QPointF(17, 14), QPointF(17, 20));
    p.drawLine(QPointF(14, 17), QPointF(20, 17));
}

void ToolSaveProfile(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    p.setBrush(QColor(200, 210, 230));
    p.drawRect(QRectF(5.5, 13.5, 13, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(13, 4, 2.5, 4));
}

void ToolRenameProfile(QPainter& p)
{
    PagePicture(p, QRectF(3.5, 2.5, 14, 19));
    TextLines(p, QRectF(6, 7.5, 8, 9), 3);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(240, 190, 60));
    QPolygonF pencil({QPointF(20.5, 8), QPointF(23, 10.5), QPointF(14, 19.5), QPointF(11, 20.5), QPointF(11.8, 17.2)});
    p.drawPolygon(pencil);
}

void ToolDeleteProfile(QPainter& p)
{
    PagePicture(p, QRectF(3.5, 2.5, 14, 19));
    TextLines(p, QRectF(6, 7.5, 8, 9), 3);
    p.setPen(QPen(kStop, 2.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12.5, 12.5), QPointF(20.5, 20.5));
    p.drawLine(QPointF(20.5, 12.5), QPointF(12.5, 20.5));
}

void ToolPictures(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(215, 232, 250));
    p.drawRect(QRectF(2.5, 4.5, 19, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 190, 40));
    p.drawEllipse(QPointF(16.5, 8.5), 2, 2);
    p.setBrush(kGo);
    p.drawPolygon(QPolygonF({QPointF(3, 19), QPointF(9, 10.5), QPointF(14, 19)}));
    p.setBrush(QColor(30, 110, 60));
    p.drawPolygon(QPolygonF({QPointF(10, 19), QPointF(15, 13), QPointF(21, 19)}));
}

using Painter = std::function<void(QPainter&)>;

/// The preview's 24 x 24 tool bar pictures, in their index order.
std::vector<Painter> ToolBarPainters()
{
    // PreviewPictures picks entries 0, 8, 9 and 1 for the menu and leaves out the last one for the
    // disabled strip. An entry inserted or moved here shifts those choices as well as the
    // positions in the strip.
    return {ToolPrint,
            ToolPageSetup,
            [](QPainter& p) { ToolTurnPage(p, 1); },
            [](QPainter& p) { ToolTurnPage(p, -1); },
            [](QPainter& p) { Magnifier(p, 1); },
            [](QPainter& p) { Magnifier(p, -1); },
            ToolZoomAdjust,
            ToolSinglePage,
            ToolPageWidth,
            ToolAllPages,
            ToolNewProfile,
            ToolSaveProfile,
            ToolRenameProfile,
            ToolDeleteProfile,
            ToolPictures};
}

/// Paints the pictures side by side into one strip, each scaled from its 24-pixel design.
QImage Strip(const std::vector<Painter>& painters, int size)
{
    QImage image = Canvas(size * static_cast<int>(painters.size()), size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (size_t i = 0; i < painters.size(); ++i) {
        // Saving and restoring keeps one picture's pen, brush, font and transform from reaching
        // the next. Nothing clips a picture to its square, so a shape that leaves its 24 x 24
        // design area paints into the neighbour.
        p.save();
        // The shift has to come before the scale so that it counts in output pixels: at size 16,
        // picture 2 starts at x = 32. The other way round the shift would be scaled too and give
        // 21.3.
        p.translate(double(i) * size, 0);
        p.scale(size / 24.0, size / 24.0);
        painters[i](p);
        p.restore();
    }
    p.end();
    return image;
}

/// The disabled look: the same picture in light greys, alpha kept.
QImage Greyed(QImage image)
{
    // Works on its own copy, since scanLine detaches the image from the caller's. The cast to QRgb
    // needs a 32-bit format, which Strip's canvas has.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Squeezes the brightness 0 to 255 into 150 to 240: white paper becomes 240 and the
            // dark ink, with a grey value of 48, becomes 166. Fully transparent pixels get a grey
            // too but keep alpha 0, so they stay invisible.
            const int grey = 150 + qGray(line[x]) * 90 / 255;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return image;
}

void AutoTextGlyph(QPainter& p, const QString& text, double pointSize)
{
    // Qt substitutes another font when this one is not installed, so the generated glyphs can
    // differ from one machine to another.
    QFont font(QStringLiteral("DejaVu Sans"));
    // The size is taken as whole pixels of the 24-pixel design, not as points, so the result does
    // not depend on the screen resolution; the painter's scale then shrinks it with the rest.
    font.setPixelSize(int(pointSize));
    font.setBold(true);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, text);
}

void AutoTextClock(QPainter& p)
{
    p.setPen(QPen(kInk, 1.8));
    p.setBrush(kPaper);
    p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    p.setPen(QPen(kAccent, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 12), QPointF(12, 6));
    p.drawLine(QPointF(12, 12), QPointF(16.5, 14));
}

void AutoTextCalendar(QPainter& p)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(2.5, 4.5, 19, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(kStop);
    // Fits the inside of the frame: its 1.5 pen reaches 0.75 inwards, hence 3.25 and 5.25.
    p.drawRect(QRectF(3.25, 5.25, 17.5, 4.5));
    p.setBrush(kInk);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(5 + col * 4, 12 + row * 4.5, 2.5, 2.5));
}

/// The six auto-text buttons' pictures: time, date, date and time, page, pages, page of pages.
std::vector<Painter> AutoTextPainters()
{
    return {AutoTextClock,
            AutoTextCalendar,
            [](QPainter& p) {
                AutoTextCalendar(p);
                p.save();
                // Puts the clock at 60% into the lower right corner, about 10.5 to 21.9 both ways.
                // It is painted after the calendar, so its white face hides the days beneath it.
                p.translate(9, 9);
                p.scale(0.6, 0.6);
                AutoTextClock(p);
                p.restore();
            },
            [](QPainter& p) {
                PagePicture(p, QRectF(3.5, 1.5, 17, 21));
                AutoTextGlyph(p, QStringLiteral("#"), 14);
            },
            [](QPainter& p) {
                PagePicture(p, QRectF(7.5, 1.5, 14, 18));
                PagePicture(p, QRectF(2.5, 5.5, 14, 18));
                p.save();
                // The glyph centres itself on (12, 12), while the front sheet's centre is (9.5,
                // 14.5); this shift brings the two together.
                p.translate(-2.5, 2.5);
                AutoTextGlyph(p, QStringLiteral("\u03A3"), 12);
                p.restore();
            },
            [](QPainter& p) {
                PagePicture(p, QRectF(2.5, 1.5, 19, 21));
                AutoTextGlyph(p, QStringLiteral("#/#"), 9);
            }};
}

/// The printer that stands on the floor beside the page sketch of the page setup dialog.
void SketchPrinter(QPainter& p)
{
    const QColor body(200, 206, 222);
    const QColor dark(96, 104, 140);
    // Its feet stand on the picture's bottom row, which the sketch puts on its floor line.
    p.translate(0, 9);
    // Paper tray at the back with a sheet in it.
    p.setPen(QPen(dark, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(16.5, 20.5, 38, 22));
    // The body.
    p.setBrush(body);
    // Overlaps the tray and its sheet, which reach down to 42.5 while the body begins at 38.5, so
    // the paper seems to stand in it.
    p.drawRoundedRect(QRectF(4.5, 38.5, 63, 30), 4, 4);
    p.setBrush(QColor(176, 184, 206));
    p.drawRect(QRectF(4.5, 58.5, 63, 10));
    // The printed sheet coming out at the front, and the feet on the floor.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(14.5, 62.5, 44, 12));
    p.setPen(QPen(QColor(162, 172, 204), 1));
    for (int y = 66; y <= 72; y += 3)
        p.drawLine(QPointF(18, y + 0.5), QPointF(54, y + 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawRect(QRectF(8, 69, 6, 3));
    p.drawRect(QRectF(58, 69, 6, 3));
    p.setBrush(QColor(60, 170, 90));
    p.drawEllipse(QPointF(58, 46), 2.2, 2.2);
    p.setBrush(dark);
    p.drawRect(QRectF(12, 44, 26, 3));
}

void PreviewPictures()
{
    const std::vector<Painter> tools = ToolBarPainters();
    Save(Strip(tools, 24), QStringLiteral("png"), QStringLiteral("PPVMENUIMAGES.png"), "PNG");
    // The disabled list has no picture for the last tool (it is never disabled).
    const std::vector<Painter> disabled(tools.begin(), tools.end() - 1);
    // Leaving out the last picture keeps the positions of the others the same in both strips, so
    // one index serves the enabled and the disabled look.
    Save(Greyed(Strip(disabled, 24)), QStringLiteral("png"), QStringLiteral("PPVMENUIMAGESDISABLED.png"), "PNG");
    // Menu: print, page width, all pages, page setup.
    Save(Strip({tools[0], tools[8], tools[9], tools[1]}, 16), QStringLiteral("png"), QStringLiteral("PPVMENUIMAGESSMALL.png"), "PNG");
    Save(Strip(AutoTextPainters(), 16), QStringLiteral("png"), QStringLiteral("PPVAUTOTEXTIMAGES.png"), "PNG");
    Png(QStringLiteral("PPVSKETCHPRINTER"), 72, 82, SketchPrinter);
}

} // namespace

// ---- the preview's placeholder for an overlay without a picture: a framed landscape ----

void OverlayPlaceholder()
{
    Png(QStringLiteral("IMAGE1"), 48, 48, [](QPainter& p) {
        p.setPen(QPen(QColor(120, 120, 140), 2));
        p.setBrush(QColor(235, 238, 245));
        p.drawRect(QRectF(3, 7, 42, 34));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 190, 60));
        p.drawEllipse(QPointF(34, 17), 4, 4);
        p.setBrush(QColor(90, 140, 90));
        QPainterPath hills;
        // The base runs from (4, 40) to (44, 40), the inner edge of the frame's two-pixel outline,
        // so the hills fill up to the frame without covering it.
        hills.moveTo(4, 40);
        hills.lineTo(17, 22);
        hills.lineTo(26, 32);
        hills.lineTo(32, 26);
        hills.lineTo(44, 40);
        hills.closeSubpath();
        p.drawPath(hills);
    });
}

// ---- the edit symbol over a hot section of the preview page: a pencil over a text sheet ----

void EditSymbol()
{
    Png(QStringLiteral("IMAGE4"), 105, 105, [](QPainter& p) {
        // The sheet, half transparent so that the section's text stays readable under it.
        p.setPen(QPen(QColor(103, 103, 188, 200), 3));
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawRoundedRect(QRectF(14, 10, 62, 82), 6, 6);
        p.setPen(QPen(QColor(103, 103, 188, 170), 4, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(26, 30 + i * 14), QPointF(i == 3 ? 48 : 64, 30 + i * 14));
        // The pencil, from the upper right down to its tip on the sheet.
        p.save();
        // The pencil is drawn lying along the x axis, with its point at x = -16, and then turned
        // about the joint of shaft and tip. Qt turns clockwise for positive angles, so -45 lifts
        // the far end to the upper right and brings the point to about (58.7, 77.3), on the sheet.
        p.translate(70, 66);
        p.rotate(-45);
        p.setPen(QPen(QColor(60, 60, 90), 2));
        p.setBrush(QColor(240, 190, 60));
        p.drawRect(QRectF(0, -8, 44, 16));
        p.setBrush(QColor(200, 100, 110));
        p.drawRect(QRectF(44, -8, 8, 16));
        p.setBrush(QColor(245, 225, 190));
        QPainterPath tip;
        tip.moveTo(0, -8);
        tip.lineTo(-16, 0);
        tip.lineTo(0, 8);
        tip.closeSubpath();
        p.drawPath(tip);
        p.setBrush(QColor(60, 60, 90));
        QPainterPath lead;
        // The lead has the same slope as the wood: 6 from the point the cone is 8 * 6 / 16 = 3
        // high on either side.
        lead.moveTo(-10, -3);
        lead.lineTo(-16, 0);
        lead.lineTo(-10, 3);
        lead.closeSubpath();
        p.drawPath(lead);
        p.restore();
    });
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Read after the application is built, because Qt takes its own options, such as -platform,
    // out of argc and argv. Without an argument the folder is relative to the working directory.
    g_root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources");

    const QColor dark(30, 30, 30);
    const QColor blue(30, 90, 180);
    const QColor grey(150, 150, 150);
    // The lambdas may capture the local colours by reference because Png calls them before it
    // returns. The grey pair passes one colour for both letters and arrow.
    Png(QStringLiteral("AZ1"), 16, 16, [&](QPainter& p) { SortMark(p, true, dark, blue); });
    Png(QStringLiteral("AZ2"), 16, 16, [&](QPainter& p) { SortMark(p, false, dark, blue); });
    Png(QStringLiteral("AZ1GREY"), 16, 16, [&](QPainter& p) { SortMark(p, true, grey, grey); });
    Png(QStringLiteral("AZ2GREY"), 16, 16, [&](QPainter& p) { SortMark(p, false, grey, grey); });
    Png(QStringLiteral("FILTER2"), 16, 16, Funnel);
    Png(QStringLiteral("COLUMNPRINT"), 16, 16, Printer);
    Png(QStringLiteral("CONNECTION"), 16, 16, Connection);
    Png(QStringLiteral("ESCAPE"), 16, 16, Escape);
    Png(QStringLiteral("INFO"), 16, 16, Info);
    Png(QStringLiteral("LOCKEDBLACK"), 16, 16, [](QPainter& p) { Padlock(p, QColor(50, 50, 50)); });
    Png(QStringLiteral("LOCKEDRED"), 16, 16, [](QPainter& p) { Padlock(p, QColor(200, 30, 30)); });
    Png(QStringLiteral("WORKING"), 16, 16, [](QPainter& p) { Clock(p, QColor(40, 150, 60), false); });
    Png(QStringLiteral("NONWORKING"), 16, 16, [](QPainter& p) { Clock(p, QColor(130, 130, 130), true); });

    PreviewPictures();

    Gantt();
    SpinGlyph(true);
    SpinGlyph(false);
    OverlayPlaceholder();
    EditSymbol();

    SaveCursor(QStringLiteral("DRAGBARCURSOR"), MoveArrows);
    SaveCursor(QStringLiteral("DRAGBARCURSORINVALID"), [](QPainter& p) {
        MoveArrows(p);
        // Painted second so that the sign covers the arrow. Its outer edge is at 24 + 6 + 1.25 =
        // 31.25, just within the picture.
        NoSign(p, QPointF(24, 24), 6);
    });
    SaveCursor(QStringLiteral("CURSORCONNECTION"), [](QPainter& p) {
        Pointer(p);
        LinkBadge(p);
    });
    SaveCursor(QStringLiteral("CURSORCONNECTIONINVALID"), [](QPainter& p) {
        Pointer(p);
        NoSign(p, QPointF(22, 23), 7);
    });
    return 0;
}
