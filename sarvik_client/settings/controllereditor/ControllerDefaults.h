#pragma once

#include "sarvik/db/SettingsDataKey.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace sarvik::db {
class ACU;
class Door;
class Reader;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

namespace core {
class ISettingsCache;
}

// The system defaults that new controllers, doors and readers of the
// controller editor start from, and the editor's view of which doors and
// readers belong to the edited controller.
class ControllerDefaults
{
public:
    explicit ControllerDefaults(std::shared_ptr<core::ISettingsCache> settingsCache);

    // The cached value, or the fallback (logged) when the cache refuses the
    // key: a protected key or one it does not hold must not stop the editor.
    QVariant value(db::SettingsDataKey key, const QVariant& fallback) const;

    // A new door with the default alerts, no sensor and the default relay delays.
    std::shared_ptr<db::Door> createDoor(EntityManager& entityManager, const QString& name) const;
    // A new reader with the default reader settings and a new card type of kind card.
    std::shared_ptr<db::Reader> createReader(EntityManager& entityManager) const;

    // The doors and readers of the manager that no other controller uses,
    // doors in primary relay code order.
    static QList<std::shared_ptr<db::Door>> controllerDoors(EntityManager& entityManager,
                                                            const std::shared_ptr<db::ACU>& acu);
    static QList<std::shared_ptr<db::Reader>> controllerReaders(EntityManager& entityManager,
                                                                const std::shared_ptr<db::ACU>& acu);

private:
    std::shared_ptr<core::ISettingsCache> settingsCache;
};

} // namespace sarvik::client
