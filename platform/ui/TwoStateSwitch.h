#pragma once
#include <QPointer>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

// An on/off switch that shows a text for each state (for example "20" and "10"): a rounded
// track, the program's colour when on, grey when off, and a knob that slides across. A click
// toggles it and reports valueChanged; setOn changes it without a report.
class TwoStateSwitch final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 200;

    explicit TwoStateSwitch(const QString &onText = {}, const QString &offText = {}, QWidget *parent = nullptr);
    ~TwoStateSwitch() override;

    [[nodiscard]] bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    [[nodiscard]] QString onText() const { return onText_; }
    void setOnText(const QString &text);
    [[nodiscard]] QString offText() const { return offText_; }
    void setOffText(const QString &text);

    [[nodiscard]] QSize sizeHint() const override;

signals:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void toggleByUser();

    bool on_ = false;
    bool pressed_ = false;
    QString onText_;
    QString offText_;
    qreal knob_ = 0;  // 0 off .. 1 on
    QPointer<QVariantAnimation> animation_;
};
