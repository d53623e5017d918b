#pragma once

#include "sarvik/backend/BackendClock.h"
#include "sarvik/backend/DeviceGateway.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QByteArray>
#include <QMap>
#include <QVariant>

#include <functional>
#include <memory>

namespace sarvik::common {
class EntityCacheService;
}

namespace sarvik::backend {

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
    // A device confirmed: its kind and entity id. On the clock's thread.
    using Confirmed = std::function<void(Kind kind, int entityId)>;
    // Setting 0 changed; its stored value, which the settings service masks.
    using Stored = std::function<void(db::SettingsDataKey key, const QVariant& value)>;

    DeviceCommands(std::shared_ptr<StoreEntityService> store, std::shared_ptr<common::EntityCacheService> cache,
                   std::shared_ptr<DeviceGateway> devices, BackendClock clock);

    void setPasswordConfirmed(Confirmed confirmed) { _passwordConfirmed = std::move(confirmed); }
    void setTimeConfirmed(Confirmed confirmed) { _timeConfirmed = std::move(confirmed); }
    void setStored(Stored stored) { _stored = std::move(stored); }

    // Refuses (APIException InvalidData) a digest of other than 16 bytes;
    // sends it to every device, then stores it as setting 0. A controller
    // that confirms it is stored as reporting that password.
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
    QList<Target> targets() const;
    // Sends to each target; unreachable ones are passed over.
    void sendToAll(const std::function<void(const DeviceGateway::Device&, DeviceGateway::Confirmed)>& send,
                   const Confirmed& confirmed) const;
    static void storeReportedPassword(StoreEntityService& store, int acuId, const QString& hexDigest);

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<common::EntityCacheService> _cache;
    std::shared_ptr<DeviceGateway> _devices;
    BackendClock _clock;
    Confirmed _passwordConfirmed;
    Confirmed _timeConfirmed;
    Stored _stored;
};

} // namespace sarvik::backend
