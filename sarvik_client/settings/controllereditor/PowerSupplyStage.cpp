/*
 * Binds the power supply page to the controller's power supply unit: loadUnit() copies the unit
 * into the controls, connectControls() writes each later change straight back to the unit, and
 * addRules() guards the battery test settings. The unit is fetched once, in the constructor, and
 * the other methods share it. Loading has to finish before the signals are connected. A controller
 * without a unit gets a disabled page with a note.
 */
#include "settings/controllereditor/PowerSupplyStage.h"

#include "ui_PowerSupplyStage.h"

#include "helpers/WeekdayHelper.h"
#include "helpers/uihelper.h"
#include "validation/CustomValidationRule.h"
#include "widgets/InfoButton.h"

#include "sarvik/db/ACU.h"
#include "sarvik/db/PowerSupplyUnit.h"

namespace sarvik::client {

namespace {

// Stored as item data in the type box and looked up with findData(), so the code does not depend
// on the order of the items.
constexpr int OwnSupply = 0;
constexpr int OtherSupply = 1;

} // namespace

PowerSupplyStage::PowerSupplyStage(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                   qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* taskManager,
                                   std::shared_ptr<EntityManager> manager, std::shared_ptr<db::ACU> acu,
                                   QLabel* validationLabel)
    : WizardPageBase(std::move(taskService), taskManager, validationLabel, {}), ui(new Ui::PowerSupplyStage),
      acu(std::move(acu))
{
    entityManager = std::move(manager);
    // A missing controller is treated like a controller without a unit. The member is read because
    // the parameter has been moved from.
    powerSupplyUnit = this->acu ? this->acu->getPowerSupply() : nullptr;
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->powerSupplyHeader, "dialog-header", QStringLiteral("h1"), true);
    uihelper::setStyleProperty(
        {ui->typeLabel, ui->capacityLabel, ui->installationLabel, ui->batteryExpirationLabel, ui->testBatteryLabel},
        "dialog-header", QStringLiteral("h3"));
    uihelper::setStyleProperty(ui->useCurrentDateButton, "iconButton", QStringLiteral("serviceMode"), true);

    ui->supplyTypeComboBox->addItem(tr("Sarvik PSU"), OwnSupply);
    ui->supplyTypeComboBox->addItem(tr("Other"), OtherSupply);
    // Listed from the configured first day of the week; stored as 1 = Monday ... 7 = Sunday.
    const QList<db::WeekdayType> days = WeekdayHelper::getWeekdaysInOrder(nullptr, WeekdayHelper::fromSettings);
    const QStringList names = WeekdayHelper::weekdayToString(days, nullptr);
    // The day number travels as item data, so the stored value does not depend on the display
    // order: if the week starts on Sunday, the first item carries 7.
    for (int i = 0; i < days.size(); ++i)
        ui->batteryTestFrequencyComboBox->addItem(names.at(i), WeekdayHelper::weekdayToDayInWeek(days.at(i)));

    auto* expired = new InfoButton(tr("The service life of the battery has expired."), ui->expiredWarningWrapper);
    expired->setContext(InfoButton::Error);
    ui->expiredWarningWrapper->layout()->addWidget(expired);
    ui->supplayTypeInfoWrapper->layout()->addWidget(
        new InfoButton(tr("If the controller is equipped with a Sarvik Veltra 5+1 PSU, then automatic battery testing "
                          "sessions can be scheduled which can measure battery degradation and indicate it in "
                          "advance."),
                       ui->supplayTypeInfoWrapper));

    if (!powerSupplyUnit) {
        ui->psuNoteLabel->setText(tr("This controller has no power supply unit."));
        ui->expiredWarningWrapper->hide();
        // Disabling a direct child also disables the widgets inside it, so going one level deep is
        // enough.
        for (QWidget* widget : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            widget->setEnabled(widget == ui->psuNoteLabel || widget == ui->powerSupplyHeader);
        // The three calls below must not run without a unit: loadUnit() dereferences it at once,
        // and the handlers would do so on the first change.
        return;
    }
    // Loading while connected would write half-loaded values back. With a stored frequency of 4,
    // ticking the test box would first store the spin box's initial value, and the spin box would
    // then load that instead of 4.
    loadUnit();
    connectControls();
    addRules();
}

PowerSupplyStage::~PowerSupplyStage()
{
    delete ui;
}

void PowerSupplyStage::loadUnit()
{
    const bool ownSupply = powerSupplyUnit->getIsSarvikPSU();
    ui->supplyTypeComboBox->setCurrentIndex(ui->supplyTypeComboBox->findData(ownSupply ? OwnSupply : OtherSupply));
    showSupplyType(ownSupply);
    // The unit has no separate on/off flag: a frequency of 0 means that no test is scheduled.
    ui->enableTestCheckBox->setChecked(powerSupplyUnit->getTestBatteryFrequency() != 0);
    ui->batteryCapacitySpinBox->setValue(powerSupplyUnit->getBatteryCapacity());
    ui->installationDateEdit->setDate(powerSupplyUnit->getBatteryInstallationDate());
    ui->expirationDateEdit->setDate(powerSupplyUnit->getBatteryExpirationDate());
    // Called by hand because the handlers are not connected yet; it reads the date edit, so it has
    // to follow setDate().
    updateExpiredWarning();
    ui->testFrequencySpinBox->setValue(powerSupplyUnit->getTestBatteryFrequency());
    updateFrequencySuffix();
    // A stored day that matches no item gives index -1, an empty selection, which the rule in
    // addRules() rejects while testing is on.
    ui->batteryTestFrequencyComboBox->setCurrentIndex(
        ui->batteryTestFrequencyComboBox->findData(powerSupplyUnit->getTestBatteryDayOfWeek()));
    ui->batteryTestTimeEdit->setTime(powerSupplyUnit->getTestBatteryTime());
    updateTestControls();
}

void PowerSupplyStage::connectControls()
{
    connect(ui->supplyTypeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        const bool ownSupply = ui->supplyTypeComboBox->currentData().toInt() == OwnSupply;
        powerSupplyUnit->setIsSarvikPSU(ownSupply);
        showSupplyType(ownSupply);
        // Switching the type switches the test with it. Unticking runs the toggled handler, which
        // stores frequency 0, so changing to another supply also clears the schedule.
        ui->enableTestCheckBox->setChecked(ownSupply);
    });
    connect(ui->enableTestCheckBox, &QCheckBox::toggled, this, [this](bool checked) {
        // The spin box keeps its number while the test is off: with 4 weeks set, unticking stores
        // 0 and ticking again stores 4.
        powerSupplyUnit->setTestBatteryFrequency(checked ? ui->testFrequencySpinBox->value() : 0);
        updateTestControls();
    });
    connect(ui->testFrequencySpinBox, qOverload<int>(&QSpinBox::valueChanged), this, [this](int weeks) {
        powerSupplyUnit->setTestBatteryFrequency(weeks);
        updateFrequencySuffix();
    });
    connect(ui->batteryTestFrequencyComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        powerSupplyUnit->setTestBatteryDayOfWeek(ui->batteryTestFrequencyComboBox->currentData().toInt());
    });
    connect(ui->batteryTestTimeEdit, &TimeComboBox::timeChanged, this,
            [this](const QTime& time) { powerSupplyUnit->setTestBatteryTime(time); });
    connect(ui->batteryCapacitySpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int capacity) { powerSupplyUnit->setBatteryCapacity(capacity); });
    connect(ui->installationDateEdit, &QDateEdit::dateChanged, this,
            [this](const QDate& date) { powerSupplyUnit->setBatteryInstallationDate(date); });
    connect(ui->useCurrentDateButton, &QPushButton::clicked, this,
            [this] { ui->installationDateEdit->setDate(QDate::currentDate()); });
    connect(ui->expirationDateEdit, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        powerSupplyUnit->setBatteryExpirationDate(date);
        updateExpiredWarning();
    });
}

// Both rules pass while the test box is unticked, so an empty day or time blocks nothing until a
// test is wanted.
void PowerSupplyStage::addRules()
{
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->batteryTestFrequencyComboBox,
        [this] {
            // Index -1 means that no day is chosen.
            return !ui->enableTestCheckBox->isChecked() || ui->batteryTestFrequencyComboBox->currentIndex() >= 0;
        },
        tr("No test frequency selected."), true, 0));
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->batteryTestTimeEdit,
        [this] { return !ui->enableTestCheckBox->isChecked() || ui->batteryTestTimeEdit->time().isValid(); },
        tr("No test time selected."), true, 0));
}

// Changes only what is shown; the unit itself is updated by the caller.
void PowerSupplyStage::showSupplyType(bool ownSupply)
{
    ui->psuNoteLabel->setText(ownSupply ? tr("Note: Sarvik PSU will report status periodically")
                                        : tr("Note: non Sarvik PSU will not report status"));
    ui->testBatteryFrame->setVisible(ownSupply);
}

void PowerSupplyStage::updateTestControls()
{
    // Reads the unit and not the check box, so a handler must store the new frequency before
    // calling this.
    const bool testing = powerSupplyUnit->getTestBatteryFrequency() != 0;
    // The casts give the list elements one common type; without them the braced list of different
    // widget classes would not compile.
    for (QWidget* widget : {static_cast<QWidget*>(ui->testLabel), static_cast<QWidget*>(ui->testFrequencySpinBox),
                            static_cast<QWidget*>(ui->orLabel), static_cast<QWidget*>(ui->batteryTestFrequencyComboBox),
                            static_cast<QWidget*>(ui->atLabel), static_cast<QWidget*>(ui->batteryTestTimeEdit)})
        widget->setEnabled(testing);
}

void PowerSupplyStage::updateFrequencySuffix()
{
    ui->testFrequencySpinBox->setSuffix(ui->testFrequencySpinBox->value() == 1 ? tr(" week") : tr(" weeks"));
}

// The comparison is strict: on the expiry day itself the warning stays hidden, and it shows from
// the following day.
void PowerSupplyStage::updateExpiredWarning()
{
    ui->expiredWarningWrapper->setVisible(ui->expirationDateEdit->date() < QDate::currentDate());
}

} // namespace sarvik::client
