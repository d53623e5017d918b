#pragma once

#include "porvane_client_core_export.h"

#include <QSortFilterProxyModel>

#include <memory>

namespace sarvik::client {

namespace core {
class IAuthContext;
}

// The settings finder's candidates, best first: rows that match well
// enough for the length of the typed text, of pages the logged-in operator
// may open.
class PORVANE_CLIENT_CORE_EXPORT SettingsFinderProxy : public QSortFilterProxyModel
{
public:
    // authContext is the logged-in operator's; it is never null.
    explicit SettingsFinderProxy(std::shared_ptr<core::IAuthContext> authContext, QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    std::shared_ptr<core::IAuthContext> authContext;
};

} // namespace sarvik::client
