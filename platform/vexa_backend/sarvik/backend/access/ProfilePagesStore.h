#pragma once

#include <QList>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// The time profiles page and the door profile page with its dialogs: what
// they read, the removals and the door-profile assignments they save. The
// built-in profiles are never removed; saves are checked again here, all or
// nothing.
class ProfilePagesStore
{
public:
    explicit ProfilePagesStore(std::shared_ptr<StoreEntityService> store);

    // Every time profile with its timeline groups and their access timelines.
    std::shared_ptr<common::DataSet> readTimeProfiles() const;
    // Fails with APIException(InvalidData) for a built-in profile and for one
    // that access privileges use (naming it), with ResourceNotAvailable for
    // one that is gone. The profiles go with their groups and timelines.
    void removeTimeProfiles(const QList<int>& ids);

    // Every door profile with its schedule and next profile, every door with
    // its assignments and interlock memberships.
    std::shared_ptr<common::DataSet> readDoorProfiles() const;
    // Door profiles deleted, their door assignments ended or re-linked and
    // next profiles reset; a removed profile's remaining assignments go with
    // it. A built-in profile, a created one, a next profile still naming a
    // removed one or overlapping assignments fail with
    // APIException(InvalidData).
    void removeDoorProfiles(const std::shared_ptr<common::DataSet>& changes);

    // The doors with assignments, managers and interlocks, the door profiles
    // with their schedules and the users.
    std::shared_ptr<common::DataSet> readAssignment() const;
    // Doors' last set profile number, assignments and managers. Only those;
    // no door may end up with overlapping assignments, nor an assignment
    // without a start or ending before it starts, nor a door whose managers
    // the set changes without a manager while a profile of it acts on
    // managers (APIException(InvalidData)).
    void saveAssignment(const std::shared_ptr<common::DataSet>& changes);

    // Every door, deleted ones included, with every assignment and profile.
    std::shared_ptr<common::DataSet> readHistory() const;

    // The built-in profiles, each added once when missing: time profiles
    // "Never" (0) and "Always" (1), door profiles "Controlled" (2),
    // "Keep open" (3) and "Keep closed" (4).
    static void seedBuiltInProfiles(StoreEntityService& store);

private:
    // After the set is written, inside its transaction.
    void requireNoOverlaps(const QList<int>& doorIds) const;
    void requireManagersWhereNeeded(const QList<int>& doorIds) const;

    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
