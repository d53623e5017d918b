#pragma once

#include "porvane_client_core_export.h"

#include <QVariant>
#include <QtGlobal>

namespace sarvik::client {

// The sort and filter marks that table models show in their horizontal
// header: one sorted column with its order, and up to 64 filtered columns.
class PORVANE_CLIENT_CORE_EXPORT SortFilterIndicators
{
public:
    static constexpr int maxFilteredColumns = 64;

    explicit SortFilterIndicators(bool filterIconsEnabled);

    // Throws std::runtime_error for a column the mask cannot hold.
    void setFilterMarker(int column, bool filtered);
    void setAllFilterMarker(quint64 mask) { filterMask = mask; }
    quint64 getAllFilterMarker() const { return filterMask; }
    bool isFiltered(int section) const;

    void setSortIndicator(int column, int order);
    int getSortColumn() const { return sortColumn; }
    int getSortOrder() const { return sortOrder; }

    void setEnableFilterIcons(bool enabled) { filterIconsEnabled = enabled; }
    bool getEnableFilterIcons() const { return filterIconsEnabled; }

    // The decoration of a horizontal header section: the combined icon on a
    // sorted and filtered column, else the filter or the sort icon.
    QVariant decoration(int section) const;
    // The header icon of a section sorted and/or filtered; nothing for neither.
    static QVariant headerIcon(bool sorted, bool filtered, int order);

private:
    quint64 filterMask = 0;
    int sortColumn = -1;
    int sortOrder = Qt::AscendingOrder;
    bool filterIconsEnabled;
};

} // namespace sarvik::client
