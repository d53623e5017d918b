#include "maps/ACUMapObject.h"

#include "helpers/ACUHelper.h"
#include "injection/InjectorHelper.h"
#include "maps/MapPictureCache.h"
#include "maps/MapWidget.h"
#include "session/IAuthContext.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapACURelation.h"

#include <QMenu>
#include <QPointer>

namespace sarvik::client {

namespace {

enum Code { Delete = 1024, Datasheet = 1027, DefaultColour = 1032, PickColour = 1033 };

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
    const bool allowed = InjectorHelper::getInstance()->get<core::IAuthContext>()->requirePrivilege(
        common::Privilege::of<common::IDoorsAndMapsPage>(), db::AdminPrivilegeAccessLevel::FullAccess);
    QMenu menu;
    const auto add = [](QMenu& to, const QString& text, int code) { to.addAction(text)->setData(code); };
    if (allowed && widget && widget->isEditable()) {
        add(menu, tr("Delete controller from map"), Delete);
        QMenu* customization = menu.addMenu(tr("Customization"));
        add(*customization, tr("(Default color)"), DefaultColour);
        add(*customization, tr("Pick color"), PickColour);
    }
    add(menu, tr("Controller datasheet"), Datasheet);
    const QPointer<ACUMapObject> self(this);
    QAction* chosen = menu.exec(globalPosition);
    if (!self)
        return;
    emit contextMenuExecuted(this);
    const int code = chosen ? chosen->data().toInt() : 0;
    if (code == Datasheet)
        ACUHelper::openACUDatasheet(entityId(), acuEntity->getName(), {});
    if (!allowed)
        return;
    if (code == Delete && widget) {
        widget->removeMapObject(this);
        emit widget->unsavedChanges(true);
    } else if (code == DefaultColour) {
        setColorization(0);
    } else if (code == PickColour) {
        pickColor(tr("ACU color"));
    }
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
