#include "maps/ACUMapObject.h"

#include "helpers/ACUHelper.h"
#include "maps/MapPictureCache.h"
#include "maps/MapWidget.h"

#include "sarvik/db/ACU.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapACURelation.h"
#include "openers/AcuOpeners.h"

#include <QMenu>

namespace sarvik::client {

namespace {

} // namespace

ACUMapObject::ACUMapObject(MapWidget* widget, std::shared_ptr<db::Map> map, const ACUAndRelation& acu, QPixmap picture,
                           int x, int y)
    : MapEntity(widget, std::move(map), std::move(picture), x, y), acuEntity(acu.first),
      acuRelation(std::make_shared<db::MapACURelation>(acu.second))
{
    setLabel(acuEntity ? acuEntity->getName() : QString());
    MapEntity::setPosition(acuRelation->getPosX(), acuRelation->getPosY());
    setMask(MapPictureCache::image(QStringLiteral(":/images/doors/acu_mask.png")));
    setColorization(unsigned(acuRelation->getColorization()));
}

ACUMapObject::~ACUMapObject() = default;

bool ACUMapObject::writeToMap(std::shared_ptr<db::Map> map)
{
    acuEntity->setOrReplaceMap(map, std::make_shared<db::MapACURelation>(*acuRelation));
    return true;
}

void ACUMapObject::setPosition(int newX, int newY)
{
    MapEntity::setPosition(newX, newY);
    acuRelation->setPosX(newX);
    acuRelation->setPosY(newY);
}

int ACUMapObject::entityId() const
{
    return acuEntity ? acuEntity->getId() : -1;
}

void ACUMapObject::showContextMenu(MapWidget* widget, const QPoint& globalPosition)
{
    setMapWidget(widget);
    QMenu menu;
    MenuActions actions;
    addEditingEntries(menu, actions, tr("Delete controller from map"), tr("ACU color"), [this, widget] {
        widget->removeMapObject(this);
        emit widget->unsavedChanges(true);
    });
    actions.insert(menu.addAction(tr("Controller datasheet")),
                   [this] { AcuOpeners::openACUDatasheet(entityId(), acuEntity->getName(), {}); });
    runMenu(menu, actions, globalPosition);
}

void ACUMapObject::storeColorization(int value)
{
    acuRelation->setColorization(value);
}

int ACUMapObject::entityType() const
{
    return 0;
}

std::shared_ptr<db::ACU> ACUMapObject::acu() const
{
    return acuEntity;
}

db::MapACURelation ACUMapObject::relation() const
{
    return *acuRelation;
}

} // namespace sarvik::client
