/*
 * Shows what is fixed for one report column in each group's row. The fallback text decides whether
 * data looks in the texts or in the minutes, and if nothing is found the text function or the
 * fallback text fills the cell. Groups without current attendance report settings stay blank.
 */
#include "models/columns/FixedValueOptionalColumn.h"

#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/AttendanceReportSettings.h"
#include "sarvik/db/WorkTimelineGroup.h"
#include "sarvik/db/WorkTimelineGroupAttendanceReportSettingsRelation.h"

namespace sarvik::client::core {

FixedValueOptionalColumn::FixedValueOptionalColumn(QString header, QString fallbackText,
                                                   std::shared_ptr<const MinutesMap> minutes, const TextsMap& texts,
                                                   common::ReportColumn column, QObject* parent)
    : EntityModelColumn(header, parent), fallbackText_(std::move(fallbackText)), header_(header),
      minutes_(std::move(minutes)), texts_(texts), column_(std::move(column))
{
}

// Leaves fallbackText_ empty, so these cells look up minutes and call the function whenever none
// are fixed.
FixedValueOptionalColumn::FixedValueOptionalColumn(QString header, TextFunction textFunction,
                                                   std::shared_ptr<const MinutesMap> minutes, const TextsMap& texts,
                                                   common::ReportColumn column, QObject* parent)
    : EntityModelColumn(header, parent), textFunction_(std::move(textFunction)), header_(header),
      minutes_(std::move(minutes)), texts_(texts), column_(std::move(column))
{
}

bool FixedValueOptionalColumn::isSortable() const
{
    return false;
}

QVariant FixedValueOptionalColumn::headerData(Qt::Orientation, int role)
{
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // An empty header is replaced by the report column's own name, for the tooltip as well.
    return header_.isEmpty() ? column_.getHeaderName(common::ReportColumn::HeaderStyle::Normal, false) : header_;
}

QVariant FixedValueOptionalColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto group = std::dynamic_pointer_cast<db::WorkTimelineGroup>(entity);
    if (!group || !group->getAttendanceReportSettings(common::EntityQueryMethod::Current))
        return {};
    QString text;
    // -1 marks "nothing fixed", so a fixed 0 is still a real value and is formatted as a time.
    int minutes = -1;
    // The fallback doubles as a mode switch and is compared in translated form, so the caller's
    // text must equal this class's translation. The map keys are shared pointers, compared by
    // address: the row must hold the very group object used as key.
    if (fallbackText_ == tr("Uneditable"))
        text = texts_.value(group).value(column_);
    else if (minutes_)
        minutes = minutes_->value(group).value(column_, -1);

    switch (role) {
    case Qt::DisplayRole:
        if (!text.isEmpty())
            return text;
        if (minutes == -1)
            return textFunction_ ? textFunction_(entity) : fallbackText_;
        return common::WorktimeHelper::minutesToString(minutes, true);
    case Qt::EditRole:
        // Yields -1 when no minutes are fixed, and also in text mode, where minutes are never
        // looked up.
        return minutes;
    default:
        return {};
    }
}

} // namespace sarvik::client::core
