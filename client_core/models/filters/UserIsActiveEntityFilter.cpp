/*
 * Filters users by a three-way choice in a combo box, read afresh for each row. The static helpers
 * fill and read such a box, so that other filters can share the same convention. Nothing here
 * listens to the box.
 */
#include "models/filters/UserIsActiveEntityFilter.h"

#include "sarvik/db/User.h"

#include <QComboBox>
#include <QIcon>

namespace sarvik::client::core {

UserIsActiveEntityFilter::UserIsActiveEntityFilter(QComboBox* comboBox, QObject* parent)
    : EntityModelFilter(parent), comboBox(comboBox)
{
}

void UserIsActiveEntityFilter::initComboBox(QComboBox* comboBox)
{
    // The number stored with each item carries the meaning, not its position or its translated
    // text.
    comboBox->addItem(QIcon(), tr("Not filtered"), 0);
    comboBox->addItem(QIcon(), tr("Active only"), 1);
    comboBox->addItem(QIcon(), tr("Inactive only"), 2);
    comboBox->setCurrentIndex(0);
}

std::optional<bool> UserIsActiveEntityFilter::getIsActiveFilter(QComboBox* comboBox)
{
    if (!comboBox)
        return std::nullopt;
    // A box without a current item gives an invalid QVariant, which toInt() turns into 0, so
    // nothing is filtered.
    switch (comboBox->currentData().toInt()) {
    case 1:
        return true;
    case 2:
        return false;
    default:
        return std::nullopt;
    }
}

bool UserIsActiveEntityFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    const auto wanted = getIsActiveFilter(comboBox);
    const auto* user = dynamic_cast<const db::User*>(entity.get());
    // A null entity or one that is not a user fails the cast and passes.
    return !wanted || !user || user->getIsActive() == *wanted;
}

bool UserIsActiveEntityFilter::isFilterEmpty()
{
    return false;
}

} // namespace sarvik::client::core
