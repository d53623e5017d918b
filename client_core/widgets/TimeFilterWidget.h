#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/dto/RelativeDateFilters.h"
#include "sarvik/common/dto/RelativeIntervals.h"

#include <QDateTime>
#include <QPair>
#include <QWidget>

#include <memory>

namespace sarvik::db {
class SavedFilterFilter;
}

namespace sarvik::client {

namespace Ui {
class TimeFilterWidget;
}

// A one-line filter for a time range: an optional start ("From:") and end
// ("To:"), or a relative interval of whole days ("Relative:"); the two
// kinds exclude each other. Kept in the date selection of a saved filter.
class PORVANE_CLIENT_CORE_EXPORT TimeFilterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TimeFilterWidget(QWidget* parent = nullptr,
                              common::RelativeDateFilters filters = common::RelativeDateFilters::DailyAndMonthly);
    ~TimeFilterWidget() override;

    // Start and end; a null side is open. A relative interval ends at the
    // midnight after its last day.
    QPair<QDateTime, QDateTime> getSelectedTimeRange() const;
    QDateTime getStartTime() const;
    QDateTime getEndTime() const;

    // A new saved filter holding only this widget's date selection, none
    // when nothing is checked.
    db::SavedFilterFilter serializeImpl() const;
    // Nothing changes for a filter without a date selection.
    void resetFilters(const db::SavedFilterFilter& filter);
    // Only an interval the combo box offers is selected.
    void setRelativeTimeInterval(common::RelativeIntervals interval);
    void setUseRelativeTime(bool useRelative);

Q_SIGNALS:
    void filterChanged();

private:
    void onRelativeToggled(bool checked);
    void onEnableToggled(bool checked, QWidget* edit);
    int relativeValue() const;
    void enableEditors();

    std::unique_ptr<Ui::TimeFilterWidget> ui;
    // Set while the widget changes its own check boxes.
    bool updating = false;
};

} // namespace sarvik::client
