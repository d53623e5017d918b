/*
 * Edits one time range through two time boxes and, for a door timeline, a mode selector, and
 * writes accepted input into the shared timeline. The end is stored as the last minute included
 * and shown one minute later, so a stored 11:59 appears as 12:00. When a box loses focus, its time
 * is compared with the remembered one; a change is parsed, stored, shown again through
 * updateTimeRange and announced with timeRangeUpdated. The flags ready and typeReady hold the
 * handlers back while the widget is being filled.
 */
#include "accesscontrol/TimeRangeWidget.h"

#include "ClientLogging.h"
#include "app/ClientConstants.h"
#include "ui_TimeRangeWidget.h"

#include "helpers/DoorConfigurationHelper.h"
#include "helpers/uihelper.h"
#include "widgets/TimeComboBox.h"

#include "sarvik/common/ACUHelper.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/Timeline.h"

#include <QCompleter>
#include <QDebug>
#include <QLineEdit>
#include <QStringList>

namespace sarvik::client {

namespace {

const QString TimeFormat = QStringLiteral("hh:mm");

// Gives 96 times, from 00:00 to 23:45.
QList<QTime> quarterHours()
{
    QList<QTime> times;
    for (int minutes = 0; minutes < 24 * 60; minutes += 15)
        times << QTime(minutes / 60, minutes % 60);
    return times;
}

// With a completer, typed text could be completed to a list entry; without one it stays as typed.
// lineEdit() is null for a box that is not editable.
void noCompletion(TimeComboBox* box)
{
    if (QLineEdit* edit = box->lineEdit())
        edit->setCompleter(nullptr);
}

} // namespace

TimeRangeWidget::TimeRangeWidget(std::shared_ptr<db::Timeline> timeline, bool isNew, QWidget* parent)
    : QWidget(parent), form(new Ui::TimeRangeWidget), timeline(std::move(timeline)), isNew(isNew)
{
    // The parameter has the member's name and has been moved from, so the stored pointer is
    // reached through this->.
    Q_ASSERT(this->timeline);
    // setupUi also connects the on_... slots by name, so renaming a slot or its form widget breaks
    // the connection without a compile error.
    form->setupUi(this);
    form->timeFrom->setTimeList(quarterHours());
    QList<QTime> ends = quarterHours().mid(1);
    ends << QTime(23, 59);
    form->timeTo->setTimeList(ends);
    noCompletion(form->timeFrom);
    noCompletion(form->timeTo);
    qCDebug(lcSarvikClient).noquote() << "Showing from " + this->timeline->getStartTime().toString(TimeFormat) + " to "
            + this->timeline->getEndTime().addSecs(60).toString(TimeFormat);
    uihelper::setStyleProperty(form->btnAddRemove, "timelineOperation",
                               isNew ? QStringLiteral("add") : QStringLiteral("remove"), true);
    form->btnAddRemove->setAccessibleName(isNew ? tr("Add time range") : tr("Remove time range"));
    // Must be set before setupTypeSelector: updateTimeRange does nothing until then, and the boxes
    // would stay unfilled. The times are remembered after that, so leaving an untouched box is no
    // edit.
    ready = true;
    setupTypeSelector();
    rememberTimes();
    connect(form->timeFrom, &TimeComboBox::lostFocus, this, &TimeRangeWidget::onStartLostFocus);
    connect(form->timeTo, &TimeComboBox::lostFocus, this, &TimeRangeWidget::onEndLostFocus);
}

TimeRangeWidget::~TimeRangeWidget()
{
    delete form;
}

void TimeRangeWidget::setColor(const QColor& color)
{
    colour = color;
    form->lblColor->setStyleSheet(QStringLiteral("QLabel { background-color : %1; }").arg(color.name()));
}

// For a door timeline this also emits timeRangeUpdated, by way of setupTypeSelector.
void TimeRangeWidget::setTimeline(std::shared_ptr<db::Timeline> replacement)
{
    Q_ASSERT(replacement);
    timeline = std::move(replacement);
    setupTypeSelector();
}

TimeComboBox* TimeRangeWidget::getTimeFrom() const
{
    return form->timeFrom;
}

TimeComboBox* TimeRangeWidget::getTimeTo() const
{
    return form->timeTo;
}

// Sets the baseline against which the focus handlers detect an edit.
void TimeRangeWidget::rememberTimes()
{
    rememberedStart = form->timeFrom->time();
    rememberedEnd = form->timeTo->time();
}

void TimeRangeWidget::setupTypeSelector()
{
    // Clearing and filling the selector changes its index; with typeReady still true the slot
    // would write those passing modes into the door timeline.
    typeReady = false;
    updateTimeRange(timeline);
    const auto door = std::dynamic_pointer_cast<db::DoorTimeline>(timeline);
    form->comboType->setVisible(bool(door));
    if (!door)
        return;
    const int wanted = common::ACUHelper::doorOperationToMode(door->getOperation());
    form->comboType->clear();
    for (const auto& mode : DoorConfigurationHelper::DoorModes) {
        form->comboType->addItem(mode.getName(), mode.getCode());
        if (mode.getCode() == wanted)
            form->comboType->setCurrentIndex(form->comboType->count() - 1);
    }
    typeReady = true;
    // The selector is filled in the order of DoorModes, so one index serves both. If no mode has
    // the wanted code, the first item stays selected and its operation is stored below. The index
    // is negative only when there are no modes.
    const int index = form->comboType->currentIndex();
    if (index < 0)
        return;
    updateColor(index);
    door->setOperation(DoorConfigurationHelper::DoorModes.at(index).getOperation());
    emit timeRangeUpdated(timeline);
}

void TimeRangeWidget::onStartLostFocus()
{
    const QTime time = form->timeFrom->time();
    if (time == rememberedStart)
        return;
    rememberedStart = time;
    onStartTimeChanged(form->timeFrom->getTimeString());
    // Emitted even when onStartTimeChanged rejected the text and left the timeline as it was.
    emit timeRangeUpdated(timeline);
}

void TimeRangeWidget::onEndLostFocus()
{
    const QTime time = form->timeTo->time();
    if (time == rememberedEnd)
        return;
    rememberedEnd = time;
    onEndTimeChanged(form->timeTo->getTimeString());
    emit timeRangeUpdated(timeline);
}

void TimeRangeWidget::onStartTimeChanged(const QString& text)
{
    qCDebug(lcSarvikClient).noquote() << "---*** text: " + text;
    if (!ready || !isTimeText(text)) {
        qCDebug(lcSarvikClient) << "---*** 2";
        return;
    }
    // A shift by 0 only pads the text: "8:05" becomes "08:05", which fits the two-digit format.
    const QTime start = QTime::fromString(shiftTimeText(text.trimmed(), 0), TimeFormat);
    qCDebug(lcSarvikClient) << "---*** time:" << start;
    if (!start.isValid()) {
        qCDebug(lcSarvikClient) << "---*** not valid time";
        return;
    }
    if (start == timeline->getStartTime())
        return;
    // In an existing range a start beyond the end takes the end along, leaving one minute. With
    // 08:00 to 10:00 shown (end stored as 09:59), typing 11:00 stores 11:00 for both, shown as
    // 11:00 to 11:01. The input row keeps its end, and isTimeRangeValid refuses the reversed
    // range.
    if (!isNew && start > timeline->getEndTime())
        timeline->setEndTime(start);
    timeline->setStartTime(start);
    updateTimeRange(timeline);
    qCDebug(lcSarvikClient).noquote() << "Start time changed " + start.toString(TimeFormat);
}

void TimeRangeWidget::onEndTimeChanged(const QString& text)
{
    if (!ready || !isTimeText(text))
        return;
    // A typed 10:00 is stored as 09:59, and a typed 00:00 as 23:59, the last minute of the day.
    const QTime end = QTime::fromString(shiftTimeText(text.trimmed(), -1), TimeFormat);
    if (!end.isValid() || end == timeline->getEndTime())
        return;
    // The counterpart for the end: with a start of 08:00, typing 07:00 stores 06:59 for both.
    if (!isNew && end < timeline->getStartTime())
        timeline->setStartTime(end);
    timeline->setEndTime(end);
    updateTimeRange(timeline);
    qCDebug(lcSarvikClient).noquote() << "End time changed " + end.addSecs(60).toString(TimeFormat);
}

void TimeRangeWidget::updateTimeRange(const std::shared_ptr<db::Timeline>& shown)
{
    if (!ready || !shown)
        return;
    const QString start = shown->getStartTime().toString(TimeFormat);
    const QString end = shiftTimeText(shown->getEndTime().toString(TimeFormat), 1);
    qCDebug(lcSarvikClient).noquote() << "Time range updated: " + start + " to " + end;
    const auto show = [](TimeComboBox* box, const QString& text) {
        // A box that differs only by the missing leading zero, "8:00" for "08:00", is left as the
        // user typed it.
        if (box->currentText() != text && QStringLiteral("0") + box->currentText() != text) {
            box->setCurrentText(text);
            box->setTime(QTime::fromString(text, TimeFormat));
        }
    };
    show(form->timeFrom, start);
    show(form->timeTo, end);
}

bool TimeRangeWidget::isTimeText(const QString& text)
{
    return timeOfDayRegExp.exactMatch(text);
}

QString TimeRangeWidget::shiftTimeText(const QString& text, int deltaMinutes)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    // Text without a colon comes back unchanged.
    if (parts.size() < 2)
        return text;
    int minutes = parts.at(0).toInt() * 60 + parts.at(1).toInt() + deltaMinutes;
    // The remainder of a negative number is negative in C++, so a day is added before the second
    // one. 00:00 moved by -1 gives -1, then 1439, which is 23:59; 23:59 moved by 1 gives 1440,
    // then 0, which is 00:00.
    minutes = ((minutes % (24 * 60)) + 24 * 60) % (24 * 60);
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

bool TimeRangeWidget::isTimeRangeValid() const
{
    qCDebug(lcSarvikClient).noquote() << "Validating time range:" + form->timeFrom->getTimeString() + "-"
            + form->timeTo->getTimeString();
    // The stored times are compared, not the shown ones: a range up to midnight shows its end as
    // 00:00 but stores 23:59. Equal times pass, as they are a range of one minute.
    if (timeline->getEndTime() < timeline->getStartTime())
        return false;
    return isTimeText(form->timeFrom->getTimeString()) && isTimeText(form->timeTo->getTimeString());
}

bool TimeRangeWidget::validate()
{
    const bool valid = isTimeRangeValid() && !(timeline->getEndTime() < timeline->getStartTime());
    // The valid state keeps a transparent border of the same width, so the content does not move
    // when the red one appears.
    form->errorFrame->setStyleSheet(valid ? QStringLiteral("#errorFrame { border: 1px solid #00000000; }")
                                          : QStringLiteral("#errorFrame { border: 1px solid red; }"));
    return valid;
}

void TimeRangeWidget::on_btnAddRemove_clicked()
{
    // Only adding needs a valid range; an existing one can be removed whatever its boxes say.
    if (isNew && !isTimeRangeValid()) {
        emit sigInvalidValue();
        return;
    }
    qCDebug(lcSarvikClient).noquote() << "Emitting: " + QStringLiteral(" Start ")
            + timeline->getStartTime().toString(TimeFormat) + " End " + timeline->getEndTime().toString(TimeFormat);
    emit timeRangeButtonClicked(isNew, timeline);
}

void TimeRangeWidget::on_comboType_currentIndexChanged(int index)
{
    const auto door = std::dynamic_pointer_cast<db::DoorTimeline>(timeline);
    // typeReady keeps out the index changes that setupTypeSelector causes while it fills the
    // selector.
    if (!typeReady || index < 0 || !door)
        return;
    updateColor(index);
    door->setOperation(DoorConfigurationHelper::DoorModes.at(index).getOperation());
    emit timeRangeUpdated(timeline);
}

void TimeRangeWidget::updateColor(int index)
{
    if (!typeReady || index < 0 || index >= DoorConfigurationHelper::DoorModes.size())
        return;
    colour = DoorConfigurationHelper::DoorModes.at(index).getColor();
    form->lblColor->setStyleSheet(QStringLiteral("QLabel { background-color : %1; }").arg(colour.name()));
}

} // namespace sarvik::client
