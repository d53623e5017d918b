/*
 * Sums up a worktime profile's overtime rules in one phrase. The next control date splits the
 * cases: without one the overtime settings decide the text, with one the kind of balance control
 * does.
 */
#include "models/columns/WorktimeProfileOvertimeColumn.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/OvertimeTimelineGroup.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeProfile.h"

namespace sarvik::client::core {

WorktimeProfileOvertimeColumn::WorktimeProfileOvertimeColumn(QObject* parent)
    : EntityModelColumn(tr("Overtime"), parent)
{
}

QVariant WorktimeProfileOvertimeColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (role != Qt::DisplayRole)
        return {};
    if (!entity)
        return tr("No overtime");
    const auto profile = std::dynamic_pointer_cast<db::WorktimeProfile>(entity);
    if (!profile)
        return {};
    // Without a control date, the overtime permission is tested before the timelines, so a profile
    // that forbids overtime reads "No overtimes" even if it has timelines.
    if (profile->getNextControlDate().isNull()) {
        if (!profile->getOvertimeAllowed())
            return tr("No overtimes");
        return profile->getOvertimes(common::EntityQueryMethod::Current).isEmpty() ? tr("Simple overtime handling")
                                                                                   : tr("Custom overtime timelines");
    }
    if (profile->getWorktimeControlUnit() == db::WorktimeProfileWorktimeControlUnit::Continuous)
        return tr("Continous balance");
    // The row is a profile and not a person, so a null user is passed; the end of the interval for
    // today's date becomes the "next" date.
    const auto period =
        common::WorktimeHelper::getBalanceInterval(QDate::currentDate(), profile, std::shared_ptr<db::User>(), false);
    const QString lastDay = period.second.toString(common::DateTimeFormats::defaultDateFormat);
    return tr("Periodic control (next: %1)").arg(lastDay);
}

} // namespace sarvik::client::core
