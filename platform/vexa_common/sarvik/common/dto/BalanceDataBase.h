#pragma once

#include "sarvik/common/dto/BalanceStatus.h"

#include <QDate>
#include <QMap>
#include <QMetaType>

#include <optional>
#include <tuple>

namespace sarvik::common {

// The balance of one balance period.
struct BalanceDataBase
{
    int balance_ = 0;
    int allocatedTime_ = 0;
    int performedTime_ = 0;
    int remainingTime_ = 0;
    int startingBalance_ = 0;
    int rollOverBalance_ = 0;
    int startingUnaccountedTime_ = 0;
    int rollingUnaccountedTime_ = 0;
    int rollOverUnaccountedTime_ = 0;
    int totalWorktimeInInterval_ = 0;
    int totalUnaccountedTimeInInterval_ = 0;
    int balanceDeltaInInterval_ = 0;
    QDate periodStart_;
    QDate periodEnd_;
    BalanceStatus balanceStatus_ = BalanceStatus::Pending;
    std::optional<int> overtime_;
    QMap<int, int> overtimeByType_;
    QMap<int, int> restoreOvertimeByType_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

private:
    auto tied() const
    {
        return std::tie(balance_, allocatedTime_, performedTime_, remainingTime_, startingBalance_, rollOverBalance_,
                        startingUnaccountedTime_, rollingUnaccountedTime_, rollOverUnaccountedTime_,
                        totalWorktimeInInterval_, totalUnaccountedTimeInInterval_, balanceDeltaInInterval_,
                        periodStart_, periodEnd_, balanceStatus_, overtime_, overtimeByType_, restoreOvertimeByType_);
    }

public:
    bool operator==(const BalanceDataBase& other) const { return tied() == other.tied(); }
    bool operator!=(const BalanceDataBase& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::BalanceDataBase)
