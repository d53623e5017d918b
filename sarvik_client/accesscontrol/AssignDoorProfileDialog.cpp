/*
 * Lets an operator put one door profile on several doors for a span of time and, if wanted,
 * replace the managers of those doors. loadData fills the entity manager and initModels creates
 * the models; initUi needs both, as it builds the selectors from them. onDoorProfileChanged keeps
 * currentProfile and managed in step with the combo box. accepting checks the input, and persist
 * turns it into changes on the doors that go to the backend as one data set. Times count in whole
 * minutes, and the chosen end is the first moment no longer covered.
 */
#include "accesscontrol/AssignDoorProfileDialog.h"

#include "ui_AssignDoorProfileDialog.h"

#include "accesscontrol/DoorProfileAssignmentFitting.h"
#include "accesscontrol/DoorProfileOperations.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "helpers/ClientClock.h"
#include "text/ModalMessageBox.h"
#include "helpers/doorhelper.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "widgets/PlaceholderTutorial.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorFirstCardUsersRelation.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/User.h"

#include <QDebug>
#include <QPushButton>

#include <stdexcept>

namespace sarvik::client {

using common::Predicate;

namespace {

// Drops seconds and milliseconds, so 14:05:59 becomes 14:05:00 and times from the clock and from
// the edit fields compare on equal terms.
QDateTime toMinute(const QDateTime& time)
{
    const QTime t = time.time();
    return QDateTime(time.date(), QTime(t.hour(), t.minute()), Qt::LocalTime);
}

// Entities of another type are left out without notice, so the result can be shorter than the
// model's own checked list.
template <typename T>
QList<std::shared_ptr<T>> checkedOf(const core::CheckableEntityModel* model)
{
    QList<std::shared_ptr<T>> checked;
    for (const auto& entity : model->getCheckedEntities()) {
        if (auto typed = std::dynamic_pointer_cast<T>(entity))
            checked << typed;
    }
    return checked;
}

} // namespace

AssignDoorProfileDialog::AssignDoorProfileDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                 std::shared_ptr<common::IAccessControlAPIService> accessControl,
                                                 const QMap<QString, QVariant>& pageArgs)
    : DialogBase(std::move(bundle), taskService, pageArgs, nullptr), taskService(taskService),
      accessControl(std::move(accessControl)), ui(new Ui::AssignDoorProfileDialog)
{
    Q_ASSERT(this->accessControl);
    if (!authContext->requirePrivilege(common::Privilege::of<common::IDoorProfilePage>(),
                                       db::AdminPrivilegeAccessLevel::FullAccess))
        setUnauthorized();
    requestedProfileId = pageArgs.value(QStringLiteral("selectedDoorProfileId"), -1).toInt();
    // An absent argument puts -1 into the list, which initUi skips. A text such as "4,7" then adds
    // 4 and 7; ids for which no door is found are passed over there as well.
    preselectedDoorIds << pageArgs.value(QStringLiteral("preSelectedDoorId"), -1).toInt();
    const QString ids = pageArgs.value(QStringLiteral("selectedDoorIds")).toString();
    if (!ids.isEmpty()) {
        for (const QString& part : ids.split(QLatin1Char(',')))
            preselectedDoorIds << part.toInt();
    }
    // A provisional value: onDoorProfileChanged replaces it as soon as it finds a profile, and
    // without a profile accepting refuses before it reads this flag.
    managed = !pageArgs.isEmpty();
}

AssignDoorProfileDialog::~AssignDoorProfileDialog()
{
    delete ui;
}

DialogBase::TaskPtr AssignDoorProfileDialog::loadData()
{
    const auto task = accessControl->getDataForAssignDoorProfileDialog();
    // initUi fills the profile list and both selectors from the entity manager once, so the data
    // has to be there before it runs.
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

void AssignDoorProfileDialog::initModels()
{
    doorModel = new core::CheckableEntityModel(entityManager, this);
    userModel = new core::CheckableEntityModel(entityManager, this);
}

void AssignDoorProfileDialog::addLocks()
{
    // Both locks cover a whole set, with -1 in place of a single id, because the doors to be
    // changed are not settled until the operator accepts.
    const auto write = common::ResourceLockType::Write;
    lockManager.addLocks({{{common::LockableResource::EntitySetKind, db::EntityType::DoorProfile, -1}, write},
                          {{common::LockableResource::EntitySetKind, db::EntityType::Door, -1}, write}});
}

void AssignDoorProfileDialog::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->buttonBox->button(QDialogButtonBox::Save), "highlight", QStringLiteral("default"),
                               true);
    const QTime now = ClientClock::now().time();
    ui->fromTimeEdit->setTime(QTime(now.hour(), now.minute()));
    ui->toTimeEdit->setTime(QTime(now.hour(), now.minute()));
    for (QLabel* label : {ui->lblSelDoorProf, ui->lblSelDoors, ui->lblSelFCU})
        uihelper::setStyleProperty(label, "dialog-header", QStringLiteral("h1"), false);
    uihelper::setStyleProperty(ui->lblDoorProf, "dialog-header", QStringLiteral("h3"), false);
    uihelper::setComboboxStylizable(ui->doorProfile);
    fillProfiles();

    const QDate today = ClientClock::now().date();
    ui->fromDateEdit->setMinimumDate(today);
    ui->toDateEdit->setMinimumDate(today);
    // Moving the start date past the end date pushes the end date along, since a date edit raises
    // its value to a new minimum. With an end on the 11th, a start moved to the 15th makes the end
    // the 15th too. The times are not tied this way, so an end at or before the start on the same
    // day is left for accepting to refuse.
    connect(ui->fromDateEdit, &QDateEdit::dateChanged, ui->toDateEdit, &QDateEdit::setMinimumDate);
    ui->fromDateEdit->setDate(today);
    ui->toDateEdit->setDate(today.addDays(1));
    const auto showEnd = [this](bool unlimited) {
        for (QWidget* widget : {static_cast<QWidget*>(ui->toDateEdit), static_cast<QWidget*>(ui->toTimeEdit),
                                static_cast<QWidget*>(ui->toLabel)})
            widget->setEnabled(!unlimited);
    };
    ui->unlimitedCheckbox->setChecked(true);
    // Called by hand because the connection is made only afterwards, so ticking the box above has
    // not yet disabled the end fields.
    showEnd(true);
    connect(ui->unlimitedCheckbox, &QCheckBox::toggled, this, showEnd);

    doorSelector = new core::EntitySelector(doorModel, tr("Doors"), core::EntitySelector::WithSelectionList, this);
    ui->doorSelectorWrapper->layout()->addWidget(doorSelector);
    doorModel->addEntities(entityManager->getAll<db::Door>(common::EntityQueryMethod::Current));
    userSelector = new core::EntitySelector(userModel, tr("Users"), core::EntitySelector::WithSelectionList,
                                            ui->firstCardSelectorWrapper);
    ui->firstCardSelectorWrapper->layout()->addWidget(userSelector);
    // Guests are filtered out, so they cannot be chosen as managers.
    userModel->addEntities(entityManager->getMany<db::User>(Predicate(Predicate::Equal, db::User::IsGuest, false),
                                                            common::EntityQueryMethod::Current));
    placeholder = new PlaceholderTutorial(
        this, tr("The managers will remain the same on every door"), QString(), QList<QWidget*>(), [] { return true; },
        true);
    ui->firstCardSelectorWrapper->layout()->addWidget(placeholder);
    const auto showManagers = [this] {
        const bool change = ui->changeManagersRadioButton->isChecked();
        placeholder->setVisible(!change);
        userSelector->setVisible(change);
    };
    connect(ui->changeManagersRadioButton, &QRadioButton::toggled, this, showManagers);
    ui->doNotChangeManagersRadioButton->setChecked(true);
    // The signal fires only when the button's state changes; if the change option was already off,
    // nothing else would set the first visibility.
    showManagers();

    // Comes after the doors were added to the model, so that the entries to be checked are
    // present.
    for (const int id : preselectedDoorIds) {
        if (id == -1)
            continue;
        if (const auto door = entityManager->getById<db::Door>(id, common::EntityQueryMethod::Current))
            doorModel->setEntityChecked(door, true);
    }
    // Connected only after fillProfiles, so filling the combo box does not trigger the handler for
    // each intermediate selection; fillProfiles calls it once itself. The clearing signal is not
    // connected during that first call either, which does no harm as no user is checked yet.
    connect(ui->doorProfile, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AssignDoorProfileDialog::onDoorProfileChanged);
    connect(this, &AssignDoorProfileDialog::signalClearFCSelectorList, userModel,
            &core::CheckableEntityModel::clearChecked);
}

// Each item carries the profile's id as its data, and onDoorProfileChanged relies on that to find
// the profile again. Built-in names are localized and put in brackets, which sets them apart from
// names the operators gave.
void AssignDoorProfileDialog::fillProfiles()
{
    const auto profiles = entityManager->getAll<db::DoorProfile>(common::EntityQueryMethod::Current);
    for (const auto& profile : profiles) {
        const QString text = profile->getIsBuiltIn() ? QStringLiteral("(%1)").arg(
                                 common::Localizer::localize(profile->getName(), QStringLiteral("Door profiles")))
                                                     : profile->getName();
        ui->doorProfile->addItem(QIcon(), text, profile->getId());
    }
    if (profiles.isEmpty())
        return;
    // If the requested profile is not in the list, findData returns -1 and the combo box is left
    // without a selection. The handler then reads id 0, sets currentProfile to null, and accepting
    // refuses until a profile is picked.
    ui->doorProfile->setCurrentIndex(requestedProfileId == -1 ? 0 : ui->doorProfile->findData(requestedProfileId));
    onDoorProfileChanged(ui->doorProfile->currentIndex());
}

// One matching timeline is enough to make the whole profile managed, which means that every door
// it is assigned to must have a manager.
bool AssignDoorProfileDialog::isManaged(const std::shared_ptr<db::DoorProfile>& profile)
{
    return anyDoorTimeline(profile, [](db::DoorTimelineOperation operation) {
        const int value = int(operation);
        return value == 3 || value == 4 || value == 5 || common::ACUHelper::isFirstCardOperation(operation);
    });
}

void AssignDoorProfileDialog::onDoorProfileChanged(int index)
{
    const int id = ui->doorProfile->itemData(index).toInt();
    // Item data that is missing converts to 0, so the test for a positive id also covers an index
    // of -1.
    currentProfile = id > 0 ? entityManager->getById<db::DoorProfile>(id, common::EntityQueryMethod::Current) : nullptr;
    if (!currentProfile)
        return;
    managed = isManaged(currentProfile);
    // A profile that is not managed needs no managers, so users checked for an earlier choice are
    // dropped and do not slip into persist.
    if (!managed)
        emit signalClearFCSelectorList();
}

// A start in the past is moved up to the current minute: with 09:00 chosen and the clock at
// 09:07:40, the result is 09:07. The value therefore depends on when it is asked for, and a later
// call can return a later time.
QDateTime AssignDoorProfileDialog::start() const
{
    const QDateTime chosen(ui->fromDateEdit->date(), ui->fromTimeEdit->time(), Qt::LocalTime);
    const QDateTime earliest = toMinute(ClientClock::now());
    return std::max(toMinute(chosen), earliest);
}

// No value means that the assignment has no end. Otherwise the end is exclusive; persist takes one
// second off to get the last second covered.
std::optional<QDateTime> AssignDoorProfileDialog::chosenEnd() const
{
    if (ui->unlimitedCheckbox->isChecked())
        return std::nullopt;
    return toMinute(QDateTime(ui->toDateEdit->date(), ui->toTimeEdit->time(), Qt::LocalTime));
}

// Always returns false, so that accepting can show the message and turn the input down in one
// statement.
bool AssignDoorProfileDialog::refuse(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    ModalMessageBox::exec({icon, this, title, text, QMessageBox::Ok, QMessageBox::Ok});
    return false;
}

bool AssignDoorProfileDialog::managersMissing() const
{
    // When managers are being changed, persist gives the checked users to every selected door, so
    // one checked user covers them all. Otherwise the doors keep what they have, and a single door
    // without a first card user is enough to fail.
    if (ui->changeManagersRadioButton->isChecked())
        return userModel->getCheckedEntities().isEmpty();
    for (const auto& door : checkedOf<db::Door>(doorModel)) {
        if (door->getFirstCardUserCount() == 0)
            return true;
    }
    return false;
}

// The result stays empty when the profile has no timeline that keeps a door open, since only such
// a profile conflicts with an interlock.
QStringList AssignDoorProfileDialog::interlockedDoorNames() const
{
    QStringList names;
    if (!currentProfile || !anyDoorTimeline(currentProfile, keepsDoorOpen))
        return names;
    for (const auto& door : checkedOf<db::Door>(doorModel)) {
        if (door->getInterlockConfigCount() > 0)
            names << doorhelper::getDoorName(door);
    }
    return names;
}

// An assignment needs a profile and a start before its end: an end at the
// start would leave no second to assign.
bool AssignDoorProfileDialog::accepting()
{
    if (checkedOf<db::Door>(doorModel).isEmpty())
        return refuse(QMessageBox::Warning, tr("No door selected"), tr("At least one door must be selected!"));
    // Has to come before the manager and interlock checks: managed describes the current choice
    // only when a profile was found.
    if (!currentProfile)
        return refuse(QMessageBox::Warning, tr("No door profile selected"), tr("A door profile must be selected!"));
    const std::optional<QDateTime> end = chosenEnd();
    if (end && *end <= start())
        return refuse(QMessageBox::Warning, tr("Invalid interval"),
                      tr("The given interval is invalid, no assignment will be made"));
    if (managed && managersMissing())
        return refuse(QMessageBox::Critical, tr("Missing managers"),
                      tr("Adding a managed profile requires at least one manager on each door."));
    const QStringList interlocked = interlockedDoorNames();
    if (!interlocked.isEmpty()) {
        QString text = tr("These doors:\n");
        for (const QString& name : interlocked)
            text += QStringLiteral("   %1\n").arg(name);
        text += tr("are part of an interlock, thus these doors cannot be used with a profile, which would keep them "
                   "open.");
        return refuse(QMessageBox::Critical, tr("Interlock problem"), text);
    }
    // The base class has its say last, once the dialog's own checks have passed.
    return DialogBase::accepting();
}

DialogBase::TaskPtr AssignDoorProfileDialog::persist()
{
    Q_ASSERT(currentProfile);
    const auto doors = checkedOf<db::Door>(doorModel);
    const auto users = checkedOf<db::User>(userModel);
    const std::optional<QDateTime> end = chosenEnd();
    // Checked before anything changes: a minute passed since the check may
    // leave no interval, which the operator is told while the dialog stays open.
    const QDateTime latestStart = start();
    // For an end of 10:00 the last covered second is 09:59:59. A start of 09:59 still fits, while
    // at 10:00 the start lies behind it and nothing is left to assign.
    if (end && end->addSecs(-1) < latestStart)
        return taskService->createTask([](std::shared_ptr<qorb::common::AsyncTask>) {
            // Thrown inside a task, so the refusal reaches the caller as a failed task, just as an
            // error from the backend would, and not as an exception out of persist.
            throw common::APIException(common::APIException::InvalidData,
                                       tr("The given interval is invalid, no assignment will be made"));
        });
    for (const auto& door : doors) {
        // Brings each door's managers in line with the checked users by touching only the
        // differences. A door with managers A and B and the checked users B and C loses A and
        // gains C, while B stays as it is. With the other option chosen, the managers are not
        // touched at all.
        if (ui->changeManagersRadioButton->isChecked()) {
            for (const auto& manager : door->getFirstCardUsers()) {
                if (!users.contains(manager))
                    door->removeFirstCardUser(manager);
            }
            const auto present = door->getFirstCardUsers();
            for (const auto& user : users) {
                if (!present.contains(user))
                    door->addFirstCardUser(user);
            }
        }
        const QDateTime from = start();
        // Turns the exclusive end into the last second included: 18:00 becomes 17:59:59, so a
        // following assignment can begin at 18:00 without overlap. An open end stays without a
        // value.
        const std::optional<QDateTime> to = end ? std::optional<QDateTime>(end->addSecs(-1)) : std::nullopt;
        fitDoorProfileAssignment(entityManager, door, currentProfile, from, to);
    }
    auto changes = entityManager->getDataSetForPersist();
    // The edits above live only in the entity manager until they are collected here. Each kind has
    // to be named: the doors, their profile assignments and their managers. A further kind of
    // change made in the loop would need its own call to be sent along.
    entityManager->addEntityChangesToDataSet<db::Door>(changes);
    entityManager->addRelationChangesToDataSet<db::DoorProfileDoorRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::DoorFirstCardUsersRelation>(changes);
    return accessControl->saveDataForAssignDoorProfileDialog(changes, authContext->getCallerContext());
}

} // namespace sarvik::client
