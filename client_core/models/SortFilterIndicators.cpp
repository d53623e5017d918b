/*
 * Keeps a header's filter marks as one bit per column and its sort mark as a column and an order,
 * and picks the icon for a section from the two. decoration() combines this state with the icon
 * switch, while headerIcon() depends on its arguments alone.
 */
#include "models/SortFilterIndicators.h"

#include <QIcon>

#include <stdexcept>

namespace sarvik::client {

namespace {

QVariant iconFor(int order, const char* ascending, const char* descending)
{
    switch (order) {
    case Qt::AscendingOrder:
        return QIcon(QString::fromLatin1(ascending));
    case Qt::DescendingOrder:
        return QIcon(QString::fromLatin1(descending));
    // Any other order value yields an invalid variant, so no icon is shown.
    default:
        return {};
    }
}

} // namespace

SortFilterIndicators::SortFilterIndicators(bool filterIconsEnabled) : filterIconsEnabled(filterIconsEnabled) {}

void SortFilterIndicators::setFilterMarker(int column, bool filtered)
{
    // Shifting a 64-bit value by 64 or more, or by a negative count, is undefined, so the range is
    // checked first.
    if (column < 0 || column >= maxFilteredColumns)
        throw std::runtime_error("Filter indicator only in the first 64 columns supported");
    // The 1 is widened before the shift, as an int could not reach the upper columns. Marking
    // column 3 sets the bit 8, so a mask of 1 becomes 9.
    const quint64 bit = quint64(1) << column;
    filterMask = filtered ? (filterMask | bit) : (filterMask & ~bit);
}

bool SortFilterIndicators::isFiltered(int section) const
{
    // Sections outside the mask count as unfiltered here instead of throwing, so a header may have
    // more than 64 columns.
    return section >= 0 && section < maxFilteredColumns && (filterMask & (quint64(1) << section));
}

void SortFilterIndicators::setSortIndicator(int column, int order)
{
    // The column is not checked: -1 equals no real section and so shows no sort icon.
    sortColumn = column;
    sortOrder = order;
}

QVariant SortFilterIndicators::decoration(int section) const
{
    // Switching the filter icons off only hides them; the mask is kept for when they return.
    return headerIcon(section == sortColumn, filterIconsEnabled && isFiltered(section), sortOrder);
}

QVariant SortFilterIndicators::headerIcon(bool sorted, bool filtered, int order)
{
    if (filtered) {
        if (!sorted)
            return QIcon(QStringLiteral(":/images/common-icons/filter.png"));
        return iconFor(order, ":/images/common-icons/sortfilter-ascending.png",
                       ":/images/common-icons/sortfilter-descending.png");
    }
    if (sorted)
        return iconFor(order, ":/images/common-icons/sort-ascending.png", ":/images/common-icons/sort-descending.png");
    return {};
}

} // namespace sarvik::client
