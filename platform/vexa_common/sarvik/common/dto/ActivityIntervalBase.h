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

// One classified interval of a user's calculated day. An interval with
// neither a reader nor a terminal was not registered on a device.
struct ActivityIntervalBase
{
    QDateTime start_;
    QDateTime end_;
    db::ActivityCategory category_{};
    int customColor_ = 0;
    int activityCode_ = 0;
    int activityCodeId_ = 0;
    bool isDefaultActivityCode_ = false;
    int originalActivityCode_ = 0;
    int originalActivityCodeId_ = 0;
    // Below 100 the invalid code that was used; 100 and above: the default
    // code was used while none is set. Empty when the code was valid.
    std::optional<int> invalidCode_;
    int overtimeId_ = 0;
    int customActivityId_ = 0; // 0 when none
    int readerId_ = 0; // 0 when none
    QString readerName_; // the reader's door
    int terminalId_ = 0; // 0 when none
    QString terminalName_;
    bool isPaid_ = false;
    bool isHidden_ = false;
    bool isCustomActivity_ = false;
    QString message_; // shown translated in the context "ActivityMessages"

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

private:
    auto tied() const
    {
        return std::tie(start_, end_, category_, customColor_, activityCode_, activityCodeId_, isDefaultActivityCode_,
                        originalActivityCode_, originalActivityCodeId_, invalidCode_, overtimeId_, customActivityId_,
                        readerId_, readerName_, terminalId_, terminalName_, isPaid_, isHidden_, isCustomActivity_,
                        message_);
    }

public:
    bool operator==(const ActivityIntervalBase& other) const { return tied() == other.tied(); }
    bool operator!=(const ActivityIntervalBase& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ActivityIntervalBase)
