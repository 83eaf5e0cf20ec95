#pragma once
#include "model/WandeloFav.h"
#include "platform/ui/TableViewCell.h"

class Button;
class ImageView;
class QLabel;

// One row of the favourites screen, 136 points high: the route's thumbnail with its kind
// badge, title (two lines at most), departure city, views and site price, and the operate
// button that uploads a device favourite or downloads an online one (hidden when there is
// nothing to do, and in edit mode). A tap on the row itself opens the route: a button over the whole row would
// take the drags that scroll the list. The cell carries its favourite; the screen connects the
// operate button's clicks.
class FavListViewCell final : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 136;
    static const QString kReuseIdentifier;  // "RouteFavListCell"

    // What the operate button offers for a favourite, for the user with the given uid (0:
    // nobody is logged in).
    enum class Operation { Upload, Download, None };
    [[nodiscard]] static Operation operationFor(const WandeloFav &fav, bool loggedIn, int uid);

    explicit FavListViewCell(QWidget *parent = nullptr);
    ~FavListViewCell() override;

    void updateWithWandeloFav(const WandeloFavPtr &fav, bool loggedIn, int uid);
    // In edit mode the row offers only its delete: the operate button hides.
    void setEditing(bool editing, bool animated) override;
    // The operate button while its request runs: the text ("上传中", "下载中") without picture.
    void showOperationRunning(const QString &text);

    [[nodiscard]] const WandeloFavPtr &fav() const { return fav_; }
    [[nodiscard]] Operation operation() const { return operation_; }
    [[nodiscard]] Button *favOperateBtn() const { return favOperateBtn_; }
    [[nodiscard]] ImageView *thumbImgView() const { return thumbImgView_; }
    [[nodiscard]] ImageView *routeType2Img() const { return routeType2Img_; }
    [[nodiscard]] QLabel *favTitleLabel() const { return favTitleLabel_; }
    [[nodiscard]] QLabel *departCityLabel() const { return departCityLabel_; }
    [[nodiscard]] QLabel *hitsLabel() const { return hitsLabel_; }
    [[nodiscard]] QLabel *priceLabel() const { return priceLabel_; }

protected:
    void layoutSubviews() override;

private:
    void showThumbnail();
    void showOperation();

    WandeloFavPtr fav_;
    Operation operation_ = Operation::None;
    QWidget *card_;
    ImageView *thumbImgView_;
    ImageView *routeType2Img_;
    QLabel *favTitleLabel_;
    QLabel *departCityLabel_;
    QLabel *hitsLabel_;
    QLabel *currencyLabel_;
    QLabel *priceLabel_;
    Button *favOperateBtn_;
};
