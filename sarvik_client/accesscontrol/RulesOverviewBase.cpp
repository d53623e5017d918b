/*
 * Shows timeline groups as a week of coloured bars, one row for each weekday, with an optional
 * legend. The rows have to be built once before groups are painted; the weekday list and the bar
 * list are filled together and share their indexes. Each painting clears the bars and adds every
 * drawable timeline to the days its group covers, in the colour the caller's function picks.
 */
#include "accesscontrol/RulesOverviewBase.h"

#include "accesscontrol/ScheduleEditor.h"

#include "entitymanager/EntityManager.h"
#include "helpers/WeekdayHelper.h"

#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/db/Timeline.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/widgets/LegendWidget.h"
#include "sarvik/widgets/RangeSlider.h"

#include <QGridLayout>
#include <QLabel>

namespace sarvik::client {

namespace {

constexpr int MinimumBarWidth = 150;

// The slider serves as a display only: it is disabled and its range handles are hidden.
widgets::RangeSlider* dayBar(int height, const QColor& defaultColor, QWidget* parent)
{
    auto* bar = new widgets::RangeSlider(0.0, ScheduleEditor::DayEnd, 1.0, parent);
    bar->setMinimumWidth(MinimumBarWidth);
    bar->setFixedHeight(height);
    bar->setMinDistance(ScheduleEditor::Minute);
    bar->setLabelCount(7);
    bar->setNickCount(25);
    bar->setShowDefaultBar(true);
    bar->setDefaultBarColor(defaultColor);
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    bar->setEnabled(false);
    bar->setShowRangeHandles(false);
    return bar;
}

} // namespace

RulesOverviewBase::RulesOverviewBase(std::shared_ptr<EntityManager> entities, QWidget* parent)
    : QWidget(parent), entities(std::move(entities))
{
}

void RulesOverviewBase::buildRows(QGridLayout* grid, int rowHeight, const QColor& defaultColor)
{
    // A second call would append more bars behind the first set while the day list is replaced,
    // and the shared index would then point to the old bars.
    Q_ASSERT(rows.isEmpty());
    days = WeekdayHelper::getWeekdaysInOrder(entities);
    for (int i = 0; i < days.size(); ++i) {
        auto* bar = dayBar(rowHeight, defaultColor, this);
        grid->addWidget(new QLabel(WeekdayHelper::weekdayToString(days.at(i), WeekdayHelper::ES(entities)), this), i,
                        0);
        grid->addWidget(bar, i, 1);
        rows << bar;
    }
    grid->setColumnStretch(1, 1);
}

// The days are those the rows were built for, whatever the settings say now.
void RulesOverviewBase::paintGroups(const QList<std::shared_ptr<db::TimelineGroup>>& groups, const ColorOf& colorOf)
{
    // Cleared first, so a call replaces what was shown; an empty list of groups leaves just the
    // default colour.
    for (widgets::RangeSlider* bar : qAsConst(rows))
        bar->clearRanges();
    for (const auto& group : groups) {
        // The weekdays belong to the group, not to the timeline: a group set for Monday and
        // Wednesday puts each of its drawn timelines on both bars.
        const auto mask = unsigned(group->getWeekdays());
        for (const auto& timeline : group->getTimelines()) {
            // The caller leaves a timeline out by giving no colour for it.
            const std::optional<QColor> color = colorOf(timeline);
            if (!color)
                continue;
            const common::Interval interval = common::DateTimeHelper::timelineToInterval(timeline, 0, QTime(0, 0));
            // A stored range that ends before it starts is not drawn backwards.
            if (interval.getLength() < 0)
                continue;
            for (int i = 0; i < days.size(); ++i) {
                if (WeekdayHelper::isWeekdayInMask(days.at(i), mask))
                    rows.at(i)->addRange(interval, *color, QString());
            }
        }
    }
}

void RulesOverviewBase::showLegend(QLayout* target, const QList<LegendEntry>& entries, int columns)
{
    Q_ASSERT(columns > 0);
    // The legend is made and placed on the first call only, so the column count and the target
    // layout of later calls have no effect.
    if (!legend) {
        legend = new widgets::LegendWidget(columns, this);
        legend->setObjectName(QStringLiteral("legend"));
        target->addWidget(legend);
    }
    // Old entries go first, or repeated calls would pile them up.
    legend->clear();
    legend->setHeader(QString());
    for (const LegendEntry& entry : entries)
        legend->addEntry(entry.color, entry.text);
}

} // namespace sarvik::client
