#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/dto/DateFilterRegion.h"
#include "sarvik/common/dto/RelativeDateFilters.h"
#include "sarvik/common/dto/RelativeIntervalBase.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>

namespace sarvik::common {

// A period counted from a reference day in whole days: its first and last
// day both belong to it. Absolute stands for fixed dates and has no days.
struct VEXA_COMMON_EXPORT RelativeInterval : RelativeIntervalBase
{
    RelativeInterval() = default;
    explicit RelativeInterval(RelativeIntervals interval);
    // A number that names no interval (a stored value of a later version)
    // counts as Absolute.
    explicit RelativeInterval(int value);

    RelativeIntervals getInterval() const { return interval_; }
    int toInt() const { return int(interval_); }
    // The English name, empty for Absolute; shown translated in the context
    // "Relative date filters".
    QString toString() const;

    // The first and the last day seen from the reference day, today when it
    // is null; invalid dates for Absolute.
    QDate getRelativeStartDate(const QDate& reference = QDate()) const;
    QDate getRelativeEndDate(const QDate& reference = QDate()) const;

    // The intervals a selector of these kinds offers, in the order shown.
    static QList<RelativeIntervals> getRelativeFilters(RelativeDateFilters filters, DateFilterRegion region);
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::RelativeInterval)
