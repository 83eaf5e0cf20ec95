// Scrolling a 1,000-row table: the time of one scroll step (the offset moves, rows leaving the
// view go to the reuse pool and rows entering it are filled) without and with painting, and the
// number of cell widgets alive, reported as counters.
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/UiStyle.h"

#include "BenchHarness.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// Route-list-like rows: a picture, a title and a price line, 100 points high.
class Routes final : public TableViewDataSource, public TableViewDelegate {
public:
    int created = 0;
    int numberOfRowsInSection(TableView *, int) override { return 1000; }
    // The placeholder is set only when a cell is made, because it is the same for all rows. The
    // two texts are set every time, since a reused cell still shows its former row.
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &path) override
    {
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("RouteListCell"));
        if (!cell) {
            ++created;
            cell = new TableViewCell(TableViewCell::Style::Subtitle, QStringLiteral("RouteListCell"));
            cell->imageView()->setPlaceholder(placeholder_);
        }
        cell->textLabel()->setText(QStringLiteral("北京-三亚双飞5日游 第%1号线路").arg(path.row));
        cell->detailTextLabel()->setText(QStringLiteral("¥%1起").arg(2999 + path.row));
        return cell;
    }
    std::optional<int> heightForRowAtIndexPath(TableView *, const IndexPath &) override { return 100; }

private:
    // Drawn once when the data source is constructed, so making a cell does not include drawing
    // the picture.
    QImage placeholder_ = [] {
        QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(UiStyle::placeholder());
        return image;
    }();
};

// Member order matters: the table is declared last and so destroyed first, while the routes it
// points to still exist. The constructor shows the table and runs the pending events, so the first
// timed step does not pay for the first layout.
struct Fixture {
    Routes routes;
    std::unique_ptr<TableView> table = std::make_unique<TableView>();
    Fixture()
    {
        table->setFixedSize(320, 416);
        table->setDataSource(&routes);
        table->setDelegate(&routes);
        table->show();
        QCoreApplication::processEvents();
    }
    [[nodiscard]] int alive() const { return int(table->viewport()->findChildren<TableViewCell *>().size()); }
};

// Moves the offset by a fixed step and returns to the top when past the end. With rows 100 high, a
// step of 8 brings in a new row about every twelfth time, while 400 replaces four rows at once. At
// most six rows can touch a view 416 high.
void scroll(benchmark::State &state, bool paint)
{
    Fixture f;
    const int step = int(state.range(0));
    const int end = f.table->maximumOffset().y();
    // Shared by all painted steps, so allocating the image stays outside the timing.
    QImage frame(f.table->size(), QImage::Format_ARGB32_Premultiplied);
    int y = 0, most = 0;
    for (auto _ : state) {
        y += step;
        if (y > end)
            y = 0;
        f.table->setContentOffset(QPoint(0, y));
        if (paint) {
            // Must go out of scope before the next step, as an image takes one active painter at a
            // time.
            QPainter painter(&frame);
            f.table->render(&painter);
        }
        most = std::max(most, f.alive());
    }
    state.counters["cells_alive_max"] = most;
    // Read after the loop, so it includes the cells made for the first layout as well as those
    // made while scrolling.
    state.counters["cells_created"] = f.routes.created;
    state.counters["rows"] = 1000;
}

void BM_ScrollStep(benchmark::State &state) { scroll(state, false); }
void BM_ScrollStepPainted(benchmark::State &state) { scroll(state, true); }
}

BENCHMARK(BM_ScrollStep)->Arg(8)->Arg(50)->Arg(400);
BENCHMARK(BM_ScrollStepPainted)->Arg(8)->Arg(50);

int main(int argc, char **argv)
{
    // The platform is fixed when the QApplication is constructed, so this has to come first.
    BenchHarness::preferOffscreen();
    QApplication app(argc, argv);
    UiStyle::apply(app);
    return BenchHarness::runRegistered(argc, argv);
}
