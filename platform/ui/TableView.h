#pragma once
#include "platform/WeakDelegate.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

class TableSectionIndex;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// A list of rows in sections, filled by a data source and laid out with a delegate, in the
// phone platform's pattern. Only the rows in view have cell widgets: cells leaving the view go
// to a reuse pool by their reuse identifier (dequeueReusableCellWithIdentifier hands them out
// again), so a table of thousands of rows keeps about a screenful of cells alive.
// Plain tables span their width and keep the current section's header pinned at the top;
// grouped tables inset their rows by 10 points on each side and leave room between sections.
// A tap on a row selects it and tells the delegate (didSelectRowAtIndexPath); the screen
// usually deselects it again. Data source and delegate are plain back references: their owner
// (the screen) outlives the table or clears them.
class TableView : public ScrollView {
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };
    enum class ScrollPosition { None, Top, Middle, Bottom };

    explicit TableView(Style style = Style::Plain, QWidget *parent = nullptr);
    ~TableView() override;

    [[nodiscard]] Style style() const { return style_; }
    [[nodiscard]] TableViewDataSource *dataSource() const { return dataSource_.get(); }
    void setDataSource(TableViewDataSource *dataSource);
    [[nodiscard]] TableViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(TableViewDelegate *delegate);

    // Defaults for rows, headers and footers the delegate gives no height for.
    [[nodiscard]] int rowHeight() const { return rowHeight_; }
    void setRowHeight(int height);
    void setSectionHeaderHeight(int height);
    void setSectionFooterHeight(int height);

    [[nodiscard]] SeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(SeparatorStyle style);
    [[nodiscard]] QColor separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const QColor &color);

    // Views around the rows and behind them; each is taken over (the previous one is deleted,
    // or handed back to its parent when it was lent).
    void setTableHeaderView(QWidget *view);
    [[nodiscard]] QWidget *tableHeaderView() const { return tableHeader_; }
    void setTableFooterView(QWidget *view);
    [[nodiscard]] QWidget *tableFooterView() const { return tableFooter_; }
    void setBackgroundView(QWidget *view);
    [[nodiscard]] QWidget *backgroundView() const { return background_; }

    // Asks the data source and delegate for everything again.
    void reloadData();
    // Asks again for the rows of these sections (the table is laid out anew).
    void reloadSections(const QList<int> &sections);
    // Row heights that changed between beginUpdates and endUpdates move to their new values over
    // kUpdateAnimationMs, the rows below following; a change in the number of sections or rows
    // reloads at once. Scrolling asked for meanwhile aims at where the rows come to rest, and
    // with an animated scroll (same time and curve) the rows fill the view all the way.
    void beginUpdates();
    void endUpdates();
    [[nodiscard]] bool isAnimatingUpdates() const { return heightAnimation_ != nullptr; }
    [[nodiscard]] TableViewCell *dequeueReusableCellWithIdentifier(const QString &identifier);

    [[nodiscard]] int numberOfSections() const;
    [[nodiscard]] int numberOfRowsInSection(int section) const;
    [[nodiscard]] TableViewCell *cellForRowAtIndexPath(const IndexPath &indexPath) const;  // in view only
    [[nodiscard]] QList<TableViewCell *> visibleCells() const;
    [[nodiscard]] QList<IndexPath> indexPathsForVisibleRows() const;
    [[nodiscard]] std::optional<IndexPath> indexPathForCell(const TableViewCell *cell) const;
    // The row at a point in content coordinates.
    [[nodiscard]] std::optional<IndexPath> indexPathForRowAtPoint(const QPoint &contentPoint) const;
    // Rectangles in content coordinates (the grouped inset included for rows).
    [[nodiscard]] QRect rectForRowAtIndexPath(const IndexPath &indexPath) const;
    [[nodiscard]] QRect rectForSection(int section) const;
    [[nodiscard]] QRect rectForHeaderInSection(int section) const;
    [[nodiscard]] QRect rectForFooterInSection(int section) const;

    [[nodiscard]] bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    [[nodiscard]] std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRowAtIndexPath(const IndexPath &indexPath, bool animated, ScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath &indexPath, bool animated);

    // In a plain table the row comes to rest below its section's pinned header.
    void scrollToRowAtIndexPath(const IndexPath &indexPath, ScrollPosition position, bool animated);

    // Edit mode: rows the data source lets edit show a delete control; pressing it shows the
    // row's delete button, and pressing that asks the data source to commit the delete. While
    // a delete button shows, a tap elsewhere in the table only hides it.
    [[nodiscard]] bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated);

    // The strip of index letters on the right edge (shown when the data source gives titles).
    [[nodiscard]] TableSectionIndex *sectionIndex() const { return sectionIndex_; }
    // Scrolls so that a section's top is at the top of the view (as an index tap does).
    void scrollToSection(int section, bool animated);

    static constexpr int kDefaultRowHeight = 44;
    static constexpr int kUpdateAnimationMs = kSpringBackMs;
    static constexpr int kGroupedInset = 10;

protected:
    // Places rows, headers and footers for the current offset. Subclasses that keep views of
    // their own in the viewport (a load-more footer under the rows) call this, then place them
    // at content position minus contentOffset().
    void layoutContent() override;
    void tapAt(const QPoint &viewportPosition) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Room below a row that the rows after it are pushed down by (used by the folding table).
    void setGapAfterRow(std::optional<IndexPath> row, int height);
    [[nodiscard]] QRect gapRect() const;  // content coordinates; empty without a gap
    // A tap on a row; the default selects it and tells the delegate.
    virtual void rowTapped(const IndexPath &indexPath);
    [[nodiscard]] int rowLeft() const;
    [[nodiscard]] int rowWidth() const;

private:
    struct Section {
        int top = 0;
        int headerHeight = 0;
        int footerHeight = 0;
        QString headerTitle;
        QString footerTitle;
        std::vector<int> rowTops;  // relative to the end of the header
        std::vector<int> rowHeights;
        int height = 0;
    };
    struct Lent {
        QPointer<QWidget> widget;
        QPointer<QWidget> owner;
    };

    // The first question to the table loads its data when nobody has asked for it yet.
    void ensureLoaded() const;
    void rebuildGeometry();
    void updateContentSize();
    void placeRows(const QRect &visible);
    void placeSectionViews(const QRect &visible);
    void placeFixedViews();
    // Cells lent by their owner or without a reuse identifier go back to the owner (or away),
    // never to the reuse pool.
    [[nodiscard]] bool isOwnersCell(const TableViewCell *cell) const;
    void releaseCell(TableViewCell *cell);
    void takeOver(QWidget *widget);
    void giveUp(QWidget *widget);
    [[nodiscard]] QWidget *makeDefaultTitleView(const QString &title, bool header) const;
    void refreshSectionIndex();
    [[nodiscard]] int headerAreaHeight() const;
    [[nodiscard]] int rowTop(const IndexPath &path) const;
    [[nodiscard]] int rowHeightAt(const IndexPath &path) const;
    void configureCell(TableViewCell *cell, const IndexPath &path);
    void stopHeightAnimation();
    // The sections as they are once a running height animation has ended.
    [[nodiscard]] const std::vector<Section> &restingSections() const;
    [[nodiscard]] QPoint restingClampedOffset(const QPoint &offset) const;
    void deleteConfirmationToggled(TableViewCell *cell, bool shown);
    void commitDelete(TableViewCell *cell);
    bool hideDeleteConfirmations();

    Style style_;
    WeakDelegate<TableViewDataSource> dataSource_;
    WeakDelegate<TableViewDelegate> delegate_;
    int rowHeight_ = kDefaultRowHeight;
    int sectionHeaderHeight_;
    int sectionFooterHeight_;
    SeparatorStyle separatorStyle_ = SeparatorStyle::SingleLine;
    QColor separatorColor_;
    QPointer<QWidget> tableHeader_;
    QPointer<QWidget> tableFooter_;
    QPointer<QWidget> background_;
    std::vector<Section> sections_;
    QHash<IndexPath, TableViewCell *> visible_;
    QHash<QString, QList<TableViewCell *>> pool_;
    QHash<int, QPointer<QWidget>> headerViews_;
    QHash<int, QPointer<QWidget>> footerViews_;
    QList<Lent> lent_;
    std::optional<IndexPath> selected_;
    bool allowsSelection_ = true;
    std::optional<IndexPath> gapRow_;
    int gapHeight_ = 0;
    bool loaded_ = false;
    bool inLayout_ = false;
    bool releasingCells_ = false;  // a reload lets cells go
    bool relayoutWanted_ = false;  // a layout was asked for while cells were going
    bool reloadWanted_ = false;    // a reload was asked for while cells were going
    int updateDepth_ = 0;
    // While row heights move: the heights they started from, how far they have come (0 to 1),
    // and where they come to rest.
    QPointer<QVariantAnimation> heightAnimation_;
    std::vector<std::vector<int>> heightsFrom_;
    qreal heightProgress_ = 1;
    std::vector<Section> restingSections_;
    int restingContentHeight_ = 0;
    bool editing_ = false;
    TableSectionIndex *sectionIndex_;
};
