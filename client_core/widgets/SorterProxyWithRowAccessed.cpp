/*
 * Emits rowAccessed in the proxy's own rows, not the source's, just before a display text is read,
 * and does so from within a const call.
 */
#include "widgets/SorterProxyWithRowAccessed.h"

namespace sarvik::client::core {

SorterProxyWithRowAccessed::SorterProxyWithRowAccessed(QObject* parent) : QSortFilterProxyModel(parent) {}

SorterProxyWithRowAccessed::~SorterProxyWithRowAccessed() = default;

QVariant SorterProxyWithRowAccessed::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole)
        emit rowAccessed(index.parent(), index.row());
    return QSortFilterProxyModel::data(index, role);
}

} // namespace sarvik::client::core
