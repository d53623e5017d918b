#pragma once

#include "sarvik/common/dto/PendingEditType.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>

#include <tuple>

namespace sarvik::db {
enum class WorktimeCorrectionKind : int;
}

namespace sarvik::common {

// A pending correction of a user's worktime: a new one, or the removal of
// the stored correction deletedId_.
struct PendingCorrectionBase
{
    PendingEditType editType_ = PendingEditType::Deleted;
    QDate date_;
    db::WorktimeCorrectionKind kind_{};
    int correctionValue_ = 0;
    QDateTime lastModified; // travels under this name, without an underscore
    int overimeTypeId_ = 0; // the overtime type; stored files spell it so
    int activityCodeId_ = 0;
    int correctionId_ = 0;
    int deletedId_ = 0;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const PendingCorrectionBase& other) const
    {
        return std::tie(editType_, date_, kind_, correctionValue_, lastModified, overimeTypeId_, activityCodeId_,
                        correctionId_, deletedId_)
            == std::tie(other.editType_, other.date_, other.kind_, other.correctionValue_, other.lastModified,
                        other.overimeTypeId_, other.activityCodeId_, other.correctionId_, other.deletedId_);
    }
    bool operator!=(const PendingCorrectionBase& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::PendingCorrectionBase)
