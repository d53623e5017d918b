/*
 * Narrows a department user selector to the users of one balance period's worktime profile. The
 * constructor attaches a filter to the user model, and a selected period reconfigures that filter
 * before the model filters again.
 */
#include "reports/params/BalanceReportUserProvider.h"

#include "models/filters/WorktimeProfileUserFilter.h"
#include "selectors/DepartmentUserSelectorModel.h"

#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/WorktimeProfile.h"

namespace sarvik::client {

BalanceReportUserProvider::BalanceReportUserProvider(std::shared_ptr<EntityManager> manager,
                                                     std::shared_ptr<core::IAuthContext> authContext, QWidget* parent)
    : WithHandledCategory(std::move(manager), std::move(authContext), parent),
      profileFilter(new WorktimeProfileUserFilter(this)), userModel(getDepartmentUserModel())
{
    userModel->addEntityFilter(profileFilter, core::EntityModel::Manual, -1);
}

int BalanceReportUserProvider::verticalStretch() const
{
    return 1;
}

void BalanceReportUserProvider::onPeriodSelected(std::shared_ptr<db::BalancePeriod> period)
{
    // A null period leaves the previous department date and filter settings in place.
    if (!period)
        return;
    setDepartmentValidity(getValidClosingDate(period));
    profileFilter->setDepartmentMode(isInDepartmentMode());
    profileFilter->setWorktimeProfile(period->getWorktimeProfile(common::EntityQueryMethod::Current));
    profileFilter->setBalancePeriod(period);
    // Comes after the setters so that the pass sees the new mode, profile and period.
    userModel->invalidateFilterRecursive(QModelIndex());
}

// A period without a valid closing date is taken at today's date.
QDate BalanceReportUserProvider::getValidClosingDate(const std::shared_ptr<db::BalancePeriod>& period) const
{
    const QDate closing = period->getClosingDate();
    return closing.isValid() ? closing : QDate::currentDate();
}

} // namespace sarvik::client
