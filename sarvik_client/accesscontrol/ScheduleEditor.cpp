/*
 * Runs the weekly schedule part of a profile dialog: groups of time ranges, each group tied to a
 * set of weekdays. Working state lives in the ordered group list and two maps keyed by group, one
 * for ranges and one for weekday bits; weekday edits reach the entities only in writeGroups. The
 * code needs setUp first, then load or loadCopies, then start; accepting is meant to pass before
 * writeGroups. Choosing a group refreshes the day selector, range rows, slider and preview. Rows
 * and slider update each other, so flags stop a programmatic change from being handled as a new
 * edit.
 */
#include "accesscontrol/ScheduleEditor.h"

#include "accesscontrol/TimeRangeWidget.h"
#include "ClientLogging.h"

#include "entitymanager/EntityManager.h"
#include "helpers/Helper.h"
#include "helpers/WeekdayHelper.h"
#include "session/ISettingsCache.h"
#include "validation/CustomValidationRule.h"
#include "validation/Validator.h"
#include "widgets/DaySelectorWidget.h"
#include "text/ModalMessageBox.h"
#include "widgets/SmartToolBar.h"
#include "widgets/TimeComboBox.h"

#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/db/EnumSupport.h"
#include "sarvik/db/Timeline.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/widgets/RangeSlider.h"
#include "sarvik/widgets/TimelinePreview.h"

#include <QDebug>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace sarvik::client {

using common::DateTimeHelper;
using common::Interval;

namespace {

// Size of the bit array for a group without days. It is wider than a seven-day week, so weekday
// code must go by the helper's masks and not assume seven bits.
constexpr int WeekdayBits = 12;
constexpr int ItemHeight = 35;

// Clamping keeps the computed hour valid, since QTime built with hour 24 would be an invalid time.
// For example, 24 with minute 59 gives 23:59.
QTime hourOf(int n, int minute)
{
    return QTime(std::clamp(n, 0, 23), minute);
}

} // namespace

// The dialog is also the QObject parent, so it deletes this editor along with itself. The
// validator is held as a plain pointer and is not owned, so it has to outlive the editor's use of
// it.
ScheduleEditor::ScheduleEditor(Kind kind, std::shared_ptr<EntityManager> manager,
                               std::shared_ptr<core::ISettingsCache> settings, Validator* validator, bool mayChange,
                               QWidget* dialog)
    : QObject(dialog), kind(std::move(kind)), manager(std::move(manager)), settings(std::move(settings)),
      validator(validator), mayChange(mayChange), dialog(dialog)
{
    // The qualified names matter: the manager and settings parameters have been moved from by now
    // and are empty, so checking them without this-> would fail. Q_ASSERT has no effect in builds
    // that define QT_NO_DEBUG.
    Q_ASSERT(this->manager && this->settings && validator && dialog);
}

ScheduleEditor::~ScheduleEditor() = default;

// Has to run once before start, because selecting a group uses the preview, day selector and
// slider created here. No group is current yet, so a day change signalled during setup is ignored
// by weekdaySelectionChanged.
void ScheduleEditor::setUp(const Form& widgets)
{
    form = widgets;
    // The parameter called widgets does not hide the namespace here: a name in front of :: is
    // looked up only among namespaces and types.
    preview = new widgets::TimelinePreview(dialog, 0.0, DayEnd);
    preview->setObjectName(QStringLiteral("weekPreview"));
    preview->setDefaultColor(kind.defaultColor);
    preview->setShowDefaultBar(true);
    const auto days = WeekdayHelper::getWeekdaysInOrder(manager);
    // Preview row i stands for day i of this order. updatePreview addresses rows by the same
    // index, so both must take their days from getWeekdaysInOrder.
    for (int i = 0; i < days.size(); ++i)
        preview->addRow(i, WeekdayHelper::weekdayToShortString(days.at(i), manager), {}, true);
    form.previewFrame->layout()->addWidget(preview);

    daySelector = new DaySelectorWidget(manager, tr("Days"), settings, dialog);
    daySelector->showQuickSelection(true);
    form.daySelectorWrapper->layout()->addWidget(daySelector);
    connect(daySelector, &DaySelectorWidget::selectedDaysChanged, this, &ScheduleEditor::weekdaySelectionChanged);

    // updateTimeLines treats the item at position i of this layout as the row of range i, so
    // whatever the form put there has to go first.
    Helper::clearLayout(form.rangesLayout, false);
    initSlider(form);

    SmartToolBar* toolBar = SmartToolBar::SmartToolBarFactory(form.toolBarWrapper);
    if (mayChange) {
        const auto never = [] { return std::optional<QString>(); };
        toolBar->addToolButton(
            1, tr("Add timeline"), [this] { addGroup(); }, never);
        toolBar->addToolButton(
            109, tr("Clone"), [this] { cloneGroup(); }, never);
        toolBar->updateToolBar();
    }
    connect(form.groupList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ScheduleEditor::onGroupListSelectionChanged);
    // The group list is not among the disabled widgets, so without the right to change anything
    // the user can still switch between groups and look at their ranges.
    if (!mayChange) {
        for (QWidget* widget : {form.addRangeWidget, static_cast<QWidget*>(daySelector), form.rangesContents,
                                static_cast<QWidget*>(form.sliderContainer)})
            widget->setEnabled(false);
    }
}

void ScheduleEditor::initSlider(const Form& widgets)
{
    // Slider values are hours as fractions: 23.9833 is 23:59 and 0.25 is a quarter of an hour. The
    // upper snap offset of minus one minute fits ranges that end on the last minute they cover,
    // such as 08:00 to 09:59.
    rangeSlider = new widgets::RangeSlider(0.0, DayEnd, 0.25, widgets.sliderContainer);
    rangeSlider->setObjectName(QStringLiteral("rangeSlider"));
    rangeSlider->setAccessibleName(tr("Time ranges"));
    rangeSlider->setMinDistance(Minute);
    rangeSlider->setUpperSnapOffset(-Minute);
    rangeSlider->setLabelCount(7);
    rangeSlider->setNickCount(25);
    rangeSlider->setShowDefaultBar(true);
    rangeSlider->setDefaultBarColor(kind.defaultColor);
    rangeSlider->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Steps are given in hours, labels in minutes: 0.08333 of an hour is 5 minutes, 0.25 is 15 and
    // 1.0 is 60.
    const QString minutes = tr("%1 minutes");
    rangeSlider->setSnapOptions({widgets::RangeSlider::SnapOption::OptionNoSnap,
                                 {0.08333333333333333, minutes.arg(5)},
                                 {0.25, minutes.arg(15)},
                                 {1.0, minutes.arg(60)}});
    widgets.sliderContainer->layout()->addWidget(rangeSlider);
    connect(rangeSlider, &widgets::RangeSlider::updated, this, &ScheduleEditor::rangeUpdated);
}

// Keeps the given group and timeline objects themselves, so later time edits go straight into
// those timelines. Weekdays are different: they are unpacked into a bit array and edited there.
// Timelines of another type than the kind's are left out.
void ScheduleEditor::load(const QList<GroupPtr>& groups)
{
    timelineGroups.clear();
    groupRanges.clear();
    groupWeekdays.clear();
    for (const GroupPtr& group : groups) {
        timelineGroups << group;
        QList<TimelinePtr> ranges;
        for (const auto& timeline : group->getTimelines()) {
            if (timeline->getType() == kind.timelineType)
                ranges << timeline;
        }
        groupRanges.insert(group, ranges);
        groupWeekdays.insert(group, WeekdayHelper::maskToBitArray(unsigned(db::toInt(group->getWeekdays()))));
    }
}

// Unlike load, this makes a new group for each source and copies its ranges, so editing does not
// touch the other profile. The weekday sets are carried over unchanged.
void ScheduleEditor::loadCopies(const QList<GroupPtr>& groups)
{
    timelineGroups.clear();
    groupRanges.clear();
    groupWeekdays.clear();
    for (const GroupPtr& source : groups) {
        const GroupPtr group = newGroup();
        groupWeekdays.insert(group, WeekdayHelper::maskToBitArray(unsigned(db::toInt(source->getWeekdays()))));
        QList<TimelinePtr> ranges;
        for (const auto& timeline : source->getTimelines()) {
            if (timeline->getType() == kind.timelineType)
                ranges << kind.copy(timeline);
        }
        groupRanges.insert(group, ranges);
        timelineGroups << group;
    }
}

// Call it after setUp and after loading. With no groups loaded, the list update adds one group
// with the configured working days.
void ScheduleEditor::start()
{
    initInputRow();
}

void ScheduleEditor::initInputRow()
{
    form.allowedLabel->setText(kind.allowedText);
    form.noRangeLabel->setText(kind.noRangeText);
    // The proposed start moves three hours per existing range: none gives 08:00 to 09:59, four
    // give 20:00 to 21:59, and five are clamped to 23:00 to 23:59. On a first start no group is
    // current, so the count is 0.
    const int n = groupRanges.value(currentGroup).size();
    const TimelinePtr range = newRange(hourOf(3 * n + 8, 0), hourOf(3 * n + 9, 59), 0);
    inputRow = new TimeRangeWidget(range, true);
    inputRow->setObjectName(QStringLiteral("inputRow"));
    form.addRangeLayout->addWidget(inputRow);
    inputRow->setColor(kind.colorOf(kind.typeCode(range)));
    connect(inputRow, &TimeRangeWidget::timeRangeButtonClicked, this, &ScheduleEditor::onTimeRangeButtonClicked);
    connect(inputRow, &TimeRangeWidget::sigInvalidValue, this,
            [this] { warn(tr("Interval is not valid."), tr("Invalid time value entered!")); });
    // The input row only recolours itself. It is not connected to timeUpdated, because its
    // timeline belongs to no group until the add button is clicked.
    connect(inputRow, &TimeRangeWidget::timeRangeUpdated, this,
            [this](const TimelinePtr& range) { inputRow->setColor(kind.colorOf(kind.typeCode(range))); });
    // Clearing the flag makes updateGroupList select the first group in sorted order, which also
    // fills the rows and the slider.
    firstGroupSelected = false;
    updateGroupList();
}

// Masks 3 and 6 first differ in bit 1, which only 3 has, so 3 sorts first. A group without days
// comes after any group that has some. Equal masks give false both ways, which std::sort requires
// of its comparison.
bool ScheduleEditor::groupLessThan(const QBitArray& a, const QBitArray& b)
{
    const unsigned ma = WeekdayHelper::maskFromBitArray(a);
    const unsigned mb = WeekdayHelper::maskFromBitArray(b);
    for (unsigned bit = 1; bit < (1u << 16); bit <<= 1) {
        if ((ma & bit) != (mb & bit))
            return (ma & bit) != 0;
    }
    return false;
}

// Rebuilds the list from scratch, since a changed weekday set can alter a group's text and its
// position. List row i must match timelineGroups index i, because onGroupListSelectionChanged
// looks groups up by row.
void ScheduleEditor::updateGroupList()
{
    form.groupList->clear();
    if (timelineGroups.isEmpty()) {
        // addGroup calls back into this method once the list holds a group, and that inner call
        // builds the items. Going on after it would insert them twice.
        addGroup();
        return;
    }
    std::sort(timelineGroups.begin(), timelineGroups.end(), [this](const GroupPtr& a, const GroupPtr& b) {
        return groupLessThan(groupWeekdays.value(a), groupWeekdays.value(b));
    });
    for (int i = 0; i < timelineGroups.size(); ++i) {
        const GroupPtr& group = timelineGroups.at(i);
        const QString text =
            WeekdayHelper::weekdaysToNotation(WeekdayHelper::weekdaysFromBitArray(groupWeekdays.value(group)), manager);
        qCDebug(lcSarvikClient).noquote() << "WeekDays: " + text;
        auto* item = new QListWidgetItem;
        item->setSizeHint(QSize(item->sizeHint().width(), ItemHeight));
        form.groupList->insertItem(i, item);
        QList<ListItemWithOpsWidget::Operation> operations;
        // The last remaining group gets no remove button, so the schedule keeps at least one
        // group. groupOperationClicked checks the count again.
        if (timelineGroups.size() >= 2 && mayChange)
            operations << ListItemWithOpsWidget::Operation(1, tr("X"), tr("Remove"));
        auto* widget = new ListItemWithOpsWidget(group, text, operations);
        form.groupList->setItemWidget(item, widget);
        connect(widget,
                qOverload<std::shared_ptr<void>, ListItemWithOpsWidget::Operation&>(
                    &ListItemWithOpsWidget::operationClicked),
                this, &ScheduleEditor::groupOperationClicked);
    }
    if (!firstGroupSelected) {
        firstGroupSelected = true;
        selectGroup(timelineGroups.first());
        form.rangesContents->show();
    }
    // Sorting may have moved the current group, so its row is looked up anew. Unless
    // selectingGroup is set, the resulting selection signal runs selectGroup again, which also
    // refreshes the selectable days after another group was changed or removed.
    const int row = timelineGroups.indexOf(currentGroup);
    if (row >= 0)
        form.groupList->setCurrentRow(row);
    updatePreview();
}

void ScheduleEditor::onGroupListSelectionChanged()
{
    const auto selected = form.groupList->selectionModel()->selectedIndexes();
    // The flag stops re-entry while a selection is being handled, and an empty selection leaves
    // the current group as it is.
    if (selectingGroup || selected.isEmpty())
        return;
    const int row = selected.first().row();
    if (row < 0 || row >= timelineGroups.size())
        return;
    selectingGroup = true;
    selectGroup(timelineGroups.at(row));
    selectingGroup = false;
}

void ScheduleEditor::selectGroup(const GroupPtr& group)
{
    // Has to be set first, as both updates below read the current group instead of taking it as an
    // argument.
    currentGroup = group;
    updateDaySelector();
    updateTimeLines();
}

void ScheduleEditor::updateDaySelector()
{
    // Collects the days taken by the other groups. Only the remaining days are enabled in the
    // selector, which keeps a day from being chosen for two groups. The current group's own days
    // are left out of the mask so that they stay selectable.
    unsigned others = 0;
    for (const GroupPtr& group : qAsConst(timelineGroups)) {
        if (group != currentGroup)
            others |= WeekdayHelper::maskFromBitArray(groupWeekdays.value(group));
    }
    // Its own change signal is not an edit of the operator's.
    const bool wasSelecting = selectingGroup;
    selectingGroup = true;
    daySelector->setEnabledWeekdays(WeekdayHelper::sanitizeMask(~others, manager));
    daySelector->setSelectedWeekdays(WeekdayHelper::maskFromBitArray(groupWeekdays.value(currentGroup)));
    // Restores the former value instead of clearing it, because this method also runs inside
    // onGroupListSelectionChanged, which still needs the flag set.
    selectingGroup = wasSelecting;
}

void ScheduleEditor::weekdaySelectionChanged()
{
    if (selectingGroup || !currentGroup)
        return;
    groupWeekdays[currentGroup] = WeekdayHelper::maskToBitArray(daySelector->getSelectedWeekdays());
    updateGroupList();
}

QBitArray ScheduleEditor::emptyDays() const
{
    return QBitArray(WeekdayBits);
}

ScheduleEditor::GroupPtr ScheduleEditor::newGroup() const
{
    return std::static_pointer_cast<db::TimelineGroup>(manager->create(db::EntityType::TimelineGroup));
}

// The first group gets the working days from the settings, and later ones get whatever days no
// group uses yet. With all days taken, the new group starts without any and the user has to free
// some.
void ScheduleEditor::addGroup()
{
    const bool wasUpdating = updatingFromSlider;
    // While this is set, timeUpdated ignores signals from rows that are being refilled for the new
    // group. The earlier value is put back at the end, so a nested call does not end an outer
    // suppression.
    updatingFromSlider = true;
    const GroupPtr group = newGroup();
    QBitArray bits = emptyDays();
    if (timelineGroups.isEmpty()) {
        bits = WeekdayHelper::maskToBitArray(settings->getValue(db::SettingsDataKey::WorkingDays).toUInt());
    } else {
        // Runs before the new group enters the map, so only existing groups count as using days.
        // The complement also sets bits that stand for no weekday, hence the sanitizing.
        unsigned used = 0;
        for (const QBitArray& days : qAsConst(groupWeekdays))
            used |= WeekdayHelper::maskFromBitArray(days);
        bits = WeekdayHelper::maskToBitArray(WeekdayHelper::sanitizeMask(~used, manager));
    }
    groupWeekdays.insert(group, bits);
    groupRanges.insert(group, {});
    timelineGroups << group;
    selectGroup(group);
    updateGroupList();
    // The input row is reset to 08:00 to 10:00 only once the owner has called setInitialized; the
    // group added during start keeps the proposal from initInputRow.
    if (initialized && inputRow) {
        inputRow->getTimeFrom()->setCurrentText(QTime(8, 0).toString(QStringLiteral("hh:mm")));
        inputRow->getTimeFrom()->setTime(QTime(8, 0));
        inputRow->getTimeTo()->setCurrentText(QTime(10, 0).toString(QStringLiteral("hh:mm")));
        inputRow->getTimeTo()->setTime(QTime(10, 0));
        inputRow->rememberTimes();
    }
    updatingFromSlider = wasUpdating;
}

// The clone starts without weekdays because no day may belong to two groups, so it sorts behind
// the groups that have days. Its ranges are copies, so editing them leaves the source alone. The
// current group stays selected.
void ScheduleEditor::cloneGroup()
{
    if (!currentGroup)
        return;
    const GroupPtr group = newGroup();
    timelineGroups << group;
    groupWeekdays.insert(group, emptyDays());
    QList<TimelinePtr> copies;
    for (const TimelinePtr& range : groupRanges.value(currentGroup))
        copies << kind.copy(range);
    groupRanges.insert(group, copies);
    updateGroupList();
}

void ScheduleEditor::groupOperationClicked(std::shared_ptr<void> item, ListItemWithOpsWidget::Operation& operation)
{
    // Operation id 1 is the remove button made in updateGroupList. The group handed to that list
    // item comes back as a void pointer, which is why the static cast below fits.
    if (operation.id != 1 || timelineGroups.size() <= 1)
        return;
    if (!ask(tr("Timeline deletion"), tr("Are you sure you want to delete this timeline?"))) {
        qCDebug(lcSarvikClient) << "timelinegroup delete cancelled";
        return;
    }
    const auto group = std::static_pointer_cast<db::TimelineGroup>(item);
    // If the current group goes, the cleared flag makes updateGroupList select the first remaining
    // one. Otherwise the selection stays where it is.
    if (group == currentGroup)
        firstGroupSelected = false;
    // addGroup counts the days of every entry in this map as used, so the entry must go for these
    // days to become available again.
    groupWeekdays.remove(group);
    timelineGroups.removeAll(group);
    updateGroupList();
}

common::Interval ScheduleEditor::intervalOf(const TimelinePtr& range) const
{
    // The type code travels as the interval's type, so addRange can restore what a range does
    // after intervals have been combined.
    return DateTimeHelper::timelineToInterval(range, kind.typeCode(range), QTime(0, 0));
}

ScheduleEditor::TimelinePtr ScheduleEditor::newRange(const QTime& start, const QTime& end, int code) const
{
    auto range = std::static_pointer_cast<db::Timeline>(manager->create(kind.timelineType));
    range->setStartTime(start);
    range->setEndTime(end);
    kind.applyTypeCode(range, code);
    return range;
}

void ScheduleEditor::onTimeRangeButtonClicked(bool isNew, std::shared_ptr<db::Timeline> timeline)
{
    if (!timeline || timeline->getType() != kind.timelineType || !currentGroup)
        return;
    qCDebug(lcSarvikClient).noquote() << (isNew ? "Add new " : "Remove ") + timeline->getStartTime().toString();
    if (isNew)
        addRange(timeline);
    else
        removeRange(timeline);
}

// Works out the group's whole new range list before storing it, so a refused range leaves the
// group unchanged. Equal start and end times pass the first check; only an end before the start is
// refused there.
void ScheduleEditor::addRange(const TimelinePtr& added)
{
    if (added->getEndTime() < added->getStartTime()) {
        warn(tr("Invalid time range"), tr("Start time must be less than end time"));
        return;
    }
    const Interval interval = intervalOf(added);
    if (interval.getLength() < 0) {
        warn(tr("Interval is not valid."), tr("Start time must be less than end time."));
        return;
    }
    QList<Interval> existing;
    for (const TimelinePtr& range : groupRanges.value(currentGroup))
        existing << intervalOf(range);
    // One added range can raise the count by more than one: placed inside a range of another type,
    // it may leave a piece on either side. That is why the limit is checked on the combined result
    // and not on the old count.
    const QList<Interval> combined = Interval::combineIntervals(existing, interval, rangeSlider->getMinDistance());
    if (combined.size() > MaxRanges) {
        warn(tr("Too many time ranges"),
             tr("This time range cannot be added, because it splits an other range. "
                "Please remove some ranges and try again."));
        return;
    }
    QList<TimelinePtr> ranges;
    // All ranges are replaced by new timelines, including those the addition did not affect. The
    // input row's own timeline is never stored in the group, so proposeInput can give that row
    // another one.
    for (const Interval& each : combined)
        ranges << newRange(DateTimeHelper::doubleToTime(each.getLower()), DateTimeHelper::doubleToTime(each.getUpper()),
                           each.getType());
    groupRanges[currentGroup] = ranges;
    proposeInput(added);
    updateTimeLines();
}

// The next proposal starts where the added range ended.
void ScheduleEditor::proposeInput(const TimelinePtr& after)
{
    // An added end of 09:59 leads to a proposal of 10:00 to 11:59. From 22:30 it is 22:31 to
    // 23:59, as the hour is capped at 23. QTime wraps at midnight, so 23:59 leads to 00:00 to
    // 01:59.
    const QTime end = after->getEndTime().addSecs(60);
    inputRow->setTimeline(newRange(QTime(end.hour(), end.minute()), QTime(std::min(end.hour() + 1, 23), 59), 0));
    inputRow->rememberTimes();
}

void ScheduleEditor::removeRange(const TimelinePtr& removed)
{
    QList<TimelinePtr>& ranges = groupRanges[currentGroup];
    // The range is found by pointer, not by its times. Its row sits at the same index in the
    // layout, and removing both keeps later rows and ranges lined up.
    const int index = ranges.indexOf(removed);
    if (index >= 0)
        ranges.removeAt(index);
    if (index >= 0 && index < form.rangesLayout->count()) {
        auto* row = qobject_cast<TimeRangeWidget*>(form.rangesLayout->itemAt(index)->widget());
        if (row) {
            // The rules hold plain pointers to these two boxes, so they must leave the validator
            // before the row is deleted; otherwise a later validation would read a destroyed
            // widget.
            for (TimeComboBox* box : {row->getTimeFrom(), row->getTimeTo()}) {
                if (rowRules.contains(box))
                    validator->removeValidationRule(rowRules.take(box));
            }
            form.rangesLayout->removeWidget(row);
            // The click being handled came from this row, so it may only be deleted once control
            // is back in the event loop.
            row->deleteLater();
        }
    }
    updateTimeLines();
}

// The text must be a time: "ab:cd" would otherwise read as 00:00.
void ScheduleEditor::addRowRules(TimeRangeWidget* row)
{
    for (TimeComboBox* box : {row->getTimeFrom(), row->getTimeTo()}) {
        auto rule = std::make_shared<CustomValidationRule>(
            box,
            [box] { return TimeRangeWidget::isTimeText(box->getTimeString()) && box->getTimeFromString().isValid(); },
            tr("Invalid time value entered!"), true, 0);
        validator->addValidationRule(rule);
        // Remembered by box so that removeRange can find the rule again and take it out of the
        // validator.
        rowRules.insert(box, rule);
    }
}

// Shows the current group's ranges so that row i, slider range i and list entry i are the same
// range. timeUpdated and rangeUpdated depend on this. Existing rows are reused: all are hidden
// first, and those needed are refilled and shown, so switching to a group with fewer ranges leaves
// the spare rows hidden.
void ScheduleEditor::updateTimeLines()
{
    qCDebug(lcSarvikClient) << "updateTimeLines()";
    rangeSlider->clearRanges();
    const QList<TimelinePtr> ranges = groupRanges.value(currentGroup);
    form.noRangeLabel->setVisible(ranges.isEmpty());
    for (int i = 0; i < form.rangesLayout->count(); ++i) {
        if (QWidget* widget = form.rangesLayout->itemAt(i)->widget())
            widget->hide();
    }
    updatePreview();
    // Read again because updatePreview has just sorted the stored list by start time; the copy
    // taken above may still be in the old order.
    const QList<TimelinePtr> sorted = groupRanges.value(currentGroup);
    for (int i = 0; i < sorted.size(); ++i) {
        const TimelinePtr& range = sorted.at(i);
        TimeRangeWidget* row = nullptr;
        if (i < form.rangesLayout->count())
            row = qobject_cast<TimeRangeWidget*>(form.rangesLayout->itemAt(i)->widget());
        if (row) {
            row->setTimeline(range);
        } else {
            qCDebug(lcSarvikClient).noquote() << "Adding timeline: " + range->getStartTime().toString();
            row = new TimeRangeWidget(range, false);
            row->setObjectName(QStringLiteral("rangeRow"));
            connect(row, &TimeRangeWidget::timeRangeButtonClicked, this, &ScheduleEditor::onTimeRangeButtonClicked);
            connect(row, &TimeRangeWidget::timeRangeUpdated, this, &ScheduleEditor::timeUpdated);
            form.rangesLayout->addWidget(row);
            addRowRules(row);
        }
        row->show();
        const QColor color = kind.colorOf(kind.typeCode(range));
        row->setColor(color);
        rangeSlider->addRange(DateTimeHelper::timelineToInterval(range, 0, QTime(0, 0)), color, QString());
    }
    // The input row disappears at five ranges and returns after a removal. Since it is hidden
    // then, no range can be added that would only join existing ones.
    form.addRangeWidget->setVisible(mayChange && sorted.size() < MaxRanges);
}

// Carries an edit made in a row over to the slider. Nothing happens while the slider is the source
// of the change, or when the timeline is not in the current group.
void ScheduleEditor::timeUpdated(std::shared_ptr<db::Timeline> timeline)
{
    if (updatingFromSlider)
        return;
    const QList<TimelinePtr> ranges = groupRanges.value(currentGroup);
    const int i = ranges.indexOf(timeline);
    if (i < 0)
        return;
    if (i < form.rangesLayout->count()) {
        if (auto* row = qobject_cast<TimeRangeWidget*>(form.rangesLayout->itemAt(i)->widget()))
            row->validate();
    }
    if (i > 0) {
        // The limit is one minute after the previous range's start, not its end. If that range
        // starts at 08:00, a start of 07:30 becomes 08:01, and an end earlier than that is moved
        // to 08:01 too. This keeps the two ranges in start order.
        const QTime floor = ranges.at(i - 1)->getStartTime().addSecs(60);
        if (timeline->getStartTime() < floor) {
            qCDebug(lcSarvikClient) << "Tried to set start time before another timeline's start time";
            timeline->setStartTime(floor);
            if (timeline->getEndTime() < floor) {
                qCDebug(lcSarvikClient) << "Event end time is wrong";
                timeline->setEndTime(floor);
            }
        }
    }
    if (i < ranges.size() - 1) {
        // The mirrored limit is one minute before the next range's end: with a next range of 12:00
        // to 13:59, the end may be 13:58 at the latest. A start beyond that is pulled back to the
        // same minute.
        const QTime ceiling = ranges.at(i + 1)->getEndTime().addSecs(-60);
        if (timeline->getEndTime() > ceiling) {
            qCDebug(lcSarvikClient) << "Tried to set end time after another timeline's end time";
            timeline->setEndTime(ceiling);
            if (timeline->getStartTime() > ceiling) {
                qCDebug(lcSarvikClient) << "Event start time is wrong";
                timeline->setStartTime(ceiling);
            }
        }
    }
    qCDebug(lcSarvikClient) << "Updating interval: " << i;
    if (i < rangeSlider->getRangeCount()) {
        // This is a reference into the slider, so the setters change the bar in place and
        // notifyRangeUpdated has to follow to announce it.
        Interval& interval = rangeSlider->getIntervalAt(i);
        interval.setLower(DateTimeHelper::timeToDouble(timeline->getStartTime()));
        interval.setUpper(DateTimeHelper::timeToDouble(timeline->getEndTime()));
        interval.setType(kind.typeCode(timeline));
        rangeSlider->getRangeAt(i).setColor(kind.colorOf(kind.typeCode(timeline)));
        rangeSlider->notifyRangeUpdated(i);
    }
}

void ScheduleEditor::rangeUpdated(int index, common::Interval& interval)
{
    qCDebug(lcSarvikClient) << "\nrangeUpdated()\n";
    const QList<TimelinePtr> ranges = groupRanges.value(currentGroup);
    if (index < 0 || index >= ranges.size())
        return;
    // Updating the row can make it report a time change. Without the flag, timeUpdated would write
    // that back into the slider that is just being handled.
    updatingFromSlider = true;
    const TimelinePtr& range = ranges.at(index);
    range->setStartTime(DateTimeHelper::doubleToTime(interval.getLower()));
    range->setEndTime(DateTimeHelper::doubleToTime(interval.getUpper()));
    if (index < form.rangesLayout->count()) {
        if (auto* row = qobject_cast<TimeRangeWidget*>(form.rangesLayout->itemAt(index)->widget())) {
            row->updateTimeRange(range);
            row->setColor(kind.colorOf(kind.typeCode(range)));
        }
    }
    updatePreview();
    updatingFromSlider = false;
}

// Also sorts each group's stored ranges by start time, which updateTimeLines relies on, so this is
// more than drawing.
void ScheduleEditor::updatePreview()
{
    const auto days = WeekdayHelper::getWeekdaysInOrder(manager);
    unsigned free = WeekdayHelper::weekdaysToMask(days);
    for (const GroupPtr& group : qAsConst(timelineGroups)) {
        QList<TimelinePtr>& ranges = groupRanges[group];
        std::sort(ranges.begin(), ranges.end(),
                  [](const TimelinePtr& a, const TimelinePtr& b) { return a->getStartTime() < b->getStartTime(); });
        widgets::TimelinePreview::Ranges items;
        for (const TimelinePtr& range : qAsConst(ranges))
            items << qMakePair(Interval(DateTimeHelper::timeToDouble(range->getStartTime()),
                                        DateTimeHelper::timeToDouble(range->getEndTime()), 0),
                               kind.colorOf(kind.typeCode(range)));
        const unsigned mask = WeekdayHelper::maskFromBitArray(groupWeekdays.value(group));
        // What is left in the mask after the loop are days without a group. Their rows are emptied
        // below, otherwise a deselected day would keep its old ranges in the preview.
        free &= ~mask;
        for (int j = 0; j < days.size(); ++j) {
            if (WeekdayHelper::isWeekdayInMask(days.at(j), mask))
                preview->updateRow(j, items, false);
        }
    }
    for (int j = 0; j < days.size(); ++j) {
        if (WeekdayHelper::isWeekdayInMask(days.at(j), free))
            preview->updateRow(j, {}, false);
    }
}

// Each question is asked at most once per call, however many groups it applies to. A group without
// ranges skips the remaining checks after its question, but its days still count for the overlap
// check.
bool ScheduleEditor::accepting()
{
    unsigned used = 0;
    bool emptyConfirmed = false;
    bool unassignedConfirmed = false;
    for (int i = timelineGroups.size() - 1; i >= 0; --i) {
        const GroupPtr& group = timelineGroups.at(i);
        const unsigned mask = WeekdayHelper::maskFromBitArray(groupWeekdays.value(group));
        // Masks 3 and 6 share bit 2, so the second of the two groups is refused. Groups without
        // days have mask 0 and never conflict.
        if (used & mask) {
            warn(tr("Conflicting timelines"), tr("Day selection for timelines must not intersect!"));
            updateGroupList();
            return false;
        }
        used |= mask;
        const QList<TimelinePtr> ranges = groupRanges.value(group);
        if (ranges.isEmpty()) {
            if (!emptyConfirmed && !ask(tr("Empty timelines"), kind.emptyQuestion))
                return false;
            emptyConfirmed = true;
            continue;
        }
        if (!Helper::any(groupWeekdays.value(group)) && !unassignedConfirmed) {
            if (!ask(tr("Unassigned timelines"),
                     tr("There are non-empty timelines without weekdays assigned, so "
                        "those timelines will not make any difference. Continue?"))) {
                updateGroupList();
                return false;
            }
            unassignedConfirmed = true;
        }
        if (std::any_of(ranges.cbegin(), ranges.cend(),
                        [](const TimelinePtr& range) { return range->getStartTime() > range->getEndTime(); })) {
            warn(tr("Invalid timelines"), tr("There are invalid timelines."));
            return false;
        }
    }
    if (timelineGroups.isEmpty()) {
        warn(tr("No timelines defined"), kind.noGroupsText);
        updateGroupList();
        return false;
    }
    return true;
}

void ScheduleEditor::writeGroups(const QList<GroupPtr>& storedGroups, QList<int> numbers,
                                 const std::function<void(const GroupPtr&)>& add)
{
    // The stored groups are removed first, since each group still wanted is written below as a
    // non-persistent entity.
    for (const GroupPtr& old : storedGroups)
        old->remove();
    for (const GroupPtr& group : qAsConst(timelineGroups)) {
        // A persistent group is replaced by a new entity, while one made in this dialog is used
        // directly. The editor's list and maps still hold the old group object as their key
        // afterwards.
        const GroupPtr target = group->isPersistent() ? newGroup() : group;
        target->setWeekdays(db::intToWeekdayType(int(Helper::bitarrayToInt(groupWeekdays.value(group)))));
        add(target);
        // Old numbers are handed out in list order until they run out. With numbers 4 and 7 and
        // three groups, the first two get 4 and 7 and the third keeps the number it has.
        if (!numbers.isEmpty())
            target->setNumber(numbers.takeFirst());
        QList<TimelinePtr>& ranges = groupRanges[group];
        for (TimelinePtr& range : ranges) {
            if (range->isPersistent())
                range = kind.copy(range);
            target->addTimeline(range);
        }
    }
}

// Walks the group list and not the map, so only ranges of groups still in the schedule are
// returned, in group order.
QList<ScheduleEditor::TimelinePtr> ScheduleEditor::allRanges() const
{
    QList<TimelinePtr> all;
    for (const GroupPtr& group : timelineGroups)
        all << groupRanges.value(group);
    return all;
}

void ScheduleEditor::warn(const QString& title, const QString& text) const
{
    ModalMessageBox::exec({QMessageBox::Warning, dialog, title, text, QMessageBox::Ok, QMessageBox::Ok});
}

bool ScheduleEditor::ask(const QString& title, const QString& text) const
{
    // Only an explicit Yes counts as consent; No is the preset button, and any other result is
    // treated as a refusal.
    return ModalMessageBox::exec(
               {QMessageBox::Question, dialog, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        == QMessageBox::Yes;
}

} // namespace sarvik::client
