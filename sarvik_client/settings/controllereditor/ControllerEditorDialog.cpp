#include "settings/controllereditor/ControllerEditorDialog.h"

#include "ClientLogging.h"
#include "ui_ControllerEditorDialog.h"

#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "text/ModalMessageBox.h"
#include "helpers/doorhelper.h"
#include "helpers/readerhelper.h"
#include "session/IAuthContext.h"
#include "settings/controllereditor/AUXSettingsStage.h"
#include "settings/controllereditor/ControllerDefaults.h"
#include "settings/controllereditor/ControllerDoorsStage.h"
#include "settings/controllereditor/ControllerEditorChangeSet.h"
#include "settings/controllereditor/ControllerStage.h"
#include "settings/controllereditor/DoorSettingsStage.h"
#include "settings/controllereditor/InstallationGuideStage.h"
#include "settings/controllereditor/PowerSupplyStage.h"
#include "wizard/WizardDialogBase.h"
#include "wizard/WizardDialogStage.h"
#include "wizard/WizardHelper.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/PowerSupplyUnit.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QKeyEvent>

#include <algorithm>
#include <stdexcept>

namespace sarvik::client {

namespace {

constexpr int EditorPoolSize = 4;

// The non-empty portions of the data set's entities by tag, by id.
QMap<QString, QMap<int, std::shared_ptr<db::Entity>>> entitiesByTag(const common::DataSet& changes)
{
    QMap<QString, QMap<int, std::shared_ptr<db::Entity>>> portions;
    const auto& tagged = changes.getTaggedEntities();
    for (auto it = tagged.cbegin(); it != tagged.cend(); ++it) {
        for (const auto& entity : it.value())
            portions[it.key()].insert(entity->getId(), entity);
    }
    return portions;
}

QMap<QString, common::DataSet::RelationSet> relationsByTag(const common::DataSet& changes)
{
    QMap<QString, common::DataSet::RelationSet> portions;
    const auto& tagged = changes.getTaggedRelations();
    for (auto it = tagged.cbegin(); it != tagged.cend(); ++it) {
        if (!it.value().isEmpty())
            portions.insert(it.key(), it.value());
    }
    return portions;
}

// Whether both would save the same.
bool sameChanges(const common::DataSet& one, const common::DataSet& other)
{
    const auto mine = entitiesByTag(one);
    const auto theirs = entitiesByTag(other);
    if (mine.keys() != theirs.keys() || relationsByTag(one) != relationsByTag(other))
        return false;
    for (auto it = mine.cbegin(); it != mine.cend(); ++it) {
        const auto& counterparts = theirs[it.key()];
        if (it.value().keys() != counterparts.keys())
            return false;
        for (auto entity = it.value().cbegin(); entity != it.value().cend(); ++entity) {
            if (!entity.value()->fieldsEqual(*counterparts.value(entity.key())))
                return false;
        }
    }
    return true;
}
// The stages around the door stages: Controller and Doors before them; AUX
// Settings, Power supply and Installation guide after them.
constexpr int FirstDoorStageIndex = 2;
constexpr int StagesAfterAux = 2;

} // namespace

ControllerEditorDialog::ControllerEditorDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                               std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                               std::shared_ptr<core::ITaskRegistry> taskRegistry,
                                               std::shared_ptr<common::ISettingsAPIService> settingsService,
                                               std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                               const QMap<QString, QVariant>& pageArgs)
    : DialogBase(std::move(bundle), std::move(taskService), pageArgs, nullptr), ui(new Ui::ControllerEditorDialog),
      taskRegistry(std::move(taskRegistry)), settingsService(std::move(settingsService)),
      fileDialogHandler(std::move(fileDialogHandler)), defaults(std::make_unique<ControllerDefaults>(settingsCache)),
      controllerId(pageArgs.value(QStringLiteral("id"), 0).toInt())
{
    // The pool's first address matters only to a new controller, and only
    // until the service names the next free one.
    if (controllerId == 0)
        newControllerAddress =
            QHostAddress(quint32(defaults->value(db::SettingsDataKey::ControllerIpPoolFrom, 0).toInt()));
}

ControllerEditorDialog::~ControllerEditorDialog()
{
    // Detaching the wizard's stages ends editing in their fields, whose
    // signals reach this dialog: that must happen while its members live.
    delete wizard;
    delete ui;
}

DialogBase::TaskPtr ControllerEditorDialog::loadData()
{
    QList<TaskPtr> sequence;
    if (controllerId == 0) {
        const auto nextAddress = settingsService->getNextFreeIP();
        nextAddress->onFinished(this, [this](QHostAddress address) { newControllerAddress = address; });
        sequence << nextAddress;
    }
    const auto data = settingsService->getDataForEditControllerDialog(
        controllerId >= 1 ? std::optional<int>(controllerId) : std::nullopt);
    data->onFinished(this, [this](std::shared_ptr<common::DataSet> loaded) { onEditDataLoaded(loaded); });
    sequence << data;
    return getTaskService()->createSequence(sequence);
}

void ControllerEditorDialog::onEditDataLoaded(const std::shared_ptr<common::DataSet>& data)
{
    entityManager->loadData(data);
    if (controllerId != 0)
        controller = entityManager->getById<db::ACU>(controllerId, Current);
    if (controller)
        storedName = controller->getName();
}

void ControllerEditorDialog::initUi()
{
    ui->setupUi(this);
    wizard = new WizardDialogBase(getTaskService(), this);
    wizard->setObjectName(QStringLiteral("controllerWizard"));
    wizard->installEventFilter(this);
    ui->verticalLayout->addWidget(wizard);
    const auto followLocks = [this] { wizard->enableEdit(!isReadOnly()); };
    connect(&lockManager, &LockManager::lockAquired, this, followLocks);
    connect(&lockManager, &LockManager::lockFailed, this, followLocks);
    followLocks();
    connect(wizard, &WizardDialogBase::accepted, this, &ControllerEditorDialog::accept);
    connect(wizard, &WizardDialogBase::rejected, this, &ControllerEditorDialog::reject);
    wizard->setAccepting([this] { return accepting(); });
    // Built here, where the base catches a failure and drops the half-built dialog.
    if (controllerId == 0)
        createNewController();
    if (!controller)
        throw std::runtime_error("the controller to edit is not in the edit data");
    setupStages();
    setUpChanges = pendingChanges()->clone();
}

void ControllerEditorDialog::addLocks()
{
    if (controllerId == 0 || !controller)
        return;
    const auto write = common::ResourceLockType::Write;
    const auto entity = [](db::EntityType type, int id) {
        return common::LockableResource{common::LockableResource::EntityKind, type, id};
    };
    LockManager::LockMap locks{{entity(db::EntityType::ACU, controller->getId()), write}};
    if (const auto powerSupply = controller->getPowerSupply(Current))
        locks.insert(entity(db::EntityType::PowerSupplyUnit, powerSupply->getId()), write);
    for (const auto& reader : controller->getReaders(Current)) {
        locks.insert(entity(db::EntityType::Reader, reader->getId()), write);
        if (const auto door = reader->getDoor(Current))
            locks.insert(entity(db::EntityType::Door, door->getId()), write);
    }
    lockManager.addLocks(locks);
}

void ControllerEditorDialog::createNewController()
{
    newController = true;
    const QDate today = QDate::currentDate();
    controller = std::static_pointer_cast<db::ACU>(entityManager->create(db::EntityType::ACU));
    controller->setDoorMode(db::ACUDoorMode::FourDoorsOneWay);
    controller->setName(QCoreApplication::translate("Door name", "Controller"));
    controller->setAcuType(db::ACUAcuType::Vx);
    controller->setFirmwareCustomization(1);
    controller->setNetmask(defaults->value(db::SettingsDataKey::ControllerNetmask, 0).toInt());
    controller->setIpAddress(int(newControllerAddress.toIPv4Address()));
    controller->setGateway(defaults->value(db::SettingsDataKey::ControllerGateway, 0).toInt());
    controller->setUdpPort(defaults->value(db::SettingsDataKey::ControllerUdpPort, 0).toInt());
    controller->setServicePort(defaults->value(db::SettingsDataKey::ControllerServicePort, 0).toInt());
    controller->setInstallationDate(today);
    controller->setLastServiceDate(today);
    controller->setProtocol(db::ACUProtocol::Udp);
    controller->setCurrentStatus(
        std::static_pointer_cast<db::ACUStatus>(entityManager->create(db::EntityType::ACUStatus)));
    const auto powerSupply =
        std::static_pointer_cast<db::PowerSupplyUnit>(entityManager->create(db::EntityType::PowerSupplyUnit));
    powerSupply->setBatteryInstallationDate(today);
    powerSupply->setBatteryExpirationDate(today.addYears(2));
    powerSupply->setBatteryCapacity(7);
    powerSupply->setTestBatteryTime(QTime(22, 0));
    powerSupply->setTestBatteryDayOfWeek(7);
    powerSupply->setTestBatteryFrequency(2);
    controller->setPowerSupply(powerSupply);
    for (int number = 1; number <= EditorPoolSize; ++number) {
        const auto reader = defaults->createReader(*entityManager);
        reader->setOrReplaceAcu(controller, std::make_shared<db::ReaderACURelation>(number));
        const auto door =
            defaults->createDoor(*entityManager, tr("%1 - Door %2").arg(controller->getName()).arg(number));
        door->addReader(reader, std::make_shared<db::DoorReaderRelation>(db::DoorReaderRelationDirection::In));
        door->setPrimaryRelayCode(number);
        door->setHasBuiltInSensor(true);
        reader->setDerivedName(readerhelper::getDerivedName(reader));
    }
}

int ControllerEditorDialog::innerButtonMask() const
{
    return wizard->getEditMode() ? WizardHelper::InnerEditorPageButtonMask : WizardHelper::InnerPageButtonMask;
}

void ControllerEditorDialog::setupStages()
{
    const bool editMode = controllerId != 0;
    wizard->setEditMode(editMode);
    QLabel* label = wizard->getHostValidationLabel();
    auto controllerStage = std::make_shared<ControllerStage>(settingsService, getTaskService(), settingsCache,
                                                             authContext, this, entityManager, controller, label);
    wizard->addStage(controllerStage,
                     editMode ? WizardHelper::FirstEditorPageButtonMask : WizardHelper::FirstPageButtonMask,
                     tr("Controller"), -1);
    doorsStage = std::make_shared<ControllerDoorsStage>(getTaskService(), settingsCache, this, entityManager,
                                                        controller, label, false);
    wizard->addStage(doorsStage, innerButtonMask(), tr("Doors"), -1);
    connect(doorsStage.get(), &ControllerDoorsStage::doorConfigurationChanged, this,
            [this] { onDoorConfigurationChanged(wizard->getEditMode()); });
    connect(doorsStage.get(), &ControllerDoorsStage::doorDataChanged, this, &ControllerEditorDialog::renameDoorStages);
    connect(controllerStage.get(), &ControllerStage::controllerTypeChanged, doorsStage.get(),
            &ControllerDoorsStage::fillDoorConfigurations);
    connect(controllerStage.get(), &ControllerStage::doorDataChanged, this, &ControllerEditorDialog::renameDoorStages);

    for (const auto& door : doorsStage->poolDoors()) {
        auto stage = std::make_shared<DoorSettingsStage>(getTaskService(), settingsCache, this, entityManager,
                                                         controller, door, label);
        connect(stage.get(), &DoorSettingsStage::doorDataChanged, this, &ControllerEditorDialog::renameDoorStages);
        connect(stage.get(), &DoorSettingsStage::doorRoleChanged, wizard, &WizardDialogBase::onDoorRoleChanged);
        doorSettingsStages.insert(door->getId(), stage);
    }
    onDoorConfigurationChanged(editMode);

    auxSettingsStage = std::make_shared<AUXSettingsStage>(getTaskService(), this, entityManager, controller, label);
    connect(doorsStage.get(), &ControllerDoorsStage::doorConfigurationChanged, auxSettingsStage.get(),
            &AUXSettingsStage::onDoorConfigurationChanged);
    wizard->addStage(auxSettingsStage, innerButtonMask(), tr("AUX Settings"), -1);
    wizard->addStage(std::make_shared<PowerSupplyStage>(getTaskService(), this, entityManager, controller, label),
                     innerButtonMask(), tr("Power supply"), -1);
    powerSupplyStageIndex = wizard->count() - 1;
    wizard->addStage(std::make_shared<InstallationGuideStage>(getTaskService(), this, fileDialogHandler, entityManager,
                                                              controller, label),
                     innerButtonMask(), tr("Installation guide"), -1);
    applyPageArgs();
    wizard->setCurrentStage(std::clamp(startStageIndex, 0, wizard->count() - 1));
    if (editMode)
        wizard->allowJumpToAllStages();
}

void ControllerEditorDialog::applyPageArgs()
{
    startStageIndex = 0;
    if (pageArgs.contains(QStringLiteral("page")))
        startStageIndex = pageArgs.value(QStringLiteral("page")).toInt();
    if (!pageArgs.contains(QStringLiteral("pageId")))
        return;
    const QString pageId = pageArgs.value(QStringLiteral("pageId")).toString();
    if (pageId == QLatin1String("controller_settings"))
        startStageIndex = 0;
    else if (pageId == QLatin1String("door_config"))
        startStageIndex = 1;
    else if (pageId == QLatin1String("power_supply"))
        startStageIndex = powerSupplyStageIndex;
}

// A door has its "Door (%1)" stage exactly while it has readers; new door
// stages go after those already shown.
void ControllerEditorDialog::onDoorConfigurationChanged(bool editMode)
{
    wizard->setEditMode(editMode);
    const auto doors = ControllerDefaults::controllerDoors(*entityManager, controller);
    for (int i = 0; i < std::min<int>(EditorPoolSize, doors.size()); ++i) {
        const auto& door = doors.at(i);
        const auto settings = doorSettingsStages.value(door->getId());
        const bool hasReaders = door->getReaderCount() > 0;
        if (hasReaders && doorStageEntries.contains(door)) {
            if (settings)
                settings->reloadReaders();
        } else if (hasReaders && settings) {
            doorStageEntries.insert(door,
                                    wizard->addStage(settings, innerButtonMask(),
                                                     tr("Door (%1)").arg(doorhelper::getDoorName(door)),
                                                     FirstDoorStageIndex + doorStageEntries.size()));
        } else if (!hasReaders) {
            if (const auto stage = doorStageEntries.take(door))
                wizard->removeStage(stage);
        }
    }
    if (auxSettingsStage)
        auxSettingsStage->markForRebuild();
}

void ControllerEditorDialog::renameDoorStages()
{
    for (auto it = doorStageEntries.cbegin(); it != doorStageEntries.cend(); ++it)
        it.value()->setName(tr("Door (%1)").arg(doorhelper::getDoorName(it.key())));
    if (auxSettingsStage)
        auxSettingsStage->markForRebuild();
}

bool ControllerEditorDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->ignore();
            return true;
        }
    }
    return DialogBase::eventFilter(watched, event);
}

bool ControllerEditorDialog::accepting()
{
    const int input1 = controller ? controller->getAuxInput1Config() : 0;
    const int input2 = controller ? controller->getAuxInput2Config() : 0;
    for (const auto& reader : entityManager->getAll<db::Reader>(Current)) {
        if (!reader->getAcu(Current))
            continue;
        const int uses = int(reader->getDoNotDisturbConfig());
        if ((uses == 1 && input1 == 0) || (uses == 2 && input2 == 0)) {
            ModalMessageBox::exec({QMessageBox::Warning, this, tr("AUX Input error"),
                                   tr("A reader uses AUX input for do not disturb function, but the AUX is disabled."),
                                   QMessageBox::Ok, QMessageBox::NoButton});
            wizard->jumpToStage(wizard->count() - 1 - StagesAfterAux);
            return false;
        }
    }
    return DialogBase::accepting();
}

bool ControllerEditorDialog::rejecting()
{
    return !wizard || wizard->shouldClose();
}

std::shared_ptr<common::DataSet> ControllerEditorDialog::pendingChanges() const
{
    auto changes = std::make_shared<common::DataSet>();
    addControllerEditorChanges(*entityManager, changes);
    return changes;
}

bool ControllerEditorDialog::hasChanges() const
{
    if (newController || DialogBase::hasChanges())
        return true;
    return setUpChanges && !sameChanges(*pendingChanges(), *setUpChanges);
}

QString ControllerEditorDialog::describedForLog() const
{
    return QStringLiteral("the controller editor of \"%1\"").arg(storedName);
}

// The store is tidied and the rewired readers replaced before the changes
// are gathered; whatever goes wrong, the store is put back as it was, so
// that the operator can correct the input and finish again.
DialogBase::TaskPtr ControllerEditorDialog::persist()
{
    auto backup = std::make_shared<EntityManager>();
    backup->copyData(entityManager, false);
    TaskPtr task;
    try {
        removeUnusedDoorsAndReaders();
        replaceRewiredReaders();
        logDoorConfiguration();
        const auto changes = entityManager->getDataSetForPersist();
        addControllerEditorChanges(*entityManager, changes);
        task = settingsService->saveDataForEditControllerDialog(controller->getId(), changes,
                                                                authContext->getCallerContext());
    } catch (const std::exception& error) {
        qCWarning(lcSarvikClient) << "controller editor: the save was not sent:" << error.what();
        entityManager->copyData(backup, false);
        const std::string reason = error.what();
        return getTaskService()->createTask([reason](auto) { throw std::runtime_error(reason); });
    }
    task->onFinished(this, [this](auto) { startControllerInitialization(); });
    task->onFailed(this, [this, backup](auto) { entityManager->copyData(backup, false); });
    return task;
}

void ControllerEditorDialog::removeUnusedDoorsAndReaders()
{
    const auto doors = ControllerDefaults::controllerDoors(*entityManager, controller);
    for (const auto& door : doors) {
        if (door->getReaderCount() == 0)
            door->remove();
    }
    const auto readers = ControllerDefaults::controllerReaders(*entityManager, controller);
    for (const auto& reader : readers) {
        if (reader->getAcu(Current))
            continue;
        if (const auto cardType = reader->getSupportedCardType(Current))
            cardType->remove();
        reader->remove();
    }
}

// The store keeps a reader's history by its wiring: a stored reader that
// now serves another door or direction is saved as a new reader with the
// same settings and input, and the old one is deleted.
void ControllerEditorDialog::replaceRewiredReaders()
{
    QList<std::shared_ptr<db::Reader>> replaced;
    for (const auto& reader : ControllerDefaults::controllerReaders(*entityManager, controller)) {
        if (!isReaderRewired(reader))
            continue;
        const auto replacement = std::static_pointer_cast<db::Reader>(entityManager->create(db::EntityType::Reader));
        replacement->importFieldsFrom(*reader, false);
        const auto cardType = std::static_pointer_cast<db::CardType>(entityManager->create(db::EntityType::CardType));
        cardType->setKind(db::CardTypeKind::Card);
        replacement->setSupportedCardType(cardType);
        const auto [acu, acuRelation] = reader->getAcu<1>(Current);
        if (acu && acuRelation)
            replacement->setOrReplaceAcu(acu, std::make_shared<db::ReaderACURelation>(*acuRelation));
        const auto [door, doorRelation] = reader->getDoor<1>(Current);
        if (door && doorRelation)
            replacement->setOrReplaceDoor(door, std::make_shared<db::DoorReaderRelation>(*doorRelation));
        replacement->setDerivedName(readerhelper::getDerivedName(replacement));
        replaced << reader;
    }
    for (auto it = replaced.crbegin(); it != replaced.crend(); ++it) {
        (*it)->clearAcu();
        (*it)->clearDoor();
        (*it)->remove();
    }
}

bool ControllerEditorDialog::isReaderRewired(const std::shared_ptr<db::Reader>& reader)
{
    if (!reader->isPersistent())
        return false;
    const auto [door, relation] = reader->getDoor<1>(Current);
    if (!door)
        return true;
    const auto snapshot = entityManager->getRelationSnapshotEntityManager();
    const auto loaded = snapshot ? snapshot->getById<db::Reader>(reader->getId(), Current) : nullptr;
    if (!loaded)
        throw std::runtime_error("inconsistent readers");
    // The snapshot's reader answers from the snapshot only while it is its service.
    loaded->clearService();
    loaded->setService(snapshot);
    const auto [loadedDoor, loadedRelation] = loaded->getDoor<1>(Current);
    loaded->clearService();
    loaded->setService(entityManager);
    if (!loadedDoor)
        return true;
    return loadedDoor->getId() != door->getId()
        || (loadedRelation && relation && loadedRelation->getDirection() != relation->getDirection());
}

void ControllerEditorDialog::logDoorConfiguration()
{
    qCDebug(lcSarvikClient) << "door configuration";
    for (const auto& door : ControllerDefaults::controllerDoors(*entityManager, controller)) {
        for (const auto& [reader, relation] : door->getReaders<1>(Current)) {
            const auto acuRelation = reader->getAcu<1>(Current).second;
            qCDebug(lcSarvikClient) << door->getName() << " " << door->getId() << " -> " << reader->getId() << " "
                                    << "NUMBER( " << (acuRelation ? acuRelation->getNumber() : 0) << ") "
                                    << "DIR(" << (relation ? int(relation->getDirection()) : 0) << ") ";
        }
    }
}

void ControllerEditorDialog::startControllerInitialization()
{
    if (!newController)
        return;
    QRegExp serialPattern = common::RegexValidation::REGEX_ACUSERIAL;
    if (!serialPattern.exactMatch(controller->getSerial())) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Unfinished controller settings"),
                               tr("The serial number has not been provided yet. This controller won't be initialized "
                                  "until its serial provided"),
                               QMessageBox::Ok, QMessageBox::NoButton});
        return;
    }
    ACUHelper::registerAcuInitTask(taskRegistry, settingsService->monitorAcuInitialization(controller->getId()),
                                   tr("Initialize controller: %1").arg(controller->getSerial()));
    ACUHelper::showInitializationInfo(this);
}

void ControllerEditorDialog::handleSaveDataFailure(TaskPtr task)
{
    const auto apiError = common::APIException::extractFromExceptionPtr(task->getStoredException());
    if (apiError && apiError->first == 1) {
        ModalMessageBox::exec(
            {QMessageBox::Warning, this, tr("Controller already exists"),
             tr("There is already a controller with the given serial. Please check the serial number and try again."),
             QMessageBox::Ok, QMessageBox::NoButton});
    } else {
        DialogBase::handleSaveDataFailure(task);
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Error"), tr("Failed to save controller"),
                               QMessageBox::Ok, QMessageBox::NoButton});
    }
    if (wizard) {
        wizard->show();
        wizard->setCurrentStage(0);
    }
}

} // namespace sarvik::client
