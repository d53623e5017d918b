/*
 * Keeps the page's date widgets consistent with each other and passes the range they describe to
 * the event model. trackChanges() works on the widgets alone: it keeps the lower bound from
 * passing the upper one, lets a relative interval and fixed dates exclude each other, and reports
 * changes through a callback. The other handlers read the widgets and set the model's two bounds,
 * each a date plus a switch. Where a handler also returns to the first page, it holds the model's
 * collecting back until all is set. setTableModel() has to come before those handlers, which use
 * the model without a null test.
 */
#include "pages/EventListTimeRange.h"

#include "ui_AbstractEventListPage.h"

#include "helpers/ClientClock.h"
#include "helpers/DateRangeControls.h"
#include "pages/EventListTableModel.h"

#include "sarvik/common/dto/RelativeInterval.h"

#include <QDateTimeEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace sarvik::client::core {

namespace {

// A box with a calendar popup draws as an editable combo box: its text
// field is what the arrow and the frame leave.
int widthForWholeDates(QDateTimeEdit* box)
{
    // Applies the style and its font first; measuring earlier could use a font the box does not
    // end up with.
    box->ensurePolished();
    int text = 0;
    // Month and weekday names differ in width, so each month is measured. Day 28 exists in all of
    // them and has two digits, like the hour, minute and second chosen.
    for (int month = 1; month <= 12; ++month) {
        const QDateTime widest(QDate(2000, month, 28), QTime(23, 58, 58));
        text =
            std::max(text, box->fontMetrics().horizontalAdvance(box->locale().toString(widest, box->displayFormat())));
    }
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    // Set after initFrom(), which fills in the box's present rectangle. The 1000 is only a roomy
    // trial width and cancels out below: if the style leaves a field of 970, arrow and frame take
    // 30, and a text of 120 needs 120 + 5 + 30 = 155.
    option.rect = QRect(0, 0, 1000, box->sizeHint().height());
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // A line edit keeps two pixels each side of its text, and one for the cursor.
    return text + 5 + option.rect.width() - field.width();
}

} // namespace

EventListTimeRange::EventListTimeRange(Ui::AbstractEventListPage* ui, std::function<void()> goToFirstPage,
                                       std::function<void()> dateChanged)
    : ui(ui), goToFirstPage(std::move(goToFirstPage)), markDateChanged(std::move(dateChanged))
{
}

void EventListTimeRange::setTableModel(EventListTableModel* model)
{
    eventModel = model;
}

void EventListTimeRange::fitBoxesToTheirDates()
{
    for (QDateTimeEdit* box : {ui->eventsFrom, ui->eventsTo})
        box->setMinimumWidth(widthForWholeDates(box));
}

// The connections end with context, but the lambdas use this object, so it must live at least as
// long as context or the widgets do.
void EventListTimeRange::trackChanges(QObject* context)
{
    QObject::connect(ui->enableFrom, &QCheckBox::toggled, context, [this](bool checked) {
        // The bound being switched gives way to the one already active: with To on at 10:00 and
        // From at 12:00, ticking From moves it back to 10:00. Without this the range would start
        // out reversed.
        if (ui->enableTo->isChecked() && ui->eventsTo->dateTime() < ui->eventsFrom->dateTime())
            ui->eventsFrom->setDateTime(ui->eventsTo->dateTime());
        ui->eventsFrom->setEnabled(checked);
        // Fixed dates and a relative interval exclude each other. This cannot loop, because
        // unticking the relative box leaves the two date switches alone.
        if (checked)
            ui->relativeCheckbox->setChecked(false);
        markDateChanged();
    });
    QObject::connect(ui->enableTo, &QCheckBox::toggled, context, [this](bool checked) {
        if (ui->enableFrom->isChecked() && ui->eventsTo->dateTime() < ui->eventsFrom->dateTime())
            ui->eventsTo->setDateTime(ui->eventsFrom->dateTime());
        ui->eventsTo->setEnabled(checked);
        if (checked)
            ui->relativeCheckbox->setChecked(false);
        markDateChanged();
    });
    QObject::connect(ui->eventsFrom, &QDateTimeEdit::dateTimeChanged, context, [this] {
        // While editing, the box being edited wins and pushes the other along: From set to 12:00
        // moves an active To from 10:00 to 12:00. That fires the handler of To, which finds the
        // bounds equal and moves nothing more.
        if (ui->enableTo->isChecked() && ui->eventsTo->dateTime() < ui->eventsFrom->dateTime())
            ui->eventsTo->setDateTime(ui->eventsFrom->dateTime());
        markDateChanged();
    });
    QObject::connect(ui->eventsTo, &QDateTimeEdit::dateTimeChanged, context, [this] {
        if (ui->enableFrom->isChecked() && ui->eventsTo->dateTime() < ui->eventsFrom->dateTime())
            ui->eventsFrom->setDateTime(ui->eventsTo->dateTime());
        markDateChanged();
    });
    QObject::connect(ui->relativeCheckbox, &QCheckBox::toggled, context, [this](bool checked) {
        ui->relativeDateComboBox->setEnabled(checked);
        // Unticking does not bring the fixed dates back; both switches stay off until the user
        // sets them.
        if (checked) {
            ui->enableFrom->setChecked(false);
            ui->enableTo->setChecked(false);
        }
        markDateChanged();
    });
    QObject::connect(ui->relativeDateComboBox, qOverload<int>(&QComboBox::currentIndexChanged), context,
                     [this] { markDateChanged(); });
}

void EventListTimeRange::onDateFiltersChanged()
{
    // A bound left unset stays an invalid QDateTime, and its validity becomes the model's switch
    // at the end. With no box ticked both bounds are therefore switched off.
    QDateTime minimum, maximum;
    if (ui->relativeCheckbox->isChecked()) {
        const common::RelativeInterval interval(ui->relativeDateComboBox->currentData().toInt());
        const QDate today = ClientClock::now().date();
        const QDate start = interval.getRelativeStartDate(today);
        const QDate end = interval.getRelativeEndDate(today);
        if (start.isValid())
            minimum = QDateTime(start, QTime(0, 0), Qt::LocalTime);
        // The end date counts in full, so the bound is the midnight after it: an end of 14 March
        // gives 15 March, 00:00. An invalid start or end leaves that side open.
        if (end.isValid())
            maximum = QDateTime(end.addDays(1), QTime(0, 0), Qt::LocalTime);
    } else {
        if (ui->enableFrom->isChecked())
            minimum = ui->eventsFrom->dateTime();
        if (ui->enableTo->isChecked())
            maximum = ui->eventsTo->dateTime();
    }
    eventModel->setFilterMinimumDate(minimum);
    eventModel->setFilterMaximumDate(maximum);
    eventModel->enableFilterMinimumDate(minimum.isValid());
    eventModel->enableFilterMaximumDate(maximum.isValid());
}

void EventListTimeRange::onFromDateTimeChanged()
{
    // Each model setter may start a load of its own, so collecting is off until the end and one
    // load covers all changes. Restoring the earlier state, rather than plain true, keeps a
    // caller's own pause in force.
    const bool collecting = eventModel->getLayoutRefresh();
    eventModel->enableCollect(false);
    // While a relative interval is active the bounds in the model belong to it, and the date in
    // the disabled box must not replace them.
    if (!ui->relativeCheckbox->isChecked()) {
        eventModel->setFilterMinimumDate(ui->eventsFrom->dateTime());
        eventModel->enableFilterMinimumDate(ui->enableFrom->isChecked());
    }
    goToFirstPage();
    eventModel->enableCollect(collecting);
}

void EventListTimeRange::onToDateTimeChanged()
{
    const bool collecting = eventModel->getLayoutRefresh();
    eventModel->enableCollect(false);
    if (!ui->relativeCheckbox->isChecked()) {
        eventModel->setFilterMaximumDate(ui->eventsTo->dateTime());
        eventModel->enableFilterMaximumDate(ui->enableTo->isChecked());
    }
    // Called before collecting resumes, so that a paging change made by the callback falls into
    // the same load as the new date.
    goToFirstPage();
    eventModel->enableCollect(collecting);
}

void EventListTimeRange::onEnableFrom(bool enabled)
{
    // The box's enabled state doubles as the record of what was applied last, so a repeated call
    // neither reloads nor leaves the current page.
    if (enabled == ui->eventsFrom->isEnabled())
        return;
    const bool collecting = eventModel->getLayoutRefresh();
    eventModel->enableCollect(false);
    ui->eventsFrom->setEnabled(enabled);
    eventModel->enableFilterMinimumDate(enabled);
    // The model may still hold another date, such as the start of a relative interval, so
    // switching on also hands over the one in the box.
    if (enabled)
        eventModel->setFilterMinimumDate(ui->eventsFrom->dateTime());
    goToFirstPage();
    eventModel->enableCollect(collecting);
}

void EventListTimeRange::onEnableTo(bool enabled)
{
    if (enabled == ui->eventsTo->isEnabled())
        return;
    const bool collecting = eventModel->getLayoutRefresh();
    eventModel->enableCollect(false);
    ui->eventsTo->setEnabled(enabled);
    eventModel->enableFilterMaximumDate(enabled);
    if (enabled)
        eventModel->setFilterMaximumDate(ui->eventsTo->dateTime());
    goToFirstPage();
    eventModel->enableCollect(collecting);
}

void EventListTimeRange::setFirstFilter()
{
    // The switches go off before the dates change. With one still on, the handlers from
    // trackChanges() could move one date box while the other is being set.
    for (QCheckBox* box : {ui->enableFrom, ui->enableTo, ui->relativeCheckbox, ui->onlyWithRecordings, ui->onlyAlerts})
        box->setChecked(false);
    const QDateTime now = ClientClock::now();
    // The boxes offer the last day as a starting point, such as 14 March 14:30 to 15 March 14:30,
    // but with both switches off it does not restrict the list yet.
    ui->eventsFrom->setDateTime(now.addDays(-1));
    ui->eventsTo->setDateTime(now);
    // The model is told directly, since a widget that already had its new value sends no change
    // signal.
    eventModel->setFilterMinimumDate(ui->eventsFrom->dateTime());
    eventModel->enableFilterMinimumDate(ui->enableFrom->isChecked());
    eventModel->setFilterMaximumDate(ui->eventsTo->dateTime());
    eventModel->enableFilterMaximumDate(ui->enableTo->isChecked());
}

DateRangeControls EventListTimeRange::dateRange() const
{
    // Hands out pointers to the page's own widgets, not a copy of their values, so the result is
    // usable only while the page exists. The order has to match DateRangeControls.
    return {ui->relativeCheckbox, ui->relativeDateComboBox, ui->enableFrom, ui->eventsFrom, ui->enableTo, ui->eventsTo};
}

} // namespace sarvik::client::core
