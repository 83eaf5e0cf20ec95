/*
 * Wraps and shortens the text anew at each use. shownLines turns the current text, font and size
 * into lines with baselines, and both paintEvent and shownText take their lines from it, so the
 * reported text matches the drawn one. No layout is cached, so there is nothing to invalidate
 * after a change.
 */
#include "uikit/UIElidedLabel.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

// A limit below 1 is raised to 1.
UIElidedLabel::UIElidedLabel(int maximumLines, QWidget *parent) : QLabel(parent), maximumLines_(std::max(1, maximumLines))
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

UIElidedLabel::~UIElidedLabel() = default;

QList<UIElidedLabel::Line> UIElidedLabel::shownLines() const
{
    const QString whole = text();
    QList<Line> lines;
    if (whole.isEmpty() || width() <= 0)
        return lines;
    QTextLayout layout(whole, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    QList<QTextLine> laid;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width());
        line.setPosition(QPointF(0, y));
        y += line.height();
        laid.append(line);
    }
    layout.endLayout();
    // As many lines as the height holds at the font's whole-point line spacing (as a word-wrapped
    // label is sized), at most maximumLines, and always the first.
    const QFontMetricsF metrics(font());
    // With a spacing of 16, a height of 40 holds 40 / 16 = 2 lines; a height of 10 gives 0, raised
    // to 1. The lower bound on the spacing keeps the division from dividing by zero.
    const int spacing = std::max(1, QFontMetrics(font()).lineSpacing());
    const int fitting = std::max(1, height() / spacing);
    const int count = std::min({int(laid.size()), maximumLines_, fitting});
    for (int i = 0; i < count; ++i) {
        const QTextLine &line = laid.at(i);
        const bool cut = i == count - 1 && count < laid.size();
        // A cut line takes all the remaining text, because its wrapped piece alone already fits
        // the width and elidedText would leave it unmarked.
        const QString piece = cut ? whole.mid(line.textStart()) : whole.mid(line.textStart(), line.textLength());
        // Baselines step by the same spacing that counted the lines: spacing 16 and ascent 12 give
        // 12, then 28.
        lines.append({cut ? metrics.elidedText(piece.simplified(), Qt::ElideRight, width()) : piece,
                      i * spacing + metrics.ascent()});
    }
    return lines;
}

QString UIElidedLabel::shownText() const
{
    QStringList texts;
    for (const Line &line : shownLines())
        texts << line.text;
    return texts.join(QLatin1Char('\n'));
}

void UIElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    for (const Line &line : shownLines())
        painter.drawText(QPointF(0, line.baseline), line.text);
}
