#pragma once

#include "sarvik/common/dto/WorktimeReportParams.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTableView;
class QWidget;

namespace sarvik::db {
class User;
}

namespace sarvik::client {
class EntityManager;
class WorkShiftModel;
} // namespace sarvik::client

namespace sarvik::client::core {
class IAuthContext;
}

namespace sarvik::client {

// What the work-shift tab does with its selected cells: the users and days
// they cover, why an action cannot run on them, the detected shifts taken
// into the calendars and the warning of delegacies hidden by days off. Its
// texts are the tab's and translate in the tab's context. Main thread only.
class WorkShiftCellActions
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::AbstractWorkShiftTab)

public:
    using Selection = QMap<std::shared_ptr<db::User>, QList<QDate>>;
    struct Services
    {
        std::shared_ptr<core::IAuthContext> authContext;
        // The calendars shown, where the assignments are made.
        std::shared_ptr<EntityManager> shiftEntityManager;
        // Whether the tab's editor bar is open.
        std::function<bool()> editorOpen;
    };

    // The tab parents the warning and, with the table and the model, outlives this.
    WorkShiftCellActions(QWidget* tab, QTableView& table, WorkShiftModel& model, Services services);

    Selection selection() const;
    std::optional<QString> editAssignmentsReason() const;
    std::optional<QString> assignDetectedShiftsReason() const;
    std::optional<QString> assignDaysOffReason() const;
    // The detected shifts of the selected cells become calendar entries.
    void assignDetectedShifts();
    void warnOfHiddenDelegacies(const Selection& dayOffs);
    // What the shift detection is asked for: the selected cells, or every shown user over the period.
    common::WorktimeReportParams shiftDetectionParams() const;

private:
    QWidget* const tab;
    QTableView& table;
    WorkShiftModel& model;
    const Services services;
};

} // namespace sarvik::client
