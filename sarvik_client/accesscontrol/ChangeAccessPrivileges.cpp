#include "accesscontrol/ChangeAccessPrivileges.h"

#include "ui_ChangeAccessPrivileges.h"

#include "accesscontrol/PrivilegeChangeSet.h"
#include "accesscontrol/PrivilegeOperationsDelegate.h"
#include "accesscontrol/TimeProfileEditorDelegate.h"

#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "text/ModalMessageBox.h"
#include "helpers/readerhelper.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "models/PrivilegeTableModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "widgets/SizeableTableView.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/UserDataResponse.h"
#include "sarvik/common/ui/IAccessPrivilegesPage.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/Truck_VehicleGroup.h"
#include "sarvik/db/Truck_VehicleGroupTrucksRelation.h"
#include "sarvik/db/User.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

namespace sarvik::client {

using common::Predicate;

namespace {

constexpr int DefaultRowRole = Qt::UserRole; // on the first item: the default profile's row
constexpr int ProfileIdRole = Qt::UserRole + 1; // the profile's id
// The built-in profile "Always" carries this number; "Never" carries 0.
constexpr int AlwaysProfileNumber = 1;
// Above this many combinations the editors of a row open only once it is clicked.
constexpr int ManyCombinations = 1000;

template <typename T>
QList<std::shared_ptr<db::AccessPrivilege>> privilegesOf(const std::shared_ptr<db::Entity>& entity)
{
    const auto typed = std::dynamic_pointer_cast<T>(entity);
    return typed ? typed->getAccessPrivileges(Current) : QList<std::shared_ptr<db::AccessPrivilege>>();
}

// Adds the heading with the next number, only when it gets entities.
void addHeading(core::CheckableEntityModel* model, const QString& text,
                const QList<std::shared_ptr<db::Entity>>& entities, int& number)
{
    if (entities.isEmpty())
        return;
    const QModelIndex heading = model->addAuxItem({text}, number++);
    for (const auto& entity : entities)
        model->addEntity(entity, heading);
}

template <typename T>
QList<std::shared_ptr<db::Entity>> generic(const QList<std::shared_ptr<T>>& entities)
{
    return QList<std::shared_ptr<db::Entity>>(entities.begin(), entities.end());
}

} // namespace

ChangeAccessPrivileges::ChangeAccessPrivileges(std::shared_ptr<core::SessionServiceBundle> bundle,
                                               std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                               std::shared_ptr<common::IAccessControlAPIService> service,
                                               std::optional<int> userId, std::optional<int> accessGroupId,
                                               std::optional<int> vehicleId, std::optional<int> vehicleGroupId,
                                               std::optional<int> readerId, std::optional<int> accessZoneId)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), ui(new Ui::ChangeAccessPrivileges),
      service(std::move(service)), userId(userId), accessGroupId(accessGroupId), vehicleId(vehicleId),
      vehicleGroupId(vehicleGroupId), readerId(readerId), accessZoneId(accessZoneId)
{
    Q_ASSERT(this->service);
    if (!authContext->requirePrivilege(common::Privilege::of<common::IAccessPrivilegesPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
}

ChangeAccessPrivileges::~ChangeAccessPrivileges()
{
    delete ui;
}

bool ChangeAccessPrivileges::subjectGiven() const
{
    return userId || accessGroupId || vehicleId || vehicleGroupId;
}

bool ChangeAccessPrivileges::locationGiven() const
{
    return readerId || accessZoneId;
}

bool ChangeAccessPrivileges::mayEdit() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IAccessPrivilegesPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

bool ChangeAccessPrivileges::mayUpload() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IUploadPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

DialogBase::TaskPtr ChangeAccessPrivileges::loadData()
{
    const auto task = service->getDataForAccessPrivilegeDialog(readerId, accessZoneId, accessGroupId, userId, vehicleId,
                                                               vehicleGroupId);
    task->onFinished(this, [this](common::UserDataResponse response) { applyLoadedData(response); });
    return task;
}

void ChangeAccessPrivileges::applyLoadedData(const common::UserDataResponse& response)
{
    entityManager->loadData(response.dataSet_);
    const QVariant groups = response.values_.value(QStringLiteral("groups"));
    if (groups.canConvert<QString>())
        addPlaceholderMembers(groups.toString(), false);
    const QVariant vehicleGroups = response.values_.value(QStringLiteral("vehicle_groups"));
    if (vehicleGroups.canConvert<QString>())
        addPlaceholderMembers(vehicleGroups.toString(), true);
}

// The memberships come as counts: members that only count, never listed nor saved.
void ChangeAccessPrivileges::addPlaceholderMembers(const QString& counts, bool vehicles)
{
    for (const QString& part : counts.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList pieces = part.split(QLatin1Char(';'));
        if (pieces.size() != 2)
            continue;
        const int id = pieces[0].toInt();
        const int count = pieces[1].toInt();
        if (vehicles) {
            const auto group = entityManager->getById<db::Truck_VehicleGroup>(id, Current);
            for (int i = 0; group && i < count; ++i)
                group->addTruck(
                    std::static_pointer_cast<db::Truck_Truck>(entityManager->create(db::EntityType::Truck_Truck)),
                    std::make_shared<db::Truck_VehicleGroupTrucksRelation>());
        } else {
            const auto group = entityManager->getById<db::AccessGroup>(id, Current);
            for (int i = 0; group && i < count; ++i)
                group->addUser(std::static_pointer_cast<db::User>(entityManager->create(db::EntityType::User)),
                               std::make_shared<db::AccessGroupUserRelation>());
        }
    }
}

void ChangeAccessPrivileges::initModels()
{
    fillTimeProfiles();
    subjectModel = new core::CheckableEntityModel(entityManager, this);
    subjectModel->setTreeSelectionStrategy(core::CheckableEntityModel::LeafOnly);
    fillSubjects();
    locationModel = new core::CheckableEntityModel(entityManager, this);
    locationModel->setTreeSelectionStrategy(core::CheckableEntityModel::LeafOnly);
    fillLocations();
    using C = PrivilegeTableModel::Column;
    privilegeModel =
        new PrivilegeTableModel(entityManager, {C::Subject, C::Location, C::TimeProfile, C::Operations}, this);
}

void ChangeAccessPrivileges::fillTimeProfiles()
{
    timeProfileModel = std::make_shared<QStandardItemModel>();
    int defaultRow = 0;
    int row = 0;
    for (const auto& profile : entityManager->getAll<db::TimeProfile>(Current)) {
        auto* item =
            new QStandardItem(common::Localizer::localize(profile->getName(), QStringLiteral("Time profiles")));
        item->setData(profile->getId(), ProfileIdRole);
        // A privilege added as offered opens the door: the choice starts on "Always".
        if (profile->getIsBuiltIn() && profile->getNumber() == AlwaysProfileNumber)
            defaultRow = row;
        timeProfileModel->appendRow(item);
        ++row;
    }
    if (QStandardItem* first = timeProfileModel->item(0))
        first->setData(defaultRow, DefaultRowRole);
}

// Members of a group are offered through their group only, visitors and
// their vehicles never.
void ChangeAccessPrivileges::fillSubjects()
{
    QList<std::shared_ptr<db::Entity>> users;
    for (const auto& user : entityManager->getMany<db::User>(Predicate(Predicate::Equal, db::User::IsGuest, false)))
        if (user->getAccessGroupCount() == 0)
            users << user;
    QList<std::shared_ptr<db::Entity>> vehicles;
    for (const auto& vehicle :
         entityManager->getMany<db::Truck_Truck>(Predicate(Predicate::Equal, db::Truck_Truck::IsGuest, false)))
        if (vehicle->getVehicleGroupCount() == 0)
            vehicles << vehicle;
    int number = 1;
    addHeading(subjectModel, tr("Users"), users, number);
    addHeading(subjectModel, tr("Access groups"), generic(entityManager->getAll<db::AccessGroup>(Current)), number);
    addHeading(subjectModel, tr("Vehicles"), vehicles, number);
    addHeading(subjectModel, tr("Vehicle groups"), generic(entityManager->getAll<db::Truck_VehicleGroup>(Current)),
               number);
}

void ChangeAccessPrivileges::fillLocations()
{
    QList<std::shared_ptr<db::Entity>> readers;
    QList<std::shared_ptr<db::Entity>> entryPoints;
    for (const auto& reader : entityManager->getAll<db::Reader>(Current)) {
        if (!readerhelper::isOutDirectionReader(reader) || reader->getKind() == db::ReaderKind(0))
            continue;
        const auto door = reader->getDoor(Current);
        (door && door->getIsUsableByVehicle() ? entryPoints : readers) << reader;
    }
    int number = 1;
    addHeading(locationModel, tr("Access zones"), generic(entityManager->getAll<db::AccessZone>(Current)), number);
    addHeading(locationModel, tr("Readers"), readers, number);
    addHeading(locationModel, tr("Vehicle entry points"), entryPoints, number);
}

QList<std::shared_ptr<db::Entity>> ChangeAccessPrivileges::givenEntities() const
{
    QList<std::shared_ptr<db::Entity>> given;
    const auto take = [&](const std::optional<int>& id, db::EntityType type) {
        // An id the data do not hold (gone meanwhile) is skipped.
        if (const auto entity = id ? entityManager->getById(type, *id, Current) : nullptr)
            given << entity;
    };
    take(accessGroupId, db::EntityType::AccessGroup);
    take(userId, db::EntityType::User);
    take(vehicleId, db::EntityType::Truck_Truck);
    take(vehicleGroupId, db::EntityType::Truck_VehicleGroup);
    take(readerId, db::EntityType::Reader);
    take(accessZoneId, db::EntityType::AccessZone);
    return given;
}

void ChangeAccessPrivileges::initUi()
{
    ui->setupUi(this);
    ui->clickWarningLabel->hide();
    ui->validationLabel->clear();
    if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        uihelper::setStyleProperty(ok, "highlight", QStringLiteral("default"), true);
    uihelper::setComboboxStylizable(ui->selectedTimeProfile);

    ui->cbxUploadImmediately->setVisible(mayUpload());
    ui->cbxUploadImmediately->setChecked(settings.value(ImmediateUploadSettingsKey, true).toBool());
    connect(ui->cbxUploadImmediately, &QCheckBox::toggled, this,
            [this](bool checked) { settings.setValue(ImmediateUploadSettingsKey, checked); });

    // A buddy names only its siblings (hence "When?" is the combo's), and a table not at all.
    ui->privileges->setAccessibleName(ui->privilegesHeader->text());
    ui->selectedTimeProfile->setModel(timeProfileModel.get());
    const QStandardItem* first = timeProfileModel->item(0);
    ui->selectedTimeProfile->setCurrentIndex(first ? first->data(DefaultRowRole).toInt() : -1);

    QTableView* table = ui->privileges;
    uihelper::initializeTable(table, privilegeModel, false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setSortingEnabled(true);
    connect(table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) { ui->privileges->sortByColumn(column, order); });
    table->setItemDelegateForColumn(PrivilegeTableModel::TimeProfile,
                                    new TimeProfileEditorDelegate(entityManager, table));
    auto* operations = new PrivilegeOperationsDelegate(table);
    table->setItemDelegateForColumn(PrivilegeTableModel::Operations, operations);
    connect(operations, &PrivilegeOperationsDelegate::remove, privilegeModel, &PrivilegeTableModel::removePrivilege);
    connect(operations, &PrivilegeOperationsDelegate::revert, privilegeModel, &PrivilegeTableModel::revertTimeProfile);
    mainWindow->registerSizeableTable(ui->privileges);
    connect(privilegeModel, &PrivilegeTableModel::rowAccessed, this,
            [this](int row) { QTimer::singleShot(0, this, [this, row] { openRowEditors(row); }); });

    addExistingPrivileges();

    subjectSelector = new core::EntitySelector(subjectModel, tr("Who?"),
                                               subjectGiven() ? core::EntitySelector::FixedSelectionList
                                                              : core::EntitySelector::WithSelectionList,
                                               ui->subjectSelectionWrapper);
    ui->subjectSelectorWrapper->addWidget(subjectSelector);
    locationSelector = new core::EntitySelector(locationModel, tr("Where?"),
                                                locationGiven() ? core::EntitySelector::FixedSelectionList
                                                                : core::EntitySelector::WithSelectionList,
                                                ui->locationSelectorWrapper);
    ui->locationSelectorWrapper_->addWidget(locationSelector);
    if (subjectGiven())
        ui->selectionWrapper->setStretch(2, 1);
    if (locationGiven())
        ui->selectionWrapper->setStretch(1, 1);

    connect(subjectModel, &core::CheckableEntityModel::checkedChanged, this,
            &ChangeAccessPrivileges::updateAddSelectionButton);
    connect(locationModel, &core::CheckableEntityModel::checkedChanged, this,
            &ChangeAccessPrivileges::updateAddSelectionButton);
    updateAddSelectionButton();
    for (const auto& entity : givenEntities())
        (locationModel->indexOfEntity(entity).isValid() ? locationModel : subjectModel)->setEntityChecked(entity, true);

    if (!mayEdit()) {
        for (QWidget* input : QList<QWidget*>{subjectSelector, locationSelector, ui->selectedTimeProfile,
                                              ui->addSelection, ui->cbxUploadImmediately, ui->privileges})
            input->setEnabled(false);
        showOnlyCancelButton();
        onErrorsCleared();
    }
}

// The privileges of a subject and a location both given are listed once.
void ChangeAccessPrivileges::addExistingPrivileges()
{
    QSet<std::shared_ptr<db::AccessPrivilege>> listed;
    for (const auto& entity : givenEntities()) {
        QList<std::shared_ptr<db::AccessPrivilege>> privileges = privilegesOf<db::AccessGroup>(entity)
            + privilegesOf<db::User>(entity) + privilegesOf<db::Truck_Truck>(entity)
            + privilegesOf<db::Truck_VehicleGroup>(entity) + privilegesOf<db::Reader>(entity)
            + privilegesOf<db::AccessZone>(entity);
        for (const auto& privilege : privileges) {
            if (privilege && !listed.contains(privilege)) {
                listed << privilege;
                privilegeModel->addExistingPrivilege(privilege);
            }
        }
    }
}

void ChangeAccessPrivileges::openRowEditors(int row)
{
    if (!mayEdit() || row >= privilegeModel->rowCount())
        return;
    for (const auto column : {PrivilegeTableModel::TimeProfile, PrivilegeTableModel::Operations}) {
        const QModelIndex cell = privilegeModel->index(row, column);
        if (!ui->privileges->isPersistentEditorOpen(cell))
            ui->privileges->openPersistentEditor(cell);
    }
}

void ChangeAccessPrivileges::updateAddSelectionButton()
{
    const int combinations = subjectModel->getCheckedEntities().size() * locationModel->getCheckedEntities().size();
    ui->addSelection->setText(tr("Add selected items\nAll (%n combination(s)) will be added", nullptr, combinations));
    uihelper::setStyleProperty(ui->addSelection, "indicator", combinations > 0, true);
    if (!addConnection)
        addConnection = connect(ui->addSelection, &QPushButton::released, this,
                                &ChangeAccessPrivileges::onCreatePrivilegesButtonClicked);
}

void ChangeAccessPrivileges::onCreatePrivilegesButtonClicked()
{
    const auto subjects = subjectModel->getCheckedEntities();
    const auto locations = locationModel->getCheckedEntities();
    const auto warn = [this](const QString& text) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Warning"), text, QMessageBox::Ok, QMessageBox::Ok});
    };
    if (subjects.isEmpty() && locations.isEmpty())
        return warn(tr("No subjects and locations selected. Please select them for the new privileges."));
    if (subjects.isEmpty())
        return warn(tr("No subjects selected. Please select subjects for the new privileges."));
    if (locations.isEmpty())
        return warn(tr("No locations selected. Please select locations for the new privileges."));
    // Rows without a time profile could never be saved as privileges.
    const int profileId = ui->selectedTimeProfile->currentData(ProfileIdRole).toInt();
    const auto profile = profileId > 0 ? entityManager->getById<db::TimeProfile>(profileId, Current) : nullptr;
    if (!profile)
        return warn(tr("No time profile selected. Please select a time profile for the new privileges."));
    for (const auto& subject : subjects) {
        for (const auto& location : locations)
            privilegeModel->addNewPrivilege(subject, location, profile);
    }
    privilegeModel->sortWithStoredSettings();
    if (!subjectGiven())
        subjectModel->clearChecked();
    if (!locationGiven())
        locationModel->clearChecked();
    ui->clickWarningLabel->setVisible(subjects.size() * locations.size() > ManyCombinations);
}

void ChangeAccessPrivileges::addLocks()
{
    using common::LockableResource;
    const auto mine = mayEdit() ? common::ResourceLockType::Write : common::ResourceLockType::Read;
    QMap<LockableResource, common::ResourceLockType> privileges;
    for (const auto& privilege : entityManager->getAll<db::AccessPrivilege>(Current))
        privileges.insert({LockableResource::EntityKind, db::EntityType::AccessPrivilege, privilege->getId()}, mine);
    if (!privileges.isEmpty())
        lockManager.addLocks(privileges);
    QMap<LockableResource, common::ResourceLockType> sets;
    for (const auto type : {db::EntityType::User, db::EntityType::AccessGroup, db::EntityType::Truck_Truck,
                            db::EntityType::Truck_VehicleGroup, db::EntityType::Reader, db::EntityType::AccessZone,
                            db::EntityType::TimeProfile})
        sets.insert({LockableResource::EntitySetKind, type, -1}, common::ResourceLockType::Read);
    lockManager.addLocks(sets);
}

bool ChangeAccessPrivileges::accepting()
{
    if (privilegeModel->rowCount() == 0 && !userId) {
        if (ModalMessageBox::exec({QMessageBox::Warning, this, tr("Warning"),
                                   tr("No new privileges added. To add privileges, click the bottom left button. Are "
                                      "you sure you want to close the dialog?"),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
            != QMessageBox::Yes)
            return false;
    }
    const QString invalid = privilegeModel->validationMessage();
    if (!invalid.isEmpty()) {
        ui->validationLabel->setText(invalid);
        return false;
    }
    return DialogBase::accepting();
}

bool ChangeAccessPrivileges::rejecting()
{
    return true;
}

void ChangeAccessPrivileges::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter neither accept nor reject: they end typing in the selectors.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    DialogBase::keyPressEvent(event);
}

DialogBase::TaskPtr ChangeAccessPrivileges::persist()
{
    const bool written = privilegeModel->persistPrivileges();
    Q_ASSERT(written); // accepting checked the rows
    auto changes = entityManager->getDataSetForPersist();
    addPrivilegeChanges(*entityManager, changes);
    const bool upload = mayUpload() && ui->cbxUploadImmediately->isChecked();
    if (mayUpload())
        settings.setValue(ImmediateUploadSettingsKey, ui->cbxUploadImmediately->isChecked());
    return service->saveDataForAccessPrivilegeDialog(changes, authContext->getCallerContext(), upload,
                                                     ACUHelper::getImmediateUploadCallback());
}

QLabel* ChangeAccessPrivileges::getValidationLabel()
{
    return ui->validationLabel;
}

void ChangeAccessPrivileges::onErrorsCleared()
{
    DialogBase::onErrorsCleared();
    if (!mayEdit() && ui->validationLabel) {
        ui->validationLabel->setText(tr("Read-only: you may view the access privileges but not change them."));
        ui->validationLabel->show();
    }
}

} // namespace sarvik::client
