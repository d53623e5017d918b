#pragma once

#include "sarvik/backend/SettingsAPIServiceBase.h"
#include "sarvik/common/AuthorizationChecker.h"

#include "qorb/common/DelegateConnection.h"

#include <memory>

namespace sarvik::backend {

class DeviceGateway;
class StoreEntityService;

// The settings pages' services. So far the state of the server's device
// sockets, with serverSocketErrorChanged after each change, and the
// filter-management dialog's saved filters, for callers with a live session.
class SettingsAPICoreService : public SettingsAPIServiceBase
{
public:
    SettingsAPICoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           std::shared_ptr<DeviceGateway> devices, std::shared_ptr<StoreEntityService> store,
                           common::AuthorizationChecker::SessionLookup sessions);
    ~SettingsAPICoreService() override;

    // The ports of the sockets that do not listen; empty while all listen.
    std::shared_ptr<qorb::common::AsyncFunction<QList<unsigned short>>> isServerSocketListening() override;

    // The caller's own saved filters (of the type, when given), each linked
    // to the caller's Administrator record, which the set holds as well.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForManageFiltersDialog(std::optional<db::SavedFilterFilterType> filterType,
                                  common::CallerContext context) override;
    // The saved filters created, renamed, changed and deleted in the set,
    // under SavedFilterStore::applyChanges's rules.
    std::shared_ptr<qorb::common::AsyncTask> saveDataForManageFiltersDialog(std::shared_ptr<common::DataSet> changes,
                                                                            common::CallerContext context) override;

private:
    std::shared_ptr<DeviceGateway> _devices;
    std::shared_ptr<StoreEntityService> _store;
    common::AuthorizationChecker::SessionLookup _sessions;
    qorb::common::DelegateConnection _socketsChanged;
};

} // namespace sarvik::backend
