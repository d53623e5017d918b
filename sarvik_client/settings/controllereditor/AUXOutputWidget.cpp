/*
 * Turns the stored numbers of one AUX relay into form fields and the fields back into numbers. The
 * constructor fills the lists, reads the controller into the fields and connects the change
 * signals last, so loading does not write anything back. After that a change of function, source,
 * time or probability runs applyToController, which refreshes the visible fields, composes base
 * time, schedule and relay word, stores them and emits outputConfigurationChanged; the event boxes
 * take a shorter path of their own. Loading and composing mirror each other, so a change to the
 * bit layout on one side needs the same change on the other.
 */
#include "settings/controllereditor/AUXOutputWidget.h"

#include "ui_AUXOutputWidget.h"

#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "helpers/doorhelper.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "selectors/EntitySelector.h"

#include "sarvik/common/ACUHelper.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/ACUHeadcountAreaRelation.h"
#include "sarvik/db/HeadcountAreaACU.h"
#include "sarvik/db/HeadcountAreaGlobal.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"

#include <QTimer>

#include <cmath>
#include <initializer_list>

namespace sarvik::client {

using Function = common::ACUHelper::AUXOutputFunction;
using TimeUnit = common::ACUHelper::TimeUnit;

namespace {

// The offered functions, in the order of the list.
const std::initializer_list<Function> OfferedFunctions = {
    Function::Disabled,
    Function::FollowAuxIn,
    Function::AuxInActivated,
    Function::AuxInDeactivated,
    Function::AuxInChanged,
    Function::RandomSelection,
    Function::FollowDoorOpeningSensor,
    Function::DoorOpen,
    Function::DoorClose,
    Function::DoorOpenAndClose,
    Function::FollowDoorRelay,
    Function::OnDoorUnlock,
    Function::OnDoorLock,
    Function::OnDoorLockAndUnlock,
    Function::AlertOnDoor,
    Function::InterlockBroken,
    Function::FireAlert,
    Function::FollowFireAlert,
    Function::UnknownCard,
    Function::InvalidCard,
    Function::InvalidOrUnknownCard,
    Function::EmergencyCard,
    Function::Threatcode,
    Function::Supercode,
    Function::Periodic,
    Function::ManagerUser,
};

// The pages of primaryEntitySelector.
enum Page {
    // These numbers go straight into setCurrentIndex, so they have to match the order of the pages
    // in the form. Moving or inserting a page there means changing them here.
    EmptyPage = 0,
    DoorSelectorPage = 2,
    ReaderSelectorPage = 3,
    AuxComboPage = 5,
    DoorComboPage = 6,
    HeadcountComboPage = 7,
    DisasterComboPage = 8
};

bool isAmong(int function, std::initializer_list<Function> functions)
{
    for (const Function candidate : functions) {
        if (function == int(candidate))
            return true;
    }
    return false;
}

bool isSingleDoorFunction(int function)
{
    return isAmong(function, {Function::FollowDoorOpeningSensor, Function::FollowDoorRelay});
}

bool isFireFunction(int function)
{
    return isAmong(function, {Function::FireAlert, Function::FollowFireAlert});
}

bool isDisasterFunction(int function)
{
    return isAmong(function, {Function::DisasterPlanActivated, Function::FollowDisasterPlan});
}

bool isHeadcountFunction(int function)
{
    return isAmong(function, {Function::HeadcountNotEmpty, Function::HeadcountFull});
}

// The mask also removes the copies of the sign bit that the shift brings in when bit 31 of the
// word is set. The word 0x00050205 gives 2.
int parameterOf(int word)
{
    return (word >> 8) & 0xFF;
}

// Relays count from 1 here, while auxIndex counts from 0; relayConfig() adds the one.
int relayWord(const std::shared_ptr<db::ACU>& acu, int relay)
{
    return relay == 1 ? acu->getAuxRelay1Config() : acu->getAuxRelay2Config();
}

// Translates the reader's port into its bit of the parameter byte: port 1 gives 1, port 3 gives 4.
// A reader without a port, or with a number outside 1 to 4, gives 0 and so adds nothing when it is
// or-ed into a mask.
int readerBit(const std::shared_ptr<db::Reader>& reader)
{
    const auto port = reader->getAcu<1>().second;
    const int number = port ? port->getNumber() : 0;
    return number >= 1 && number <= 4 ? 1 << (number - 1) : 0;
}

// Data that is not in the list leaves the current item as it is, whereas a plain
// setCurrentIndex(-1) would clear the selection.
void selectOutputData(QComboBox* box, int data)
{
    const int index = box->findData(data);
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace

AUXOutputWidget::AUXOutputWidget(std::shared_ptr<EntityManager> manager, std::shared_ptr<db::ACU> controller, int index,
                                 bool flag, QWidget* parent)
    : QWidget(parent), ui(new Ui::AUXOutputWidget), entityManager(std::move(manager)), acu(std::move(controller)),
      auxIndex(index), flag(flag)
{
    ui->setupUi(this);
    uihelper::setStyleProperty({ui->outputHeader, ui->timedHeader, ui->probablityHeader, ui->followDoorHeader,
                                ui->headcountSelectorHeader, ui->disasterHeader, ui->followInputHeader,
                                ui->periodicStartHeader, ui->repetitionHeader, ui->activeTimeHeader},
                               "dialog-header", QStringLiteral("h3"));
    ui->outputHeader->setText(tr("Output %1").arg(auxIndex + 1));
    // loadSources looks readers up here by the bits of the stored mask, so the map must be filled
    // before loadStoredSetting runs. Readers outside ports 1 to 4 have no bit and are left out.
    for (const auto& [reader, port] : acu->getReaders<1>()) {
        const int number = port ? port->getNumber() : 0;
        if (number >= 1 && number <= 4)
            readersByNumber.insert(number, reader);
    }
    fillLists();
    createSelectors();
    ui->timedSpinBox->setRounding(100);
    // Only a starting value: loadSources replaces it when the controller holds a valid base time
    // for a periodic function.
    ui->periodicStartDateTimeEdit->setDateTime(QDateTime::currentDateTime());
    fillTimeUnits(ui->repetitionUnitComboBox);
    fillTimeUnits(ui->activeTimeComboBox);
    // Must come after the lists and selectors exist, since it selects among their items, and
    // before connectFields, since each value it sets would otherwise run applyToController on a
    // half-loaded form.
    loadStoredSetting();
    connectFields();
}

AUXOutputWidget::~AUXOutputWidget()
{
    delete ui;
}

void AUXOutputWidget::fillLists()
{
    // Each item carries the function number as its data. The rest of the class works with that
    // number and not with the list position, so the order of the list can change without touching
    // stored settings.
    for (const Function function : OfferedFunctions)
        ui->outputComboBox->addItem(QIcon(), ACUHelper::auxOutputFunctionToString(function), int(function));

    ui->auxFollowComboBox->clear();
    // The data doubles as the parameter byte: 1 sets bit 8 of the relay word and 2 sets bit 9,
    // which is what storedFollowedAuxInput tests.
    ui->auxFollowComboBox->addItem(tr("AUX Input 1"), 1);
    ui->auxFollowComboBox->addItem(tr("AUX Input 2"), 2);

    ui->doorFollowComboBox->clear();
    // The relay word names doors only through their readers, so a door without readers could not
    // be expressed and is not offered.
    for (const auto& door : entityManager->getAll<db::Door>()) {
        if (door->getReaderCount() > 0)
            ui->doorFollowComboBox->addItem(doorhelper::getDoorName(door), door->getId());
    }

    ui->headcountAreaComboBox->clear();
    for (const auto& [area, relation] : acu->getHeadcountAreas<1>()) {
        ui->headcountAreaComboBox->addItem(area->getName(), area->getId());
        // Areas without a relation get no entry here, and getFunctionParameter then falls back to
        // group 0 for them.
        if (relation)
            headcountAreaGroups.insert(area->getId(), relation->getGroup());
    }
    for (const auto& area : entityManager->getAll<db::HeadcountAreaGlobal>())
        ui->headcountAreaComboBox->addItem(tr("(Global) %1").arg(area->getName()), area->getId());

    ui->disasterComboBox->clear();
    for (const auto& plan : entityManager->getAll<db::DisasterPlan>())
        ui->disasterComboBox->addItem(plan->getName(), plan->getId());
}

void AUXOutputWidget::createSelectors()
{
    doorModel = new core::CheckableEntityModel(entityManager, this);
    // Offers doors with at least one reader on some controller, not just on this one. Checking a
    // door whose readers all sit elsewhere is possible but adds no bit, because getDoorReaderMask
    // counts this controller's readers only.
    for (const auto& door : entityManager->getAll<db::Door>()) {
        const auto readers = door->getReaders();
        if (std::any_of(readers.begin(), readers.end(), [](const auto& reader) { return reader->getAcu() != nullptr; }))
            doorModel->addEntity(door);
    }
    doorSelector =
        new core::EntitySelector(doorModel, tr("Doors"), core::EntitySelector::NoSelectionList, ui->doorSelectorPage);
    ui->doorSelectorPage->layout()->addWidget(doorSelector);

    readerModel = new core::CheckableEntityModel(entityManager, this);
    for (const auto& reader : entityManager->getAll<db::Reader>()) {
        if (reader->getAcu())
            readerModel->addEntity(reader);
    }
    readerSelector = new core::EntitySelector(readerModel, tr("Readers"), core::EntitySelector::NoSelectionList,
                                              ui->readerSelectorPage);
    ui->readerSelectorPage->layout()->addWidget(readerSelector);
}

void AUXOutputWidget::loadStoredSetting()
{
    const int word = relayConfig();
    const int stored = word & 0xFF;
    // A stored function that is not in the list gives index -1 and clears the selection. The
    // fields below are then loaded for the function that getOutputFunction reports, not for the
    // stored one, which is why the headcount test further down uses the stored number.
    ui->outputComboBox->setCurrentIndex(ui->outputComboBox->findData(stored));
    updateOutputControls();
    const int function = getOutputFunction();
    loadSources(function, parameterOf(word));
    // The upper half of the word counts steps of 100, so a stored 5 shows as 500. The unsigned
    // cast keeps a set bit 31 from turning the time negative. Untimed functions show 100, which
    // matches the single step that composeRelayConfig writes for them.
    ui->timedSpinBox->setValue(isTimedFunction(function) ? 100 * int(quint32(word) >> 16) : 100);
    const bool events = auxIndex == 0 ? acu->getGenerateAuxRelay1Events() : acu->getGenerateAuxRelay2Events();
    ui->eventCheckBox->setChecked(events);
    ui->createPeriodicEventCheckbox->setChecked(events);

    // An area that is gone can no longer drive the relay: it is switched off
    // once the widget is running, so that the change is written.
    const int area = auxIndex == 0 ? acu->getAuxRelay1Schedule() : acu->getAuxRelay2Schedule();
    // Passing this as context drops the call if the widget is destroyed before the event loop gets
    // to it.
    if (isHeadcountFunction(stored) && ui->headcountAreaComboBox->findData(area) < 0)
        QTimer::singleShot(0, this, [this] { selectOutputData(ui->outputComboBox, int(Function::Disabled)); });
}

// Reverses getFunctionParameter and composeSchedule for the chosen function. The mask is read as
// input bits for input functions and as reader bits for door and reader functions; periodic
// functions take their settings from the base time and the schedule instead.
void AUXOutputWidget::loadSources(int function, int mask)
{
    const int schedule = auxIndex == 0 ? acu->getAuxRelay1Schedule() : acu->getAuxRelay2Schedule();
    if (isInputFunction(function)) {
        for (const int input : {1, 2}) {
            if (mask & input)
                selectOutputData(ui->auxFollowComboBox, input);
        }
        // The schedule holds the probability in hundredths, so 1250 shows as 12.5.
        if (function == int(Function::RandomSelection))
            ui->probablitySpinBox->setValue(schedule / 100.0);
        return;
    }
    if (function == int(Function::Periodic)) {
        const QDateTime start = auxIndex == 0 ? acu->getAuxRelay1BaseTime() : acu->getAuxRelay2BaseTime();
        if (start.isValid())
            ui->periodicStartDateTimeEdit->setDateTime(start);
        // The low 16 bits hold the repetition and the high 16 bits the active time, each packed
        // with its own unit. The schedule is made unsigned before shifting, as its top bit may be
        // set.
        const auto repetition = common::ACUHelper::parseAcuTimeSpan(quint16(quint32(schedule) & 0xFFFF));
        const auto activeTime = common::ACUHelper::parseAcuTimeSpan(quint16(quint32(schedule) >> 16));
        ui->repetitionSpinBox->setValue(repetition.first);
        selectOutputData(ui->repetitionUnitComboBox, int(repetition.second));
        ui->activeTimeSpinBox->setValue(activeTime.first);
        selectOutputData(ui->activeTimeComboBox, int(activeTime.second));
        return;
    }
    // Walks the four reader bits. A mask of 5 visits readers 1 and 3; a bit whose port has no
    // reader now is passed over and is missing from the next word that is composed.
    for (int number = 1; number <= 4; ++number) {
        const auto reader = readersByNumber.value(number);
        if (!(mask & (1 << (number - 1))) || !reader)
            continue;
        if (isSingleDoorFunction(function)) {
            if (const auto door = reader->getDoor())
                selectOutputData(ui->doorFollowComboBox, door->getId());
        } else if (isDoorListFunction(function)) {
            // Any one of a door's readers is enough to check the door. If the stored mask names
            // only reader 1 of a door with readers 1 and 2, the door is checked, and the next
            // write stores both bits, 3 instead of 1.
            if (const auto door = reader->getDoor())
                doorModel->setEntityChecked(door, true);
        } else if (isReaderFunction(function)) {
            readerModel->setEntityChecked(reader, true);
        }
    }
}

void AUXOutputWidget::connectFields()
{
    const auto changed = [this] { applyToController(); };
    for (QComboBox* box : {ui->outputComboBox, ui->auxFollowComboBox, ui->doorFollowComboBox, ui->disasterComboBox,
                           ui->repetitionUnitComboBox, ui->activeTimeComboBox})
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, changed);
    connect(ui->headcountAreaComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        selectedHeadcountArea = ui->headcountAreaComboBox->currentData().toInt();
        applyToController();
    });
    connect(doorModel, &core::CheckableEntityModel::checkedChanged, this, changed);
    connect(readerModel, &core::CheckableEntityModel::checkedChanged, this, changed);
    // The start time and the two periodic numbers report only when editing ends, so half-typed
    // values are not written. The activation time and the probability report each change of value.
    connect(ui->periodicStartDateTimeEdit, &QDateTimeEdit::editingFinished, this, changed);
    connect(ui->repetitionSpinBox, &QSpinBox::editingFinished, this, changed);
    connect(ui->activeTimeSpinBox, &QSpinBox::editingFinished, this, changed);
    connect(ui->timedSpinBox, qOverload<int>(&QSpinBox::valueChanged), this, changed);
    connect(ui->probablitySpinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this, changed);
    connect(ui->eventCheckBox, &QCheckBox::toggled, this, &AUXOutputWidget::onEventToggled);
    // The periodic page has its own event box. It only forwards to eventCheckBox, whose handler
    // stores the value and copies it back; the copy changes nothing by then, so no further signal
    // follows and the loop ends.
    connect(ui->createPeriodicEventCheckbox, &QCheckBox::toggled, ui->eventCheckBox, &QCheckBox::setChecked);
}

// Keeps both event boxes equal and stores the choice directly. It does not emit
// outputConfigurationChanged, so toggling events starts no new validation on the page.
void AUXOutputWidget::onEventToggled(bool checked)
{
    ui->createPeriodicEventCheckbox->setChecked(checked);
    if (auxIndex == 0)
        acu->setGenerateAuxRelay1Events(checked);
    else if (auxIndex == 1)
        acu->setGenerateAuxRelay2Events(checked);
}

void AUXOutputWidget::applyToController()
{
    // Goes first because it refreshes selectedHeadcountArea for headcount functions, and both the
    // schedule and the parameter byte are composed from that value.
    updateOutputControls();
    if (auxIndex == 0) {
        acu->setAuxRelay1BaseTime(composeBaseTime());
        acu->setAuxRelay1Schedule(composeSchedule());
        acu->setAuxRelay1Config(composeRelayConfig());
    } else if (auxIndex == 1) {
        acu->setAuxRelay2BaseTime(composeBaseTime());
        acu->setAuxRelay2Schedule(composeSchedule());
        acu->setAuxRelay2Config(composeRelayConfig());
    }
    // Sent after all three values are stored, because listeners such as the stage's rules read the
    // controller and not this form.
    emit outputConfigurationChanged(acu, auxIndex);
}

void AUXOutputWidget::updateOutputControls()
{
    const int function = getOutputFunction();
    // The selector column is hidden for functions that have no source to choose: a disabled relay
    // has none, and the fire functions use a fixed parameter.
    setColumnsVisible(!isAmong(function, {Function::Disabled, Function::FireAlert, Function::FollowFireAlert}),
                      isTimedFunction(function), function == int(Function::RandomSelection));
    Page page = EmptyPage;
    if (isInputFunction(function))
        page = AuxComboPage;
    else if (isSingleDoorFunction(function))
        page = DoorComboPage;
    else if (isDoorListFunction(function))
        page = DoorSelectorPage;
    else if (isDisasterFunction(function))
        page = DisasterComboPage;
    else if (isReaderFunction(function))
        page = ReaderSelectorPage;
    else if (isHeadcountFunction(function))
        page = HeadcountComboPage;
    ui->primaryEntitySelector->setCurrentIndex(page);
    if (isHeadcountFunction(function))
        selectedHeadcountArea = ui->headcountAreaComboBox->currentData().toInt();
    ui->outputDetailsWrapper->setVisible(function != int(Function::Periodic));
    ui->periodicWrapper->setVisible(function == int(Function::Periodic));
}

void AUXOutputWidget::setColumnsVisible(bool showSelector, bool showTimed, bool showProbability)
{
    // The cast is unchecked, so the details wrapper must keep a grid layout in the form.
    auto* grid = static_cast<QGridLayout*>(ui->outputDetailsWrapper->layout());
    ui->primaryEntitySelector->setVisible(showSelector);
    grid->setColumnStretch(0, showSelector ? 3 : 0);
    ui->probablityHeader->setVisible(showProbability);
    ui->probablitySpinBox->setVisible(showProbability);
    grid->setColumnStretch(1, showProbability ? 2 : 0);
    ui->timedHeader->setVisible(showTimed);
    ui->timedSpinBox->setVisible(showTimed);
    grid->setColumnStretch(2, showTimed ? 2 : 0);
    // The spacer column takes over stretch for the hidden columns so that the visible ones do not
    // spread over the whole row. With selector and time shown but no probability, hidden is 1 and
    // the stretches are 3, 0, 2 and, in column 4, 1.
    const int hidden = int(!showSelector) + int(!showTimed) + int(!showProbability);
    ui->detailsSpacer->setVisible(hidden > 0);
    grid->setColumnStretch(4, hidden);
    ui->eventCheckBox->setVisible(getOutputFunction() != int(Function::Disabled));
}

void AUXOutputWidget::fillTimeUnits(QComboBox* box)
{
    box->addItem(tr("second(s)"), int(TimeUnit::Second));
    box->addItem(tr("minute(s)"), int(TimeUnit::Minute));
    box->addItem(tr("hour(s)"), int(TimeUnit::Hour));
    box->addItem(tr("day(s)"), int(TimeUnit::Day));
}

QString AUXOutputWidget::getOutputHeaderText() const
{
    return ui->outputHeader->text();
}

int AUXOutputWidget::getOutputFunction() const
{
    return ui->outputComboBox->currentData().toInt();
}

QString AUXOutputWidget::getOutputFunctionText() const
{
    return ui->outputComboBox->currentText();
}

// The meaning of the byte depends on the function group, so the same number can stand for an
// input, a set of readers or a headcount group. Functions outside the groups get 0.
int AUXOutputWidget::getFunctionParameter() const
{
    const int function = getOutputFunction();
    if (isInputFunction(function))
        return ui->auxFollowComboBox->currentData().toInt();
    if (isDoorFunction(function))
        return getDoorReaderMask();
    // Sets the bits of all four reader numbers, since the operator chooses no source for fire
    // functions.
    if (isFireFunction(function))
        return 15;
    if (isDisasterFunction(function))
        return auxIndex;
    if (isReaderFunction(function))
        return getSelectedReaderMask();
    if (isHeadcountFunction(function))
        return headcountAreaGroups.value(selectedHeadcountArea, 0);
    return 0;
}

// Doors are stored as the bits of their readers. A door with readers 1 and 2 on this controller
// gives 3, and checking a second door with reader 4 makes it 11. Readers on other controllers are
// skipped, as their port numbers would hit the wrong bits here.
int AUXOutputWidget::getDoorReaderMask() const
{
    QList<std::shared_ptr<db::Door>> doors;
    if (isSingleDoorFunction(getOutputFunction())) {
        // With an empty door list there is no current data, and the conversion would yield id 0
        // and look up a door nobody chose.
        if (ui->doorFollowComboBox->currentIndex() >= 0)
            doors << entityManager->getById<db::Door>(ui->doorFollowComboBox->currentData().toInt());
    } else {
        for (const int id : doorModel->getCheckedEntityIds())
            doors << entityManager->getById<db::Door>(id);
    }
    int mask = 0;
    for (const auto& door : doors) {
        if (!door)
            continue;
        for (const auto& reader : door->getReaders()) {
            if (reader->getAcu() == acu)
                mask |= readerBit(reader);
        }
    }
    return mask;
}

int AUXOutputWidget::getSelectedReaderMask() const
{
    int mask = 0;
    for (const int id : readerModel->getCheckedEntityIds()) {
        const auto reader = entityManager->getById<db::Reader>(id);
        if (reader && reader->getAcu() == acu)
            mask |= readerBit(reader);
    }
    return mask;
}

QComboBox* AUXOutputWidget::getAuxFollowComboBox() const
{
    return ui->auxFollowComboBox;
}

int AUXOutputWidget::composeRelayConfig() const
{
    const int function = getOutputFunction();
    // Integer division drops any remainder, so 500 and 550 both give 5. Untimed functions write 1
    // whatever the hidden field holds.
    const int time = isTimedFunction(function) ? ui->timedSpinBox->value() / 100 : 1;
    // For a timed function numbered 5, with parameter 2 and 500 in the time field, this is 5 + 512
    // + 327680 = 328197, or 0x00050205. The sum only works as packing while function and parameter
    // each stay below 256.
    return function + getFunctionParameter() * 256 + time * 65536;
}

QDateTime AUXOutputWidget::composeBaseTime() const
{
    // An invalid date clears the stored base time, so no start time is left over from an earlier
    // periodic setting.
    if (getOutputFunction() != int(Function::Periodic))
        return {};
    const QDateTime start = ui->periodicStartDateTimeEdit->dateTime();
    // Rebuilt from hour and minute alone, which sets seconds and milliseconds to zero.
    return QDateTime(start.date(), QTime(start.time().hour(), start.time().minute()), Qt::LocalTime);
}

int AUXOutputWidget::composeSchedule() const
{
    const int function = getOutputFunction();
    // Rounding matters here: 0.29 * 100 is slightly below 29 in floating point, and a plain cast
    // would store 28.
    if (function == int(Function::RandomSelection))
        return int(std::lround(ui->probablitySpinBox->value() * 100));
    if (isHeadcountFunction(function))
        return selectedHeadcountArea;
    if (function == int(Function::Periodic)) {
        const auto span = [](const QSpinBox* value, const QComboBox* unit) {
            return quint32(common::ACUHelper::getAcuTimeSpan(value->value(), TimeUnit(unit->currentData().toInt())));
        };
        // Hours and days set the top bit of the active time: the word is
        // packed unsigned and kept as the int's bit pattern.
        return int(span(ui->activeTimeSpinBox, ui->activeTimeComboBox) << 16
                   | span(ui->repetitionSpinBox, ui->repetitionUnitComboBox));
    }
    return 0;
}

int AUXOutputWidget::storedOutputFunction(const std::shared_ptr<db::ACU>& acu, int relay)
{
    return relayWord(acu, relay) & 0xFF;
}

int AUXOutputWidget::storedFollowedAuxInput(const std::shared_ptr<db::ACU>& acu, int relay)
{
    const int word = relayWord(acu, relay);
    if (word & 0x100)
        return 1;
    if (word & 0x200)
        return 2;
    return 0;
}

// Tests a range of enumerator values, so an enumerator added between these two becomes an input
// function as well.
bool AUXOutputWidget::isInputFunction(int function)
{
    return function >= int(Function::FollowAuxIn) && function <= int(Function::AuxInChanged);
}

bool AUXOutputWidget::isDoorFunction(int function)
{
    return isSingleDoorFunction(function) || isDoorListFunction(function);
}

bool AUXOutputWidget::isDoorListFunction(int function)
{
    return isAmong(function,
                   {Function::DoorOpen, Function::DoorClose, Function::DoorOpenAndClose, Function::OnDoorUnlock,
                    Function::OnDoorLock, Function::OnDoorLockAndUnlock, Function::AlertOnDoor,
                    Function::InterlockBroken});
}

// Combines two ranges of enumerator values with two single functions. The stage relies on this
// grouping too, to decide which relay words lose bits when readers are removed or moved.
bool AUXOutputWidget::isReaderFunction(int function)
{
    return (function >= int(Function::UnknownCard) && function <= int(Function::ExpiredTicket))
        || isAmong(function, {Function::BruteforceProtection, Function::ManagerUser})
        || (function >= int(Function::RandomChecking) && function <= int(Function::RandomCheckingTimedOut));
}

// Lists the exceptions, so a function added to the enumeration counts as timed until it is named
// here. That decides both the visibility of the time field and what goes into the upper half of
// the word.
bool AUXOutputWidget::isTimedFunction(int function)
{
    return !isAmong(function,
                    {Function::Disabled, Function::FollowAuxIn, Function::FollowDoorOpeningSensor,
                     Function::FollowDoorRelay, Function::InterlockBroken, Function::FollowFireAlert,
                     Function::FollowDisasterPlan, Function::Periodic, Function::RandomCheckingInProgress,
                     Function::HeadcountNotEmpty, Function::HeadcountFull});
}

int AUXOutputWidget::relayConfig() const
{
    return relayWord(acu, auxIndex + 1);
}

} // namespace sarvik::client
