#pragma once

#include "porvane_client_core_export.h"
#include "ui/UIFactory.h"
#include "reports/ReportTimeSpan.h"

#include "sarvik/common/dto/ReportTypes.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilterType.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

namespace sarvik::common {
class IReportWidgetBase;
class WorktimeDataFetcher;
class ITabBase;
class ITabPageBase;
} // namespace sarvik::common
namespace sarvik::db {
class CheckedItemArray;
class User;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;
class PageContainerWidget;

// The catalogue of worktime report types: each type's name, picture, file
// extension, saved-filter type, time span and whether it is only exported
// in batches; the filters a report opens with, and its widget or tab made
// through the UI factory.
class PORVANE_CLIENT_CORE_EXPORT ReportType
{
public:
    using ReportTimespan = ReportTimeSpan;

    explicit ReportType(common::ReportTypes type);
    // The type the filter's general section names; None when it names none.
    explicit ReportType(const db::SavedFilterFilter& filter);

    common::ReportTypes getReportType() const { return type; }
    void setReportType(const common::ReportTypes& value) { type = value; }

    static QString getDefaultName(common::ReportTypes type);
    static QString getDefaultFileExtension(common::ReportTypes type);
    static QString getIcon(common::ReportTypes type);
    static db::SavedFilterFilterType getFilterTypeFromReportType(common::ReportTypes type);
    static common::ReportTypes getReportTypeFromFilterType(db::SavedFilterFilterType filterType);
    static ReportTimespan getTimespanFromReportType(common::ReportTypes type);
    static bool batchExportOnly(common::ReportTypes type);
    static bool batchExportOnly(ReportType type);
    // The report is read in its window (made by createReportWindow), not in
    // a file: the users' monthly and daily activities, the daily and monthly
    // activities and the calendar report.
    static bool isShownInWindow(common::ReportTypes type);

    QString getName() const { return getDefaultName(type); }
    QString getIcon() const { return getIcon(type); }
    QString getDefaultFileExtension() const { return getDefaultFileExtension(type); }
    db::SavedFilterFilterType getFilterTypeFromReportType() const { return getFilterTypeFromReportType(type); }
    db::SavedFilterFilter getReportParams() const { return getReportParams(type); }
    ReportTimespan getTimespan() const { return getTimespanFromReportType(type); }

    // A filter of the type, and the ones a report opens with for users and dates.
    static db::SavedFilterFilter getReportParams(common::ReportTypes type);
    static db::CheckedItemArray getUserIdArray(const QList<int>& userIds);
    static db::SavedFilterFilter getParametersForUserDailyActivitiesReportWidget(int userId, const QDate& date);
    static db::SavedFilterFilter getParametersForUserMonthlyDetailsReportWidget(int userId, const QDate& from,
                                                                                const QDate& to);
    static db::SavedFilterFilter getParametersForUserMonthlyDetailsReportWidget(int userId, const QDate& date);
    static db::SavedFilterFilter getParametersForUserMonthlyDetailsReportWidget(const std::shared_ptr<db::User>& user,
                                                                                const QDate& date);
    static db::SavedFilterFilter getParametersForUserCalendarReport(int userId, const QDate& date);
    static db::SavedFilterFilter getParametersForUserCalendarReport(const std::shared_ptr<db::User>& user,
                                                                    const QDate& date);
    static db::SavedFilterFilter getParametersForMultipleUserDetailsReportWidget(const QList<int>& userIds,
                                                                                 const QDate& date);
    static db::SavedFilterFilter getParametersForMultipleUserDetailsReportWidget(int userId, const QDate& date);
    static db::SavedFilterFilter
    getParametersForMultipleUserDetailsReportWidget(const QList<std::shared_ptr<db::User>>& users, const QDate& date);
    static db::SavedFilterFilter getParametersForMultipleUsersDailyActivitiesReportWidget(const QList<int>& userIds,
                                                                                          const QDate& date);
    static db::SavedFilterFilter getParametersForMultipleUsersMonthlyActivities(const QList<int>& userIds,
                                                                                const QDate& date);
    static db::SavedFilterFilter
    getParametersForMultipleUsersMonthlyActivities(const QList<std::shared_ptr<db::User>>& users, const QDate& date);

    // The report's widget from the plug-in that binds its interface; null,
    // with a warning, for a type without a widget of its own.
    common::IReportWidgetBase* createReportWidget(UIFactory::WidgetTaskManager* taskManager,
                                                  const std::shared_ptr<EntityManager>& manager) const;
    // The same in a window of its own, titled with the type's name, handed
    // the fetcher its data comes from; null, with a warning, for a type
    // without a widget. The caller shows the window.
    PageContainerWidget* createReportWindow(const std::shared_ptr<common::WorktimeDataFetcher>& fetcher,
                                            const std::shared_ptr<EntityManager>& manager) const;
    // The container tab of any type on the page.
    static common::ITabBase* createReportTab(common::ReportTypes type, common::ITabPageBase* tabPage,
                                             const std::shared_ptr<EntityManager>& manager);
    common::ITabBase* createReportTab(common::ITabPageBase* tabPage,
                                      const std::shared_ptr<EntityManager>& manager) const;

private:
    common::ReportTypes type;
};

} // namespace sarvik::client
