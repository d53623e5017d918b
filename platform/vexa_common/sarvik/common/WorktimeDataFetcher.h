#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QList>

#include <memory>

namespace qorb::common {
template <typename T>
class AsyncFunction;
}

namespace sarvik::common {

class IAttendanceAPIService;

// What a report shown in a window reads its data with: the parameters and
// formats the operator chose, asked of the attendance service in his name.
// The backend checks his access again with every fetch.
class VEXA_COMMON_EXPORT WorktimeDataFetcher
{
public:
    WorktimeDataFetcher(std::shared_ptr<IAttendanceAPIService> attendanceService, WorktimeReportParams params,
                        ExportFormats formats, CallerContext context);

    const WorktimeReportParams& params() const { return _params; }
    const ExportFormats& formats() const { return _formats; }
    // The report's documents; the caller starts the task.
    std::shared_ptr<qorb::common::AsyncFunction<QList<FileResult>>> fetch() const;

private:
    std::shared_ptr<IAttendanceAPIService> _attendanceService;
    WorktimeReportParams _params;
    ExportFormats _formats;
    CallerContext _context;
};

} // namespace sarvik::common
