/*
 * Reads a whole source table column by column and keeps one summary value per column, which it
 * serves as a single row. Each change of source, delegate or role, and each of the source signals
 * it listens to, leads to calculate() inside a model reset. data() then answers from the stored
 * results without touching the source's cells, while the horizontal headers are passed through
 * live.
 */
#include "models/SummaryTableProxyModel.h"

#include <QColor>
#include <QFont>

namespace sarvik::client {

namespace {

constexpr int backgroundRole = Qt::UserRole + 7;
constexpr int rawSummaryRole = Qt::UserRole + 30;

} // namespace

SummaryTableProxyModel::SummaryTableProxyModel(QObject* parent)
    : QAbstractTableModel(parent), summationString(tr("SUM"))
{
}

void SummaryTableProxyModel::setSourceModel(QAbstractTableModel* newSource)
{
    beginResetModel();
    // The old connections go before the pointer is replaced, or the former source would still
    // trigger recalculation. A source that was deleted has already cleared this QPointer and its
    // connections.
    if (source) {
        disconnect(resetConnection);
        disconnect(dataConnection);
        disconnect(layoutConnection);
    }
    source = newSource;
    if (source) {
        resetConnection =
            connect(source, &QAbstractItemModel::modelReset, this, &SummaryTableProxyModel::onSourceModelReset);
        dataConnection =
            connect(source, &QAbstractItemModel::dataChanged, this, &SummaryTableProxyModel::onSourceDataChanged);
        layoutConnection =
            connect(source, &QAbstractItemModel::layoutChanged, this, &SummaryTableProxyModel::onSourceLayoutChanged);
    }
    // Calculated inside the reset, since the new source may have another column count and views
    // must see columns and results change together.
    calculate();
    endResetModel();
}

void SummaryTableProxyModel::setSummationDelegate(Summation summation)
{
    beginResetModel();
    summationDelegate = std::move(summation);
    calculate();
    endResetModel();
}

void SummaryTableProxyModel::setRawSummationDelegate(Summation summation)
{
    beginResetModel();
    rawSummationDelegate = std::move(summation);
    calculate();
    endResetModel();
}

void SummaryTableProxyModel::setSummationRole(int role)
{
    beginResetModel();
    summationRole = role;
    calculate();
    endResetModel();
}

void SummaryTableProxyModel::setSummationString(const QString& caption)
{
    // A layout change makes views refresh without discarding the results, which do not depend on
    // the caption.
    emit layoutAboutToBeChanged();
    summationString = caption;
    emit layoutChanged();
}

void SummaryTableProxyModel::onSourceModelReset()
{
    recalculate();
}

void SummaryTableProxyModel::onSourceDataChanged(const QModelIndex&, const QModelIndex&)
{
    // The changed range is ignored: the delegate takes a column's full list of values, so
    // everything is computed anew.
    recalculate();
}

void SummaryTableProxyModel::onSourceLayoutChanged()
{
    recalculate();
}

void SummaryTableProxyModel::recalculate()
{
    beginResetModel();
    calculate();
    endResetModel();
}

// Must run between beginResetModel() and endResetModel(), because it replaces the contents without
// any signal of its own.
void SummaryTableProxyModel::calculate()
{
    // Cleared before the early return, so that a missing source or delegate leaves blank cells and
    // not old sums. The raw delegate alone computes nothing.
    results.clear();
    rawResults.clear();
    if (!source || !summationDelegate)
        return;
    const int rows = source->rowCount();
    const int columns = columnCount();
    for (int column = 0; column < columns; ++column) {
        QList<QVariant> values;
        values.reserve(rows);
        for (int row = 0; row < rows; ++row)
            values.append(source->data(source->index(row, column), summationRole));
        // The delegate gets the values in row order, for example 2, 3 and 5, and may answer 10.
        // For a source without rows it is still called, with an empty list, and must cope with
        // that.
        results.append(summationDelegate(values, column));
        if (rawSummationDelegate)
            rawResults.append(rawSummationDelegate(values, column));
    }
}

// One row, with or without a source; its cells have no children.
int SummaryTableProxyModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

int SummaryTableProxyModel::columnCount(const QModelIndex& parent) const
{
    return source && !parent.isValid() ? source->columnCount() : 0;
}

QModelIndex SummaryTableProxyModel::parent(const QModelIndex&) const
{
    return {};
}

QVariant SummaryTableProxyModel::data(const QModelIndex& index, int role) const
{
    // The source can be deleted at any time, which turns the pointer null, so it is tested on each
    // call.
    if (!source || !index.isValid() || index.row() != 0 || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // value() answers an invalid variant past the end of the list, which covers results left
        // empty for want of a delegate.
        return results.value(index.column());
    case Qt::FontRole: {
        QFont font;
        font.setWeight(QFont::Bold);
        return font;
    }
    case backgroundRole:
        return QColor(207, 224, 251, 255);
    case rawSummaryRole:
        // Stays blank unless a raw delegate is set beside the ordinary one.
        return rawResults.value(index.column());
    default:
        return {};
    }
}

QVariant SummaryTableProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal)
        return source ? source->headerData(section, orientation, role) : QVariant();
    // The caption is the header of the one summary row.
    if (section == 0 && role == Qt::DisplayRole)
        return summationString;
    return {};
}

} // namespace sarvik::client
