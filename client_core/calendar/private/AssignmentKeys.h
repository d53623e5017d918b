#pragma once

#include "calendar/AssignmentManager.h"
#include "calendar/private/AssignmentServices.h"

namespace sarvik::client {

// The menu keys of the assignment manager's actions (AssignmentManager's
// *_KEY and *_PREFIX constants with their numbers) read back into one entry
// per user-day of the selection.
class AssignmentKeys
{
public:
    using EntryData = AssignmentManager::EntryData;

    explicit AssignmentKeys(AssignmentServices services) : services(std::move(services)) {}

    QList<EntryData> entries(const QString& data, const AssignmentManager::UserDateMap& selection) const;
    // Calendar entity type -> id of the assigned object that the entry makes.
    static QMap<db::EntityType, int> entryMap(const EntryData& entry);
    // The calendar entity type whose collisions the key's action settles.
    static std::optional<db::EntityType> collidingType(const QString& data);
    // Numbers of a key after its prefix, empty parts skipped.
    static QStringList parts(QString data, const QString& prefix);
    static int partAt(const QStringList& parts, int index);

private:
    // The data type a custom handler gives the key.
    int handlerDataType(const QString& data) const;

    const AssignmentServices services;
};

} // namespace sarvik::client
