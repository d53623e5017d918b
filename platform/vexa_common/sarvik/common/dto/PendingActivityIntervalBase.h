#pragma once

#include "sarvik/common/dto/PendingEditType.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>

#include <tuple>

namespace sarvik::db {
enum class ActivityCategory : int;
enum class CustomActivityKind : int;
} // namespace sarvik::db

namespace sarvik::common {

// A pending activity interval of a user's day: a new one, or the removal
// of the stored interval deletedId_.
struct PendingActivityIntervalBase
{
    PendingEditType editType_ = PendingEditType::Deleted;
    QDate date_;
    QDateTime start_;
    QDateTime end_;
    db::CustomActivityKind kind_{};
    int activityCodeId_ = 0;
    int overtimeTypeId_ = 0;
    db::ActivityCategory category_{};
    QDateTime lastModified; // travels under this name, without an underscore
    int customActivityId_ = 0;
    int deletedId_ = 0;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

private:
    auto tied() const
    {
        return std::tie(editType_, date_, start_, end_, kind_, activityCodeId_, overtimeTypeId_, category_,
                        lastModified, customActivityId_, deletedId_);
    }

public:
    bool operator==(const PendingActivityIntervalBase& other) const { return tied() == other.tied(); }
    bool operator!=(const PendingActivityIntervalBase& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::PendingActivityIntervalBase)
