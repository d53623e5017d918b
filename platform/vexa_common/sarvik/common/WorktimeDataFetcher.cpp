/*
 * Ties the attendance service to one fixed set of report parameters, formats and caller, so
 * repeated fetches ask for the same export.
 */
#include "sarvik/common/WorktimeDataFetcher.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/IAttendanceAPIService.h"

#include <stdexcept>

namespace sarvik::common {

WorktimeDataFetcher::WorktimeDataFetcher(std::shared_ptr<IAttendanceAPIService> attendanceService,
                                         WorktimeReportParams params, ExportFormats formats, CallerContext context)
    : _attendanceService(std::move(attendanceService)), _params(std::move(params)), _formats(std::move(formats)),
      _context(std::move(context))
{
    // Tests the member because the parameter has been moved from by now; fetch() dereferences the
    // service without a check of its own.
    if (!_attendanceService)
        throw std::invalid_argument("A worktime data fetcher needs the attendance service");
}

std::shared_ptr<qorb::common::AsyncFunction<QList<FileResult>>> WorktimeDataFetcher::fetch() const
{
    return _attendanceService->exportReport(_params, _formats, _context);
}

} // namespace sarvik::common
