#pragma once
#include <QStringList>
#include <QWidget>

// The strip of index letters along a table's right edge. Pressing or sliding over a letter
// reports its position and title; the table scrolls to the matching section.
class TableSectionIndex final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 20;

    explicit TableSectionIndex(QWidget *parent = nullptr);

    void setTitles(const QStringList &titles);
    [[nodiscard]] QStringList titles() const { return titles_; }
    // The centre of an entry, in the strip's coordinates (for tests and hit checks).
    [[nodiscard]] QPoint entryCenter(int index) const;
    [[nodiscard]] int entryAt(const QPoint &position) const;

signals:
    void entryTouched(int index, const QString &title);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void touch(const QPoint &position);
    [[nodiscard]] int entryHeight() const;
    [[nodiscard]] int top() const;

    QStringList titles_;
    int lastTouched_ = -1;
    bool pressed_ = false;
};
