#pragma once

#include "maps/MapObject.h"

namespace sarvik::common {
struct EventProjection;
}

namespace sarvik::client {

// The red ring around a door object while its door has an open alarm. Its
// own position is an offset from the owner's; it cannot be picked.
class PORVANE_CLIENT_CORE_EXPORT AlertCircle : public MapObject
{
    Q_OBJECT

public:
    AlertCircle(std::shared_ptr<db::Map> map, MapObject* owner, std::shared_ptr<common::EventProjection> alert,
                int radius);
    ~AlertCircle() override;

    void paint(QPainter& painter) override;
    bool writeToMap(std::shared_ptr<db::Map> map) override;

    MapObject* owner() const;
    std::shared_ptr<common::EventProjection> alert() const;
    int radius() const;
    void setRadius(int radius);
    int ownerEntityId() const;
    // The drawn radius at the current size step, image pixels.
    int drawnRadius() const;

private:
    int ringRadius;
    MapObject* ringOwner;
    std::shared_ptr<common::EventProjection> ringAlert;
};

} // namespace sarvik::client
