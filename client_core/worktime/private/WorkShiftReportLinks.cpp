/*
 * Opens the basic reports page with a report filter already filled in. Both public calls build
 * their filter through ReportType and end in open(), which wraps it into tab data for the main
 * window. The daily report asks for read access first and may stop with a warning, while the
 * monthly one goes straight on.
 */
#include "worktime/private/WorkShiftReportLinks.h"

#include "reports/ReportType.h"
#include "worktime/private/WorkShiftCalendarAccess.h"

#include "setup/tablehelper.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "text/ModalMessageBox.h"

#include "sarvik/common/DepartmentAdministratorAccess.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_DateSelection.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/SavedPage_TabData.h"
#include "sarvik/db/User.h"

#include <QMessageBox>

namespace sarvik::client {

WorkShiftReportLinks::WorkShiftReportLinks(QWidget* tab, std::shared_ptr<core::IMainWindow> mainWindow,
                                           std::shared_ptr<core::IAuthContext> authContext)
    : tab(tab), mainWindow(std::move(mainWindow)), authContext(std::move(authContext))
{
}

void WorkShiftReportLinks::open(const db::SavedFilterFilter& filter)
{
    db::SavedPage_TabData tabData(0);
    tabData.setTabData(uihelper::wrapComponentFilter(filter));
    mainWindow->changePage(typeid(common::IBasicReportsPage), {}, std::nullopt, true, tabData);
}

void WorkShiftReportLinks::openDailyActivities(const std::shared_ptr<db::User>& user, const QDate& date)
{
    // The day is passed as both ends of the range, so access is asked for that day alone. The user
    // is dereferenced further down and must not be null.
    if (!authContext->getDepartmentAccess().canReadUser(user, date, date, WorkShiftCalendarAccess, false)) {
        ModalMessageBox::ask(tab, QMessageBox::Warning, tr("Invalid report parameters"),
                             tr("The report of the selected employee is not accessible."), QMessageBox::Ok);
        return;
    }
    open(ReportType::getParametersForUserDailyActivitiesReportWidget(user->getId(), date));
}

// The report covers the period the tab shows.
void WorkShiftReportLinks::openMonthlyActivities(const QList<int>& userIds, const QDate& start, const QDate& end)
{
    db::SavedFilterFilter filter = ReportType::getParametersForMultipleUsersMonthlyActivities(userIds, start);
    // The filter is built from the start day only, so the end of the period has to be set before
    // it is opened.
    filter.initDateSelection()->setSelectedDateTo(end);
    open(filter);
}

} // namespace sarvik::client
