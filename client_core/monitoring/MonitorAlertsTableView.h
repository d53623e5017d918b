#pragma once

#include "porvane_client_core_export.h"

#include "openers/EventContextMenu.h"

#include <QList>
#include <QMap>
#include <QWidget>

#include <memory>
#include <optional>

namespace sarvik::common {
struct EventProjection;
}

namespace sarvik::client {

class MonitorAlertCard;

namespace core {
class IAlertsManager;
}

namespace Ui {
class MonitorAlertsTableView;
}

// Every alert on the filter's doors and controllers as a card, in as many
// columns as fit or, in vertical mode, in one column.
class PORVANE_CLIENT_CORE_EXPORT MonitorAlertsTableView : public QWidget
{
    Q_OBJECT

public:
    MonitorAlertsTableView(std::shared_ptr<core::IAlertsManager> alertsManager, EventContextMenu::Services menuServices,
                           const QList<int>& doorIds, const QList<int>& controllerIds, QWidget* parent = nullptr);
    // No lists: every alert.
    MonitorAlertsTableView(std::shared_ptr<core::IAlertsManager> alertsManager, EventContextMenu::Services menuServices,
                           std::optional<QList<int>> doorIds, std::optional<QList<int>> controllerIds,
                           QWidget* parent = nullptr);
    ~MonitorAlertsTableView() override;

    // An empty list keeps the stored one; none shows every alert.
    void refresh(std::optional<QList<int>> doorIds, std::optional<QList<int>> controllerIds);
    void setVerticalMode(bool vertical);
    int getCardCount() const;

signals:
    void showLess();

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onAlertsChanged(std::shared_ptr<sarvik::common::EventProjection> event);
    void onAlertDismissed(std::shared_ptr<sarvik::common::EventProjection> event);

private:
    void addEventCard(const std::shared_ptr<sarvik::common::EventProjection>& event);
    void removeEventCard(int eventId);
    void removeEventCards(const QList<int>& eventIds);
    void reorderCards();
    void place(MonitorAlertCard* card, int index);
    int displayedCardsPerRow() const;

    Ui::MonitorAlertsTableView* form;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    EventContextMenu::Services menuServices;
    std::optional<QList<int>> doorIds;
    std::optional<QList<int>> controllerIds;
    QMap<int, MonitorAlertCard*> cards;
    bool verticalMode = false;
    int cardsPerRow = 3;
};

} // namespace sarvik::client
