#pragma once
#include <QLabel>

// A plain-text label that can strike its text through (an old price): a black line one
// point wide across the whole width, just below the middle, under the text.
class UILabelStrikeThrough final : public QLabel {
    Q_OBJECT
public:
    explicit UILabelStrikeThrough(const QRect &frame = QRect(), QWidget *parent = nullptr);
    ~UILabelStrikeThrough() override;

    [[nodiscard]] bool strickThrough() const { return strickThrough_; }
    void setStrickThrough(bool strike);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool strickThrough_ = false;
};
