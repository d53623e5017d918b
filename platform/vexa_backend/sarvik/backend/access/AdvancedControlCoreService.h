/*
 * Declares the service behind the pages for interlock, anti-passback, multicard and bag check,
 * each with a read, a save and a switch for all its records. Methods return a task or function
 * object, and the result or failure comes through that. The service keeps no page data between
 * calls, only the shared store, the cache, the session lookup and one callback.
 */
#pragma once

#include "sarvik/backend/AdvancedControlAPIServiceBase.h"
#include "sarvik/common/AuthorizationChecker.h"

#include <functional>
#include <optional>
#include <memory>

namespace sarvik::common {
// Forward declarations are enough for the types named here, since the header uses them only inside
// shared_ptr.
class EntityCacheService;
}

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// The interlock, anti-passback, multicard and bag-check pages' services
// (InterlockStore, AntiPassbackStore, MulticardStore, BagcheckStore).
// Masterlock, headcount, parking and patrol are not served: their bases
// answer NotSupported.
class AdvancedControlCoreService : public AdvancedControlAPIServiceBase
{
public:
    // The entity cache and the session lookup may be empty, and the methods test both before use.
    // The store is used without a test, so it must be set.
    AdvancedControlCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                               std::shared_ptr<StoreEntityService> store,
                               std::shared_ptr<common::EntityCacheService> entityCache,
                               common::AuthorizationChecker::SessionLookup sessions);
    ~AdvancedControlCoreService() override;

    // Told after resetAllLocations committed: the controllers forget who is where.
    void setLocationReset(std::function<void()> reset) { _locationReset = std::move(reset); }

    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>> getDataForInterlockPage() override;
    std::shared_ptr<qorb::common::AsyncTask> saveDataForInterlockPage(std::shared_ptr<common::DataSet> changes,
                                                                      common::CallerContext context) override;
    // Takes no ids: the flag goes to the store as one switch for the whole page. The context
    // serves only to prove a live session.
    std::shared_ptr<qorb::common::AsyncTask> activateAllInterlockConfigs(bool activate,
                                                                         common::CallerContext context) override;

    // Call it while the caller's invocation is current, because that is when the caller is
    // captured for sanitising.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForAntiPassbackPage() override;
    // The spelling differs from getDataForAntiPassbackPage. Both override base methods, so neither
    // name can be changed here alone.
    std::shared_ptr<qorb::common::AsyncTask> saveDataForAntipassbackPage(std::shared_ptr<common::DataSet> changes,
                                                                         common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> activateAllAntipassbackAreas(bool activate,
                                                                          common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> resetAllLocations(common::CallerContext context) override;

    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>> getDataForMulticardPage() override;
    std::shared_ptr<qorb::common::AsyncTask> saveDataForMulticardPage(std::shared_ptr<common::DataSet> changes,
                                                                      common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> activateAllMulticardConfigs(bool activate,
                                                                         common::CallerContext context) override;

    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>> getDataForBagcheckPage() override;
    std::shared_ptr<qorb::common::AsyncTask> saveDataForBagcheckPage(std::shared_ptr<common::DataSet> changes,
                                                                     common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> activateAllBagcheckConfigs(bool activate,
                                                                        common::CallerContext context) override;

    // Every current access zone.
    std::shared_ptr<qorb::common::AsyncFunction<QSet<std::shared_ptr<db::AccessZone>>>>
    getAvailableZonesForGlobalFunctions() override;

private:
    // The caller's operator's name; throws without a live session.
    QString operatorName(const common::CallerContext& context) const;
    // The operator of the read being served (the facade's caller), for what it may see.
    std::shared_ptr<db::Administrator> reader(const std::optional<common::CallerContext>& caller) const;

    // Passed on to the store object that each call builds.
    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<common::EntityCacheService> _entityCache;
    // When empty, operatorName treats each caller as having no session.
    common::AuthorizationChecker::SessionLookup _sessions;
    // Empty until setLocationReset is called. Task bodies read it without a lock, so set it before
    // requests are served.
    std::function<void()> _locationReset;
};

} // namespace sarvik::backend
