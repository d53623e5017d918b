#pragma once

#include "sarvik/db/WeekdayType.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QGridLayout;
class QLayout;

namespace sarvik::db {
class Timeline;
class TimelineGroup;
} // namespace sarvik::db

namespace sarvik::widgets {
class LegendWidget;
class RangeSlider;
} // namespace sarvik::widgets

namespace sarvik::client {

class EntityManager;

// The week grid both rules overviews show: one read-only slider per day of
// the week order, each timeline painted on the days of its group, and a legend.
class RulesOverviewBase : public QWidget
{
    Q_OBJECT

public:
    struct LegendEntry
    {
        QString text;
        QColor color;
    };
    // A timeline's colour; none for a timeline the overview does not show.
    using ColorOf = std::function<std::optional<QColor>(const std::shared_ptr<db::Timeline>&)>;

    const QList<widgets::RangeSlider*>& dayBars() const { return rows; }
    // None before the first update.
    widgets::LegendWidget* legendWidget() const { return legend; }

protected:
    RulesOverviewBase(std::shared_ptr<EntityManager> entities, QWidget* parent);

    // Once, from the subclass's constructor, after its form is set up.
    void buildRows(QGridLayout* grid, int rowHeight, const QColor& defaultColor);
    // Every bar is cleared first: a profile without groups, or none, shows none.
    void paintGroups(const QList<std::shared_ptr<db::TimelineGroup>>& groups, const ColorOf& colorOf);
    void showLegend(QLayout* target, const QList<LegendEntry>& entries, int columns);

private:
    std::shared_ptr<EntityManager> entities;
    QList<widgets::RangeSlider*> rows;
    QList<db::WeekdayType> days;
    widgets::LegendWidget* legend = nullptr;
};

} // namespace sarvik::client
