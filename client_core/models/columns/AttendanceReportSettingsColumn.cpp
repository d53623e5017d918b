/*
 * Shows a time in minutes fixed for a work timeline group, or a replacement text when there is
 * none. Groups without attendance report settings show nothing, not even the replacement.
 */
#include "models/columns/AttendanceReportSettingsColumn.h"

#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/AttendanceReportSettings.h"
#include "sarvik/db/WorkTimelineGroup.h"
#include "sarvik/db/WorkTimelineGroupAttendanceReportSettingsRelation.h"

namespace sarvik::client::core {

// Leaves textFunction_ empty, which is how data() knows to use the fixed text.
AttendanceReportSettingsColumn::AttendanceReportSettingsColumn(QString header, QString fallbackText, Modes mode,
                                                               QObject* parent)
    : EntityModelColumn(header, parent), fallbackText_(std::move(fallbackText)), mode_(mode)
{
}

AttendanceReportSettingsColumn::AttendanceReportSettingsColumn(QString header, TextFunction textFunction, Modes mode,
                                                               QObject* parent)
    : EntityModelColumn(header, parent), textFunction_(std::move(textFunction)), mode_(mode)
{
}

bool AttendanceReportSettingsColumn::isSortable() const
{
    return false;
}

QVariant AttendanceReportSettingsColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto group = std::dynamic_pointer_cast<db::WorkTimelineGroup>(entity);
    if (!group || role != Qt::DisplayRole)
        return {};
    // The minutes sit on the relation between group and settings; the settings themselves only
    // decide whether the cell shows anything.
    const auto [settings, relation] = group->getAttendanceReportSettings<1>(common::EntityQueryMethod::Current);
    if (!settings)
        return {};
    // -1 means no fixed time. It remains when there is no relation or the mode is neither of the
    // two, while 0 is a real time and gets formatted.
    int minutes = -1;
    if (relation && mode_ == Worktime)
        minutes = relation->getWorktimeTime();
    else if (relation && mode_ == Break)
        minutes = relation->getBreakTime();
    if (minutes != -1)
        return common::WorktimeHelper::minutesToString(minutes, true);
    // Calling an empty std::function would throw, hence the test.
    return textFunction_ ? textFunction_(entity) : fallbackText_;
}

} // namespace sarvik::client::core
