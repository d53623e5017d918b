/*
 * Edits how often and from when a task runs, and shows the next date that results. The handlers
 * share one path: each writes its editor's value into the shared schedule and calls announce,
 * which recomputes the target date and emits scheduleSettingsChanged. setSchedule fills the
 * editors through these same handlers, and while no schedule is set they change nothing. Units
 * travel between the schedule and the combo box as numbers, kept as item data.
 */
#include "reports/ScheduleEditorWidget.h"

#include "entitymanager/EntityManager.h"
#include "helpers/ClientClock.h"
#include "helpers/uihelper.h"

#include "ui_ScheduleEditorWidget.h"

#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/db/EnumSupport.h"
#include "sarvik/db/ScheduledTask.h"

#include <QCoreApplication>

namespace sarvik::client {

namespace {

// The number of the unit that initUnits never offers.
constexpr int DisabledUnit = 100;

// The unit descriptions the entity library gives, for the catalogue.
[[maybe_unused]] constexpr const char* UnitDescriptions[] = {
    QT_TRANSLATE_NOOP("Enum: ScheduledTaskUnit", "Seconds"),
    QT_TRANSLATE_NOOP("Enum: ScheduledTaskUnit", "Minutes"),
    QT_TRANSLATE_NOOP("Enum: ScheduledTaskUnit", "Hours"),
    QT_TRANSLATE_NOOP("Enum: ScheduledTaskUnit", "Days"),
    QT_TRANSLATE_NOOP("Enum: ScheduledTaskUnit", "Weeks"),
    QT_TRANSLATE_NOOP("Enum: ScheduledTaskUnit", "Months"),
    QT_TRANSLATE_NOOP("Enum: ScheduledTaskUnit", "Years"),
    QT_TRANSLATE_NOOP("Enum: ScheduledTaskUnit", "Selected days"),
    QT_TRANSLATE_NOOP("Enum: ScheduledTaskUnit", "Disabled"),
};

// For other units the last-day box is unticked and disabled.
bool allowsLastDayOfMonth(int unit)
{
    return unit == int(db::ScheduledTaskUnit::Months) || unit == int(db::ScheduledTaskUnit::Years);
}

} // namespace

ScheduleEditorWidget::ScheduleEditorWidget(std::shared_ptr<EntityManager> entityManager, QWidget* parent,
                                           db::ScheduledTaskUnit smallestUnit)
    : QWidget(parent), ui(new Ui::ScheduleEditorWidget), entityManager(std::move(entityManager))
{
    ui->setupUi(this);
    uihelper::setStyleProperty({ui->startingPointLabel, ui->frequencyLabel}, "dialog-header", QStringLiteral("h3"));
    // The list is filled before the signals are connected, because adding the first entry already
    // changes the current index.
    initUnits(smallestUnit);
    initConnections();
}

ScheduleEditorWidget::~ScheduleEditorWidget()
{
    delete ui;
}

void ScheduleEditorWidget::initUnits(db::ScheduledTaskUnit smallestUnit)
{
    for (const db::ScheduledTaskUnit unit : db::getAllScheduledTaskUnitValues()) {
        const int value = db::toInt(unit);
        // Units are compared by number: with Days as smallestUnit, those numbered below Days are
        // missing from the list.
        if (value == DisabledUnit || value < db::toInt(smallestUnit))
            continue;
        const QByteArray description = db::getDescription(unit).toUtf8();
        ui->frequencyComboBox->addItem(QCoreApplication::translate("Enum: ScheduledTaskUnit", description.constData()),
                                       value);
    }
}

void ScheduleEditorWidget::initConnections()
{
    connect(ui->frequencySpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ScheduleEditorWidget::onFrequencyChanged);
    connect(ui->frequencyComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ScheduleEditorWidget::onUnitChanged);
    connect(ui->startDateTimeEdit, &QDateTimeEdit::dateTimeChanged, this,
            &ScheduleEditorWidget::onStartingPointChanged);
    connect(ui->lastDayOfMonthCheckBox, &QCheckBox::toggled, this, &ScheduleEditorWidget::onLastDayToggled);
}

// Each editor whose value changes writes it back as an edit would.
void ScheduleEditorWidget::setSchedule(const std::shared_ptr<db::ScheduledTask>& value)
{
    schedule = value;
    if (!schedule)
        return;
    // Read before the editors are touched, because their handlers write to this same schedule. If
    // the box was ticked, moving the list from Months to Days unticks it and stores false before
    // the later lines run.
    const int unit = db::toInt(schedule->getUnit());
    const bool lastDay = schedule->getLastDayOfMonth();
    const QDateTime start = schedule->getBaseDateTime();
    ui->frequencySpinBox->setValue(schedule->getFrequency());
    ui->frequencyComboBox->setCurrentIndex(ui->frequencyComboBox->findData(unit));
    ui->startDateTimeEdit->setDateTime(start);
    ui->lastDayOfMonthCheckBox->setChecked(lastDay);
    // Needed because onUnitChanged does not run when the list already shows this unit. It follows
    // setChecked, so that a stored last-day mark the unit does not allow is taken out again.
    allowLastDayOfMonth(unit);
}

void ScheduleEditorWidget::setAdditionalInfo(const QString& value)
{
    additionalInfo = value;
    // Refreshes the label without emitting scheduleSettingsChanged; with no schedule the text
    // waits for the next refresh.
    if (schedule)
        updateNextDateTime();
}

void ScheduleEditorWidget::onFrequencyChanged(int frequency)
{
    if (!schedule)
        return;
    schedule->setFrequency(frequency);
    announce();
}

// No entry (a unit not offered) leaves the schedule's unit as it is.
void ScheduleEditorWidget::onUnitChanged()
{
    if (!schedule || ui->frequencyComboBox->currentIndex() < 0)
        return;
    const int unit = ui->frequencyComboBox->currentData().toInt();
    // Set before allowLastDayOfMonth, which may untick the box and so announce by itself; the date
    // computed then already uses the new unit. Going from Months to Days with the box ticked emits
    // the signal twice.
    schedule->setUnit(db::intToScheduledTaskUnit(unit));
    allowLastDayOfMonth(unit);
    announce();
}

void ScheduleEditorWidget::onStartingPointChanged(const QDateTime& start)
{
    if (!schedule)
        return;
    schedule->setBaseDateTime(start);
    schedule->setTargetDateTime(start);
    announce();
}

void ScheduleEditorWidget::onLastDayToggled(bool lastDay)
{
    if (!schedule)
        return;
    schedule->setLastDayOfMonth(lastDay);
    announce();
}

void ScheduleEditorWidget::allowLastDayOfMonth(int unit)
{
    const bool allowed = allowsLastDayOfMonth(unit);
    if (!allowed)
        ui->lastDayOfMonthCheckBox->setChecked(false);
    ui->lastDayOfMonthCheckBox->setEnabled(allowed);
}

// Dereferences schedule, so callers check it first.
void ScheduleEditorWidget::updateNextDateTime()
{
    const QDateTime next = common::DateTimeHelper::getNextScheduledDateTime(
        ClientClock::now(), schedule->getBaseDateTime(), schedule->getFrequency(), db::toInt(schedule->getUnit()),
        schedule->getLastDayOfMonth(), schedule->getWeekdays(), entityManager);
    // An invalid date is stored as well, and the label then says Never.
    schedule->setTargetDateTime(next);
    const QString shown = next.isValid() ? next.toString(QStringLiteral("yyyy.MM.dd. (hh:mm)")) : tr("Never");
    ui->nextLabel->setText(tr("Next sending %1 %2").arg(shown, additionalInfo));
}

void ScheduleEditorWidget::announce()
{
    // Refreshed first, so that receivers get the schedule with its new target date.
    updateNextDateTime();
    emit scheduleSettingsChanged(schedule);
}

} // namespace sarvik::client
