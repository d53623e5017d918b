#pragma once

#include "porvane_client_core_export.h"

#include <QSortFilterProxyModel>

namespace sarvik::client {

class TablePager;

// Lets through only the source rows of the page its pager shows, and tells
// the pager how many rows the source holds. The window is taken on source
// row numbers, before sorting.
class PORVANE_CLIENT_CORE_EXPORT TablePagerProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit TablePagerProxyModel(QObject* parent = nullptr);
    ~TablePagerProxyModel() override;

    void setTablePager(TablePager* pager);
    int getMin() const { return min; }
    int getMax() const { return max; }

public Q_SLOTS:
    void changePage(int minIndex, int maxIndex);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    TablePager* tablePager = nullptr;
    int min = 0;
    int max = 100000000;
};

} // namespace sarvik::client
