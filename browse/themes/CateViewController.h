#pragma once
#include "core/ThemeTripBusi.h"
#include "model/ThemeCategory.h"
#include "platform/ui/FoldingTableViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "uikit/UIContentViewMgrDelegate.h"

#include <optional>

class FoldingTableView;

// The themed-trip categories that the category service keeps ("主题游"): one row per category;
// a tap opens a panel of its sub-categories below the row, and a tile of the panel opens that
// theme's route list. The service is asked for new categories when the screen opens; the
// stored ones show meanwhile.
class CateViewController final : public ViewController,
                                 public ThemeTripBusiDelegate,
                                 public TableViewDataSource,
                                 public TableViewDelegate,
                                 public FoldingTableViewDelegate,
                                 public UIContentViewMgrDelegate {
    Q_OBJECT
public:
    static constexpr int kPointerX = 40;

    explicit CateViewController(QWidget *parent = nullptr);
    ~CateViewController() override;

    [[nodiscard]] FoldingTableView *tableView() const { return tableView_; }
    [[nodiscard]] const std::optional<ThemeCategory> &currentCate() const { return currentCate_; }

    // Opens the theme route list of the sub-category at this index of the opened category.
    void subCateBtnAction(int index);

    void newThemeTripCategoryAvailable() override;
    void dontNeedToUpdateCategory() override;
    void fetchThemeTripCategoryFailed() override;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    std::optional<int> pointerXForFolderAtIndexPath(FoldingTableView *tableView, const IndexPath &indexPath) override;
    void folderDidClose(FoldingTableView *tableView, const IndexPath &indexPath) override;

    void contentViewMgrUpdateView() override;
    void contentViewButtonPressed(QAbstractButton *button) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] static const QList<ThemeCategory> &categories();
    // The categories change under an open panel: it closes first.
    void showCategories();

    FoldingTableView *tableView_ = nullptr;
    std::optional<ThemeCategory> currentCate_;
};
