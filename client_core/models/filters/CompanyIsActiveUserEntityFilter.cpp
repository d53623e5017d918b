/*
 * Filters visitor companies by the active state of their users. The wanted state is read from the
 * combo box on each test and not stored, so the box must outlive the filter's use.
 */
#include "models/filters/CompanyIsActiveUserEntityFilter.h"

#include "models/filters/UserIsActiveEntityFilter.h"

#include "sarvik/db/VisitorCompany.h"
#include "sarvik/db/User.h"

#include <algorithm>

namespace sarvik::client::core {

CompanyIsActiveUserEntityFilter::CompanyIsActiveUserEntityFilter(QComboBox* comboBox, QObject* parent)
    : EntityModelFilter(parent), comboBox(comboBox)
{
}

bool CompanyIsActiveUserEntityFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    const auto wanted = UserIsActiveEntityFilter::getIsActiveFilter(comboBox);
    const auto* owner = dynamic_cast<const db::VisitorCompany*>(entity.get());
    if (!wanted || !owner)
        return true;
    const auto users = owner->getUsers();
    // One active and one inactive user fail both choices, while a company without users passes
    // both, as all_of is true for an empty list.
    return std::all_of(users.begin(), users.end(),
                       [&](const std::shared_ptr<db::User>& user) { return user && user->getIsActive() == *wanted; });
}

bool CompanyIsActiveUserEntityFilter::isFilterEmpty()
{
    return false;
}

} // namespace sarvik::client::core
