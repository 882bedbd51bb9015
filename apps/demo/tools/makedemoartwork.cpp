// Draws the demo's own pictures into apps/demo/artwork. Run it again after changing a picture:
//   g++ -std=c++20 -fPIC apps/demo/tools/makedemoartwork.cpp -o /tmp/makedemoartwork \
//       $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/makedemoartwork apps/demo/artwork
// It is not part of the build: the generated files are committed.

#include <QtCore/QDir>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cstdio>

namespace {

const QColor kInk(40, 40, 96);
const QColor kCard(244, 247, 252);
const QColor kAccent(50, 110, 200);
const QColor kMilestone(205, 45, 45);

// A small plan drawn as strokes: three bars stepping down to the right, joined by links, and a
// milestone at the end.
void MiniPlan(QPainter& p, QRectF r)
{
    const double barHeight = r.height() / 6;
    const double rowStep = r.height() / 3.4;
    const QRectF bars[] = {
        QRectF(r.left(), r.top() + 0.3 * barHeight, r.width() * 0.34, barHeight),
        QRectF(r.left() + r.width() * 0.42, r.top() + rowStep + 0.3 * barHeight, r.width() * 0.26, barHeight),
        QRectF(r.left() + r.width() * 0.58, r.top() + 2 * rowStep + 0.3 * barHeight, r.width() * 0.22, barHeight),
    };
    // Finish to start: out of the bar's end, down to the next bar's row, into its start.
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 2; ++i) {
        const QRectF& from = bars[i];
        const QRectF& to = bars[i + 1];
        const double x = std::min(from.right() + 8, to.left() - 4);
        QPainterPath link;
        link.moveTo(from.right(), from.center().y());
        link.lineTo(x, from.center().y());
        link.lineTo(x, to.center().y());
        link.lineTo(to.left(), to.center().y());
        p.drawPath(link);
    }
    p.setBrush(kAccent);
    p.setPen(QPen(kInk, 2));
    for (const QRectF& bar : bars)
        p.drawRoundedRect(bar, 4, 4);

    const QPointF centre(r.right() - barHeight * 0.8, bars[2].center().y());
    const double half = barHeight * 0.8;
    QPainterPath diamond;
    diamond.moveTo(centre.x(), centre.y() - half);
    diamond.lineTo(centre.x() + half, centre.y());
    diamond.lineTo(centre.x(), centre.y() + half);
    diamond.lineTo(centre.x() - half, centre.y());
    diamond.closeSubpath();
    p.setBrush(kMilestone);
    p.drawPath(diamond);
}

// The stamp the demo's printouts carry in the top right corner: a card with a small plan and
// the words "Vantrel" and "demo".
QImage PrintStamp()
{
    QImage image(480, 160, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(QPen(kInk, 4));
    p.setBrush(kCard);
    p.drawRoundedRect(QRectF(2, 2, 476, 156), 22, 22);
    MiniPlan(p, QRectF(26, 30, 180, 100));

    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(56);
    name.setBold(true);
    p.setFont(name);
    p.setPen(kInk);
    p.drawText(QRectF(214, 20, 256, 76), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vantrel"));
    QFont word(QStringLiteral("DejaVu Sans"));
    word.setPixelSize(40);
    p.setFont(word);
    p.setPen(kAccent);
    p.drawText(QRectF(216, 92, 250, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("demo"));
    p.end();
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("apps/demo/artwork");
    QDir().mkpath(root);
    const QString path = root + QStringLiteral("/PRINTSTAMP.png");
    if (!PrintStamp().save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
