/*
 * Maps a pool of doors and readers onto the controller's four reader inputs and rewires them when
 * another door mode is selected. Construction fills the pool, the door widgets and the mode list,
 * and connects their signals only afterwards. A mode change compares the old and new input
 * layouts, rewires the inputs that differ and reports the outcome through
 * doorConfigurationChanged; edits in a door widget go straight to its door and are reported
 * through doorDataChanged. Both signals rerun the fingerprint validation. Doors and widgets share
 * positions, and readersByInput is keyed by the zero-based input.
 */
#include "settings/controllereditor/ControllerDoorsStage.h"

#include "ClientLogging.h"
#include "ui_ControllerDoorsStage.h"

#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "helpers/readerhelper.h"
#include "helpers/uihelper.h"
#include "settings/controllereditor/DoorBasicsWidget.h"
#include "validation/CustomValidationRule.h"
#include "validation/Validator.h"
#include "widgets/InfoButton.h"

#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QSignalBlocker>

#include <algorithm>

namespace sarvik::client {

namespace {

constexpr int In = int(db::DoorReaderRelationDirection::In);
constexpr int Out = int(db::DoorReaderRelationDirection::Out);
constexpr int PoolSize = 4;

// Gives 0 for a reader that has no door relation.
int directionOf(const std::shared_ptr<db::Reader>& reader)
{
    const auto relation = reader->getDoor<1>(Current).second;
    return relation ? int(relation->getDirection()) : 0;
}

// Roles other than entrance and exit have no opposite and become general.
db::ReaderRole oppositeRole(db::ReaderRole role)
{
    switch (role) {
    case db::ReaderRole::Exit:
        return db::ReaderRole::Entrance;
    case db::ReaderRole::Entrance:
        return db::ReaderRole::Exit;
    default:
        return db::ReaderRole::General;
    }
}

} // namespace

// Entry i belongs to input i + 1. Zero leaves the input unused, an entry equal to the input's own
// number makes its reader the primary one of a door, and another number makes it the secondary
// reader of the door found at the first input with the same entry. A layout that starts 1, 1
// therefore puts inputs 1 and 2 on one door.
ControllerDoorsStage::InputLayout ControllerDoorsStage::readerInputLayout(int doorMode)
{
    return common::ACUHelper::readerInputLayout(doorMode);
}

ControllerDoorsStage::ControllerDoorsStage(
    std::shared_ptr<qorb::common::AsyncTaskService> taskService, std::shared_ptr<core::ISettingsCache> settingsCache,
    qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
    std::shared_ptr<EntityManager> entityManager, std::shared_ptr<db::ACU> acu, QLabel* validationLabel,
    bool vehicleEntryPointAllowed)
    : WizardPageBase(std::move(taskService), parentManager, validationLabel, {}), ui(new Ui::ControllerDoorsStage),
      acu(std::move(acu)), defaults(std::move(settingsCache))
{
    // The pool is read from and created in this manager, so it has to be set before
    // createDoorsAndReaders runs.
    this->entityManager = std::move(entityManager);
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->doorsHeader, "dialog-header", QStringLiteral("h1"), true);
    uihelper::setStyleProperty(ui->doorConfigLabel, "dialog-header", QStringLiteral("h3"), true);
    // Filling the list and selecting the mode must not start a change: the
    // widgets and the list are connected last.
    createDoorsAndReaders(vehicleEntryPointAllowed);
    // The rule collects the combo boxes of the door widgets, so the widgets must exist by now.
    setupFingerprintRule();
    selectCurrentDoorMode();
    connectDoorWidgets();
    ui->doorConfigInfoWrapper->layout()->addWidget(
        new InfoButton(tr("The controller can be configured to contol 1, 2, 3 or even 4 doors. Since the tool has 4 "
                          "Winegand reader input, therefore\nmaximum 2 two-way, and 4 one-way door can be controlled."),
                       ui->doorConfigInfoWrapper));
}

ControllerDoorsStage::~ControllerDoorsStage()
{
    delete ui;
}

// Doors that the current mode leaves without readers are included; a door's reader count tells
// whether it is in use.
QList<std::shared_ptr<db::Door>> ControllerDoorsStage::poolDoors() const
{
    return doors;
}

// The index is zero-based, so input 1 is index 0. An input without a reader gives null.
std::shared_ptr<db::Reader> ControllerDoorsStage::readerAtInput(int index) const
{
    return readersByInput.value(index);
}

void ControllerDoorsStage::createDoorsAndReaders(bool vehicleEntryPointAllowed)
{
    doors = ControllerDefaults::controllerDoors(*entityManager, acu);
    QList<std::shared_ptr<db::Reader>> readers = ControllerDefaults::controllerReaders(*entityManager, acu);
    logConfiguration();
    // Missing doors and readers are created up front so that a mode change finds four of each.
    // With one existing door, three are added, numbered 2 to 4 in their names. They are created in
    // the entity manager even if the current mode does not use them.
    for (int position = 0; position < PoolSize; ++position) {
        if (doors.size() <= position)
            doors << defaults.createDoor(*entityManager, tr("%1 - Door %2").arg(acu->getName()).arg(position + 1));
        if (readers.size() <= position)
            readers << defaults.createReader(*entityManager);
    }
    for (int position = 0; position < PoolSize; ++position) {
        auto* widget = new DoorBasicsWidget(position + 1, vehicleEntryPointAllowed, this);
        const auto doorReaders = doors.at(position)->getReaders(Current);
        widget->setHasLprChannel(std::any_of(doorReaders.cbegin(), doorReaders.cend(),
                                             [](const auto& reader) { return reader->getLprChannelCount() > 0; }));
        ui->doorWrapperLayout->addWidget(widget);
        doorWidgets << widget;
    }
    // Readers wired to an input keep it; the others take the lowest free
    // inputs. Readers beyond the four inputs stay out of the pool.
    QList<std::shared_ptr<db::Reader>> unplaced;
    // Example: of four readers with the numbers 3, none, 3 and none, the first takes index 2. The
    // second, third and fourth are unplaced, the third because its input is taken, and then fill
    // the indexes 0, 1 and 3 in that order.
    for (const auto& reader : readers) {
        const auto relation = reader->getAcu<1>(Current).second;
        const int index = relation ? relation->getNumber() - 1 : -1;
        if (index >= 0 && index < PoolSize && !readersByInput.contains(index))
            readersByInput.insert(index, reader);
        else
            unplaced << reader;
    }
    for (int index = 0; index < PoolSize && !unplaced.isEmpty(); ++index) {
        if (!readersByInput.contains(index))
            readersByInput.insert(index, unplaced.takeFirst());
    }
    // The list must be filled before the constructor selects the controller's mode in it. Its
    // change signal is not connected yet, so the selection made here cannot alter the controller.
    fillDoorConfigurations(db::ACUAcuType::M2);
}

void ControllerDoorsStage::setupFingerprintRule()
{
    QList<QWidget*> selectors;
    for (DoorBasicsWidget* widget : doorWidgets)
        selectors << widget->getFingerprintComboBox();
    // The check counts the fingerprint readers of the controller itself, not the combo box values:
    // 2 pass and 3 fail. It is therefore only meaningful after an edit has been written to the
    // door, which is why validation follows the two data signals below.
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        selectors, [this] { return common::ACUHelper::getFingerprintReaderCount(acu) < 3; },
        tr("Maximum 2 fingerprint readers are supported."), true, 0));
    connect(this, &ControllerDoorsStage::doorDataChanged, this, [this] { getValidator()->validate(true); });
    connect(this, &ControllerDoorsStage::doorConfigurationChanged, this, [this] { getValidator()->validate(true); });
}

// Types 1 and 11 offer all door modes and type 2 a single one; for other types the list stays as
// it is. The item data holds the mode's number, which the lookups and the change handler rely on.
void ControllerDoorsStage::fillDoorConfigurations(db::ACUAcuType acuType)
{
    QComboBox* list = ui->doorConfigComboBox;
    const int type = int(acuType);
    if (type == 1 || type == 11) {
        // The rebuild keeps the controller's mode; only a mode the list no
        // longer offers changes it.
        {
            const QSignalBlocker quiet(list);
            list->clear();
            for (const auto mode : db::getAllACUDoorModeValues())
                list->addItem(QCoreApplication::translate("Enum: ACUDoorMode", qPrintable(db::getDescription(mode))),
                              int(mode));
            list->setCurrentIndex(list->findData(int(acu->getDoorMode()), Qt::UserRole, Qt::MatchExactly));
        }
        // The lookup gave -1. Selecting the first entry outside the blocker is a real index
        // change, so once the list is connected the handler applies that mode to the controller.
        if (list->currentIndex() < 0)
            list->setCurrentIndex(0);
    } else if (type == 2) {
        {
            const QSignalBlocker quiet(list);
            list->clear();
            list->addItem(db::getDescription(db::ACUDoorMode::OneDoorOneWay), 1);
            // Adding the first item to an empty combo box selects it. Going back to -1 while
            // signals are blocked makes the selection below a real change that emits the signal;
            // without it the index would already be 0 and the handler would not run.
            list->setCurrentIndex(-1);
        }
        list->setCurrentIndex(0);
    }
}

// Picks up what has changed in the controller and its doors since the last visit. If the selection
// emits a change, the handler returns early because the controller already has that mode.
void ControllerDoorsStage::onPageEnter()
{
    selectCurrentDoorMode();
}

void ControllerDoorsStage::selectCurrentDoorMode()
{
    QComboBox* list = ui->doorConfigComboBox;
    // A mode that is not in the list gives -1 and clears the selection; the change handler then
    // sees invalid data and does nothing.
    list->setCurrentIndex(list->findData(int(acu->getDoorMode()), Qt::UserRole, Qt::MatchExactly));
    refreshDoorWidgets();
}

void ControllerDoorsStage::connectDoorWidgets()
{
    connect(ui->doorConfigComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ControllerDoorsStage::onDoorConfigurationChanged);
    for (int position = 0; position < doorWidgets.size(); ++position) {
        DoorBasicsWidget* widget = doorWidgets.at(position);
        const auto door = doors.at(position);
        // Wraps a handler so that it is skipped while refreshDoorWidgets pushes door values into
        // the widgets. Otherwise filling one field could write the widget's other, still outdated
        // state back to the door.
        const auto unlessRefreshing = [this](auto handler) {
            return [this, handler] {
                if (!updatingWidgets)
                    handler();
            };
        };
        // The door takes its new name before the derived names of its readers are computed again,
        // and listeners are told last.
        const auto writeName = [this, widget, door] {
            door->setName(widget->getDoorName());
            renameReaders(door);
            emit doorDataChanged(door);
        };
        const auto writeKind = [this, widget, door] {
            door->setKind(widget->getDoorKind());
            emit doorDataChanged(door);
        };
        const auto writeVehicle = [this, widget, door] {
            door->setIsUsableByVehicle(widget->isVehicleEntryPoint());
            emit doorDataChanged(door);
        };
        // The setting is stored first because alignFingerprintReaders reads it from the door. The
        // signal comes last, so the validation it triggers counts the readers as they are after
        // the alignment.
        const auto writeFingerprint = [this, widget, door] {
            door->setFingerprintSettings(widget->getFingerprintSettings());
            alignFingerprintReaders();
            emit doorDataChanged(door);
        };
        connect(widget, &DoorBasicsWidget::doorNameChanged, this, unlessRefreshing(writeName));
        connect(widget, &DoorBasicsWidget::doorKindChanged, this, unlessRefreshing(writeKind));
        // Corrections bypass the guard, here and for the fingerprint settings below: one raised
        // during a refresh must still reach the door, or the door would keep a value that the
        // widget has replaced.
        connect(widget, &DoorBasicsWidget::doorKindCorrected, this, writeKind);
        connect(widget, &DoorBasicsWidget::doorVEPChanged, this, unlessRefreshing(writeVehicle));
        connect(widget, &DoorBasicsWidget::doorFingerprintSettingsChanged, this, unlessRefreshing(writeFingerprint));
        connect(widget, &DoorBasicsWidget::doorFingerprintSettingsCorrected, this, writeFingerprint);
    }
}

// Shows the doors that have readers, two of them meaning a two-way door, and hides the rest
// without updating their fields. The flag stays set for the whole pass so that the guarded
// handlers ignore the resulting signals.
void ControllerDoorsStage::refreshDoorWidgets()
{
    updatingWidgets = true;
    for (int position = 0; position < doorWidgets.size(); ++position) {
        DoorBasicsWidget* widget = doorWidgets.at(position);
        const auto& door = doors.at(position);
        const int readerCount = door->getReaderCount();
        widget->setVisible(readerCount > 0);
        if (readerCount == 0)
            continue;
        widget->onDoorNameChanged(common::Localizer::localize(door->getName(), QStringLiteral("Door name")));
        widget->onDoorTypeChanged(readerCount == 2 ? QStringLiteral("Two-way") : QStringLiteral("One-way"));
        widget->onDoorKindChanged(door->getKind());
        widget->onDoorVEPChanged(door->getIsUsableByVehicle());
        widget->onDoorFingerprintSettingsChanged(door->getFingerprintSettings());
    }
    updatingWidgets = false;
}

void ControllerDoorsStage::renameReaders(const std::shared_ptr<db::Door>& door)
{
    for (const auto& reader : door->getReaders(Current))
        reader->setDerivedName(readerhelper::getDerivedName(reader));
}

// Gives 0 when no mode is selected.
int ControllerDoorsStage::selectedDoorCount() const
{
    const QVariant mode = ui->doorConfigComboBox->currentData();
    return mode.isValid() ? ACUHelper::doorModeToDoorNum(static_cast<db::ACUDoorMode>(mode.toInt())) : 0;
}

void ControllerDoorsStage::setDirection(const std::shared_ptr<db::Door>& door,
                                        const std::shared_ptr<db::Reader>& reader, int direction)
{
    const auto relation = reader->getDoor<1>(Current).second;
    if (!relation || int(relation->getDirection()) == direction)
        return;
    // The relation is copied so that its other data survives the turn, and the reader is then
    // removed and added again with the copy. The object that others may still hold is not changed.
    auto turned = std::make_shared<db::DoorReaderRelation>(*relation);
    turned->setDirection(static_cast<db::DoorReaderRelationDirection>(direction));
    door->removeReader(reader);
    door->addReader(reader, turned);
}

// Reads the assigned fingerprint readers from the controller and the settings and readers from the
// doors, so the relations and settings must be in place before the call.
void ControllerDoorsStage::alignFingerprintReaders()
{
    const auto fingerprintReaders = common::ACUHelper::getAssignedFingerprintReaders(acu).values();
    const int doorCount = std::min<int>(selectedDoorCount(), doors.size());
    for (int position = 0; position < doorCount; ++position) {
        const auto& door = doors.at(position);
        const int setting = int(door->getFingerprintSettings());
        for (const auto& reader : door->getReaders(Current)) {
            const bool fingerprint = fingerprintReaders.contains(reader);
            // The kind is tested as a bit mask but written as a whole. A combined kind that
            // includes the fingerprint flag is kept for an assigned reader and becomes a plain
            // card reader for one that is not assigned.
            const bool hasFlag = int(reader->getKind()) & int(db::ReaderKind::Fingerprint);
            if (fingerprint && !hasFlag)
                reader->setKind(db::ReaderKind::Fingerprint);
            else if (!fingerprint && hasFlag)
                reader->setKind(db::ReaderKind::CardReader);
            // A fingerprint reader faces the way the door's setting says, the
            // other reader the opposite way.
            if (setting == 1)
                setDirection(door, reader, fingerprint ? In : Out);
            else if (setting == 2)
                setDirection(door, reader, fingerprint ? Out : In);
        }
    }
}

// Records which reader and which door sit at each input number. It holds pointers, so it preserves
// the assignment but not the state of the readers and doors, and has to be taken before they are
// rewired.
ControllerDoorsStage::ReaderSnapshot ControllerDoorsStage::takeReaderSnapshot() const
{
    ReaderSnapshot snapshot;
    for (const auto& [reader, relation] : acu->getReaders<1>(Current)) {
        if (!reader || !relation)
            continue;
        const int number = relation->getNumber();
        snapshot.readers.insert(number, reader);
        // If two readers share a number, the later one replaces the earlier. Removing the door
        // entry keeps a reader without a door from being paired with the earlier reader's door.
        if (const auto door = reader->getDoor(Current))
            snapshot.doors.insert(number, door);
        else
            snapshot.doors.remove(number);
    }
    return snapshot;
}

// Readers and doors count as removed when they appear at no number afterwards, so a door that
// merely changed its input is not removed.
DoorConfigurationChanges ControllerDoorsStage::compare(const ReaderSnapshot& before, const ReaderSnapshot& after) const
{
    DoorConfigurationChanges changes;
    const auto afterReaders = after.readers.values();
    const auto afterDoors = after.doors.values();
    for (const auto& reader : before.readers) {
        if (!afterReaders.contains(reader))
            changes.removedReaders << reader;
    }
    for (const auto& door : before.doors) {
        if (!afterDoors.contains(door))
            changes.removedDoors << door;
    }
    for (auto it = after.readers.cbegin(); it != after.readers.cend(); ++it) {
        // Doors are compared by input number, and a missing entry reads as null. A reader at a
        // number that had no door before therefore counts as moved, while one without a door both
        // times does not.
        if (after.doors.value(it.key()) != before.doors.value(it.key()))
            changes.movedReaders << it.value();
    }
    return changes;
}

// A number or direction of 0 in the output means that the relation is absent.
void ControllerDoorsStage::logConfiguration() const
{
    qCDebug(lcSarvikClient) << "door configuration";
    for (const auto& door : doors) {
        for (const auto& [reader, relation] : door->getReaders<1>(Current)) {
            const auto acuRelation = reader->getAcu<1>(Current).second;
            qCDebug(lcSarvikClient) << door->getName() << door->getId() << " -> " << reader->getId() << "NUMBER( "
                                    << (acuRelation ? acuRelation->getNumber() : 0) << ") "
                                    << "DIR(" << (relation ? int(relation->getDirection()) : 0) << ") ";
        }
    }
}

// Rewires one input whose layout entry has changed. Inputs must be handled in ascending order: a
// secondary reader takes its direction and role from the primary reader at a lower index, which
// has to be settled by then.
void ControllerDoorsStage::applyInput(int index, int oldDoor, int newDoor, const InputLayout& layout)
{
    const int input = index + 1;
    const auto reader = readersByInput.value(index);
    if (!reader)
        return;
    if (newDoor == 0) {
        qCDebug(lcSarvikClient) << "door of reader" << input << "has changed"
                                << "  removed reader";
        reader->clearAcu();
        reader->clearDoor();
        return;
    }
    // The first input with the same entry gives the door's position in the pool. For input 2 in a
    // layout starting 1, 1 this is index 0, so the reader joins the first door and 2 becomes that
    // door's secondary relay code. The search cannot fail, since the input's own entry matches.
    const int primaryIndex = int(std::find(layout.cbegin(), layout.cend(), newDoor) - layout.cbegin());
    const auto& door = doors.at(primaryIndex);
    // An input that was in use already belongs to the controller and only leaves its old door. An
    // unused one has to be attached to the controller first, with its input number.
    if (oldDoor != 0) {
        reader->clearDoor();
    } else {
        reader->setOrReplaceAcu(acu, std::make_shared<db::ReaderACURelation>(input));
    }
    auto relation = std::make_shared<db::DoorReaderRelation>(db::DoorReaderRelationDirection::In);
    if (newDoor == input) {
        door->setPrimaryRelayCode(input);
    } else {
        door->setSecondaryRelayCode(input);
        // The secondary reader faces against the primary: Out if that one is In, otherwise it
        // keeps In. Without a primary reader it stays In and its role is unchanged.
        if (const auto primary = readersByInput.value(primaryIndex)) {
            if (directionOf(primary) == In)
                relation->setDirection(db::DoorReaderRelationDirection::Out);
            reader->setRole(oppositeRole(primary->getRole()));
        }
    }
    reader->setOrReplaceDoor(door, relation);
    qCDebug(lcSarvikClient) << "door of reader" << input << (newDoor == input ? "(primary)" : "(secondary)")
                            << "has changed;"
                            << "reader's new door:" << primaryIndex + 1 << "dir:" << directionOf(reader)
                            << "role:" << db::toString(reader->getRole());
}

// Invalid data, as after clearing the selection, and the controller's present mode end the call
// early, so reselecting the mode from code rewires nothing.
void ControllerDoorsStage::onDoorConfigurationChanged()
{
    const QVariant data = ui->doorConfigComboBox->currentData();
    if (!data.isValid())
        return;
    const int newMode = data.toInt();
    if (newMode == int(acu->getDoorMode()))
        return;
    logConfiguration();
    // The snapshot and the old layout must be taken before the controller gets the new mode;
    // afterwards there would be nothing to compare with.
    const ReaderSnapshot before = takeReaderSnapshot();
    const InputLayout oldLayout = readerInputLayout(int(acu->getDoorMode()));
    acu->setDoorMode(db::intToACUDoorMode(newMode));
    const InputLayout newLayout = readerInputLayout(newMode);
    // Inputs with equal entries keep their reader's relations. Going from 1, 0, 0, 0 to 1, 1, 0, 0
    // would touch input 2 alone: its reader joins the controller and the first door, and is later
    // reported as moved because number 2 had no door.
    for (int index = 0; index < PoolSize; ++index) {
        if (oldLayout.at(index) != newLayout.at(index))
            applyInput(index, oldLayout.at(index), newLayout.at(index), newLayout);
    }
    refreshDoorWidgets();
    logConfiguration();
    for (const auto& reader : readersByInput)
        reader->setDerivedName(readerhelper::getDerivedName(reader));
    const DoorConfigurationChanges changes = compare(before, takeReaderSnapshot());
    // Readers that kept their door keep their do-not-disturb setting. One that has just joined the
    // controller counts as moved and is reset too.
    for (const auto& reader : changes.removedReaders + changes.movedReaders)
        reader->setDoNotDisturbConfig(db::ReaderDoNotDisturbConfig::Disabled);
    // Runs after the rewiring because it works on the new relations, and before the signal so that
    // listeners and the validation see the final kinds and directions.
    alignFingerprintReaders();
    emit doorConfigurationChanged(acu->getDoorMode(), changes);
}

} // namespace sarvik::client
