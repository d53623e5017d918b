/*
 * Turns one access event told by a controller into a stored Event and returns its id. record finds
 * the controller by serial, has eventOf build the entity and persists it in a data set of its own.
 * The lookup and the building can also be called alone, by a caller that persists the event
 * itself.
 */
#include "sarvik/backend/devices/AccessEventRecorder.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Event.h"

#include <QSqlQuery>

namespace sarvik::backend {

AccessEventRecorder::AccessEventRecorder(StoreEntityService& store) : _store(store) {}

int AccessEventRecorder::record(const DeviceGateway::AccessEvent& event)
{
    const auto stored = eventOf(event, controllerIdOf(event.serial));
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({stored}, common::DataSet::createdTag + stored->getTypeName());
    _store.persistDataSet(set);
    return stored->getId();
}

std::optional<int> AccessEventRecorder::controllerIdOf(const QString& serial)
{
    // Only a row without historic_valid_to is current; if several match, the lowest id is taken.
    // Without a match the event is still stored, with no controller set.
    QSqlQuery q = SqlRunner::run(_store.connections().database(),
                                 QStringLiteral("SELECT id FROM e_acu WHERE serial = ? AND historic_valid_to IS NULL "
                                                "ORDER BY id"),
                                 {serial});
    return q.next() ? std::optional<int>(q.value(0).toInt()) : std::nullopt;
}

std::shared_ptr<db::Event> AccessEventRecorder::eventOf(const DeviceGateway::AccessEvent& event,
                                                        std::optional<int> controllerId)
{
    auto stored = std::static_pointer_cast<db::Event>(_store.create(db::EntityType::Event));
    stored->setCode(event.decision.code());
    stored->setDeviceType(db::EventDeviceType::Reader);
    stored->setIsAlert(event.decision.alert);
    if (controllerId)
        stored->setAcuId(*controllerId);
    // The decision has door 0 when the reader is on none of the held doors; the event's door is
    // then left unset.
    if (event.decision.doorId > 0)
        stored->setDoorId(event.decision.doorId);
    stored->setReaderId(event.reader);
    if (!event.pinEntry)
        stored->setCardNumber(QString::number(event.cardNumber));
    if (event.decision.userId)
        stored->setUserId(*event.decision.userId);
    stored->setTime(event.time);
    stored->setReceivedTime(_store.now());
    return stored;
}

} // namespace sarvik::backend
