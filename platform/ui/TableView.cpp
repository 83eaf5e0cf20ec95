/*
 * Lays out a scrolling list of sections and rows in two stages. First the data source and delegate
 * are asked for counts, titles and heights, which are kept as tops and heights in content
 * coordinates; then cells and title views are fetched, moved or let go for the part now in view. A
 * reload runs both stages, while scrolling repeats just the second. A height update runs both at
 * each animation step, with row heights between old and new. The flag inLayout_ keeps calls that
 * come back from cells, data source or delegate from starting a second pass inside the first.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/TableSectionIndex.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/UiStyle.h"

#include <QLabel>
#include <QResizeEvent>
#include <algorithm>
#include <utility>

namespace {
constexpr int kPlainHeaderHeight = 22;
constexpr int kGroupedTitleHeight = 30;
// Room kept in a grouped table where a section has no header or footer title; the first section
// gets twice this above it.
constexpr int kGroupedSpacing = 10;
}

TableView::TableView(Style style, QWidget *parent)
    : ScrollView(parent), style_(style),
      sectionHeaderHeight_(style == Style::Plain ? kPlainHeaderHeight : kGroupedTitleHeight),
      sectionFooterHeight_(style == Style::Plain ? kPlainHeaderHeight : kGroupedTitleHeight),
      separatorColor_(UiStyle::separator()), sectionIndex_(new TableSectionIndex(this))
{
    setBackgroundColor(style == Style::Plain ? UiStyle::cell() : UiStyle::background());
    // The data source maps a letter to a section, as there may be fewer letters than sections. An
    // answer outside the sections, such as -1, scrolls nowhere.
    connect(sectionIndex_, &TableSectionIndex::entryTouched, this, [this](int index, const QString &title) {
        if (!dataSource_)
            return;
        const int section = dataSource_->sectionForSectionIndexTitle(this, title, index);
        if (section >= 0 && section < numberOfSections())
            scrollToSection(section, false);
    });
}

// The lent widgets are moved out here because the base class destroys the viewport with its
// children; one still inside would be deleted under its owner.
TableView::~TableView()
{
    // Lent widgets go back to their owners; the rest goes with the viewport.
    for (const Lent &l : std::as_const(lent_))
        if (l.widget && l.owner) {
            l.widget->hide();
            l.widget->setParent(l.owner);
        }
    lent_.clear();
}

// A table in view reloads at once. A hidden one is just marked as not loaded and asks its new
// source when shown or when its geometry is first queried.
void TableView::setDataSource(TableViewDataSource *dataSource)
{
    dataSource_.reset(dataSource);
    loaded_ = false;
    if (isVisible())
        reloadData();
}

// Row, header and footer heights and the title views can come from the delegate, so a loaded table
// has to be measured again.
void TableView::setDelegate(TableViewDelegate *delegate)
{
    delegate_.reset(delegate);
    if (loaded_)
        reloadData();
}

// Used for rows the delegate gives no height for. A negative height counts as 0, and a row of
// height 0 gets no cell.
void TableView::setRowHeight(int height)
{
    rowHeight_ = std::max(0, height);
    if (loaded_)
        reloadData();
}

void TableView::setSectionHeaderHeight(int height)
{
    sectionHeaderHeight_ = std::max(0, height);
    if (loaded_)
        reloadData();
}

void TableView::setSectionFooterHeight(int height)
{
    sectionFooterHeight_ = std::max(0, height);
    if (loaded_)
        reloadData();
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    // Cells in view are brought up to date here; rows that appear later pick the style up in
    // configureCell.
    separatorStyle_ = style;
    for (auto it = visible_.cbegin(); it != visible_.cend(); ++it)
        configureCell(it.value(), it.key());
}

void TableView::setSeparatorColor(const QColor &color)
{
    separatorColor_ = color;
    setSeparatorStyle(separatorStyle_);
}

// Ownership of widgets handed to the table: parentless ones become the table's, parented ones
// are lent and go back to their parent when the table lets go of them.
void TableView::takeOver(QWidget *widget)
{
    // A widget already in the viewport is left alone. Cells from the pool stay children of the
    // viewport, and without this check they would be noted as lent by the viewport itself.
    if (!widget || widget->parentWidget() == viewport())
        return;
    // The old parent has to be noted before setParent replaces it. setParent also hides the
    // widget, so callers show it afterwards.
    if (widget->parentWidget())
        lent_.append(Lent{widget, widget->parentWidget()});
    widget->setParent(viewport());
}

// Lets go of a widget from takeOver: a lent one returns to its noted parent, any other is deleted.
// Whoever hands over a parentless widget must therefore not keep using it once the table has
// dropped it.
void TableView::giveUp(QWidget *widget)
{
    if (!widget)
        return;
    widget->hide();
    for (int i = 0; i < lent_.size(); ++i) {
        if (lent_[i].widget != widget)
            continue;
        QPointer<QWidget> owner = lent_[i].owner;
        lent_.removeAt(i);
        if (owner) {
            widget->setParent(owner);
            return;
        }
        break;
    }
    // Also reached by a lent widget whose owner is gone. The deletion is deferred, so a widget
    // that is in the middle of handling an event can finish first.
    widget->deleteLater();
}

void TableView::setTableHeaderView(QWidget *view)
{
    // Setting the same view again must stop here, as giveUp would otherwise delete or hand back
    // the very view being set.
    if (tableHeader_ == view)
        return;
    giveUp(tableHeader_);
    tableHeader_ = view;
    takeOver(view);
    if (view)
        view->show();
    // The sections start below this view, so their tops change with it. Its height is read when
    // the geometry is rebuilt; resizing the view later does not move the rows until then.
    if (loaded_)
        reloadData();
}

void TableView::setTableFooterView(QWidget *view)
{
    if (tableFooter_ == view)
        return;
    giveUp(tableFooter_);
    tableFooter_ = view;
    takeOver(view);
    if (view)
        view->show();
    if (loaded_)
        reloadData();
}

void TableView::setBackgroundView(QWidget *view)
{
    if (background_ == view)
        return;
    giveUp(background_);
    background_ = view;
    takeOver(view);
    if (view)
        view->show();
    // The background takes no room in the content, so placing it is enough and no reload is
    // needed.
    placeFixedViews();
}

int TableView::headerAreaHeight() const { return tableHeader_ ? tableHeader_->height() : 0; }

// Measures the whole table without making cells. Section tops are content coordinates, while row
// tops count from the end of their section's header. For a plain table with 22 point headers and
// three rows of 44, the first section has row tops 0, 44 and 88 and a height of 22 + 132 = 154, so
// the next one starts at 154.
void TableView::rebuildGeometry()
{
    sections_.clear();
    int y = headerAreaHeight();
    const int count = dataSource_ ? std::max(0, dataSource_->numberOfSectionsInTableView(this)) : 0;
    sections_.resize(size_t(count));
    for (int s = 0; s < count; ++s) {
        Section &sec = sections_[size_t(s)];
        sec.top = y;
        sec.headerTitle = dataSource_->titleForHeaderInSection(this, s);
        sec.footerTitle = dataSource_->titleForFooterInSection(this, s);
        TableViewDelegate *delegate = delegate_.get();
        const std::optional<int> header = delegate ? delegate->heightForHeaderInSection(this, s) : std::optional<int>();
        const std::optional<int> footer = delegate ? delegate->heightForFooterInSection(this, s) : std::optional<int>();
        // A height from the delegate wins, even 0. Otherwise an untitled header or footer takes no
        // room in a plain table and keeps the spacing in a grouped one. A delegate that supplies a
        // view for an untitled plain header must also give its height, since a part of height 0 is
        // not shown.
        if (style_ == Style::Plain) {
            sec.headerHeight = header.value_or(sec.headerTitle.isEmpty() ? 0 : sectionHeaderHeight_);
            sec.footerHeight = footer.value_or(sec.footerTitle.isEmpty() ? 0 : sectionFooterHeight_);
        } else {
            sec.headerHeight = header.value_or(sec.headerTitle.isEmpty() ? (s == 0 ? 2 * kGroupedSpacing : kGroupedSpacing)
                                                                         : sectionHeaderHeight_);
            sec.footerHeight = footer.value_or(sec.footerTitle.isEmpty() ? kGroupedSpacing : sectionFooterHeight_);
        }
        sec.headerHeight = std::max(0, sec.headerHeight);
        sec.footerHeight = std::max(0, sec.footerHeight);
        const int rows = std::max(0, dataSource_->numberOfRowsInSection(this, s));
        sec.rowTops.resize(size_t(rows));
        sec.rowHeights.resize(size_t(rows));
        int rowY = 0;
        for (int r = 0; r < rows; ++r) {
            const IndexPath path{s, r};
            int h = std::max(0, delegate ? delegate->heightForRowAtIndexPath(this, path).value_or(rowHeight_) : rowHeight_);
            // During a height update the row is measured part of the way: from 44 to 100 at
            // progress 0.5 gives 44 + 28 = 72. A row with no recorded start takes its final height
            // at once.
            if (heightAnimation_ && size_t(s) < heightsFrom_.size() && size_t(r) < heightsFrom_[size_t(s)].size()) {
                const int from = heightsFrom_[size_t(s)][size_t(r)];
                h = from + qRound((h - from) * heightProgress_);
            }
            sec.rowTops[size_t(r)] = rowY;
            sec.rowHeights[size_t(r)] = h;
            rowY += h;
            // The gap pushes the following rows, or the footer, down but is not part of the row's
            // own height, so the row's cell does not grow into it.
            if (gapRow_ && *gapRow_ == path)
                rowY += gapHeight_;
        }
        sec.height = sec.headerHeight + rowY + sec.footerHeight;
        y += sec.height;
    }
    // Counted last, which lets placeFixedViews find the footer's place back from the end of the
    // content.
    if (tableFooter_)
        y += tableFooter_->height();
    setContentSize(QSize(width(), y));
}

// Asks for everything anew and clears the selection. Cells with a reuse identifier go to the pool
// before the new rows are fetched, so they can be used again straight away.
void TableView::reloadData()
{
    if (inLayout_) {
        // A reload asked for while rows are being placed, for instance from cellForRowAtIndexPath,
        // is not carried out; one asked for while cells are released is remembered.
        reloadWanted_ = reloadWanted_ || releasingCells_;  // asked for by a cell going: runs after
        return;
    }
    // Has to come before the geometry is rebuilt, or the new rows would be measured with heights
    // from the running animation.
    stopHeightAnimation();
    // Set before the data source is asked: its answers may query this table, and ensureLoaded
    // would otherwise start another reload from inside this one.
    loaded_ = true;
    // The owner's own cells stay where they are until the new rows are known: one that comes
    // back keeps its place and its focus (an open picker stays open), the others go after.
    // Nothing lays rows out while cells go, so a focus leaving a hidden cell cannot hand a
    // cell to a row in the middle of it.
    QList<QPointer<TableViewCell>> held;
    inLayout_ = releasingCells_ = true;
    // The list is copied and visible_ emptied first, so a lookup made while the cells go finds no
    // cell under an outdated path.
    const QList<TableViewCell *> cells = visible_.values();
    visible_.clear();
    for (TableViewCell *cell : cells) {
        if (isOwnersCell(cell))
            held.append(cell);
        else
            releaseCell(cell);
    }
    for (auto *views : {&headerViews_, &footerViews_}) {
        for (const QPointer<QWidget> &v : std::as_const(*views))
            giveUp(v);
        views->clear();
    }
    inLayout_ = releasingCells_ = false;
    // A layout asked for while the cells went is covered by the full one below.
    relayoutWanted_ = false;
    selected_.reset();
    rebuildGeometry();
    refreshSectionIndex();
    // The content may have become shorter. With a view of 400 points, no insets and an offset of
    // 600, content shrinking from 1000 to 500 moves the offset to 100. During a drag the offset is
    // left to the pointer.
    const QPoint clamped = clampedOffset(contentOffset());
    if (!isDragging() && clamped != contentOffset())
        setContentOffset(clamped);  // lays out
    else
        layoutContent();

    inLayout_ = releasingCells_ = true;
    // A held cell that the data source returned again is back in visible_ and stays; the rest are
    // given up now.
    for (const QPointer<TableViewCell> &cell : std::as_const(held))
        if (cell && std::find(visible_.cbegin(), visible_.cend(), cell.data()) == visible_.cend())
            releaseCell(cell);
    inLayout_ = releasingCells_ = false;
    // The flag is cleared before the call, so the nested reload does not find it still set. A
    // reload lays out too, which makes a pending layout needless in that case.
    if (std::exchange(reloadWanted_, false))
        reloadData();
    else if (std::exchange(relayoutWanted_, false))
        layoutContent();
}

// Reloads the whole table whichever sections are named, so the selection is cleared here as well.
void TableView::reloadSections(const QList<int> &)
{
    reloadData();
}

// Pairs may be nested; the heights are looked at when the outermost one ends.
void TableView::beginUpdates() { ++updateDepth_; }

void TableView::endUpdates()
{
    // With a depth of 2 this goes to 1 and returns; from 1 it goes on. A call without a matching
    // beginUpdates also goes on and updates the heights.
    if (updateDepth_ > 0 && --updateDepth_ > 0)
        return;
    if (!loaded_ || inLayout_)
        return;  // the first layout asks for every height anyway
    // The rows start from the heights they show now, also halfway through an earlier change.
    std::vector<std::vector<int>> from;
    from.reserve(sections_.size());
    for (const Section &sec : sections_)
        from.push_back(sec.rowHeights);
    // Comes after the copy above. With the animation gone, the next rebuild measures full heights
    // instead of partial ones.
    stopHeightAnimation();
    // Where the rows come to rest, without laying them out there.
    inLayout_ = true;
    rebuildGeometry();
    inLayout_ = false;
    // Animating needs the same number of sections and rows as before; otherwise the table reloads.
    // Just the row heights are compared, so a new header or footer height takes effect at once.
    bool sameRows = from.size() == sections_.size();
    bool changed = false;
    for (size_t s = 0; sameRows && s < sections_.size(); ++s) {
        sameRows = from[s].size() == sections_[s].rowHeights.size();
        changed = changed || (sameRows && from[s] != sections_[s].rowHeights);
    }
    if (!sameRows) {
        reloadData();
        return;
    }
    if (!changed) {
        layoutContent();
        return;
    }
    // At this point sections_ holds the final geometry. The copy lets scrolling aim at where rows
    // will end up while sections_ goes through the steps in between.
    restingSections_ = sections_;
    restingContentHeight_ = contentSize().height();
    heightsFrom_ = std::move(from);
    heightProgress_ = 0;
    auto *animation = new QVariantAnimation(this);
    heightAnimation_ = animation;
    animation->setDuration(kUpdateAnimationMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        heightProgress_ = value.toReal();
        rebuildGeometry();
        layoutContent();
    });
    connect(animation, &QVariantAnimation::finished, this, [this] {
        // Cleared first so that stopHeightAnimation does not stop the animation that is just
        // finishing and merely drops the stored heights. DeleteWhenStopped disposes of the object.
        heightAnimation_ = nullptr;
        stopHeightAnimation();
        rebuildGeometry();
        layoutContent();
    });
    // The measuring above left the final heights in sections_. With heightAnimation_ set and
    // progress 0, this puts the starting heights back, so the rows do not jump before the first
    // step.
    rebuildGeometry();
    layoutContent();
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Stopping early does not emit finished, so no layout follows from here: the caller has to rebuild
// the geometry, or the rows stay at their heights of that moment.
void TableView::stopHeightAnimation()
{
    if (heightAnimation_) {
        heightAnimation_->stop();
        heightAnimation_->deleteLater();
        heightAnimation_ = nullptr;
    }
    heightsFrom_.clear();
    heightProgress_ = 1;
    restingSections_.clear();
}

const std::vector<TableView::Section> &TableView::restingSections() const
{
    return heightAnimation_ ? restingSections_ : sections_;
}

// Clamps to the range the table will have after a height update. If the content grows to 1000 in a
// view of 400 without insets, an offset of 600 is allowed although the content may still measure
// 900.
QPoint TableView::restingClampedOffset(const QPoint &offset) const
{
    if (!heightAnimation_)
        return clampedOffset(offset);
    const QPoint min = minimumOffset();
    // The lower end is also the least upper end, as content shorter than the view would otherwise
    // turn the range round, which std::clamp does not allow.
    const int maxY = std::max(min.y(), restingContentHeight_ + contentInset().bottom() - height());
    return {clampedOffset(offset).x(), std::clamp(offset.y(), min.y(), maxY)};
}

// Null when the pool has no cell of this kind; the caller then makes one. The cell leaves the pool
// here, so it should be returned for a row: otherwise the table no longer tracks it and it stays
// hidden in the viewport.
TableViewCell *TableView::dequeueReusableCellWithIdentifier(const QString &identifier)
{
    auto it = pool_.find(identifier);
    if (it == pool_.end() || it->isEmpty())
        return nullptr;
    TableViewCell *cell = it->takeLast();
    cell->prepareForReuse();
    return cell;
}

// Such cells are not pooled. One without a reuse identifier that also had no parent is deleted
// when its row leaves the view, so a data source that keeps its cells has to give them a parent.
bool TableView::isOwnersCell(const TableViewCell *cell) const
{
    return cell->reuseIdentifier().isEmpty()
           || std::any_of(lent_.cbegin(), lent_.cend(), [cell](const Lent &l) { return l.widget == cell; });
}

void TableView::releaseCell(TableViewCell *cell)
{
    if (!cell)
        return;
    if (isOwnersCell(cell)) {
        giveUp(cell);
        return;
    }
    cell->hide();
    pool_[cell->reuseIdentifier()].append(cell);
}

// Lets the const queries load the table on demand, also before it is first shown. loaded_ stays
// false without a data source.
void TableView::ensureLoaded() const
{
    if (!loaded_ && dataSource_)
        const_cast<TableView *>(this)->reloadData();
}

void TableView::showEvent(QShowEvent *event)
{
    ScrollView::showEvent(event);
    ensureLoaded();
}

int TableView::numberOfSections() const
{
    ensureLoaded();
    return int(sections_.size());
}

int TableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    return int(sections_[size_t(section)].rowHeights.size());
}

// In content coordinates. The path is not checked and must exist in sections_, as it does for
// paths collected in placeRows or checked by rectForRowAtIndexPath.
int TableView::rowTop(const IndexPath &path) const
{
    const Section &sec = sections_[size_t(path.section)];
    return sec.top + sec.headerHeight + sec.rowTops[size_t(path.row)];
}

int TableView::rowHeightAt(const IndexPath &path) const
{
    return sections_[size_t(path.section)].rowHeights[size_t(path.row)];
}

int TableView::rowLeft() const { return style_ == Style::Grouped ? kGroupedInset : 0; }

int TableView::rowWidth() const { return std::max(0, width() - 2 * rowLeft()); }

// A null rectangle means there is no such row, and other methods use it as that test. A row of
// height 0 still has its width, so its rectangle is empty but not null.
QRect TableView::rectForRowAtIndexPath(const IndexPath &path) const
{
    ensureLoaded();
    if (path.section < 0 || path.section >= numberOfSections() || path.row < 0 ||
        path.row >= numberOfRowsInSection(path.section))
        return {};
    return {rowLeft(), rowTop(path), rowWidth(), rowHeightAt(path)};
}

QRect TableView::rectForSection(int section) const
{
    ensureLoaded();
    if (section < 0 || section >= numberOfSections())
        return {};
    const Section &sec = sections_[size_t(section)];
    return {0, sec.top, width(), sec.height};
}

// The header's resting place in its section. A pinned header may be shown further down.
QRect TableView::rectForHeaderInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const Section &sec = sections_[size_t(section)];
    return {0, sec.top, width(), sec.headerHeight};
}

QRect TableView::rectForFooterInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const Section &sec = sections_[size_t(section)];
    return {0, sec.top + sec.height - sec.footerHeight, width(), sec.footerHeight};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPoint &p) const
{
    ensureLoaded();
    if (sections_.empty())
        return std::nullopt;
    // Finds the first section starting below the point and steps back one. With sections at 0, 154
    // and 308 and 22 point headers, y = 200 falls in the second section at 200 - 154 - 22 = 24,
    // which is row 0 when the rows are 44 high.
    auto sit = std::upper_bound(sections_.cbegin(), sections_.cend(), p.y(),
                                [](int y, const Section &s) { return y < s.top; });
    if (sit == sections_.cbegin())
        return std::nullopt;
    --sit;
    const int section = int(sit - sections_.cbegin());
    const int local = p.y() - sit->top - sit->headerHeight;
    if (local < 0 || sit->rowTops.empty())
        return std::nullopt;
    // Where a row of height 0 shares its top with the next, the search passes both and steps back
    // to the later one, so the empty row is not hit. The x coordinate plays no part: a point
    // beside a grouped row still counts as that row.
    auto rit = std::upper_bound(sit->rowTops.cbegin(), sit->rowTops.cend(), local);
    if (rit == sit->rowTops.cbegin())
        return std::nullopt;
    --rit;
    const int row = int(rit - sit->rowTops.cbegin());
    if (local >= *rit + sit->rowHeights[size_t(row)])
        return std::nullopt;  // in the footer or in a gap
    return IndexPath{section, row};
}

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &indexPath) const
{
    return visible_.value(indexPath, nullptr);
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    QList<IndexPath> paths = visible_.keys();
    // Sorted here so that visibleCells, which follows this list, returns the cells from top to
    // bottom.
    std::sort(paths.begin(), paths.end());
    return paths;
}

QList<TableViewCell *> TableView::visibleCells() const
{
    QList<TableViewCell *> cells;
    for (const IndexPath &p : indexPathsForVisibleRows())
        cells.append(visible_.value(p));
    return cells;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell *cell) const
{
    for (auto it = visible_.cbegin(); it != visible_.cend(); ++it)
        if (it.value() == cell)
            return it.key();
    return std::nullopt;
}

// Puts the table's state on a cell. A cell from the pool may still carry the selection or editing
// state of another row, so this runs each time a cell is fetched. Nothing is animated, as the cell
// is just appearing.
void TableView::configureCell(TableViewCell *cell, const IndexPath &path)
{
    const bool last = path.row == numberOfRowsInSection(path.section) - 1;
    // A grouped section has no line under its last row: with three rows, rows 0 and 1 have one and
    // row 2 has none.
    cell->setSeparator(separatorStyle_ == SeparatorStyle::SingleLine && !(style_ == Style::Grouped && last),
                       separatorColor_);
    const bool selected = selected_ && *selected_ == path;
    if (cell->isSelected() != selected)
        cell->setSelected(selected, false);
    const bool editable = editing_ && dataSource_ && dataSource_->canEditRowAtIndexPath(this, path);
    if (cell->isEditing() != editable)
        cell->setEditing(editable, false);
}

void TableView::setEditing(bool editing, bool animated)
{
    editing_ = editing;
    for (auto it = visible_.cbegin(); it != visible_.cend(); ++it) {
        const bool editable = editing && dataSource_ && dataSource_->canEditRowAtIndexPath(this, it.key());
        it.value()->setEditing(editable, animated);
    }
}

void TableView::deleteConfirmationToggled(TableViewCell *cell, bool shown)
{
    // Keeps at most one confirmation open among the cells in view. A report of closing ends here,
    // so closing the others does not set off further rounds.
    if (!shown)
        return;
    for (TableViewCell *other : std::as_const(visible_))
        if (other != cell)
            other->setShowingDeleteConfirmation(false);
}

// The result tells tapAt whether the tap was used up by closing something.
bool TableView::hideDeleteConfirmations()
{
    bool hidden = false;
    for (TableViewCell *cell : std::as_const(visible_)) {
        if (cell->isShowingDeleteConfirmation()) {
            cell->setShowingDeleteConfirmation(false);
            hidden = true;
        }
    }
    return hidden;
}

void TableView::commitDelete(TableViewCell *cell)
{
    // Looked up when the deletion is confirmed, because a cell may have moved to another row since
    // it was made. A cell no longer in view has no path and nothing is deleted.
    const std::optional<IndexPath> path = indexPathForCell(cell);
    if (!path || !editing_ || !dataSource_)
        return;
    // Closed before the data source is told, since that call may reload the table and release this
    // cell. The table removes no row itself: the data source changes its data and asks for the
    // reload.
    cell->setShowingDeleteConfirmation(false);
    dataSource_->commitEditingStyle(this, TableViewCellEditingStyle::Delete, *path);
}

void TableView::layoutContent()
{
    ScrollView::layoutContent();
    if (!loaded_) {
        if (dataSource_ && isVisible())
            reloadData();
        return;
    }
    if (inLayout_) {
        // Noted for reloadData, which lays out once its cells are gone. A request made during the
        // placing below is cleared at the end of that pass.
        relayoutWanted_ = true;
        return;
    }
    inLayout_ = true;
    const QRect visible(0, contentOffset().y(), width(), height());
    placeFixedViews();
    // Rows go before the section views, as a newly added cell lies on top of its siblings and the
    // headers have to be raised over it afterwards.
    placeRows(visible);
    placeSectionViews(visible);
    inLayout_ = false;
    relayoutWanted_ = false;
}

void TableView::placeFixedViews()
{
    // Turns content coordinates into viewport coordinates. The background does not use it and so
    // stays still while the content scrolls.
    const int dy = -contentOffset().y();
    if (background_) {
        background_->setGeometry(0, 0, width(), height());
        background_->lower();
    }
    if (tableHeader_)
        tableHeader_->setGeometry(0, dy, width(), tableHeader_->height());
    if (tableFooter_)
        tableFooter_->setGeometry(0, contentSize().height() - tableFooter_->height() + dy, width(), tableFooter_->height());
}

void TableView::placeRows(const QRect &visible)
{
    // Which rows are in view: binary searches over the sections and their rows.
    QList<IndexPath> wanted;
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section &sec = sections_[size_t(s)];
        if (sec.top + sec.height <= visible.top())
            continue;
        // QRect::bottom() is the last point inside, hence the + 1: a view from 100 with height 400
        // has bottom() 499, and a section starting at 500 is out of view.
        if (sec.top >= visible.bottom() + 1)
            break;
        const int base = sec.top + sec.headerHeight;
        const int from = visible.top() - base;
        // Starts at the last row whose top is at or above the upper edge. With row tops 0, 44 and
        // 88 and the edge at 50, the search stops at index 2 and the loop starts at row 1.
        auto first = std::upper_bound(sec.rowTops.cbegin(), sec.rowTops.cend(), from);
        int r = first == sec.rowTops.cbegin() ? 0 : int(first - sec.rowTops.cbegin()) - 1;
        for (; r < int(sec.rowTops.size()); ++r) {
            const int top = base + sec.rowTops[size_t(r)];
            if (top >= visible.bottom() + 1)
                break;
            // The first row may already end above the view when a gap follows it. Rows of height 0
            // are left out, so no cell is asked for them.
            if (top + sec.rowHeights[size_t(r)] > visible.top() && sec.rowHeights[size_t(r)] > 0)
                wanted.append(IndexPath{s, r});
        }
    }

    // Collected first, because visible_ must not change while it is walked. The cells are released
    // before new ones are fetched, so a row scrolling in can reuse the cell of one scrolling out.
    QList<IndexPath> leaving;
    for (auto it = visible_.cbegin(); it != visible_.cend(); ++it)
        if (!wanted.contains(it.key()))
            leaving.append(it.key());
    for (const IndexPath &p : leaving)
        releaseCell(visible_.take(p));

    const int dy = -contentOffset().y();
    for (const IndexPath &p : std::as_const(wanted)) {
        TableViewCell *cell = visible_.value(p, nullptr);
        const bool fresh = !cell;
        if (fresh) {
            cell = dataSource_->cellForRowAtIndexPath(this, p);
            // The row stays empty and is asked for again at the next layout.
            if (!cell)
                continue;
            takeOver(cell);
            visible_.insert(p, cell);
            // A reused cell comes through here again and may still be connected. Without
            // UniqueConnection one confirmation would call commitDelete once for each time the
            // cell was used.
            connect(cell, &TableViewCell::deleteConfirmationToggled, this, &TableView::deleteConfirmationToggled,
                    Qt::UniqueConnection);
            connect(cell, &TableViewCell::deleteConfirmed, this, &TableView::commitDelete, Qt::UniqueConnection);
        }
        cell->setGeometry(rowLeft(), rowTop(p) + dy, rowWidth(), rowHeightAt(p));
        if (fresh) {
            // The delegate is called after the table has set its own state, so its changes to the
            // cell's look last, and before the cell is shown.
            configureCell(cell, p);
            if (delegate_)
                delegate_->willDisplayCell(this, cell, p);
            cell->show();
        }
    }
}

// The label has no parent, so takeOver makes it the table's and giveUp deletes it. Plain text
// keeps markup characters in a title as they are.
QWidget *TableView::makeDefaultTitleView(const QString &title, bool header) const
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(title);
    QPalette p = label->palette();
    if (style_ == Style::Plain) {
        label->setFont(UiStyle::font(UiStyle::kSecondarySize, true));
        // A pinned header has rows passing beneath it, so it needs a filled background.
        label->setAutoFillBackground(true);
        p.setColor(QPalette::Window, UiStyle::background());
        p.setColor(QPalette::WindowText, UiStyle::secondaryText());
        label->setContentsMargins(15, 0, 15, 0);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        label->setFont(UiStyle::font(header ? UiStyle::kSecondarySize : UiStyle::kSmallSize));
        p.setColor(QPalette::WindowText, header ? UiStyle::secondaryText() : UiStyle::hintText());
        label->setContentsMargins(kGroupedInset + 10, 0, kGroupedInset + 10, 0);
        // Puts the text next to the rows it belongs to: at the bottom of a header and at the top
        // of a footer.
        label->setAlignment(Qt::AlignLeft | (header ? Qt::AlignBottom : Qt::AlignTop));
        label->setWordWrap(true);
    }
    label->setPalette(p);
    return label;
}

void TableView::placeSectionViews(const QRect &visible)
{
    const int dy = -contentOffset().y();
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section &sec = sections_[size_t(s)];
        // Header: pinned to the top in plain tables while its section is in view.
        int headerTop = sec.top;
        // Pinned to the upper edge, but not past the section's end. For a section at 154 with
        // height 154 and a header of 22, an edge at 200 puts the header at 200; an edge at 300
        // puts it at 286, pushed out by the next section.
        if (style_ == Style::Plain && sec.headerHeight > 0)
            headerTop = std::min(std::max(sec.top, visible.top()), sec.top + sec.height - sec.headerHeight);
        const QRect headerRect(0, headerTop, width(), sec.headerHeight);
        const QRect footerRect(0, sec.top + sec.height - sec.footerHeight, width(), sec.footerHeight);
        struct Part {
            QHash<int, QPointer<QWidget>> *views;
            QRect rect;
            bool header;
        };
        for (const Part &part : {Part{&headerViews_, headerRect, true}, Part{&footerViews_, footerRect, false}}) {
            QPointer<QWidget> view = part.views->value(s);
            const bool inView = part.rect.height() > 0 && part.rect.intersects(visible);
            if (!inView) {
                if (part.views->contains(s)) {
                    // Title views are not pooled: one that leaves the view is given up and asked
                    // for again when it returns.
                    giveUp(view);
                    part.views->remove(s);
                }
                continue;
            }
            // Tests the entry, not the view: a null entry records that there is neither a delegate
            // view nor a title, which saves asking the delegate again at each scroll step.
            if (!part.views->contains(s)) {
                QWidget *made = nullptr;
                if (delegate_)
                    made = part.header ? delegate_->viewForHeaderInSection(this, s) : delegate_->viewForFooterInSection(this, s);
                const QString title = part.header ? sec.headerTitle : sec.footerTitle;
                if (!made && !title.isEmpty())
                    made = makeDefaultTitleView(title, part.header);
                part.views->insert(s, made);
                view = made;
                if (view) {
                    takeOver(view);
                    view->show();
                }
            }
            if (view) {
                view->setGeometry(part.rect.translated(0, dy));
                if (part.header)
                    view->raise();
            }
        }
    }
    sectionIndex_->raise();
}

void TableView::refreshSectionIndex()
{
    // The titles are read on a reload; a resize merely places the strip again.
    sectionIndex_->setTitles(dataSource_ ? dataSource_->sectionIndexTitlesForTableView(this) : QStringList());
    sectionIndex_->setGeometry(width() - TableSectionIndex::kWidth, 0, TableSectionIndex::kWidth, height());
    sectionIndex_->raise();
}

void TableView::resizeEvent(QResizeEvent *event)
{
    ScrollView::resizeEvent(event);
    // Only the content width follows the table. Heights are not asked for again, so a delegate
    // whose heights depend on the width needs a reload.
    if (loaded_ && event->oldSize().width() != width())
        setContentSize(QSize(width(), contentSize().height()));
    sectionIndex_->setGeometry(width() - TableSectionIndex::kWidth, 0, TableSectionIndex::kWidth, height());
}

void TableView::tapAt(const QPoint &viewportPosition)
{
    const QPoint p = viewportPosition + contentOffset();
    // A tap while a delete confirmation is open closes it and does nothing else, so it cannot also
    // select a row.
    if (hideDeleteConfirmations())
        return;
    if (gapRect().contains(p))
        return;
    if (const auto path = indexPathForRowAtPoint(p))
        rowTapped(*path);
}

void TableView::rowTapped(const IndexPath &indexPath)
{
    if (!allowsSelection_)
        return;
    // Selected before the delegate is told, so the delegate can deselect the row from its handler.
    // Tapping the selected row again tells it again.
    selectRowAtIndexPath(indexPath, false, ScrollPosition::None);
    if (delegate_)
        delegate_->didSelectRowAtIndexPath(this, indexPath);
}

// Selects from code without telling the delegate. A row out of view is just remembered and shown
// as selected by configureCell when its cell appears.
void TableView::selectRowAtIndexPath(const IndexPath &indexPath, bool animated, ScrollPosition position)
{
    if (rectForRowAtIndexPath(indexPath).isNull())
        return;
    if (selected_ && *selected_ != indexPath)
        if (TableViewCell *old = cellForRowAtIndexPath(*selected_))
            old->setSelected(false, animated);
    selected_ = indexPath;
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, animated);
    if (position != ScrollPosition::None)
        scrollToRowAtIndexPath(indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath &indexPath, bool animated)
{
    if (!selected_ || *selected_ != indexPath)
        return;
    selected_.reset();
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
}

void TableView::scrollToRowAtIndexPath(const IndexPath &indexPath, ScrollPosition position, bool animated)
{
    ensureLoaded();
    // Aims at the geometry after a running height update, so the row is in the right place when
    // the animation ends.
    const std::vector<Section> &sections = restingSections();
    if (indexPath.section < 0 || size_t(indexPath.section) >= sections.size() || indexPath.row < 0 ||
        size_t(indexPath.row) >= sections[size_t(indexPath.section)].rowHeights.size())
        return;
    const Section &sec = sections[size_t(indexPath.section)];
    const int top = sec.top + sec.headerHeight + sec.rowTops[size_t(indexPath.row)];
    const int bottom = top + sec.rowHeights[size_t(indexPath.row)];
    // What the pinned header of the row's section covers at the top of the view.
    const int covered = style_ == Style::Plain ? sec.headerHeight : 0;
    int y = contentOffset().y();
    switch (position) {
    case ScrollPosition::None:
        // Scrolls the least. In a view of 400 at offset 0, a row from 500 to 544 gives 144. The
        // top is checked second, so a row taller than the view shows its beginning.
        if (bottom > y + height())
            y = bottom - height();
        if (top - covered < y)
            y = top - covered;
        break;
    case ScrollPosition::Top:
        y = top - covered;
        break;
    case ScrollPosition::Middle:
        // A row from 500 to 544 in a view of 400 gives 522 - 200 = 322.
        y = (top + bottom) / 2 - height() / 2;
        break;
    case ScrollPosition::Bottom:
        y = bottom - height();
        break;
    }
    setContentOffset(restingClampedOffset(QPoint(contentOffset().x(), y)), animated);
}

void TableView::scrollToSection(int section, bool animated)
{
    ensureLoaded();
    const std::vector<Section> &sections = restingSections();
    if (section < 0 || size_t(section) >= sections.size())
        return;
    setContentOffset(restingClampedOffset(QPoint(contentOffset().x(), sections[size_t(section)].top)), animated);
}

// Opens empty room below a row, or closes it when row is empty. The gap belongs to the index path
// and outlasts a reload, so it then follows whichever row has that path.
void TableView::setGapAfterRow(std::optional<IndexPath> row, int height)
{
    gapRow_ = row;
    gapHeight_ = row ? std::max(0, height) : 0;
    const QPoint offset = contentOffset();
    rebuildGeometry();
    if (!isDragging() && clampedOffset(offset) != offset)
        setContentOffset(clampedOffset(offset));
    else
        layoutContent();
}

QRect TableView::gapRect() const
{
    // Also null when the row no longer exists, for instance after a reload with fewer rows.
    if (!gapRow_ || gapHeight_ <= 0 || rectForRowAtIndexPath(*gapRow_).isNull())
        return {};
    const QRect r = rectForRowAtIndexPath(*gapRow_);
    // bottom() is the row's last point: a row at 100 with height 44 ends at 143, so the gap starts
    // at 144. It spans the full width, also in a grouped table.
    return {0, r.bottom() + 1, width(), gapHeight_};
}

