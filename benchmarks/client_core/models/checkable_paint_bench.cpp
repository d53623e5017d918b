// Painting a checkable entity list with a maximum number of checked rows,
// against a QStandardItemModel of checkable items. Each side shows the same
// number of rows in a tree view of the same size and paints it page by page
// from the top to the bottom, so the work grows with the rows; the shown
// check state of an unchecked row asks for the checked count while a
// maximum is set, which must not cost a walk over every row. Rounds
// alternate and the best time of each side counts. Both sides must paint the
// same, non-empty pages of the same rows, or the run fails; 20,000 rows must
// take less than about 2.5 times as long as 10,000.
#include "BenchTiming.h"

#include "models/CheckableEntityModel.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/db/User.h"

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

using namespace sarvik;
using client::EntityManager;
using client::core::CheckableEntityModel;

namespace {

constexpr int kRows = 10000;
constexpr int kMaximum = 5;
constexpr int kRounds = 3;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "checkable_paint_bench: %s\n", what);
    std::exit(1);
}

// The rows checked on both sides: the first kMaximum - 1, so the maximum is
// near and every unchecked row still shows its box.
std::unique_ptr<CheckableEntityModel> entityModel(int rows)
{
    auto manager = std::make_shared<EntityManager>();
    auto model = std::make_unique<CheckableEntityModel>(manager);
    model->setMaxCheckedItemCount(kMaximum);
    QList<std::shared_ptr<db::User>> users;
    for (int id = 1; id <= rows; ++id)
        users << std::make_shared<db::User>(true, nullptr, id);
    model->addEntities(users);
    for (int id = 1; id < kMaximum; ++id)
        model->setEntityChecked(users[id - 1], true);
    return model;
}

// Rows as tall as the entity model's, so both views page alike.
std::unique_ptr<QStandardItemModel> standardModel(int rows, const QSize& rowSize)
{
    auto model = std::make_unique<QStandardItemModel>();
    for (int id = 1; id <= rows; ++id) {
        auto* item = new QStandardItem(QString::number(id));
        item->setCheckable(true);
        item->setSizeHint(rowSize);
        item->setCheckState(id < kMaximum ? Qt::Checked : Qt::Unchecked);
        model->appendRow(item);
    }
    return model;
}

int checkedRows(const QAbstractItemModel& model)
{
    int checked = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        checked += model.index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return checked;
}

// Paints every page of the view; returns the number of pages.
int paintAll(QTreeView& view)
{
    QPixmap canvas(view.viewport()->size());
    QScrollBar* bar = view.verticalScrollBar();
    int pages = 0;
    for (int value = 0;; value += bar->pageStep()) {
        bar->setValue(value);
        view.viewport()->render(&canvas);
        ++pages;
        if (value >= bar->maximum())
            return pages;
    }
}

struct Side
{
    QTreeView view;
    int pages = 0;

    explicit Side(QAbstractItemModel* model)
    {
        view.setUniformRowHeights(true);
        view.setHeaderHidden(true);
        view.resize(400, 600);
        view.setModel(model);
        view.show();
    }
    qint64 paint()
    {
        return bench::elapsedNs([this] { pages = paintAll(view); });
    }
};

qint64 bestPaint(Side& side)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int round = 0; round < kRounds; ++round)
        best = std::min(best, side.paint());
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    auto ours = entityModel(kRows);
    auto baseline = standardModel(kRows, ours->index(0, 0).data(Qt::SizeHintRole).toSize());
    if (ours->rowCount() != kRows || baseline->rowCount() != kRows)
        fail("the models do not hold every row");
    if (ours->getCheckedItemCount() != kMaximum - 1 || checkedRows(*ours) != kMaximum - 1
        || checkedRows(*baseline) != kMaximum - 1)
        fail("the models do not hold the same checked rows");

    Side oursSide(ours.get());
    Side baselineSide(baseline.get());
    qint64 oursBest = std::numeric_limits<qint64>::max();
    qint64 baselineBest = std::numeric_limits<qint64>::max();
    for (int round = 0; round < kRounds; ++round) {
        oursBest = std::min(oursBest, oursSide.paint());
        baselineBest = std::min(baselineBest, baselineSide.paint());
    }
    if (oursSide.pages < 2 || oursSide.pages != baselineSide.pages)
        fail("the two views did not paint the same pages");

    auto twice = entityModel(2 * kRows);
    Side twiceSide(twice.get());
    const qint64 twiceBest = bestPaint(twiceSide);
    if (twiceSide.pages < 2 * oursSide.pages - 1)
        fail("twice the rows did not paint twice the pages");

    const double growth = double(twiceBest) / double(oursBest);
    std::printf("painted %d pages of %d rows: ours %.1f ms, baseline %.1f ms; %d rows %.1f ms (x%.2f)\n",
                oursSide.pages, kRows, oursBest / 1e6, baselineBest / 1e6, 2 * kRows, twiceBest / 1e6, growth);
    if (growth > 2.5)
        fail("painting does not grow linearly with the rows");
    std::printf("ratio checkable_paint %.2f\n", double(oursBest) / double(baselineBest));
    return 0;
}
