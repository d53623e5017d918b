/*
 * Keeps a single row of alert cards in step with the alerts manager. A new alert, a changed filter
 * or a width that fits another number of cards rebuilds the row through refreshCards. A dismissed
 * alert loses its card at once, and a single-shot timer rebuilds the row shortly after. The cards
 * map, keyed by event id, holds what is on display and is what the row limit is checked against.
 */
#include "monitoring/MonitorAlertsRowView.h"
#include "ui_MonitorAlertsRowView.h"

#include "helpers/EventHelper.h"
#include "helpers/uihelper.h"
#include "monitoring/MonitorAlertCard.h"
#include "session/IAlertsManager.h"

#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/db/MonitorProfile.h"

#include <QResizeEvent>

namespace sarvik::client {

using details = core::details::IAlertsManagerMeta;

// Wraps the lists and delegates. An empty list stays an empty list here, which is not the same
// filter as no list.
MonitorAlertsRowView::MonitorAlertsRowView(std::shared_ptr<core::IAlertsManager> alertsManager,
                                           EventContextMenu::Services menuServices, const QList<int>& doorIds,
                                           const QList<int>& controllerIds, QWidget* parent)
    : MonitorAlertsRowView(std::move(alertsManager), std::move(menuServices), std::make_optional(doorIds),
                           std::make_optional(controllerIds), parent)
{
}

MonitorAlertsRowView::MonitorAlertsRowView(std::shared_ptr<core::IAlertsManager> alertsManager,
                                           EventContextMenu::Services menuServices,
                                           const std::optional<QList<int>>& doorIds,
                                           const std::optional<QList<int>>& controllerIds, QWidget* parent)
    : QWidget(parent), form(new Ui::MonitorAlertsRowView), alertsManager(std::move(alertsManager)),
      menuServices(std::move(menuServices)), doorIds(doorIds), controllerIds(controllerIds)
{
    init();
}

// Both filters start as the empty lists of their member initialisers, until refresh replaces them.
MonitorAlertsRowView::MonitorAlertsRowView(std::shared_ptr<core::IAlertsManager> alertsManager,
                                           EventContextMenu::Services menuServices,
                                           std::shared_ptr<db::MonitorProfile> monitorProfile, QWidget* parent)
    : QWidget(parent), form(new Ui::MonitorAlertsRowView), alertsManager(std::move(alertsManager)),
      menuServices(std::move(menuServices)), monitorProfile(std::move(monitorProfile))
{
    init();
}

MonitorAlertsRowView::~MonitorAlertsRowView()
{
    refreshTimer.stop();
    delete form;
}

void MonitorAlertsRowView::init()
{
    // Meant to run once, from the constructor: a second call would set up the form again and
    // connect each signal twice.
    form->setupUi(this);
    connect(alertsManager->signalObject(), &details::alertAdded, this, &MonitorAlertsRowView::onAlertsChanged);
    connect(alertsManager->signalObject(), &details::alertDismissed, this, &MonitorAlertsRowView::onAlertDismissed);
    connect(form->showMoreButton, &QPushButton::clicked, this, &MonitorAlertsRowView::showMore);
    refreshTimer.setSingleShot(true);
    refreshTimer.setInterval(500);
    connect(&refreshTimer, &QTimer::timeout, this, &MonitorAlertsRowView::refreshCards);
    uihelper::setStyleProperty(form->showMoreButton, "alerts", QStringLiteral("showmore"), true);
    refreshCards();
}

void MonitorAlertsRowView::refresh(std::optional<QList<int>> doors, std::optional<QList<int>> controllers)
{
    // The two filters are handled separately: doors {4} with an empty controller list changes the
    // doors to 4 and keeps the controllers as they were.
    if (!doors || !doors->isEmpty())
        doorIds = doors;
    if (!controllers || !controllers->isEmpty())
        controllerIds = controllers;
    refreshCards();
}

int MonitorAlertsRowView::getCardCount() const
{
    return cards.size();
}

void MonitorAlertsRowView::resizeEvent(QResizeEvent* event)
{
    // Whole cards only: at 390 pixels a card, a width of 1169 gives 2 and 1170 gives 3. Below 390
    // the result is 0, and the row then has no cards, just the button if an alert matches.
    // Rebuilding only on a changed count spares the cards during a drag of the window edge.
    const int fitting = event->size().width() / MonitorAlertCard::WidthUnit;
    if (fitting != cardsPerRow) {
        cardsPerRow = fitting;
        refreshCards();
    }
    QWidget::resizeEvent(event);
}

void MonitorAlertsRowView::onAlertsChanged(std::shared_ptr<common::EventProjection>)
{
    refreshCards();
}

void MonitorAlertsRowView::onAlertDismissed(std::shared_ptr<common::EventProjection> event)
{
    // A null event becomes id 0, which removeEventCard ignores; the rebuild still follows.
    // Starting a running timer begins its 500 ms again, so several quick dismissals end in one
    // rebuild.
    removeEventCard(event ? event->eventId : 0);
    refreshTimer.start();
}

void MonitorAlertsRowView::dismissAlert(int eventId)
{
    // The card is not touched here; it goes when the manager reports the dismissal through
    // alertDismissed.
    alertsManager->dismissAlert(eventId);
}

void MonitorAlertsRowView::addEventCard(const std::shared_ptr<common::EventProjection>& event)
{
    if (!event)
        return;
    auto* card = new MonitorAlertCard(alertsManager, menuServices, event->eventId, this);
    connect(card, &MonitorAlertCard::dismissEvent, this, &MonitorAlertsRowView::dismissAlert);
    form->horizontalLayout_2->addWidget(card);
    // Event ids must be distinct within the row, since a second insert under the same id would
    // replace the pointer to the first card.
    cards.insert(event->eventId, card);
}

void MonitorAlertsRowView::clearCards()
{
    // discard does not delete the card on the spot, so the loop can use each pointer; the map is
    // cleared afterwards so that none outlives its card.
    for (MonitorAlertCard* card : std::as_const(cards))
        card->discard();
    cards.clear();
}

void MonitorAlertsRowView::refreshCards()
{
    clearCards();
    bool more = false;
    for (const auto& alert : alertsManager->getAllAlerts()) {
        if (!EventHelper::shouldShowEvent(doorIds, controllerIds, alert))
            continue;
        // The limit is checked after the filter and before adding, so the button depends on
        // matching alerts alone. With room for 3, a fourth match ends the loop and shows the
        // button, while exactly 3 matches leave it hidden.
        if (cards.size() >= displayedCardsPerRow()) {
            more = true;
            break;
        }
        addEventCard(alert);
    }
    form->showMoreButton->setVisible(more);
}

void MonitorAlertsRowView::removeEventCard(int eventId)
{
    if (eventId == 0)
        return;
    // take removes the entry and returns null for an unknown id, so dismissing an alert that has
    // no card in this row does nothing here.
    if (MonitorAlertCard* card = cards.take(eventId)) {
        form->horizontalLayout_2->removeWidget(card);
        card->discard();
    }
}

int MonitorAlertsRowView::displayedCardsPerRow() const
{
    return cardsPerRow;
}

} // namespace sarvik::client
