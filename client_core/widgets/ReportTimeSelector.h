#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/dto/DateFilterRegion.h"
#include "sarvik/common/dto/RelativeDateFilters.h"
#include "sarvik/common/dto/RelativeIntervals.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QTime>
#include <QWidget>

#include <optional>

namespace sarvik::common {
struct RelativeInterval;
struct WorktimeReportParams;
} // namespace sarvik::common

namespace sarvik::db {
class SavedFilterFilter_DateSelection;
}

namespace sarvik::client {

namespace Ui {
class ReportTimeSelector;
}

// The period of a report: a relative interval, a year or a month from one
// combo box, or a specific day or start and end. Every accepted change of
// the period is announced by change; a period longer than the range limit,
// or ending before it starts, is refused silently and the editors pull the
// other end instead. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT ReportTimeSelector : public QWidget
{
    Q_OBJECT

public:
    // The years and months are counted back from the reference's date (an
    // invalid one counts as 1 January 2017); the two dates override the
    // bounds of those lists.
    ReportTimeSelector(const QDateTime& reference, common::RelativeDateFilters mode, common::DateFilterRegion region,
                       std::optional<QDate> earliest, std::optional<QDate> latest, QWidget* parent,
                       bool relativeIntervals);
    ~ReportTimeSelector() override;

    QDate startDate() const;
    QDate endDate() const;
    QTime startTime() const;
    QTime endTime() const;
    bool includeTime() const;
    bool isRelative() const;
    common::RelativeInterval relativeInterval() const;
    common::WorktimeReportParams initReportParams() const;
    db::SavedFilterFilter_DateSelection toFilter() const;
    bool isDateMatching(const db::SavedFilterFilter_DateSelection& selection) const;

    // Emits change once, and only at its end.
    void restoreFromFilter(const db::SavedFilterFilter_DateSelection& selection);
    void selectRelative();
    void selectSpecific();
    void setRelativeDate(common::RelativeIntervals interval);
    void setSpecificDate(const QDate& date);
    void setRange(const QDate& start, const QDate& end);
    void setRangeLimit(int days);
    void setIntervalLimit(int days);
    void removeIntervalLimit();
    void removeItem(common::RelativeIntervals interval);
    void setIncludeTime(bool include);
    void setIntervalOnly(bool only);
    void setMonthOnly(bool only);

Q_SIGNALS:
    void change();

private:
    static constexpr int DefaultDayValue = 15;

    void fillYears(const QDate& base, common::DateFilterRegion region, std::optional<QDate> earliest,
                   std::optional<QDate> latest);
    void fillMonths(const QDate& base, common::DateFilterRegion region, std::optional<QDate> earliest,
                    std::optional<QDate> latest);
    void applyVisibility();
    void connectEditors();
    // The date of the current entry; null for a relative one.
    QDate currentEntryDate() const;
    int entryOfDate(const QDate& date) const;
    int entryOfInterval(int interval) const;
    bool checkChange();
    void emitChange();
    void pullEndAfterStart();
    void pullStartBeforeEnd();

    Ui::ReportTimeSelector* ui;
    common::RelativeDateFilters mode;
    bool datePair = true;
    bool timeIncluded = false;
    int rangeLimit = 0;
    int intervalLimit = 0;
    bool updating = false;
    QDate earliestListDate;
    QDate latestListDate;
    QList<QMetaObject::Connection> intervalConnections;
};

} // namespace sarvik::client
