#pragma once
#include "browse/routelist/RouteListSelectorSubCellDelegate.h"
#include "model/BusiDataProperty.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QString>

class Button;
class ImageView;
class QLabel;
class QVariantAnimation;
class TableView;

// One expandable group of the route list's filter panel: a title row with the group's name,
// the chosen option's name and an arrow; tapping the title row shows the options in a small
// table below it, and tapping an option marks it, reports its row and the group's number to
// the delegate and closes the group. The cell knows nothing of criteria or requests.
class RouteListSelectorGroupCell final : public TableViewCell, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kWidth = 254;           // 320 less the 66 left uncovered by the panel
    static constexpr int kTitleHeight = 40;
    static constexpr int kOptionHeight = 40;
    static constexpr int kManyOptions = 6;       // from this many options on, the options scroll
    static constexpr int kArrowTurnMs = 180;

    RouteListSelectorGroupCell(const QString &groupTitle, const QList<BusiDataProperty> &subArray, int tag,
                               QWidget *parent = nullptr);
    ~RouteListSelectorGroupCell() override;

    // Takes new options and marks the one at the index (the group stays open or closed).
    void updateWithSubArray(const QList<BusiDataProperty> &subArray, int selectIndex);
    // The height the panel gives this group's row: the title row, plus the options when open.
    [[nodiscard]] int groupVisibleHeight() const;
    // Opens or closes the group and tells the delegate.
    void groupExpandControlTapped();

    [[nodiscard]] int tag() const { return tag_; }
    [[nodiscard]] QString groupCellTitle() const { return groupCellTitle_; }
    [[nodiscard]] const QList<BusiDataProperty> &subCellBusiDataArray() const { return subCellBusiDataArray_; }
    [[nodiscard]] int currentSelectIndex() const { return currentSelectIndex_; }
    [[nodiscard]] bool isExpanded() const { return isExpanded_; }
    [[nodiscard]] RouteListSelectorSubCellDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(RouteListSelectorSubCellDelegate *delegate) { delegate_.reset(delegate); }

    [[nodiscard]] Button *groupTitleBtn() const { return groupTitleBtn_; }
    [[nodiscard]] QLabel *selectedParamView() const { return selectedParamView_; }
    [[nodiscard]] TableView *subTable() const { return subTable_; }
    // The arrow's turn in degrees: 0 closed, 180 open (in between while it turns).
    [[nodiscard]] qreal arrowRotation() const { return arrowRotation_; }

    // Option table.
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void setupViews();
    void placeOptionViews();
    void showSelectedName();
    void turnArrow(qreal degrees);
    void setArrowRotation(qreal degrees);

    QString groupCellTitle_;
    QList<BusiDataProperty> subCellBusiDataArray_;
    int tag_ = 0;
    int currentSelectIndex_ = 0;
    bool isExpanded_ = false;
    WeakDelegate<RouteListSelectorSubCellDelegate> delegate_;

    Button *groupTitleBtn_ = nullptr;
    QLabel *selectedParamView_ = nullptr;
    ImageView *groupStatusImage_ = nullptr;
    TableView *subTable_ = nullptr;
    ImageView *subCellTopShadowView_ = nullptr;
    ImageView *subCellBottomShadowView_ = nullptr;
    QImage arrowImage_;
    qreal arrowRotation_ = 0;
    QPointer<QVariantAnimation> arrowAnimation_;
};
