#include "widgets/EntityIconLabel.h"

#include "models/AbstractEntityModel.h"
#include "models/CustomRoles.h"

#include "sarvik/db/Entity.h"

#include <QImage>

namespace sarvik::client {

EntityIconLabel::EntityIconLabel(QWidget* parent) : ImageLabel(parent)
{
    setMinimumSize(24, 24);
}

void EntityIconLabel::setEntity(const std::shared_ptr<db::Entity>& newEntity,
                                const std::shared_ptr<core::IAlertsManager>& alerts)
{
    entity = newEntity;
    if (!entity)
        return;
    const QString path =
        AbstractEntityModel::dataByEntity(entity, entity->getType(), IconPathRole, alerts.get()).toString();
    setImage(QPixmap::fromImage(QImage(path)));
}

std::optional<db::EntityType> EntityIconLabel::getEntityType() const
{
    if (!entity)
        return std::nullopt;
    return entity->getType();
}

} // namespace sarvik::client
