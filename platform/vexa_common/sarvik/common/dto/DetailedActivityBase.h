#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>
#include <tuple>

namespace sarvik::db {
enum class ActivityCategory : int;
}

namespace sarvik::common {

// One activity of a user: a time stamp with its code, category and device.
struct DetailedActivityBase
{
    QDateTime timestamp_;
    int activityCode_ = 0;
    int activityCodeId_ = 0;
    bool isDefaultActivityCode_ = false;
    int originalActivityCode_ = 0;
    int originalActivityCodeId_ = 0;
    db::ActivityCategory activityCategory_{};
    int activityColor_ = 0;
    QString readerName_; // the reader's door
    int readerId_ = 0; // 0 when none
    QString terminalName_;
    int terminalId_ = 0; // 0 when none
    int overtimeId_ = 0;
    QString activityMessage_; // shown translated in the context "ActivityMessages"
    int customActivityId_ = 0; // 0 when none
    bool isHidden_ = false;
    std::optional<int> invalidCode_; // as in ActivityIntervalBase
    bool isPaid_ = false;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

private:
    auto tied() const
    {
        return std::tie(timestamp_, activityCode_, activityCodeId_, isDefaultActivityCode_, originalActivityCode_,
                        originalActivityCodeId_, activityCategory_, activityColor_, readerName_, readerId_,
                        terminalName_, terminalId_, overtimeId_, activityMessage_, customActivityId_, isHidden_,
                        invalidCode_, isPaid_);
    }

public:
    bool operator==(const DetailedActivityBase& other) const { return tied() == other.tied(); }
    bool operator!=(const DetailedActivityBase& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::DetailedActivityBase)
