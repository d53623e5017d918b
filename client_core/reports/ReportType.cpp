/*
 * Keeps one table with a row per report type and answers questions about a type by looking up its
 * row: name, extension, picture, filter type, time span and the functions that build its widget. A
 * second group of functions builds saved filters: getReportParams writes the report type,
 * withDates adds the dates, and forUser or forUsers adds the selection. The type written there is
 * what the filter constructor reads back, so a filter can later be turned into a ReportType again.
 * The create functions then go from that type through its row to the UI factory. The tables are
 * constant after their first use, and a ReportType object holds nothing but its type.
 */
#include "reports/ReportType.h"

#include "CoreLogging.h"
#include "ui/PageContainerWidget.h"

#include "sarvik/common/ui/IAttendanceReportWidget.h"
#include "sarvik/common/ui/IBalanceReportWidget.h"
#include "sarvik/common/ui/IDayOffReportWidget.h"
#include "sarvik/common/ui/IMultipleUserDetailsReportWidget.h"
#include "sarvik/common/ui/IMultipleUsersDailyActivitiesReportWidget.h"
#include "sarvik/common/ui/IMultipleUsersMonthlyActivities.h"
#include "sarvik/common/ui/IMultipleUsersSummaryReportWidget.h"
#include "sarvik/common/ui/IReportContainerTab.h"
#include "sarvik/common/ui/IUserCalendarReport.h"
#include "sarvik/common/ui/IUserDailyActivitiesReportWidget.h"
#include "sarvik/common/ui/IUserMonthlyActivitiesReportWidget.h"
#include "sarvik/common/ui/IUserMonthlyDetailsReportWidget.h"
#include "sarvik/db/CheckedItem.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/SavedFilterFilter_DateSelection.h"
#include "sarvik/db/SavedFilterFilter_ReportGeneral.h"
#include "sarvik/db/SavedFilterFilter_UserSelection.h"
#include "sarvik/db/User.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace sarvik::client {

using common::ReportTypes;
using FilterType = db::SavedFilterFilterType;

namespace {

// The report's widget, docked or in a window of its own, from the interface
// a plug-in binds.
struct Makers
{
    // The two signatures differ because a docked widget needs the task manager, while a window
    // needs a title.
    common::IReportWidgetBase* (*widget)(UIFactory::WidgetTaskManager*, const std::shared_ptr<EntityManager>&);
    PageContainerWidget* (*window)(const QString& title, const std::shared_ptr<EntityManager>&);
};

// Each instantiation has exactly the signature of Makers::widget, so its address can be stored in
// the table. The interface must be a complete type here, since its nested Arguments is built from
// the manager; forward declarations would not do.
template <typename I>
common::IReportWidgetBase* makeWidget(UIFactory::WidgetTaskManager* taskManager,
                                      const std::shared_ptr<EntityManager>& manager)
{
    return UIFactory::createDockedWidget<I>(taskManager, typename I::Arguments{manager});
}

// The counterpart for Makers::window. The factory wraps the widget in a PageContainerWidget, and
// createReportWindow later reaches the widget through that container's page.
template <typename I>
PageContainerWidget* makeWindow(const QString& title, const std::shared_ptr<EntityManager>& manager)
{
    return UIFactory::createUndockedWidget<I>(title, typename I::Arguments{manager});
}

// Ties an interface known at compile time to a type chosen at run time: the table stores the
// returned pointer and the create functions call through it.
template <typename I>
const Makers* makersOf()
{
    // Static, one per interface, so the pointer kept in a row stays valid for the rest of the
    // program.
    static const Makers makers{&makeWidget<I>, &makeWindow<I>};
    return &makers;
}

// Rows are written with positional initialisers, so a change in the order of these fields means
// changing each row as well as the unknown row in rowOf.
struct Row
{
    // Not used by rowOf, which goes by position; getReportTypeFromFilterType returns it as its
    // result.
    ReportTypes type;
    // The untranslated source text; getDefaultName translates it.
    const char* name;
    // Includes the leading dot, as in ".pdf"; empty where the catalogue gives no extension.
    const char* extension;
    const char* icon; // null: the default picture
    FilterType filterType;
    ReportType::ReportTimespan timespan;
    const Makers* makers; // null: exported in batches only
};

// Put in by getIcon when a row has no picture, so the rows themselves keep null.
const char* const DefaultIcon = ":images/menu_icons/06_attendance/604.png";

// One row a type; the pictures are shared as the catalogue has them.
const std::array<Row, 31>& rows()
{
    using R = ReportTypes;
    using S = ReportType::ReportTimespan;
    // Position is the key: rowOf indexes with the numeric value of the type, so each row must
    // stand at the index equal to its enumerator, and a row out of place would give two types each
    // other's data. The size 31 is written both here and in the return type. With fewer rows than
    // that the code still compiles, and the remaining entries are zeroed, with null names.
    // QT_TRANSLATE_NOOP just marks a name for the translation tools and leaves the text as it is.
    static const std::array<Row, 31> table{{
        {R::None, QT_TRANSLATE_NOOP("common::ReportTypes", "Test"), "", nullptr, FilterType::UserDailyActivities,
         S::Daily, makersOf<common::IUserDailyActivitiesReportWidget>()},
        {R::AttendanceRegistry, QT_TRANSLATE_NOOP("common::ReportTypes", "Attendance"), ".pdf",
         ":images/report_icons/attendance.png", FilterType::AttendanceRegistry, S::Monthly,
         makersOf<common::IAttendanceReportWidget>()},
        {R::UserMonthlyDetails, QT_TRANSLATE_NOOP("common::ReportTypes", "Monthly details"), ".xlsx",
         ":images/report_icons/user_monthly_details.png", FilterType::UserMonthlyDetails, S::Monthly,
         makersOf<common::IUserMonthlyDetailsReportWidget>()},
        {R::MultipleUsersMonthlyActivities, QT_TRANSLATE_NOOP("common::ReportTypes", "Users' monthly activities"), "",
         ":images/report_icons/multiple_mothly.png", FilterType::MultipleUsersMonthlyActivities, S::Monthly,
         makersOf<common::IMultipleUsersMonthlyActivities>()},
        {R::UserDailyActivities, QT_TRANSLATE_NOOP("common::ReportTypes", "Daily activities"), "",
         ":images/report_icons/user_daily_activities.png", FilterType::UserDailyActivities, S::Daily,
         makersOf<common::IUserDailyActivitiesReportWidget>()},
        {R::MultipleUsersDailyActivities, QT_TRANSLATE_NOOP("common::ReportTypes", "Users' daily activities"), "",
         ":images/report_icons/multiple_daily.png", FilterType::MultipleUsersDailyActivities, S::Daily,
         makersOf<common::IMultipleUsersDailyActivitiesReportWidget>()},
        {R::UserCalendarReport, QT_TRANSLATE_NOOP("common::ReportTypes", "Calendar report"), "",
         ":images/report_icons/user_monthly_activities.png", FilterType::UserCalendarReport, S::Monthly,
         makersOf<common::IUserCalendarReport>()},
        {R::PatrolReport, QT_TRANSLATE_NOOP("common::ReportTypes", "Patrol report"), "",
         ":images/menu_icons/05_advanced_control/508.png", FilterType::PatrolReport, S::Daily, nullptr},
        {R::MultipleUsersDetails, QT_TRANSLATE_NOOP("common::ReportTypes", "Users' daily details"), ".xlsx",
         ":images/report_icons/multiple_user_details.png", FilterType::MultipleUsersDetails, S::Daily,
         makersOf<common::IMultipleUserDetailsReportWidget>()},
        {R::Assignments, QT_TRANSLATE_NOOP("common::ReportTypes", "Assignments report"), "",
         ":images/report_icons/multiple_user_details.png", FilterType::Assignments, S::Monthly, nullptr},
        {R::NexonTime, QT_TRANSLATE_NOOP("common::ReportTypes", "NexonTime export"), ".csv", nullptr,
         FilterType::NexonTime, S::Daily, nullptr},
        {R::UserMonthlyActivities, QT_TRANSLATE_NOOP("common::ReportTypes", "Monthly activities"), "",
         ":images/report_icons/multiple_daily.png", FilterType::UserMonthlyActivities, S::Monthly,
         makersOf<common::IUserMonthlyActivitiesReportWidget>()},
        {R::MultipleUsersSummary, QT_TRANSLATE_NOOP("common::ReportTypes", "Users' summary"), ".xlsx",
         ":images/report_icons/multiple_user_details.png", FilterType::MultipleUsersSummary, S::Monthly,
         makersOf<common::IMultipleUsersSummaryReportWidget>()},
        {R::CompactJson, QT_TRANSLATE_NOOP("common::ReportTypes", "Renvola export"), ".json", nullptr,
         FilterType::CompactJson, S::Daily, nullptr},
        {R::Kulcs, QT_TRANSLATE_NOOP("common::ReportTypes", "Kulcs export"), "", nullptr, FilterType::Kulcs, S::Daily,
         nullptr},
        {R::Novitax, QT_TRANSLATE_NOOP("common::ReportTypes", "Novitax export"), ".csv", nullptr, FilterType::Novitax,
         S::Daily, nullptr},
        {R::Kolvane, QT_TRANSLATE_NOOP("common::ReportTypes", "Kolvane export"), ".csv", nullptr, FilterType::Kolvane,
         S::Daily, nullptr},
        {R::BalanceReport, QT_TRANSLATE_NOOP("common::ReportTypes", "Balance report"), "",
         ":images/report_icons/balance_report.png", FilterType::BalanceReport, S::Monthly,
         makersOf<common::IBalanceReportWidget>()},
        {R::DayOff, QT_TRANSLATE_NOOP("common::ReportTypes", "Days off report"), ".xlsx",
         ":images/report_icons/day_offs.png", FilterType::DayOff, S::DayOff, makersOf<common::IDayOffReportWidget>()},
        {R::ProHuman, QT_TRANSLATE_NOOP("common::ReportTypes", "ProHuman export"), ".csv", nullptr,
         FilterType::ProHuman, S::Daily, nullptr},
        {R::NexonBer, QT_TRANSLATE_NOOP("common::ReportTypes", "NexonBer export"), ".csv", nullptr,
         FilterType::NexonBer, S::Daily, nullptr},
        {R::EmployeeList, QT_TRANSLATE_NOOP("common::ReportTypes", "EmployeeList export"), ".csv", nullptr,
         FilterType::EmployeeList, S::Daily, nullptr},
        {R::QualitySoft, QT_TRANSLATE_NOOP("common::ReportTypes", "QualitySoft export"), ".csv", nullptr,
         FilterType::QualitySoft, S::Daily, nullptr},
        {R::ArmadaBer, QT_TRANSLATE_NOOP("common::ReportTypes", "ArmadaBer export"), ".csv", nullptr,
         FilterType::ArmadaBer, S::Daily, nullptr},
        {R::KolvaneEvent, QT_TRANSLATE_NOOP("common::ReportTypes", "Kolvane event export"), ".csv", nullptr,
         FilterType::KolvaneEvent, S::Daily, nullptr},
        {R::AbacusBer, QT_TRANSLATE_NOOP("common::ReportTypes", "Abacus Ber export"), ".xlsx", nullptr,
         FilterType::AbacusBer, S::Daily, nullptr},
        {R::RawActivities, QT_TRANSLATE_NOOP("common::ReportTypes", "Raw activities export"), ".xlsx", nullptr,
         FilterType::RawActivities, S::Monthly, nullptr},
        {R::Fernquist, QT_TRANSLATE_NOOP("common::ReportTypes", "Fernquist PDF export"), ".pdf", nullptr,
         FilterType::Fernquist, S::Daily, nullptr},
        {R::TruckActivity, QT_TRANSLATE_NOOP("common::ReportTypes", "Truck event export"), ".xlsx", nullptr,
         FilterType::TruckActivity, S::Daily, nullptr},
        {R::LogaEventsExport, QT_TRANSLATE_NOOP("common::ReportTypes", "Loga events export"), ".dat", nullptr,
         FilterType::LogaEventsExport, S::Daily, nullptr},
        {R::DayOffSummary, QT_TRANSLATE_NOOP("common::ReportTypes", "Days off summary"), ".xlsx", nullptr,
         FilterType::DayOffSummary, S::DayOff, nullptr},
    }};
    return table;
}

// A value outside the catalogue reads as an unknown type.
const Row& rowOf(ReportTypes type)
{
    // Complete enough that callers need no check of their own: it has a name to show, an empty
    // extension, the default picture through getIcon, and null makers, so it counts as batch
    // export only and no widget is made for it.
    static const Row unknown{ReportTypes(-1),
                             QT_TRANSLATE_NOOP("common::ReportTypes", "Unknown report type"),
                             "",
                             nullptr,
                             FilterType::UserDailyActivities,
                             ReportTimeSpan::Daily,
                             nullptr};
    const int at = int(type);
    // The test is made on signed values before the conversion to size_t, so a negative type fails
    // it instead of becoming a huge index. With 31 rows, 30 gives the last one, DayOffSummary,
    // while 31 and -1 give the unknown row.
    return at >= 0 && at < int(rows().size()) ? rows()[size_t(at)] : unknown;
}

// Starts from getReportParams, so the filter already names its report type when the dates are
// added. Without a second date the end of the selection is not set here at all, which differs from
// passing the same day twice.
db::SavedFilterFilter withDates(ReportTypes type, const QDate& from, const std::optional<QDate>& to = std::nullopt)
{
    db::SavedFilterFilter filter = ReportType::getReportParams(type);
    auto dates = filter.initDateSelection();
    dates->setSelectedDateFrom(from);
    if (to)
        dates->setSelectedDateTo(*to);
    return filter;
}

// Takes the filter by value, so the calls can be nested around withDates and the caller's own
// filter is not the one being changed.
db::SavedFilterFilter forUser(db::SavedFilterFilter filter, int userId)
{
    filter.initUserSelection()->setSelectedUser(userId);
    return filter;
}

// The list form of forUser: it stores an array of checked items instead of a single id. An empty
// list is stored as an empty array.
db::SavedFilterFilter forUsers(db::SavedFilterFilter filter, const QList<int>& userIds)
{
    filter.initUserSelection()->setSelectedUsers(ReportType::getUserIdArray(userIds));
    return filter;
}

// Null entries are dropped, so the result can be shorter than the input: a list of user 7, null
// and user 9 gives 7, 9. Order and duplicates are kept.
QList<int> idsOf(const QList<std::shared_ptr<db::User>>& users)
{
    QList<int> ids;
    for (const auto& user : users) {
        if (user)
            ids << user->getId();
    }
    return ids;
}

// The first day of the date's month: 17 March 2024 becomes 1 March 2024. An invalid date stays
// invalid, because its year and month read as 0.
QDate monthOf(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}

} // namespace

ReportType::ReportType(common::ReportTypes type) : type(type) {}

// The type starts as None and keeps that value if the filter has no general section.
ReportType::ReportType(const db::SavedFilterFilter& filter) : type(ReportTypes::None)
{
    const auto general = filter.getReportGeneral();
    // The stored number is cast without a range check. A number outside the catalogue is kept as
    // it is, and rowOf later treats it as unknown.
    if (!general.isNull())
        type = ReportTypes(general->getReportType().value_or(int(ReportTypes::None)));
}

QString ReportType::getDefaultName(common::ReportTypes type)
{
    // Translated on each call, so the name follows the translators installed at that moment. The
    // context must match the one in the table's QT_TRANSLATE_NOOP entries, or the lookup finds
    // nothing and the source text is returned.
    return QCoreApplication::translate("common::ReportTypes", rowOf(type).name);
}

QString ReportType::getDefaultFileExtension(common::ReportTypes type)
{
    return QString::fromLatin1(rowOf(type).extension);
}

QString ReportType::getIcon(common::ReportTypes type)
{
    const char* icon = rowOf(type).icon;
    return QString::fromLatin1(icon ? icon : DefaultIcon);
}

db::SavedFilterFilterType ReportType::getFilterTypeFromReportType(common::ReportTypes type)
{
    return rowOf(type).filterType;
}

// The first type of the filter type: None and the daily activities share one.
common::ReportTypes ReportType::getReportTypeFromFilterType(db::SavedFilterFilterType filterType)
{
    const auto& table = rows();
    // Starting one row in skips None, so the daily activities filter type gives
    // UserDailyActivities rather than None. The other rows each have a filter type of their own,
    // so for them the order does not matter.
    const auto found = std::find_if(table.cbegin() + 1, table.cend(),
                                    [filterType](const Row& row) { return row.filterType == filterType; });
    // A filter type that no row carries is reported as PatrolReport, not as None or as an error,
    // so callers cannot tell it from a real patrol report filter.
    return found == table.cend() ? ReportTypes::PatrolReport : found->type;
}

ReportType::ReportTimespan ReportType::getTimespanFromReportType(common::ReportTypes type)
{
    return rowOf(type).timespan;
}

bool ReportType::batchExportOnly(common::ReportTypes type)
{
    // None is named separately because its row does have makers: this function counts it as batch
    // export only, yet createReportWidget would still build a widget for it.
    return type == ReportTypes::None || !rowOf(type).makers;
}

bool ReportType::batchExportOnly(ReportType type)
{
    return batchExportOnly(type.type);
}

// The base of each filter built here. The report type is stored as its number, which the filter
// constructor of ReportType casts back.
db::SavedFilterFilter ReportType::getReportParams(common::ReportTypes type)
{
    db::SavedFilterFilter filter(0);
    filter.initReportGeneral()->setReportType(int(type));
    return filter;
}

// Makes one checked item per id, in the given order and with duplicates kept. The flag, the id and
// the entity type together mark the item as a reference to a user.
db::CheckedItemArray ReportType::getUserIdArray(const QList<int>& userIds)
{
    QList<db::CheckedItem> items;
    for (const int id : userIds) {
        db::CheckedItem item(0);
        item.setIsEntity(true);
        item.setEntityId(id);
        // The text form the models read back, not the class name.
        item.setEntityType(db::toString(db::EntityType::User));
        items << item;
    }
    db::CheckedItemArray array(0);
    array.setItems(items);
    return array;
}

db::SavedFilterFilter ReportType::getParametersForUserDailyActivitiesReportWidget(int userId, const QDate& date)
{
    // The same day as start and end, so the selection covers exactly one day.
    return forUser(withDates(ReportTypes::UserDailyActivities, date, date), userId);
}

db::SavedFilterFilter ReportType::getParametersForUserMonthlyDetailsReportWidget(int userId, const QDate& from,
                                                                                 const QDate& to)
{
    // Both dates are stored as given; their order is not checked.
    return forUser(withDates(ReportTypes::UserMonthlyDetails, from, to), userId);
}

db::SavedFilterFilter ReportType::getParametersForUserMonthlyDetailsReportWidget(int userId, const QDate& date)
{
    // Just the start is set, to the first of the month, so any day of a month leads to the same
    // filter.
    return forUser(withDates(ReportTypes::UserMonthlyDetails, monthOf(date)), userId);
}

db::SavedFilterFilter ReportType::getParametersForUserMonthlyDetailsReportWidget(const std::shared_ptr<db::User>& user,
                                                                                 const QDate& date)
{
    // The user must not be null here, unlike in the overloads that take a list of users, where
    // idsOf skips null entries.
    return getParametersForUserMonthlyDetailsReportWidget(user->getId(), date);
}

db::SavedFilterFilter ReportType::getParametersForUserCalendarReport(int userId, const QDate& date)
{
    // As with the monthly details, the date is moved to the first of its month and no end is set.
    return forUser(withDates(ReportTypes::UserCalendarReport, monthOf(date)), userId);
}

db::SavedFilterFilter ReportType::getParametersForUserCalendarReport(const std::shared_ptr<db::User>& user,
                                                                     const QDate& date)
{
    // Reads the id straight from the user, so the pointer must not be null.
    return getParametersForUserCalendarReport(user->getId(), date);
}

db::SavedFilterFilter ReportType::getParametersForMultipleUserDetailsReportWidget(const QList<int>& userIds,
                                                                                  const QDate& date)
{
    // The date goes in unchanged as the start, with no end date.
    return forUsers(withDates(ReportTypes::MultipleUsersDetails, date), userIds);
}

db::SavedFilterFilter ReportType::getParametersForMultipleUserDetailsReportWidget(int userId, const QDate& date)
{
    // A single user still goes in as a list of one, so the filter has the same form as for many
    // users.
    return getParametersForMultipleUserDetailsReportWidget(QList<int>{userId}, date);
}

db::SavedFilterFilter
ReportType::getParametersForMultipleUserDetailsReportWidget(const QList<std::shared_ptr<db::User>>& users,
                                                            const QDate& date)
{
    // If the list holds nothing but null entries, the filter is still built, with an empty
    // selection.
    return getParametersForMultipleUserDetailsReportWidget(idsOf(users), date);
}

db::SavedFilterFilter ReportType::getParametersForMultipleUsersDailyActivitiesReportWidget(const QList<int>& userIds,
                                                                                           const QDate& date)
{
    return forUsers(withDates(ReportTypes::MultipleUsersDailyActivities, date), userIds);
}

db::SavedFilterFilter ReportType::getParametersForMultipleUsersMonthlyActivities(const QList<int>& userIds,
                                                                                 const QDate& date)
{
    return forUsers(withDates(ReportTypes::MultipleUsersMonthlyActivities, date), userIds);
}

db::SavedFilterFilter
ReportType::getParametersForMultipleUsersMonthlyActivities(const QList<std::shared_ptr<db::User>>& users,
                                                           const QDate& date)
{
    return getParametersForMultipleUsersMonthlyActivities(idsOf(users), date);
}

common::IReportWidgetBase* ReportType::createReportWidget(UIFactory::WidgetTaskManager* taskManager,
                                                          const std::shared_ptr<EntityManager>& manager) const
{
    // Goes by the row's makers and not by batchExportOnly, so the two can differ, as they do for
    // None.
    const Makers* makers = rowOf(type).makers;
    if (!makers) {
        qCWarning(lcPorvaneCore, "unhandled report can't create tab");
        return nullptr;
    }
    return makers->widget(taskManager, manager);
}

PageContainerWidget* ReportType::createReportWindow(const std::shared_ptr<common::WorktimeDataFetcher>& fetcher,
                                                    const std::shared_ptr<EntityManager>& manager) const
{
    const Makers* makers = rowOf(type).makers;
    if (!makers) {
        qCWarning(lcPorvaneCore, "unhandled report can't create windowA");
        return nullptr;
    }
    // The title is the translated name at the time of the call; it is passed to the factory once.
    PageContainerWidget* window = makers->window(getName(), manager);
    // The container knows its page by a more general type, so the cast finds out whether it is a
    // report that can take the fetcher. A null window and a page of another kind both end up as a
    // null report.
    auto* report = window ? dynamic_cast<common::IReportWidgetBase*>(window->page()) : nullptr;
    if (!report) {
        // The window has not been handed to anyone yet, so it must be deleted before the throw or
        // it would leak; deleting null does nothing. Callers thus meet two kinds of failure: null
        // for a type without makers, and an exception when the maker gave no usable report.
        delete window;
        throw std::runtime_error("This should really not happen, please use report widget base in this context");
    }
    // Set before the window is returned, so the report has its data source by the time the caller
    // shows it.
    report->setWorktimeDataFetcher(fetcher);
    return window;
}

// An explicit list, because the table cannot answer this: the five types have makers and an empty
// extension, but so does BalanceReport, which gives false. A new type also gives false until it is
// added here.
bool ReportType::isShownInWindow(ReportTypes type)
{
    // Their providers deliver no file: the report is read in its window.
    switch (type) {
    case ReportTypes::MultipleUsersMonthlyActivities:
    case ReportTypes::UserDailyActivities:
    case ReportTypes::MultipleUsersDailyActivities:
    case ReportTypes::UserCalendarReport:
    case ReportTypes::UserMonthlyActivities:
        return true;
    default:
        return false;
    }
}

common::ITabBase* ReportType::createReportTab(common::ReportTypes type, common::ITabPageBase* tabPage,
                                              const std::shared_ptr<EntityManager>& manager)
{
    // Does not look at the table: every type gets the same container interface, with the type
    // passed as an argument. A type without makers therefore reaches the factory too, where
    // createReportWidget would return null.
    return UIFactory::createTab<common::IReportContainerTab>(tabPage, {type, manager});
}

common::ITabBase* ReportType::createReportTab(common::ITabPageBase* tabPage,
                                              const std::shared_ptr<EntityManager>& manager) const
{
    return createReportTab(type, tabPage, manager);
}

} // namespace sarvik::client
