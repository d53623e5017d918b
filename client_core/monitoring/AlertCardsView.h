#pragma once

#include "porvane_client_core_export.h"

#include "openers/EventContextMenu.h"

#include <QMap>
#include <QWidget>

#include <memory>

class QGridLayout;

namespace sarvik::common {
struct EventProjection;
}

namespace sarvik::db {
class MonitorProfile;
}

namespace sarvik::client {

class MonitorAlertCard;

namespace core {
class IAlertsManager;
}

namespace Ui {
class AlertCardsView;
}

// Every open alert as a card in a grid of a fixed number of columns, with
// an optional row limit; "Dismiss all" dismisses them one by one.
class PORVANE_CLIENT_CORE_EXPORT AlertCardsView : public QWidget
{
    Q_OBJECT

public:
    // A row limit of 0 leaves the rows unbounded; 0 columns puts the cards
    // in one unbounded row, which only a row limit lets fill.
    AlertCardsView(std::shared_ptr<core::IAlertsManager> alertsManager, EventContextMenu::Services menuServices,
                   std::shared_ptr<sarvik::db::MonitorProfile> monitorProfile, QWidget* parent, int rowLimit,
                   int columns);
    ~AlertCardsView() override;

    int getCardCount() const;

signals:
    void allCardsDismissed();

private slots:
    void onAlertsChanged(std::shared_ptr<sarvik::common::EventProjection> event);
    void onAlertDismissed(std::shared_ptr<sarvik::common::EventProjection> event);
    void dismissAlert(int eventId);

private:
    void addEventCard(const std::shared_ptr<sarvik::common::EventProjection>& event);
    void removeEventCard(int eventId);
    void clearCards();
    void refreshCards();
    int getCardInsertRow(int index) const;
    int getCardInsertColumn(int index) const;
    bool shouldCreateCard(int row, int column) const;

    Ui::AlertCardsView* form;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    EventContextMenu::Services menuServices;
    std::shared_ptr<sarvik::db::MonitorProfile> monitorProfile;
    QMap<int, MonitorAlertCard*> cards;
    int rowLimit = 0;
    int columns = 0;
    QGridLayout* grid = nullptr;
};

} // namespace sarvik::client
