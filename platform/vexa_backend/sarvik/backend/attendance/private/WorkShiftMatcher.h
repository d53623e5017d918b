#pragma once

#include "sarvik/common/WorktimeHelper.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QVector>

#include <memory>
#include <tuple>

namespace sarvik::backend {

class StoreEntityService;

// Which shift a user worked on a day, guessed from his passages: among the
// shifts his profile offers that day and that may be assigned automatically,
// the one whose work timeline overlaps most the span from the first passage
// in to the last passage out within the shift's day (so a night shift counts
// the next morning's exits); ties go to the lower order, and a day without
// such a span, or without overlap, has no guess.
class WorkShiftMatcher
{
public:
    struct Passage
    {
        qint64 msecs; // since the epoch
        bool in;
    };
    // Sorted by time.
    using Passages = QVector<Passage>;

    WorkShiftMatcher(StoreEntityService& store, const QDate& first, const QDate& last);
    ~WorkShiftMatcher();

    // The span whose passages the period's guesses need, end excluded.
    QPair<QDateTime, QDateTime> passageSpan() const;
    // Reads the users' profile assignments at once.
    void loadUsers(const QList<int>& userIds);
    // Day -> shift id for one of the loaded users.
    QMap<QDate, int> guess(int userId, const Passages& passages);

private:
    struct Window
    {
        int shiftId;
        qint64 dayStart, dayEnd, workStart, workEnd;
    };
    using ShiftTimeline = std::pair<std::shared_ptr<db::WorktimeShift>, std::shared_ptr<db::WorkTimeline>>;

    const QList<Window>& windowsOn(const std::shared_ptr<db::WorktimeProfile>& profile, const QDate& date);
    const QList<ShiftTimeline>& shiftsOn(const std::shared_ptr<db::WorktimeProfile>& profile, const QDate& date);

    StoreEntityService& _store;
    QDate _first;
    QDate _last;
    common::WorktimeHelper::ExceptionList _exceptions;
    common::WorktimeHelper::HolidayList _holidays;
    QHash<int, QList<common::WorktimeHelper::ProfileRelation>> _assignments;
    // The helper's answers depend on the date only through its weekday with
    // and without the calendar's exceptions.
    QMap<std::tuple<int, int, int>, QList<ShiftTimeline>> _shifts;
    // By profile and day: the same for every user.
    QHash<QPair<int, QDate>, QList<Window>> _windows;
};

} // namespace sarvik::backend
