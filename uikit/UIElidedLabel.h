#pragma once
#include <QLabel>

// A plain-text label that wraps its text over the lines that fit its height, at most
// maximumLines, and ends the last line it shows with "…" when the text goes on (a route title
// cut after two lines). The text it holds stays whole; its font and text colour apply, drawn
// from the top left.
class UIElidedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit UIElidedLabel(int maximumLines, QWidget *parent = nullptr);
    ~UIElidedLabel() override;

    [[nodiscard]] int maximumLines() const { return maximumLines_; }
    // The text as drawn, its lines joined by "\n".
    [[nodiscard]] QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Line {
        QString text;
        qreal baseline = 0;
    };
    [[nodiscard]] QList<Line> shownLines() const;

    int maximumLines_;
};
