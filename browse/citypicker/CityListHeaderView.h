#pragma once
#include <QWidget>

class QLabel;

// The header of one section of the city list: a 25-point strip with a picture behind a grey
// title ("GPS定位", "热门城市" or a letter), indented by three spaces.
class CityListHeaderView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 25;

    explicit CityListHeaderView(const QString &title, QWidget *parent = nullptr);
    ~CityListHeaderView() override;

    [[nodiscard]] QLabel *titleLabel() const { return label_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *background_;
    QLabel *label_;
};
