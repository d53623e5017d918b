#include "settings/DoorDataLineWidget.h"

#include "sarvik/db/Door.h"

namespace sarvik::client {

// Not filled yet.
DoorDataLineWidget::DoorDataLineWidget(std::shared_ptr<db::Door> door, QWidget* parent)
    : QWidget(parent), ui(nullptr), door(std::move(door))
{
}

DoorDataLineWidget::~DoorDataLineWidget() = default;

void DoorDataLineWidget::openDoorDatasheet()
{
    emit doorDatasheetRequested(door);
}

void DoorDataLineWidget::fillFromDoor() {}

} // namespace sarvik::client
