#pragma once
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QList>
#include <QStringList>
#include <QTextLayout>

// A label that draws its text itself, with some keywords in another font and colour (prices
// and counts inside a sentence). The label's own font, colour and alignment do not apply: the
// attributed text carries them. Nothing is drawn while the label has no plain text.
//
//   auto *label = new UIMultiFontLabel(QRect(10, 10, 300, 40), parent);
//   label->setText(QStringLiteral("共找到35条线路"), UiStyle::font(13), UiStyle::text());
//   label->setKeyWordTextArray({QStringLiteral("35")}, UiStyle::font(13, true), UiStyle::accent());
class UIMultiFontLabel final : public QLabel {
    Q_OBJECT
public:
    // Text with character formats over ranges; a later range wins where ranges overlap.
    struct AttributedString {
        QString string;
        QList<QTextLayout::FormatRange> formats;
    };

    explicit UIMultiFontLabel(const QRect &frame = QRect(), QWidget *parent = nullptr);
    ~UIMultiFontLabel() override;

    // Sets the plain text and an attributed text of it in that font and colour.
    void setText(const QString &text, const QFont &font, const QColor &color);
    // Restyles every occurrence of every keyword (ignoring letter case) in the text set before.
    void setKeyWordTextArray(const QStringList &keywords, const QFont &font, const QColor &color);

    [[nodiscard]] const AttributedString &resultAttributedString() const { return result_; }
    void setResultAttributedString(const AttributedString &string);

    // The ranges (start, length) where a keyword occurs, searched from the start of the text,
    // each search continuing after the previous hit.
    [[nodiscard]] static QList<QPair<int, int>> keywordRanges(const QString &text, const QString &keyword);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] static QTextCharFormat formatFor(const QFont &font, const QColor &color);
    AttributedString result_;
};
