/*
 * Keeps the plain text in QLabel and a styled copy in result_, which is what paintEvent draws.
 * setText resets both, and setKeyWordTextArray then searches the plain text and appends ranges to
 * result_. Keywords therefore have to be set after the text, and again after each new text.
 */
#include "uikit/UIMultiFontLabel.h"

#include <QPainter>
#include <QTextCharFormat>

UIMultiFontLabel::UIMultiFontLabel(const QRect &frame, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    if (frame.isValid())
        setGeometry(frame);
}

UIMultiFontLabel::~UIMultiFontLabel() = default;

QTextCharFormat UIMultiFontLabel::formatFor(const QFont &font, const QColor &color)
{
    QTextCharFormat format;
    // Copies all font properties, including those never set explicitly, so a range takes none of
    // them from the label's font.
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    format.setForeground(color);
    return format;
}

void UIMultiFontLabel::setText(const QString &text, const QFont &font, const QColor &color)
{
    // The qualified name is needed: the three-argument setText hides the base class's one.
    QLabel::setText(text);
    result_ = AttributedString{text, {}};
    if (!text.isEmpty())
        result_.formats.append({0, int(text.size()), formatFor(font, color)});
    update();
}

QList<QPair<int, int>> UIMultiFontLabel::keywordRanges(const QString &text, const QString &keyword)
{
    QList<QPair<int, int>> ranges;
    // An empty keyword would be found at the same position each time with length 0, and the loop
    // below would never advance.
    if (keyword.isEmpty())
        return ranges;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype hit = text.indexOf(keyword, from, Qt::CaseInsensitive);
        if (hit < 0)
            break;
        ranges.append({int(hit), int(keyword.size())});
        // Skipping the whole hit keeps ranges from overlapping: "aa" in "aaaa" gives (0, 2) and
        // (2, 2), not (1, 2).
        from = hit + keyword.size();
    }
    return ranges;
}

void UIMultiFontLabel::setKeyWordTextArray(const QStringList &keywords, const QFont &font, const QColor &color)
{
    const QString current = text();
    const QTextCharFormat format = formatFor(font, color);
    // Ranges are appended after the base range and so win over it; a later keyword wins over an
    // earlier one, and a second call adds to the first.
    for (const QString &keyword : keywords)
        for (const auto &[start, length] : keywordRanges(current, keyword))
            result_.formats.append({start, length, format});
    update();
}

void UIMultiFontLabel::setResultAttributedString(const AttributedString &string)
{
    // The plain text is untouched, so later keyword searches still run on that.
    result_ = string;
    update();
}

void UIMultiFontLabel::paintEvent(QPaintEvent *)
{
    if (text().isEmpty() || result_.string.isEmpty())
        return;
    QTextLayout layout(result_.string, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFormats(result_.formats);
    layout.beginLayout();
    // Lines go from the top left down; what runs past the label's bounds is clipped, never
    // dropped (a line taller than the label still shows what fits).
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    QPainter painter(this);
    painter.setClipRect(rect());
    layout.draw(&painter, QPointF(0, 0));
}
