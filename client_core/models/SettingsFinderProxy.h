#pragma once

#include "porvane_client_core_export.h"

#include <QSortFilterProxyModel>

namespace sarvik::client {

// The settings finder's candidates, best first: rows that match well
// enough for the length of the typed text, of pages the logged-in operator
// may open.
class PORVANE_CLIENT_CORE_EXPORT SettingsFinderProxy : public QSortFilterProxyModel
{
public:
    explicit SettingsFinderProxy(QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

} // namespace sarvik::client
