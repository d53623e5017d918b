#include "sarvik/backend/devices/DeviceCommands.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/devices/SimClock.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/db/ACU.h"
#include "sarvik/backend/store/sql/SqlRunner.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QSqlQuery>

namespace sarvik::backend {

using common::APIException;
using db::SettingsDataKey;

namespace {

constexpr auto DigestKey = SettingsDataKey::ControllerPasswordDigest;

// Id and serial of each current device of the table that is active and
// initialised and has a serial: a broadcast reads no more than it sends.
void addTargets(const QSqlDatabase& db, const QString& table, const QString& current, DeviceGateway::DeviceKind kind,
                QList<DeviceGateway::Device>& devices, QList<int>& ids)
{
    SqlRunner::runReused(db,
                         QStringLiteral("SELECT id, serial FROM %1 WHERE is_active <> 0 AND is_initialized <> 0 AND "
                                        "serial <> ''%2 ORDER BY id")
                             .arg(table, current),
                         {}, [&](QSqlQuery& q) {
                             while (q.next()) {
                                 devices.append({kind, q.value(1).toString()});
                                 ids.append(q.value(0).toInt());
                             }
                         });
}

} // namespace

DeviceCommands::DeviceCommands(std::shared_ptr<StoreEntityService> store,
                               std::shared_ptr<common::EntityCacheService> cache,
                               std::shared_ptr<DeviceGateway> devices, std::shared_ptr<SimClock> clock)
    : _store(std::move(store)), _cache(std::move(cache)), _devices(std::move(devices)), _clock(std::move(clock))
{
}

QList<DeviceCommands::Target> DeviceCommands::targets() const
{
    QList<DeviceGateway::Device> devices;
    QList<int> ids;
    const QSqlDatabase db = _store->connections().database();
    // Controllers keep their history; terminals do not.
    addTargets(db, QStringLiteral("e_acu"), QStringLiteral(" AND historic_valid_to IS NULL"), Kind::Controller, devices,
               ids);
    addTargets(db, QStringLiteral("e_worktime_terminal"), QString(), Kind::Terminal, devices, ids);
    QList<Target> all;
    for (int i = 0; i < devices.size(); ++i)
        all.append({devices.at(i), ids.at(i)});
    return all;
}

void DeviceCommands::sendToAll(const Send& send, ConfirmedTargets confirmed) const
{
    const QList<Target> all = targets();
    QList<DeviceGateway::Device> devices;
    devices.reserve(all.size());
    for (const Target& target : all)
        devices.append(target.device);
    const QList<int> unreachable = send(devices, [all, confirmed = std::move(confirmed)](const QList<int>& places) {
        QList<Target> answered;
        answered.reserve(places.size());
        for (const int place : places)
            answered.append(all.at(place));
        if (confirmed)
            confirmed(answered);
    });
    if (!unreachable.isEmpty())
        qCWarning(lcVexaBackend) << unreachable.size()
                                 << "devices did not answer the command; they will not confirm it.";
}

void DeviceCommands::setPassword(const QByteArray& digest) const
{
    if (digest.size() != 16)
        throw APIException(APIException::InvalidData,
                           QStringLiteral("The device password is sent as its 16-byte MD5 digest."));
    sendToAll(
        [this, &digest](const QList<DeviceGateway::Device>& devices, DeviceGateway::ConfirmedTogether confirmed) {
            return _devices->setDevicePasswords(devices, digest, std::move(confirmed));
        },
        // The confirmations belong to the database the command was sent for.
        [store = std::weak_ptr<StoreEntityService>(_store), writer = std::weak_ptr<DeviceWriter>(_writer),
         turn = _writer ? _writer->turn() : 0, told = _passwordConfirmed,
         reported = QString::fromLatin1(digest.toHex())](const QList<Target>& confirmed) {
            const auto storeThem = [=] { storeAndTell(confirmed, reported, told, store.lock()); };
            const auto alive = writer.lock();
            if (!alive || !alive->postFor(turn, storeThem))
                storeThem();
        });
    const auto changed = SettingsValueStore(_store, _cache).write({{DigestKey, storedForm(digest)}});
    if (changed.contains(DigestKey) && _stored)
        _stored(DigestKey, changed.value(DigestKey));
}

void DeviceCommands::syncTime() const
{
    const QDateTime now = _clock->now();
    sendToAll(
        [this, &now](const QList<DeviceGateway::Device>& devices, DeviceGateway::ConfirmedTogether confirmed) {
            return _devices->setDeviceTimes(devices, now, std::move(confirmed));
        },
        [told = _timeConfirmed](const QList<Target>& confirmed) {
            for (const Target& target : confirmed) {
                if (told)
                    told(target.device.kind, target.id);
            }
        });
}

void DeviceCommands::storeAndTell(const QList<Target>& confirmed, const QString& hexDigest, const Confirmed& told,
                                  const std::shared_ptr<StoreEntityService>& store)
{
    QMap<int, QString> digests;
    for (const Target& target : confirmed) {
        if (target.device.kind == Kind::Controller)
            digests.insert(target.id, hexDigest);
    }
    const QSet<int> failed =
        store ? storeReportedPasswords(*store, digests) : QSet<int>(digests.keyBegin(), digests.keyEnd());
    for (const Target& target : confirmed) {
        if (told && !(target.device.kind == Kind::Controller && failed.contains(target.id)))
            told(target.device.kind, target.id);
    }
}

// Its reported password decides whether the controllers page warns of it.
// One transaction for all; should it fail, each is tried alone, so that one
// controller's fault costs no other its confirmation.
QSet<int> DeviceCommands::storeReportedPasswords(StoreEntityService& store, const QMap<int, QString>& digests)
{
    if (digests.isEmpty())
        return {};
    try {
        // Only the one column: a controller deleted meanwhile is passed over.
        QMap<int, QVariant> values;
        for (auto it = digests.cbegin(); it != digests.cend(); ++it)
            values.insert(it.key(), it.value());
        store.updateField(db::EntityType::ACU, db::ACU::PasswordHash, values);
        return {};
    } catch (const std::exception& error) {
        if (digests.size() == 1) {
            qCWarning(lcVexaBackend).noquote() << "The controller's new password could not be stored:" << error.what();
            return {digests.firstKey()};
        }
    }
    QSet<int> failed;
    for (auto it = digests.cbegin(); it != digests.cend(); ++it)
        failed += storeReportedPasswords(store, {{it.key(), it.value()}});
    return failed;
}

QString DeviceCommands::storedForm(const QByteArray& digest)
{
    if (digest == QCryptographicHash::hash(QByteArray(), QCryptographicHash::Md5))
        return QString();
    return QString::fromLatin1(digest.toHex());
}

void DeviceCommands::refuseDigestWrite(const QMap<SettingsDataKey, QVariant>& values)
{
    if (values.contains(DigestKey))
        throw APIException(APIException::InvalidOperation,
                           QStringLiteral("The controller password is set only by sending it to the devices."));
}

} // namespace sarvik::backend
