/*
 * Works with two lists: weights, the relative shares of the columns, and widths, their sizes in
 * pixels. A view resize flows from the weights or the previous widths through applyWidths into the
 * header; a column resize flows back from the header through sectionResized into widths, the
 * settings and weightingChanged. Two guards keep these paths apart: a suspend counter, shared by
 * applyWidths and the public disable and enable calls, and a flag that marks resizes as the code's
 * own. The table name must be set before proportions can be read or stored.
 */
#include "widgets/SizeableTableView.h"

#include "models/CustomRoles.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace sarvik::client::core {

namespace {

const QString KeyPrefix = QStringLiteral("NamedTables/");

// The entity models answer the same role.
static_assert(SizeableTableView::SortableRole == ColumnSortableRole);

} // namespace

SizeableTableView::SizeableTableView(QWidget* parent) : QTableView(parent)
{
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &SizeableTableView::sectionResized);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &SizeableTableView::onHeaderClicked,
            Qt::DirectConnection);
    horizontalHeader()->setSortIndicatorShown(false);
}

SizeableTableView::~SizeableTableView() = default;

QString SizeableTableView::settingsKey() const
{
    return KeyPrefix + tableName;
}

float SizeableTableView::weightAt(int column) const
{
    // Columns without a weight count as 1, the average that normalizing aims at.
    return column < weights.size() ? weights.at(column) : 1.0f;
}

void SizeableTableView::onHeaderClicked(int column)
{
    // With no rows the index is invalid and its data converts to false, so an empty table ignores
    // the click.
    if (!model() || !model()->index(0, column).data(SortableRole).toBool())
        return;
    // The header has already flipped its indicator for this click.
    sortByColumn(column, horizontalHeader()->sortIndicatorOrder());
}

void SizeableTableView::sortByColumn(int column, Qt::SortOrder order)
{
    emit sortRequested(column, order);
    QTableView::sortByColumn(column, order);
}

void SizeableTableView::setTableName(const QString& name, const QList<float>& defaultWeights, bool normalize)
{
    tableName = name;
    if (hasSettings()) {
        weights.clear();
        for (const QVariant& entry : settings.value(settingsKey()).toList())
            weights.append(entry.toFloat());
    } else if (!defaultWeights.isEmpty()) {
        setColumnWidthWeighting(defaultWeights, normalize);
    }
}

void SizeableTableView::setColumnWidthWeighting(const QList<float>& newWeights, bool normalize)
{
    if (!normalize) {
        weights = newWeights;
        return;
    }
    // Scales the weights to an average of 1: {1, 3} has count 2 and sum 4 and becomes {0.5, 1.5}.
    const float count = float(newWeights.size());
    float sum = 0.0f;
    for (const float weight : newWeights)
        sum += std::fabs(weight);
    // All-zero weights would divide by zero; with a sum of 1 they stay 0.
    if (double(sum) < 0.00001)
        sum = 1.0f;
    weights.clear();
    for (const float weight : newWeights)
        weights.append(count * (std::fabs(weight) / sum));
}

void SizeableTableView::applyWidths(int count)
{
    // Both guards are needed: the counter makes sectionResized ignore the resizes made here, and
    // the cleared flag keeps them from being noted for replay. Otherwise they would be stored as
    // an operator's.
    tracking = false;
    ++disableCount;
    QHeaderView* header = horizontalHeader();
    // The last section is the header's: it usually stretches.
    for (int i = 0; i < count - 1; ++i) {
        if (header->sectionResizeMode(i) == QHeaderView::Fixed)
            continue;
        // Only the header gets the minimum; widths keeps the smaller value, so the proportions
        // survive a narrow view.
        header->resizeSection(i, int(std::max(widths.at(i), float(header->minimumSectionSize()))));
    }
    --disableCount;
    tracking = true;
}

void SizeableTableView::resizeAll()
{
    const int count = horizontalHeader()->count();
    widths.clear();
    for (int i = 0; i < count; ++i)
        widths.append(float(width()) * weightAt(i) / float(count));
    applyWidths(count);
}

void SizeableTableView::resetColumnWidths()
{
    // An empty list makes the next weighted resize start from the weights again.
    widths.clear();
}

void SizeableTableView::resizeEvent(QResizeEvent* event)
{
    if (disableCount != 0) {
        pendingResize = true;
        pendingNewSize = event->size();
        pendingOldSize = event->oldSize();
        QAbstractItemView::resizeEvent(event);
        return;
    }
    const int count = horizontalHeader()->count();
    if (count > 0 && fitsContents()) {
        fitToContents();
    } else if (count > 0) {
        const float newWidth = float(event->size().width());
        // Nothing usable to scale from: the old width is tiny, or -1 when there was none, or new
        // columns have no width yet.
        if (widths.size() < count || event->oldSize().width() < 10) {
            widths.clear();
            for (int i = 0; i < count; ++i)
                widths.append(weightAt(i) * newWidth / float(count));
        } else {
            // From 400 to 600 the factor is 1.5, so a column of 100 becomes 150. Widths stay
            // float, so repeated resizes do not pile up whole-pixel rounding.
            const float factor = newWidth / std::max(float(event->oldSize().width()), 1.0f);
            for (int i = 0; i < count; ++i) {
                if (horizontalHeader()->sectionResizeMode(i) != QHeaderView::Fixed)
                    widths[i] *= factor;
            }
        }
        applyWidths(count);
    }
    QAbstractItemView::resizeEvent(event);
}

void SizeableTableView::sectionResized(int logicalIndex, int oldSize, int newSize)
{
    if (disableCount != 0) {
        if (tracking) {
            pendingSectionResize = true;
            pendingLogicalIndex = logicalIndex;
            pendingOldSectionSize = oldSize;
            pendingNewSectionSize = newSize;
        }
        return;
    }
    if (!tracking || logicalIndex >= widths.size())
        return;
    widths[logicalIndex] = float(newSize);
    QHeaderView* header = horizontalHeader();
    // A stretched last section follows the others and the view's width: it
    // is the header's doing, never the operator's.
    const bool stretched = header->stretchLastSection() && logicalIndex == header->logicalIndex(header->count() - 1);
    if (tableName.isEmpty() || stretched)
        return;

    auto isFixed = [header](int i) { return header->sectionResizeMode(i) == QHeaderView::Fixed; };
    float sum = 0.0f;
    for (int i = 0; i < widths.size(); ++i)
        sum += isFixed(i) ? float(header->sectionSize(i)) : widths.at(i);
    if (!(sum > 0.0f))
        return;
    // With no fixed column, widths of 100 and 300 sum to 400 and are stored as 0.5 and 1.5.
    const float count = float(widths.size());
    QVariantList stored;
    for (int i = 0; i < widths.size(); ++i) {
        const float size = float(header->sectionSize(i));
        stored.append(isFixed(i) ? size * size / sum : widths.at(i) / sum * count);
    }
    settings.setValue(settingsKey(), stored);

    QList<float> announced;
    for (const QVariant& entry : qAsConst(stored))
        announced.append(entry.toFloat());
    // Restored rather than cleared, so a nested announcement leaves the outer one's mark in place.
    const bool wasBroadcasting = broadcasting;
    broadcasting = true;
    emit weightingChanged(tableName, announced);
    broadcasting = wasBroadcasting;
}

void SizeableTableView::resizeByWeighting(const QString& name, const QList<float>& newWeights)
{
    // The announcement comes back to its sender while it still broadcasts.
    if (broadcasting || name != tableName)
        return;
    // Already scaled by the sender, hence no normalizing. The resizing does not announce again,
    // because applyWidths suspends sectionResized.
    setColumnWidthWeighting(newWeights, false);
    resizeAll();
}

void SizeableTableView::setContentSizedColumns(const QList<int>& columns)
{
    contentSized = columns;
    rowsFitted = false;
}

bool SizeableTableView::fitsContents() const
{
    // An unnamed table has no settings, so its content fit stays in force.
    return !contentSized.isEmpty() && !hasSettings();
}

// The content-sized columns as QTableView::resizeColumnToContents would size
// them; the rest of the viewport goes to the other visible columns by weight.
void SizeableTableView::fitToContents()
{
    QHeaderView* header = horizontalHeader();
    const int count = header->count();
    widths.clear();
    // With a viewport of 500 and a content-sized column of 100, 400 remain; others weighing 1 and
    // 3 get 100 and 300.
    float rest = float(viewport()->width());
    float shared = 0.0f;
    for (int i = 0; i < count; ++i) {
        const bool sized = contentSized.contains(i);
        widths.append(sized ? float(std::max(sizeHintForColumn(i), header->sectionSizeHint(i))) : 0.0f);
        if (header->isSectionHidden(i))
            continue;
        if (header->sectionResizeMode(i) == QHeaderView::Fixed)
            rest -= float(header->sectionSize(i));
        else if (sized)
            rest -= widths.at(i);
        else
            shared += weightAt(i);
    }
    for (int i = 0; i < count; ++i) {
        if (!contentSized.contains(i) && shared > 0.0f)
            widths[i] = std::max(rest, 0.0f) * weightAt(i) / shared;
    }
    applyWidths(count);
}

// The first rows are what the content-sized columns are sized to; later
// loads leave the columns where they are until the next resize.
void SizeableTableView::fitOnceRowsArrive()
{
    const auto due = [this] { return !rowsFitted && fitsContents() && model() && model()->rowCount(rootIndex()) > 0; };
    if (!due())
        return;
    // Once the view has taken in the rows, if they are still there: a model
    // may empty itself again before it loads.
    QTimer::singleShot(0, this, [this, due] {
        if (!due() || disableCount != 0)
            return;
        // Set only when the fit happens, so several queued calls fit once and a skipped one leaves
        // a later arrival free to try.
        rowsFitted = true;
        fitToContents();
    });
}

void SizeableTableView::reset()
{
    QTableView::reset();
    fitOnceRowsArrive();
}

void SizeableTableView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QTableView::rowsInserted(parent, start, end);
    fitOnceRowsArrive();
}

bool SizeableTableView::hasSettings() const
{
    return !tableName.isEmpty() && settings.value(settingsKey()).isValid();
}

void SizeableTableView::clearSettings()
{
    if (hasSettings())
        settings.remove(settingsKey());
}

void SizeableTableView::clearSettingsAndName()
{
    // Before the name goes, since the key is built from it.
    clearSettings();
    tableName.clear();
}

void SizeableTableView::disableResizeHandling()
{
    if (disableCount == 0) {
        // Only the outermost call drops old notes; a nested one must keep what was missed so far.
        pendingResize = false;
        pendingSectionResize = false;
    }
    ++disableCount;
}

void SizeableTableView::enableResizeHandling()
{
    Q_ASSERT(disableCount > 0);
    if (--disableCount != 0)
        return;
    if (pendingResize) {
        // The view's resize goes first: it scales the widths and would otherwise scale the
        // column's new one as well.
        QResizeEvent replay(pendingNewSize, pendingOldSize);
        resizeEvent(&replay);
    }
    if (pendingSectionResize)
        sectionResized(pendingLogicalIndex, pendingOldSectionSize, pendingNewSectionSize);
}

} // namespace sarvik::client::core
