#include "accesscontrol/RulesOverviewBase.h"

#include "entitymanager/EntityManager.h"
#include "helpers/WeekdayHelper.h"

#include "sarvik/db/Timeline.h"
#include "sarvik/db/TimelineGroup.h"

#include <QGridLayout>
#include <QLabel>

namespace sarvik::client {

namespace {

int minuteOf(const QTime& time)
{
    return time.isValid() ? time.hour() * 60 + time.minute() : 0;
}

QWidget* legendItem(const RulesOverviewBase::LegendEntry& entry, QWidget* parent)
{
    auto* item = new QWidget(parent);
    item->setObjectName(QStringLiteral("legendItem"));
    auto* layout = new QHBoxLayout(item);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* swatch = new QLabel(item);
    swatch->setFixedSize(14, 14);
    swatch->setStyleSheet(QStringLiteral("background-color: %1;").arg(entry.second.name()));
    auto* text = new QLabel(entry.first, item);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(swatch);
    layout->addWidget(text, 1);
    return item;
}

} // namespace

RulesOverviewBase::RulesOverviewBase(std::shared_ptr<EntityManager> entities, QWidget* parent)
    : QWidget(parent), entities(std::move(entities))
{
}

void RulesOverviewBase::buildRows(QGridLayout* grid, int rowHeight, const QColor& defaultColor)
{
    Q_ASSERT(rows.isEmpty());
    days = WeekdayHelper::getWeekdaysInOrder(entities);
    for (int i = 0; i < days.size(); ++i) {
        auto* bar = new RulesDayBar(defaultColor, rowHeight, this);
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
    for (RulesDayBar* bar : rows)
        bar->clearRanges();
    for (const auto& group : groups) {
        const auto mask = unsigned(group->getWeekdays());
        for (const auto& timeline : group->getTimelines()) {
            const std::optional<QColor> color = colorOf(timeline);
            if (!color)
                continue;
            const RulesDayBar::Range range{minuteOf(timeline->getStartTime()), minuteOf(timeline->getEndTime()),
                                           *color};
            if (range.lastMinute < range.firstMinute)
                continue;
            for (int i = 0; i < days.size(); ++i) {
                if (WeekdayHelper::isWeekdayInMask(days.at(i), mask))
                    rows.at(i)->addRange(range);
            }
        }
    }
}

void RulesOverviewBase::showLegend(QLayout* target, const QList<LegendEntry>& entries, int columns)
{
    Q_ASSERT(columns > 0);
    delete legendWidget;
    legendWidget = new QWidget(this);
    legendWidget->setObjectName(QStringLiteral("legend"));
    auto* grid = new QGridLayout(legendWidget);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < entries.size(); ++i)
        grid->addWidget(legendItem(entries.at(i), legendWidget), i / columns, i % columns);
    target->addWidget(legendWidget);
    legend = entries;
}

} // namespace sarvik::client
