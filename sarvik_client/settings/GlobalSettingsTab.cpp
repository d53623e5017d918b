/*
 * Edits the default controller settings as a form over a map of keys and values. loadData() fills
 * values, displayValues() writes them to the widgets and reads the widgets back into shown, and
 * persist() compares shown with the widgets to find what to send. After a save both maps take over
 * the sent values, so the next comparison starts from there. Rules on the two codes also use shown
 * to recognise a code that was not touched. Apart from this, a colour scheme editor opened by a
 * shortcut works on the local settings and not on the service.
 */
#include "settings/GlobalSettingsTab.h"
#include "settings/SettingsChanges.h"

#include "ui_GlobalSettingsTab.h"

#include "settings/controllereditor/EnumText.h"

#include "text/ModalMessageBox.h"
#include "helpers/ReaderModeHelper.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "session/IStylesheetLoader.h"
#include "session/StylesheetPreprocessor.h"
#include "validation/CustomValidationRule.h"
#include "validation/Validator.h"
#include "widgets/EditorComponent.h"
#include "widgets/InfoButton.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/ReaderKind.h"

#include <QComboBox>
#include <QShortcut>
#include <QSpinBox>

namespace sarvik::client {

using Key = db::SettingsDataKey;

namespace {

// Name of the entry in the local qtSettings; it is not one of the keys exchanged with the settings
// service.
const QString ColourSchemeKey = QStringLiteral("COLOR_SCHEME");

// Ties a check box to its bit in a number. The box is a pointer to a member of the form, so one
// constant table serves any tab and is applied with ui->*.
struct Bit
{
    QCheckBox* Ui::GlobalSettingsTab::*box;
    int bit;
};

// Key 26: the door events that raise alerts by default.
const QList<Bit> alertBits{
    {&Ui::GlobalSettingsTab::alertForcedOpenCheckbox, 1},   {&Ui::GlobalSettingsTab::alertOpenTooLongCheckbox, 2},
    {&Ui::GlobalSettingsTab::alertThreatCodeCheckbox, 4},   {&Ui::GlobalSettingsTab::alertUnknownCardCheckbox, 8},
    {&Ui::GlobalSettingsTab::alertInvalidCardCheckbox, 16}, {&Ui::GlobalSettingsTab::alertLostCardCheckbox, 32},
    {&Ui::GlobalSettingsTab::alertBannedCheckbox, 64}};
// Key 30: the failures that count as bruteforce attempts.
const QList<Bit> banBits{{&Ui::GlobalSettingsTab::banUnknownCardCheckBox, 1},
                         {&Ui::GlobalSettingsTab::banInvalidCheckBox, 2},
                         {&Ui::GlobalSettingsTab::banInvalidPINCheckBox, 4}};

// Sets every box in the table, checked or not. With alertBits a value of 5 checks the boxes for 1
// and 4 and clears the other five.
void showBits(Ui::GlobalSettingsTab* ui, const QList<Bit>& bits, int value)
{
    for (const Bit& bit : bits)
        (ui->*bit.box)->setChecked(value & bit.bit);
}

// Counterpart of showBits(): only bits in the table can appear in the result, so the seven alert
// boxes give 0 to 127 and the three ban boxes 0 to 7.
int readBits(const Ui::GlobalSettingsTab* ui, const QList<Bit>& bits)
{
    int value = 0;
    for (const Bit& bit : bits) {
        if ((ui->*bit.box)->isChecked())
            value |= bit.bit;
    }
    return value;
}

void selectData(QComboBox* box, int value)
{
    // findData() gives -1 for a value the box does not offer; the selection then stays as it was
    // instead of being cleared.
    const int index = box->findData(value);
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace

GlobalSettingsTab::GlobalSettingsTab(std::shared_ptr<core::SessionServiceBundle> bundle,
                                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<common::ISettingsService> settings,
                                     std::shared_ptr<core::IStylesheetLoader> stylesheetLoader,
                                     common::ITabPageBase* tabPage)
    : TabBase(std::move(bundle), std::move(taskService), tabPage), ui(new Ui::GlobalSettingsTab),
      settings(std::move(settings)), stylesheetLoader(std::move(stylesheetLoader))
{
    // The parameter settings is already moved from here, so the member is checked.
    Q_ASSERT(this->settings);
}

GlobalSettingsTab::~GlobalSettingsTab()
{
    delete ui;
}

QString GlobalSettingsTab::getName() const
{
    return tr("Controller settings");
}

QLabel* GlobalSettingsTab::getValidationLabel()
{
    // The label exists only once initUi() has run setupUi().
    return ui->validationLabel;
}

db::SavedComponent GlobalSettingsTab::serializeImpl()
{
    return db::SavedComponent(0);
}

bool GlobalSettingsTab::hasFullAccess() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::ISettingsPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

// The codes are served only to who may change them: a reader asks without them.
QList<Key> GlobalSettingsTab::keys() const
{
    QList<Key> keys{Key::RelayDelay,           Key::HandicapRelayDelay,
                    Key::DefaultReaderKind,    Key::DefaultReaderMode,
                    Key::DefaultAlerts,        Key::OpenTooLongTime,
                    Key::BruteforceTimeWindow, Key::BruteforceAttempts,
                    Key::BruteforceBanTime,    Key::BruteforceCountedFailures,
                    Key::SupercodeEnabled,     Key::ThreatcodeEnabled,
                    Key::PassThroughDetection, Key::BruteforceProtectionEnabled};
    // A reader asks for 14 keys, an operator with full access for 16. The missing codes then stay
    // out of values, which in turn keeps them out of collectValues().
    if (hasFullAccess())
        keys = QList<Key>{Key::Threatcode, Key::Supercode} + keys;
    return keys;
}

TabBase::TaskPtr GlobalSettingsTab::loadData()
{
    const auto task = settings->getValues(keys());
    // The map is replaced as a whole, so a key absent from the new answer is no longer collected
    // or saved.
    task->onFinished(this, [this](Values loaded) { values = loaded; });
    return task;
}

TabBase::TaskPtr GlobalSettingsTab::reloadData()
{
    const auto task = loadData();
    // Runs after values is filled; displayValues() also renews shown, which drops any unsaved
    // input.
    task->onFinished(this, [this](TaskPtr) { displayValues(); });
    return task;
}

TabBase::TaskPtr GlobalSettingsTab::persist()
{
    // The base is shown and not values, because shown was read from the widgets in the same way as
    // the new state.
    const Values changed = SettingsChanges::between(shown, collectValues());
    const auto task = settings->setValues(changed, authContext->getCallerContext(), false);
    // The sent map is captured by copy, so what is merged is what was sent, even if a widget has
    // changed since.
    task->onFinished(this, [this, changed](TaskPtr) {
        for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
            values.insert(it.key(), it.value());
            // Without this the next save would compare with outdated values. If a delay goes from
            // 5 to 7, is saved and is then set back to 5, a base still at 5 would show no change
            // and 7 would remain stored.
            shown.insert(it.key(), it.value());
        }
    });
    return task;
}

void GlobalSettingsTab::initUi()
{
    ui->setupUi(this);
    editorComponent = new EditorComponent(this, true, false);
    editorComponent->setObjectName(QStringLiteral("editorComponent"));
    editorComponent->setMinimumHeight(20);
    ui->verticalLayout->insertWidget(0, editorComponent);
    registerEditorComponent(editorComponent);
    // Names the same resource as the lock in FolderSettingsTab, so the two tabs compete for one
    // write lock.
    editorComponent->addLock({common::LockableResource::EntityKind, db::EntityType::SettingsData, 2},
                             common::ResourceLockType::Write);
    if (!hasFullAccess())
        editorComponent->hide();

    uihelper::setStyleProperty({ui->controllerDefaultsGroupBox, ui->alertGroupBox, ui->readerGroupBox, ui->banGroupBox},
                               "dialog-header", QStringLiteral("h2"));
    uihelper::setStyleProperty({ui->labelThreat, ui->labelSuper, ui->labelRelay, ui->labelHandicapRelay,
                                ui->defaultReaderKindLabel, ui->defaultReaderModeLabel, ui->labelOpen,
                                ui->timeWindowLabel, ui->attemptsLabel, ui->banTimeLabel},
                               "dialog-header", QStringLiteral("h3"));
    // A wheel over the form must not change a value that has no focus.
    for (auto* box : findChildren<QAbstractSpinBox*>())
        box->setFocusPolicy(Qt::StrongFocus);
    for (auto* box : findChildren<QComboBox*>())
        box->setFocusPolicy(Qt::StrongFocus);

    initRules();
    // The boxes must have their entries before displayValues() selects among them. With empty
    // boxes nothing would be found, and shown would record 0 for kind and mode.
    initReaderComboBoxes();
    displayValues();
    setEditing(false);
    connect(editorComponent, &EditorComponent::editingStarted, this, [this] { setEditing(true); });
    connect(editorComponent, &EditorComponent::editingFinished, this, [this] { setEditing(false); });

    // Three key presses in a row: Ctrl+Shift with C, then O, then L. The window context lets it
    // work wherever the focus is in the window.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C, Qt::CTRL | Qt::SHIFT | Qt::Key_O,
                                                Qt::CTRL | Qt::SHIFT | Qt::Key_L),
                                   this, nullptr, nullptr, Qt::WindowShortcut);
    shortcut->setObjectName(QStringLiteral("colorSchemeShortcut"));
    connect(shortcut, &QShortcut::activated, this, &GlobalSettingsTab::openColourSchemeEditor);
    // Stays out of sight until the shortcut is used.
    ui->colorSchemeGroupBox->hide();
    connect(ui->applyColorSchemeButton, &QPushButton::clicked, this, &GlobalSettingsTab::applyColourScheme);
    initInfoButtons();
}

void GlobalSettingsTab::setEditing(bool editing)
{
    // Disabling a group disables all inputs in it. The colour scheme group is not listed, so it
    // can be used without editing being started.
    for (QWidget* box : {ui->controllerDefaultsGroupBox, ui->alertGroupBox, ui->readerGroupBox, ui->banGroupBox})
        box->setEnabled(editing);
}

// A code the operator left as it was served passes: it was checked when it
// was stored. Otherwise an enabled or typed code must be 6 to 8 digits;
// an empty, disabled one is no code.
std::optional<QString> GlobalSettingsTab::checkCode(QLineEdit* edit, QCheckBox* enabled, Key key,
                                                    const QString& message) const
{
    // Returns no value when the code is accepted and the message otherwise. For a newly typed code
    // "123456" passes and "12345" is refused, even with the box unchecked.
    const QString code = edit->text();
    // An empty text is excluded here, since it would equal an empty served code. Enabling a code
    // without typing one thus gets to the last check and is refused.
    if (!code.isEmpty() && shown.contains(key) && code == shown.value(key).toString())
        return std::nullopt;
    if (code.isEmpty() && !enabled->isChecked())
        return std::nullopt;
    if (common::RegexValidation::exactMatch(common::RegexValidation::REGEX_CODE_6_8, code))
        return std::nullopt;
    return message;
}

// Two served codes are masks alike; the backend knows they differ.
bool GlobalSettingsTab::codesDiffer() const
{
    const QString threat = ui->threatEdit->text();
    const QString super = ui->superEdit->text();
    // Both texts must be unchanged for this to hold. If both fields were served as the same mask
    // they pass, but typing 123456 into both fails. Two empty fields pass through the first test.
    const bool asServed =
        threat == shown.value(Key::Threatcode).toString() && super == shown.value(Key::Supercode).toString();
    return threat.isEmpty() || threat != super || asServed;
}

void GlobalSettingsTab::initRules()
{
    // The rules read the widgets and shown at the time they are evaluated, so they need no renewal
    // after a load or save.
    rules << std::make_shared<CustomValidationRule>(
        ui->threatEdit,
        [this] {
            return checkCode(ui->threatEdit, ui->threatCodeEnabledCheckbox, Key::Threatcode,
                             tr("Threatcode must be 6-8 digits long."));
        },
        true, 0);
    rules << std::make_shared<CustomValidationRule>(
        ui->superEdit,
        [this] {
            return checkCode(ui->superEdit, ui->supercodeEnabledCheckbox, Key::Supercode,
                             tr("Supercode must be 6-8 digits long."));
        },
        true, 0);
    rules << std::make_shared<CustomValidationRule>(
        ui->superEdit, [this] { return codesDiffer(); }, tr("Threatcode and supercode cannot be the same."), true, 0);
    // Goes over the whole list, so initRules() must run only once; a second call would register
    // the earlier rules again.
    for (const auto& rule : rules)
        getValidator()->addValidationRule(rule);
}

void GlobalSettingsTab::initReaderComboBoxes()
{
    ui->defaultReaderKindComboBox->clear();
    for (const db::ReaderKind kind : db::getAllReaderKindValues()) {
        // A stored kind other than these two is not found by selectData() and leaves the selection
        // unchanged. The number is kept as item data, which is what selectData() and
        // collectValues() work with.
        if (kind == db::ReaderKind::CardReader || kind == db::ReaderKind::CardReaderKeyboard)
            ui->defaultReaderKindComboBox->addItem(QIcon(), enumText(kind), db::toInt(kind));
    }
    ui->defaultReaderModeComboBox->clear();
    for (const db::ReaderMode mode : ReaderModeHelper::getAllReaderModeValues())
        ui->defaultReaderModeComboBox->addItem(QIcon(), enumText(mode), db::toInt(mode));
    // The index is ignored; the kind is taken from the item data, so the order of the entries does
    // not matter.
    const auto showMode = [this](int) {
        const auto kind = db::intToReaderKind(ui->defaultReaderKindComboBox->currentData().toInt());
        const bool keypad = db::hasFlag(kind, db::ReaderKind::Keyboard);
        ui->defaultReaderModeLabel->setVisible(keypad);
        // Hiding the mode does not reset it: collectValues() still reads the box for a kind
        // without a keypad.
        ui->defaultReaderModeComboBox->setVisible(keypad);
    };
    connect(ui->defaultReaderKindComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, showMode,
            Qt::DirectConnection);
    // The box was filled before the connection was made, so the first selection has to be handled
    // by hand.
    showMode(ui->defaultReaderKindComboBox->currentIndex());
}

void GlobalSettingsTab::displayValues()
{
    // A missing key gives an invalid QVariant, which reads as an empty text, false or 0. A reader
    // who was not served the codes sees empty fields.
    const auto value = [this](Key key) { return values.value(key); };
    ui->threatEdit->setText(value(Key::Threatcode).toString());
    ui->superEdit->setText(value(Key::Supercode).toString());
    ui->threatCodeEnabledCheckbox->setChecked(value(Key::ThreatcodeEnabled).toBool());
    ui->supercodeEnabledCheckbox->setChecked(value(Key::SupercodeEnabled).toBool());
    ui->bruteForceProtectionCheckBox->setChecked(value(Key::BruteforceProtectionEnabled).toBool());
    ui->passThroughDetectionCheckbox->setChecked(value(Key::PassThroughDetection).toBool());
    ui->relayDelaySpinbox->setValue(value(Key::RelayDelay).toInt());
    ui->handicapRelayDelaySpinbox->setValue(value(Key::HandicapRelayDelay).toInt());
    ui->openTooLongSpinbox->setValue(value(Key::OpenTooLongTime).toInt());
    ui->timeWindowSpinBox->setValue(value(Key::BruteforceTimeWindow).toInt());
    ui->attemptsSpinBox->setValue(value(Key::BruteforceAttempts).toInt());
    ui->banTimeSpinBox->setValue(value(Key::BruteforceBanTime).toInt());
    showBits(ui, alertBits, value(Key::DefaultAlerts).toInt());
    showBits(ui, banBits, value(Key::BruteforceCountedFailures).toInt());
    selectData(ui->defaultReaderKindComboBox, value(Key::DefaultReaderKind).toInt());
    selectData(ui->defaultReaderModeComboBox, value(Key::DefaultReaderMode).toInt());
    // Read back from the widgets rather than copied from values, because a widget may not take a
    // value as it is: a spin box limits it to its range and a combo box may lack it. Compared with
    // values, such a difference would look like a change by the operator.
    shown = collectValues();
}

// Only the keys loaded: a code not served is never written.
GlobalSettingsTab::Values GlobalSettingsTab::collectValues() const
{
    // Holds all 16 settings, each with the type its widget gives: text, bool or int. A new setting
    // must be added here as well as in keys() and displayValues(), or it will not be saved.
    const Values all{{Key::Threatcode, ui->threatEdit->text()},
                     {Key::Supercode, ui->superEdit->text()},
                     {Key::ThreatcodeEnabled, ui->threatCodeEnabledCheckbox->isChecked()},
                     {Key::SupercodeEnabled, ui->supercodeEnabledCheckbox->isChecked()},
                     {Key::BruteforceProtectionEnabled, ui->bruteForceProtectionCheckBox->isChecked()},
                     {Key::PassThroughDetection, ui->passThroughDetectionCheckbox->isChecked()},
                     {Key::RelayDelay, ui->relayDelaySpinbox->value()},
                     {Key::HandicapRelayDelay, ui->handicapRelayDelaySpinbox->value()},
                     {Key::OpenTooLongTime, ui->openTooLongSpinbox->value()},
                     {Key::BruteforceTimeWindow, ui->timeWindowSpinBox->value()},
                     {Key::BruteforceAttempts, ui->attemptsSpinBox->value()},
                     {Key::BruteforceBanTime, ui->banTimeSpinBox->value()},
                     {Key::DefaultAlerts, readBits(ui, alertBits)},
                     {Key::BruteforceCountedFailures, readBits(ui, banBits)},
                     {Key::DefaultReaderKind, ui->defaultReaderKindComboBox->currentData().toInt()},
                     {Key::DefaultReaderMode, ui->defaultReaderModeComboBox->currentData().toInt()}};
    Values loaded;
    // With the 14 keys of a reader loaded, the two codes drop out here. Before the first load
    // values is empty, and so is the result.
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (values.contains(it.key()))
            loaded.insert(it.key(), it.value());
    }
    return loaded;
}

void GlobalSettingsTab::openColourSchemeEditor()
{
    ui->colorSchemeGroupBox->show();
    // The stored scheme is read only on the first opening, so using the shortcut again does not
    // overwrite text that was typed but not applied.
    if (colourEditorOpen)
        return;
    colourEditorOpen = true;
    ui->colorSchemeTextEdit->setPlainText(qtSettings.value(ColourSchemeKey, QString()).toString());
}

void GlobalSettingsTab::applyColourScheme()
{
    const QString scheme = ui->colorSchemeTextEdit->toPlainText();
    // A refused text is neither stored nor applied and stays in the editor for correction.
    if (!core::StylesheetPreprocessor::isColourScheme(scheme)) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Color scheme"),
                               tr("The color scheme must be pairs of a color name and a color (#rgb, #rrggbb or "
                                  "#aarrggbb) joined by a colon and separated by semicolons, such as "
                                  "\"page_bg:#dbd6dd;chrome_text:#ffffff\"."),
                               QMessageBox::Ok, QMessageBox::Ok});
        return;
    }
    // Stored before the reload, because initStyleSheets() is not handed the scheme.
    qtSettings.setValue(ColourSchemeKey, scheme);
    // Without a loader the scheme is only stored and the present look does not change.
    if (stylesheetLoader)
        stylesheetLoader->initStyleSheets();
}

void GlobalSettingsTab::initInfoButtons()
{
    // Each wrapper must already have a layout from the form, as it is used without a check. Adding
    // the button to that layout makes the wrapper its parent, which then deletes it.
    const auto add = [](QWidget* wrapper, const QString& text) { wrapper->layout()->addWidget(new InfoButton(text)); };
    add(ui->threatcodeInfoWrapper,
        tr("In case of emergency locked doors can be opened with entering this code. It can be disabled on each door "
           "in controller settings. Attention! It also overrules interlock rules!"));
    add(ui->supercodeInfoWrapper,
        tr("Doors operating in normal mode can be opened with entering this code without reading a card. It does not "
           "open locked doors. It can be disabled on each door."));
    // Explains the seven events of alertBits; an event added there needs its own line in this
    // text.
    add(ui->alertDefaultsInfoWrapper,
        tr("The software provides alerts for the selected event types. For \"Forced open\" and \"Too long open\" "
           "opening sensor is necessary.\n"
           "Invalid card: Every refused entry will generate an alarm in the software.\n"
           "Unknown card: Reading a card that is not registered in the system will generate an alarm in the "
           "software.\n"
           "Lost card: Reading a card marked as lost will generate alarm in the software.\n"
           "Bruteforce: Code breaking alarm is sent by the system in case of bruteforce attack.\n"
           "Threatcode: If enabled on a reader and someone enters this code on it, the door will open and generate "
           "an alarm.\n"
           "Forced open: Opening sensor is necessary, an alarm is triggered in case of door tension.\n"
           "Too long open: If the door does not close on time it will generate an alarm."));
    add(ui->passThroughDetectionInfoWrapper,
        tr("By enabling this function the people's location are updated only when\nthe opening sensor signals after a "
           "successful authentication.\nOn doors without an opening sensor this function cannot be used\nand the "
           "people's location are updated immediately."));
    // The four modes are written out here, while the combo box takes its entries from
    // ReaderModeHelper, so a change of the modes must be carried over by hand.
    add(ui->readerInfoWrapper,
        tr("Way of passing in each mode:<ul><li>Card: only read card by reader</li><li>Card + PIN: after the card read "
           "by the reader enter the PIN (recommended to enter # character after entering the PIN)</li><li>(User ID + "
           "PIN) or card: read card by reader OR enter user ID -> # -> PIN</li><li>(Card or user ID) + PIN: (read card "
           "by reader -&gt; PIN) OR (user ID -> # -> PIN)</li>")
            + QStringLiteral("<ul/>"));
    add(ui->banInfoWrapper,
        tr("Activating this function on readers with keypads\nprevents guessing the correct code by disabling\nthe "
           "reader for a set time after a pre-defined number\nof unsuccessful attempts in a time window."));
}

} // namespace sarvik::client
