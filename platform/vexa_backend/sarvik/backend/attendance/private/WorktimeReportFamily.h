#pragma once

#include "sarvik/backend/attendance/private/ReportFileWriter.h"
#include "sarvik/backend/attendance/private/WorktimeReportEngine.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace sarvik::backend {

// What one kind of worktime report makes of the engine's user-days: its
// tables, one per user or one for all.
class WorktimeReportFamily
{
public:
    struct Input
    {
        QList<WorktimeReportEngine::Day> days; // by user, then by day
        QList<WorktimeReportEngine::RequestedDayOff> requestedDaysOff; // by user, then by day
        QList<int> users; // in the order asked
        QHash<int, QString> names; // by user
        common::WorktimeReportParams params;
        std::function<QString(const char*)> tr; // in the formats' language, context "WorktimeReport"
    };

    virtual ~WorktimeReportFamily() = default;

    // Whether each user has a table of his own.
    virtual bool perUser() const = 0;
    // Tables without rows are left out.
    virtual QList<ReportFileWriter::Table> tables(const Input& input) const = 0;

    // Null for a type no worktime report serves.
    static std::unique_ptr<WorktimeReportFamily> of(common::ReportTypes type);

    // Cells: "hh:mm", signed "+hh:mm" or "-hh:mm", a moment (empty for none).
    static QString duration(int minutes);
    static QString signedDuration(int minutes);
    static QVariant moment(qint64 msecs);
    // A user without a profile who never came has nothing to report.
    static bool holdsData(const WorktimeReportEngine::Day& day);

protected:
    // The user's days among the input's, in order.
    static QHash<int, QList<WorktimeReportEngine::Day>> byUser(const QList<WorktimeReportEngine::Day>& days);
};

} // namespace sarvik::backend
