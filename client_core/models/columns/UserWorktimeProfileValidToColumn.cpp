/*
 * Tells how long a user's present worktime profile applies. If there is none today, it searches
 * the assignments that start later and shows the earliest start, so the cell says when the gap
 * closes. The date of today is read once and serves both the lookup and the search.
 */
#include "models/columns/UserWorktimeProfileValidToColumn.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/HandlePredicate.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorktimeProfile.h"

#include <algorithm>

namespace sarvik::client::core {

UserWorktimeProfileValidToColumn::UserWorktimeProfileValidToColumn(QObject* parent)
    : EntityModelColumn(tr("Valid to"), parent)
{
}

QVariant UserWorktimeProfileValidToColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto user = std::dynamic_pointer_cast<db::User>(entity);
    if (!user || role != Qt::DisplayRole)
        return {};
    const QDate today = QDate::currentDate();
    const QString format = common::DateTimeFormats::defaultDateFormat;
    const auto onToday = common::WorktimeHelper::getWorktimeProfileRelationOnDate(user, today);
    if (onToday.first) {
        // A missing relation and a relation without an end date both become an invalid date here,
        // and so read "(unlimited)".
        const QDate validTo = onToday.second ? onToday.second->getValidTo() : QDate();
        return validTo.isValid() ? validTo.toString(format) : tr("(unlimited)");
    }

    // No profile today: until when, counted to the first assignment to come.
    using Relation = db::UserWorktimeProfileRelation;
    // The comparison is strict: an assignment has to start tomorrow or later to count as coming.
    const common::HandlePredicate<db::HandleType::UserWorktimeProfileRelation_WorktimeProfilesHandle> coming(
        common::Predicate(common::Predicate::Greater, Relation::ValidFrom, today));
    const auto future = user->getManyWorktimeProfiles<1>(coming, common::RelationQueryMethod::Current,
                                                         common::EntityQueryMethod::Current);
    // Of assignments starting on 1 May and 1 September the one of 1 May is taken. With none to
    // come the result is the end iterator, which the next test catches before it is dereferenced.
    const auto first = std::min_element(future.cbegin(), future.cend(), [](const auto& a, const auto& b) {
        return a.second->getValidFrom() < b.second->getValidFrom();
    });
    if (first == future.cend())
        return tr("(not set)");
    return tr("(not set) until %1").arg(first->second->getValidFrom().toString(format));
}

} // namespace sarvik::client::core
