#pragma once

#include <QDate>
#include <QMap>

#include <functional>

namespace sarvik::common {
struct WorktimeReportParams;
}

namespace sarvik::backend {

class StoreEntityService;

// The detected shifts of the report's users over its period, by the
// matcher's rule (WorkShiftMatcher) over their passages (AttendancePassages);
// users the store's caller may not read (WorktimeReadScope) get none.
class WorkShiftGuesser
{
public:
    // Date -> (user id -> shift id).
    using Guesses = QMap<QDate, QMap<int, int>>;

    // Stops at the next user once cancelled returns true. Throws
    // APIException(InvalidData) for a period that ends before it starts.
    static Guesses guess(StoreEntityService& store, const common::WorktimeReportParams& params,
                         const std::function<bool()>& cancelled);
};

} // namespace sarvik::backend
