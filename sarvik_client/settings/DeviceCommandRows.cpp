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

#include <QMetaObject>

#include <algorithm>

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
    QList<std::shared_ptr<db::Entity>> listed;
    for (const auto& acu : activeInitialized<db::ACU>(*_devices))
        listed << acu;
    for (const auto& terminal : activeInitialized<db::WorktimeTerminal>(*_devices))
        listed << terminal;
    // Each confirmation refreshes its own row: no search of the rows.
    for (const auto& entity : listed) {
        entity->setUserData(_texts.idle);
        _rowOf.insert(entity.get(), _rows.size());
        _rows.append({entity, QPersistentModelIndex(_model->addEntity(entity)), 0});
    }
}

void DeviceCommandRows::setStatus(Row& row, const QString& status)
{
    row.entity->setUserData(status);
    const int at = row.index.row();
    if (at < 0)
        return;
    _firstChanged = _firstChanged < 0 ? at : std::min(_firstChanged, at);
    _lastChanged = std::max(_lastChanged, at);
}

void DeviceCommandRows::announce()
{
    if (_firstChanged < 0)
        return;
    _model->updateRows(_model->index(_firstChanged, 0), _model->index(_lastChanged, 0));
    _firstChanged = _lastChanged = -1;
}

void DeviceCommandRows::announceLater()
{
    if (_announcing)
        return;
    _announcing = true;
    QMetaObject::invokeMethod(
        _model,
        [this, alive = std::weak_ptr<int>(_alive)] {
            if (!alive.lock())
                return;
            const std::lock_guard<std::mutex> lock(_mutex);
            _announcing = false;
            announce();
        },
        Qt::QueuedConnection);
}

quint64 DeviceCommandRows::markSending()
{
    const std::lock_guard<std::mutex> lock(_mutex);
    const quint64 send = ++_lastSend;
    for (Row& row : _rows) {
        row.waitsFor = send;
        setStatus(row, _texts.sending);
    }
    announce();
    return send;
}

void DeviceCommandRows::confirm(db::EntityType type, int id)
{
    const auto entity = _devices->getById(type, id, common::EntityQueryMethod::Current);
    const std::lock_guard<std::mutex> lock(_mutex);
    const auto found = entity ? _rowOf.constFind(entity.get()) : _rowOf.constEnd();
    if (found == _rowOf.constEnd() || _rows[found.value()].waitsFor == 0)
        return;
    Row& row = _rows[found.value()];
    row.waitsFor = 0;
    setStatus(row, _texts.done);
    announceLater();
}

void DeviceCommandRows::expire(quint64 send)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    for (Row& row : _rows) {
        if (row.waitsFor != send)
            continue;
        row.waitsFor = 0;
        setStatus(row, _texts.failed);
    }
    announce();
}

} // namespace sarvik::client
