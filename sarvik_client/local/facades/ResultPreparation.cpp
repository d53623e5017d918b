/*
 * Prepares what the backend returned for the operator who asked: data sets and rows pass through
 * APIDataSanitizer, and transfer types are prepared field by field. Reference counts decide
 * whether a data set can be sanitised in place or has to go through prepareForAPI. The
 * ensureClonedEntities overloads are the matching check and throw when an entity still has its
 * service set. The header's templates for containers and single entities end in these functions,
 * with cloneForAPI making the copies.
 */
#include "local/facades/ResultPreparation.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"

#include "qorb/TypeName.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sarvik::local {

namespace {

// A count of one means that the set itself holds the only reference. One shared or attached entity
// is enough to refuse the whole set, and an empty set passes.
bool soleEntities(const common::DataSet::EntitySet& entities)
{
    return std::all_of(entities.cbegin(), entities.cend(),
                       [](const auto& entity) { return entity.use_count() == 1 && !entity->isServiceSet(); });
}

// A count of zero passes too, so a record with a null relation is no obstacle. A record that still
// keeps an old relation is refused whatever its count.
bool soleRecords(const common::DataSet::RelationSet& records)
{
    return std::all_of(records.cbegin(), records.cend(),
                       [](const auto& record) { return record.relation.use_count() <= 1 && !record.oldRelation; });
}

// Whether the set and its records are held by the value in hand and the
// finished backend task's own copy of it alone, and bound to no service:
// nobody else can see it change, so it need not be copied to be prepared.
bool heldByResultOnly(const std::shared_ptr<common::DataSet>& dataSet)
{
    // The parameter is a const reference and adds no holder of its own, so a count of 3 means that
    // somebody else shares the set.
    constexpr long valueAndTask = 2;
    if (!dataSet || dataSet.use_count() > valueAndTask || !dataSet->getTaggedEntities().isEmpty()
        || !dataSet->getTaggedRelations().isEmpty())
        return false;
    // One walk for each entity set and relation set, so that they can run on different threads.
    std::vector<std::function<bool()>> walks;
    int count = 0;
    for (const auto& entities : dataSet->getEntities()) {
        walks.emplace_back([&entities] { return soleEntities(entities); });
        count += entities.size();
    }
    for (const auto& records : dataSet->getRelations()) {
        walks.emplace_back([&records] { return soleRecords(records); });
        count += records.size();
    }
    // A walk over a large set waits on memory at every record: large sets
    // are walked side by side.
    constexpr int sideBySideFrom = 10000;
    // 9999 records are walked here one set after another, stopping at the first shared one; from
    // 10000 on the thread pool takes the walks.
    if (count < sideBySideFrom)
        return std::all_of(walks.cbegin(), walks.cend(), [](const auto& walk) { return walk(); });
    // The walks only ever turn this to false, so their order does not matter. blockingMap returns
    // when all have ended, which keeps the captured references valid.
    std::atomic<bool> sole{true};
    QtConcurrent::blockingMap(walks, [&sole](const std::function<bool()>& walk) {
        // The flag is read first, so a walk that starts after another has failed costs nothing.
        if (sole && !walk())
            sole = false;
    });
    return sole;
}

} // namespace

// A set read afresh for the call, which nothing else holds, is sanitised
// where it is: the large page loads need no copy.
std::shared_ptr<common::DataSet> prepareResultForAPI(std::shared_ptr<common::DataSet> dataSet,
                                                     const AdministratorPtr& admin)
{
    // A null set comes this way too, as heldByResultOnly answers false for it.
    if (!heldByResultOnly(dataSet))
        return backend::APIDataSanitizer::prepareForAPI(std::move(dataSet), admin);
    backend::APIDataSanitizer::sanitizeDataSet(*dataSet, admin);
    return dataSet;
}

common::UserDataResponse prepareResultForAPI(common::UserDataResponse response, const AdministratorPtr& admin)
{
    // Moved, not copied: a copy left in the response would be a third holder beside the parameter
    // and the task, and 3 exceeds the limit of 2, so no set would be sanitised in place.
    response.dataSet_ = prepareResultForAPI(std::move(response.dataSet_), admin);
    return response;
}

common::FilterEntityChanges prepareResultForAPI(common::FilterEntityChanges changes, const AdministratorPtr& admin)
{
    changes.dataset_ = prepareResultForAPI(std::move(changes.dataset_), admin);
    return changes;
}

common::AccessMapResult prepareResultForAPI(common::AccessMapResult result, const AdministratorPtr& admin)
{
    result.dataSet = prepareResultForAPI(std::move(result.dataSet), admin);
    return result;
}

common::AlertsManagerData prepareResultForAPI(common::AlertsManagerData data, const AdministratorPtr& admin)
{
    data.dataSet_ = prepareResultForAPI(std::move(data.dataSet_), admin);
    data.events_ = prepareResultForAPI(std::move(data.events_), admin);
    data.doorStatuses_ = prepareResultForAPI(std::move(data.doorStatuses_), admin);
    return data;
}

common::DoorStatusData prepareResultForAPI(common::DoorStatusData data, const AdministratorPtr& admin)
{
    data.door_ = prepareResultForAPI(std::move(data.door_), admin);
    data.doorStatus_ = prepareResultForAPI(std::move(data.doorStatus_), admin);
    // The relation records are the backend's own objects as well.
    for (auto& relation : data.doorProfileRelations_)
        relation = *relation.clone();
    return data;
}

common::EventProjection prepareResultForAPI(common::EventProjection event, const AdministratorPtr& admin)
{
    // The sanitiser changes the parameter itself, which is this function's own value; the row
    // overloads below work the same way.
    backend::APIDataSanitizer::prepareForAPI(event, admin);
    return event;
}

db::EventQuery::getProjectionForEventListRow prepareResultForAPI(db::EventQuery::getProjectionForEventListRow row,
                                                                 const AdministratorPtr& admin)
{
    backend::APIDataSanitizer::prepareForAPI(row, admin);
    return row;
}

db::EventQuery::getProjectionForTruckEventsRow prepareResultForAPI(db::EventQuery::getProjectionForTruckEventsRow row,
                                                                   const AdministratorPtr& admin)
{
    backend::APIDataSanitizer::prepareForAPI(row, admin);
    return row;
}

db::UserQuery::getProjectionForPersonLocationRow
prepareResultForAPI(db::UserQuery::getProjectionForPersonLocationRow row, const AdministratorPtr& admin)
{
    backend::APIDataSanitizer::prepareForAPI(row, admin);
    return row;
}

common::SMTPConnection prepareResultForAPI(common::SMTPConnection connection, const AdministratorPtr& admin)
{
    backend::APIDataSanitizer::prepareForAPI(connection, admin);
    return connection;
}

std::shared_ptr<db::Entity> cloneForAPI(const db::Entity& entity, const AdministratorPtr& admin)
{
    // The clone comes first, so the sanitiser never touches the entity the backend may still hold.
    auto copy = entity.clone();
    backend::APIDataSanitizer::sanitizeEntity(*copy, admin);
    return copy;
}

void refuseForeignClone(const std::type_info& declared)
{
    // The template passes typeid(E), so the message names the class the result promised, not the
    // one the clone turned out to have.
    throw std::runtime_error("A served entity's clone is not a " + qorb::typeName(declared)
                             + ", the class the result declares.");
}

void ensureClonedEntities(const std::shared_ptr<common::DataSet>& dataSet)
{
    // A null set passes; otherwise the first attached entity ends the walk with an exception.
    if (!dataSet)
        return;
    for (const auto& entities : dataSet->getEntities()) {
        for (const auto& entity : entities)
            ensureClonedEntity(entity.get());
    }
}

void ensureClonedEntity(const db::Entity* entity)
{
    if (entity && entity->isServiceSet())
        throw std::runtime_error(
            "Tried to serve entities with their service set. Please serve clones of entities only.");
}

void ensureClonedEntities(const common::UserDataResponse& response)
{
    ensureClonedEntities(response.dataSet_);
}

void ensureClonedEntities(const common::FilterEntityChanges& changes)
{
    ensureClonedEntities(changes.dataset_);
}

// No check: its preparation served either a copy or a set it found bound
// to no service.
void ensureClonedEntities(const common::AccessMapResult&) {}

void ensureClonedEntities(const common::AlertsManagerData& data)
{
    ensureClonedEntities(data.dataSet_);
    ensureClonedEntities(data.doorStatuses_);
}

void ensureClonedEntities(const common::DoorStatusData& data)
{
    ensureClonedEntities(data.door_);
    ensureClonedEntities(data.doorStatus_);
}

} // namespace sarvik::local
