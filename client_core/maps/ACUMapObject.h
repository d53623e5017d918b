#pragma once

#include "maps/MapEntity.h"

#include <QPair>

namespace sarvik::db {
class ACU;
class MapACURelation;
} // namespace sarvik::db

namespace sarvik::client {

// A controller placed on a floor map, with removal, colour and datasheet in
// its context menu.
class PORVANE_CLIENT_CORE_EXPORT ACUMapObject : public MapEntity
{
    Q_OBJECT

public:
    using ACUAndRelation = QPair<std::shared_ptr<db::ACU>, db::MapACURelation>;

    ACUMapObject(MapWidget* widget, std::shared_ptr<db::Map> map, const ACUAndRelation& acu, QPixmap picture, int x,
                 int y);
    ~ACUMapObject() override;

    bool writeToMap(std::shared_ptr<db::Map> map) override;
    void setPosition(int x, int y) override;
    int entityId() const override;
    void showContextMenu(MapWidget* widget, const QPoint& globalPosition) override;
    void storeColorization(int value) override;
    int entityType() const override;

    std::shared_ptr<db::ACU> acu() const;
    db::MapACURelation relation() const;

private:
    std::shared_ptr<db::ACU> acuEntity;
    std::shared_ptr<db::MapACURelation> acuRelation;
};

} // namespace sarvik::client
