// Draws the hot destinations' tile pictures (190 x 184, the tile picture at 2x) into
// data/static/wan/city/<zone id>.jpg: a flat landscape per city with its Latin name.
// Run by make_city_pictures.sh.
#include "FlatPicture.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainterPath>
#include <cstdio>
#include <cstring>

namespace {

enum class Land { Coast, Towers, Peaks, Palms, Plain };

// The zone id becomes the file name. The ground colour fills a different part per landscape: the
// water of a coast, the buildings of a city, the peaks, the beach under palms or the plain.
struct Tile {
    int zoneId;
    const char *latin;
    Land land;
    QColor sky;
    QColor ground;
};

void drawLand(QPainter &p, const Tile &t, int w, int h)
{
    p.setPen(Qt::NoPen);
    switch (t.land) {
    case Land::Coast:
        p.setBrush(t.ground);
        p.drawRect(QRectF(0, h * 0.62, w, h * 0.38));
        p.setBrush(QColor(255, 255, 255, 140));
        // Four strokes start at x 12, 58, 104 and 150. The last ends at 176, inside the 190 pixel
        // tile.
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(12 + i * 46, h * 0.74 + (i % 2) * 12, 26, 3));
        p.setBrush(QColor(0x2E, 0x8B, 0x57));
        // Centred on the waterline at 0.62 of the height, so half of the island rises above the
        // sea.
        p.drawEllipse(QPointF(w * 0.72, h * 0.62), w * 0.2, h * 0.08);
        break;
    case Land::Towers:
        p.setBrush(t.ground);
        for (int i = 0; i < 6; ++i) {
            // The remainders give an uneven skyline that is the same on every run: widths 22, 29,
            // 24, 31, 26 and 33, heights from 0.25 to 0.49 of the picture. Towers start 31 pixels
            // apart, and the last runs past the right edge.
            const double bw = 22 + (i * 7) % 12;
            const double bh = h * (0.25 + ((i * 13) % 5) * 0.06);
            // The top is the base line minus the height, so towers of different heights stand on
            // the same street.
            p.drawRect(QRectF(6 + i * 31, h * 0.82 - bh, bw, bh));
        }
        p.setBrush(t.ground.darker(130));
        p.drawRect(QRectF(0, h * 0.82, w, h * 0.18));
        break;
    case Land::Peaks:
        p.setBrush(t.ground);
        for (int i = 0; i < 4; ++i) {
            QPainterPath peak;
            // Peaks are 100 pixels wide and about 63 apart, so they overlap into a ridge. The
            // curve tops out near 0.33 of the height, not at the 0.15 of its control points.
            const double x = i * w / 3.0 - 30;
            peak.moveTo(x - 20, h * 0.85);
            peak.cubicTo(x + 10, h * 0.15, x + 50, h * 0.15, x + 80, h * 0.85);
            p.drawPath(peak);
        }
        // Starts at 0.82 of the height, above the feet of the peaks at 0.85, and so covers their
        // flat base.
        p.setBrush(QColor(0x4F, 0xB3, 0xE8));
        p.drawRect(QRectF(0, h * 0.82, w, h * 0.18));
        break;
    case Land::Palms:
        p.setBrush(QColor(0x1A, 0x8F, 0xE3));
        p.drawRect(QRectF(0, h * 0.6, w, h * 0.2));
        p.setBrush(t.ground);
        p.drawRect(QRectF(0, h * 0.8, w, h * 0.2));
        for (int i = 0; i < 2; ++i) {
            const double x = w * (0.6 + 0.2 * i);
            p.setBrush(QColor(0x6B, 0x4F, 0x2A));
            // The trunk ends at 0.82 of the height and the sand starts at 0.8, which plants it
            // about 4 pixels deep.
            p.drawRect(QRectF(x, h * 0.42, 5, h * 0.4));
            p.setBrush(QColor(0x2E, 0x8B, 0x57));
            p.drawEllipse(QPointF(x + 2, h * 0.42), 24, 9);
        }
        break;
    case Land::Plain:
        p.setBrush(t.ground);
        // Declared without braces, which compiles because this is the last case; a label added
        // after it would jump over the initialisation.
        QPainterPath hill;
        hill.moveTo(0, h * 0.7);
        // The first control point lifts the ground on the left and the second lowers it on the
        // right, giving a gentle wave. The lines that follow close the shape along the bottom
        // corners.
        hill.cubicTo(w * 0.3, h * 0.55, w * 0.7, h * 0.85, w, h * 0.65);
        hill.lineTo(w, h);
        hill.lineTo(0, h);
        hill.closeSubpath();
        p.drawPath(hill);
        break;
    }
}

bool draw(const Tile &t, const QString &dir)
{
    const int w = 190;
    const int h = 184;
    FlatPicture::Canvas canvas(w, h, t.sky, QPointF(w * 0.82, h * 0.2), 14);
    QPainter &p = canvas.painter;
    drawLand(p, t, w, h);

    QFont font(QStringLiteral("Noto Sans CJK SC"));
    // Longer names get a smaller font to fit the tile: HANGZHOU with 8 letters keeps 20 pixels,
    // ZHENGZHOU with 9 gets 15. strlen counts bytes, which equals letters for these ASCII names.
    font.setPixelSize(std::strlen(t.latin) > 8 ? 15 : 20);
    font.setBold(true);
    p.setFont(font);
    // Must follow drawLand, which would otherwise paint over the text and leaves the painter
    // without a pen.
    FlatPicture::drawCaption(p, QRect(12, 12, w, 30), QString::fromLatin1(t.latin), 80, 1);
    return canvas.save(dir, QStringLiteral("%1.jpg").arg(t.zoneId));
}

}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QString dir = FlatPicture::outputDir(argc, argv, "make_city_pictures");
    if (dir.isEmpty())
        return 2;
    const QColor sea(0x15, 0x73, 0xBA);
    const QColor sand(0xF4, 0xD9, 0x9B);
    const QColor green(0x3C, 0x9D, 0x6A);
    const QColor stone(0x7A, 0x86, 0x99);
    const QColor brick(0xB2, 0x5A, 0x3C);
    // Zone ids must be unique, as a repeated one would overwrite the earlier picture.
    const Tile tiles[] = {
        {350200, "XIAMEN", Land::Coast, QColor(0x6C, 0xB8, 0xF0), sea},
        {610100, "XI'AN", Land::Towers, QColor(0xF5, 0xC2, 0x7A), brick},
        {110100, "BEIJING", Land::Towers, QColor(0x9F, 0xC8, 0xEB), QColor(0xB2, 0x22, 0x22)},
        {330100, "HANGZHOU", Land::Plain, QColor(0xA8, 0xDA, 0xE5), green},
        {450300, "GUILIN", Land::Peaks, QColor(0xA8, 0xDA, 0xB5), green},
        {530100, "KUNMING", Land::Plain, QColor(0x8E, 0xCF, 0xF5), QColor(0x7C, 0xB3, 0x42)},
        {460200, "SANYA", Land::Palms, QColor(0x4F, 0xC3, 0xF7), sand},
        {510100, "CHENGDU", Land::Peaks, QColor(0xC5, 0xE1, 0xA5), QColor(0x55, 0x8B, 0x2F)},
        {370200, "QINGDAO", Land::Coast, QColor(0x81, 0xD4, 0xFA), QColor(0x02, 0x77, 0xBD)},
        {410100, "ZHENGZHOU", Land::Plain, QColor(0xFF, 0xCC, 0x80), QColor(0xC0, 0x8A, 0x3E)},
        {310100, "SHANGHAI", Land::Towers, QColor(0x7E, 0x9C, 0xE0), stone},
        {500100, "CHONGQING", Land::Towers, QColor(0xFF, 0xAB, 0x91), QColor(0x6D, 0x4C, 0x41)},
        {370100, "JINAN", Land::Plain, QColor(0xB3, 0xE5, 0xFC), QColor(0x4D, 0xB6, 0xAC)},
        {430800, "ZHANGJIAJIE", Land::Peaks, QColor(0xCF, 0xD8, 0xDC), QColor(0x2E, 0x7D, 0x32)},
        {450500, "BEIHAI", Land::Palms, QColor(0x80, 0xDE, 0xEA), sand},
    };
    for (const Tile &t : tiles) {
        if (!draw(t, dir)) {
            std::fprintf(stderr, "could not write %d.jpg\n", t.zoneId);
            return 1;
        }
    }
    return 0;
}
