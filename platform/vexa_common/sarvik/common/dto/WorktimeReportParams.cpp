#include "sarvik/common/dto/WorktimeReportParams.h"

#include "sarvik/db/WorktimeProblems.h"

#include <algorithm>

namespace sarvik::common {

QList<db::WorktimeProblems> WorktimeReportParams::getViolationFilterProblems()
{
    QList<db::WorktimeProblems> problems = db::getAllWorktimeProblemsValues();
    problems.removeAll(db::WorktimeProblems::NoProblems);
    problems.removeAll(db::WorktimeProblems::Pending);
    std::sort(problems.begin(), problems.end());
    return problems;
}

} // namespace sarvik::common
