/*
 * Judges a guest type by the active state of its guests, with the choice read from the combo box
 * on each call. Rows of another type pass, as does everything while the box asks for nothing.
 */
#include "models/filters/GuestTypeIsActiveUserEntityFilter.h"

#include "models/filters/UserIsActiveEntityFilter.h"

#include "sarvik/db/GuestType.h"
#include "sarvik/db/User.h"

#include <algorithm>

namespace sarvik::client::core {

GuestTypeIsActiveUserEntityFilter::GuestTypeIsActiveUserEntityFilter(QComboBox* comboBox, QObject* parent)
    : EntityModelFilter(parent), comboBox(comboBox)
{
}

bool GuestTypeIsActiveUserEntityFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    const auto wanted = UserIsActiveEntityFilter::getIsActiveFilter(comboBox);
    const auto* owner = dynamic_cast<const db::GuestType*>(entity.get());
    if (!wanted || !owner)
        return true;
    const auto users = owner->getGuests();
    // A guest type without guests passes under either choice, since all_of is true for an empty
    // range. A null guest makes its type fail.
    return std::all_of(users.begin(), users.end(),
                       [&](const std::shared_ptr<db::User>& user) { return user && user->getIsActive() == *wanted; });
}

bool GuestTypeIsActiveUserEntityFilter::isFilterEmpty()
{
    return false;
}

} // namespace sarvik::client::core
