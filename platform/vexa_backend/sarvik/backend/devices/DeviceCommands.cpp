#include "sarvik/backend/devices/DeviceCommands.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/store/SettingsValueStore.h"
#include "sarvik/backend/devices/SimClock.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/db/ACU.h"
#include "sarvik/backend/SqlRunner.h"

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
    QSqlQuery q = SqlRunner::run(
        db, QStringLiteral("SELECT id, serial, is_active, is_initialized FROM %1%2 ORDER BY id").arg(table, current));
    while (q.next()) {
        const QString serial = q.value(1).toString();
        if (q.value(2).toBool() && q.value(3).toBool() && !serial.isEmpty()) {
            devices.append({kind, serial});
            ids.append(q.value(0).toInt());
        }
    }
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
    addTargets(db, QStringLiteral("e_acu"), QStringLiteral(" WHERE historic_valid_to IS NULL"), Kind::Controller,
               devices, ids);
    addTargets(db, QStringLiteral("e_worktime_terminal"), QString(), Kind::Terminal, devices, ids);
    QList<Target> all;
    for (int i = 0; i < devices.size(); ++i)
        all.append({devices.at(i), ids.at(i)});
    return all;
}

void DeviceCommands::sendToAll(const std::function<void(const DeviceGateway::Device&, DeviceGateway::Confirmed)>& send,
                               const Confirmed& confirmed) const
{
    int unreachable = 0;
    for (const Target& target : targets()) {
        try {
            send(target.device, [confirmed, kind = target.device.kind, id = target.id] {
                if (confirmed)
                    confirmed(kind, id);
            });
        } catch (const DeviceGateway::Unreachable&) {
            ++unreachable;
        }
    }
    if (unreachable > 0)
        qCWarning(lcVexaBackend) << unreachable << "devices did not answer the command; they will not confirm it.";
}

void DeviceCommands::setPassword(const QByteArray& digest) const
{
    if (digest.size() != 16)
        throw APIException(APIException::InvalidData,
                           QStringLiteral("The device password is sent as its 16-byte MD5 digest."));
    const auto confirmed = [reports = _reports, store = std::weak_ptr<StoreEntityService>(_store),
                            clock = std::weak_ptr<SimClock>(_clock), told = _passwordConfirmed,
                            reported = QString::fromLatin1(digest.toHex())](Kind kind, int id) {
        if (const auto running = clock.lock())
            queueReport(reports, store, *running, {kind, id, reported, told});
    };
    sendToAll(
        [this, &digest](const DeviceGateway::Device& device, DeviceGateway::Confirmed confirmed) {
            _devices->setDevicePassword(device, digest, std::move(confirmed));
        },
        confirmed);
    const auto changed = SettingsValueStore(_store, _cache).write({{DigestKey, storedForm(digest)}});
    if (changed.contains(DigestKey) && _stored)
        _stored(DigestKey, changed.value(DigestKey));
}

void DeviceCommands::syncTime() const
{
    const QDateTime now = _clock->now();
    sendToAll(
        [this, &now](const DeviceGateway::Device& device, DeviceGateway::Confirmed confirmed) {
            _devices->setDeviceTime(device, now, std::move(confirmed));
        },
        _timeConfirmed);
}

// The first report of a turn has the clock store all of them once the work
// due now has run: a broadcast's confirmations, delivered together, cost one
// commit instead of one each.
void DeviceCommands::queueReport(const std::shared_ptr<Reports>& reports,
                                 const std::weak_ptr<StoreEntityService>& store, SimClock& clock, Report report)
{
    {
        const std::lock_guard<std::mutex> lock(reports->mutex);
        reports->waiting.append(std::move(report));
        if (reports->waiting.size() > 1)
            return;
    }
    clock.schedule(0, [reports, store] { storeAndTell(*reports, store.lock()); });
}

// Told in the order they arrived, each controller only once the store holds
// its report: a page never shows a password as set that the store lacks.
void DeviceCommands::storeAndTell(Reports& reports, const std::shared_ptr<StoreEntityService>& store)
{
    QList<Report> batch;
    {
        const std::lock_guard<std::mutex> lock(reports.mutex);
        batch.swap(reports.waiting);
    }
    QMap<int, QString> digests;
    for (const Report& report : batch) {
        if (report.kind == Kind::Controller)
            digests.insert(report.id, report.hexDigest);
    }
    const QSet<int> failed =
        store ? storeReportedPasswords(*store, digests) : QSet<int>(digests.keyBegin(), digests.keyEnd());
    for (const Report& report : batch) {
        if (report.told && !(report.kind == Kind::Controller && failed.contains(report.id)))
            report.told(report.kind, report.id);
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
