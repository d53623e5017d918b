#include "monitoring/MonitorAlertsTableView.h"
#include "ui_MonitorAlertsTableView.h"

#include "helpers/EventHelper.h"
#include "helpers/uihelper.h"
#include "monitoring/MonitorAlertCard.h"
#include "session/IAlertsManager.h"

#include "sarvik/common/dto/EventProjection.h"

#include <QResizeEvent>

#include <algorithm>

namespace sarvik::client {

using details = core::details::IAlertsManagerMeta;

MonitorAlertsTableView::MonitorAlertsTableView(std::shared_ptr<core::IAlertsManager> alertsManager,
                                               EventContextMenu::Services menuServices, const QList<int>& doorIds,
                                               const QList<int>& controllerIds, QWidget* parent)
    : MonitorAlertsTableView(std::move(alertsManager), std::move(menuServices), std::make_optional(doorIds),
                             std::make_optional(controllerIds), parent)
{
}

MonitorAlertsTableView::MonitorAlertsTableView(std::shared_ptr<core::IAlertsManager> alertsManager,
                                               EventContextMenu::Services menuServices,
                                               std::optional<QList<int>> doorIds,
                                               std::optional<QList<int>> controllerIds, QWidget* parent)
    : QWidget(parent), form(new Ui::MonitorAlertsTableView), alertsManager(std::move(alertsManager)),
      menuServices(std::move(menuServices)), doorIds(std::move(doorIds)), controllerIds(std::move(controllerIds))
{
    form->setupUi(this);
    uihelper::setStyleProperty(form->showLesButton, "alerts", QStringLiteral("showless"), true);
    uihelper::setStyleProperty(form->scrollArea, "background", QStringLiteral("white"), true);
    connect(this->alertsManager->signalObject(), &details::alertAdded, this, &MonitorAlertsTableView::onAlertsChanged);
    connect(this->alertsManager->signalObject(), &details::alertDismissed, this,
            &MonitorAlertsTableView::onAlertDismissed);
    for (const auto& alert : this->alertsManager->getAllAlerts())
        onAlertsChanged(alert);
    connect(form->showLesButton, &QPushButton::clicked, this, &MonitorAlertsTableView::showLess);
}

MonitorAlertsTableView::~MonitorAlertsTableView()
{
    delete form;
}

void MonitorAlertsTableView::refresh(std::optional<QList<int>> doors, std::optional<QList<int>> controllers)
{
    if (!doors || !doors->isEmpty())
        doorIds = doors;
    if (!controllers || !controllers->isEmpty())
        controllerIds = controllers;
    removeEventCards(cards.keys());
    for (const auto& alert : alertsManager->getAllAlerts())
        onAlertsChanged(alert);
}

void MonitorAlertsTableView::setVerticalMode(bool vertical)
{
    verticalMode = vertical;
    form->showLesButton->setVisible(!vertical);
    reorderCards();
}

int MonitorAlertsTableView::getCardCount() const
{
    return cards.size();
}

void MonitorAlertsTableView::resizeEvent(QResizeEvent* event)
{
    // Narrower than one card still shows the cards, one under the other.
    const int fitting = std::max(1, event->size().width() / MonitorAlertCard::WidthUnit);
    if (fitting != cardsPerRow) {
        cardsPerRow = fitting;
        reorderCards();
    }
    QWidget::resizeEvent(event);
}

void MonitorAlertsTableView::onAlertsChanged(std::shared_ptr<common::EventProjection> event)
{
    if (EventHelper::shouldShowEvent(doorIds, controllerIds, event))
        addEventCard(event);
}

void MonitorAlertsTableView::onAlertDismissed(std::shared_ptr<common::EventProjection> event)
{
    if (event)
        removeEventCard(event->eventId);
}

void MonitorAlertsTableView::addEventCard(const std::shared_ptr<common::EventProjection>& event)
{
    if (!event || cards.contains(event->eventId))
        return;
    auto* card = new MonitorAlertCard(alertsManager, menuServices, event->eventId, this);
    connect(card, &MonitorAlertCard::dismissEvent, this,
            [manager = alertsManager](int eventId) { manager->dismissAlert(eventId); });
    cards.insert(event->eventId, card);
    place(card, cards.size() - 1);
    reorderCards();
}

void MonitorAlertsTableView::removeEventCard(int eventId)
{
    removeEventCards({eventId});
}

void MonitorAlertsTableView::removeEventCards(const QList<int>& eventIds)
{
    for (int eventId : eventIds) {
        MonitorAlertCard* card = eventId == 0 ? nullptr : cards.take(eventId);
        if (!card)
            continue;
        form->alertContainer->removeWidget(card);
        card->discard();
    }
    reorderCards();
}

void MonitorAlertsTableView::reorderCards()
{
    for (MonitorAlertCard* card : qAsConst(cards))
        form->alertContainer->removeWidget(card);
    int index = 0;
    for (const auto& alert : alertsManager->getAllAlerts()) {
        if (MonitorAlertCard* card = cards.value(alert->eventId))
            place(card, index++);
    }
}

void MonitorAlertsTableView::place(MonitorAlertCard* card, int index)
{
    const int perRow = displayedCardsPerRow();
    form->alertContainer->addWidget(card, index / perRow, index % perRow);
}

int MonitorAlertsTableView::displayedCardsPerRow() const
{
    return verticalMode ? 1 : cardsPerRow;
}

} // namespace sarvik::client
