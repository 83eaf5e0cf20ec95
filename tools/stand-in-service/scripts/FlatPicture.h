#pragma once
// What the stand-in's picture scripts share: a flat picture whose sky fades into the screen
// background under a sun, a white caption over its shadow, and the output folder of the run.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <cstdio>

namespace FlatPicture {

// A w x h picture being drawn: the sky and the sun are painted; `painter` (antialiased, no pen)
// draws the scene over them.
struct Canvas {
    Canvas(int w, int h, const QColor &sky, QPointF sun, qreal sunRadius)
        : image(w, h, QImage::Format_RGB32), painter(&image)
    {
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, 0, h);
        gradient.setColorAt(0, sky);
        gradient.setColorAt(1, QColor(0xF2, 0xF3, 0xF5));
        painter.fillRect(image.rect(), gradient);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xFF, 0xE0, 0x8A));
        painter.drawEllipse(sun, sunRadius, sunRadius);
    }

    // Ends the drawing and writes the picture as a JPEG.
    bool save(const QString &dir, const QString &file)
    {
        painter.end();
        return image.save(QDir(dir).filePath(file), "JPG", 85);
    }

    QImage image;
    QPainter painter;
};

// White text in the painter's font over a black shadow of the given opacity, `offset` pixels
// down and right; the pen stays white.
inline void drawCaption(QPainter &p, const QRect &rect, const QString &text, int shadowAlpha, int offset)
{
    p.setPen(QColor(0, 0, 0, shadowAlpha));
    p.drawText(rect.translated(offset, offset), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.setPen(Qt::white);
    p.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

// The folder named by the program's one argument, made if missing; empty (after a usage line)
// when none is given.
inline QString outputDir(int argc, char *argv[], const char *program)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", program);
        return {};
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    return dir;
}

}
