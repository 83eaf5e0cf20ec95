#pragma once
#include "platform/WeakDelegate.h"
#include <QPointer>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>
#include <vector>

class ListPickerDataSource;
class ListPickerDelegate;

// Wheels of text rows with a selection band across the middle, like the phone's picker. Each
// component (wheel) scrolls on its own by dragging or the mouse wheel and settles on a row;
// clicking a row above or below the band brings it in. The user's choice is reported to the
// delegate (didSelectRow) and by rowSelected; selectRow moves a wheel without a report. A
// picker with one wheel of fixed texts needs no data source: setItems.
class ListPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 36;

    explicit ListPicker(QWidget *parent = nullptr);
    ~ListPicker() override;

    void setDataSource(ListPickerDataSource *dataSource);
    void setDelegate(ListPickerDelegate *delegate);
    void setItems(const QStringList &items);  // one wheel of these texts, without a data source

    [[nodiscard]] int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    [[nodiscard]] int numberOfComponents() const { return int(wheels_.size()); }
    [[nodiscard]] int numberOfRowsInComponent(int component) const;
    [[nodiscard]] int selectedRowInComponent(int component) const;  // -1 for an empty wheel
    void selectRow(int row, int component, bool animated);
    void reloadComponent(int component);
    void reloadAllComponents();

    // Geometry of a wheel and of a row now on screen (for layout and tests).
    [[nodiscard]] QRect componentRect(int component) const;
    [[nodiscard]] QPoint rowCenter(int row, int component) const;

    [[nodiscard]] QSize sizeHint() const override;

signals:
    void rowSelected(int row, int component);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct Wheel {
        int rows = 0;
        int selected = -1;
        qreal position = 0;  // the row at the band, fractional while moving
        QPointer<QVariantAnimation> animation;
    };
    void rebuild();
    [[nodiscard]] int componentAt(const QPoint &pos) const;
    [[nodiscard]] QString title(int row, int component);
    void settle(int component, int row, bool animated, bool byUser);

    WeakDelegate<ListPickerDataSource> dataSource_;
    WeakDelegate<ListPickerDelegate> delegate_;
    QStringList items_;
    bool ownItems_ = false;
    std::vector<Wheel> wheels_;
    int tag_ = 0;
    int pressedComponent_ = -1;
    QPoint pressPos_;
    qreal pressPosition_ = 0;
    bool dragging_ = false;
};
