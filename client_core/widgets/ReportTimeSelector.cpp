/*
 * Turns the state of a combo box, two radio buttons and several date editors into one report
 * period. The combo box mixes two kinds of entry, told apart by the type of their data: an int for
 * a relative interval and a QDate for a year or month. Nothing about the chosen period is cached:
 * the getters read the widgets at each call, starting from the checked radio button. The date
 * editors exist in pairs, with and without time, which are kept on the same dates, and the
 * updating flag silences the handlers while code writes to them.
 */
#include "widgets/ReportTimeSelector.h"

#include "CoreLogging.h"
#include "ui_ReportTimeSelector.h"

#include "helpers/uihelper.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/common/dto/RelativeInterval.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/SavedFilterFilter_DateSelection.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

namespace sarvik::client {

using common::RelativeDateFilters;
using common::RelativeInterval;

namespace {

bool listsYears(RelativeDateFilters mode)
{
    return mode == RelativeDateFilters::Yearly || mode == RelativeDateFilters::MonthlyAndYearly;
}

// MonthlyAndYearly counts here and in listsYears, so one combo box can hold both kinds. Year
// entries are then known by day 1 and month entries by DefaultDayValue.
bool listsMonths(RelativeDateFilters mode)
{
    return mode == RelativeDateFilters::Monthly || mode == RelativeDateFilters::DailyAndMonthly
        || mode == RelativeDateFilters::MonthlyAndYearly;
}

QDate firstOfMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}

QDate lastOfMonth(const QDate& date)
{
    // Going through the first of the next month avoids any table of month lengths: 10 February
    // 2024 becomes 1 February, 1 March, then 29 February.
    return firstOfMonth(date).addMonths(1).addDays(-1);
}

QDate latestOf(common::DateFilterRegion region, const QDate& today)
{
    return region == common::DateFilterRegion::IncludeFuture ? today.addMonths(6) : today;
}

void setDatePart(QDateTimeEdit* edit, const QDate& date)
{
    // Keeps the time already in the editor, so that copying a date across does not wipe out a time
    // the user entered.
    edit->setDateTime(QDateTime(date, edit->time()));
}

} // namespace

ReportTimeSelector::ReportTimeSelector(const QDateTime& reference, RelativeDateFilters mode,
                                       common::DateFilterRegion region, std::optional<QDate> earliest,
                                       std::optional<QDate> latest, QWidget* parent, bool relativeIntervals)
    : QWidget(parent), ui(new Ui::ReportTimeSelector), mode(mode)
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->selectedTimeHeader, "dialog-header", QStringLiteral("h3"), true);
    if (relativeIntervals) {
        // The interval is stored as an int, and that type is what later separates it from the year
        // and month entries.
        for (const auto interval : RelativeInterval::getRelativeFilters(mode, region)) {
            const RelativeInterval relative(interval);
            ui->relativeSelectorComboBox->addItem(
                QCoreApplication::translate("Relative date filters", relative.toString().toUtf8().constData()),
                relative.toInt());
        }
    }
    const QDate base = reference.isValid() ? reference.date() : QDate(2017, 1, 1);
    if (listsYears(mode))
        fillYears(base, region, earliest, latest);
    if (listsMonths(mode))
        fillMonths(base, region, earliest, latest);
    datePair = !timeIncluded;
    applyVisibility();
    uihelper::connectEnabled(ui->relativeRadioButton, ui->relativeSelectorComboBox, false);
    uihelper::connectEnabled(ui->specificRadioButton, ui->everyDateWrapper, false);
    ui->relativeRadioButton->setChecked(true);
    ui->everyDateWrapper->setEnabled(false);
    const QDate today = QDate::currentDate();
    // Daily mode starts on yesterday, the others on the whole current month. This runs before
    // connectEditors, so neither filling the list nor these first values announce a change.
    setSpecificDate(mode == RelativeDateFilters::Daily ? today.addDays(-1) : today);
    // Without keyboard tracking, dateChanged waits until typing is finished instead of firing for
    // half-typed dates.
    ui->dateSelector->setKeyboardTracking(false);
    connectEditors();
}

ReportTimeSelector::~ReportTimeSelector()
{
    delete ui;
}

void ReportTimeSelector::fillYears(const QDate& base, common::DateFilterRegion region, std::optional<QDate> earliest,
                                   std::optional<QDate> latest)
{
    const QDate today = QDate::currentDate();
    QDate first = earliest.value_or(base.addYears(-1));
    // Without an explicit start the list goes back at least six years. With base and today both 10
    // May 2024, first is 10 May 2023; six years on is past today, so it becomes 10 May 2018 and
    // the years 2024 to 2018 are listed. An older base is kept as it is.
    if (!earliest && today < first.addYears(6))
        first = today.addYears(-6);
    const QDate last = latest.value_or(latestOf(region, today));
    // Whole years are listed, whatever the days of the ends.
    for (int year = last.year(); year >= first.year(); --year)
        ui->relativeSelectorComboBox->addItem(QString::number(year), QDate(year, 1, 1));
    earliestListDate = first;
    latestListDate = last;
}

void ReportTimeSelector::fillMonths(const QDate& base, common::DateFilterRegion region, std::optional<QDate> earliest,
                                    std::optional<QDate> latest)
{
    const QDate today = QDate::currentDate();
    QDate first = earliest.value_or(base.addMonths(-1));
    // The same rule in months: with base and today both 10 May 2024, first moves from 10 April to
    // 10 November 2023, giving seven entries from May back to November.
    if (!earliest && today < first.addMonths(6))
        first = today.addMonths(-6);
    const QDate last = latest.value_or(latestOf(region, today));
    const QLocale locale = common::Localizer::getCurrentLocale();
    // Whole months are listed, whatever the days of the ends.
    for (QDate e = firstOfMonth(last); !(e < firstOfMonth(first)); e = e.addMonths(-1)) {
        // Day 15 marks a month entry; with day 1, January could not be told from its year, and
        // endDate would return a whole year.
        const QDate month(e.year(), e.month(), DefaultDayValue);
        ui->relativeSelectorComboBox->addItem(locale.toString(month, QStringLiteral("yyyy. MMMM")), month);
    }
    // When the mode lists both kinds, these replace the bounds set by fillYears, so
    // restoreFromFilter tests against those of the months.
    earliestListDate = first;
    latestListDate = last;
}

void ReportTimeSelector::connectEditors()
{
    connect(ui->dateSelector, &QDateEdit::dateChanged, this, [this] { checkChange(); });
    connect(ui->startDate, &QDateEdit::dateChanged, this, [this] {
        // A refused period is mended by moving the other end: to start plus rangeLimit, or onto
        // the start itself when the limit is 0. That write runs the end editor's own handler,
        // which checks the new period and announces it.
        if (!checkChange())
            ui->endDate->setDate(ui->startDate->date().addDays(rangeLimit));
        if (updating)
            return;
        // The flag stops the twin editor's handler from announcing the same change again and from
        // copying the date back here.
        updating = true;
        setDatePart(ui->startDateTime, ui->startDate->date());
        updating = false;
    });
    connect(ui->endDate, &QDateEdit::dateChanged, this, [this] {
        // The mirror of the start handler: the end just edited stands and the start moves to
        // rangeLimit days before it.
        if (!checkChange())
            ui->startDate->setDate(ui->endDate->date().addDays(-rangeLimit));
        if (updating)
            return;
        updating = true;
        setDatePart(ui->endDateTime, ui->endDate->date());
        updating = false;
    });
    connect(ui->startDateTime, &QDateTimeEdit::dateChanged, this, [this] {
        if (!checkChange())
            ui->endDateTime->setDateTime(ui->startDateTime->dateTime().addDays(rangeLimit));
        if (updating)
            return;
        updating = true;
        ui->startDate->setDate(ui->startDateTime->date());
        updating = false;
    });
    connect(ui->endDateTime, &QDateTimeEdit::dateChanged, this, [this] {
        if (!checkChange())
            ui->startDateTime->setDateTime(ui->endDateTime->dateTime().addDays(-rangeLimit));
        if (updating)
            return;
        updating = true;
        ui->endDate->setDate(ui->endDateTime->date());
        updating = false;
    });
    connect(ui->relativeSelectorComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { checkChange(); });
    // The buttons are watched through clicked, which setChecked does not emit, so checking one
    // from code does not by itself reach checkChange.
    connect(ui->relativeRadioButton, &QRadioButton::clicked, this, [this] { checkChange(); });
    connect(ui->specificRadioButton, &QRadioButton::clicked, this, [this] { checkChange(); });
}

void ReportTimeSelector::applyVisibility()
{
    // Daily mode overrides both flags and shows its single date editor. Elsewhere datePair and
    // timeIncluded are always set as opposites, so one of the two start and end groups shows.
    const bool daily = mode == RelativeDateFilters::Daily;
    ui->dateSelectorWrapper->setVisible(daily);
    ui->startEndDateWrapper->setVisible(!daily && datePair);
    ui->startEndDateTimeWrapper->setVisible(!daily && timeIncluded);
}

QDate ReportTimeSelector::currentEntryDate() const
{
    // With no current entry the data is an invalid variant, so the result is null just as for a
    // relative interval. Callers that must tell these apart also need the index, as isRelative
    // does.
    const QVariant data = ui->relativeSelectorComboBox->currentData();
    return data.userType() == QMetaType::QDate ? data.toDate() : QDate();
}

int ReportTimeSelector::entryOfDate(const QDate& date) const
{
    // The day must match too: pass day DefaultDayValue to find a month and 1 January to find a
    // year.
    for (int i = 0; i < ui->relativeSelectorComboBox->count(); ++i) {
        const QVariant data = ui->relativeSelectorComboBox->itemData(i);
        if (data.userType() == QMetaType::QDate && data.toDate() == date)
            return i;
    }
    return -1;
}

int ReportTimeSelector::entryOfInterval(int interval) const
{
    for (int i = 0; i < ui->relativeSelectorComboBox->count(); ++i) {
        const QVariant data = ui->relativeSelectorComboBox->itemData(i);
        // The type is tested first because a QDate does not convert to int: toInt would return 0
        // and match a search for interval 0.
        if (data.userType() != QMetaType::QDate && data.toInt() == interval)
            return i;
    }
    return -1;
}

QDate ReportTimeSelector::startDate() const
{
    if (ui->relativeRadioButton->isChecked()) {
        const QDate date = currentEntryDate();
        if (!date.isValid())
            return RelativeInterval(ui->relativeSelectorComboBox->currentData().toInt()).getRelativeStartDate(QDate());
        // A month entry carries day 15 and is moved to the first, so 15 March 2024 gives 1 March.
        // A year entry already holds 1 January.
        return listsMonths(mode) && date.day() != 1 ? firstOfMonth(date) : date;
    }
    if (ui->specificRadioButton->isChecked())
        return mode == RelativeDateFilters::Daily ? ui->dateSelector->date() : ui->startDate->date();
    return QDate();
}

QDate ReportTimeSelector::endDate() const
{
    if (ui->relativeRadioButton->isChecked()) {
        const QDate date = currentEntryDate();
        // In a mode that lists months, day 1 can only mean a year entry: 1 January 2024 gives 31
        // December 2024. A month entry fails this test and falls to lastOfMonth below.
        if (date.isValid() && (mode == RelativeDateFilters::Yearly || (listsMonths(mode) && date.day() == 1)))
            return date.addYears(1).addDays(-1);
        if (date.isValid() && listsMonths(mode))
            return lastOfMonth(date);
        return RelativeInterval(ui->relativeSelectorComboBox->currentData().toInt()).getRelativeEndDate(QDate());
    }
    if (ui->specificRadioButton->isChecked())
        return mode == RelativeDateFilters::Daily ? ui->dateSelector->date() : ui->endDate->date();
    return QDate();
}

QTime ReportTimeSelector::startTime() const
{
    // A null time tells the caller that the period has no time of day. That holds for every period
    // from the combo box, even when timeIncluded is set.
    return ui->specificRadioButton->isChecked() && timeIncluded ? ui->startDateTime->time() : QTime();
}

QTime ReportTimeSelector::endTime() const
{
    return ui->specificRadioButton->isChecked() && timeIncluded ? ui->endDateTime->time() : QTime();
}

bool ReportTimeSelector::includeTime() const
{
    return timeIncluded;
}

bool ReportTimeSelector::isRelative() const
{
    // The relative button alone is not enough: years and months sit in the same list under that
    // button, but they are fixed dates.
    return ui->relativeRadioButton->isChecked() && ui->relativeSelectorComboBox->currentIndex() >= 0
        && !currentEntryDate().isValid();
}

RelativeInterval ReportTimeSelector::relativeInterval() const
{
    // For a year or month entry the QDate does not convert, so the interval is built from 0, the
    // value toFilter stores for a specific period.
    return RelativeInterval(ui->relativeSelectorComboBox->currentData().toInt());
}

common::WorktimeReportParams ReportTimeSelector::initReportParams() const
{
    common::WorktimeReportParams params;
    params.relativeTimeInterval_ = ui->relativeRadioButton->isChecked()
        ? relativeInterval()
        : RelativeInterval(common::RelativeIntervals::Absolute);
    // The actual dates are filled in for a relative interval as well, worked out at the moment of
    // this call.
    params.startDate_ = startDate();
    params.endDate_ = endDate();
    params.startTime_ = startTime();
    params.endTime_ = endTime();
    return params;
}

db::SavedFilterFilter_DateSelection ReportTimeSelector::toFilter() const
{
    db::SavedFilterFilter_DateSelection selection(0);
    // A stored 0 sends restoreFromFilter to the dates instead. A month picked from the list is
    // therefore saved as 0 with its first and last day, and is found again from those.
    selection.setRelativeDateSelection(ui->relativeRadioButton->isChecked() ? relativeInterval().toInt() : 0);
    selection.setSelectedDateFrom(startDate());
    selection.setSelectedDateTo(endDate());
    selection.setSelectedTimeFrom(startTime());
    selection.setSelectedTimeTo(endTime());
    return selection;
}

bool ReportTimeSelector::isDateMatching(const db::SavedFilterFilter_DateSelection& selection) const
{
    const auto from = selection.getSelectedDateFrom();
    // Only the start is compared, so periods of different length that begin on the same day match.
    // A selection without a start never matches.
    return from && *from == startDate();
}

void ReportTimeSelector::restoreFromFilter(const db::SavedFilterFilter_DateSelection& selection)
{
    // The destructor runs on every way out. It clears the flag first, so that listeners who change
    // the editors in response are handled normally.
    struct Guard
    {
        ReportTimeSelector* selector;
        ~Guard()
        {
            selector->updating = false;
            selector->emitChange();
        }
    } guard{this};
    // While this is set the editor handlers do not copy dates to their twins, which is why each
    // date below is written to both editors.
    updating = true;
    const auto relative = selection.getRelativeDateSelection();
    if (relative && RelativeInterval(*relative).toInt() != 0) {
        ui->relativeRadioButton->setChecked(true);
        const int entry = entryOfInterval(*relative);
        // An interval that this list does not offer leaves the current entry as it was.
        if (entry >= 0)
            ui->relativeSelectorComboBox->setCurrentIndex(entry);
    } else {
        if (timeIncluded)
            ui->specificRadioButton->setChecked(true);
        const auto from = selection.getSelectedDateFrom();
        const auto to = selection.getSelectedDateTo();
        if (from) {
            ui->dateSelector->setDate(*from);
            ui->startDate->setDate(*from);
            setDatePart(ui->startDateTime, *from);
            // A start without an end gives a period of one month: 10 March runs to 9 April. A
            // stored end replaces this just below.
            ui->endDate->setDate(from->addMonths(1).addDays(-1));
            setDatePart(ui->endDateTime, from->addMonths(1).addDays(-1));
        }
        if (to) {
            ui->endDate->setDate(*to);
            setDatePart(ui->endDateTime, *to);
        }
        const auto timeFrom = selection.getSelectedTimeFrom();
        const auto timeTo = selection.getSelectedTimeTo();
        if (timeFrom)
            ui->startDateTime->setTime(*timeFrom);
        if (timeTo)
            ui->endDateTime->setTime(*timeTo);
        if ((from && to) || (timeFrom && timeTo))
            ui->specificRadioButton->setChecked(true);
        const QDate start = ui->startDate->date();
        // A period that is exactly one calendar month, such as 1 to 31 March, is shown as its list
        // entry rather than as two dates.
        if (mode != RelativeDateFilters::Daily && start.day() == 1 && ui->endDate->date() == lastOfMonth(start)) {
            // The default list bounds carry today's day of the month, so the probe does too. On 10
            // May 2024 the lower bound is 10 November 2023, and November's probe equals it and
            // passes, where 1 November would fall outside.
            const QDate probe(start.year(), start.month(), QDate::currentDate().day());
            const int entry = entryOfDate(QDate(start.year(), start.month(), DefaultDayValue));
            // With times included the period stays specific, because a list entry would drop the
            // times.
            if (probe.isValid() && !(probe < earliestListDate) && !(latestListDate < probe) && entry >= 0
                && !timeIncluded) {
                ui->relativeSelectorComboBox->setCurrentIndex(entry);
                selectRelative();
            }
        }
    }
    // setRelativeDate can leave the list without a current entry; this puts one back.
    if (ui->relativeSelectorComboBox->currentIndex() < 0 && ui->relativeSelectorComboBox->count() > 0)
        ui->relativeSelectorComboBox->setCurrentIndex(0);
}

void ReportTimeSelector::selectRelative()
{
    ui->relativeRadioButton->setChecked(true);
    ui->everyDateWrapper->setEnabled(false);
}

void ReportTimeSelector::selectSpecific()
{
    ui->specificRadioButton->setChecked(true);
}

void ReportTimeSelector::setRelativeDate(common::RelativeIntervals interval)
{
    selectRelative();
    // An interval that is not listed gives -1, which clears the current entry. If the index
    // changes, the combo box handler runs checkChange.
    ui->relativeSelectorComboBox->setCurrentIndex(entryOfInterval(int(interval)));
}

void ReportTimeSelector::setSpecificDate(const QDate& date)
{
    if (mode == RelativeDateFilters::Daily) {
        ui->dateSelector->setDate(date);
        return;
    }
    // Outside daily mode a date stands for its whole month: 10 February 2024 sets 1 to 29
    // February. The checked radio button is left alone.
    const QDate first = firstOfMonth(date);
    const QDate last = lastOfMonth(date);
    ui->startDate->setDate(first);
    ui->endDate->setDate(last);
    setDatePart(ui->startDateTime, first);
    setDatePart(ui->endDateTime, last);
    const int entry = entryOfDate(QDate(first.year(), first.month(), datePair ? DefaultDayValue : 1));
    if (entry >= 0)
        ui->relativeSelectorComboBox->setCurrentIndex(entry);
}

void ReportTimeSelector::setRange(const QDate& start, const QDate& end)
{
    // With the date editors blocked their handlers do not run, so the date-time editors are set by
    // hand below. The earlier blocking states are put back at the end, which respects a caller
    // that had already blocked them.
    const bool endBlocked = ui->endDate->blockSignals(true);
    const bool startBlocked = ui->startDate->blockSignals(true);
    const bool radioBlocked = ui->specificRadioButton->blockSignals(true);
    ui->everyDateWrapper->show();
    ui->specificRadioButton->setChecked(true);
    // The blocked button does not enable its editors.
    ui->everyDateWrapper->setEnabled(true);
    ui->startDate->setDate(start);
    setDatePart(ui->startDateTime, start);
    ui->endDate->setDate(end);
    setDatePart(ui->endDateTime, end);
    emitChange();
    ui->specificRadioButton->blockSignals(radioBlocked);
    ui->startDate->blockSignals(startBlocked);
    ui->endDate->blockSignals(endBlocked);
}

void ReportTimeSelector::setRangeLimit(int days)
{
    // Zero means no limit. The period now selected is not checked again until the next change.
    rangeLimit = days;
}

void ReportTimeSelector::setIntervalLimit(int days)
{
    if (days <= 0) {
        removeIntervalLimit();
        return;
    }
    // Drops the connections of an earlier call, which would otherwise pile up and run the handlers
    // several times for each edit.
    removeIntervalLimit();
    intervalLimit = days;
    const auto start = [this] { pullEndAfterStart(); };
    const auto end = [this] { pullStartBeforeEnd(); };
    // editingFinished comes on Enter or loss of focus, so the other end is not moved while the
    // user is still typing. The handlers read intervalLimit when they run.
    intervalConnections << connect(ui->startDate, &QDateEdit::editingFinished, this, start)
                        << connect(ui->startDateTime, &QDateTimeEdit::editingFinished, this, start)
                        << connect(ui->endDate, &QDateEdit::editingFinished, this, end)
                        << connect(ui->endDateTime, &QDateTimeEdit::editingFinished, this, end);
}

void ReportTimeSelector::removeIntervalLimit()
{
    intervalLimit = 0;
    // Only the stored connections are cut, so the handlers from connectEditors go on working.
    for (const auto& connection : intervalConnections)
        disconnect(connection);
    intervalConnections.clear();
}

void ReportTimeSelector::pullEndAfterStart()
{
    // The start stands and the end gives way. A reversed period shrinks to the start day, and one
    // that is too long is cut: with a limit of 7, 1 to 20 March becomes 1 to 8 March.
    if (ui->endDate->date() < ui->startDate->date())
        ui->endDate->setDate(ui->startDate->date());
    if (ui->startDate->date().addDays(intervalLimit) < ui->endDate->date())
        ui->endDate->setDate(ui->startDate->date().addDays(intervalLimit));
    // The date-time pair is compared with its times, which catches what the dates alone cannot:
    // 14:00 to 09:00 on one day moves the end to 14:00.
    if (ui->endDateTime->dateTime() < ui->startDateTime->dateTime())
        ui->endDateTime->setDateTime(ui->startDateTime->dateTime());
    if (ui->startDateTime->dateTime().addDays(intervalLimit) < ui->endDateTime->dateTime())
        ui->endDateTime->setDateTime(ui->startDateTime->dateTime().addDays(intervalLimit));
}

void ReportTimeSelector::pullStartBeforeEnd()
{
    // Here the end was edited and stands while the start gives way: with a limit of 7, 1 to 20
    // March becomes 13 to 20 March.
    if (ui->endDate->date() < ui->startDate->date())
        ui->startDate->setDate(ui->endDate->date());
    if (ui->startDate->date().addDays(intervalLimit) < ui->endDate->date())
        ui->startDate->setDate(ui->endDate->date().addDays(-intervalLimit));
    if (ui->endDateTime->dateTime() < ui->startDateTime->dateTime())
        ui->startDateTime->setDateTime(ui->endDateTime->dateTime());
    if (ui->startDateTime->dateTime().addDays(intervalLimit) < ui->endDateTime->dateTime())
        ui->startDateTime->setDateTime(ui->endDateTime->dateTime().addDays(-intervalLimit));
}

void ReportTimeSelector::removeItem(common::RelativeIntervals interval)
{
    const int entry = entryOfInterval(RelativeInterval(interval).toInt());
    // An interval that is not listed is ignored, so a caller may remove one that this mode does
    // not offer.
    if (entry >= 0)
        ui->relativeSelectorComboBox->removeItem(entry);
}

void ReportTimeSelector::setIncludeTime(bool include)
{
    timeIncluded = include;
    // The hidden pair has been kept on the same dates, so swapping the editors does not lose the
    // period.
    datePair = !include;
    applyVisibility();
}

void ReportTimeSelector::setIntervalOnly(bool only)
{
    ui->relativeRadioButton->setChecked(!only);
    ui->relativeRadioButton->setVisible(!only);
    ui->relativeSelectorComboBox->setVisible(!only);
    ui->relativeSelectorComboBox->setEnabled(!only);
    // The two sides are swapped, not added together: passing false hides the specific button and
    // its editors and leaves the relative side alone.
    ui->everyDateWrapper->setVisible(only);
    ui->specificRadioButton->setVisible(only);
    ui->specificRadioButton->setChecked(only);
}

void ReportTimeSelector::setMonthOnly(bool only)
{
    datePair = only;
    timeIncluded = !only;
    applyVisibility();
    ui->specificRadioButton->setVisible(!only);
    ui->relativeRadioButton->setVisible(!only);
    ui->everyDateWrapper->setVisible(!only);
    // With both buttons hidden the combo box is the only control left, so the relative button must
    // be checked for startDate and endDate to read from it. Passing false also returns to the
    // relative side, but with the date-time editors showing.
    ui->relativeRadioButton->setChecked(true);
    ui->everyDateWrapper->setEnabled(false);
}

// Refuses a period longer than the range limit or ending before it starts.
bool ReportTimeSelector::checkChange()
{
    // This is the difference between the ends, not the number of days covered: 1 to 31 March gives
    // 30 and passes a limit of 30. A null date at either end gives 0 and is accepted.
    const qint64 days = startDate().daysTo(endDate());
    if ((rangeLimit > 0 && days > rangeLimit) || days < 0)
        return false;
    // During an update the period is still judged, and the caller still gets the answer, but
    // nothing is announced.
    if (!updating)
        emitChange();
    return true;
}

void ReportTimeSelector::emitChange()
{
    QElapsedTimer timer;
    timer.start();
    // Directly connected slots run inside this call, so the logged time includes the work of the
    // listeners.
    Q_EMIT change();
    qCDebug(lcPorvaneCore).noquote() << QStringLiteral("[BENCHMARK] date changed: %1ms 1parts").arg(timer.elapsed())
                                     << QThread::currentThread();
}

} // namespace sarvik::client
