#pragma once

#include "sarvik/common/dto/PendingEditType.h"

#include <QDate>
#include <QMetaType>

#include <tuple>

namespace sarvik::db {
enum class EntityType : int;
}

namespace sarvik::common {

// A pending entry of a user's calendar (a shift or a day off): a new one,
// or the removal of the stored entry deletedId_.
struct PendingCalendarEntryBase
{
    PendingEditType editType_ = PendingEditType::Deleted;
    db::EntityType entryType_{};
    QDate date_;
    int userId_ = 0;
    int shiftId_ = 0;
    int dayOffId_ = 0;
    int entryId_ = 0;
    int deletedId_ = 0;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const PendingCalendarEntryBase& other) const
    {
        return std::tie(editType_, entryType_, date_, userId_, shiftId_, dayOffId_, entryId_, deletedId_)
            == std::tie(other.editType_, other.entryType_, other.date_, other.userId_, other.shiftId_, other.dayOffId_,
                        other.entryId_, other.deletedId_);
    }
    bool operator!=(const PendingCalendarEntryBase& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::PendingCalendarEntryBase)
