/*
 * Shows one door of a controller with up to two of its readers and writes edits straight into the
 * shared door, reader and relation objects, so there is no separate save step. The constructor
 * fills the controls, loads the door and then connects the handlers; later page entries load again
 * with the handlers live. Flags therefore hold back the follow-up steps that belong to an
 * operator's edit. Column numbers 0 and 1 are mapped to places in the door's reader list through
 * primaryIndex and secondaryIndex, which have to be renewed whenever that list changes.
 */
#include "settings/controllereditor/DoorSettingsStage.h"

#include "ClientLogging.h"
#include "ui_DoorSettingsStage.h"

#include "text/ModalMessageBox.h"
#include "helpers/ReaderModeHelper.h"
#include "helpers/doorhelper.h"
#include "helpers/readerhelper.h"
#include "helpers/uihelper.h"
#include "session/ISettingsCache.h"
#include "settings/controllereditor/EnumText.h"
#include "validation/CustomValidationRule.h"
#include "validation/RegexValidationRule.h"
#include "widgets/InfoButton.h"
#include "widgets/PlaceholderTutorial.h"

#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/BagcheckConfig.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/DisasterPlanTriggerAuxInputACUsRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/MasterlockConfigACU.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"

#include <QDebug>
#include <QSignalBlocker>

#include <cstdlib>

namespace sarvik::client {

namespace {

using Key = db::SettingsDataKey;

// Reader kinds are tested with & against these two values, so a kind that combines features has to
// carry the matching bit in its number.
constexpr int KeyboardBit = int(db::ReaderKind::Keyboard);
constexpr int FingerprintBit = int(db::ReaderKind::Fingerprint);
// The sensor numbers are made of bits: 1 says that the door has a sensor, 2 that it is built in,
// so the built-in choice is 1 + 2 = 3. onOpeningSensorChanged takes the number apart again with &
// 1 and & 2, so a further choice must keep to this scheme.
constexpr int NoSensor = 0;
constexpr int SeparateSensor = 1;
constexpr int BuiltInSensor = 3;
// Shown in the pass-through timer box as long as the door does not use a custom timer of its own.
constexpr int TripodTimeframe = 3000;

// Both places that act on the rule ask here: onDoorKindChanged before it accepts a kind, and
// applyDoorKind, which takes the mark off the door.
bool doorMayNotBeVehicleEntryPoint(db::DoorKind kind)
{
    return kind == db::DoorKind::Bistable || kind == db::DoorKind::Tripod;
}

bool hasFingerprintBit(const std::shared_ptr<db::Reader>& reader)
{
    return reader && (int(reader->getKind()) & FingerprintBit);
}

bool isActivityCodeMode(int mode)
{
    return mode == int(db::ReaderMode::ActivityCodeCard) || mode == int(db::ReaderMode::ActivityCodeCardPin);
}

int sensorNumber(const std::shared_ptr<db::Door>& door)
{
    // Without a sensor the built-in flag is not looked at, so a leftover flag on the door still
    // gives 0.
    if (!door->getHasSensor())
        return NoSensor;
    return door->getHasBuiltInSensor() ? BuiltInSensor : SeparateSensor;
}

void selectData(QComboBox* box, int data)
{
    // Data that is not in the list makes findData return -1, which clears the selection. The
    // reader handlers check for a negative index before they read the current data.
    box->setCurrentIndex(box->findData(data));
}

// A default/enabled/disabled selector: -1 follows the global default, 1 and 0 set the value.
void fillSelector(QComboBox* box, bool globalDefault)
{
    const QString enabled = DoorSettingsStage::tr("Enabled");
    const QString disabled = DoorSettingsStage::tr("Disabled");
    // QMap sorts by key, so the items appear in the order of their translated texts, not in the
    // order written here. Positions can differ between languages, which is why choices are set and
    // read by item data. Two equal translations would collapse into one item.
    const QMap<QString, int> items{{DoorSettingsStage::tr("Default settings (%1)"), -1}, {enabled, 1}, {disabled, 0}};
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        box->addItem(it.value() == -1 ? it.key().arg(globalDefault ? enabled : disabled) : it.key(), it.value());
}

void showSelector(QComboBox* box, bool isDefault, bool isEnabled)
{
    // The default flag wins: with isDefault set, the stored enabled flag has no influence on what
    // is shown.
    selectData(box, isDefault ? -1 : int(isEnabled));
}

// The default flag and the enabled flag the selector's choice stands for.
std::pair<bool, bool> selectorFlags(QComboBox* box, bool globalDefault)
{
    // With nothing selected the data is invalid and toInt gives 0, which would read as disabled.
    // Callers that can meet an empty selection have to check the index first.
    const int value = box->currentData().toInt();
    // The second flag is the effective value, also when the default is followed. With a global
    // default of true, the choice -1 gives {true, true}, 1 gives {false, true} and 0 gives {false,
    // false}.
    return {value == -1, value == -1 ? globalDefault : value == 1};
}

QString notAllowedAsVehicleEntryPoint(db::DoorKind kind)
{
    return DoorSettingsStage::tr("%1 is not allowed to be a vehicle entry point.").arg(enumText(kind));
}

} // namespace

DoorSettingsStage::DoorSettingsStage(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<core::ISettingsCache> settingsCache,
                                     qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* taskManager,
                                     std::shared_ptr<EntityManager> manager, std::shared_ptr<db::ACU> acu,
                                     std::shared_ptr<db::Door> door, QLabel* validationLabel)
    : WizardPageBase(std::move(taskService), taskManager, validationLabel, {}), ui(new Ui::DoorSettingsStage),
      settingsCache(std::move(settingsCache)), acu(std::move(acu)), door(std::move(door))
{
    entityManager = std::move(manager);
    ui->setupUi(this);
    // The entries are matched to the fields of ReaderColumn by position, so their order has to
    // follow the struct and be the same in both blocks. A swap of two widgets of the same type
    // would still compile. Index 0 is the left column with the primary reader, index 1 the right
    // one.
    columns = {ReaderColumn{ui->readerHeader,
                            ui->readerPort1WarningWrapper,
                            ui->reader1Wrapper,
                            ui->directionInRadioButton,
                            ui->directionOutRadioButton,
                            ui->defaultReaderCheckBox,
                            ui->readerKindComboBox,
                            ui->readerModeLabel,
                            ui->readerModeInfoWrapper,
                            ui->readerModeComboBox,
                            ui->readerRoleComboBox,
                            ui->doNotDisturbComboBox,
                            ui->supercodeLabel,
                            ui->supercodeComboBox,
                            ui->threatcodeLabel,
                            ui->threatcodeComboBox,
                            ui->bruteForceLabel,
                            ui->bruteForceComboBox,
                            ui->mandatoryActivityCodeCheckBox,
                            ui->beepSettingsLabel,
                            ui->forcedOpenBeepCheckbox,
                            ui->longOpenBeepCheckbox,
                            ui->readerUnknownCardCheckBox},
               ReaderColumn{ui->readerHeader_2,
                            ui->readerPort2WarningWrapper,
                            ui->reader2Wrapper,
                            ui->directionInRadioButton_2,
                            ui->directionOutRadioButton_2,
                            ui->defaultReaderCheckBox_2,
                            ui->readerKindComboBox_2,
                            ui->readerModeLabel_2,
                            ui->readerModeInfoWrapper_2,
                            ui->readerModeComboBox_2,
                            ui->readerRoleComboBox_2,
                            ui->doNotDisturbComboBox_2,
                            ui->supercodeLabel_2,
                            ui->supercodeComboBox_2,
                            ui->threatcodeLabel_2,
                            ui->threatcodeComboBox_2,
                            ui->bruteForceLabel_2,
                            ui->bruteForceComboBox_2,
                            ui->mandatoryActivityCodeCheckBox_2,
                            ui->beepSettingsLabel2,
                            ui->forcedOpenBeepCheckbox2,
                            ui->longOpenBeepCheckbox2,
                            ui->readerUnknownCardCheckBox_2}};

    // Stands in for the second column when the door has fewer than two readers; showReaderColumns
    // shows one or the other.
    placeholder = new PlaceholderTutorial(tr("There is no secondary reader"),
                                          QStringLiteral(":/images/menu_icons/01_monitor/105.png"), this);
    ui->reader2Layout->addWidget(placeholder);

    uihelper::setStyleProperty({ui->doorSettingsHeader, ui->readerHeader, ui->readerHeader_2}, "dialog-header",
                               QStringLiteral("h1"));
    uihelper::setStyleProperty({ui->nameLabel,
                                ui->passThroughDetectionHeader,
                                ui->relaysLabel,
                                ui->openingSensorLabel,
                                ui->doorKindLabel,
                                ui->alertsHeader,
                                ui->openingTimeLabel,
                                ui->openingTimeForDisabledLabel,
                                ui->passThroughDetectionTimerLabel,
                                ui->readerDirectionLabel,
                                ui->readerKindLabel,
                                ui->readerRoleLabel,
                                ui->readerModeLabel,
                                ui->doNotDisturbLabel,
                                ui->threatcodeLabel,
                                ui->supercodeLabel,
                                ui->bruteForceLabel,
                                ui->beepSettingsLabel,
                                ui->eventsHeader,
                                ui->readerDirectionLabel_2,
                                ui->readerKindLabel_2,
                                ui->readerRoleLabel_2,
                                ui->readerModeLabel_2,
                                ui->doNotDisturbLabel_2,
                                ui->threatcodeLabel_2,
                                ui->supercodeLabel_2,
                                ui->bruteForceLabel_2,
                                ui->beepSettingsLabel2,
                                ui->eventsHeader2},
                               "dialog-header", QStringLiteral("h3"));

    // The order matters. initControls supplies the items and global defaults that loadDoor selects
    // from, and connectControls comes after the first load so that showing the stored values does
    // not run the handlers. hideUnusedControls comes last because it moves and hides widgets that
    // are already filled.
    initControls();
    loadDoor();
    connectControls();
    addInfoButtons();
    hideUnusedControls();
}

DoorSettingsStage::~DoorSettingsStage()
{
    // The generated ui object is a plain struct held by raw pointer and has to be deleted by hand.
    // The widgets it points to belong to the Qt parent tree.
    delete ui;
}

void DoorSettingsStage::onPageEnter()
{
    // The handlers are connected by now, so controls whose value changes during this load write
    // back to the door and readers. The loading flag stops the ones that would ask questions or
    // change the other reader.
    loadDoor();
}

bool DoorSettingsStage::preFinishOperations()
{
    // Nothing is left to collect at the end, since the handlers store the edits as they are made.
    return true;
}

void DoorSettingsStage::reloadReaders()
{
    // Renews the list and the two indexes together, because an index from the old list could point
    // to the other reader. The values inside the columns and the lists of kinds stay as they are
    // until the next loadDoor.
    readers = door->getReaders<1>();
    primaryIndex = computePrimaryIndex();
    secondaryIndex = 1 - primaryIndex;
    showReaderColumns();
}

// --- construction -----------------------------------------------------------------------------------------------

void DoorSettingsStage::initControls()
{
    ui->openingSensorComboBox->addItem(tr("No opening sensor"), NoSensor);
    ui->openingSensorComboBox->addItem(tr("Opening sensor"), SeparateSensor);
    ui->openingSensorComboBox->addItem(tr("Built-in opening sensor"), BuiltInSensor);

    auto* validator = getValidator();
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        QList<QWidget*>{ui->doNotDisturbComboBox, ui->doNotDisturbComboBox_2},
        [this] {
            // The data is signed: the absolute value names the AUX input and the sign its mode.
            // The check fails when both columns name the same input with opposite signs. For
            // example 1 and -1 fail, while 1 and 1, 1 and -2, or 0 on the left with anything on
            // the right pass.
            const int left = ui->doNotDisturbComboBox->currentData().toInt();
            return left == 0 || left != -ui->doNotDisturbComboBox_2->currentData().toInt();
        },
        tr("AUX input mode (NO/NC) mismatch."), true, 0));
    validator->addValidationRule(
        std::make_shared<RegexValidationRule>(ui->nameEdit, common::RegexValidation::REGEX_CUSTOM_1_100, false,
                                              tr("Door name must be between 1 and 100 characters."), true, 0));

    // These defaults are read once, before the selectors are filled, because their texts name the
    // default value. Times, delays and the alert mask are read again on each load instead.
    defaultReaderKind = settingsCache->getValue(Key::DefaultReaderKind).toInt();
    defaultReaderMode = settingsCache->getValue(Key::DefaultReaderMode).toInt();
    defaultThreatcode = settingsCache->getValue(Key::ThreatcodeEnabled).toBool();
    defaultSupercode = settingsCache->getValue(Key::SupercodeEnabled).toBool();
    defaultBruteforce = settingsCache->getValue(Key::BruteforceProtectionEnabled).toBool();
    defaultPassThrough = settingsCache->getValue(Key::PassThroughDetection).toBool();

    fillSelector(ui->passThroughDetectionComboBox, defaultPassThrough);
    for (const ReaderColumn& column : columns) {
        for (const db::ReaderMode mode : ReaderModeHelper::getAllReaderModeValues())
            column.mode->addItem(enumText(mode), db::toInt(mode));
        for (const db::ReaderRole role : db::getAllReaderRoleValues())
            column.role->addItem(enumText(role), db::toInt(role));
        fillSelector(column.supercode, defaultSupercode);
        fillSelector(column.threatcode, defaultThreatcode);
        fillSelector(column.bruteForce, defaultBruteforce);
    }
    // Needs to stay a single call per page object: it appends items to the boxes and numbers to
    // usedAuxInputs without clearing either.
    fillDoNotDisturbItems();
}

void DoorSettingsStage::connectControls()
{
    connect(ui->nameEdit, &QLineEdit::editingFinished, this, &DoorSettingsStage::onNameEdited);
    connect(ui->doorKindComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DoorSettingsStage::onDoorKindChanged);
    connect(ui->openingSensorComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DoorSettingsStage::onOpeningSensorChanged);
    connect(ui->defaultOpeningTimeCheckbox, &QCheckBox::toggled, this, &DoorSettingsStage::onDefaultOpeningTimeToggled);
    // While the default is ticked, a change of the number still stores -1, the mark for following
    // the global time. This matters when the handler of the check box puts the default numbers
    // into the boxes: they are displayed but not stored as custom times.
    connect(ui->openingTimeSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int value) { door->setRelayDelay(ui->defaultOpeningTimeCheckbox->isChecked() ? -1 : value); });
    connect(ui->openingForDisabledSpinBox, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
        door->setRelayDelayHandicap(ui->defaultOpeningTimeCheckbox->isChecked() ? -1 : value);
    });
    connect(ui->passThroughDetectionComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        // A door on the default also gets the current global value as its own enabled flag, so
        // both flags are written together.
        const auto [isDefault, enabled] = selectorFlags(ui->passThroughDetectionComboBox, defaultPassThrough);
        door->setDefaultPassThroughDetectionEnabled(isDefault);
        door->setIsPassThroughDetectionEnabled(enabled);
    });
    connect(ui->passThroughDetectionTimerSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &DoorSettingsStage::onPassThroughTimerChanged);
    connect(ui->defaultAlertsCheckbox, &QCheckBox::toggled, this, &DoorSettingsStage::onDefaultAlertsToggled);
    const auto alerts = alertBoxes();
    // A structured binding cannot be captured by name in a C++17 lambda, hence the copy with bit =
    // bit. The box toggles its bit in the door's mask also when code, not the operator, changes
    // the check mark.
    for (const auto& [box, bit] : alerts)
        connect(box, &QCheckBox::toggled, this, [this, bit = bit](bool checked) { setDoorAlertFlag(checked, bit); });
    connect(ui->openTooLongAlertCheckBox, &QCheckBox::toggled, ui->openTooLongSpinBox, &QWidget::setEnabled);
    connect(ui->openTooLongSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int value) { door->setLongDoorTime(value); });
    connectReaderColumn(0);
    connectReaderColumn(1);
    // The guard is released after both columns are connected; onDirectionPicked does nothing while
    // it is set.
    directionGuard = false;
}

void DoorSettingsStage::connectReaderColumn(int index)
{
    const ReaderColumn& column = columns[index];
    for (QRadioButton* button : {column.in, column.out}) {
        // One pick toggles both buttons of a pair, one off and one on. Reacting to the checked one
        // alone runs the direction change once.
        connect(button, &QRadioButton::toggled, this, [this, index](bool checked) {
            if (checked)
                onDirectionPicked(index);
        });
    }
    connect(column.defaultKindAndMode, &QCheckBox::toggled, this,
            [this, index](bool checked) { onDefaultKindAndModeToggled(index, checked); });
    connect(column.kind, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, index] { onReaderKindChanged(index); });
    connect(column.mode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, index] { onReaderModeChanged(index); });
    connect(column.role, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, index] { onReaderRoleChanged(index); });
    connect(column.doNotDisturb, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, index] { onDoNotDisturbChanged(index); });

    using Setter = void (db::Reader::*)(const bool&);
    // Connects one default/enabled/disabled selector to the two reader setters behind it. The
    // global default is passed as a pointer to the member, so the lambda reads its value when the
    // signal arrives, not when it is connected.
    const auto connectSelector = [this, index](QComboBox* box, const bool* globalDefault, Setter setDefault,
                                               Setter setEnabled) {
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, index, box, globalDefault, setDefault, setEnabled] {
                    // The reader is looked up on each signal rather than captured, because a
                    // reload or a change of direction can put another reader into the column or
                    // reorder the list.
                    const auto reader = readerAt(index);
                    if (!reader || box->currentIndex() < 0)
                        return;
                    const auto [isDefault, enabled] = selectorFlags(box, *globalDefault);
                    ((*reader).*setDefault)(isDefault);
                    ((*reader).*setEnabled)(enabled);
                });
    };
    connectSelector(column.supercode, &defaultSupercode, &db::Reader::setDefaultSupercodeEnabled,
                    &db::Reader::setIsSupercodeEnabled);
    connectSelector(column.threatcode, &defaultThreatcode, &db::Reader::setDefaultThreatcodeEnabled,
                    &db::Reader::setIsThreatcodeEnabled);
    connectSelector(column.bruteForce, &defaultBruteforce, &db::Reader::setDefaultBruteforceProtectionEnabled,
                    &db::Reader::setIsBruteforceProtectionEnabled);

    connect(column.forcedOpenBeep, &QCheckBox::toggled, this, [this, index](bool checked) {
        setReaderBeepFlag(index, checked, int(db::ReaderBeepConfig::BeepIfForcedOpen));
    });
    connect(column.longOpenBeep, &QCheckBox::toggled, this, [this, index](bool checked) {
        setReaderBeepFlag(index, checked, int(db::ReaderBeepConfig::BeepIfOpenTooLong));
    });
    connect(column.mandatoryActivityCode, &QCheckBox::toggled, this, [this, index](bool checked) {
        // The tick counts only while the box is enabled, that is in a mode that uses activity
        // codes. Handlers that clear the tick store false through this same path.
        if (const auto reader = readerAt(index))
            reader->setMustEnterActivityCode(checked && columns[index].mandatoryActivityCode->isEnabled());
    });
    connect(column.unknownCard, &QCheckBox::toggled, this, [this, index](bool checked) {
        if (const auto reader = readerAt(index))
            reader->setDontReportUnknownCards(checked);
    });
}

void DoorSettingsStage::addInfoButtons()
{
    const QString useDefaults = tr("Use default settings. If enabled you cant change the related parameters.");
    const QString modes =
        tr("Way of passing in each mode:<ul><li>Card: only read card by reader</li><li>Card + PIN: after the card read "
           "by the reader enter the PIN (recommended to enter # character after entering the PIN)</li><li>(User ID + "
           "PIN) or card: read card by reader OR enter user ID -> # -> PIN</li><li>(Card or user ID) + PIN: (read "
           "card by reader -&gt; PIN) OR (user ID -> # -> PIN)</li>")
        + QStringLiteral("<ul/>");
    const QString port = tr("Please pay special attention when connecting the reader as the port allocation differs "
                            "from the usual.");
    const QList<QPair<QWidget*, QString>> infos{
        {ui->openingSensorInfoWrapper,
         tr("Opening sensor: If an opening sensor is not installed, there is no feedback about the condition of the "
            "door.\nToo long open and Violent opening alarms cannot be activated.")},
        {ui->defaultOpeningTimeInfoWrapper, useDefaults},
        {ui->openingTimeForDisabledInfoWrapper,
         tr("If the user is marked as handicapped, longer open time can be set.")},
        {ui->defaultInfoWrapper, useDefaults},
        {ui->bruteForceProtectionInfoWrapper,
         tr("Code breaking alarm is sent by the system in case of a bruteforce attack.")},
        {ui->defaultKindAndModeInfoWrapper, useDefaults},
        {ui->defaultKindAndModeInfoWrapper_2, useDefaults},
        {ui->readerModeInfoWrapper, modes},
        {ui->readerModeInfoWrapper_2, modes},
        {ui->readerPort1WarningWrapper, port},
        {ui->readerPort2WarningWrapper, port}};
    // The frames need a layout set in the form, as it is used without a check. Running this a
    // second time would add a second button to each frame.
    for (const auto& [frame, text] : infos) {
        auto* button = new InfoButton(text, frame);
        frame->layout()->addWidget(button);
        if (frame == ui->readerPort1WarningWrapper || frame == ui->readerPort2WarningWrapper)
            button->setContext(InfoButton::Warning);
    }
    ui->forcedOpenAlertCheckBox->setToolTip(tr("Violent door opening triggers an alarm."));
    ui->openTooLongAlertCheckBox->setToolTip(tr("If the door does not close on time it will generate an alarm."));
    ui->threatCodeAlertCheckBox->setToolTip(
        tr("If enabled on a reader and someone enters this code on it, the door will open and generate an alarm."));
    ui->unknownCardAlertCheckBox->setToolTip(tr("Reading of unknown cards will generate an alarm in the software."));
    ui->invalidCardAlertCheckBox->setToolTip(tr("Every refused entry will generate an alarm in the software."));
    ui->lostCardAlertCheckBox->setToolTip(tr("Reading a card marked as lost will generate an alarm in the software."));
}

// The hidden controls remain filled and connected, so loading still goes through them. The
// visibility lists in loadReaderColumn and onReaderKindChanged leave them out on purpose of
// staying hidden; adding one there would bring it back.
void DoorSettingsStage::hideUnusedControls()
{
    for (QWidget* widget : {static_cast<QWidget*>(ui->passThroughDetectionHeader),
                            static_cast<QWidget*>(ui->passThroughDetectionComboBox),
                            static_cast<QWidget*>(ui->bruteForceProtectionAlertCheckBox),
                            static_cast<QWidget*>(ui->bruteForceProtectionInfoWrapper)})
        widget->hide();
    for (const ReaderColumn& column : columns) {
        for (QWidget* widget : {static_cast<QWidget*>(column.bruteForceLabel), static_cast<QWidget*>(column.bruteForce),
                                static_cast<QWidget*>(column.beepLabel), static_cast<QWidget*>(column.forcedOpenBeep),
                                static_cast<QWidget*>(column.longOpenBeep)})
            widget->hide();
    }
    // The supercode takes the place of the hidden brute-force selector.
    const QList<QPair<QGridLayout*, int>> grids{{ui->reader1Grid, 0}, {ui->reader2Grid, 1}};
    for (const auto& [grid, index] : grids) {
        // The widgets leave their old cells before they are added to rows 6 and 7, so that the
        // layout does not hold them twice.
        grid->removeWidget(columns[index].supercodeLabel);
        grid->removeWidget(columns[index].supercode);
        grid->addWidget(columns[index].supercodeLabel, 6, 0, 1, 2);
        grid->addWidget(columns[index].supercode, 7, 0, 1, 2);
    }
}

// --- page entry -------------------------------------------------------------------------------------------------

void DoorSettingsStage::loadDoor()
{
    // Silences onDoorKindChanged and onDirectionPicked and stops onReaderRoleChanged before it
    // sets the other reader's role. Without it, clearing and refilling the kind box would store
    // whatever kind is selected in between. Other handlers do not look at the flag and still run
    // during a load.
    loading = true;
    defaultLongDoorTime = settingsCache->getValue(Key::OpenTooLongTime).toInt();
    defaultRelayDelay = settingsCache->getValue(Key::RelayDelay).toInt();
    defaultAlertsMask = settingsCache->getValue(Key::DefaultAlerts).toInt();
    defaultRelayDelayHandicap = settingsCache->getValue(Key::HandicapRelayDelay).toInt();

    resetDoNotDisturbTexts();
    // The list and the indexes come first: fillReaderKinds finds its readers through them and
    // fillDoorKinds needs the number of readers.
    readers = door->getReaders<1>();
    primaryIndex = computePrimaryIndex();
    secondaryIndex = 1 - primaryIndex;
    fillReaderKinds();
    fillDoorKinds();
    ui->nameEdit->setText(doorhelper::getDoorName(door));
    selectData(ui->doorKindComboBox, db::toInt(door->getKind()));
    updateRelaysLabel();
    selectData(ui->openingSensorComboBox, sensorNumber(door));
    const bool hasSensor = door->getHasSensor();
    // A door without a sensor is shown on the default whatever its own flags say, and the selector
    // is locked, since there is nothing to detect with.
    showSelector(ui->passThroughDetectionComboBox, !hasSensor || door->getDefaultPassThroughDetectionEnabled(),
                 door->getIsPassThroughDetectionEnabled());
    ui->passThroughDetectionComboBox->setEnabled(hasSensor);
    // Runs after the sensor box is set, because a gate or barrier may have to move that selection
    // away from the separate sensor.
    applyDoorKind(true);
    loadOpeningTimes();
    ui->passThroughDetectionTimerSpinBox->setValue(
        door->getUseCustomPassThroughDetectionTimer() ? door->getCustomPassThroughDetectionTimer() : TripodTimeframe);
    updateKindVisibility(door->getKind());
    if (door->getDefaultAlerts()) {
        applyDefaultAlerts(true);
    } else {
        showAlerts(int(door->getAlertsMask()));
        // A negative time means that the door has none of its own, so the global one is shown.
        ui->openTooLongSpinBox->setValue(door->getLongDoorTime() < 0 ? defaultLongDoorTime : door->getLongDoorTime());
    }
    ui->defaultAlertsCheckbox->setChecked(door->getDefaultAlerts());
    // showAlerts enables the forced-open box by the sensor alone. This line adds the tripod rule
    // again after it.
    ui->forcedOpenAlertCheckBox->setEnabled(door->getHasSensor() && door->getKind() != db::DoorKind::Tripod);
    updateRelaysLabel();

    // Column 0 is filled when there is a reader at all and column 1 needs two. With a single
    // reader the header text and port warning of the second column are cleared, so nothing of an
    // earlier reader remains.
    if (!readers.isEmpty())
        loadReaderColumn(0);
    showReaderColumns();
    if (readers.size() >= 2) {
        loadReaderColumn(1);
    } else {
        ui->readerHeader_2->setText(QString());
        ui->readerPort2WarningWrapper->hide();
    }
    loading = false;
}

void DoorSettingsStage::loadOpeningTimes()
{
    rememberedRelayDelay = defaultRelayDelay;
    // The suggested time for disabled users is not shorter than the normal one: with defaults of 5
    // and 3 it becomes 5, with 5 and 10 it stays 10.
    rememberedRelayDelayHandicap = std::max(defaultRelayDelayHandicap, defaultRelayDelay);
    const bool useDefaults = door->getRelayDelay() == -1;
    {
        // Without the blocker, onDefaultOpeningTimeToggled would run on a reload, replace the
        // remembered times with the numbers still in the boxes and write to the door before its
        // own values are shown.
        const QSignalBlocker blocker(ui->defaultOpeningTimeCheckbox);
        ui->defaultOpeningTimeCheckbox->setChecked(useDefaults);
    }
    // A custom opening time may still leave the one for disabled users at its default.
    const int handicap =
        door->getRelayDelayHandicap() < 0 ? rememberedRelayDelayHandicap : door->getRelayDelayHandicap();
    // With a default of 5 and 10, a door that stores 8 and -1 shows 8 for the normal time and 10
    // for disabled users. A door that stores -1 as its normal time shows both defaults and locks
    // both boxes.
    ui->openingTimeSpinBox->setValue(useDefaults ? defaultRelayDelay : door->getRelayDelay());
    ui->openingForDisabledSpinBox->setValue(useDefaults ? defaultRelayDelayHandicap : handicap);
    ui->openingTimeSpinBox->setEnabled(!useDefaults);
    ui->openingForDisabledSpinBox->setEnabled(!useDefaults);
}

// --- door part --------------------------------------------------------------------------------------------------

void DoorSettingsStage::fillDoorKinds()
{
    QComboBox* box = ui->doorKindComboBox;
    box->clear();
    // The kinds are asked for twice: once for the real number of readers and once as if there were
    // two. Those in the second list alone are still added, but disabled and marked as needing two
    // readers, so the operator can see what a second reader would allow.
    const QList<db::DoorKind> available = doorhelper::getAvailableKindsForDoor(door, readers.size() >= 2);
    for (const db::DoorKind kind : doorhelper::getAvailableKindsForDoor(door, true)) {
        const QIcon icon(QStringLiteral(":/images/common-icons/blue-%1.png").arg(doorhelper::getIconForDoorKind(kind)));
        const bool offered = available.contains(kind);
        box->addItem(icon, offered ? enumText(kind) : tr("%1 (needs 2 readers)").arg(enumText(kind)), db::toInt(kind));
        if (!offered)
            uihelper::disableComboBoxItem(box, box->count() - 1);
    }
}

void DoorSettingsStage::updateRelaysLabel()
{
    // Takes the door's current readers but leaves the indexes alone. A caller that has changed the
    // relations must set primaryIndex before this, or relationAt(0) could return the other
    // reader's relation.
    readers = door->getReaders<1>();
    const int primary = door->getPrimaryRelayCode();
    const int secondary = door->getSecondaryRelayCode();
    QString text;
    if (door->getKind() == db::DoorKind::Tripod) {
        const auto relation = relationAt(0);
        // A missing relation counts as inwards. With relays 1 and 2 and a primary reader that
        // faces out, the text is "R2 (inwards) R1 (outwards)", because on a tripod each relay
        // serves one direction.
        const bool primaryIn = !relation || relation->getDirection() == db::DoorReaderRelationDirection::In;
        text = tr("R%1 (inwards) R%2 (outwards)")
                   .arg(primaryIn ? primary : secondary)
                   .arg(primaryIn ? secondary : primary);
    } else if (readers.size() < 2) {
        text = tr("R%1 (primary)").arg(primary);
    } else {
        text = tr("R%1 (primary) R%2 (mirror)").arg(primary).arg(secondary);
    }
    ui->relaysInfoLabel->setText(text);
}

void DoorSettingsStage::updateKindVisibility(db::DoorKind kind)
{
    // A bistable door shows no opening times, and the pass-through timer belongs to tripods.
    // Hiding leaves the stored values untouched.
    const bool openingTimes = kind != db::DoorKind::Bistable;
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->defaultOpeningTimeCheckbox),
          static_cast<QWidget*>(ui->defaultOpeningTimeInfoWrapper), static_cast<QWidget*>(ui->openingTimeLabel),
          static_cast<QWidget*>(ui->openingTimeSpinBox), static_cast<QWidget*>(ui->openingTimeForDisabledInfoWrapper),
          static_cast<QWidget*>(ui->openingTimeForDisabledLabel), static_cast<QWidget*>(ui->openingForDisabledSpinBox)})
        widget->setVisible(openingTimes);
    ui->passThroughDetectionTimerLabel->setVisible(kind == db::DoorKind::Tripod);
    ui->passThroughDetectionTimerSpinBox->setVisible(kind == db::DoorKind::Tripod);
}

void DoorSettingsStage::applyDoorKind(bool vehicleMessage)
{
    // Reads the kind from the door, not from the combo box, so the new kind must be stored before
    // the call.
    const db::DoorKind kind = door->getKind();
    QComboBox* sensors = ui->openingSensorComboBox;
    const int separate = sensors->findData(SeparateSensor);
    if (kind == db::DoorKind::Gate || kind == db::DoorKind::Barrier) {
        // A gate or barrier cannot have a separate sensor. If that was selected, the box moves to
        // the built-in one, and once connected its handler writes the change to the door.
        uihelper::disableComboBoxItem(sensors, separate);
        if (sensors->currentIndex() == separate)
            selectData(sensors, BuiltInSensor);
    } else {
        uihelper::enableComboBoxItem(sensors, separate);
    }
    updateAlertBoxes();
    if (doorMayNotBeVehicleEntryPoint(kind) && door->getIsUsableByVehicle()) {
        // The mark is removed with or without the message. vehicleMessage is false when the
        // operator has already agreed to this in the LPR question, which avoids telling them
        // twice.
        door->setIsUsableByVehicle(false);
        if (vehicleMessage) {
            ModalMessageBox::exec({QMessageBox::Warning, this, tr("Door settings has been changed"),
                                   notAllowedAsVehicleEntryPoint(kind), QMessageBox::Ok, QMessageBox::Ok});
        }
    }
    if (ui->defaultAlertsCheckbox->isChecked())
        applyDefaultAlerts(door->getDefaultAlerts());
}

void DoorSettingsStage::updateAlertBoxes()
{
    const bool hasSensor = door->getHasSensor();
    ui->forcedOpenAlertCheckBox->setEnabled(hasSensor && door->getKind() != db::DoorKind::Tripod);
    ui->openTooLongAlertCheckBox->setEnabled(hasSensor);
    if (!hasSensor) {
        // Clearing a tick also clears its bit in the door's mask through the connected toggled
        // handler, so a door that loses its sensor does not keep alerts that depend on one.
        ui->forcedOpenAlertCheckBox->setChecked(false);
        ui->openTooLongAlertCheckBox->setChecked(false);
        ui->openTooLongSpinBox->setEnabled(false);
    }
}

// Each alert check box with the door alert bit it stands for.
QList<QPair<QCheckBox*, db::DoorAlertsMask>> DoorSettingsStage::alertBoxes() const
{
    return {{ui->forcedOpenAlertCheckBox, db::DoorAlertsMask::ForcedOpen},
            {ui->openTooLongAlertCheckBox, db::DoorAlertsMask::OpenTooLong},
            {ui->threatCodeAlertCheckBox, db::DoorAlertsMask::Threatcode},
            {ui->unknownCardAlertCheckBox, db::DoorAlertsMask::UnknownCard},
            {ui->invalidCardAlertCheckBox, db::DoorAlertsMask::InvalidCard},
            {ui->lostCardAlertCheckBox, db::DoorAlertsMask::LostCard},
            {ui->bruteForceProtectionAlertCheckBox, db::DoorAlertsMask::BruteforceProtection}};
}

// The mask comes in by value. That matters because the check boxes write to the door's mask while
// the loop is running, and the later boxes must still show the original bits.
void DoorSettingsStage::showAlerts(int mask)
{
    const auto alerts = alertBoxes();
    for (const auto& [box, bit] : alerts)
        box->setChecked(mask & int(bit));
    ui->forcedOpenAlertCheckBox->setEnabled(door->getHasSensor());
    ui->openTooLongAlertCheckBox->setEnabled(door->getHasSensor());
    ui->openTooLongSpinBox->setEnabled(ui->openTooLongAlertCheckBox->isChecked());
}

void DoorSettingsStage::applyDefaultAlerts(bool useDefaults)
{
    if (useDefaults) {
        showAlerts(defaultAlertsMask);
        ui->openTooLongSpinBox->setValue(defaultLongDoorTime);
        // Has to follow the setValue above, whose handler may just have stored the default time in
        // the door. A door without a sensor ends up with -1.
        door->setLongDoorTime(door->getHasSensor() ? defaultLongDoorTime : -1);
    } else {
        // Leaving the defaults, a door without its own time takes over the global one and stores
        // it as a custom value.
        const int longDoorTime = door->getLongDoorTime() < 0 ? defaultLongDoorTime : door->getLongDoorTime();
        ui->openTooLongSpinBox->setValue(longDoorTime);
        door->setLongDoorTime(longDoorTime);
        showAlerts(int(door->getAlertsMask()));
    }
    ui->customAlertsFrame->setEnabled(!useDefaults);
    // showAlerts considers just the sensor when it enables boxes, so the stricter rules for
    // tripods and for doors without a sensor are applied after it.
    updateAlertBoxes();
}

void DoorSettingsStage::setDoorAlertFlag(bool set, db::DoorAlertsMask bit)
{
    int mask = int(door->getAlertsMask());
    // Changes one bit and keeps the rest: a mask of 5 with bit 4 cleared becomes 1, and with bit 2
    // set becomes 7.
    mask = set ? mask | int(bit) : mask & ~int(bit);
    door->setAlertsMask(db::DoorAlertsMask(mask));
}

void DoorSettingsStage::onNameEdited()
{
    // The new name is stored first, then the derived names of the door's readers are worked out
    // again, so that they are computed from the updated door.
    door->setName(ui->nameEdit->text());
    for (const ReaderEntry& entry : door->getReaders<1>())
        entry.first->setDerivedName(readerhelper::getDerivedName(entry.first));
    emit doorDataChanged();
}

void DoorSettingsStage::onDoorKindChanged()
{
    QComboBox* box = ui->doorKindComboBox;
    if (loading || box->currentIndex() < 0)
        return;
    const db::DoorKind kind = db::intToDoorKind(box->currentData().toInt());
    bool lprQuestionAnswered = false;
    if (door->getIsUsableByVehicle() && doorMayNotBeVehicleEntryPoint(kind)) {
        // Asks first if a reader of the door has an LPR channel, as the change takes the vehicle
        // mark away. Without a channel no question is put; applyDoorKind then removes the mark and
        // reports it.
        const bool hasLpr = std::any_of(readers.cbegin(), readers.cend(), [](const ReaderEntry& entry) {
            return entry.first && entry.first->getLprChannelCount() > 0;
        });
        if (hasLpr) {
            // The door only stops being a vehicle entry point; the LPR link itself stays.
            const auto answer = ModalMessageBox::exec(
                {QMessageBox::Warning, this, tr("Unmark as vehicle entry point?"),
                 notAllowedAsVehicleEntryPoint(kind) + QStringLiteral("\n\n")
                     + tr("An LPR is assigned to one of the door's readers. Do you really want to change this door's "
                          "kind? The door will no longer be a vehicle entry point."),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes});
            if (answer != QMessageBox::Yes) {
                // The door still has its old kind here, so the box can be set back from it. The
                // blocker keeps that from starting this handler again.
                const QSignalBlocker blocker(box);
                selectData(box, db::toInt(door->getKind()));
                return;
            }
            lprQuestionAnswered = true;
        }
    }
    // Stored before the calls below, because the relay label, the alert rules and the beep boxes
    // read the kind from the door.
    door->setKind(kind);
    door->setUseCustomPassThroughDetectionTimer(kind == db::DoorKind::Tripod);
    updateKindVisibility(kind);
    updateRelaysLabel();
    applyDoorKind(!lprQuestionAnswered);
    updateBeeps(0);
    if (readers.size() >= 2)
        updateBeeps(1);
}

void DoorSettingsStage::onOpeningSensorChanged()
{
    if (ui->openingSensorComboBox->currentIndex() < 0)
        return;
    onErrorsCleared();
    const int sensor = ui->openingSensorComboBox->currentData().toInt();
    // Splits the number into its bits: 3 gives a sensor that is built in, 1 a separate sensor, and
    // 0 clears both flags.
    door->setHasSensor(sensor & 1);
    door->setHasBuiltInSensor(sensor & 2);
    const bool defaults = ui->defaultAlertsCheckbox->isChecked();
    const bool tripod = door->getKind() == db::DoorKind::Tripod;
    ui->forcedOpenAlertCheckBox->setEnabled(!defaults && sensor != NoSensor && !tripod);
    ui->openTooLongAlertCheckBox->setEnabled(!defaults && sensor != NoSensor);
    if (sensor == NoSensor) {
        ui->forcedOpenAlertCheckBox->setChecked(false);
        ui->openTooLongAlertCheckBox->setChecked(false);
    } else {
        // The mask is copied before the boxes change, since each toggle writes to the door's mask.
        // With defaults the global mask decides which boxes are ticked, otherwise the door's own;
        // a tripod gets no forced-open alert in either case.
        const int mask = defaults ? defaultAlertsMask : int(door->getAlertsMask());
        ui->forcedOpenAlertCheckBox->setChecked((mask & int(db::DoorAlertsMask::ForcedOpen)) && !tripod);
        ui->openTooLongAlertCheckBox->setChecked(mask & int(db::DoorAlertsMask::OpenTooLong));
    }
    ui->openTooLongSpinBox->setEnabled(ui->openTooLongAlertCheckBox->isChecked());
    // Without a sensor the selector goes back to the default, and its handler stores that in the
    // door. Locking the box keeps it there until a sensor is chosen.
    if (!door->getHasSensor())
        selectData(ui->passThroughDetectionComboBox, -1);
    ui->passThroughDetectionComboBox->setEnabled(door->getHasSensor());
    // Both columns can be passed without counting readers, as updateBeeps treats a missing reader
    // as having no beeps set.
    updateBeeps(0);
    updateBeeps(1);
}

void DoorSettingsStage::onDefaultOpeningTimeToggled(bool checked)
{
    if (checked) {
        // Keeps the custom times so that unticking brings them back. They have to be read before
        // the boxes are overwritten with the defaults: 8 and 12 are remembered, the defaults are
        // shown, and unticking restores 8 and 12.
        rememberedRelayDelay = ui->openingTimeSpinBox->value();
        rememberedRelayDelayHandicap = ui->openingForDisabledSpinBox->value();
        ui->openingTimeSpinBox->setValue(defaultRelayDelay);
        ui->openingForDisabledSpinBox->setValue(defaultRelayDelayHandicap);
        // Written explicitly although the boxes have handlers: valueChanged is not emitted when a
        // box already shows the default number, and the old custom time would then stay in the
        // door.
        door->setRelayDelay(-1);
        door->setRelayDelayHandicap(-1);
    } else {
        ui->openingTimeSpinBox->setValue(rememberedRelayDelay);
        ui->openingForDisabledSpinBox->setValue(rememberedRelayDelayHandicap);
        door->setRelayDelay(rememberedRelayDelay);
        door->setRelayDelayHandicap(rememberedRelayDelayHandicap);
    }
    ui->openingTimeSpinBox->setEnabled(!checked);
    ui->openingForDisabledSpinBox->setEnabled(!checked);
}

void DoorSettingsStage::onDefaultAlertsToggled(bool checked)
{
    door->setDefaultAlerts(checked);
    // The door gets the default mask in both directions, so custom alerts start out from the
    // defaults rather than from an earlier custom choice. Forced-open and open-too-long are
    // dropped when there is no sensor to report them.
    int mask = defaultAlertsMask;
    if (!door->getHasSensor())
        mask &= ~(int(db::DoorAlertsMask::ForcedOpen) | int(db::DoorAlertsMask::OpenTooLong));
    door->setAlertsMask(db::DoorAlertsMask(mask));
    applyDefaultAlerts(checked);
}

void DoorSettingsStage::onPassThroughTimerChanged(int value)
{
    const bool tripod = door->getKind() == db::DoorKind::Tripod;
    // The custom timer is kept for tripods alone. For other kinds a change of the number stores 0
    // and switches the custom timer off.
    door->setCustomPassThroughDetectionTimer(tripod ? value : 0);
    door->setUseCustomPassThroughDetectionTimer(tripod);
}

// --- reader columns ---------------------------------------------------------------------------------------------

std::shared_ptr<db::Reader> DoorSettingsStage::readerAt(int column) const
{
    const int position = column == 0 ? primaryIndex : secondaryIndex;
    // Returns null for the second column of a door with one reader and for an empty list, so
    // handlers can test the pointer instead of the count. relationAt keeps the same rules, and the
    // two have to stay in step to return a matching pair.
    if ((column == 1 && readers.size() < 2) || position < 0 || position >= readers.size())
        return nullptr;
    return readers.at(position).first;
}

std::shared_ptr<db::DoorReaderRelation> DoorSettingsStage::relationAt(int column) const
{
    const int position = column == 0 ? primaryIndex : secondaryIndex;
    if ((column == 1 && readers.size() < 2) || position < 0 || position >= readers.size())
        return nullptr;
    return readers.at(position).second;
}

int DoorSettingsStage::computePrimaryIndex() const
{
    // A door with one reader always shows it on the left, wherever it is wired.
    if (readers.size() < 2)
        return 0;
    // The first reader is primary if its number on the controller equals the door's primary relay
    // code; otherwise the second one is taken as primary. With primary relay 3 and readers listed
    // on 4 and 3, the result is 1 and the secondary index becomes 0.
    const auto acuRelation = readers.first().first->getAcu<1>().second;
    return acuRelation && acuRelation->getNumber() == door->getPrimaryRelayCode() ? 0 : 1;
}

void DoorSettingsStage::showReaderColumns()
{
    const bool twoReaders = readers.size() >= 2;
    ui->reader2Wrapper->setVisible(twoReaders);
    placeholder->setVisible(!twoReaders);
}

void DoorSettingsStage::loadReaderColumn(int index)
{
    const auto reader = readerAt(index);
    const auto relation = relationAt(index);
    if (!reader)
        return;
    const ReaderColumn& column = columns[index];
    const int relayCode = index == 0 ? door->getPrimaryRelayCode() : door->getSecondaryRelayCode();
    // The relay code is the expected port and stays in place when the reader is not in portMap. A
    // reader found under another number gets that number in its header and shows the warning: with
    // relay 1 and port 3 it reads "Reader 3". The map is filled by fillReaderKinds, which has to
    // run first.
    int port = relayCode;
    for (auto it = portMap.cbegin(); it != portMap.cend(); ++it) {
        if (it->reader == reader) {
            port = it.key();
            break;
        }
    }
    column.header->setText(tr("Reader %1").arg(port));
    column.portWarning->setVisible(port != relayCode);

    // A reader without a relation is shown as facing in, the same assumption the tripod relay
    // label makes.
    const bool in = !relation || relation->getDirection() == db::DoorReaderRelationDirection::In;
    (in ? column.in : column.out)->setChecked(true);
    const bool useDefaults = reader->getDefaultReaderSettings();
    // On the defaults the settings decide, also where the reader's copy of them is older.
    const db::ReaderKind readerKind = readerhelper::kindOf(*reader, defaultReaderKind);
    column.defaultKindAndMode->setChecked(useDefaults);
    selectData(column.kind, db::toInt(readerKind));
    selectData(column.mode, db::toInt(readerhelper::modeOf(*reader, defaultReaderMode)));
    column.kind->setEnabled(!useDefaults);
    column.mode->setEnabled(!useDefaults);
    // The mode texts depend on the kind: a fingerprint reader gets its own wording for the same
    // mode values.
    relabelReaderModes(column.mode, readerKind);

    selectData(column.role, db::toInt(reader->getRole()));
    column.mandatoryActivityCode->setChecked(reader->getMustEnterActivityCode());
    column.unknownCard->setChecked(reader->getDontReportUnknownCards());
    selectData(column.doNotDisturb, db::toInt(reader->getDoNotDisturbConfig()));
    const int kind = int(readerKind);
    // Codes are typed on a keyboard, so the mode, supercode and threat code controls are shown
    // just for kinds that have one.
    const bool keyboard = kind & KeyboardBit;
    for (QWidget* widget :
         {static_cast<QWidget*>(column.modeLabel), column.modeInfo, static_cast<QWidget*>(column.mode),
          static_cast<QWidget*>(column.supercodeLabel), static_cast<QWidget*>(column.supercode),
          static_cast<QWidget*>(column.threatcodeLabel), static_cast<QWidget*>(column.threatcode)})
        widget->setVisible(keyboard);
    showSelector(column.supercode, reader->getDefaultSupercodeEnabled(), reader->getIsSupercodeEnabled());
    showSelector(column.threatcode, reader->getDefaultThreatcodeEnabled(), reader->getIsThreatcodeEnabled());
    showSelector(column.bruteForce, reader->getDefaultBruteforceProtectionEnabled(),
                 reader->getIsBruteforceProtectionEnabled());
    const bool activityCodeKind =
        kind == int(db::ReaderKind::CardReaderKeyboard) || kind == int(db::ReaderKind::FingerprintKeyboard);
    column.mandatoryActivityCode->setVisible(activityCodeKind);
    // Must come after the mode is selected, because isMandatoryActivityCodeMode looks at the combo
    // box and not at the reader.
    column.mandatoryActivityCode->setEnabled(activityCodeKind && isMandatoryActivityCodeMode(index));
    updateBeeps(index);
}

void DoorSettingsStage::fillReaderKinds()
{
    // With no readers the kind lists and portMap are left as they were. loadDoor does not fill a
    // column in that case, so they are not used there.
    if (readers.isEmpty())
        return;
    portMap = common::ACUHelper::getReaderMapping(acu);
    const QList<std::shared_ptr<db::Reader>> fingerprintReaders =
        common::ACUHelper::getAssignedFingerprintReaders(acu).values();
    for (int index = 0; index < 2; ++index) {
        const ReaderColumn& column = columns[index];
        const auto reader = readerAt(index);
        // What the column offers follows from the input: a reader assigned as a fingerprint reader
        // gets fingerprint kinds, and any other reader gets the rest.
        const bool onFingerprintInput = reader && fingerprintReaders.contains(reader);
        if (onFingerprintInput) {
            // A fingerprint reader has no global default kind and mode to follow.
            reader->setDefaultReaderSettings(false);
            column.defaultKindAndMode->setChecked(false);
        }
        column.defaultKindAndMode->setEnabled(!onFingerprintInput);

        // Remembers before the list is cleared whether the old choice had a keyboard, so that a
        // kind of the same sort can be selected again afterwards.
        const bool keyboard = column.kind->currentIndex() >= 0 && (column.kind->currentData().toInt() & KeyboardBit);
        // Adding the first item to an empty combo box selects it and emits currentIndexChanged.
        // Unblocked, that would store the first kind in the reader before loadReaderColumn has
        // read the reader's own.
        const QSignalBlocker blocker(column.kind);
        column.kind->clear();
        for (const db::ReaderKind kind : db::getAllReaderKindValues()) {
            const int value = db::toInt(kind);
            // Keeps the kinds from CardReader to FingerprintKeyboard whose fingerprint bit agrees
            // with the input; numbers outside that range are not offered.
            if (value < int(db::ReaderKind::CardReader) || value > int(db::ReaderKind::FingerprintKeyboard)
                || bool(value & FingerprintBit) != onFingerprintInput)
                continue;
            column.kind->addItem(enumText(kind), value);
            // Each match replaces the one before, so the last kind with the same keyboard bit
            // stays selected until the reader's own kind is set.
            if (bool(value & KeyboardBit) == keyboard)
                column.kind->setCurrentIndex(column.kind->count() - 1);
        }
    }
}

void DoorSettingsStage::relabelReaderModes(QComboBox* modeBox, db::ReaderKind kind)
{
    // The words are looked up in the translation context of the reader modes so that they match
    // the way they occur in the mode texts. A translation that differs there would leave the text
    // unreplaced.
    const QString card = QCoreApplication::translate("Enum: ReaderMode", "Card");
    const QString fingerprint = QCoreApplication::translate("Enum: ReaderMode", "Fingerprint");
    for (int i = 0; i < modeBox->count(); ++i) {
        // Starts from the enum text each time, not from the current item text, so a column that
        // changes from fingerprint back to card gets its original wording again.
        QString text = enumText(db::intToReaderMode(modeBox->itemData(i).toInt()));
        if (int(kind) & FingerprintBit)
            text.replace(card, fingerprint, Qt::CaseSensitive);
        modeBox->setItemText(i, text);
    }
}

void DoorSettingsStage::fillDoNotDisturbItems()
{
    // Collects the AUX inputs that bag checks, disaster plans and masterlocks of this controller
    // already use. The same input may be added more than once, which does no harm as the list is
    // just searched with contains.
    for (const auto& reader : acu->getReaders()) {
        if (const auto bagcheck = reader->getBagcheckConfig()) {
            for (const db::AuxInputValue input : {bagcheck->getReleaseMode(), bagcheck->getFailMode()}) {
                if (input == db::AuxInputValue::AuxInput1 || input == db::AuxInputValue::AuxInput2)
                    usedAuxInputs.append(int(input));
            }
        }
    }
    for (const auto& [plan, relation] : acu->getDisasterPlanToTrigger<1>()) {
        // The relation's mask has one bit for each input: 1 for the first, 2 for the second. A
        // mask of 3 therefore reserves both.
        if (relation && (relation->getMask() & 1))
            usedAuxInputs.append(1);
        if (relation && (relation->getMask() & 2))
            usedAuxInputs.append(2);
    }
    for (const auto& masterlock : acu->getMasterlockConfigs()) {
        if (masterlock->getTriggerAux() == 1 || masterlock->getTriggerAux() == 2)
            usedAuxInputs.append(masterlock->getTriggerAux());
    }
    for (const ReaderColumn& column : columns) {
        for (const db::ReaderDoNotDisturbConfig value : db::getAllReaderDoNotDisturbConfigValues()) {
            const int number = db::toInt(value);
            column.doNotDisturb->addItem(enumText(value), number);
            // Both signs of an input are blocked together through the absolute value. The value 0
            // names no input and stays available.
            if (number != 0 && usedAuxInputs.contains(std::abs(number)))
                uihelper::disableComboBoxItem(column.doNotDisturb, column.doNotDisturb->count() - 1,
                                              tr("%1 - used").arg(enumText(value)));
        }
    }
    resetDoNotDisturbTexts();
}

void DoorSettingsStage::resetDoNotDisturbTexts()
{
    for (const ReaderColumn& column : columns) {
        for (int i = 0; i < column.doNotDisturb->count(); ++i) {
            const int number = column.doNotDisturb->itemData(i).toInt();
            // Items marked as used keep the text given to them when the list was filled; resetting
            // it here would lose the mark.
            if (number == 0 || usedAuxInputs.contains(std::abs(number)))
                continue;
            // Picks the setting of the input that the item names, whatever its sign: -2 looks at
            // the second input. The fallback of -1 gives the plain text. A setting of 0 adds
            // "disabled" to the text but leaves the item selectable.
            const int config = std::abs(number) == 1 ? acu->getAuxInput1Config()
                : std::abs(number) == 2              ? acu->getAuxInput2Config()
                                                     : -1;
            const QString text = enumText(db::intToReaderDoNotDisturbConfig(number));
            column.doNotDisturb->setItemText(i, config == 0 ? tr("%1 - disabled").arg(text) : text);
        }
    }
}

void DoorSettingsStage::setReaderBeepFlag(int column, bool set, int bit)
{
    const auto reader = readerAt(column);
    if (!reader)
        return;
    // Reads the stored flags first, so that changing one beep leaves the other as it is.
    int beeps = int(reader->getBeepConfig());
    beeps = set ? beeps | bit : beeps & ~bit;
    reader->setBeepConfig(db::ReaderBeepConfig(beeps));
}

void DoorSettingsStage::updateBeeps(int index)
{
    const ReaderColumn& column = columns[index];
    const auto reader = readerAt(index);
    // The beeps need a sensor and are not offered on a tripod.
    const bool allowed = door->getHasSensor() && door->getKind() != db::DoorKind::Tripod;
    const int beeps = allowed && reader ? int(reader->getBeepConfig()) : 0;
    column.forcedOpenBeep->setEnabled(allowed);
    column.longOpenBeep->setEnabled(allowed);
    // If beeps are not allowed, this clears the ticks, and the connected handlers clear the
    // reader's flags with them. The value in beeps was taken before, so the second box is not
    // affected by what the first one writes.
    column.forcedOpenBeep->setChecked(beeps & int(db::ReaderBeepConfig::BeepIfForcedOpen));
    column.longOpenBeep->setChecked(beeps & int(db::ReaderBeepConfig::BeepIfOpenTooLong));
}

void DoorSettingsStage::onDirectionPicked(int index)
{
    // A load shows the stored directions; only the operator's pick rewrites them.
    const auto reader = readerAt(index);
    if (directionGuard || loading || !reader)
        return;
    // Ticking the button in the other column below would call this method again; the guard makes
    // that nested call return at once.
    directionGuard = true;
    const bool twoWay = readers.size() >= 2;
    if (twoWay) {
        // Two readers of one door face opposite ways, so a pick in one column sets the other:
        // choosing "in" on the right turns the left one to "out".
        const bool pickedIn = columns[index].in->isChecked();
        (pickedIn ? columns[1 - index].out : columns[1 - index].in)->setChecked(true);
    }
    const bool primaryIn = columns[0].in->isChecked();
    const auto primary = readerAt(0);
    const auto secondary = readerAt(1);

    // Flips the door's fingerprint direction just when it has the value that no longer fits. A
    // setting other than the expected one stays as it is and sends no signal.
    const auto turn = [this](db::DoorFingerprintSettings from, db::DoorFingerprintSettings to) {
        if (door->getFingerprintSettings() != from)
            return;
        door->setFingerprintSettings(to);
        emit doorDataChanged();
    };
    const auto inwards = db::DoorFingerprintSettings::FingerprintInwards;
    const auto outwards = db::DoorFingerprintSettings::FingerprintOutwards;
    if (hasFingerprintBit(primary))
        primaryIn ? turn(outwards, inwards) : turn(inwards, outwards);
    if (hasFingerprintBit(secondary))
        primaryIn ? turn(inwards, outwards) : turn(outwards, inwards);

    // Lists the readers in column order, because the position is passed to relationAt as a column
    // number in the loop below.
    QList<QPair<std::shared_ptr<db::Reader>, bool>> wanted{{primary, primaryIn}};
    if (twoWay)
        wanted.append({secondary, !primaryIn});
    for (int position = 0; position < wanted.size(); ++position) {
        const auto& [target, in] = wanted.at(position);
        const auto relation = relationAt(position);
        const auto direction = in ? db::DoorReaderRelationDirection::In : db::DoorReaderRelationDirection::Out;
        if (relation && relation->getDirection() == direction)
            continue;
        // A new direction is stored by replacing the relation object: the reader is removed with
        // its old relation and added with a fresh one. The member list is not renewed until the
        // loop ends, so relationAt still finds the old relation of the second reader. Readers that
        // already face the right way are skipped.
        door->removeReader(target, relation);
        door->addReader(target, std::make_shared<db::DoorReaderRelation>(direction));
        target->setDerivedName(readerhelper::getDerivedName(target));
        qCDebug(lcSarvikClient).noquote() << QStringLiteral("reader %1 - %2 ").arg(position).arg(in ? "in" : "out");
    }
    // The re-added relations may come back in another order; the columns keep their readers.
    readers = door->getReaders<1>();
    // The primary reader is found again by identity. computePrimaryIndex is not used here, as the
    // columns on screen should keep the readers they already show.
    for (int position = 0; position < readers.size(); ++position) {
        if (readers.at(position).first == primary) {
            primaryIndex = position;
            secondaryIndex = 1 - position;
        }
    }
    // Comes after the indexes are corrected, since the label takes the direction from the relation
    // of column 0.
    updateRelaysLabel();
    emit doorRoleChanged();
    directionGuard = false;
}

void DoorSettingsStage::onDefaultKindAndModeToggled(int index, bool checked)
{
    const auto reader = readerAt(index);
    if (!reader)
        return;
    const ReaderColumn& column = columns[index];
    reader->setDefaultReaderSettings(checked);
    column.kind->setEnabled(!checked);
    column.mode->setEnabled(!checked);
    // Selecting the global kind and mode also copies them into the reader through the two
    // handlers. Unticking leaves those values in place as the start of a custom setting and just
    // unlocks the boxes.
    if (checked) {
        selectData(column.kind, defaultReaderKind);
        selectData(column.mode, defaultReaderMode);
    }
}

void DoorSettingsStage::onReaderKindChanged(int index)
{
    const ReaderColumn& column = columns[index];
    const auto reader = readerAt(index);
    if (!reader || column.kind->currentIndex() < 0)
        return;
    const int kind = column.kind->currentData().toInt();
    reader->setKind(db::intToReaderKind(kind));
    const bool keyboard = kind & KeyboardBit;
    for (QWidget* widget :
         {static_cast<QWidget*>(column.modeLabel), column.modeInfo, static_cast<QWidget*>(column.mode),
          static_cast<QWidget*>(column.supercodeLabel), static_cast<QWidget*>(column.supercode),
          static_cast<QWidget*>(column.threatcodeLabel), static_cast<QWidget*>(column.threatcode),
          static_cast<QWidget*>(column.mandatoryActivityCode)})
        widget->setVisible(keyboard);
    // Without a keyboard no activity code can be entered, so the tick goes and its handler stores
    // false in the reader.
    if (!keyboard)
        column.mandatoryActivityCode->setChecked(false);
    column.mandatoryActivityCode->setEnabled(keyboard && isMandatoryActivityCodeMode(index));
}

void DoorSettingsStage::onReaderModeChanged(int index)
{
    const ReaderColumn& column = columns[index];
    const auto reader = readerAt(index);
    if (!reader || column.mode->currentIndex() < 0)
        return;
    // The mode is stored before the activity code box is updated. A mode without activity codes
    // disables the box and takes the tick away, so the demand for a code does not outlive the mode
    // it belongs to.
    reader->setMode(db::intToReaderMode(column.mode->currentData().toInt()));
    const bool activityCode = isMandatoryActivityCodeMode(index);
    column.mandatoryActivityCode->setEnabled(activityCode);
    if (!activityCode)
        column.mandatoryActivityCode->setChecked(false);
}

void DoorSettingsStage::onReaderRoleChanged(int index)
{
    const ReaderColumn& column = columns[index];
    const auto reader = readerAt(index);
    if (!reader || column.role->currentIndex() < 0)
        return;
    const int role = column.role->currentData().toInt();
    // Stored also during a load and for the nested call from the other column; the checks below
    // stop just the coupling of the two roles.
    reader->setRole(db::intToReaderRole(role));
    // A load shows the stored roles; only the operator's choice sets the other reader's.
    if (roleGuard || loading)
        return;
    roleGuard = true;
    // The opposite role is the negated number, so choosing 1 here sets -1 in the other column, and
    // 0 sets 0. That column's own handler then stores the role in its reader, and the guard keeps
    // it from setting this column in return. With one reader it finds no reader and does nothing.
    selectData(columns[1 - index].role, -role);
    roleGuard = false;
    emit doorRoleChanged();
}

void DoorSettingsStage::onDoNotDisturbChanged(int index)
{
    const ReaderColumn& column = columns[index];
    const auto reader = readerAt(index);
    if (!reader || column.doNotDisturb->currentIndex() < 0)
        return;
    reader->setDoNotDisturbConfig(
        db::intToReaderDoNotDisturbConfig(std::abs(column.doNotDisturb->currentData().toInt())));
    emit doorDataChanged();
}

bool DoorSettingsStage::isMandatoryActivityCodeMode(int index) const
{
    // Judges by what the combo box shows, so the answer changes with the selection even before the
    // reader holds the new mode. An empty selection counts as no activity code mode.
    const QComboBox* mode = columns[index].mode;
    return mode->currentIndex() >= 0 && isActivityCodeMode(mode->currentData().toInt());
}

} // namespace sarvik::client
