/*
 * Names the worktime profile a user has now, or failing that the one that comes next, both asked
 * of WorktimeHelper on each display call.
 */
#include "models/columns/UserWorktimeProfileNameColumn.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeProfile.h"

namespace sarvik::client::core {

UserWorktimeProfileNameColumn::UserWorktimeProfileNameColumn(QObject* parent) : EntityModelColumn(tr("Profile"), parent)
{
}

QVariant UserWorktimeProfileNameColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    // The cast gives null for a null row as well as for another entity type, so one test covers
    // both.
    const auto user = std::dynamic_pointer_cast<db::User>(entity);
    if (!user || role != Qt::DisplayRole)
        return {};
    const auto name = [](const std::shared_ptr<db::WorktimeProfile>& profile) {
        return common::Localizer::localize(profile->getName(), QStringLiteral("WorktimeProfile"), {});
    };
    if (const auto current = common::WorktimeHelper::getCurrentWorktimeProfile(user))
        return name(current);
    // With a coming profile "Night" the cell reads "(not set - next: Night)".
    if (const auto next = common::WorktimeHelper::getNextWorktimeProfile(user))
        return tr("(not set - next: %1)").arg(name(next));
    return tr("(not set)");
}

} // namespace sarvik::client::core
