/*
 * Shows one controller with its network settings, doors, AUX inputs and relays, power supply and
 * battery tests, and keeps the panel current. The constructor subscribes to change notices,
 * loadData reads the data, and initUi builds the form and fills it section by section. A relevant
 * notice leads to reloadData, whose result goes through takeData and the same fill methods, so
 * these must cope with being called repeatedly. takeData replaces acu, status and powerSupply
 * together, and the latter two may be null even when the controller is there. formBuilt separates
 * the time before the form exists from the time after it.
 */
#include "settings/ControllerDatasheet.h"

#include "ClientLogging.h"
#include "ui_ControllerDatasheet.h"

#include "ui/PageContainerWidget.h"
#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/WeekdayHelper.h"
#include "helpers/doorhelper.h"
#include "helpers/uihelper.h"
#include "session/IAlertsManager.h"
#include "session/IAuthContext.h"
#include "settings/BatteryTestDiagram.h"
#include "settings/DoorDataLineWidget.h"
#include "settings/FormerBatteryTestLineWidget.h"
#include "ui/ReloadOnChange.h"
#include "ui/UIFactory.h"
#include "widgets/PlaceholderTutorial.h"

#include "qorb/Any.h"
#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTask.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/common/SubjectPredicate.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/common/ui/IControllerEditorDialog.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/BatteryTest.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/EvacuationArea.h"
#include "sarvik/db/PowerSupplyUnit.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "openers/DoorOpeners.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHostAddress>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace sarvik::client {

namespace {

// Both limits are inclusive and serve for input, channel and battery voltages alike: 10000 and
// 14000 pass, 9999 and 14001 do not.
constexpr int MinimumMillivolts = 10000;
constexpr int MaximumMillivolts = 14000;
constexpr int Overcurrent = 3;
const QString PlaceholderImage = QStringLiteral(":images/menu_icons/02_settings/207.png");

// An enumeration value as its English description, translated.
template <typename E>
QString described(const char* context, E value)
{
    // The English text doubles as the lookup key, and Qt returns that text itself when no
    // translation is found. The temporary UTF-8 buffer lasts until the full expression ends, which
    // covers the call.
    return QCoreApplication::translate(context, db::getDescription(value).toUtf8().constData());
}

QString dateText(const QDate& date)
{
    return date.toString(common::DateTimeFormats::defaultDateFormat);
}

QString dateTimeText(const QDateTime& time)
{
    return time.toString(common::DateTimeFormats::defaultDateTimeFormat);
}

QString dottedAddress(int address)
{
    return QHostAddress(quint32(address)).toString();
}

bool inVoltageRange(int millivolts)
{
    return millivolts >= MinimumMillivolts && millivolts <= MaximumMillivolts;
}

void setIndicator(QLabel* label, const QString& state)
{
    uihelper::setStyleProperty(label, "indicatorStyle", QStringLiteral("round"), true);
    uihelper::setStyleProperty(label, "indicator", state, true);
}

void setVoltageIndicator(QLabel* label, int millivolts)
{
    setIndicator(label, inVoltageRange(millivolts) ? QStringLiteral("ok") : QStringLiteral("failed"));
}

// The property name is a parameter because sections use their own: controllerStatus, doorStatus,
// auxStatus or batteryStatus, the last shared by the battery, battery test and power supply ticks.
void setTick(QLabel* tick, const char* property, const QString& state, const QString& toolTip)
{
    uihelper::setStyleProperty(tick, property, state, true);
    tick->setToolTip(toolTip);
}

// A historic entity counts as deleted once its validity has an end; null counts as not deleted, so
// callers need no check of their own.
bool isDeleted(const std::shared_ptr<db::HistoricEntity>& entity)
{
    return entity && !entity->getHistoricValidTo().isNull();
}

// The indicator state of a battery test's result; empty for results without one.
QString testResultState(db::BatteryTestResult result)
{
    // The cast lets the cases use plain numbers, and a value outside the listed ones gives the
    // empty string instead of a misleading state. For instance, 12 gives warning and 3 gives
    // failed.
    switch (int(result)) {
    case 0:
        return QStringLiteral("ok");
    case 1:
    case 11:
    case 12:
    case 13:
        return QStringLiteral("warning");
    case 2:
    case 3:
        return QStringLiteral("failed");
    default:
        return {};
    }
}

} // namespace

// A missing id argument becomes 0, since an absent QVariant converts to that. Change notices are
// followed from construction on, so the handlers must cope with a form that is not built yet;
// formBuilt tells them.
ControllerDatasheet::ControllerDatasheet(std::shared_ptr<core::SessionServiceBundle> bundle,
                                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                         std::shared_ptr<common::ISettingsAPIService> settingsService,
                                         std::shared_ptr<common::IEntitySignalService> entitySignalService,
                                         std::shared_ptr<core::IAlertsManager> alertsManager,
                                         qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                                         const QMap<QString, QVariant>& args, QWidget* parent)
    : DockableWidgetBase(std::move(bundle), std::move(taskService), owner, parent), ui(new Ui::ControllerDatasheet),
      settingsService(std::move(settingsService)), entitySignalService(std::move(entitySignalService)),
      alertsManager(std::move(alertsManager)), acuId(args.value(QStringLiteral("id")).toInt())
{
    // The service is reached through this because the parameter of the same name has been moved
    // from and is null here.
    lifecycle.reloadOnChange(*this->entitySignalService, [this] { lifecycle.reloads()->runInBackground(reloadData()); })
        .onFailed([this](const TaskPtr& task) {
            reportFailure(tr("Controller datasheet"),
                          tr("The datasheet could not be refreshed; it shows what it showed before."), task);
        });
    followChanges();
}

ControllerDatasheet::~ControllerDatasheet()
{
    delete ui;
}

// The first read only stores its data and sets the title, because the widgets come later in
// initUi; reloadData makes the same request but refills the sections. The handler is attached
// before the task is handed on, so it is in place when the task finishes.
ControllerDatasheet::TaskPtr ControllerDatasheet::loadData()
{
    const auto task = settingsService->getDataForControllerDatasheet(acuId);
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { onDataLoaded(data); });
    return lifecycle.reloads()->listenThenRead(task);
}

ControllerDatasheet::TaskPtr ControllerDatasheet::reloadData()
{
    const auto task = settingsService->getDataForControllerDatasheet(acuId);
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { onDataReloaded(data); });
    return task;
}

bool ControllerDatasheet::takeData(const std::shared_ptr<common::DataSet>& data)
{
    entityManager->replaceOnNextLoad(true);
    entityManager->loadData(data);
    // The pointers are fetched again after each load, since the ones from the previous data no
    // longer describe what was read last. Without the controller all three become null, and the
    // false result tells the caller so.
    acu = entityManager->getById<db::ACU>(acuId);
    status = acu ? acu->getCurrentStatus() : nullptr;
    powerSupply = acu ? acu->getPowerSupply() : nullptr;
    if (!acu)
        qCCritical(lcSarvikClient) << "Invalid acu received";
    return acu != nullptr;
}

void ControllerDatasheet::onDataLoaded(const std::shared_ptr<common::DataSet>& data)
{
    takeData(data);
    updateTitle();
}

void ControllerDatasheet::onDataReloaded(const std::shared_ptr<common::DataSet>& data)
{
    // Before setupUi the form's widget pointers are not set, so a refresh arriving then must not
    // reach the fill methods.
    if (!formBuilt)
        return;
    if (!takeData(data)) {
        closeWithMessage(tr("The controller is no longer stored."));
        return;
    }
    fillControllerSection();
    fillNetworkSection();
    fillPowerSupplySection();
    fillAuxSection();
    fillDoorSection();
    updateTitle();
}

void ControllerDatasheet::updateTitle()
{
    if (container)
        container->setPageTitle(getContainerTitle());
}

// Before a controller is loaded the bare title is used. Passing both strings to a single arg call
// keeps a name that contains %2 from being treated as a placeholder. A deleted controller named
// Gate gives "Controller datasheet - Gate - Deleted".
QString ControllerDatasheet::getContainerTitle()
{
    if (!acu)
        return tr("Controller datasheet");
    return tr("Controller datasheet - %1%2").arg(acu->getName(), isDeleted(acu) ? tr(" - Deleted") : QString());
}

// A failed load is told once, here: the base reports the load task's failure.
void ControllerDatasheet::handleLoadDataFailure(TaskPtr task)
{
    qCCritical(lcSarvikClient) << "ACU loadData failed";
    // The reason carried by an API exception is preferred; when none can be extracted, or its
    // message is empty, the general text stands in.
    const auto error = common::APIException::extractFromExceptionPtr(task->getStoredException());
    closeWithMessage(error && !error->second.isEmpty() ? error->second : tr("Unknown error"));
}

// The panel disappears first, the message follows, and closeMe goes out last, because this object
// is handed to the message box and must still exist while that is shown.
void ControllerDatasheet::closeWithMessage(const QString& text)
{
    hide();
    ModalMessageBox::exec(
        {QMessageBox::Warning, this, tr("Controller profile error"), text, QMessageBox::Ok, QMessageBox::Ok});
    emit signalObject()->closeMe();
}

// A task cancelled as the panel closes is no failure to tell.
void ControllerDatasheet::reportFailure(const QString& title, const QString& text, const TaskPtr& failed)
{
    if (failed->getState() == qorb::common::AsyncTask::Failed)
        AsyncMessageBox::warning(this, title, withFailureReason(text, failed));
}

// The settings buttons and the relay buttons both hang on this one check, so someone without full
// access sees the figures but no way to change them.
bool ControllerDatasheet::canEdit() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IControllersPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

void ControllerDatasheet::initUi()
{
    ui->setupUi(this);
    formBuilt = true;
    if (!acu) {
        // After the host has finished showing the panel, so that its close takes.
        QTimer::singleShot(0, this, [this] { closeWithMessage(tr("The controller is no longer stored.")); });
        return;
    }
    // Buttons are connected once, here and in applyEditPrivilege, and not in the fill methods:
    // these run again on each reload, and repeated connections would make one click act several
    // times.
    connectRelayButtons();
    applySectionStyles();
    fillControllerSection();
    fillNetworkSection();
    fillDoorSection();
    fillAuxSection();
    fillPowerSupplySection();
    applyEditPrivilege();
}

void ControllerDatasheet::connectRelayButtons()
{
    // Covers a controller that was already deleted when opened; one removed later is handled by
    // the notice handler in followChanges.
    if (isDeleted(acu))
        setDeleted(true);
    connect(ui->relay1Activate, &QPushButton::clicked, this, [this] { switchRelay(1, true); });
    connect(ui->relay2Activate, &QPushButton::clicked, this, [this] { switchRelay(2, true); });
    connect(ui->relay1Deactivate, &QPushButton::clicked, this, [this] { switchRelay(1, false); });
    connect(ui->relay2Deactivate, &QPushButton::clicked, this, [this] { switchRelay(2, false); });
}

// Sets the looks that do not depend on the data, so a single call from initUi is enough. Headers
// are graded h1 for sections, h2 for parts of a section and h3 for single fields.
void ControllerDatasheet::applySectionStyles()
{
    const QList<QWidget*> ticks{ui->controllerTickLabel, ui->networkTickLabel, ui->doorDataTickLabel,
                                ui->auxDataTickLabel,    ui->powerSupplyTick,  ui->batteryTick,
                                ui->batteryTestTick};
    uihelper::setStyleProperty({ui->controllerDataHeader, ui->networkDataHeader, ui->doorDataHeader, ui->auxDataHeader,
                                ui->powerSupplyHeader, ui->BatteryHeader, ui->batteryTestHeader},
                               "dialog-header", QStringLiteral("h1"));
    uihelper::setStyleProperty({ui->doorNameHeader, ui->doorTypeAndKindHeader, ui->doorProfileHeader,
                                ui->powerStatusHeader, ui->voltageHeader, ui->currentHeader},
                               "dialog-header", QStringLiteral("h2"));
    uihelper::setStyleProperty(ui->ipNotMatchingIcon, "indicator", QStringLiteral("ipmismatch"), true);
    uihelper::setStyleProperty({ui->nameHeader,
                                ui->serialHeader,
                                ui->controllerTypeHeader,
                                ui->hwVersionHeader,
                                ui->fwVersionHeader,
                                ui->installationDateHeader,
                                ui->lastServicedHeader,
                                ui->evacuationAreaHeader,
                                ui->ipHeader,
                                ui->netmaksHeader,
                                ui->defaultGatewayHeader,
                                ui->controllerPortHeader,
                                ui->servicePortHeader,
                                ui->notesHeader,
                                ui->statusHeader,
                                ui->Input1Header,
                                ui->Input2Header,
                                ui->relay1Header,
                                ui->relay2Header,
                                ui->inputHeader,
                                ui->ch1Header,
                                ui->ch2Header,
                                ui->batteryCapacityHeader,
                                ui->batteryStatusHeader,
                                ui->batteryInstallationDateHeader,
                                ui->batteryExpirationDateHeader,
                                ui->batteryVoltageHeader,
                                ui->batteryChargeHeader,
                                ui->batteryLifetimeHeader,
                                ui->powerOutageHeader,
                                ui->batteryTestFrequencyHeader,
                                ui->batteyTestScheduleHeader,
                                ui->lastTestHeader,
                                ui->formerTestLabel,
                                ui->psuSerialHeader,
                                ui->tamperInfoHeader},
                               "dialog-header", QStringLiteral("h3"));
    uihelper::setStyleProperty(ticks, "indicatorStyle", QStringLiteral("tick"));
    uihelper::setStyleProperty({ui->controllerSettingsButton, ui->doorSettingsButton, ui->powerSupplySettingsButton},
                               "iconButton", QStringLiteral("settings"));
    // Their states and tool tips are still kept current.
    for (QWidget* tick : ticks)
        tick->hide();
}

void ControllerDatasheet::fillControllerSection()
{
    updateTitle();
    ui->controllerNameLabel->setText(acu->getName());
    const QString serial = acu->getSerial();
    // The whole serial has to match the pattern; one that does not is replaced by a notice, though
    // the type below is still worked out from the raw value.
    ui->serialLabel->setText(common::RegexValidation::exactMatch(common::RegexValidation::REGEX_ACUSERIAL, serial)
                                 ? serial
                                 : tr("Not yet provided"));
    // A serial of no known type reads as the most common type.
    ui->controllerTypeLabel->setText(common::ACUHelper::getTypeEnumFromSerial(serial) == db::ACUAcuType::Unknown
                                         ? common::ACUHelper::getTypeStringFromTypeCode(QStringLiteral("M2"))
                                         : ACUHelper::getTypeStringFromSerial(serial));
    const auto provided = [this](const QString& text) { return text.isEmpty() ? tr("Not yet provided") : text; };
    ui->fwVersionLabel->setText(provided(acu->getFirmwareVersion()));
    ui->hwVersionLabel->setText(provided(acu->getHardwareVersion()));
    ui->installationDateLabel->setText(dateText(acu->getInstallationDate()));
    ui->lastServicedLabel->setText(dateText(acu->getLastServiceDate()));
    const auto area = acu->getEvacuationArea();
    ui->evacuationAreaLabel->setText(area ? common::Localizer::localize(area->getName(), QStringLiteral("Evacuation"))
                                          : tr("(not set)"));

    const QDateTime tampered = acu->getLastTampered();
    // A tamper reported by the current status outranks the history. Without a status the text
    // rests on the recorded time alone: none gives "Never tampered", a set one gives its date and
    // time.
    const QString tamper = status && status->getTamperStatus() ? tr("Tampered right now")
        : tampered.isNull()                                    ? tr("Never tampered")
                                                               : tr("Last tampered: %1").arg(dateTimeText(tampered));
    ui->tamperInfoLabel->setText(tamper);
    // The tick stays "tamper" once a tamper has been recorded.
    setTick(ui->controllerTickLabel, "controllerStatus",
            tampered.isNull() ? QStringLiteral("ok") : QStringLiteral("tamper"), tamper);

    const bool hasNotes = !acu->getComment().isEmpty();
    ui->notesHeader->setVisible(hasNotes);
    ui->notesLabel->setVisible(hasNotes);
    ui->notesLabel->setText(acu->getComment());
}

void ControllerDatasheet::fillNetworkSection()
{
    ui->controllerPortLabel->setText(tr("%1").arg(acu->getUdpPort()));
    ui->servicePortLabel->setText(tr("%1").arg(acu->getServicePort()));
    ui->ipLabel->setText(dottedAddress(acu->getIpAddress()));
    ui->netmaskLabel->setText(dottedAddress(acu->getNetmask()));
    ui->defaultGatewayLabel->setText(dottedAddress(acu->getGateway()));
    ui->ipNotMatchingIcon->setVisible(acu->getIsInitialized() && acu->getCustomHost().isEmpty()
                                      && acu->getIpAddress() != 0
                                      && acu->getLastKnownIpAddress() != acu->getIpAddress());
    ui->ipNotMatchingIcon->setToolTip(
        tr("Controller seems to be at address: %1").arg(dottedAddress(acu->getLastKnownIpAddress())));

    const auto communication =
        status ? status->getCommunicationStatus() : db::DeviceCommunicationStatus::NotYetDetermined;
    const QString text = described("Enum: DeviceCommunicationStatus", communication);
    ui->statusLabel->setText(text);
    ui->networkTickLabel->setToolTip(text);
    uihelper::setStyleProperty({ui->statusIndicatorLabel, ui->networkTickLabel}, "connection",
                               db::toString(communication));
    // This indicator belongs to the last battery test; its round shape is set here, while
    // fillLatestTest sets just its state.
    uihelper::setStyleProperty(ui->lastTestStatusIndicator, "indicatorStyle", QStringLiteral("round"), true);
}

void ControllerDatasheet::fillDoorSection()
{
    auto readers = acu->getReaders();
    const auto code = [](const std::shared_ptr<db::Reader>& reader) {
        const auto door = reader->getDoor();
        return door ? door->getPrimaryRelayCode() : 0;
    };
    // The lines follow the primary relay code. Readers without a door compare as 0 and are passed
    // over in the loop below. With door A on code 1 and two readers, and door B on code 2 with
    // one, the panel shows A, then B, each once.
    std::sort(readers.begin(), readers.end(), [&code](const auto& a, const auto& b) { return code(a) < code(b); });

    for (QWidget* line : std::as_const(doorLines)) {
        ui->doorInfoLayout->removeWidget(line);
        // deleteLater leaves the destruction to the event loop, so a line that is still handling a
        // signal is not destroyed under it.
        line->deleteLater();
    }
    doorLines.clear();

    bool anyAlert = false;
    for (const auto& reader : std::as_const(readers)) {
        const auto door = reader->getDoor();
        // doorLines holds the doors already shown, keyed by id, which drops the second reader of a
        // door; followChanges uses it too, to recognise notices about these doors.
        if (!door || doorLines.contains(door->getId()))
            continue;
        anyAlert = alertsManager->hasAlertsOnDoor(door->getId()) || anyAlert;
        auto* line = new DoorDataLineWidget(door, nullptr);
        ui->doorInfoLayout->addWidget(line);
        // The line is its own context object, so the connection ends with it at the next rebuild.
        connect(line, &DoorDataLineWidget::doorDatasheetRequested, line,
                [](std::shared_ptr<db::Door> requested) { doorhelper::openDoorDatasheet(requested, false, {}); });
        doorLines.insert(door->getId(), line);
    }
    setTick(ui->doorDataTickLabel, "doorStatus", anyAlert ? QStringLiteral("hasAlert") : QStringLiteral("noAlert"),
            anyAlert ? tr("Several doors are in alert") : tr("No doors are in alert"));
}

// The status, power supply and doors are known only once read: until the
// panel is built every notice of their kinds counts.
void ControllerDatasheet::followChanges()
{
    // Before the form is built the answer is yes for anything. Afterwards a null entity matches
    // nothing, and a known one matches when its id is in the notice.
    const auto shownOr = [this](const std::shared_ptr<db::Entity>& shown, const QList<int>& ids) {
        return !formBuilt || (shown && ids.contains(shown->getId()));
    };
    using common::EntityChange;
    const common::Predicate shown(common::Predicate::Equal, db::ACU::Id, acuId);
    lifecycle.reloads()
        ->follow(db::EntityType::ACU, EntityChange::Updated, {}, shown)
        .follow(db::EntityType::ACUStatus, EntityChange::Updated,
                [this, shownOr](const QList<int>& ids) { return shownOr(status, ids); })
        .follow(db::EntityType::PowerSupplyUnit, EntityChange::Updated,
                [this, shownOr](const QList<int>& ids) { return shownOr(powerSupply, ids); })
        // Only the power supply's own battery tests.
        .followRelation(db::RelationType::PowerSupplyBatteryTestRelation, common::RelationChange::Linked,
                        [this, shownOr](const QList<QPair<int, int>>& links) {
                            // The second id of a link is compared with the power supply's. With
                            // links (51, 7) and (52, 8) the list becomes 7 and 8, which concerns
                            // the panel if it shows supply 7.
                            QList<int> ids;
                            for (const auto& link : links)
                                ids << link.second;
                            return shownOr(powerSupply, ids);
                        })
        .follow(db::EntityType::Door, EntityChange::Updated,
                [this](const QList<int>& ids) {
                    // A door counts when it has a line in the panel, so notices about doors that
                    // are not shown cause no reload.
                    return !formBuilt
                        || std::any_of(ids.begin(), ids.end(), [this](int id) { return doorLines.contains(id); });
                })
        .follow(
            db::EntityType::ACU, EntityChange::Removed,
            [this](const QList<int>&) {
                // The edit controls go at once, without waiting for the reload that the returned
                // true asks for; that reload adds the deleted mark to the title, or closes the
                // panel if the data no longer holds the controller.
                if (formBuilt)
                    setDeleted(true);
                return true;
            },
            shown);
}

void ControllerDatasheet::fillAuxSection()
{
    // The privilege is asked again on each fill, not just when the form is built.
    if (!canEdit()) {
        for (QWidget* button : {ui->relay1Activate, ui->relay2Activate, ui->relay1Deactivate, ui->relay2Deactivate})
            button->hide();
    }
    const int input1 = acu->getAuxInput1Config();
    const int input2 = acu->getAuxInput2Config();
    const int relay1 = acu->getAuxRelay1Config();
    const int relay2 = acu->getAuxRelay2Config();
    // For relays the function taken out of the configuration decides, not the whole value, so a
    // relay with a non-zero configuration whose function is 0 does not count as active.
    const bool active = input1 != 0 || input2 != 0 || ACUHelper::getAuxOutputFunction(relay1) != 0
        || ACUHelper::getAuxOutputFunction(relay2) != 0;
    setTick(ui->auxDataTickLabel, "auxStatus", active ? QStringLiteral("ok") : QStringLiteral("noSettigns"),
            active ? tr("AUX settings are active") : tr("No active AUX settings"));

    // Without a status the inputs and relays are all treated as off.
    const bool input1On = status && status->getAuxInput1State();
    const bool input2On = status && status->getAuxInput2State();
    const bool relay1On = status && status->getAuxRelay1State();
    const bool relay2On = status && status->getAuxRelay2State();
    // An unconfigured input shows na whatever its signal: config 0 gives na, while config 2 gives
    // ok when on and failed when off.
    const auto inputState = [](int config, bool on) {
        return config == 0 ? QStringLiteral("na") : on ? QStringLiteral("ok") : QStringLiteral("failed");
    };
    setIndicator(ui->input1ActiveIndicator, inputState(input1, input1On));
    setIndicator(ui->input2ActiveIndicator, inputState(input2, input2On));
    setIndicator(ui->relay1ActiveIndicator, relay1On ? QStringLiteral("ok") : QStringLiteral("failed"));
    setIndicator(ui->relay2ActiveIndicator, relay2On ? QStringLiteral("ok") : QStringLiteral("failed"));
    ui->input1Label->setText(ACUHelper::auxInputToString(input1, input1On));
    ui->input2Label->setText(ACUHelper::auxInputToString(input2, input2On));

    ACUHelper::ReadersByPosition readers;
    for (const auto& reader : entityManager->getAll<db::Reader>()) {
        // Readers of the doors' other controllers have no number here.
        if (const auto relation = reader->getAcu<1>().second)
            readers.insert(relation->getNumber(), reader);
    }
    ui->relay1Label->setText(
        ACUHelper::auxOutputToString(relay1, readers, acu->getGenerateAuxRelay1Events(), relay1On));
    ui->relay2Label->setText(
        ACUHelper::auxOutputToString(relay2, readers, acu->getGenerateAuxRelay2Events(), relay2On));
    // Only relay 1 is shown and switched here.
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->relay2Header), static_cast<QWidget*>(ui->relay2Label),
          static_cast<QWidget*>(ui->relay2ActiveIndicator), static_cast<QWidget*>(ui->auxInpu2ActionsWrapper)})
        widget->hide();
}

// Called once from initUi, so each button gets a single connection. The string passed on names the
// editor page to open. Without the privilege the connections are still made, but the hidden
// buttons cannot be clicked.
void ControllerDatasheet::applyEditPrivilege()
{
    if (!canEdit()) {
        ui->controllerSettingsButton->hide();
        ui->doorSettingsButton->hide();
        ui->powerSupplySettingsButton->hide();
    }
    connect(ui->controllerSettingsButton, &QPushButton::clicked, this,
            [this] { openControllerEditor(QStringLiteral("controller_settings")); });
    connect(ui->doorSettingsButton, &QPushButton::clicked, this,
            [this] { openControllerEditor(QStringLiteral("door_config")); });
    connect(ui->powerSupplySettingsButton, &QPushButton::clicked, this,
            [this] { openControllerEditor(QStringLiteral("power_supply")); });
}

// Saved changes reach the sheet through the change notices.
void ControllerDatasheet::openControllerEditor(const QString& pageId)
{
    const QMap<QString, QVariant> args{{QStringLiteral("id"), acuId}, {QStringLiteral("pageId"), pageId}};
    const QString title = tr("Edit controller");
    UIFactory::openDialog<common::IControllerEditorDialog>(this, {args},
                                                           [title](common::IControllerEditorDialog* dialog) {
                                                               QDialog* window = dialog->dialog();
                                                               window->setWindowTitle(title);
                                                               window->setModal(true);
                                                               window->exec();
                                                           });
}

// Both callers pass true. The controls that would change the controller go, while its figures stay
// readable.
void ControllerDatasheet::setDeleted(bool deleted)
{
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->controllerSettingsButton), static_cast<QWidget*>(ui->doorSettingsButton),
          static_cast<QWidget*>(ui->powerSupplySettingsButton), static_cast<QWidget*>(ui->auxInpu1ActionsWrapper),
          static_cast<QWidget*>(ui->auxInpu2ActionsWrapper)})
        widget->setVisible(!deleted);
}

// The shown state changes only when the status is stored and the sheet reloads.
void ControllerDatasheet::switchRelay(int relay, bool on)
{
    // Each relay has its own flag, so a second click on the same relay is dropped while a request
    // is pending, and the other relay can still be switched.
    bool& busy = relay == 1 ? relay1Busy : relay2Busy;
    if (busy)
        return;
    busy = true;
    const auto context = authContext->getCallerContext();
    const TaskPtr task = on ? settingsService->activateAuxRelay(acuId, relay == 1, relay == 2, context, std::nullopt)
                            : settingsService->deactivateAuxRelay(acuId, relay == 1, relay == 2, context, std::nullopt);
    // onEnded also covers failure and cancellation, so the flag is released whatever the outcome;
    // a cancelled request ends without a message, as reportFailure speaks up for failed tasks
    // alone. The handler is attached before the task is run.
    task->onEnded(this, [this, relay](const TaskPtr& ended, bool success) {
        (relay == 1 ? relay1Busy : relay2Busy) = false;
        if (!success)
            reportFailure(tr("Relay not switched"), tr("The controller's relay %1 could not be switched.").arg(relay),
                          ended);
    });
    runManaged(*this, task, nullptr, qorb::common::WaitOnExit);
    fillAuxSection();
}

// -- power supply, battery and battery tests --

void ControllerDatasheet::fillPowerSupplySection()
{
    // Starts from the state for no battery; fillOtherMaker or fillBatteryTests may set another one
    // further down.
    setTick(ui->batteryTestTick, "batteryStatus", QStringLiteral("noBattery"), tr("No battery"));
    if (!powerSupply) {
        // Nothing to show but that there is none.
        ui->psuSerial->setText(tr("No power supply"));
        ui->batteryTestWrapper->hide();
        return;
    }
    // The measured values go in first because later steps overwrite some of them: fillOtherMaker
    // sets the readings to N/A, and fillBatteryTick does so with the battery voltage when the
    // battery status is 1.
    fillMeasuredValues();
    const bool ours = powerSupply->getIsSarvikPSU();
    ui->batteryTestWrapper->setVisible(ours);
    // The placeholder is made on first need, so it may be null; once it exists it must be switched
    // both ways, as a reload can bring a supply of the other kind.
    if (otherMakerPlaceholder)
        otherMakerPlaceholder->setVisible(!ours);
    if (!ours) {
        fillOtherMaker();
        return;
    }
    ui->psuSerial->setText(powerSupply->getSerial());
    fillSchedule();
    fillBatteryTick();
    fillBatteryTests();
    fillPowerSupplyTick();
}

void ControllerDatasheet::fillMeasuredValues()
{
    // Stored values are thousandths: 13780 prints as 13.8 V and 1250 as 1.25 A. The range checks
    // below work on the unrounded millivolts, so 14020 prints as 14.0 V yet is marked failed.
    const auto volts = [this](int millivolts) { return tr("%1 V").arg(QString::number(millivolts / 1000.0, 'f', 1)); };
    const auto amperes = [this](int milliamperes) {
        return tr("%1 A").arg(QString::number(milliamperes / 1000.0, 'f', 2));
    };
    const auto current = [](QLabel* indicator, int channelStatus) {
        setIndicator(indicator, channelStatus == Overcurrent ? QStringLiteral("failed") : QStringLiteral("ok"));
    };
    const auto& psu = *powerSupply;
    ui->inputLabel->setText(volts(psu.getInputVoltage()));
    setVoltageIndicator(ui->inputVoltageIndicator, psu.getInputVoltage());
    ui->ch1VoltageLabel->setText(volts(psu.getChannel1Voltage()));
    setVoltageIndicator(ui->channel1VoltageInidicator, psu.getChannel1Voltage());
    ui->ch2VoltageLabel->setText(volts(psu.getChannel2Voltage()));
    setVoltageIndicator(ui->channel2VoltageIndicator, psu.getChannel2Voltage());
    ui->ch1CurrentLabel->setText(amperes(psu.getChannel1Current()));
    current(ui->ch1CurrentIndicator, psu.getChannel1Status());
    ui->ch2CurrentLabel->setText(amperes(psu.getChannel2Current()));
    current(ui->ch2CurrentIndicator, psu.getChannel2Status());
    ui->batteryCapacityLabel->setText(tr("%1 Ah").arg(psu.getBatteryCapacity()));
    ui->batteryStatusLabel->setText(described("Enum: PowerSupplyUnitBatteryStatus", psu.getBatteryStatus()));
    ui->batteryEstimatedLifetimeLabel->setText(
        psu.getEstimatedBackupTime() != 0 ? common::WorktimeHelper::minutesToString(psu.getEstimatedBackupTime(), true)
                                          : tr("(Estimation not available)"));
    ui->batteryExpirationDateLabel->setText(dateText(psu.getBatteryExpirationDate()));
    ui->batteryInstallationDateLabel->setText(dateText(psu.getBatteryInstallationDate()));
    ui->batteryVoltageLabel->setText(volts(psu.getBatteryVoltage()));
    setVoltageIndicator(ui->batteryVoltageIndicator, psu.getBatteryVoltage());
    ui->chargeCurrentLabel->setText(amperes(psu.getBatteryCurrent()));
    fillPowerOutage();
}

void ControllerDatasheet::fillPowerOutage()
{
    const QDateTime from = powerSupply->getLastPowerOutageFrom();
    const QDateTime to = powerSupply->getLastPowerOutageTo();
    // No start means that no outage is recorded; a start without an end means one still going on.
    if (from.isNull()) {
        ui->powerOutageLabel->setText(tr("Never"));
        return;
    }
    if (to.isNull()) {
        ui->powerOutageLabel->setText(tr("%1 - still").arg(dateTimeText(from)));
        return;
    }
    // From 10:00:00 to 11:30:45 is 5445 seconds, so 90 whole minutes and 45 seconds. From 1440
    // minutes, a full day, the end is printed with its date; a shorter outage shows only the time,
    // even across midnight.
    const qint64 seconds = from.secsTo(to);
    const qint64 minutes = seconds / 60;
    const QString end =
        minutes >= 1440 ? dateTimeText(to) : to.time().toString(common::DateTimeFormats::defaultTimeFormatSeconds);
    ui->powerOutageLabel->setText(
        tr("%1 - %2 [%3 mins %4 secs]").arg(dateTimeText(from)).arg(end).arg(minutes).arg(seconds - 60 * minutes));
}

void ControllerDatasheet::fillSchedule()
{
    const int day = powerSupply->getTestBatteryDayOfWeek();
    const int weeks = powerSupply->getTestBatteryFrequency();
    // Both values must make sense before a schedule is shown: a weekday from 1 to 7 and at least
    // one week between tests. Day 0 or a frequency of 0 gives "not scheduled" in both labels.
    if (day < 1 || day > 7 || weeks <= 0) {
        ui->batteryTestFrequencyLabel->setText(tr("not scheduled"));
        ui->batteryTestScheduleLabel->setText(tr("not scheduled"));
        return;
    }
    ui->batteryTestFrequencyLabel->setText(weeks == 1 ? tr("Every week") : tr("Every %1 weeks").arg(weeks));
    ui->batteryTestScheduleLabel->setText(
        tr("on %1 at %2")
            .arg(WeekdayHelper::weekdayToString(WeekdayHelper::dayInWeekToWeekdayType(day), entityManager),
                 powerSupply->getTestBatteryTime().toString(common::DateTimeFormats::defaultTimeFormat)));
}

void ControllerDatasheet::fillBatteryTick()
{
    const auto batteryStatus = powerSupply->getBatteryStatus();
    const QString text = described("Enum: PowerSupplyUnitBatteryStatus", batteryStatus);
    QString state;
    // The statuses fold into four looks: 0 is untested, 1 to 3 failed, 4 to 6 ok and 7 a warning.
    // An unlisted number leaves state empty, and then the status sets no property on the tick,
    // while the tool tip is still written.
    switch (int(batteryStatus)) {
    case 0:
        state = QStringLiteral("notTested");
        break;
    case 1:
    case 2:
    case 3:
        state = QStringLiteral("failed");
        break;
    case 4:
    case 5:
    case 6:
        state = QStringLiteral("ok");
        break;
    case 7:
        state = QStringLiteral("warning");
        break;
    default:
        break;
    }
    if (!state.isEmpty())
        uihelper::setStyleProperty(ui->batteryTick, "batteryStatus", state, true);
    ui->batteryTick->setToolTip(tr("Battery status: %1").arg(text));
    // This replaces the voltage that fillMeasuredValues has written, so it must come after that
    // call.
    if (int(batteryStatus) == 1) {
        setIndicator(ui->batteryVoltageIndicator, QStringLiteral("na"));
        ui->batteryVoltageLabel->setText(tr("N/A"));
    }
    // A missing date counts as past.
    const QDate expires = powerSupply->getBatteryExpirationDate();
    // The expiry test comes last and overrides the status, tool tip included. A battery expiring
    // today is still accepted; from tomorrow it is marked failed.
    if (expires.isNull() || expires < QDate::currentDate())
        setTick(ui->batteryTick, "batteryStatus", QStringLiteral("failed"), tr("Battery expired"));
}

void ControllerDatasheet::fillBatteryTests()
{
    auto tests = powerSupply->getBatteryTests();
    // Newest first, with equal times left in their given order, so the first entry is the one
    // treated as the last test.
    std::stable_sort(tests.begin(), tests.end(),
                     [](const auto& a, const auto& b) { return a->getPerformed() > b->getPerformed(); });
    if (tests.isEmpty()) {
        setTick(ui->batteryTestTick, "batteryStatus", QStringLiteral("notTested"), tr("Not tested yet"));
        if (!noTestsPlaceholder)
            noTestsPlaceholder = new PlaceholderTutorial(tr("No battery tests performed yet"), PlaceholderImage, this);
        // The placeholder is kept between fills, and the index check stops it from being added to
        // the layout twice.
        if (ui->lastTestWrapper->layout()->indexOf(noTestsPlaceholder) < 0)
            ui->lastTestWrapper->layout()->addWidget(noTestsPlaceholder);
        noTestsPlaceholder->show();
        if (batteryTestDiagram)
            batteryTestDiagram->hide();
        for (QWidget* widget :
             {ui->startVoltageLAbel, ui->endVoltageLabel, ui->averageCurrentLabel, ui->lastTestDateLabel,
              ui->lastTestStatusIndicator, ui->lastTestStatusLabel, ui->formerTestLabel})
            widget->hide();
        rebuildFormerTests({});
        return;
    }
    if (noTestsPlaceholder)
        noTestsPlaceholder->hide();
    // A copy of the pointer is held, since removing the entry would leave a reference into the
    // list dangling; what remains are the former tests.
    const auto latest = tests.first();
    tests.removeAll(latest);
    fillLatestTest(latest);
    rebuildFormerTests(tests);
    ui->formerTestLabel->setVisible(tests.size() > 1);
}

void ControllerDatasheet::fillLatestTest(const std::shared_ptr<db::BatteryTest>& latest)
{
    if (batteryTestDiagram)
        batteryTestDiagram->setBatteryTest(latest);
    else
        batteryTestDiagram = new BatteryTestDiagram(latest, this);
    // The diagram hides itself when the test has no samples, and that decides about the figures
    // beside it. isHidden does not depend on whether the parents are on screen, so it also works
    // while the panel is being built, when isVisible would be false. The voltage getters need at
    // least one sample, hence the check on curve around them.
    const bool curve = !batteryTestDiagram->isHidden();
    for (QWidget* figure : {ui->startVoltageLAbel, ui->endVoltageLabel, ui->averageCurrentLabel})
        figure->setVisible(curve);
    for (QWidget* widget : {ui->lastTestDateLabel, ui->lastTestStatusIndicator, ui->lastTestStatusLabel})
        widget->show();
    if (curve) {
        if (ui->lastTestWrapper->layout()->indexOf(batteryTestDiagram) < 0)
            ui->lastTestWrapper->layout()->addWidget(batteryTestDiagram);
        ui->startVoltageLAbel->setText(
            tr("@ 0 min: %1 V").arg(QString::number(batteryTestDiagram->getFirstVoltage() / 1000.0, 'f', 1)));
        ui->averageCurrentLabel->setText(
            tr("Average current: %1 A").arg(QString::number(batteryTestDiagram->getAverageCurrent(), 'f', 2)));
        const int duration = batteryTestDiagram->getDuration();
        // The duration carries its unit in its sign: 25 reads "25 min", while -40, from a test
        // with fewer than six samples, reads "40 sec".
        const QString lasted = duration < 1 ? tr("%1 sec").arg(-duration) : tr("%1 min").arg(duration);
        ui->endVoltageLabel->setText(
            tr("@ %1: %2 V").arg(lasted, QString::number(batteryTestDiagram->getLastVoltage() / 1000.0, 'f', 1)));
    }
    const QString state = testResultState(latest->getResult());
    if (!state.isEmpty()) {
        uihelper::setStyleProperty(ui->batteryTestTick, "batteryStatus", state, true);
        uihelper::setStyleProperty(ui->lastTestStatusIndicator, "indicator", state, true);
    }
    const QString result = described("Enum: BatteryTestResult", latest->getResult());
    ui->lastTestDateLabel->setText(dateTimeText(latest->getPerformed()));
    ui->lastTestStatusLabel->setText(result);
    ui->batteryTestTick->setToolTip(tr("Last battery test result: %1").arg(result));
}

// Rebuilt on every fill, newest first: a test that became a former one
// takes its place, and one no longer served goes.
void ControllerDatasheet::rebuildFormerTests(const QList<std::shared_ptr<db::BatteryTest>>& former)
{
    for (QWidget* line : std::as_const(formerTestLines)) {
        ui->formerTestsLayout->removeWidget(line);
        line->deleteLater();
    }
    formerTestLines.clear();
    for (const auto& test : former) {
        // A test listed twice gets one line. Inserting a second widget under the same id would
        // push the first out of the map, and the cleanup above would no longer find it.
        if (formerTestLines.contains(test->getId()))
            continue;
        auto* line = new FormerBatteryTestLineWidget(test, this);
        ui->formerTestsLayout->addWidget(line);
        formerTestLines.insert(test->getId(), line);
    }
}

void ControllerDatasheet::fillPowerSupplyTick()
{
    const auto& psu = *powerSupply;
    QString tip = tr("Power supply operational");
    bool failed = false;
    // Later checks overwrite the tip of earlier ones, so an AC error outranks a voltage error,
    // which outranks overcurrent. Channels 3 and 4 count here although the panel prints no current
    // for them. With channel 2 in overcurrent and an input of 9800 the tip reads "Voltage error".
    const QList<int> channels{psu.getChannel1Status(), psu.getChannel2Status(), psu.getChannel3Status(),
                              psu.getChannel4Status()};
    if (channels.contains(Overcurrent)) {
        failed = true;
        tip = tr("Overcurrent");
    }
    if (!inVoltageRange(psu.getChannel1Voltage()) || !inVoltageRange(psu.getChannel2Voltage())
        || !inVoltageRange(psu.getInputVoltage())) {
        failed = true;
        tip = tr("Voltage error");
    }
    if (psu.getAcError()) {
        failed = true;
        tip = tr("AC error");
    }
    setTick(ui->powerSupplyTick, "batteryStatus", failed ? QStringLiteral("failed") : QStringLiteral("ok"), tip);
}

// Has to run after fillMeasuredValues, whose voltages, currents and indicators it replaces; the
// battery's capacity, status, dates and the outage text stay as filled. A change back to a Sarvik
// unit needs no undoing, since fillMeasuredValues writes all the replaced labels and indicators
// again.
void ControllerDatasheet::fillOtherMaker()
{
    setTick(ui->batteryTestTick, "batteryStatus", QStringLiteral("notSarvik"), tr("No Sarvik PSU - limited data"));
    ui->psuSerial->setText(tr("Non Sarvik PSU"));
    ui->batteryTestFrequencyLabel->setText(tr("Battery tests not available"));
    ui->batteryTestScheduleLabel->clear();
    if (!otherMakerPlaceholder) {
        otherMakerPlaceholder = new PlaceholderTutorial(
            tr("Battery tests are only available with Sarvik power supply units"), PlaceholderImage, this);
        ui->batteryTestLayout->addWidget(otherMakerPlaceholder);
    }
    for (QLabel* value : {ui->inputLabel, ui->ch1VoltageLabel, ui->ch2VoltageLabel, ui->ch1CurrentLabel,
                          ui->ch2CurrentLabel, ui->batteryVoltageLabel, ui->chargeCurrentLabel})
        value->setText(tr("N/A"));
    for (QLabel* indicator : {ui->inputVoltageIndicator, ui->channel1VoltageInidicator, ui->channel2VoltageIndicator,
                              ui->ch1CurrentIndicator, ui->ch2CurrentIndicator, ui->batteryVoltageIndicator})
        setIndicator(indicator, QStringLiteral("na"));
}

} // namespace sarvik::client
