#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QList>

#include <memory>

class QWidget;

namespace sarvik::db {
class SavedFilterFilter;
class User;
} // namespace sarvik::db

namespace sarvik::client::core {
class IAuthContext;
class IMainWindow;
} // namespace sarvik::client::core

namespace sarvik::client {

// The work-shift tab's ways to the reports page: a user's daily activities
// from a cell, and the shown users' monthly activities over the period. Its
// texts are the tab's and translate in the tab's context. Main thread only.
class WorkShiftReportLinks
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::AbstractWorkShiftTab)

public:
    // The tab parents the warning and outlives this.
    WorkShiftReportLinks(QWidget* tab, std::shared_ptr<core::IMainWindow> mainWindow,
                         std::shared_ptr<core::IAuthContext> authContext);

    // Refused with a warning when the operator may not read the user's report of that day.
    void openDailyActivities(const std::shared_ptr<db::User>& user, const QDate& date);
    void openMonthlyActivities(const QList<int>& userIds, const QDate& start, const QDate& end);

private:
    void open(const db::SavedFilterFilter& filter);

    QWidget* const tab;
    const std::shared_ptr<core::IMainWindow> mainWindow;
    const std::shared_ptr<core::IAuthContext> authContext;
};

} // namespace sarvik::client
