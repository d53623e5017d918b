#pragma once

#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/RelationType.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// The weekly schedules as the time-profile and door-profile editors read and
// save them: a profile, its timeline groups (a weekday mask each) and the
// groups' timelines.
class ProfileEditorStore
{
public:
    // holderName: the caller's operator; another session's write lock on an
    // edited profile names its holder in the refusal.
    ProfileEditorStore(std::shared_ptr<StoreEntityService> store, common::CallerContext caller, QString holderName);

    // Every time profile with its groups and access timelines, and the day types.
    std::shared_ptr<common::DataSet> readTimeProfiles() const;
    // Every door profile with its groups and door timelines, every door with
    // its profile assignments and interlock memberships, and the day types.
    std::shared_ptr<common::DataSet> readDoorProfiles() const;

    // A time-profile editor's changes, checked again as the editor checks
    // them: a name of 3 to 50 characters that no other profile of the kind
    // holds, no weekday in two groups, at most five timelines per group, none
    // starting after its end; built-in profiles are never changed, nor a
    // profile another session holds a write lock on. Door profiles also may
    // not keep open a door of an interlock they are assigned to now. All or
    // nothing; APIException(InvalidData, NotUnique, InvalidOperation) tells
    // what failed.
    void saveTimeProfile(const std::shared_ptr<common::DataSet>& changes);
    void saveDoorProfile(const std::shared_ptr<common::DataSet>& changes);

    static constexpr int MaxRangesPerGroup = 5;
    // The PostgreSQL advisory lock a save holds for its transaction, so that
    // the workstations on one database save one after the other.
    static constexpr qint64 WorkstationLockKey = 0x7665786150726f66; // "vexaProf"

    struct Kind;

private:
    void save(const Kind& kind, const std::shared_ptr<common::DataSet>& changes);
    std::shared_ptr<common::DataSet> read(const Kind& kind) const;
    QSet<int> touchedProfiles(const Kind& kind, const common::DataSet& changes) const;
    void requireNotBuiltIn(const Kind& kind, const common::DataSet& changes, const QSet<int>& stored) const;
    void requireNotLockedByOthers(const Kind& kind, const QSet<int>& stored) const;
    void requireValidNames(const Kind& kind, const common::DataSet& changes) const;
    // After the set is written, inside its transaction.
    void requireUniqueNames(const Kind& kind, const QSet<int>& profiles) const;
    void requireSoundSchedules(const Kind& kind, const QSet<int>& profiles) const;
    void requireNoOpenInterlockedDoor(const QSet<int>& profiles) const;
    // Timelines no group holds any more: those of the replaced groups, and
    // new ones the editor made but did not place.
    void dropLooseTimelines(const Kind& kind, common::DataSet& changes) const;
    // Inside the save's transaction, before anything is read.
    void lockAcrossWorkstations() const;
    void numberNewProfiles(const Kind& kind, common::DataSet& changes) const;
    void removeOrphanedTimelines(const Kind& kind, const QList<int>& replacedGroups,
                                 const QSet<int>& timelinesOfReplaced) const;

    std::shared_ptr<StoreEntityService> _store;
    common::CallerContext _caller;
    QString _holderName;
};

} // namespace sarvik::backend
