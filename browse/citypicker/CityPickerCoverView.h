#pragma once
#include <QPointer>
#include <QWidget>

class QMouseEvent;

// The transparent control laid over the city picker's list while its search field is being
// edited: a touch on it goes on to what lies under it, so that one tap on a result row chooses
// it (and a drag scrolls the result), and ends the editing when it ends.
class CityPickerCoverView final : public QWidget {
    Q_OBJECT
public:
    explicit CityPickerCoverView(QWidget *parent = nullptr);
    ~CityPickerCoverView() override;

signals:
    void touchedDown();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Hands the event to the widget that took the press, at the same place on the screen.
    void forward(QMouseEvent *event);
    QPointer<QWidget> target_;
};
