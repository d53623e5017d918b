/*
 * Edits the settings of a balance closing: conversion to day-off, conversion to overtime, the
 * minimum balance to keep and what becomes of the rest. The constructor builds the form, fills the
 * type lists, connects the signals and then populates. User changes go from the controls straight
 * into the shared configuration; populate() goes the other way with the populating flag set, which
 * holds back the day-off and overtime writes. The spin boxes for time count in seconds while the
 * configuration holds minutes, so both directions convert.
 */
#include "widgets/BalanceHandlingConfigurationEditor.h"

#include "entitymanager/EntityManager.h"
#include "helpers/uihelper.h"
#include "widgets/InfoButton.h"

#include "sarvik/common/CalendarIcon.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/BalanceHandlingConfiguration.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/OvertimeType.h"
#include "sarvik/widgets/SecondsSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace sarvik::client {

using widgets::SecondsSpinBox;

namespace {

// Marks a combo box entry that stands for no type; it is never looked up as an id.
constexpr int NoType = -1;
// Written to the limits and the day-off unit when a conversion is switched off.
constexpr int Off = -1;
constexpr int SecondsPerMinute = 60;
constexpr int MinutesPerHour = 60;
// 999999 seconds are 277 hours, 46 minutes and 39 seconds.
constexpr int MaxSeconds = 999999;
constexpr int MaxDays = 366;

// The parent owns the widget, so the editor's pointers to it need no delete.
template <typename T>
T* named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* widget = named<QLabel>(parent, name);
    widget->setText(text);
    return widget;
}

// The value is in seconds although hours and minutes are shown, so callers convert to and from the
// stored minutes.
SecondsSpinBox* secondsSpinBox(QWidget* parent, const char* name, const QString& accessibleName)
{
    auto* spinBox = named<SecondsSpinBox>(parent, name);
    spinBox->setRange(0, MaxSeconds);
    spinBox->setDisplayFormat(SecondsSpinBox::HoursMinutes);
    spinBox->setAccessibleName(accessibleName);
    return spinBox;
}

int idOf(const QComboBox* comboBox)
{
    // Without a selection currentData() is invalid and toInt() would give 0, which could pass for
    // an id.
    return comboBox->currentIndex() < 0 ? NoType : comboBox->currentData().toInt();
}

void selectId(QComboBox* comboBox, int id)
{
    // An id that is not offered gives index -1, which deselects; idOf() then answers NoType.
    comboBox->setCurrentIndex(comboBox->findData(id));
}

} // namespace

BalanceHandlingConfigurationEditor::BalanceHandlingConfigurationEditor(std::shared_ptr<EntityManager> entityManager,
                                                                       ConfigPtr config,
                                                                       db::DayOffLimitCorrectionUnit dayOffUnit,
                                                                       QWidget* parent)
    : QWidget(parent), entityManager(std::move(entityManager)), configuration(std::move(config)), dayOffUnit(dayOffUnit)
{
    // The parameter has been moved from by now, so the member is checked.
    Q_ASSERT(this->entityManager);
    buildForm();
    uihelper::setStyleProperty(
        {remainingTimeLabel, convertToDayOffCheckbox, convertToOvertimeCheckbox, keepMiniumLabel}, "dialog-header",
        QStringLiteral("h3"));
    // The connections must exist before populate(), whose changes rely on them to update dependent
    // controls.
    setUpDayOff();
    setUpOvertime();
    setUpKeepMinimum();
    setUpRemainder();
    remainingTimeInfoWrapper->addWidget(new InfoButton(
        tr("Remaining time at balance closings can be handled in two ways:<ul><li> <b>Roll over:</b> Any remaining "
           "time after the closing actions have been executed will be transferred over to the next period.<br/> "
           "Negative balance will also be carried over.</li><li><b>Discard: </b> Any remaining balance (negative "
           "or positive) will be removed and the employee's next period will be reset to start at 0 "
           "balance.</li></ul>"),
        this));
    populate();
}

BalanceHandlingConfigurationEditor::~BalanceHandlingConfigurationEditor() = default;

void BalanceHandlingConfigurationEditor::buildForm()
{
    setObjectName(QStringLiteral("sarvik__client__BalanceHandlingConfigurationEditor"));
    resize(658, 276);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("closingActionLayout"));
    layout->addLayout(grid);
    buildDayOffRows(grid);
    buildOvertimeRows(grid);
    buildRemainderRows(grid);
    // The stretching item stands in a row below the last used one, 7, takes up spare height and
    // keeps the form at the top.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 12, 1);
}

void BalanceHandlingConfigurationEditor::buildDayOffRows(QGridLayout* grid)
{
    convertToDayOffCheckbox = named<QCheckBox>(this, "convertToDayOffCheckbox");
    convertToDayOffCheckbox->setText(tr("Convert to extra day-off"));
    grid->addWidget(convertToDayOffCheckbox, 0, 0, 1, 2);
    dayOffTypeComboBox = named<QComboBox>(this, "dayOffTypeComboBox");
    dayOffTypeComboBox->setMinimumWidth(150);
    dayOffTypeComboBox->setAccessibleName(tr("Day-off type"));
    grid->addWidget(dayOffTypeComboBox, 0, 2);
    grid->addItem(new QSpacerItem(40, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);

    // A fixed 21 pixels in the first column indent the dependent rows below their check box.
    grid->addItem(new QSpacerItem(21, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
    auto* unitRow = new QHBoxLayout();
    unitRow->setObjectName(QStringLiteral("coversionUnitLayout"));
    auto* prefix = label(this, "dayOffUnitPrefixLabel", tr("Every"));
    unitRow->addWidget(prefix);
    dayOffUnitSpinBox = secondsSpinBox(this, "dayOffUnitSpinBox", tr("Balance converted per unit"));
    prefix->setBuddy(dayOffUnitSpinBox);
    unitRow->addWidget(dayOffUnitSpinBox);
    // The %1 stands only until setUpDayOff() sets the real text.
    dayOffUnitLabel =
        label(this, "dayOffUnitLabel", tr("balance will be converted to day-off as increasing its yearly limit by %1"));
    unitRow->addWidget(dayOffUnitLabel, 1);
    grid->addLayout(unitRow, 1, 1, 1, 4);

    maxDayOffsCheckBox = named<QCheckBox>(this, "maxDayOffsCheckBox");
    maxDayOffsCheckBox->setText(tr("Maximum day-offs converted"));
    grid->addWidget(maxDayOffsCheckBox, 2, 1);
    maxDayOffsSpinbox = named<QSpinBox>(this, "maxDayOffsSpinbox");
    maxDayOffsSpinbox->setMinimumWidth(100);
    // QSpinBox stops at 99 by default; setUpDayOff() raises this again for hours.
    maxDayOffsSpinbox->setMaximum(MaxDays);
    maxDayOffsSpinbox->setAccessibleName(tr("Maximum day-offs converted"));
    grid->addWidget(maxDayOffsSpinbox, 2, 2);
}

void BalanceHandlingConfigurationEditor::buildOvertimeRows(QGridLayout* grid)
{
    convertToOvertimeCheckbox = named<QCheckBox>(this, "convertToOvertimeCheckbox");
    convertToOvertimeCheckbox->setText(tr("Convert to overtime"));
    grid->addWidget(convertToOvertimeCheckbox, 3, 0, 1, 2);
    convertOvertimeComboBox = named<QComboBox>(this, "convertOvertimeComboBox");
    convertOvertimeComboBox->setMinimumWidth(150);
    convertOvertimeComboBox->setAccessibleName(tr("Overtime type"));
    grid->addWidget(convertOvertimeComboBox, 3, 2);
    // A starting text; populateOvertime() and writeOvertime() put the type's own allowance here.
    overtimePercentageLabel = label(this, "overtimePercentageLabel", tr("(50%)"));
    grid->addWidget(overtimePercentageLabel, 3, 3);
    overtimeConversionUnitLabel =
        label(this, "overtimeConversionUnitLabel", tr("Remaining balance will be converted to %1"));
    grid->addWidget(overtimeConversionUnitLabel, 4, 1, 1, 4);
    maxConvertToOvertimeCheckbox = named<QCheckBox>(this, "maxConvertToOvertimeCheckbox");
    maxConvertToOvertimeCheckbox->setText(tr("Maximum overtime converted"));
    grid->addWidget(maxConvertToOvertimeCheckbox, 5, 1);
    maxOvertimeSpinBox = secondsSpinBox(this, "maxOvertimeSpinBox", tr("Maximum overtime converted"));
    grid->addWidget(maxOvertimeSpinBox, 5, 2);
}

void BalanceHandlingConfigurationEditor::buildRemainderRows(QGridLayout* grid)
{
    keepMiniumLabel = label(this, "keepMiniumLabel", tr("Keep minimum balance:"));
    grid->addWidget(keepMiniumLabel, 6, 0, 1, 2);
    keepMinimumSpinBox = secondsSpinBox(this, "keepMinimumSpinBox", tr("Keep minimum balance"));
    keepMiniumLabel->setBuddy(keepMinimumSpinBox);
    grid->addWidget(keepMinimumSpinBox, 6, 2);

    auto* titleRow = new QHBoxLayout();
    titleRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    remainingTimeLabel = label(this, "remainingTimeLabel", tr("Remaining Time"));
    titleRow->addWidget(remainingTimeLabel);
    // Left empty here; the constructor puts the info button in.
    remainingTimeInfoWrapper = new QVBoxLayout();
    remainingTimeInfoWrapper->setObjectName(QStringLiteral("remainingTimeInfoWrapper"));
    titleRow->addLayout(remainingTimeInfoWrapper);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(titleRow, 7, 0, 1, 2);

    auto* choiceRow = new QHBoxLayout();
    choiceRow->setObjectName(QStringLiteral("horizontalLayout"));
    rollOverBalanceRadioButton = named<QRadioButton>(this, "rollOverBalanceRadioButton");
    rollOverBalanceRadioButton->setText(tr("Roll over"));
    choiceRow->addWidget(rollOverBalanceRadioButton);
    choiceRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    discardBalanceRadioButton = named<QRadioButton>(this, "discardBalanceRadioButton");
    discardBalanceRadioButton->setText(tr("Discard"));
    // The choice shown until a configuration is read.
    discardBalanceRadioButton->setChecked(true);
    choiceRow->addWidget(discardBalanceRadioButton);
    choiceRow->addStretch(1);
    grid->addLayout(choiceRow, 7, 2, 1, 3);
}

void BalanceHandlingConfigurationEditor::setUpDayOff()
{
    uihelper::connectEnabled(
        convertToDayOffCheckbox,
        {dayOffTypeComboBox, dayOffUnitLabel, dayOffUnitSpinBox, maxDayOffsCheckBox, maxDayOffsSpinbox}, false);
    uihelper::connectEnabled(maxDayOffsCheckBox, maxDayOffsSpinbox, false);
    // The box then counts hours, which may run past 366.
    if (isHourBased())
        maxDayOffsSpinbox->setMaximum(MaxSeconds);
    dayOffUnitLabel->setText(tr("balance will be converted to %1").arg(unitName()));
    // The list must be filled before the connections below: the first item added becomes current,
    // and the signal for it would write that type into the configuration, as populating is not set
    // yet.
    fillDayOffTypes();

    // clicked comes only from the user, not from setChecked(), so populating cannot switch the
    // conversion on or off in the configuration.
    connect(convertToDayOffCheckbox, &QCheckBox::clicked, this, [this](bool checked) {
        if (!checked) {
            // Null is passed although the combo box keeps its entry, so checking the box again
            // brings back the same type.
            writeDayOff(nullptr);
            refreshDayOffText();
            return;
        }
        // The limit box is also tied to the outer check box, so without a maximum it is disabled
        // here again.
        if (!maxDayOffsCheckBox->isChecked())
            maxDayOffsSpinbox->setEnabled(false);
        writeDayOffSelection();
    });
    connect(dayOffTypeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &BalanceHandlingConfigurationEditor::writeDayOffSelection);
    connect(maxDayOffsSpinbox, qOverload<int>(&QSpinBox::valueChanged), this,
            &BalanceHandlingConfigurationEditor::writeDayOffSelection);
    connect(dayOffUnitSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &BalanceHandlingConfigurationEditor::writeDayOffSelection);
    // toggled also comes from setChecked(). Setting 0 sends valueChanged if the value differs, and
    // outside populate() that stores the limit 0, meaning no maximum.
    connect(maxDayOffsCheckBox, &QCheckBox::toggled, this, [this](bool checked) {
        if (!checked)
            maxDayOffsSpinbox->setValue(0);
    });
}

void BalanceHandlingConfigurationEditor::fillDayOffTypes()
{
    for (const auto& type : entityManager->getAll<db::DayOffType>(common::EntityQueryMethod::Current)) {
        // The conversion raises a type's yearly limit, so a type whose limit cannot be overridden
        // is not offered.
        if (!type->getCanOverrideLimit())
            continue;
        dayOffTypeComboBox->addItem(QIcon(common::CalendarIcon(type, false).toString()),
                                    common::Localizer::localize(type->getName(), QStringLiteral("Calendar")),
                                    type->getId());
    }
    // With NoType as its data the entry reads as no selection, so nothing is converted.
    if (dayOffTypeComboBox->count() == 0)
        dayOffTypeComboBox->addItem(tr("No suitable day off type"), NoType);
}

void BalanceHandlingConfigurationEditor::setUpOvertime()
{
    uihelper::connectEnabled(convertToOvertimeCheckbox,
                             {convertOvertimeComboBox, maxConvertToOvertimeCheckbox, maxOvertimeSpinBox}, false);
    uihelper::connectEnabled(maxConvertToOvertimeCheckbox, maxOvertimeSpinBox, false);
    // Before the connections, for the same reason as the day-off list: filling it must not write a
    // type.
    fillOvertimeTypes();

    // writeOvertime() with null also rewrites the texts, so unlike the day-off side no separate
    // refresh follows.
    connect(convertToOvertimeCheckbox, &QCheckBox::clicked, this, [this](bool checked) {
        if (!checked) {
            writeOvertime(nullptr);
            return;
        }
        if (!maxConvertToOvertimeCheckbox->isChecked())
            maxOvertimeSpinBox->setEnabled(false);
        writeOvertimeSelection();
    });
    connect(convertOvertimeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &BalanceHandlingConfigurationEditor::writeOvertimeSelection);
    connect(maxOvertimeSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &BalanceHandlingConfigurationEditor::writeOvertimeSelection);
    // Resetting the box to 0 stores the limit 0 through valueChanged, unless it was 0 already or
    // the form is being filled.
    connect(maxConvertToOvertimeCheckbox, &QCheckBox::toggled, this, [this](bool checked) {
        if (!checked)
            maxOvertimeSpinBox->setValue(0);
    });
}

void BalanceHandlingConfigurationEditor::fillOvertimeTypes()
{
    // Types of another kind are left out of the list.
    const common::Predicate overtime(common::Predicate::Equal, db::OvertimeType::Kind,
                                     QVariant::fromValue(db::OvertimeTypeKind::Overtime));
    for (const auto& type : entityManager->getMany<db::OvertimeType>(overtime, common::EntityQueryMethod::Current)) {
        convertOvertimeComboBox->addItem(common::Localizer::localize(type->getName(), QStringLiteral("Overtime")),
                                         type->getId());
    }
    if (convertOvertimeComboBox->count() > 0)
        return;
    convertOvertimeComboBox->addItem(tr("No suitable overtime type"), NoType);
    overtimePercentageLabel->clear();
}

void BalanceHandlingConfigurationEditor::setUpKeepMinimum()
{
    // Also while populating: the value written back is the stored one.
    connect(keepMinimumSpinBox, qOverload<int>(&QSpinBox::valueChanged), this, [this](int seconds) {
        if (!configuration)
            return;
        // Whole minutes are stored: 5400 seconds give 90, and 5430 give 90 as well.
        configuration->setKeepMinimumBalance(seconds / SecondsPerMinute);
        emit configChanged(configuration);
    });
}

void BalanceHandlingConfigurationEditor::setUpRemainder()
{
    const auto write = [this] {
        if (!canWrite())
            return;
        // Radio buttons with the same parent exclude each other, so one of them tells the choice.
        configuration->setRemainder(discardBalanceRadioButton->isChecked() ? db::RollingOptions::Discard
                                                                           : db::RollingOptions::RollOver);
        emit configChanged(configuration);
    };
    connect(rollOverBalanceRadioButton, &QRadioButton::clicked, this, write);
    connect(discardBalanceRadioButton, &QRadioButton::clicked, this, write);
}

void BalanceHandlingConfigurationEditor::setConfig(const ConfigPtr& config)
{
    // The object is shared with the caller and edited in place. With null the form keeps what it
    // shows and later edits are not written.
    configuration = config;
    populate();
}

void BalanceHandlingConfigurationEditor::setDayOffUnit(db::DayOffLimitCorrectionUnit unit)
{
    // The number in the limit box stays, and the configuration is not written here; a later write
    // reads the number in the new unit.
    dayOffUnit = unit;
    refreshDayOffText();
    // The enum's description is the translation key; without a translation it is shown as it is.
    const QString description =
        QCoreApplication::translate("Enum: DayOffLimitCorrectionUnit", db::getDescription(unit).toUtf8().constData());
    maxDayOffsSpinbox->setSuffix(QStringLiteral(" %1").arg(description.toLower()));
}

void BalanceHandlingConfigurationEditor::populate()
{
    // The minimum balance emits configChanged while the form is filled, so a receiver may call
    // back into setConfig(); the flag stops a second filling inside the first.
    if (populating || !configuration)
        return;
    populating = true;
    dayOffUnitLabel->setText(tr("balance will be converted to %1").arg(unitName()));
    populateDayOff();
    populateOvertime();
    // A value other than Discard selects roll over.
    const bool discard = configuration->getRemainder() == db::RollingOptions::Discard;
    (discard ? discardBalanceRadioButton : rollOverBalanceRadioButton)->setChecked(true);
    keepMinimumSpinBox->setValue(configuration->getKeepMinimumBalance() * SecondsPerMinute);
    // With populating still set these two only refresh the texts; clearing the flag earlier would
    // let them write the configuration.
    writeDayOffSelection();
    writeOvertimeSelection();
    populating = false;
}

void BalanceHandlingConfigurationEditor::populateDayOff()
{
    const auto type = configuration->getConvertDayOffType(common::EntityQueryMethod::Current);
    convertToDayOffCheckbox->setChecked(bool(type));
    // Without a type the unit and limit are not read at all, whatever they hold.
    if (!type)
        return;
    // If the stored type is not offered, nothing is selected and getSelectedDayOffType() answers
    // null; the configuration still keeps its type while populating.
    selectId(dayOffTypeComboBox, type->getId());
    dayOffUnitSpinBox->setValue(configuration->getDayOffConversionUnit() * SecondsPerMinute);
    const int limit = configuration->getDayOffConversionLimit();
    // Limits in hours are stored as minutes: 180 shows as 3, and a part hour is dropped, so 90
    // shows as 1.
    if (isHourBased())
        maxDayOffsSpinbox->setValue(limit / MinutesPerHour);
    else if (dayOffUnit == db::DayOffLimitCorrectionUnit::Days)
        maxDayOffsSpinbox->setValue(limit);
    // Both 0 and -1 mean no maximum.
    maxDayOffsCheckBox->setChecked(limit > 0);
    // Comes last, since checking the outer box above may have enabled it.
    if (!maxDayOffsCheckBox->isChecked())
        maxDayOffsSpinbox->setEnabled(false);
}

void BalanceHandlingConfigurationEditor::populateOvertime()
{
    const auto type = configuration->getConvertOvertimeType(common::EntityQueryMethod::Current);
    convertToOvertimeCheckbox->setChecked(bool(type));
    if (!type)
        return;
    selectId(convertOvertimeComboBox, type->getId());
    overtimePercentageLabel->setText(QStringLiteral("(%1%)").arg(type->getAllowance()));
    const int limit = configuration->getOvertimeConversionLimit();
    // A stored limit of 120 minutes becomes 7200 seconds, shown as two hours.
    maxOvertimeSpinBox->setValue(limit * SecondsPerMinute);
    maxConvertToOvertimeCheckbox->setChecked(limit > 0);
    if (!maxConvertToOvertimeCheckbox->isChecked())
        maxOvertimeSpinBox->setEnabled(false);
}

// Loads the type anew by the id in the combo box; with no selection or the placeholder entry the
// answer is null.
std::shared_ptr<db::DayOffType> BalanceHandlingConfigurationEditor::getSelectedDayOffType() const
{
    const int id = idOf(dayOffTypeComboBox);
    return id == NoType ? nullptr : entityManager->getById<db::DayOffType>(id, common::EntityQueryMethod::Current);
}

std::shared_ptr<db::OvertimeType> BalanceHandlingConfigurationEditor::getSelectedOvertimeType() const
{
    const int id = idOf(convertOvertimeComboBox);
    return id == NoType ? nullptr : entityManager->getById<db::OvertimeType>(id, common::EntityQueryMethod::Current);
}

bool BalanceHandlingConfigurationEditor::isDayOffChecked() const
{
    return convertToDayOffCheckbox->isChecked();
}

bool BalanceHandlingConfigurationEditor::isOvertimeChecked() const
{
    return convertToOvertimeCheckbox->isChecked();
}

QWidget* BalanceHandlingConfigurationEditor::getDayOffSpinBox() const
{
    // This is the combo box with the types, not a spin box.
    return dayOffTypeComboBox;
}

QWidget* BalanceHandlingConfigurationEditor::getOvertimeSpinBox() const
{
    return convertOvertimeComboBox;
}

bool BalanceHandlingConfigurationEditor::isHourBased() const
{
    // A unit other than Hours is treated as days in the texts and when writing.
    return dayOffUnit == db::DayOffLimitCorrectionUnit::Hours;
}

QString BalanceHandlingConfigurationEditor::unitName() const
{
    return isHourBased() ? tr("1 hour") : tr("1 day");
}

bool BalanceHandlingConfigurationEditor::canWrite() const
{
    // The day-off, overtime and remainder writes ask this first; the minimum balance checks only
    // for a configuration.
    return !populating && configuration;
}

// Serves three signals and reads the controls afresh, so the signals' arguments are not needed.
void BalanceHandlingConfigurationEditor::writeDayOffSelection()
{
    writeDayOff(getSelectedDayOffType());
    refreshDayOffText();
}

void BalanceHandlingConfigurationEditor::writeDayOff(const std::shared_ptr<db::DayOffType>& type)
{
    if (!canWrite())
        return;
    if (!type) {
        // Cleared only if there is a current relation to remove.
        if (configuration->getConvertDayOffTypeCount(common::ConstantPredicate::All, common::RelationQueryMethod::All,
                                                     common::EntityQueryMethod::Current)
            > 0)
            configuration->clearConvertDayOffType();
        configuration->setDayOffConversionLimit(Off);
        configuration->setDayOffConversionUnit(Off);
        return;
    }
    configuration->setOrReplaceConvertDayOffType(type);
    configuration->setDayOffConversionUnit(dayOffUnitSpinBox->value() / SecondsPerMinute);
    // A 2 is stored as 120 when hours are counted, and as 2 for days.
    configuration->setDayOffConversionLimit(maxDayOffsSpinbox->value() * (isHourBased() ? MinutesPerHour : 1));
    emit configChanged(configuration);
}

void BalanceHandlingConfigurationEditor::refreshDayOffText()
{
    const auto type = getSelectedDayOffType();
    if (!type) {
        dayOffUnitLabel->setText(tr("balance will not be converted, since there is no valid day off type"));
        return;
    }
    // Passing both texts to one arg() call keeps a %2 inside a type's name from being replaced.
    dayOffUnitLabel->setText(
        tr("balance will be converted to %1 as increasing its yearly limit by %2")
            .arg(common::Localizer::localize(type->getName(), QStringLiteral("Calendar")), unitName()));
}

void BalanceHandlingConfigurationEditor::writeOvertimeSelection()
{
    writeOvertime(getSelectedOvertimeType());
}

void BalanceHandlingConfigurationEditor::writeOvertime(const std::shared_ptr<db::OvertimeType>& type)
{
    // Filling the form never changes the configuration, not even when its
    // type is not offered.
    if (canWrite()) {
        if (type) {
            configuration->setOrReplaceConvertOvertimeType(type);
            configuration->setOvertimeConversionLimit(maxOvertimeSpinBox->value() / SecondsPerMinute);
            emit configChanged(configuration);
        } else {
            if (configuration->getConvertOvertimeTypeCount(common::ConstantPredicate::All,
                                                           common::RelationQueryMethod::All,
                                                           common::EntityQueryMethod::Current)
                > 0)
                configuration->clearConvertOvertimeType();
            configuration->setOvertimeConversionLimit(Off);
        }
    }
    // The texts follow the selection even when nothing was written, which is how populate()
    // refreshes them.
    if (!type) {
        overtimeConversionUnitLabel->setText(
            tr("Remaining balance will not be converted to overtime, since there is no valid type."));
        overtimePercentageLabel->clear();
        return;
    }
    overtimeConversionUnitLabel->setText(
        tr("Remaining balance will be converted to %1")
            .arg(common::Localizer::localize(type->getName(), QStringLiteral("Overtime"))));
    // An allowance of 50 reads (50%).
    overtimePercentageLabel->setText(QStringLiteral("(%1%)").arg(type->getAllowance()));
}

} // namespace sarvik::client
