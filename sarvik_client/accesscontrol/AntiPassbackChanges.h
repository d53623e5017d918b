#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class AntiPassbackAreaACU;
}

namespace sarvik::client {

class EntityManager;

// What the anti-passback tab's save sends: the configurations, areas and
// exception rules, then the links of controllers, areas, readers and rules,
// each portion as deleted, created and updated changes.
class AntiPassbackChanges
{
public:
    AntiPassbackChanges() = delete;

    // Throws "There is no other EntityManager!" on a manager without a
    // snapshot, before anything is added.
    static std::shared_ptr<common::DataSet> gather(EntityManager& manager);
    // The type names of the portions, in the order gather adds them.
    static QStringList portionOrder();
    // The manager's anti-passback areas; an entity of another class filed
    // under the area type is left out.
    static QList<std::shared_ptr<db::AntiPassbackAreaACU>> areas(EntityManager& manager);
};

} // namespace sarvik::client
