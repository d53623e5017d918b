#include "settings/DeviceCommandRows.h"

#include "entitymanager/EntityManager.h"
#include "models/EntityModel.h"
#include "models/columns/DefaultColumn.h"
#include "models/columns/DeviceSerialColumn.h"
#include "models/columns/DeviceTypeColumn.h"
#include "models/columns/UserDataColumn.h"

#include "sarvik/common/SubjectPredicate.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/WorktimeTerminal.h"

namespace sarvik::client {

namespace {

template <typename T>
QList<std::shared_ptr<T>> activeInitialized(EntityManager& devices)
{
    const common::SubjectPredicate<T> active(common::Predicate::Equal, T::IsActive, true);
    const common::SubjectPredicate<T> initialized(common::Predicate::Equal, T::IsInitialized, true);
    return devices.getMany<T>(active && initialized, common::EntityQueryMethod::Current);
}

} // namespace

DeviceCommandRows::DeviceCommandRows(std::shared_ptr<EntityManager> devices, const QStringList& headers, Texts texts,
                                     QObject* parent)
    : _devices(std::move(devices)), _texts(std::move(texts)),
      _model(new core::EntityModel(_devices,
                                   {new core::DefaultColumn(headers.value(0), core::DefaultColumn::Plain),
                                    new core::DeviceTypeColumn(headers.value(1)),
                                    new core::DeviceSerialColumn(headers.value(2)),
                                    new core::UserDataColumn(headers.value(3))},
                                   parent))
{
    QList<std::shared_ptr<db::Entity>> rows;
    for (const auto& acu : activeInitialized<db::ACU>(*_devices))
        rows << acu;
    for (const auto& terminal : activeInitialized<db::WorktimeTerminal>(*_devices))
        rows << terminal;
    for (const auto& row : rows) {
        row->setUserData(_texts.idle);
        _model->addEntity(row);
    }
}

void DeviceCommandRows::setStatus(const std::shared_ptr<db::Entity>& entity, const QString& status)
{
    entity->setUserData(status);
    _model->updateEntity(entity);
}

quint64 DeviceCommandRows::markSending()
{
    const std::lock_guard<std::mutex> lock(_mutex);
    const quint64 send = ++_lastSend;
    for (int row = 0; row < _model->rowCount(); ++row) {
        const auto entity = _model->getEntity(_model->index(row, 0));
        if (!entity)
            continue;
        _waiting.insert(entity.get(), send);
        setStatus(entity, _texts.sending);
    }
    return send;
}

void DeviceCommandRows::confirm(db::EntityType type, int id)
{
    const auto entity = _devices->getById(type, id, common::EntityQueryMethod::Current);
    if (!entity)
        return;
    const std::lock_guard<std::mutex> lock(_mutex);
    if (_waiting.remove(entity.get()) > 0)
        setStatus(entity, _texts.done);
}

void DeviceCommandRows::expire(quint64 send)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    for (int row = 0; row < _model->rowCount(); ++row) {
        const auto entity = _model->getEntity(_model->index(row, 0));
        const auto found = entity ? _waiting.constFind(entity.get()) : _waiting.constEnd();
        if (found == _waiting.constEnd() || found.value() != send)
            continue;
        _waiting.erase(found);
        setStatus(entity, _texts.failed);
    }
}

} // namespace sarvik::client
