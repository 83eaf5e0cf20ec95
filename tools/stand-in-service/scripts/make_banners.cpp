// Draws the stand-in service's banner pictures (640 x 300, the banner at 2x) into
// data/static/imgs/: a flat scene per city with its name. Run by make_banners.sh.
#include "FlatPicture.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainterPath>
#include <cstdio>

namespace {

enum class Scene { Sea, Palace, Palms, Hills };

// The name is read as UTF-8 and the file and Latin name as Latin-1, so Chinese text belongs in the
// name alone.
struct Banner {
    const char *file;
    const char *name;
    const char *latin;
    Scene scene;
    QColor sky;
};

// Paints back to front over the sky and sun the canvas already holds. Positions are mostly
// fractions of w and h, but some sizes are plain pixels chosen for 640 x 300.
void drawScene(QPainter &p, Scene scene, int w, int h)
{
    p.setPen(Qt::NoPen);
    switch (scene) {
    case Scene::Sea:
        p.setBrush(QColor(0x15, 0x73, 0xBA));
        p.drawRect(0, h * 2 / 3, w, h / 3);
        p.setBrush(QColor(0x2E, 0x8B, 0x57));
        p.drawEllipse(QPointF(w * 0.72, h * 0.70), w * 0.16, h * 0.12);
        p.setBrush(QColor(0xFF, 0xFF, 0xFF, 150));
        // Five wave strokes start at x 40, 160, 280, 400 and 520, alternating between y 250 and
        // 264.
        for (int i = 0; i < 5; ++i)
            p.drawRect(40 + i * 120, h * 5 / 6 + (i % 2) * 14, 60, 4);
        break;
    case Scene::Palace: {
        p.setBrush(QColor(0xB2, 0x22, 0x22));
        p.drawRect(w / 2 - 150, h * 0.55, 300, h * 0.30);
        // The roof spans y 126 to 168 while the wall starts at 165, so they overlap and no sky
        // shows between them. The eaves reach 40 pixels past the wall on both sides.
        QPainterPath roof;
        roof.moveTo(w / 2 - 190, h * 0.56);
        roof.lineTo(w / 2 + 190, h * 0.56);
        roof.lineTo(w / 2 + 130, h * 0.42);
        roof.lineTo(w / 2 - 130, h * 0.42);
        roof.closeSubpath();
        p.setBrush(QColor(0xE8, 0xA3, 0x17));
        p.drawPath(roof);
        p.setBrush(QColor(0x8B, 0x4A, 0x2B));
        p.drawRect(0, h * 0.85, w, h * 0.15);
        break;
    }
    case Scene::Palms:
        p.setBrush(QColor(0x1A, 0x8F, 0xE3));
        p.drawRect(0, h * 0.62, w, h * 0.18);
        p.setBrush(QColor(0xF4, 0xD9, 0x9B));
        p.drawRect(0, h * 0.80, w, h * 0.20);
        for (int i = 0; i < 3; ++i) {
            const double x = w * (0.55 + 0.12 * i);
            p.setBrush(QColor(0x6B, 0x4F, 0x2A));
            // The trunk runs from y 135 to 255 and the sand begins at 240, so the palm stands in
            // the beach. The crown is painted afterwards to cover the trunk's top.
            p.drawRect(QRectF(x, h * 0.45, 8, h * 0.40));
            p.setBrush(QColor(0x2E, 0x8B, 0x57));
            p.drawEllipse(QPointF(x + 4, h * 0.45), 46, 16);
        }
        break;
    case Scene::Hills:
        p.setBrush(QColor(0x3C, 0x9D, 0x6A));
        for (int i = 0; i < 6; ++i) {
            QPainterPath hill;
            // Hills start 128 pixels apart and are 160 wide, so neighbours overlap by 32; the
            // first begins at -80, outside the picture. The curve peaks near y 105, well below its
            // control points at 60.
            const double x = i * w / 5.0 - 40;
            hill.moveTo(x - 40, h * 0.8);
            hill.cubicTo(x, h * 0.2, x + 80, h * 0.2, x + 120, h * 0.8);
            p.drawPath(hill);
        }
        // Painted after the hills: the water starts at y 234 and hides their feet at 240.
        p.setBrush(QColor(0x4F, 0xB3, 0xE8));
        p.drawRect(0, h * 0.78, w, h * 0.22);
        break;
    }
}

bool draw(const Banner &b, const QString &dir)
{
    const int w = 640;
    const int h = 300;
    FlatPicture::Canvas canvas(w, h, b.sky, QPointF(w * 0.92, h * 0.16), 26);
    QPainter &p = canvas.painter;
    drawScene(p, b.scene, w, h);

    QFont title(QStringLiteral("Noto Sans CJK SC"));
    title.setPixelSize(64);
    title.setBold(true);
    p.setFont(title);
    // The scene leaves the painter without a pen. This call sets a white one, which the Latin name
    // below relies on, so the two can't be swapped.
    FlatPicture::drawCaption(p, QRect(40, 40, w, 80), QString::fromUtf8(b.name), 90, 2);
    QFont small(QStringLiteral("Noto Sans CJK SC"));
    small.setPixelSize(24);
    p.setFont(small);
    p.drawText(QRect(44, 112, w, 32), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(b.latin));
    return canvas.save(dir, QString::fromLatin1(b.file));
}

}

int main(int argc, char *argv[])
{
    // Drawing text needs the font support that the application object sets up.
    QGuiApplication app(argc, argv);
    const QString dir = FlatPicture::outputDir(argc, argv, "make_banners");
    if (dir.isEmpty())
        return 2;
    const Banner banners[] = {
        // Built into the application.
        {"index_xiamen.jpg", "厦门", "XIAMEN", Scene::Sea, QColor(0x6C, 0xB8, 0xF0)},
        {"index_beijing.jpg", "北京", "BEIJING", Scene::Palace, QColor(0x9F, 0xC8, 0xEB)},
        {"index_sanya.jpg", "三亚", "SANYA", Scene::Palms, QColor(0x4F, 0xC3, 0xF7)},
        // Answered by recommend_photots.
        {"ad_xiamen.jpg", "鼓浪屿 · 厦门", "GULANGYU XIAMEN", Scene::Sea, QColor(0xFF, 0xB3, 0x80)},
        {"ad_beijing.jpg", "长城故宫 · 北京", "BEIJING", Scene::Palace, QColor(0xFF, 0xC8, 0x7A)},
        {"ad_guilin.jpg", "漓江山水 · 桂林", "GUILIN", Scene::Hills, QColor(0xA8, 0xDA, 0xB5)},
        {"ad_sanya.jpg", "亚龙湾 · 三亚", "SANYA", Scene::Palms, QColor(0xFF, 0x9E, 0x6B)},
    };
    // Stops at the first picture that can't be written; those already drawn stay in the folder.
    for (const Banner &b : banners) {
        if (!draw(b, dir)) {
            std::fprintf(stderr, "could not write %s\n", b.file);
            return 1;
        }
    }
    return 0;
}
