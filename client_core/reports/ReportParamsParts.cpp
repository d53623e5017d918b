/*
 * Copies report parameters into the saved-filter objects of the db layer, without keeping state or
 * checking values; lists keep their order and their duplicates.
 */
#include "reports/ReportParamsParts.h"

#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/CheckedItem.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/SavedFilterFilter_DateSelection.h"
#include "sarvik/db/WorktimeColumn.h"
#include "sarvik/db/WorktimeColumnArray.h"

namespace sarvik::client {

// The dates and times are copied whatever the relative value is, so they may be set beside a
// relative choice.
db::SavedFilterFilter_DateSelection ReportParamsParts::dateSelection(const common::WorktimeReportParams& params)
{
    db::SavedFilterFilter_DateSelection selection(0);
    selection.setRelativeDateSelection(params.relativeTimeInterval_.toInt());
    selection.setSelectedDateFrom(params.startDate_);
    selection.setSelectedDateTo(params.endDate_);
    selection.setSelectedTimeFrom(params.startTime_);
    selection.setSelectedTimeTo(params.endTime_);
    return selection;
}

// One non-empty member is enough: a violation filter without any columns still gives true.
bool ReportParamsParts::hasColumnPart(const common::WorktimeReportParams& params)
{
    return !params.reportColumns_.isEmpty() || !params.calendarCellColumns_.isEmpty()
        || !params.calendarDetailColumns_.isEmpty() || !params.violationFilter_.isEmpty();
}

db::WorktimeColumnArray ReportParamsParts::columnArray(const QList<common::ReportColumn>& columns)
{
    QList<db::WorktimeColumn> stored;
    for (const common::ReportColumn& column : columns)
        stored.append(column.toWorktimeColumn());
    db::WorktimeColumnArray array(0);
    array.setColumns(stored);
    return array;
}

db::CheckedItemArray ReportParamsParts::auxItemArray(const QList<int>& values)
{
    QList<db::CheckedItem> items;
    for (const int value : values) {
        db::CheckedItem item(0);
        // The value travels as auxiliary data and not as an entity, so the values 3 and 7 give two
        // items with aux data 3 and 7.
        item.setIsEntity(false);
        item.setAuxData(value);
        items.append(item);
    }
    db::CheckedItemArray array(0);
    array.setItems(items);
    return array;
}

} // namespace sarvik::client
