/*
 * Shows one alert and offers a menu for the objects involved in it. The constructor reads the
 * event and its related entities from the alerts manager, then initUi styles the form, connects
 * the buttons and fills in the texts. Names come first from the manager's record and then from the
 * entities. Dismissal leaves the card as a signal, and the owner takes the card away with discard,
 * which has to wait while the card's menu is open.
 */
#include "monitoring/MonitorAlertCard.h"
#include "ui_MonitorAlertCard.h"

#include "entitymanager/EntityManagerChangeSets.h"
#include "helpers/EventHelper.h"
#include "helpers/uihelper.h"
#include "openers/EventContextMenu.h"
#include "session/IAlertsManager.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QCoreApplication>

namespace sarvik::client {

namespace {

// An absent id gives null without a query, so an event without a door, for instance, leaves that
// pointer null.
template <typename T>
std::shared_ptr<T> fromDataSet(const common::DataSet& data, const std::optional<int>& id)
{
    return id ? queryEntities<T>(data, *id, nullptr, EntityQuerySource::Cache) : nullptr;
}

bool hasAlertText(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

} // namespace

MonitorAlertCard::MonitorAlertCard(std::shared_ptr<core::IAlertsManager> alertsManager,
                                   EventContextMenu::Services menuServices, int eventId, QWidget* parent)
    : QWidget(parent), form(new Ui::MonitorAlertCard), alertsManager(std::move(alertsManager)),
      menuServices(std::move(menuServices)), eventId(eventId)
{
    // The member has to be named through this: the parameter of the same name was moved from in
    // the initialiser list and is empty by now.
    const auto data = this->alertsManager->getAlertAndEntities(eventId);
    // When the manager has no data for the id, the event and the entities stay null, and
    // initEventValues leaves the form's own texts in place.
    event = data ? fromDataSet<db::Event>(*data, eventId) : nullptr;
    if (event) {
        controller = fromDataSet<db::ACU>(*data, event->getAcuId());
        terminal = fromDataSet<db::WorktimeTerminal>(*data, event->getTerminalId());
        door = fromDataSet<db::Door>(*data, event->getDoorId());
        user = fromDataSet<db::User>(*data, event->getUserId());
    }
    form->setupUi(this);
    initUi();
}

MonitorAlertCard::~MonitorAlertCard()
{
    delete form;
}

std::shared_ptr<db::Event> MonitorAlertCard::getEvent() const
{
    return event;
}

void MonitorAlertCard::setEvent(std::shared_ptr<db::Event> replacement)
{
    // With a null replacement the old texts stay on the card, because initEventValues returns
    // before it touches the labels.
    event = std::move(replacement);
    initEventValues();
}

void MonitorAlertCard::discard()
{
    // Hiding and unparenting come first, so the card leaves the view at once and the view's
    // destruction no longer deletes it. While the menu is open, showActionsMenu is still on the
    // stack; a deleteLater called from the menu's event loop could be carried out there and
    // destroy the card under it, so the deletion is left to that method.
    hide();
    setParent(nullptr);
    if (menuOpen)
        discardPending = true;
    else
        deleteLater();
}

void MonitorAlertCard::initUi()
{
    uihelper::setStyleProperty(form->alertTitle, "dialog-header", QStringLiteral("alert"), true);
    uihelper::setStyleProperty(form->headerWrapper, "bordered", QStringLiteral("alertred"), true);
    uihelper::setStyleProperty(form->mainWrapper, "bordered", QStringLiteral("alert"), true);
    uihelper::setStyleProperty(form->dismissButton, "bordered", QStringLiteral("dismiss"), true);
    uihelper::setStyleProperty({form->userLabel, form->locLabel, form->timestampLabel}, "dialog-withicon",
                               QStringLiteral("blue"));
    uihelper::setStyleProperty(form->userLabel, "type", QStringLiteral("user"), true);
    uihelper::setStyleProperty(form->locLabel, "type", QStringLiteral("reader"), true);
    uihelper::setStyleProperty(form->timestampLabel, "dialog-header", QStringLiteral("alert"), true);
    uihelper::setStyleProperty(form->actionsButton, "bordered", QStringLiteral("alertActions"), true);
    form->actionsButton->setEnabled(true);
    connect(form->actionsButton, &QPushButton::clicked, this, &MonitorAlertCard::showActionsMenu);
    initEventValues();
    // The signal carries the id given at construction, even after setEvent has put in another
    // event. The card stays until its owner reacts.
    connect(form->dismissButton, &QPushButton::clicked, this, [this] { emit dismissEvent(eventId); });
}

void MonitorAlertCard::initEventValues()
{
    if (!event)
        return;
    // The names come with the manager's record of the alert.
    const auto alert = alertsManager->getAlert(event->getId());
    // Without a record in the manager, the description is derived from the event code. Either text
    // then serves as the translation key.
    const QString description = alert ? alert->description : db::getDescription(event->getCode());
    form->alertTitle->setText(QCoreApplication::translate("Alerts", description.toUtf8().constData()));
    // The record's display name wins if it is not empty, then the user entity's name. With
    // neither, the label reads "(not set)".
    const QString userName = alert && hasAlertText(alert->displayName) ? *alert->displayName
        : user                                                         ? user->getDisplayName()
                                                                       : QString();
    form->userLabel->setText(userName.isEmpty() ? tr("(not set)") : userName);
    form->locLabel->setText(locationText());
    form->timestampLabel->setText(event->getTime().toString(common::DateTimeFormats::defaultDateTimeFormat));
}

// Sets the label's icon type on the way.
QString MonitorAlertCard::locationText()
{
    // Reads the event without a check, so the caller must have made sure it is not null, as
    // initEventValues does.
    const auto alert = alertsManager->getAlert(event->getId());
    // Pairing the icon type with the text in one step keeps them in agreement on every return
    // path.
    const auto show = [this](const QString& type, const QString& text) {
        uihelper::setStyleProperty(form->locLabel, "type", type, true);
        return text;
    };
    const QString doorName = alert && hasAlertText(alert->doorName) ? *alert->doorName
        : door                                                      ? door->getName()
                                                                    : QString();
    const QString controllerName = alert && hasAlertText(alert->controllerName) ? *alert->controllerName
        : controller                                                            ? controller->getName()
                                                                                : QString();
    // The order is location, door, controller. With no location name, no door name and a
    // controller called "C-12", the label shows "C-12" with the "acu" icon. Location and door
    // names pass through the localizer, the controller's name is shown as stored.
    if (alert && hasAlertText(alert->locationName))
        return show(QStringLiteral("reader"),
                    common::Localizer::localize(*alert->locationName, QStringLiteral("Door name")));
    if (!doorName.isEmpty())
        return show(QStringLiteral("door"), common::Localizer::localize(doorName, QStringLiteral("Door name")));
    if (!controllerName.isEmpty())
        return show(QStringLiteral("acu"), controllerName);
    return show(QStringLiteral("reader"), tr("(not set)"));
}

void MonitorAlertCard::showActionsMenu()
{
    // The menu takes collections, while a card has at most one object of each kind. Missing ones
    // are left out, so the menu gets an empty collection and no null entry.
    QList<std::shared_ptr<db::Door>> doors;
    if (door)
        doors << door;
    QList<std::shared_ptr<db::User>> users;
    if (user)
        users << user;
    QList<std::shared_ptr<db::WorktimeTerminal>> terminals;
    if (terminal)
        terminals << terminal;
    std::map<int, QString> controllers;
    if (controller)
        controllers.emplace(controller->getId(), controller->getName());
    // The menu position is in screen coordinates, at the top right corner of the button.
    const QPoint position = form->actionsButton->mapToGlobal(form->actionsButton->rect().topRight());
    // The flag spans the whole call, so a discard that arrives while the menu is showing is
    // recorded in discardPending and carried out below.
    menuOpen = true;
    EventContextMenu::showContextMenu(menuServices, doors, users, terminals, controllers, position, QStringLiteral("-"),
                                      true, QStringLiteral("-"));
    menuOpen = false;
    // Deleted from the loop that runs this click, once the click is done.
    if (discardPending)
        deleteLater();
}

} // namespace sarvik::client
