/*
 * Shows one door's settings, readers, privileges, profiles and recent events, and reads them again
 * as change signals arrive. A load runs through applyLoaded, which refills the entity store and
 * has setDoorId take the door, its IN and OUT reader and its controller from there; refreshView
 * then writes them into the widgets. initUi draws the first load, setDoorId the later ones. Two
 * reloaders share this path: one reads the door with the first privilege pages, the other reads
 * for the status and redraws only the profile section. The privilege models must exist before the
 * first load.
 */
#include "monitor/DoorDatasheet.h"

#include "ui_DoorDatasheet.h"

#include "accesscontrol/DoorProfileRulesOverview.h"
#include "ui/PageContainerWidget.h"
#include "entitymanager/EntityManager.h"
#include "helpers/ClientClock.h"
#include "text/ModalMessageBox.h"
#include "helpers/doorhelper.h"
#include "helpers/readerhelper.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/columns/DefaultColumn.h"
#include "models/columns/EnumDescription.h"
#include "models/columns/PrivilegeSubjectNameColumn.h"
#include "monitor/DoorPrivilegesModel.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"
#include "ui/ReloadOnChange.h"
#include "openers/monitoringhelper.h"
#include "ui/UIFactory.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTask.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAccessPrivilegesPage.h"
#include "sarvik/common/ui/IAntiPassbackPage.h"
#include "sarvik/common/ui/IChangeAccessPrivileges.h"
#include "sarvik/common/ui/IControllerEditorDialog.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/common/ui/IHeadcountPage.h"
#include "sarvik/common/ui/IInterlockPage.h"
#include "sarvik/common/ui/IMonitoringWidget.h"
#include "sarvik/common/ui/IBagcheckPage.h"
#include "sarvik/common/ui/IMasterlockPage.h"
#include "sarvik/common/ui/IMultiCardPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/AntiPassbackAreaACU.h"
#include "sarvik/db/BagcheckConfig.h"
#include "sarvik/db/CheckedItem.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/HeadcountAreaACU.h"
#include "sarvik/db/InterlockConfig.h"
#include "sarvik/db/MasterlockConfigACU.h"
#include "sarvik/db/MulticardConfig.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_LocationSelection.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"
#include "sarvik/db/ZoneDoorRelation.h"
#include "setup/EntityTable.h"

#include <QDateTime>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>

#include <algorithm>

namespace sarvik::client {

namespace {

using Level = db::AdminPrivilegeAccessLevel;
using Key = db::SettingsDataKey;

// Upper bound handed to the embedded event list when refreshLastEvents creates it.
constexpr int LastEventCount = 10;
constexpr int ProfileLegendColumns = 3;
// Compared with the integer value of the door's kind in refreshRelays; a door of this kind shows
// no relay rows.
constexpr int BistableDoorKind = 1;
// A bit in the reader kind, not a whole kind: refreshReaderSection tests it with hasFlag, so a
// kind with further bits set still counts as having a keyboard.
constexpr int KeyboardFlag = 1;

QString dateTimeText(const QDateTime& value)
{
    return value.toString(common::DateTimeFormats::defaultDateTimeFormat);
}

// Dereferences the profile without a check, so callers test the pointer first, as refreshProfiles
// does for the current, the next and the kept profile.
QString profileName(const std::shared_ptr<db::DoorProfile>& profile)
{
    return common::Localizer::localize(profile->getName(), QStringLiteral("Door profiles"));
}

// A missing relation reads as direction 0, which the zone code takes as belonging to both sides; 1
// is the IN side and -1 the OUT side.
int directionOf(const std::shared_ptr<db::ZoneDoorRelation>& relation)
{
    return relation ? int(relation->getDirection()) : 0;
}

// The type_index serves both as the key looked up in UIFactory::pageBindings and as the target
// given to changePage, so the check and the jump cannot name different pages.
template <typename Page>
std::type_index pageOf()
{
    return typeid(Page);
}

} // namespace

DoorDatasheet::DoorDatasheet(std::shared_ptr<core::SessionServiceBundle> bundle,
                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                             std::shared_ptr<common::ISettingsAPIService> settingsService,
                             std::shared_ptr<common::IMonitorAPIService> monitorService,
                             std::shared_ptr<common::IEntitySignalService> entitySignalService,
                             qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                             const QMap<QString, QVariant>& args, bool, QWidget* parent)
    : DockableWidgetBase(std::move(bundle), std::move(taskService), owner, parent), ui(new Ui::DoorDatasheet),
      settingsService(std::move(settingsService)), monitorService(std::move(monitorService)),
      entitySignalService(std::move(entitySignalService)), doorId(args.value(QStringLiteral("doorId")).toInt())
{
    // The parameter of the same name was moved from in the initializer list, so the member has to
    // be reached through this. The call also comes before followChanges, which dereferences the
    // reloader through reloads().
    lifecycle.reloadOnChange(*this->entitySignalService, [this] { lifecycle.reloads()->runInBackground(reloadData()); })
        .onFailed([this](const TaskPtr&) {
            ui->reloadFailedLabel->setText(
                tr("The datasheet could not be refreshed; it shows the data of its last load."));
            ui->reloadFailedLabel->show();
        });
    followChanges();
    followStatus();
    // The first load asks these models for their first page, so they are made here and not in
    // initUi, which runs on data already loaded.
    createPrivilegeModels();
}

DoorDatasheet::~DoorDatasheet()
{
    // Deleted while the sheet's own members are still alive. Left to the QWidget base destructor,
    // a child widget would go only after those members had been destroyed.
    if (lastEventsWidget)
        delete lastEventsWidget->widget();
    delete ui;
}

// Points the sheet at a door in the store and derives the readers and the controller from its
// relations. Nothing is fetched: when the store lacks the id, doorId already holds the new value
// while door, readers and controller keep their earlier ones.
void DoorDatasheet::setDoorId(int id, bool skipView)
{
    doorId = id;
    const auto found = entityManager->getById<db::Door>(id);
    if (!found)
        return;
    door = found;
    // Cleared before the loop because it assigns only what it finds: a door with an IN reader
    // alone would otherwise keep the OUT reader of the door shown before.
    inReader.reset();
    outReader.reset();
    acu.reset();
    for (const auto& [reader, relation] : door->getReaders<1>()) {
        if (!reader || !relation)
            continue;
        // Only 1 and -1 select a side. A reader with another direction is skipped altogether, so
        // it does not supply the controller either. When both readers have a controller, the one
        // visited last is kept.
        const int direction = int(relation->getDirection());
        if (direction == 1)
            inReader = reader;
        else if (direction == -1)
            outReader = reader;
        else
            continue;
        // A reader not yet on a controller does not hide its partner's.
        if (const auto controller = reader->getAcu())
            acu = controller;
    }
    // The widgets behind ui exist only after setupUi, so drawing waits until the panel is
    // initialized. skipView lets a caller take over the door and choose itself what to redraw.
    if (!skipView && initialized)
        refreshView();
}

int DoorDatasheet::getDoorId() const
{
    return doorId;
}

bool DoorDatasheet::holdsDoor(int id) const
{
    // Asks the store and not the door member: after a load without the door this gives false,
    // although door may still point to the object of an earlier load.
    return entityManager->getById<db::Door>(id) != nullptr;
}

QString DoorDatasheet::getContainerTitle()
{
    // The title starts with the controller's name, so a door without a controller gets the plain
    // title as well.
    if (!door || !acu)
        return tr("Door datasheet");
    // A null valid-to date marks a door that still exists; a date there means it was deleted and
    // the sheet shows its last state.
    const QString deleted = door->getHistoricValidTo().isNull() ? QString() : tr(" - Deleted");
    return tr("%1 - %2 - Door datasheet%3").arg(acu->getName(), door->getName(), deleted);
}

// First read of the sheet. The view is skipped because initUi draws it from the stored door, and
// both reloaders are wrapped around the same combined task.
DoorDatasheet::TaskPtr DoorDatasheet::loadData()
{
    const auto task = monitorService->getDataForDoorDatasheet(false, doorId);
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { applyLoaded(data, true); });
    return statusReloads->listenThenRead(reloads().listenThenRead(withFirstPages(task)));
}

// Dereferences the reloader held by lifecycle, so it may be called only after the constructor has
// set that up with reloadOnChange.
core::ReloadOnChange& DoorDatasheet::reloads() const
{
    return *lifecycle.reloads();
}

// Unlike loadData, this redraws through setDoorId and then brings up to date what refreshView does
// not touch: the failure notice, the buttons of a deleted door and the container's title.
DoorDatasheet::TaskPtr DoorDatasheet::reloadData()
{
    const auto task = monitorService->getDataForDoorDatasheet(false, doorId);
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        // Comes first so that the valid-to date and the title below are read from the door just
        // loaded.
        applyLoaded(data, false);
        ui->reloadFailedLabel->hide();
        if (door && !door->getHistoricValidTo().isNull())
            setDeleted(true);
        if (container)
            container->setPageTitle(getContainerTitle());
    });
    return withFirstPages(task);
}

// The door's data and the first page of each side's privileges, read side by side.
DoorDatasheet::TaskPtr DoorDatasheet::withFirstPages(const TaskPtr& doorTask)
{
    // Each call asks both models for their first page again, so a full reload takes the privilege
    // tables back to their start. readStatus leaves this step out for that reason.
    return getTaskService()->createParallel(
        {doorTask, inPrivilegesModel->firstPage(), outPrivilegesModel->firstPage()});
}

void DoorDatasheet::applyLoaded(const std::shared_ptr<common::DataSet>& data, bool skipView)
{
    // Emptied first so that entities missing from the new set do not linger from the last one. The
    // shared pointers in door and the readers keep the old objects alive until setDoorId replaces
    // them.
    entityManager->clear();
    entityManager->loadData(data);
    // Has to follow loadData, since the door is looked up in the refilled store. The current
    // doorId is passed on unchanged, so a load never switches the sheet to another door.
    setDoorId(doorId, skipView);
    // The set carries no memberships of the groups.
    for (const auto& group : entityManager->getAll<db::AccessGroup>())
        group->setUserData(core::DefaultColumn::NoAccessGroupUserRelationDataAvailable);
}

void DoorDatasheet::refresh()
{
    reloads().request();
}

// Before the load: it reads the first pages beside the door.
void DoorDatasheet::createPrivilegeModels()
{
    const QStringList titles{core::PrivilegeSubjectNameColumn::tr("Subject"), tr("Time profile"), tr("Grantor"),
                             tr("Granted on")};
    // Holds titles by reference, which is sound because it is called only within this method. The
    // callbacks inside outlive the method and therefore capture just this and the side by value.
    const auto privilegeModel = [this, &titles](bool in) {
        return new DoorPrivilegesModel(
            titles, tr("None"),
            [this, in](QPair<int, int> page, DoorPrivilegesModel::Ordering ordering) {
                return monitorService->getDoorDatasheetPrivileges(doorId, in, page, {ordering});
            },
            [this](const DoorPrivilegesModel::Task& task) {
                // Page reads started by a model are registered with the sheet as cancel-on-exit
                // before they are run, so the sheet knows of the task from its start.
                addManagedTaskBase(task, true, qorb::common::CancelOnExit);
                task->runUnmanaged();
            },
            this);
    };
    inPrivilegesModel = privilegeModel(true);
    outPrivilegesModel = privilegeModel(false);
}

// Builds the view once, after the load. A missing door ends it early, before any refresh method
// could dereference door and before buttons are connected.
void DoorDatasheet::initUi()
{
    ui->setupUi(this);
    ui->reloadFailedLabel->hide();
    if (!door) {
        refuseMissingDoor();
        return;
    }
    applySectionStyles();
    uihelper::initEntityTable(inPrivilegesModel, ui->inPrivilegesTableView, {}, true);
    uihelper::initEntityTable(outPrivilegesModel, ui->outPrivilegesTableView, {}, true);
    // Called directly because loadData passed skipView and so nothing has been drawn yet.
    // Privileges and the deleted state come afterwards, as they hide widgets that the refresh may
    // have shown.
    refreshView();
    applyPrivileges();
    if (!door->getHistoricValidTo().isNull())
        setDeleted(true);
    connectButtons();
    // Comes last, when the profile label and the overview that a status read redraws are in place.
    statusReloads->built();
}

// A data set without the door has nothing to show: the operator is told,
// and the panel closes once the loading has ended.
void DoorDatasheet::refuseMissingDoor()
{
    ui->mainScrollArea->hide();
    // A zero timer runs on the next pass of the event loop, so the box does not open in the middle
    // of initUi. With this as context, the call is dropped if the sheet is destroyed before then.
    QTimer::singleShot(0, this, [this] {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Door datasheet"),
                               tr("The door cannot be shown: it does not exist or cannot be read."), QMessageBox::Ok,
                               QMessageBox::Ok});
        // Inside a container the container is what must close; closing the sheet alone would leave
        // its frame behind.
        if (container)
            container->close();
        else
            close();
    });
}

// Hides what the operator may not open. It runs once, from initUi, and only ever hides, so the
// refresh methods must not show these buttons again on their own.
void DoorDatasheet::applyPrivileges()
{
    const auto hideUnless = [this](const common::Privilege& privilege, Level level,
                                   std::initializer_list<QWidget*> widgets) {
        if (authContext->requirePrivilege(privilege, level))
            return;
        for (QWidget* widget : widgets)
            widget->hide();
    };
    hideUnless(common::Privilege::of<common::IControllersPage>(), Level::FullAccess, {ui->generalSettingsButton});
    hideUnless(common::Privilege::of<common::IDoorProfilePage>(), Level::ReadAccess, {ui->doorProfileSettingsButton});
    hideUnless(common::Privilege::of<common::IAccessPrivilegesPage>(), Level::FullAccess,
               {ui->editPrivilegesButton, ui->editPrivilegesButton_out});
    hideUnless(common::Privilege::of<common::IEventListPage>(), Level::ReadAccess, {ui->eventsButton});
    // Evaluated after the events button has been dealt with, since the header's visibility depends
    // on it. isHidden reports an explicit hide; isVisible would be false here for every widget as
    // long as the window itself is not on screen.
    if (!monitoringhelper::mayListEvents(*authContext)) {
        ui->lastEventsWrapper->hide();
        // The header stays as long as its button leads to the event list.
        ui->LastEventHeader->setVisible(!ui->eventsButton->isHidden());
    }
}

// A deleted door can be looked at but not edited, so its edit buttons go while the event list
// button stays. Passing false would show all four, even those applyPrivileges has hidden; the
// calls here pass only true.
void DoorDatasheet::setDeleted(bool deleted)
{
    for (QPushButton* button : {ui->generalSettingsButton, ui->doorProfileSettingsButton, ui->editPrivilegesButton,
                                ui->editPrivilegesButton_out})
        button->setVisible(!deleted);
}

// Called once from initUi; a second call would connect every button twice and open each dialog or
// page twice per click.
void DoorDatasheet::connectButtons()
{
    connect(ui->generalSettingsButton, &QPushButton::clicked, this,
            [this] { openControllerEditor(QStringLiteral("door_config")); });
    connect(ui->doorProfileSettingsButton, &QPushButton::clicked, this,
            [this] { openFeaturePage(pageOf<common::IDoorProfilePage>()); });
    // The reader is read from the member at the time of the click, so after a switch to another
    // door the button edits that door's reader.
    connect(ui->editPrivilegesButton, &QPushButton::clicked, this, [this] { openChangePrivileges(inReader); });
    connect(ui->editPrivilegesButton_out, &QPushButton::clicked, this, [this] { openChangePrivileges(outReader); });
    connect(ui->eventsButton, &QPushButton::clicked, this, &DoorDatasheet::openEventList);
}

// Only changes of the shown door and its readers reload: the ids are
// checked here, since the pane may switch the sheet to another door.
void DoorDatasheet::followChanges()
{
    // Computed when a signal arrives, not when the filter is registered, because at construction
    // no door has been loaded. Without a door the list is empty.
    const auto readerIds = [this] {
        QList<int> ids;
        if (door)
            for (const auto& reader : door->getReaders())
                ids << reader->getId();
        return ids;
    };
    using common::EntityChange;
    using common::RelationChange;
    // A filter that returns true asks for a full reload. The two relations followed without a
    // filter reload on every change of theirs, whichever door it concerns.
    reloads()
        .follow(db::EntityType::Door, EntityChange::Updated,
                [this](const QList<int>& ids) { return ids.contains(doorId); })
        .follow(db::EntityType::Reader, EntityChange::Updated,
                [this, readerIds](const QList<int>& ids) {
                    // Until a door is loaded its readers are unknown, so any reader change passes.
                    // Afterwards one shared id is enough: with readers 4 and 9 shown, a signal for
                    // 9 and 12 reloads, one for 12 alone does not.
                    const QList<int> shown = readerIds();
                    return !door
                        || std::any_of(ids.begin(), ids.end(), [&shown](int id) { return shown.contains(id); });
                })
        // The profile in force is known only once read; the assignments (relation 49) tell of a new one.
        .follow(
            db::EntityType::DoorProfile, EntityChange::Updated,
            [this](const QList<int>& ids) { return currentDoorProfile && ids.contains(currentDoorProfile->getId()); })
        .followRelation({db::RelationType::DoorProfileDoorRelation, db::RelationType::UserPrivilegesRelation})
        // A reader moved to or from the door.
        .followRelation(db::RelationType::DoorReaderRelation, RelationChange::Any,
                        [this](const QList<QPair<int, int>>& pairs) {
                            // The first id of a pair is the door, the second the reader.
                            return std::any_of(pairs.begin(), pairs.end(),
                                               [this](const QPair<int, int>& pair) { return pair.first == doorId; });
                        })
        .follow(db::EntityType::Door, EntityChange::Removed, [this](const QList<int>& ids) {
            if (!ids.contains(doorId))
                return false;
            // This filter also acts: the edit buttons vanish at once instead of after the next
            // read. It still returns true, so the reload fetches the door with its valid-to date
            // and the title gains its deleted mark.
            if (initialized)
                setDeleted(true);
            return true;
        });
}

// A door's first status is new to the store; later ones change the status the sheet holds.
void DoorDatasheet::followStatus()
{
    // A reloader of its own, so that a status change runs readStatus and not the full reload with
    // its privilege pages. The lambda reads the member only when it is called, by which time the
    // assignment is done.
    statusReloads = new core::ReloadOnChange(
        *this, *entitySignalService, [this] { statusReloads->runInBackground(readStatus()); }, this);
    // Updates are matched by the id of the status the door holds, not by the door's id. A status
    // just created has an id the sheet cannot know, so while the door has none any new status
    // triggers a read.
    statusReloads
        ->follow(db::EntityType::DoorStatus, common::EntityChange::Updated,
                 [this](const QList<int>& ids) {
                     const auto status = door ? door->getCurrentStatus() : nullptr;
                     return status && ids.contains(status->getId());
                 })
        .follow(db::EntityType::DoorStatus, common::EntityChange::Persisted,
                [this](const QList<int>&) { return door && !door->getCurrentStatus(); });
}

// The door's data read again for its status: the privilege tables keep their place.
DoorDatasheet::TaskPtr DoorDatasheet::readStatus()
{
    const auto task = monitorService->getDataForDoorDatasheet(false, doorId);
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        // The view is skipped and only the profile section is drawn again, where a door kept open
        // or closed shows up. The other sections keep their text until the next full reload.
        applyLoaded(data, true);
        if (door)
            refreshProfiles();
    });
    return task;
}

// Sets the heading levels h1 to h3 and the button icons as properties on widgets made by setupUi,
// so it can run only after that call.
void DoorDatasheet::applySectionStyles()
{
    uihelper::setStyleProperty({ui->generalHeader, ui->specialFeaturesHeader, ui->alertsHeader,
                                ui->doorTimeProfileHeader, ui->LastEventHeader, ui->inReaderHeader,
                                ui->outReaderHeader},
                               "dialog-header", QStringLiteral("h1"));
    uihelper::setStyleProperty({ui->specialDoorFeaturesHeader, ui->specialInReaderHeader, ui->specialOutReaderHeader},
                               "dialog-header", QStringLiteral("h2"));
    uihelper::setStyleProperty({ui->controllerHeader,     ui->doorNameHeader,         ui->zonesHeader,
                                ui->relayHeader,          ui->relayHandicappedHeader, ui->openingSensorHeader,
                                ui->doorTypeHeader,       ui->inReaderTypeHeader,     ui->outReaderTypeHeader,
                                ui->alertSettingsHeader,  ui->currentProfileHeader,   ui->readerKindHeader,
                                ui->readerModeHeader,     ui->readerRoleHeader,       ui->doNotDisturbHeader,
                                ui->privilegesHeader,     ui->threatcodeHeader,       ui->supercodeHeader,
                                ui->bruteForceHeader,     ui->readerKindHeader_out,   ui->readerModeHeader_out,
                                ui->readerRoleHeader_out, ui->doNotDisturbHeader_out, ui->privilegesHeader_out,
                                ui->threatcodeHeader_out, ui->supercodeHeader_out,    ui->bruteForceHeader_out,
                                ui->firstcardLabel},
                               "dialog-header", QStringLiteral("h3"));
    uihelper::setStyleProperty({ui->doorProfileSettingsButton, ui->generalSettingsButton, ui->editPrivilegesButton,
                                ui->editPrivilegesButton_out},
                               "iconButton", QStringLiteral("settings"));
    uihelper::setStyleProperty(ui->eventsButton, "iconButton", QStringLiteral("events"), true);
}

void DoorDatasheet::openControllerEditor(const QString& pageId)
{
    // Without a reader on a controller there is nothing to edit, and the click has no effect.
    if (!acu)
        return;
    const QMap<QString, QVariant> arguments{{QStringLiteral("id"), acu->getId()}, {QStringLiteral("pageId"), pageId}};
    const QString title = tr("Edit controller");
    UIFactory::openDialog<common::IControllerEditorDialog>(this, {arguments},
                                                           [title](common::IControllerEditorDialog* dialog) {
                                                               QDialog* window = dialog->dialog();
                                                               window->setWindowTitle(title);
                                                               window->setModal(true);
                                                               window->exec();
                                                           });
}

// Opens the dialog for one side's reader; a side without a reader does nothing. Only slot 4 of the
// id tuple is filled, with the reader's id, and the other slots keep their defaults.
void DoorDatasheet::openChangePrivileges(const std::shared_ptr<db::Reader>& reader)
{
    if (!reader)
        return;
    common::IChangeAccessPrivileges::IDParameters ids;
    std::get<4>(ids) = reader->getId();
    // The callback may run after the sheet has been closed; the QPointer turns null then, where a
    // captured this would dangle.
    const QPointer<DoorDatasheet> self(this);
    UIFactory::openDialog<common::IChangeAccessPrivileges>(this, ids, [self](common::IChangeAccessPrivileges* dialog) {
        if (self)
            self->onPrivilegeChangeInit(dialog);
    });
}

void DoorDatasheet::onPrivilegeChangeInit(common::IChangeAccessPrivileges* dialog)
{
    QDialog* window = dialog->dialog();
    window->setWindowTitle(tr("Change privileges"));
    window->setModal(true);
    // exec runs an event loop of its own, during which the sheet can be destroyed. Only the local
    // guard may be looked at afterwards, and the refresh is skipped if it is null. The refresh
    // does not depend on how the dialog was closed.
    const QPointer<DoorDatasheet> self(this);
    window->exec();
    if (self)
        refresh();
}

void DoorDatasheet::openEventList()
{
    if (!door)
        return;
    // The door is wrapped step by step: a checked item naming the entity type and id, a list of
    // such items, a location selection and finally the filter the event page opens with. The
    // door's id also goes along as a page argument.
    db::CheckedItem item(0);
    item.setIsEntity(true);
    item.setEntityType(db::Door::typeName);
    item.setEntityId(door->getId());
    db::CheckedItemArray doors(0);
    doors.setItems({item});
    db::SavedFilterFilter_LocationSelection locations(0);
    locations.setDoors(doors);
    db::SavedFilterFilter filter(0);
    filter.setLocationSelection(locations);
    mainWindow->changePage(typeid(common::IEventListPage), {{QStringLiteral("doorId"), door->getId()}},
                           uihelper::wrapPageFilter(filter), true, std::nullopt);
}

void DoorDatasheet::openFeaturePage(std::type_index pageType)
{
    mainWindow->changePage(pageType, {}, std::nullopt, true, std::nullopt);
}

void DoorDatasheet::refreshView()
{
    // The one check for a missing door: the refresh methods below dereference door without testing
    // it again.
    if (!door)
        return;
    refreshGeneral();
    refreshRelays();
    refreshFeatures();
    refreshAlerts();
    refreshProfiles();
    refreshLastEvents();
    refreshReaderSection(true);
    refreshReaderSection(false);
    refreshFirstCardUsers();
}

void DoorDatasheet::refreshGeneral()
{
    // The first reader that has a controller supplies the name, so a reader not yet assigned to
    // one is passed over.
    for (const auto& reader : door->getReaders()) {
        if (const auto controller = reader->getAcu()) {
            ui->controllerLabel->setText(controller->getName());
            break;
        }
    }
    ui->doorLabel->setText(doorhelper::getDoorName(door));
    ui->zoneLabel->setText(zoneText());
    // The built-in flag counts only when the door has a sensor at all, so the absence of one is
    // tested first.
    if (!door->getHasSensor())
        ui->openingSensorLabel->setText(tr("No opening sensor"));
    else if (door->getHasBuiltInSensor())
        ui->openingSensorLabel->setText(tr("Built-in opening sensor"));
    else
        ui->openingSensorLabel->setText(tr("Opening sensor"));
    ui->doorTypeLabel->setText(core::translatedDescription(door->getKind()));
    ui->inReaderTypeHeader->setVisible(inReader != nullptr);
    ui->inReaderTypeLabel->setVisible(inReader != nullptr);
    if (inReader)
        ui->inReaderTypeLabel->setText(core::translatedDescription(readerKind(*inReader)));
    ui->outReaderTypeHeader->setVisible(outReader != nullptr);
    ui->outReaderTypeLabel->setVisible(outReader != nullptr);
    if (outReader)
        ui->outReaderTypeLabel->setText(core::translatedDescription(readerKind(*outReader)));
}

// Builds the text as "out > in". A zone with direction 0 is taken for both sides and gives
// "Internal: Hall"; a zone Hall on the IN side alone, with no reader role set, gives "(not set) >
// Hall". With no zones, two equal side texts collapse into one.
QString DoorDatasheet::zoneText() const
{
    std::shared_ptr<db::AccessZone> inZone;
    std::shared_ptr<db::AccessZone> outZone;
    for (const auto& [zone, relation] : door->getZones<1>()) {
        const int direction = directionOf(relation);
        if (direction >= 0)
            inZone = zone;
        if (direction <= 0)
            outZone = zone;
    }
    const QString out = zoneSideText(false);
    const QString in = zoneSideText(true);
    if (inZone || outZone) {
        // Compares the zones themselves and not their names, so two different zones of the same
        // name are still shown as a passage from one to the other.
        if (inZone == outZone)
            return tr("Internal: %1").arg(out);
        return tr("%1 > %2").arg(out, in);
    }
    return out == in ? out : tr("%1 > %2").arg(out, in);
}

// Names the first zone on the given side, or on both sides. Without one, the readers' roles decide
// between "(outside)" and "(not set)".
QString DoorDatasheet::zoneSideText(bool in) const
{
    const int side = in ? 1 : -1;
    for (const auto& [zone, relation] : door->getZones<1>()) {
        const int direction = directionOf(relation);
        if (zone && (direction == side || direction == 0))
            return zone->getName();
    }
    std::shared_ptr<db::Reader> inSide;
    std::shared_ptr<db::Reader> outSide;
    for (const auto& [reader, relation] : door->getReaders<1>()) {
        // Here a reader with any direction but -1, or with no relation, counts as the IN side,
        // unlike in setDoorId, where such a reader belongs to neither.
        if (relation && int(relation->getDirection()) == -1)
            outSide = reader;
        else
            inSide = reader;
    }
    const auto role = [](const std::shared_ptr<db::Reader>& reader) { return reader ? int(reader->getRole()) : 0; };
    // Role -1 on the side's own reader or role 1 on the opposite one means outside; a missing
    // reader counts as 0 and matches neither. With only an IN reader of role 1 and no zones, the
    // OUT side is "(outside)" and the IN side "(not set)", which zoneText joins to "(outside) >
    // (not set)".
    const bool outside = in ? (role(inSide) == -1 || role(outSide) == 1) : (role(outSide) == -1 || role(inSide) == 1);
    return outside ? tr("(outside)") : tr("(not set)");
}

// Takes the key as an integer and casts it back to the enum. A key the cache does not hold falls
// back to its default value, so callers can convert the result without testing for it.
QVariant DoorDatasheet::setting(int key) const
{
    const auto settingsKey = Key(key);
    return settingsCache->hasKey(settingsKey) ? settingsCache->getValue(settingsKey) : db::getDefaultValue(settingsKey);
}

db::ReaderKind DoorDatasheet::readerKind(const db::Reader& reader) const
{
    // The system-wide default kind is handed to kindOf along with the reader, so all places in the
    // sheet name the kind by the same rule.
    return readerhelper::kindOf(reader, setting(int(Key::DefaultReaderKind)).toInt());
}

void DoorDatasheet::refreshRelays()
{
    const bool shown = int(door->getKind()) != BistableDoorKind;
    for (QWidget* widget : {ui->relayHeader, ui->relayLabel, ui->relayHandicappedHeader, ui->relayHandlicappedLabel})
        widget->setVisible(shown);
    // A relay delay of -1 stands for both delays: the handicap label then shows its setting too,
    // whatever the door stores for it. With 3000 and 8000 stored the labels read "3000 ms" and
    // "8000 ms"; with -1 and 8000 both show their defaults.
    if (door->getRelayDelay() == -1) {
        ui->relayLabel->setText(tr("(Default) %1 ms").arg(setting(int(Key::RelayDelay)).toInt()));
        ui->relayHandlicappedLabel->setText(tr("(Default) %1 ms").arg(setting(int(Key::HandicapRelayDelay)).toInt()));
    } else {
        ui->relayLabel->setText(tr("%1 ms").arg(door->getRelayDelay()));
        ui->relayHandlicappedLabel->setText(tr("%1 ms").arg(door->getRelayDelayHandicap()));
    }
}

void DoorDatasheet::refreshFeatures()
{
    // Feature rows are built anew on each refresh. Deleting a widget also takes it out of its
    // layout, which frees the grid cells; the list must be cleared at once, as it holds dangling
    // pointers after qDeleteAll. The placeholder labels are not in the list and are reused.
    qDeleteAll(featureWidgets);
    featureWidgets.clear();
    const auto interlock = door->getInterlockConfig();
    if (interlock)
        addSpecialFeatureRow(ui->specialDoorFeaturesLayout, 0, QStringLiteral("interlock"), interlock->getName(),
                             pageOf<common::IInterlockPage>());
    showFeaturePlaceholder(noDoorFeatureLabel, ui->specialDoorFeaturesLayout, !interlock);
    ui->specialInReaderHeader->setVisible(inReader != nullptr);
    addReaderFeatures(inReader, ui->specialInReaderFeaturesLayout, true);
    ui->specialOutReaderHeader->setVisible(outReader != nullptr);
    addReaderFeatures(outReader, ui->specialOutReaderFeaturesLayout, false);
}

// The IN side's names pass through the localizer, the OUT side's are shown
// as they are.
void DoorDatasheet::addReaderFeatures(const std::shared_ptr<db::Reader>& reader, QGridLayout* layout, bool localized)
{
    // A reference to the member pointer, because showFeaturePlaceholder may create the label and
    // store it there. The localized flag thereby also selects the side.
    QLabel*& placeholder = localized ? noInFeatureLabel : noOutFeatureLabel;
    // Without a reader the section's header is hidden, so the placeholder is hidden too instead of
    // claiming that there are no features.
    if (!reader) {
        showFeaturePlaceholder(placeholder, layout, false);
        return;
    }
    const auto name = [localized](const QString& text) {
        return localized ? common::Localizer::localize(text, QStringLiteral("Door name")) : text;
    };
    int row = 0;
    // The row number advances only for a feature that is shown, so the grid has no gaps: with
    // anti-passback disabled and masterlock and random checking active, these take rows 0 and 1. A
    // final count of 0 brings up the placeholder.
    const auto add = [&](const auto& config, const char* key, const QString& text, FeatureAction page) {
        if (config && !config->getIsDisabled())
            addSpecialFeatureRow(layout, row++, QString::fromLatin1(key), text, page);
    };
    const auto apb = reader->getAntiPassbackArea();
    // The arguments are evaluated before add looks at the config, so the name has to be guarded
    // here against a missing one.
    add(apb, "apb", apb ? name(apb->getName()) : QString(), pageOf<common::IAntiPassbackPage>());
    const auto masterlock = reader->getMasterlockConfig();
    add(masterlock, "masterlock", masterlock ? name(masterlock->getName()) : QString(),
        pageOf<common::IMasterlockPage>());
    const auto headcount = reader->getHeadcountArea();
    add(headcount, "headcount", headcount ? name(headcount->getName()) : QString(), pageOf<common::IHeadcountPage>());
    const auto multicard = reader->getMulticardConfig();
    add(multicard, "multicard", multicard ? name(multicard->getName()) : QString(), pageOf<common::IMultiCardPage>());
    add(reader->getBagcheckConfig(), "bagcheck", tr("Random checking"), pageOf<common::IBagcheckPage>());
    showFeaturePlaceholder(placeholder, layout, row == 0);
}

// A row's button opens its page only when the program has that page.
void DoorDatasheet::addSpecialFeatureRow(QGridLayout* layout, int row, const QString& iconKey, const QString& text,
                                         FeatureAction page)
{
    auto* icon = new QLabel(this);
    uihelper::setStyleProperty(icon, "advancedicon", iconKey, false);
    uihelper::setStyleProperty(icon, "advancedformat", QStringLiteral("icon"), true);
    auto* label = new QLabel(text, this);
    auto* button = new QPushButton(this);
    // The button carries an icon and no text, so its purpose is given to screen readers through
    // the accessible name.
    button->setAccessibleName(tr("Open %1").arg(text));
    uihelper::setStyleProperty(button, "iconButton", QStringLiteral("settings"), true);
    if (page && UIFactory::pageBindings.count(*page) > 0)
        connect(button, &QPushButton::clicked, this, [this, type = *page] { openFeaturePage(type); });
    else
        button->hide();
    layout->addWidget(icon, row, 0);
    layout->addWidget(label, row, 1);
    layout->addWidget(button, row, 2);
    // The spacer takes up the spare width to the right of the rows. It is not among the deleted
    // feature widgets and survives a refresh, so the cell is checked to keep spacers from piling
    // up.
    if (row == 0 && layout->itemAtPosition(0, 3) == nullptr)
        layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), row, 3);
    featureWidgets << icon << label << button;
}

// Creates the label the first time it is needed and then only switches its visibility. It sits in
// row 0, column 1, where the first feature's name would be, so it may be shown only while there
// are no rows.
void DoorDatasheet::showFeaturePlaceholder(QLabel*& placeholder, QGridLayout* layout, bool show)
{
    if (show && !placeholder) {
        placeholder = new QLabel(tr("(none)"), this);
        layout->addWidget(placeholder, 0, 1);
    }
    if (placeholder)
        placeholder->setVisible(show);
}

void DoorDatasheet::refreshAlerts()
{
    const QString alerts =
        alertsText(db::toInt(door->getAlertsMask()), door->getDefaultAlerts(), door->getLongDoorTime());
    if (door->getDefaultAlerts())
        ui->alertSettingsLabel->setText(tr("Default settings apply; %1").arg(alerts));
    else
        ui->alertSettingsLabel->setText(alerts.isEmpty() ? tr("No alert set") : alerts);
}

// Turns the alert bits into text in the order of the table, not of the bits. Mask 17 gives
// "Invalid card; Forced open; ", since each entry brings its own separator.
QString DoorDatasheet::alertsText(int mask, bool defaultAlerts, int longDoorTime)
{
    static const QList<QPair<const char*, int>> kinds{
        {QT_TR_NOOP("Invalid card"), 16},          {QT_TR_NOOP("Unknown card"), 8}, {QT_TR_NOOP("Lost card"), 32},
        {QT_TR_NOOP("Bruteforce protection"), 64}, {QT_TR_NOOP("Threatcode"), 4},   {QT_TR_NOOP("Forced open"), 1}};
    QString text;
    for (const auto& [kind, bit] : kinds)
        if (mask & bit)
            text += tr(kind) + QStringLiteral("; ");
    // Bit 2 counts only with a positive time: mask 18 and 30 seconds give "Invalid card; Open too
    // long (30 secs)", while mask 2 and 0 seconds give an empty text, which refreshAlerts shows as
    // "No alert set".
    if ((mask & 2) && longDoorTime > 0)
        text += tr("Open too long (%1 secs)").arg(longDoorTime);
    if (defaultAlerts)
        text.prepend(QLatin1Char(' '));
    return text;
}

// Works out the profile in force and the next one from the assignments' validity, using one
// reading of the clock so that all comparisons share the same moment.
void DoorDatasheet::refreshProfiles()
{
    const QDateTime now = ClientClock::now();
    std::shared_ptr<db::DoorProfile> current;
    QDateTime currentFrom;
    std::shared_ptr<db::DoorProfile> next;
    QDateTime nextFrom;
    for (const auto& [profile, relation] : door->getDoorProfiles<1>()) {
        if (!profile || !relation)
            continue;
        const QDateTime from = relation->getValidFrom();
        const QDateTime to = relation->getValidTo();
        // A null end means the assignment is open-ended. At 10:00, one from 8:00 to 12:00 is
        // current; of two later ones starting at 12:00 and 14:00 the first is next, whatever order
        // they come in. Should several be in force, the last one visited is taken.
        if (from < now && (to.isNull() || to > now)) {
            current = profile;
            currentFrom = from;
        } else if (from > now && (!next || from < nextFrom)) {
            next = profile;
            nextFrom = from;
        }
    }
    // The filter in followChanges compares the ids of updated profiles with this one.
    if (current)
        currentDoorProfile = current;
    QString text =
        current ? tr("%1 (since %2)").arg(profileName(current), dateTimeText(currentFrom)) : tr("Controlled");
    if (next)
        text += tr(" will be replaced to %1 on %2").arg(profileName(next), dateTimeText(nextFrom));
    // Kept open or closed, the door runs that profile until it is given back to its own.
    if (const auto kept = doorhelper::getKeptDoorProfile(entityManager, door))
        text = profileName(kept);
    // A kept profile replaces the whole text, including the notice of a coming change.
    ui->currentProfileLabel->setText(text);
    // The overview is made once, on the first refresh, and then only given another profile.
    if (!doorProfileOverview) {
        doorProfileOverview = new DoorProfileRulesOverview(entityManager, this, ProfileLegendColumns);
        ui->doorProfilePreviewWrapper->layout()->addWidget(doorProfileOverview);
    }
    // Receives the assigned profile even when the label names a kept one, and null when no
    // assignment is in force.
    doorProfileOverview->setDoorProfile(current);
    doorProfileOverview->setHeaderVisible(false);
}

void DoorDatasheet::refreshLastEvents()
{
    // The same test that makes applyPrivileges hide the wrapper, so no list is created, and no
    // events are asked for, where the operator may not see them.
    if (!monitoringhelper::mayListEvents(*authContext))
        return;
    QList<int> controllers;
    // Only the first reader's controller is passed on; without one the list of controllers stays
    // empty and the door's id alone is given.
    const auto readers = door->getReaders();
    if (!readers.isEmpty() && readers.first()->getAcu())
        controllers << readers.first()->getAcu()->getId();
    if (lastEventsWidget) {
        // A list already showing this door is left as it is, so a reload of the datasheet does not
        // reset it. The emptiness test must come first, as first() may not be called on an empty
        // list.
        const QList<int> shown = lastEventsWidget->getFilterDoorIds();
        if (shown.isEmpty() || shown.first() != door->getId())
            lastEventsWidget->setFilterDoorAndAcuIds({door->getId()}, controllers);
        return;
    }
    const common::IMonitoringWidget::IDParameters ids{{door->getId()}, controllers, {}, {}};
    lastEventsWidget =
        monitoringhelper::embedPassiveList(this, this, ui->lastEventsWrapper->layout(), ids, LastEventCount);
}

// Fills one side's section; the two sides differ only in the widgets, reader and model chosen
// here. When the side has no reader, the privilege rows are cleared so that those of an earlier
// reader do not remain.
void DoorDatasheet::refreshReaderSection(bool in)
{
    const auto& reader = in ? inReader : outReader;
    (in ? ui->readerWrapper : ui->outReaderWrapper)->setVisible(reader != nullptr);
    DoorPrivilegesModel* model = in ? inPrivilegesModel : outPrivilegesModel;
    if (!reader) {
        model->clear();
        return;
    }
    QLabel* kind = in ? ui->readerKindLabel : ui->readerKindLabel_out;
    QLabel* mode = in ? ui->readerModeLabel : ui->readerModeLabel_out;
    QLabel* role = in ? ui->readerRoleLabel : ui->readerRoleLabel_out;
    QLabel* doNotDisturb = in ? ui->doNotDisturbLabel : ui->doNotDisturbLabel_out;
    QLabel* supercode = in ? ui->supercodeLabel : ui->supercodeLabel_out;
    QLabel* threatcode = in ? ui->threatcodeLabel : ui->threatcodeLabel_out;
    QLabel* bruteForce = in ? ui->bruteForceLabel : ui->bruteForceLabel_out;
    const db::ReaderKind shownKind = readerKind(*reader);
    kind->setText(core::translatedDescription(shownKind));
    mode->setText(
        core::translatedDescription(readerhelper::modeOf(*reader, setting(int(Key::DefaultReaderMode)).toInt())));
    role->setText(core::translatedDescription(reader->getRole()));
    doNotDisturb->setText(core::translatedDescription(reader->getDoNotDisturbConfig()));
    // The default flag outranks the reader's own value: with the flag set, the reader enabled and
    // the setting off, the text is "Default settings (Disabled)".
    const auto codeText = [this](bool useDefault, bool own, Key key) {
        if (useDefault)
            return tr("Default settings %1").arg(setting(int(key)).toBool() ? tr("(Enabled)") : tr("(Disabled)"));
        return own ? tr("Enabled") : tr("Disabled");
    };
    bruteForce->setText(codeText(reader->getDefaultBruteforceProtectionEnabled(),
                                 reader->getIsBruteforceProtectionEnabled(), Key::BruteforceProtectionEnabled));
    // Both codes are typed in, so a reader without a keyboard gets a note instead of a state that
    // could not take effect.
    if (db::hasFlag(shownKind, db::ReaderKind(KeyboardFlag))) {
        supercode->setText(
            codeText(reader->getDefaultSupercodeEnabled(), reader->getIsSupercodeEnabled(), Key::SupercodeEnabled));
        threatcode->setText(
            codeText(reader->getDefaultThreatcodeEnabled(), reader->getIsThreatcodeEnabled(), Key::ThreatcodeEnabled));
    } else {
        supercode->setText(tr("(No keyboard)"));
        threatcode->setText(tr("(No keyboard)"));
    }
    // A zone on the side decides the privileges; they are changed on the zone.
    const auto zones = door->getZones<1>();
    // Counts an existing zone on this side or one with direction 0, which covers both sides: such
    // a zone hides the edit button in both sections, a zone with direction 1 only in the IN
    // section.
    const bool zoned = std::any_of(zones.begin(), zones.end(), [in](const auto& pair) {
        const int direction = directionOf(pair.second);
        return pair.first && (direction == (in ? 1 : -1) || direction == 0);
    });
    if (zoned)
        (in ? ui->editPrivilegesButton : ui->editPrivilegesButton_out)->hide();
}

void DoorDatasheet::refreshFirstCardUsers()
{
    // The list view does not own its model, so the old one is deleted here, and only after the
    // view has been given the new one. On the first call previous is null, which delete accepts.
    auto* previous = firstcardUsersModel;
    firstcardUsersModel = new core::EntityModel(entityManager, this);
    firstcardUsersModel->addEntities(door->getFirstCardUsers());
    ui->firstcardUsersList->setModel(firstcardUsersModel);
    delete previous;
}

} // namespace sarvik::client
