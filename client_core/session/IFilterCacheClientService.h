#pragma once

#include "porvane_client_core_export.h"
#include "session/IClientCoreService.h"

#include <QMap>
#include <QPair>
#include <QSet>

#include <memory>

namespace qorb::common {
class AsyncTask;
template <typename T>
class AsyncFunction;
} // namespace qorb::common

namespace sarvik::common {
class RelationWithKeys;
template <typename T>
class Callback;
} // namespace sarvik::common

namespace sarvik::db {
class Entity;
enum class EntityType : int;
enum class RelationType : int;
} // namespace sarvik::db

namespace sarvik::client::core {

struct FilterLoadData;

// The session's cache of the entities that filters offer, loaded once and
// kept in step with the backend's changes.
class PORVANE_CLIENT_CORE_EXPORT IFilterCacheClientService : public IClientCoreService
{
public:
    // Entities by type and relations by type, ready for an entity manager's
    // loadData; every object in it is the caller's own copy.
    using FilterData = QPair<QMap<sarvik::db::EntityType, QSet<std::shared_ptr<sarvik::db::Entity>>>,
                             QMap<sarvik::db::RelationType, QSet<sarvik::common::RelationWithKeys>>>;

    ~IFilterCacheClientService() override;

    // Starts the first load and follows the backend's changes; once per session.
    virtual void initialize() = 0;
    // An unstarted task that reads what the filter asks for. It waits for a
    // first load that is running and fails when none has succeeded.
    virtual std::shared_ptr<qorb::common::AsyncFunction<FilterData>>
    loadDataToEntityManager(const FilterLoadData& loadData) = 0;
    // An unstarted task that registers the callback: it is called whenever
    // the cache is reloaded or a change touches what the filter asked for,
    // until the callback is cleaned up.
    virtual std::shared_ptr<qorb::common::AsyncTask>
    listenChangeCallback(std::shared_ptr<sarvik::common::Callback<void>> callback, const FilterLoadData& loadData) = 0;
};

} // namespace sarvik::client::core
