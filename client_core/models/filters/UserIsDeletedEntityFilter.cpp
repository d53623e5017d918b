/*
 * Hides users whose historic end date is valid, until the check box is checked. The box's state
 * changes are passed on as invalidated().
 */
#include "models/filters/UserIsDeletedEntityFilter.h"

#include "sarvik/db/User.h"

#include <QCheckBox>

namespace sarvik::client::core {

UserIsDeletedEntityFilter::UserIsDeletedEntityFilter(QCheckBox* checkBox, QObject* parent) : EntityModelFilter(parent)
{
    setCheckBox(checkBox);
}

void UserIsDeletedEntityFilter::setCheckBox(QCheckBox* box)
{
    // The box is stored before the signal, so that listeners filtering at once read the new one.
    // With null every row passes, and no signal is sent.
    checkBox = box;
    if (!box)
        return;
    connect(box, &QCheckBox::stateChanged, this, &EntityModelFilter::invalidated);
    Q_EMIT invalidated();
}

bool UserIsDeletedEntityFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    const auto* user = dynamic_cast<const db::User*>(entity.get());
    return !checkBox || !user || checkBox->isChecked() || !user->getHistoricValidTo().isValid();
}

bool UserIsDeletedEntityFilter::isFilterEmpty()
{
    return false;
}

} // namespace sarvik::client::core
