/*
 * Keeps a grid of alert cards in step with the alerts manager. The cards map, keyed by event id,
 * records what is shown: alertAdded leads to an insert and alertDismissed to a removal. A
 * dismissal requested on a card or by the button goes to the manager first, and the card leaves
 * once the manager reports it back. When no card is left, allCardsDismissed lets the surrounding
 * window react.
 */
#include "monitoring/AlertCardsView.h"
#include "ui_AlertCardsView.h"

#include "monitoring/MonitorAlertCard.h"
#include "session/IAlertsManager.h"

#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/db/MonitorProfile.h"

namespace sarvik::client {

using details = core::details::IAlertsManagerMeta;

AlertCardsView::AlertCardsView(std::shared_ptr<core::IAlertsManager> alertsManager,
                               EventContextMenu::Services menuServices,
                               std::shared_ptr<db::MonitorProfile> monitorProfile, QWidget* parent, int rowLimit,
                               int columns)
    : QWidget(parent), form(new Ui::AlertCardsView), alertsManager(std::move(alertsManager)),
      menuServices(std::move(menuServices)), monitorProfile(std::move(monitorProfile)), rowLimit(rowLimit),
      columns(columns)
{
    form->setupUi(this);
    // Has to be set before refreshCards runs, because adding a card places it in this grid.
    grid = form->gridLayout;
    // The member must be named through this: the parameter of the same name hides it and has
    // already been moved from.
    connect(this->alertsManager->signalObject(), &details::alertAdded, this, &AlertCardsView::onAlertsChanged);
    connect(this->alertsManager->signalObject(), &details::alertDismissed, this, &AlertCardsView::onAlertDismissed);
    refreshCards();
    connect(form->dismissAllButton, &QPushButton::clicked, this, [this] { this->alertsManager->dismissAllAlerts(); });
    connect(form->camerasButton, &QPushButton::clicked, this, [this] { this->alertsManager->openAlertViewer(); });
    form->camerasButton->hide();
}

AlertCardsView::~AlertCardsView()
{
    delete form;
}

int AlertCardsView::getCardCount() const
{
    return cards.size();
}

void AlertCardsView::onAlertsChanged(std::shared_ptr<common::EventProjection> event)
{
    addEventCard(event);
}

void AlertCardsView::onAlertDismissed(std::shared_ptr<common::EventProjection> event)
{
    if (event)
        removeEventCard(event->eventId);
}

void AlertCardsView::dismissAlert(int eventId)
{
    alertsManager->dismissAlert(eventId);
}

int AlertCardsView::getCardInsertRow(int index) const
{
    // With 3 columns, index 7 lands in row 2, column 1; without columns the row stays 0 and the
    // index itself is the column.
    return columns > 0 ? index / columns : 0;
}

int AlertCardsView::getCardInsertColumn(int index) const
{
    return columns > 0 ? index % columns : index;
}

bool AlertCardsView::shouldCreateCard(int row, int column) const
{
    // With 2 rows and 3 columns, index 5 falls in row 1 and gets a card, while index 6 falls in
    // row 2 and is refused.
    if (rowLimit > 0)
        return row < rowLimit && (columns <= 0 || column < columns);
    return columns > 0;
}

void AlertCardsView::addEventCard(const std::shared_ptr<common::EventProjection>& event)
{
    if (!event || cards.contains(event->eventId))
        return;
    // The number of cards is also the next free cell, because removeEventCard closes the gaps.
    const int index = cards.size();
    const int row = getCardInsertRow(index);
    const int column = getCardInsertColumn(index);
    if (!shouldCreateCard(row, column))
        return;
    auto* card = new MonitorAlertCard(alertsManager, menuServices, event->eventId, this);
    connect(card, &MonitorAlertCard::dismissEvent, this, &AlertCardsView::dismissAlert);
    cards.insert(event->eventId, card);
    grid->addWidget(card, row, column);
}

void AlertCardsView::removeEventCard(int eventId)
{
    if (eventId == 0)
        return;
    // Gives null for an event without a card, such as one refused by the row limit, and the grid
    // is then left alone.
    if (MonitorAlertCard* card = cards.take(eventId)) {
        grid->removeWidget(card);
        card->discard();
        int index = 0;
        // The remaining cards are laid out again from cell 0 in order of event id, the order in
        // which the QMap iterates.
        for (MonitorAlertCard* kept : qAsConst(cards)) {
            grid->removeWidget(kept);
            grid->addWidget(kept, getCardInsertRow(index), getCardInsertColumn(index));
            ++index;
        }
    }
    if (cards.isEmpty())
        emit allCardsDismissed();
}

void AlertCardsView::clearCards()
{
    for (MonitorAlertCard* card : std::as_const(cards))
        card->discard();
    cards.clear();
}

void AlertCardsView::refreshCards()
{
    clearCards();
    for (const auto& alert : alertsManager->getAllAlerts())
        addEventCard(alert);
}

} // namespace sarvik::client
