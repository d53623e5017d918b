#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QVariant>

#include <functional>
#include <memory>

namespace sarvik::common {
class EntityCacheService;
}

namespace sarvik::backend {

class DeviceWriter;
class SimClock;
class StoreEntityService;

// The commands every active, initialised controller and attendance
// terminal gets at once: its password (as the MD5 digest) and its clock.
// A device that does not answer is passed over: it never confirms. The
// controller password digest (setting 0) is stored here and nowhere else,
// and never leaves the backend: callers read "" for none, else a mask.
class DeviceCommands
{
public:
    using Kind = DeviceGateway::DeviceKind;
    // A device confirmed: its kind and entity id. On the clock's thread, or
    // the device writer's when a password's report is stored there.
    using Confirmed = std::function<void(Kind kind, int entityId)>;
    // Setting 0 changed; its stored value, which the settings service masks.
    using Stored = std::function<void(db::SettingsDataKey key, const QVariant& value)>;

    DeviceCommands(std::shared_ptr<StoreEntityService> store, std::shared_ptr<common::EntityCacheService> cache,
                   std::shared_ptr<DeviceGateway> devices, std::shared_ptr<SimClock> clock);

    void setPasswordConfirmed(Confirmed confirmed) { _passwordConfirmed = std::move(confirmed); }
    void setTimeConfirmed(Confirmed confirmed) { _timeConfirmed = std::move(confirmed); }
    void setStored(Stored stored) { _stored = std::move(stored); }
    // Where the controllers' reports of their new password are stored, off
    // the clock's thread; without one, on it.
    void setWriter(std::shared_ptr<DeviceWriter> writer) { _writer = std::move(writer); }

    // Refuses (APIException InvalidData) a digest of other than 16 bytes;
    // sends it to every device in one hand-over, then stores it as setting
    // 0. A controller that confirms it is stored as reporting that password
    // before its confirmation is told; the confirmations that arrive
    // together are stored in one transaction. A controller whose report
    // cannot be stored is not told as confirmed: its row fails by its
    // time-out.
    void setPassword(const QByteArray& digest) const;
    // Every device's clock to the backend's time.
    void syncTime() const;

    // Setting 0 as stored: "" for the digest of no password, else lowercase hex.
    static QString storedForm(const QByteArray& digest);
    // Throws APIException(InvalidOperation) when the values hold setting 0.
    static void refuseDigestWrite(const QMap<db::SettingsDataKey, QVariant>& values);

private:
    struct Target
    {
        DeviceGateway::Device device;
        int id = 0;
    };
    using Send = std::function<QList<int>(const QList<DeviceGateway::Device>&, DeviceGateway::ConfirmedTogether)>;
    // Told the targets that confirmed one hand-over, in its order.
    using ConfirmedTargets = std::function<void(const QList<Target>& confirmed)>;
    QList<Target> targets() const;
    // Hands the command to every target at once; unreachable ones are passed over.
    void sendToAll(const Send& send, ConfirmedTargets confirmed) const;

    // Told in the order they arrived, each controller only once the store
    // holds its report: a page never shows a password as set that the store lacks.
    static void storeAndTell(const QList<Target>& confirmed, const QString& hexDigest, const Confirmed& told,
                             const std::shared_ptr<StoreEntityService>& store);
    // The ids of the controllers whose report could not be stored; by id, the last digest each reported.
    static QSet<int> storeReportedPasswords(StoreEntityService& store, const QMap<int, QString>& digests);

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<DeviceWriter> _writer;
    std::shared_ptr<common::EntityCacheService> _cache;
    std::shared_ptr<DeviceGateway> _devices;
    std::shared_ptr<SimClock> _clock;
    Confirmed _passwordConfirmed;
    Confirmed _timeConfirmed;
    Stored _stored;
};

} // namespace sarvik::backend
