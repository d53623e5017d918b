#pragma once

#include "widgets/ListItemWithOpsWidget.h"

#include "sarvik/common/EntityQueryMethod.h"
#include "sarvik/common/Interval.h"
#include "sarvik/db/EntityType.h"

#include <QBitArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class KColorCombo;
class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QVBoxLayout;
class QWidget;

namespace sarvik::db {
class Timeline;
class TimelineGroup;
} // namespace sarvik::db

namespace sarvik::widgets {
class RangeSlider;
class TimelinePreview;
} // namespace sarvik::widgets

namespace sarvik::client {

class DaySelectorWidget;
class EntityManager;
class TimeComboBox;
class TimeRangeWidget;
class ValidationRule;
class Validator;

namespace core {
class ISettingsCache;
}

// The weekly schedule of a profile editor: timeline groups (a weekday set
// each, no day in two groups) holding at most five ranges, the group list,
// the day selector, the range rows with the input row, the slider and the
// week preview. What differs between the time-profile and door-profile
// editors (the timeline type, what a range does and its colour, some texts)
// comes from the Kind.
class ScheduleEditor : public QObject
{
    Q_OBJECT

public:
    using GroupPtr = std::shared_ptr<db::TimelineGroup>;
    using TimelinePtr = std::shared_ptr<db::Timeline>;

    static constexpr int MaxRanges = 5;
    static constexpr double DayEnd = 23.983333333333334;
    static constexpr double Minute = 0.016666666666666666;

    struct Kind
    {
        db::EntityType timelineType;
        // What a range does, as one integer, and back into a range.
        std::function<int(const TimelinePtr&)> typeCode;
        std::function<void(const TimelinePtr&, int code)> applyTypeCode;
        std::function<QColor(int code)> colorOf;
        // A new range with the same times and rule.
        std::function<TimelinePtr(const TimelinePtr&)> copy;
        // Where no range applies.
        QColor defaultColor;
        QString allowedText;
        QString noRangeText;
        QString emptyQuestion;
        QString noGroupsText;
    };

    // The editor's widgets, named as in both forms.
    struct Form
    {
        QListWidget* groupList;
        QWidget* toolBarWrapper;
        QFrame* previewFrame;
        QWidget* daySelectorWrapper;
        QLabel* allowedLabel;
        QFrame* sliderContainer;
        QLabel* noRangeLabel;
        QWidget* rangesContents;
        QVBoxLayout* rangesLayout;
        QWidget* addRangeWidget;
        QLayout* addRangeLayout;
    };

    ScheduleEditor(Kind kind, std::shared_ptr<EntityManager> manager, std::shared_ptr<core::ISettingsCache> settings,
                   Validator* validator, bool mayChange, QWidget* dialog);
    ~ScheduleEditor() override;

    // Builds the preview, day selector, slider and tool bar into the form.
    void setUp(const Form& form);
    // The groups of a stored profile, or copies of another profile's.
    void load(const QList<GroupPtr>& groups);
    void loadCopies(const QList<GroupPtr>& groups);
    // The input row; then the list, which makes the first group current
    // (and adds one when there is none).
    void start();
    void setInitialized(bool value) { initialized = value; }

    // The checks before OK; each failing one told in a box.
    bool accepting();
    // Every group and range as new entities of the manager added to the
    // profile; a stored profile's groups are removed from the manager, and
    // its number and then its groups' numbers are handed on in group order.
    template <typename Profile>
    void writeProfile(const std::shared_ptr<Profile>& profile)
    {
        QList<int> numbers;
        QList<GroupPtr> stored;
        if (profile->isPersistent()) {
            numbers << profile->getNumber();
            for (const auto& group : profile->getTimelineGroups(common::EntityQueryMethod::Current)) {
                stored << group;
                if (!numbers.contains(group->getNumber()))
                    numbers << group->getNumber();
            }
        }
        writeGroups(stored, numbers, [&profile](const GroupPtr& group) { profile->addTimelineGroup(group); });
    }
    QList<TimelinePtr> allRanges() const;

    const QList<GroupPtr>& groups() const { return timelineGroups; }
    QList<TimelinePtr> rangesOf(const GroupPtr& group) const { return groupRanges.value(group); }
    QBitArray weekdaysOf(const GroupPtr& group) const { return groupWeekdays.value(group); }
    GroupPtr current() const { return currentGroup; }
    TimeRangeWidget* input() const { return inputRow; }
    widgets::RangeSlider* slider() const { return rangeSlider; }
    widgets::TimelinePreview* weekPreview() const { return preview; }
    DaySelectorWidget* days() const { return daySelector; }

    // a before b: the first weekday bit only one of them has decides.
    static bool groupLessThan(const QBitArray& a, const QBitArray& b);

public Q_SLOTS:
    void addGroup();
    void cloneGroup();
    void onTimeRangeButtonClicked(bool isNew, std::shared_ptr<db::Timeline> timeline);
    void timeUpdated(std::shared_ptr<db::Timeline> timeline);
    void rangeUpdated(int index, common::Interval& interval);
    void weekdaySelectionChanged();
    void groupOperationClicked(std::shared_ptr<void> item, ListItemWithOpsWidget::Operation& operation);

private:
    void writeGroups(const QList<GroupPtr>& storedGroups, QList<int> numbers,
                     const std::function<void(const GroupPtr&)>& add);
    void updateGroupList();
    void selectGroup(const GroupPtr& group);
    void onGroupListSelectionChanged();
    void updateDaySelector();
    void updateTimeLines();
    void updatePreview();
    void initSlider(const Form& form);
    void initInputRow();
    void addRange(const TimelinePtr& added);
    void removeRange(const TimelinePtr& removed);
    void addRowRules(TimeRangeWidget* row);
    void proposeInput(const TimelinePtr& after);
    TimelinePtr newRange(const QTime& start, const QTime& end, int code) const;
    GroupPtr newGroup() const;
    QBitArray emptyDays() const;
    common::Interval intervalOf(const TimelinePtr& range) const;
    void warn(const QString& title, const QString& text) const;
    bool ask(const QString& title, const QString& text) const;

    const Kind kind;
    const std::shared_ptr<EntityManager> manager;
    const std::shared_ptr<core::ISettingsCache> settings;
    Validator* const validator;
    const bool mayChange;
    QWidget* const dialog;
    Form form{};

    QList<GroupPtr> timelineGroups;
    QMap<GroupPtr, QList<TimelinePtr>> groupRanges;
    QMap<GroupPtr, QBitArray> groupWeekdays;
    GroupPtr currentGroup;
    TimeRangeWidget* inputRow = nullptr;
    QMap<TimeComboBox*, std::shared_ptr<ValidationRule>> rowRules;
    widgets::RangeSlider* rangeSlider = nullptr;
    widgets::TimelinePreview* preview = nullptr;
    DaySelectorWidget* daySelector = nullptr;
    bool updatingFromSlider = false;
    bool firstGroupSelected = false;
    bool selectingGroup = false;
    bool initialized = false;
};

} // namespace sarvik::client
