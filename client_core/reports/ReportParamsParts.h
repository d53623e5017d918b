#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/dto/ReportColumn.h"

#include <QList>

namespace sarvik::common {
struct WorktimeReportParams;
}

namespace sarvik::db {
class CheckedItemArray;
class SavedFilterFilter_DateSelection;
class WorktimeColumnArray;
} // namespace sarvik::db

namespace sarvik::client {

// The saved-filter parts in which the parameter providers show stored
// report parameters, built from the parameters' members.
class PORVANE_CLIENT_CORE_EXPORT ReportParamsParts
{
public:
    // All five fields present; the relative value 0 for fixed dates.
    static db::SavedFilterFilter_DateSelection dateSelection(const common::WorktimeReportParams& params);
    // Whether the parameters carry any column or violation choice: without
    // one a saved filter has no report-column part.
    static bool hasColumnPart(const common::WorktimeReportParams& params);
    static db::WorktimeColumnArray columnArray(const QList<common::ReportColumn>& columns);
    static db::CheckedItemArray auxItemArray(const QList<int>& values);
};

} // namespace sarvik::client
