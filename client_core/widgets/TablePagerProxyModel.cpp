/*
 * Joins a pager and a row filter both ways: the source's row count goes to the pager, and the page
 * it announces returns through changePage as an inclusive window.
 */
#include "widgets/TablePagerProxyModel.h"

#include "widgets/TablePager.h"

namespace sarvik::client {

TablePagerProxyModel::TablePagerProxyModel(QObject* parent) : QSortFilterProxyModel(parent) {}

TablePagerProxyModel::~TablePagerProxyModel() = default;

void TablePagerProxyModel::setTablePager(TablePager* pager)
{
    setDynamicSortFilter(true);
    tablePager = pager;
    // Connected before the count is handed over, so that the first page announced already sets the
    // window.
    connect(pager, &TablePager::currentPageChanged, this, &TablePagerProxyModel::changePage);
    connect(this, &QAbstractItemModel::layoutChanged, pager, [this] {
        if (sourceModel())
            tablePager->setItemCount(sourceModel()->rowCount(QModelIndex()));
    });
    if (sourceModel())
        pager->setItemCount(sourceModel()->rowCount(QModelIndex()));
}

void TablePagerProxyModel::changePage(int minIndex, int maxIndex)
{
    min = minIndex;
    max = maxIndex;
    invalidateFilter();
}

bool TablePagerProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& /*sourceParent*/) const
{
    // An empty page, 0 to -1, accepts no row.
    return min <= sourceRow && sourceRow <= max;
}

} // namespace sarvik::client
