#pragma once

#include <functional>

class QObject;

namespace sarvik::client {

class EventListTableModel;

namespace core {

struct DateRangeControls;

namespace Ui {
class AbstractEventListPage;
}

// The event list's time range: the from and to boxes, the relative period,
// keeping from before to, and handing the range to the event model.
class EventListTimeRange
{
public:
    // goToFirstPage runs before a changed range reaches the event model;
    // dateChanged after each edit of the range.
    EventListTimeRange(Ui::AbstractEventListPage* ui, std::function<void()> goToFirstPage,
                       std::function<void()> dateChanged);

    void setTableModel(EventListTableModel* model);
    // Widens the from and to boxes to the widest text of their format.
    void fitBoxesToTheirDates();
    // Follows the edits of the range under context.
    void trackChanges(QObject* context);
    // The relative period, or the enabled ends, into the event model.
    void onDateFiltersChanged();
    void onFromDateTimeChanged();
    void onToDateTimeChanged();
    void onEnableFrom(bool enabled);
    void onEnableTo(bool enabled);
    // No range and no quick filter; the last day in the boxes.
    void setFirstFilter();
    DateRangeControls dateRange() const;

private:
    Ui::AbstractEventListPage* ui;
    std::function<void()> goToFirstPage;
    std::function<void()> markDateChanged;
    EventListTableModel* eventModel = nullptr;
};

} // namespace core
} // namespace sarvik::client
