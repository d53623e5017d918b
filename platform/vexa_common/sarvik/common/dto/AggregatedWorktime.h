#pragma once

#include "sarvik/common/dto/AggregatedWorktimeBase.h"

#include "vexa_common_export.h"

#include <QList>
#include <QMetaType>

#include <memory>

namespace sarvik::db {
class WorktimeProfile;
class WorktimeShift;
} // namespace sarvik::db

namespace sarvik::common {

class IEntityService;
struct BalanceData;

// An aggregated day with what the worktime views ask of it.
struct VEXA_COMMON_EXPORT AggregatedWorktime : AggregatedWorktimeBase
{
    bool isSuccessful() const { return meta_.successful_; }
    // The day's problems one by one, lowest value first.
    QList<db::WorktimeProblems> getProblemList() const;
    // Null when the day has none or the service does not know it.
    std::shared_ptr<db::WorktimeProfile> getProfile(const std::shared_ptr<IEntityService>& service) const;
    std::shared_ptr<db::WorktimeShift> getShift(const std::shared_ptr<IEntityService>& service) const;
    // Takes over the balance figures of the period the day belongs to.
    void setFromBalanceData(const BalanceData& balance);
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::AggregatedWorktime)
