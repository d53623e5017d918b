// The pending edits of a user's worktime calendar: activity intervals,
// calendar entries and corrections.
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/PendingActivityIntervalBase.h"
#include "sarvik/common/dto/PendingCalendarEntryBase.h"
#include "sarvik/common/dto/PendingCorrectionBase.h"
#include "sarvik/db/ActivityCategory.h"
#include "sarvik/db/CustomActivityKind.h"
#include "sarvik/db/WorktimeCorrectionKind.h"

namespace {

using namespace sarvik::client::core::serialization;

// The three lists in this source have editType_, date_ and deletedId_ in common, but the id of the
// edited item differs: customActivityId_ here, entryId_ for calendar entries and correctionId_ for
// corrections.
template <class Record>
auto pendingActivityIntervalFields(Record& r)
{
    // The name lastModified has no trailing underscore, here and in the corrections, because an
    // entry has to use the member's name exactly as the DTO spells it.
    return fieldList(SARVIK_JSON_FIELD(r, editType_), SARVIK_JSON_FIELD(r, date_), SARVIK_JSON_FIELD(r, start_),
                     SARVIK_JSON_FIELD(r, end_), SARVIK_JSON_FIELD(r, kind_), SARVIK_JSON_FIELD(r, activityCodeId_),
                     SARVIK_JSON_FIELD(r, overtimeTypeId_), SARVIK_JSON_FIELD(r, category_),
                     SARVIK_JSON_FIELD(r, lastModified), SARVIK_JSON_FIELD(r, customActivityId_),
                     SARVIK_JSON_FIELD(r, deletedId_));
}

// Of the three pending edits this is the one that lists a userId_, and the one without
// lastModified.
template <class Record>
auto pendingCalendarEntryFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, editType_), SARVIK_JSON_FIELD(r, entryType_), SARVIK_JSON_FIELD(r, date_),
                     SARVIK_JSON_FIELD(r, userId_), SARVIK_JSON_FIELD(r, shiftId_), SARVIK_JSON_FIELD(r, dayOffId_),
                     SARVIK_JSON_FIELD(r, entryId_), SARVIK_JSON_FIELD(r, deletedId_));
}

// Unlike an interval, a correction has no start_ and end_: it applies a correctionValue_ to a
// date.
template <class Record>
auto pendingCorrectionFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, editType_), SARVIK_JSON_FIELD(r, date_), SARVIK_JSON_FIELD(r, kind_),
                     SARVIK_JSON_FIELD(r, correctionValue_), SARVIK_JSON_FIELD(r, lastModified),
                     SARVIK_JSON_FIELD(r, overimeTypeId_), SARVIK_JSON_FIELD(r, activityCodeId_),
                     SARVIK_JSON_FIELD(r, correctionId_), SARVIK_JSON_FIELD(r, deletedId_));
}

} // namespace

// These lines refer to the list functions by name, so they have to come after them.
SARVIK_JSON_RECORD(sarvik::common::PendingActivityIntervalBase, pendingActivityIntervalFields)
SARVIK_JSON_RECORD(sarvik::common::PendingCalendarEntryBase, pendingCalendarEntryFields)
SARVIK_JSON_RECORD(sarvik::common::PendingCorrectionBase, pendingCorrectionFields)
