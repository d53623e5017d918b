/*
 * Builds the page for both AUX inputs and both AUX relays of a controller and keeps the relays in
 * step with the readers, doors and disaster plans around them. Entering the page rebuilds the
 * editors only while needsRebuild is set; a build tells the input editors who uses them and
 * registers rules that look at the controller's values at the time of each check. A door change
 * edits the stored relay words through two maps that remember the reader layout from construction
 * or the last page leave. Leaving the page carries random checking choices over to the readers'
 * BagcheckConfig and then renews those maps.
 */
#include "settings/controllereditor/AUXSettingsStage.h"

#include "ui_AUXSettingsStage.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "settings/controllereditor/AUXInputWidget.h"
#include "settings/controllereditor/AUXOutputWidget.h"
#include "validation/CustomValidationRule.h"
#include "widgets/InfoButton.h"

#include "sarvik/common/ACUHelper.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/BagcheckConfig.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/DisasterPlanTriggerAuxInputACUsRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/MasterlockConfigACU.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"

#include <QComboBox>
#include <QLabel>

namespace sarvik::client {

using Function = common::ACUHelper::AUXOutputFunction;

namespace {

int functionOf(int word)
{
    return word & 0xFF;
}

int maskOf(int word)
{
    return (word >> 8) & 0xFF;
}

int auxRelayWord(const std::shared_ptr<db::ACU>& acu, int relay)
{
    return relay == 1 ? acu->getAuxRelay1Config() : acu->getAuxRelay2Config();
}

int inputState(const std::shared_ptr<db::ACU>& acu, int input)
{
    return input == 1 ? acu->getAuxInput1Config() : acu->getAuxInput2Config();
}

bool isAuxDisasterFunction(int function)
{
    return function == int(Function::DisasterPlanActivated) || function == int(Function::FollowDisasterPlan);
}

// Only these two functions are tied to a reader's BagcheckConfig when the page is left; the other
// random checking functions leave it alone.
bool isRandomCheckingAlert(int function)
{
    return function == int(Function::RandomChecking) || function == int(Function::RandomCheckingInProgress);
}

// The controller's readers that sit on one of its reader inputs, by input.
QMap<int, std::shared_ptr<db::Reader>> connectedReaders(const std::shared_ptr<db::ACU>& acu)
{
    // The map is sorted by port number, so callers meet the readers in the order of their inputs.
    // Should two readers carry the same number, the one inserted later replaces the first.
    QMap<int, std::shared_ptr<db::Reader>> readers;
    for (const auto& [reader, port] : acu->getReaders<1>()) {
        if (port)
            readers.insert(port->getNumber(), reader);
    }
    return readers;
}

} // namespace

AUXSettingsStage::AUXSettingsStage(std::shared_ptr<qorb::common::AsyncTaskService> service,
                                   qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
                                   std::shared_ptr<EntityManager> manager, std::shared_ptr<db::ACU> acu,
                                   QLabel* validationLabel)
    : WizardPageBase(std::move(service), parentManager, validationLabel, {}), ui(new Ui::AUXSettingsStage),
      controller(std::move(acu)),
      doNotDisturbConflict(
          tr("A reader uses AUX input %1 for do not disturb function, but the AUX input is disabled.")),
      randomCheckingConflict(
          tr("A random checking rule uses AUX input %1 as release signal, but the AUX input is disabled.")),
      disasterPlanConflict(tr("A disaster plan uses the AUX input %1 as a trigger but it is disabled."))
{
    entityManager = std::move(manager);
    // Needed this early because a door change can arrive before the page is first entered, and
    // adjustedRelay depends on the maps.
    rebuildReaderMaps();
    ui->setupUi(this);
    uihelper::setStyleProperty({ui->auxInputHeader, ui->auxOutputHeader}, "dialog-header", QStringLiteral("h1"));
    ui->auxOutInfoWrapper->layout()->addWidget(
        new InfoButton(tr("Firstly choose an activity which activates the relay output!"), ui->auxOutInfoWrapper));
}

AUXSettingsStage::~AUXSettingsStage()
{
    delete ui;
}

void AUXSettingsStage::markForRebuild()
{
    needsRebuild = true;
}

void AUXSettingsStage::onPageEnter()
{
    if (!needsRebuild)
        return;
    // The rules hold pointers to the combo boxes of the old editors, so they must go before the
    // editors are deleted.
    getValidator()->clearValidationRules();
    getValidator()->clearErrors();
    for (const auto& widget : std::as_const(builtWidgets))
        delete widget.data();
    builtWidgets.clear();
    // buildOutput sets no pointer for a relay that shows only a note. Without this reset,
    // hasValidationErrors could reach a deleted widget.
    inputEditor1 = inputEditor2 = nullptr;
    outputWidget1 = outputWidget2 = nullptr;
    build();
}

void AUXSettingsStage::build()
{
    buildInput(1);
    buildInput(2);
    buildOutput(1);
    buildOutput(2);
}

void AUXSettingsStage::buildInput(int number)
{
    auto* editor = new AUXInputWidget(controller, number - 1, this);
    ui->auxInputLayout->addWidget(editor);
    builtWidgets << editor;
    (number == 1 ? inputEditor1 : inputEditor2) = editor;

    for (const auto& reader : connectedReaders(controller)) {
        const int doNotDisturb = int(reader->getDoNotDisturbConfig());
        // The setting holds the input number itself, with 0 for none, so it is compared directly
        // and not tested as a bit.
        if (doNotDisturb != 0 && doNotDisturb == number)
            editor->addDoNotDisturbReader(true, reader);
        if (const auto check = reader->getBagcheckConfig()) {
            // The release signal takes precedence: a check that names this input for both purposes
            // is reported once, as release signal.
            if (int(check->getReleaseMode()) == number)
                editor->setRandomCheckingInfo(true, true, reader->getDoor());
            else if (int(check->getFailMode()) == number)
                editor->setRandomCheckingInfo(true, false, reader->getDoor());
        }
    }
    for (const auto& [plan, trigger] : controller->getDisasterPlanToTrigger<1>()) {
        // Here the inputs are bits, 1 for input 1 and 2 for input 2, so a mask of 3 reports the
        // plan to both editors.
        if (trigger && (trigger->getMask() & (1 << (number - 1))))
            editor->setDisasterPlanInfo(true, plan);
    }
    // Told last, so its text is the one that stays in the status line when several uses share the
    // input.
    for (const auto& config : controller->getMasterlockConfigs()) {
        if (config->getTriggerAux() == number)
            editor->setMasterlockInfo(true, config);
    }

    // A change at one input can settle or cause a conflict in the output rules too, so the whole
    // page is validated again.
    connect(editor->getComboBox(), qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { getValidator()->validate(true); });
    addInputRules(editor, number);
}

// Each rule returns true when there is nothing to object to. The readers and plans are fetched
// anew at each check instead of being captured, so changes made elsewhere after the build still
// count.
void AUXSettingsStage::addInputRules(AUXInputWidget* editor, int number)
{
    QComboBox* box = editor->getComboBox();
    addRule(
        box,
        [this, number] {
            if (inputState(controller, number) != 0)
                return true;
            for (const auto& reader : connectedReaders(controller)) {
                if (int(reader->getDoNotDisturbConfig()) == number)
                    return false;
            }
            return true;
        },
        doNotDisturbConflict.arg(number));
    addRule(
        box,
        [this, number] {
            if (inputState(controller, number) != 0)
                return true;
            for (const auto& reader : connectedReaders(controller)) {
                // Only a check in OtherInspection mode with this input as its release signal
                // raises the conflict. The input editor is told about more cases than that,
                // including the fail mode.
                const auto check = reader->getBagcheckConfig();
                if (check && check->getMode() == db::BagcheckConfigMode::OtherInspection
                    && int(check->getReleaseMode()) == number)
                    return false;
            }
            return true;
        },
        randomCheckingConflict.arg(number));
    // A plan triggered by both inputs needs neither of them in particular.
    addRule(
        box,
        [this, box, number] {
            if (box->currentData().toInt() != 0)
                return true;
            for (const auto& [plan, trigger] : controller->getDisasterPlanToTrigger<1>()) {
                // Compares the whole mask: 1 means input 1 alone and 2 means input 2 alone, while
                // 3 matches neither number and passes for both inputs.
                if (trigger && trigger->getMask() == number)
                    return false;
            }
            return true;
        },
        disasterPlanConflict.arg(number));
}

void AUXSettingsStage::buildOutput(int number)
{
    // A relay held by a disaster plan gets a title and a note in place of an editor, so this page
    // cannot overwrite it.
    if (isAuxDisasterFunction(AUXOutputWidget::storedOutputFunction(controller, number))) {
        auto* title = new QLabel(tr("Output %1").arg(number), this);
        uihelper::setStyleProperty(title, "dialog-header", QStringLiteral("h3"), true);
        auto* note = new QLabel(tr("AUX relay %1 is used by a disaster plan and thus it can be configured only on "
                                   "the Disaster Recovery page.")
                                    .arg(number),
                                this);
        for (QLabel* label : {title, note}) {
            ui->auxOutputLayout->addWidget(label);
            builtWidgets << label;
        }
        return;
    }
    auto* widget = new AUXOutputWidget(entityManager, controller, number - 1, false, this);
    ui->auxOutputLayout->addWidget(widget);
    builtWidgets << widget;
    (number == 1 ? outputWidget1 : outputWidget2) = widget;
    // The flag is cleared only along with the creation of relay 1's editor. While relay 1 shows
    // the disaster plan note, it stays set and the page is built again at each entry.
    if (number == 1)
        needsRebuild = false;
    connect(widget, &AUXOutputWidget::outputConfigurationChanged, this, [this] { getValidator()->validate(true); });
    addOutputRules(widget, number);
}

void AUXSettingsStage::addOutputRules(AUXOutputWidget* widget, int number)
{
    QComboBox* box = widget->getAuxFollowComboBox();
    addRule(
        box,
        [this, number] {
            const int word = auxRelayWord(controller, number);
            if (!AUXOutputWidget::isInputFunction(functionOf(word)))
                return true;
            // Returns 0 when neither input bit is set; the rule then passes, since no input is
            // involved.
            const int input = AUXOutputWidget::storedFollowedAuxInput(controller, number);
            return input == 0 || inputState(controller, input) != 0;
        },
        tr("Disabled input controls an output"));
    // A plan that switches the controller's relays needs one on a disaster
    // plan function; while none is, any other use of a relay takes it away.
    addRule(
        box,
        [this, number] {
            // Looks at both relays whichever one is checked: relay 1 may serve another function as
            // long as relay 2 runs a disaster plan function. A disabled relay passes in any case.
            const auto plans = controller->getAuxRelayDisasterPlans();
            const bool driven = std::any_of(plans.begin(), plans.end(), [](const auto& plan) {
                return plan->getAuxRelayTimingMode() != db::DisasterPlanAuxRelayTimingMode::Off;
            });
            if (!driven || functionOf(auxRelayWord(controller, number)) == int(Function::Disabled))
                return true;
            return isAuxDisasterFunction(AUXOutputWidget::storedOutputFunction(controller, 1))
                || isAuxDisasterFunction(AUXOutputWidget::storedOutputFunction(controller, 2));
        },
        tr("Conflicting disaster plan relay operation"));
}

void AUXSettingsStage::addRule(QWidget* widget, std::function<bool()> check, const QString& message)
{
    getValidator()->addValidationRule(
        std::make_shared<CustomValidationRule>(widget, std::move(check), message, true, 0));
}

// Can open message boxes, so it is more than a query. Ordinary errors end it before any question,
// and a "No" for relay 1 skips the question for relay 2.
bool AUXSettingsStage::hasValidationErrors()
{
    if (WizardPageBase::hasValidationErrors())
        return true;
    return keepsOperatorFor(outputWidget1) || keepsOperatorFor(outputWidget2);
}

// Returns true when the operator wants to stay on the page. Only door lists and reader functions
// with an empty mask lead to a question. A mask can be empty although something is checked, if the
// checked readers belong to other controllers.
bool AUXSettingsStage::keepsOperatorFor(AUXOutputWidget* widget)
{
    if (!widget)
        return false;
    const int function = widget->getOutputFunction();
    QString text;
    if (AUXOutputWidget::isDoorListFunction(function) && widget->getDoorReaderMask() == 0)
        text = tr("The output uses door information but no doors were selected. The output will never be activated. "
                  "\n\n%1: %2 \n\nAre you sure you want to continue?");
    else if (AUXOutputWidget::isReaderFunction(function) && widget->getSelectedReaderMask() == 0)
        text = tr("The output uses reader information but no readers were selected. The output will never be "
                  "activated. \n\n%1: %2\n\nAre you sure you want to continue?");
    if (text.isEmpty())
        return false;
    // Both texts go into one arg call, which replaces the two markers together, so a percent sign
    // with a digit in the first text is not taken for a marker.
    const auto answer = ModalMessageBox::exec({QMessageBox::Warning, this, tr("Ineffective output settings"),
                                               text.arg(widget->getOutputHeaderText(), widget->getOutputFunctionText()),
                                               QMessageBox::Yes | QMessageBox::No});
    return answer == QMessageBox::No;
}

void AUXSettingsStage::onDoorConfigurationChanged(db::ACUDoorMode, DoorConfigurationChanges changes)
{
    controller->setAuxRelay1Config(adjustedRelay(controller->getAuxRelay1Config(), changes));
    controller->setAuxRelay2Config(adjustedRelay(controller->getAuxRelay2Config(), changes));
    // The built editors still show the relays as they were.
    markForRebuild();
}

// Takes the bits of removed doors or readers out of a relay word. With mask 5 (readers 1 and 3) on
// a reader function, removing reader 3 gives readerBits 4 and leaves 1, so 0x00050512 becomes
// 0x00050112. Function and time stay as they were. Words of other function groups come back
// unchanged.
int AUXSettingsStage::adjustedRelay(int value, const DoorConfigurationChanges& changes) const
{
    const int mask = maskOf(value);
    if (mask == 0)
        return value;
    int readerBits = 0;
    // The map still holds the numbers from before the change, which are the ones the stored bits
    // were built from. A moved reader counts like a removed one, because its old bit no longer
    // points to it.
    for (auto it = readersByNumber.cbegin(); it != readersByNumber.cend(); ++it) {
        if (changes.removedReaders.contains(it.value()) || changes.movedReaders.contains(it.value()))
            readerBits |= 1 << (it.key() - 1);
    }
    int doorBits = 0;
    // A door appears once for each of its readers, so removing it clears all of their bits. Moved
    // readers do not affect door functions here.
    for (auto it = doorsByReaderNumber.cbegin(); it != doorsByReaderNumber.cend(); ++it) {
        if (changes.removedDoors.contains(it.value()))
            doorBits |= 1 << (it.key() - 1);
    }
    const int function = functionOf(value);
    int remaining = mask;
    if (AUXOutputWidget::isDoorFunction(function))
        remaining = mask & ~doorBits;
    else if (AUXOutputWidget::isReaderFunction(function))
        remaining = mask & ~readerBits;
    else
        return value;
    // With no source left the whole word is reset, function and time included, so the relay does
    // not keep a function that has nothing to listen to.
    if (remaining == 0)
        return 0;
    return (value & ~0xFF00) | (remaining << 8);
}

void AUXSettingsStage::onPageLeave()
{
    pointRandomCheckingAlerts(1);
    pointRandomCheckingAlerts(2);
    // Later door changes are measured against this layout, so it has to match the numbers used by
    // the words just edited.
    rebuildReaderMaps();
}

bool AUXSettingsStage::preFinishOperations()
{
    // Finishing the wizard from this page has to store the same follow-up changes as leaving it.
    onPageLeave();
    return true;
}

// Brings each reader's alert mode in line with the relay word. A reader selected by both relays
// ends up with relay 2, as that pass runs second.
void AUXSettingsStage::pointRandomCheckingAlerts(int relay)
{
    const int word = auxRelayWord(controller, relay);
    const auto alertMode = db::intToBagcheckConfigAuxAlertMode(relay);
    const auto byNumber = connectedReaders(controller);
    for (int number = 1; number <= 4; ++number) {
        const auto reader = byNumber.value(number);
        if (!reader)
            continue;
        auto check = reader->getBagcheckConfig();
        if (isRandomCheckingAlert(functionOf(word)) && (maskOf(word) & (1 << (number - 1)))) {
            // A reader without a check gets one just to carry the alert mode. It is created as
            // disabled, so choosing an AUX function does not switch on a check nobody configured.
            if (!check) {
                check =
                    std::static_pointer_cast<db::BagcheckConfig>(entityManager->create(db::EntityType::BagcheckConfig));
                check->setName(reader->getDerivedName());
                check->setIsDisabled(true);
                entityManager->persist(db::EntityType::BagcheckConfig, check);
                check->setReader(reader);
            }
            // Clears the mode only if it points to this relay; a choice made for the other relay
            // is kept.
            check->setAuxAlertMode(alertMode);
        } else if (check && check->getAuxAlertMode() == alertMode) {
            check->setAuxAlertMode(db::BagcheckConfigAuxAlertMode::None);
        }
    }
}

void AUXSettingsStage::rebuildReaderMaps()
{
    readersByNumber.clear();
    doorsByReaderNumber.clear();
    readersByNumber = connectedReaders(controller);
    for (auto it = readersByNumber.cbegin(); it != readersByNumber.cend(); ++it) {
        // A reader without a door gets no entry, so its bit is never cleared on account of a
        // removed door.
        if (const auto door = it.value()->getDoor())
            doorsByReaderNumber.insert(it.key(), door);
    }
}

} // namespace sarvik::client
