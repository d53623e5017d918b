#pragma once

#include <QWidget>

#include <memory>

namespace sarvik::db {
class Door;
}

namespace sarvik::client {

namespace Ui {
class DoorDataLineWidget;
}

// One door of a controller on one line: name, direction and kind, the
// profile in force with its colour, and a button asking for its datasheet.
// Filled once; the controller datasheet rebuilds it on reload.
class DoorDataLineWidget : public QWidget
{
    Q_OBJECT

public:
    DoorDataLineWidget(std::shared_ptr<db::Door> door, QWidget* parent = nullptr);
    ~DoorDataLineWidget() override;

signals:
    void doorDatasheetRequested(std::shared_ptr<db::Door> door);

public slots:
    void openDoorDatasheet();

private:
    void fillFromDoor();

    Ui::DoorDataLineWidget* ui;
    std::shared_ptr<db::Door> door;
};

} // namespace sarvik::client
