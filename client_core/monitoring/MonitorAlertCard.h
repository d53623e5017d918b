#pragma once

#include "porvane_client_core_export.h"

#include "openers/EventContextMenu.h"

#include <QWidget>

#include <memory>

namespace sarvik::db {
class ACU;
class Door;
class Event;
class User;
class WorktimeTerminal;
} // namespace sarvik::db

namespace sarvik::client {

namespace core {
class IAlertsManager;
}

namespace Ui {
class MonitorAlertCard;
}

// One open alarm of the session's alerts manager: its description and time
// in a red header, the user and the place below, and the object menu of the
// event's door, user, terminal and controller. It never removes itself:
// dismissal is asked through dismissEvent.
class PORVANE_CLIENT_CORE_EXPORT MonitorAlertCard : public QWidget
{
    Q_OBJECT

public:
    MonitorAlertCard(std::shared_ptr<core::IAlertsManager> alertsManager, EventContextMenu::Services menuServices,
                     int eventId, QWidget* parent = nullptr);
    ~MonitorAlertCard() override;

    std::shared_ptr<sarvik::db::Event> getEvent() const;
    // Texts follow the new event; the menu keeps the entities read at construction.
    void setEvent(std::shared_ptr<sarvik::db::Event> event);
    // The width a card takes in the views, that sets how many go in a row.
    static constexpr int WidthUnit = 390;

    int getEventId() const { return eventId; }
    // Out of its view at once; deleted once control is back in the event
    // loop, or after its own menu closes when that is what is running (an
    // alert that comes in meanwhile makes the views build their cards again).
    void discard();

signals:
    void dismissEvent(int eventId);

protected:
    void initUi();
    void initEventValues();

private:
    void showActionsMenu();
    QString locationText();

    Ui::MonitorAlertCard* form;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    EventContextMenu::Services menuServices;
    // Kept apart from the event: a card whose alert is already gone still
    // dismisses its own alert.
    const int eventId;
    std::shared_ptr<sarvik::db::Event> event;
    std::shared_ptr<sarvik::db::ACU> controller;
    std::shared_ptr<sarvik::db::WorktimeTerminal> terminal;
    std::shared_ptr<sarvik::db::Door> door;
    std::shared_ptr<sarvik::db::User> user;
    bool menuOpen = false;
    bool discardPending = false;
};

} // namespace sarvik::client
