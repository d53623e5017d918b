#pragma once

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::db {
enum class ActivityCategory : int;
}

namespace sarvik::common {

// One classified interval of a user's day as the daily reports list it,
// with the overtime type it is accounted to.
struct DailyActivityInterval
{
    QDate date_;
    QDateTime start_;
    QDateTime end_;
    db::ActivityCategory category_{};
    int overtimeTypeId_ = 0; // 0 when none
    QString overtimeTypeName_; // untranslated

    bool hasOvertimeType() const { return overtimeTypeId_ > 0; }

private:
    auto tied() const { return std::tie(date_, start_, end_, category_, overtimeTypeId_, overtimeTypeName_); }

public:
    bool operator==(const DailyActivityInterval& other) const { return tied() == other.tied(); }
    bool operator!=(const DailyActivityInterval& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::DailyActivityInterval)
