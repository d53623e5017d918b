#pragma once

#include "sarvik/common/dto/CallerContext.h"

#include <QSet>
#include <QString>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// The interlock page's data: areas of doors of one controller of which only
// one may be open at a time.
class InterlockStore
{
public:
    // holderName: the caller's operator, for the lock check of the saves.
    InterlockStore(std::shared_ptr<StoreEntityService> store, common::CallerContext caller = {},
                   QString holderName = {});

    // The controllers, their readers and doors, the areas with both
    // relations, and the doors' profile assignments with their schedules
    // (the area dialog leaves out doors a profile keeps open).
    std::shared_ptr<common::DataSet> read() const;
    // Areas and their door and controller links only, in one transaction.
    // Each saved area of 3 to 50 characters belongs to one controller and
    // holds at least two of its doors, each door in one area and none kept
    // open (operations 1, 11) by a current or future profile assignment.
    // Another session's write lock on a controller of a saved area refuses
    // the save. APIException(InvalidData, InvalidOperation) tells why.
    void save(const std::shared_ptr<common::DataSet>& changes);
    // Every area enabled (true) or disabled, in one transaction.
    void activateAll(bool activate);

private:
    QSet<int> controllersOf(const common::DataSet& changes) const;
    void requireSoundAreas(const QSet<int>& areas) const;
    void requireNoKeptOpenDoor(const QSet<int>& doors) const;

    std::shared_ptr<StoreEntityService> _store;
    common::CallerContext _caller;
    QString _holderName;
};

} // namespace sarvik::backend
