/*
 * Turns the ticks of the user and department selector into the ids a report covers, and ids back
 * into ticks. updateParams reads the report period from the same parameters it fills, so the dates
 * have to be there first. Ticked departments are resolved to their members day by day, and in
 * department mode their own ids are kept as well, which lets updateWidget tick the departments
 * again.
 */
#include "reports/params/ReportUserParamProvider.h"

#include "reports/params/IReportParamProviderMeta.h"
#include "selectors/DepartmentUserSelectorModel.h"

#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/CheckedItem.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_UserSelection.h"
#include "sarvik/db/User.h"

#include <QSet>

#include <stdexcept>

namespace sarvik::client {

namespace {

const char* const InvalidPeriod = "Invalid report date. Please init params with report date before using user "
                                  "selector. We need this because of historic departments";

// Wraps plain ids as checked items of one entity type, the form in which a saved selection holds
// its ticks.
db::CheckedItemArray entityItems(const QList<int>& ids, const QString& type)
{
    QList<db::CheckedItem> items;
    for (const int id : ids) {
        db::CheckedItem item(0);
        item.setIsEntity(true);
        item.setEntityId(id);
        item.setEntityType(type);
        items.append(item);
    }
    db::CheckedItemArray array(0);
    array.setItems(items);
    return array;
}

} // namespace

ReportUserParamProvider::ReportUserParamProvider(std::shared_ptr<EntityManager> manager,
                                                 std::shared_ptr<core::IAuthContext> authContext, QWidget* parent)
    : MultipleUserReportFilterWidget(std::move(manager), std::move(authContext),
                                     common::AdminAccessLevelFlag::BasicReportsPage, parent)
{
    setMinimumHeight(215);
}

QWidget* ReportUserParamProvider::asWidget()
{
    return this;
}

void ReportUserParamProvider::updateParams(common::WorktimeReportParams& params)
{
    // Cleared in either mode, so that departments of an earlier choice don't stay beside ticked
    // users.
    params.departmentIds_.clear();
    params.userIds_ = getSelectedUserIds(params);
    if (isInDepartmentMode())
        params.departmentIds_ = getSelectedDepartmentIds();
}

void ReportUserParamProvider::updateWidget(const common::WorktimeReportParams& params)
{
    db::SavedFilterFilter filter(0);
    auto selection = filter.initUserSelection();
    // Departments win over users: the user ids stored beside them are only the members worked out
    // from these departments.
    if (!params.departmentIds_.isEmpty())
        selection->setSelectedDepartments(entityItems(params.departmentIds_, db::toString(db::EntityType::Department)));
    else
        selection->setSelectedUsers(entityItems(params.userIds_, db::toString(db::EntityType::User)));
    restore(filter);
}

void ReportUserParamProvider::initConnectionsImpl()
{
    // ReportParamArea listens to this signal of meta and passes it to the dialog.
    connect(this, &MultipleUserReportFilterWidget::filtersChanged, meta, &IReportParamProviderMeta::filterUpdated);
}

QPair<QDate, QDate> ReportUserParamProvider::getReportInterval(const common::WorktimeReportParams& params) const
{
    // Both dates must be valid and in order; a single day, with start equal to end, is accepted.
    if (params.startDate_.isValid() && params.endDate_.isValid() && params.endDate_ >= params.startDate_)
        return {params.startDate_, params.endDate_};
    throw std::runtime_error(InvalidPeriod);
}

QList<int> ReportUserParamProvider::getSelectedUserIds(const common::WorktimeReportParams& params) const
{
    // With neither date set, membership is taken as of today; with only one set, getReportInterval
    // throws.
    QPair<QDate, QDate> period{QDate::currentDate(), QDate::currentDate()};
    if (params.startDate_.isValid() || params.endDate_.isValid())
        period = getReportInterval(params);
    // A set, since a user comes up once per day and perhaps in several departments.
    QSet<int> ids;
    for (const auto& entity : getDepartmentUserModel()->getCheckedEntities()) {
        if (const auto department = std::dynamic_pointer_cast<db::Department>(entity)) {
            // Both ends count: for the 1st to the 3rd there are three lookups, and a member who
            // left after the 1st is still included.
            for (QDate day = period.first; day <= period.second; day = day.addDays(1))
                for (const auto& user : common::WorktimeHelper::getUsersInDepartmentAt(department, day))
                    ids.insert(user->getId());
        } else if (std::dynamic_pointer_cast<db::User>(entity)) {
            ids.insert(entity->getId());
        }
    }
    // The order of the ids is unspecified, as they come from a hash set.
    return ids.values();
}

} // namespace sarvik::client
