/*
 * Tells since when a user's present worktime profile applies. If there is none today, the user's
 * ended assignments are searched and the latest end date is shown with a "not set" text. Both
 * paths compare against the same date, read once per call.
 */
#include "models/columns/UserWorktimeProfileValidFromColumn.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/HandlePredicate.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorktimeProfile.h"

#include <algorithm>

namespace sarvik::client::core {

UserWorktimeProfileValidFromColumn::UserWorktimeProfileValidFromColumn(QObject* parent)
    : EntityModelColumn(tr("Valid from"), parent)
{
}

QVariant UserWorktimeProfileValidFromColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto user = std::dynamic_pointer_cast<db::User>(entity);
    if (!user || role != Qt::DisplayRole)
        return {};
    const QDate today = QDate::currentDate();
    const QString format = common::DateTimeFormats::defaultDateFormat;
    const auto onToday = common::WorktimeHelper::getWorktimeProfileRelationOnDate(user, today);
    // The profile decides the branch, not its relation: a profile that comes without a relation
    // gives an empty text and skips the search below.
    if (onToday.first)
        return onToday.second ? onToday.second->getValidFrom().toString(format) : QString();

    // No profile today: since when, counted from the last assignment that ended.
    using Relation = db::UserWorktimeProfileRelation;
    // An assignment without an end date has not ended, hence the null test. One that ends today is
    // not matched either, as the comparison is strict.
    const common::HandlePredicate<db::HandleType::UserWorktimeProfileRelation_WorktimeProfilesHandle> ended(
        common::Predicate(common::Predicate::IsNotNull, Relation::ValidTo)
        && common::Predicate(common::Predicate::Less, Relation::ValidTo, today));
    const auto past = user->getManyWorktimeProfiles<1>(ended, common::RelationQueryMethod::Current,
                                                       common::EntityQueryMethod::Current);
    const auto last = std::max_element(past.cbegin(), past.cend(), [](const auto& a, const auto& b) {
        return a.second->getValidTo() < b.second->getValidTo();
    });
    // max_element returns the end iterator for an empty list, so this test must come before last
    // is dereferenced.
    if (last == past.cend())
        return tr("(not set)");
    return tr("(not set) from %1").arg(last->second->getValidTo().toString(format));
}

} // namespace sarvik::client::core
