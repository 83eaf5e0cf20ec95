#pragma once
#include <QWidget>

// The transparent control laid over the city picker while its search field is being edited:
// touching it ends the editing.
class CityPickerCoverView final : public QWidget {
    Q_OBJECT
public:
    explicit CityPickerCoverView(QWidget *parent = nullptr);
    ~CityPickerCoverView() override;

signals:
    void touchedDown();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
