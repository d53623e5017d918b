/*
 * Filters users by whether they are anonymous, following the same three-way combo box convention
 * as UserIsActiveEntityFilter. The box is read at each question, so no choice is stored here.
 */
#include "models/filters/UserIsAnonymousEntityFilter.h"

#include "models/filters/UserIsActiveEntityFilter.h"

#include "sarvik/db/User.h"

#include <QComboBox>
#include <QIcon>

namespace sarvik::client::core {

UserIsAnonymousEntityFilter::UserIsAnonymousEntityFilter(QComboBox* comboBox, QObject* parent)
    : EntityModelFilter(parent), comboBox(comboBox)
{
}

void UserIsAnonymousEntityFilter::initComboBox(QComboBox* comboBox)
{
    // The data values must stay 0, 1 and 2, because the shared reader below knows only these.
    comboBox->addItem(QIcon(), tr("Not filtered"), 0);
    comboBox->addItem(QIcon(), tr("Anonymous only"), 1);
    comboBox->addItem(QIcon(), tr("Identified only"), 2);
    comboBox->setCurrentIndex(0);
}

std::optional<bool> UserIsAnonymousEntityFilter::getIsAnonymousFilter(QComboBox* comboBox)
{
    // Only the number is interpreted there, so 1 means true here too, which is "Anonymous only",
    // and 2 means false.
    return UserIsActiveEntityFilter::getIsActiveFilter(comboBox);
}

bool UserIsAnonymousEntityFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    const auto wanted = getIsAnonymousFilter(comboBox);
    const auto* user = dynamic_cast<const db::User*>(entity.get());
    return !wanted || !user || user->getIsAnonymous() == *wanted;
}

bool UserIsAnonymousEntityFilter::isFilterEmpty()
{
    return false;
}

} // namespace sarvik::client::core
