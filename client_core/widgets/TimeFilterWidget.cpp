/*
 * Lets the user pick a start and an end, each behind its own check box, or a relative interval,
 * and converts that choice to and from a saved filter. The check boxes are the state: the range
 * and the saved filter are read from them and their editors at each call. A toggled box runs a
 * handler that clears the boxes of the other kind and then emits filterChanged. While a handler
 * does so, the updating flag makes the handlers of the cleared boxes return at once, so one click
 * gives one announcement.
 */
#include "widgets/TimeFilterWidget.h"

#include "ui_TimeFilterWidget.h"

#include "calendar/BasicReportsHelper.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/dto/RelativeInterval.h"
#include "sarvik/db/SavedFilterFilter.h"

#include <QScopedValueRollback>

namespace sarvik::client {

TimeFilterWidget::TimeFilterWidget(QWidget* parent, common::RelativeDateFilters filters)
    : QWidget(parent), ui(std::make_unique<Ui::TimeFilterWidget>())
{
    ui->setupUi(this);
    for (QDateTimeEdit* edit : {ui->eventsFrom, ui->eventsTo}) {
        edit->setDisplayFormat(common::DateTimeFormats::defaultDateTimeFormat);
        edit->setEnabled(false);
    }
    // The edits start with the whole current year: in 2023 they hold 1 January 2023 and 1 January
    // 2024. They count only once their box is checked.
    const int year = QDate::currentDate().year();
    ui->eventsFrom->setDate(QDate(year, 1, 1));
    ui->eventsTo->setDate(QDate(year + 1, 1, 1));
    BasicReportsHelper::addRelativeFilterToComboBox(ui->relativeDateComboBox, filters,
                                                    common::DateFilterRegion::PastOnly);

    // Connected last, so that the values set above announce nothing. The signal is toggled, not
    // clicked, because resetFilters and setUseRelativeTime change the boxes from code and rely on
    // the same handlers.
    connect(ui->relativeCheckbox, &QCheckBox::toggled, this, &TimeFilterWidget::onRelativeToggled);
    connect(ui->enableFrom, &QCheckBox::toggled, this,
            [this](bool checked) { onEnableToggled(checked, ui->eventsFrom); });
    connect(ui->enableTo, &QCheckBox::toggled, this, [this](bool checked) { onEnableToggled(checked, ui->eventsTo); });
    connect(ui->relativeDateComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TimeFilterWidget::filterChanged);
    // editingFinished comes when the user presses Enter or leaves the edit, so a half-typed date
    // is not announced. A date set from code does not raise it.
    connect(ui->eventsFrom, &QDateTimeEdit::editingFinished, this, &TimeFilterWidget::filterChanged);
    connect(ui->eventsTo, &QDateTimeEdit::editingFinished, this, &TimeFilterWidget::filterChanged);
}

TimeFilterWidget::~TimeFilterWidget()
{
    // QWidget's destructor closes a shown widget, which ends the date edits'
    // editing: their signals must not reach this widget once it is half gone.
    for (QObject* edit : {static_cast<QObject*>(ui->eventsFrom), static_cast<QObject*>(ui->eventsTo)})
        disconnect(edit, nullptr, this, nullptr);
}

int TimeFilterWidget::relativeValue() const
{
    // No current item reads as 0, the absolute "interval".
    return ui->relativeDateComboBox->currentData(Qt::UserRole).toInt();
}

QPair<QDateTime, QDateTime> TimeFilterWidget::getSelectedTimeRange() const
{
    if (ui->relativeCheckbox->isChecked()) {
        const common::RelativeInterval interval(relativeValue());
        const QTime midnight(0, 0);
        // With 14 May as the last day, the end is 15 May at 00:00, so the whole of 14 May lies
        // before it.
        return {QDateTime(interval.getRelativeStartDate(QDate()), midnight, Qt::LocalTime),
                QDateTime(interval.getRelativeEndDate(QDate()).addDays(1), midnight, Qt::LocalTime)};
    }
    return {ui->enableFrom->isChecked() ? ui->eventsFrom->dateTime() : QDateTime(),
            ui->enableTo->isChecked() ? ui->eventsTo->dateTime() : QDateTime()};
}

QDateTime TimeFilterWidget::getStartTime() const
{
    return getSelectedTimeRange().first;
}

QDateTime TimeFilterWidget::getEndTime() const
{
    return getSelectedTimeRange().second;
}

db::SavedFilterFilter TimeFilterWidget::serializeImpl() const
{
    db::SavedFilterFilter filter(0);
    if (ui->relativeCheckbox->isChecked()) {
        // The interval's number is kept, not its dates, so a filter loaded on a later day is
        // worked out anew from that number.
        filter.initDateSelection()->setRelativeDateSelection(relativeValue());
        return filter;
    }
    if (ui->enableFrom->isChecked())
        filter.initDateSelection()->setSelectedDateTimeFrom(ui->eventsFrom->dateTime());
    if (ui->enableTo->isChecked())
        filter.initDateSelection()->setSelectedDateTimeTo(ui->eventsTo->dateTime());
    return filter;
}

void TimeFilterWidget::resetFilters(const db::SavedFilterFilter& filter)
{
    const auto holder = filter.getDateSelection();
    if (holder.isNull())
        return;
    const db::SavedFilterFilter_DateSelection& dates = *holder;
    if (const std::optional<int> relative = dates.getRelativeDateSelection()) {
        ui->relativeCheckbox->setChecked(true);
        // An interval the combo box does not offer gives index -1, which clears the current item;
        // relativeValue then reads 0.
        ui->relativeDateComboBox->setCurrentIndex(ui->relativeDateComboBox->findData(*relative, Qt::UserRole));
    } else {
        ui->relativeCheckbox->setChecked(false);
        // The date first, so that the check box's announcement carries it.
        const std::optional<QDateTime> from = dates.getSelectedDateTimeFrom();
        if (from)
            ui->eventsFrom->setDateTime(*from);
        ui->enableFrom->setChecked(from.has_value());
        const std::optional<QDateTime> to = dates.getSelectedDateTimeTo();
        if (to)
            ui->eventsTo->setDateTime(*to);
        ui->enableTo->setChecked(to.has_value());
    }
    // A box that already had the wanted state emits no toggled signal, so its handler did not run;
    // the editors are matched to the boxes here in any case.
    enableEditors();
    ui->relativeDateComboBox->setEnabled(ui->relativeCheckbox->isChecked());
    // New dates under a box that was already checked have raised no signal so far; this announces
    // them. Listeners can hear several announcements during one reset, and the last one finds the
    // widget complete.
    if (!updating)
        emit filterChanged();
}

// Changes the combo box only; the relative box is left as it is, and setUseRelativeTime switches
// it.
void TimeFilterWidget::setRelativeTimeInterval(common::RelativeIntervals interval)
{
    const int index = ui->relativeDateComboBox->findData(int(interval), Qt::UserRole);
    if (index >= 0)
        ui->relativeDateComboBox->setCurrentIndex(index);
}

void TimeFilterWidget::setUseRelativeTime(bool useRelative)
{
    ui->relativeCheckbox->setChecked(useRelative);
}

void TimeFilterWidget::enableEditors()
{
    ui->eventsFrom->setEnabled(ui->enableFrom->isChecked());
    ui->eventsTo->setEnabled(ui->enableTo->isChecked());
}

void TimeFilterWidget::onRelativeToggled(bool checked)
{
    if (updating)
        return;
    if (checked) {
        const QScopedValueRollback<bool> quiet(updating, true);
        ui->enableFrom->setChecked(false);
        ui->enableTo->setChecked(false);
        // The handlers of the two boxes returned early under the flag, so their editors are
        // disabled here.
        enableEditors();
    }
    ui->relativeDateComboBox->setEnabled(checked);
    emit filterChanged();
}

void TimeFilterWidget::onEnableToggled(bool checked, QWidget* edit)
{
    if (updating)
        return;
    edit->setEnabled(checked);
    if (checked) {
        const QScopedValueRollback<bool> quiet(updating, true);
        // Only checking an end clears the relative box. Unchecking one leaves the other end alone,
        // so a range open on one side stays possible.
        ui->relativeCheckbox->setChecked(false);
    }
    emit filterChanged();
}

} // namespace sarvik::client
