/*
 * Serves the monitoring dock with two independent reads over one store. One gathers a fixed
 * selection of current records and, for a given profile, adds that profile, its door links and its
 * owners; the other turns the dock's filter into an EventListQuery and prepares the results for
 * the viewer. They treat a missing profile differently: the record read falls back to the plain
 * selection, while the event read throws.
 */
#include "sarvik/backend/monitoring/private/MonitoringWidgetStore.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/monitoring/EventListQuery.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/DoorsMonitorRelation.h"
#include "sarvik/db/MonitorProfile.h"

namespace sarvik::backend {

using common::EntityQueryMethod;
using db::EntityType;
using db::RelationType;

namespace {

const BulkDataReader::Selection& widgetData()
{
    // Built on first use and shared by later calls, as the selection does not depend on the
    // profile.
    static const BulkDataReader::Selection selection{
        {EntityType::Door, EntityType::Reader, EntityType::ACU, EntityType::Map, EntityType::Camera,
         EntityType::ActivityCode, EntityType::User, EntityType::WorktimeTerminal},
        {RelationType::DoorReaderRelation, RelationType::ReaderACURelation, RelationType::MapDoorRelation,
         RelationType::DoorCameraRelation, RelationType::WorktimeTerminalCameraRelation},
        EntityQueryMethod::Current};
    return selection;
}

} // namespace

MonitoringWidgetStore::MonitoringWidgetStore(StoreEntityService& store) : _store(store) {}

std::shared_ptr<common::DataSet> MonitoringWidgetStore::readForWidget(std::optional<int> monitorProfileId)
{
    auto data = BulkDataReader::read(_store, widgetData());
    if (!monitorProfileId)
        return data;
    const auto profile = _store.getById(EntityType::MonitorProfile, *monitorProfileId, EntityQueryMethod::Current);
    if (!profile)
        return data;
    // The set receives clones, here and for the owners, not the objects the store returned.
    data->addEntities({profile->clone()});
    // The doors read are the current ones; a link to an ended door is left out.
    auto links = BulkDataReader::relationsOf(_store, RelationType::DoorsMonitorRelation, {*monitorProfileId},
                                             EntityQueryMethod::Current);
    // Its owner, so that the dock tells whether the profile is the operator's.
    const auto owners = BulkDataReader::relationsOf(_store, RelationType::MonitorProfileAdminRelation,
                                                    {*monitorProfileId}, EntityQueryMethod::Current);
    for (const auto& owner : owners) {
        if (const auto admin = _store.getById(EntityType::Administrator, owner.secondId, EntityQueryMethod::Current))
            data->addEntities({admin->clone()});
    }
    // The links go in after the records they point to, and the drop comes last, because a link can
    // only be judged once both of its ends had their chance to be added.
    data->addRelations(common::DataSet::RelationMap{{RelationType::DoorsMonitorRelation, links},
                                                    {RelationType::MonitorProfileAdminRelation, owners}});
    BulkDataReader::dropDanglingRelations(
        *data, {RelationType::DoorsMonitorRelation, RelationType::MonitorProfileAdminRelation});
    return data;
}

QList<common::EventProjection> MonitoringWidgetStore::lastEvents(const EventFilter& filter,
                                                                 const std::shared_ptr<db::Administrator>& viewer)
{
    // Stays empty when no profile is given or the profile is the built-in one; the query then has
    // no profile to narrow by.
    std::optional<int> profileDoors;
    if (filter.monitorProfileId) {
        const auto profile =
            _store.getById(EntityType::MonitorProfile, *filter.monitorProfileId, EntityQueryMethod::Current);
        if (!profile)
            throw common::APIException(common::APIException::ResourceNotAvailable,
                                       QStringLiteral("The monitor profile no longer exists."));
        // The built-in profile is every door's.
        if (!std::static_pointer_cast<db::MonitorProfile>(profile)->getIsBuiltIn())
            profileDoors = filter.monitorProfileId;
    }
    common::EventFilterData list;
    list.from = filter.from;
    // With from and to both 08:00 the end is not copied and the range stays open; with to at 09:00
    // it is. An end without a valid start is copied as it is.
    if (filter.to.isValid() && (!filter.from.isValid() || filter.to > filter.from))
        list.to = filter.to;
    for (const int code : filter.eventCodes)
        list.eventCodes << db::EventCode(code);
    list.doorIds = filter.doorIds;
    list.terminalIds = filter.terminalIds;
    list.userIds = filter.userIds;
    list.page = filter.page;
    const EventListQuery::Narrowing narrowing{filter.eventIds, filter.acuIds, profileDoors};
    QList<common::EventProjection> events;
    for (const auto& row : EventListQuery(_store).newest(list, narrowing)) {
        // The dereference makes a copy, which is prepared together with the viewer, so what the
        // dock receives depends on who asks.
        auto event = *common::EventProjection::fromEventProjectionRow(row);
        events << APIDataSanitizer::prepareForAPI(event, viewer);
    }
    return events;
}

} // namespace sarvik::backend
