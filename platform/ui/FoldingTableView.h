#pragma once
#include "platform/ui/UiStyle.h"
#include "platform/ui/FoldingTableViewDelegate.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <QVariantAnimation>


// A table that opens a panel below a row: the rows below move down by the panel's height, a
// pointer on the panel's top edge points at the row, and a tap on any row (the opened one
// too) closes it again. Opening and closing animate in 250 ms unless asked otherwise, and are
// reported to the folding delegate once they have ended. The panel widget is taken over while
// open (a parentless one is deleted when the folder closes; a parented one goes back to its
// parent).
class FoldingTableView : public TableView {
    Q_OBJECT
public:
    static constexpr int kPointerHeight = 8;
    static constexpr int kAnimationMs = UiStyle::kAnimationMs;

    explicit FoldingTableView(QWidget *parent = nullptr);
    ~FoldingTableView() override;

    [[nodiscard]] FoldingTableViewDelegate *foldingDelegate() const { return foldingDelegate_.get(); }
    void setFoldingDelegate(FoldingTableViewDelegate *delegate) { foldingDelegate_.reset(delegate); }

    // Opens the panel below a row (closing any open one first, without animation). The panel
    // keeps its own height and gets the table's width.
    void openFolderAtIndexPath(const IndexPath &indexPath, QWidget *panel, bool animated = true);
    void closeFolder(bool animated = true);
    [[nodiscard]] bool isFolderOpen() const { return openRow_.has_value(); }
    [[nodiscard]] std::optional<IndexPath> openFolderIndexPath() const { return openRow_; }
    [[nodiscard]] QWidget *folderPanel() const { return panel_; }
    // The pointer's horizontal position while a folder is open, in table coordinates.
    [[nodiscard]] int pointerX() const { return pointerX_; }

signals:
    void folderOpened(const IndexPath &indexPath);
    void folderClosed(const IndexPath &indexPath);

protected:
    void rowTapped(const IndexPath &indexPath) override;
    void layoutContent() override;

private:
    void animateGap(int from, int to, bool animated, std::function<void()> finished);
    void placePanel();
    void finishClose();

    WeakDelegate<FoldingTableViewDelegate> foldingDelegate_;
    std::optional<IndexPath> openRow_;
    QPointer<QWidget> panel_;
    QPointer<QWidget> panelOwner_;
    QWidget *frame_;  // holds the panel and draws the pointer
    int pointerX_ = 0;
    int gap_ = 0;
    int scrollFrom_ = 0;
    int scrollTo_ = 0;
    bool closing_ = false;
    QPointer<QVariantAnimation> animation_;
};
