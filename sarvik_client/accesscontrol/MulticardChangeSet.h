#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class MulticardConfig;
}

namespace sarvik::client {

class EntityManager;

// One export of the multicard page's save: the type whose deleted, created
// and updated portions it adds, and the addition itself.
struct MulticardExport
{
    QString typeName;
    std::function<void(EntityManager&, const std::shared_ptr<common::DataSet>&)> add;
};

// The thirteen exports in the order the save runs them: the configurations
// and the rules (the group users last), then the configurations' links to
// readers and zones, then the rules' links.
const QList<MulticardExport>& multicardExports();

// Runs every export on the manager; each throws "There is no other
// EntityManager!" without a snapshot, so nothing is added then.
void addMulticardChanges(EntityManager& manager, const std::shared_ptr<common::DataSet>& changes);

// Takes the configurations, their links to readers, zones and rules out of
// the data set again: made for locations the operator only looked at, they
// stay in the manager but are not sent.
void leaveOutConfigs(common::DataSet& changes, const QList<std::shared_ptr<db::MulticardConfig>>& configs);

// The manager's multicard configurations; anything else filed under their
// type is left out rather than cast blindly.
QList<std::shared_ptr<db::MulticardConfig>> multicardConfigs(EntityManager& manager);

} // namespace sarvik::client
