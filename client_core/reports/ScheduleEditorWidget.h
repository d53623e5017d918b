#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/ScheduledTaskUnit.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace sarvik::db {
class ScheduledTask;
}

namespace sarvik::client {

class EntityManager;

namespace Ui {
class ScheduleEditorWidget;
}

// The schedule of an automated task: its starting point, how often it runs
// and, for months and years, whether on the month's last day. Every edit is
// written straight into the shared task together with its next run.
class PORVANE_CLIENT_CORE_EXPORT ScheduleEditorWidget : public QWidget
{
    Q_OBJECT

public:
    ScheduleEditorWidget(std::shared_ptr<EntityManager> entityManager, QWidget* parent,
                         db::ScheduledTaskUnit smallestUnit);
    ~ScheduleEditorWidget() override;

    void setSchedule(const std::shared_ptr<db::ScheduledTask>& value);
    std::shared_ptr<db::ScheduledTask> getSchedule() const { return schedule; }
    void setAdditionalInfo(const QString& value);
    QString getAdditionalInfo() const { return additionalInfo; }

Q_SIGNALS:
    void scheduleSettingsChanged(std::shared_ptr<db::ScheduledTask> schedule);

private:
    void initUnits(db::ScheduledTaskUnit smallestUnit);
    void initConnections();
    void onFrequencyChanged(int frequency);
    void onUnitChanged();
    void onStartingPointChanged(const QDateTime& start);
    void onLastDayToggled(bool lastDay);
    // Only months and years can fall on the month's last day.
    void allowLastDayOfMonth(int unit);
    void updateNextDateTime();
    void announce();

    Ui::ScheduleEditorWidget* ui;
    std::shared_ptr<EntityManager> entityManager;
    std::shared_ptr<db::ScheduledTask> schedule;
    QString additionalInfo;
};

} // namespace sarvik::client
