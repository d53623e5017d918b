/*
 * Answers the column count and horizontal header of a flat table. Texts come from the fixed header
 * list, icons from the indicators object to which the marker setters forward.
 */
#include "models/TableModelBase.h"

#include "models/CustomRoles.h"

namespace sarvik::client {

// The column count is taken from the header list once; a subclass that changes headers later must
// keep columns in step.
TableModelBase::TableModelBase(const QStringList& headers, QObject* parent)
    : QAbstractTableModel(parent), headers(headers), columns(headers.size())
{
}

TableModelBase::~TableModelBase() = default;

int TableModelBase::columnCount(const QModelIndex&) const
{
    return columns;
}

QVariant TableModelBase::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // Sorting code gets the same text as the display; sections outside the list get an invalid
    // variant.
    if (role == Qt::DisplayRole || role == SorterRole)
        return section >= 0 && section < headers.size() ? QVariant(headers.at(section)) : QVariant();
    if (role == Qt::DecorationRole)
        return indicators.decoration(section);
    return {};
}

void TableModelBase::setFilterMarker(int column, bool filtered)
{
    indicators.setFilterMarker(column, filtered);
}

void TableModelBase::setAllFilterMarker(quint64 mask)
{
    indicators.setAllFilterMarker(mask);
}

void TableModelBase::setSortIndicator(int column, Qt::SortOrder order)
{
    indicators.setSortIndicator(column, order);
}

void TableModelBase::setEnableFilterIcons(bool enabled)
{
    indicators.setEnableFilterIcons(enabled);
}

bool TableModelBase::getEnableFilterIcons() const
{
    return indicators.getEnableFilterIcons();
}

} // namespace sarvik::client
