#pragma once

#include "porvane_client_core_export.h"

#include "openers/EventContextMenu.h"

#include <QList>
#include <QMap>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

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
class MonitorAlertsRowView;
}

// One row of as many alert cards as fit, for the alerts on the filter's
// doors and controllers; "Show more" while more of them are open.
class PORVANE_CLIENT_CORE_EXPORT MonitorAlertsRowView : public QWidget
{
    Q_OBJECT

public:
    MonitorAlertsRowView(std::shared_ptr<core::IAlertsManager> alertsManager, EventContextMenu::Services menuServices,
                         const QList<int>& doorIds, const QList<int>& controllerIds, QWidget* parent = nullptr);
    // No lists: every alert.
    MonitorAlertsRowView(std::shared_ptr<core::IAlertsManager> alertsManager, EventContextMenu::Services menuServices,
                         const std::optional<QList<int>>& doorIds, const std::optional<QList<int>>& controllerIds,
                         QWidget* parent = nullptr);
    MonitorAlertsRowView(std::shared_ptr<core::IAlertsManager> alertsManager, EventContextMenu::Services menuServices,
                         std::shared_ptr<sarvik::db::MonitorProfile> monitorProfile, QWidget* parent = nullptr);
    ~MonitorAlertsRowView() override;

    void init();
    // An empty list keeps the stored one; none shows every alert.
    void refresh(std::optional<QList<int>> doorIds, std::optional<QList<int>> controllerIds);
    int getCardCount() const;

signals:
    void showMore();

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onAlertsChanged(std::shared_ptr<sarvik::common::EventProjection> event);
    void onAlertDismissed(std::shared_ptr<sarvik::common::EventProjection> event);
    void dismissAlert(int eventId);

private:
    void addEventCard(const std::shared_ptr<sarvik::common::EventProjection>& event);
    void clearCards();
    void refreshCards();
    void removeEventCard(int eventId);
    int displayedCardsPerRow() const;

    Ui::MonitorAlertsRowView* form;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    EventContextMenu::Services menuServices;
    std::shared_ptr<sarvik::db::MonitorProfile> monitorProfile;
    std::optional<QList<int>> doorIds = QList<int>();
    std::optional<QList<int>> controllerIds = QList<int>();
    QMap<int, MonitorAlertCard*> cards;
    // Fills the place of a dismissed card a little later.
    QTimer refreshTimer;
    int cardsPerRow = 3;
};

} // namespace sarvik::client
