// The catalogue of report types: what each type answers, the round trip
// through saved-filter types, the filters reports open with, and the
// widgets and tabs asked of the UI factory.
#include "reports/ReportType.h"

#include "sarvik/common/ui/IDayOffReportWidget.h"
#include "sarvik/common/ui/IReportContainerTab.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/SavedFilterFilter_DateSelection.h"
#include "sarvik/db/SavedFilterFilter_ReportGeneral.h"
#include "sarvik/db/SavedFilterFilter_UserSelection.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using client::ReportType;
using common::ReportTypes;

class ReportTypeTest : public QObject
{
    Q_OBJECT

private slots:
    void eachTypeAnswersItsRow_data();
    void eachTypeAnswersItsRow();
    void filterTypesMapBack();
    void filtersOpenOnTheUsersAndDates();
    void onlyTypesWithAWidgetAskTheFactoryForOne();
};

void ReportTypeTest::eachTypeAnswersItsRow_data()
{
    // Enum values travel as int, which lets the last rows use numbers outside the catalogue and
    // makes a mismatch print as a number.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("filterType");
    QTest::addColumn<int>("timespan");
    QTest::addColumn<bool>("batchOnly");

    // The picture of types that have none of their own, and of unknown numbers.
    const QString fallback = QStringLiteral(":images/menu_icons/06_attendance/604.png");
    QTest::newRow("test") << 0 << "Test"
                          << "" << fallback << 51 << 0 << true;
    QTest::newRow("attendance") << 1 << "Attendance"
                                << ".pdf"
                                << ":images/report_icons/attendance.png" << 50 << 1 << false;
    QTest::newRow("users' monthly activities") << 3 << "Users' monthly activities"
                                               << ""
                                               << ":images/report_icons/multiple_mothly.png" << 55 << 1 << false;
    QTest::newRow("calendar report shares a picture")
        << 6 << "Calendar report"
        << ""
        << ":images/report_icons/user_monthly_activities.png" << 61 << 1 << false;
    QTest::newRow("patrol") << 7 << "Patrol report"
                            << ""
                            << ":images/menu_icons/05_advanced_control/508.png" << 100 << 0 << true;
    // Batch-only does not follow from the timespan: this type has timespan 1 like the attendance
    // report, which is not batch-only. The two days off rows differ in the same way under timespan
    // 2.
    QTest::newRow("assignments") << 9 << "Assignments report"
                                 << ""
                                 << ":images/report_icons/multiple_user_details.png" << 57 << 1 << true;
    QTest::newRow("a payroll export") << 14 << "Kulcs export"
                                      << "" << fallback << 1040 << 0 << true;
    QTest::newRow("balance") << 17 << "Balance report"
                             << ""
                             << ":images/report_icons/balance_report.png" << 66 << 1 << false;
    QTest::newRow("days off") << 18 << "Days off report"
                              << ".xlsx"
                              << ":images/report_icons/day_offs.png" << 65 << 2 << false;
    QTest::newRow("loga") << 29 << "Loga events export"
                          << ".dat" << fallback << 1180 << 0 << true;
    QTest::newRow("days off summary") << 30 << "Days off summary"
                                      << ".xlsx" << fallback << 69 << 2 << true;
    // Numbers past either end answer like row 0 in all but the name, so an unexpected stored
    // number gives a usable answer instead of a failure.
    QTest::newRow("past the end") << 31 << "Unknown report type"
                                  << "" << fallback << 51 << 0 << true;
    QTest::newRow("negative") << -1 << "Unknown report type"
                              << "" << fallback << 51 << 0 << true;
}

void ReportTypeTest::eachTypeAnswersItsRow()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, icon);
    QFETCH(int, filterType);
    QFETCH(int, timespan);
    QFETCH(bool, batchOnly);
    // The cast checks nothing, so 31 and -1 reach the getters as they are and each getter has to
    // supply its own fallback.
    const ReportType report{ReportTypes(type)};
    QCOMPARE(report.getName(), name);
    QCOMPARE(report.getDefaultFileExtension(), extension);
    QCOMPARE(report.getIcon(), icon);
    QCOMPARE(int(report.getFilterTypeFromReportType()), filterType);
    QCOMPARE(int(report.getTimespan()), timespan);
    // A static predicate over a report, unlike the getters above, which answer for the object
    // itself.
    QCOMPARE(ReportType::batchExportOnly(report), batchOnly);
}

// Every type comes back from its filter type but None, which shares the
// daily activities' one; filter types of no report are patrol reports.
void ReportTypeTest::filterTypesMapBack()
{
    // Starts at 1 to leave out None. The round trip works only while the filter types of these 30
    // are all distinct: a new type reusing a taken one would come back as the other type and fail
    // here.
    for (int type = 1; type <= 30; ++type) {
        const auto filterType = ReportType::getFilterTypeFromReportType(ReportTypes(type));
        QCOMPARE(int(ReportType::getReportTypeFromFilterType(filterType)), type);
        // The pictures are compiled in under the names the catalogue gives.
        QVERIFY2(QFile::exists(ReportType::getIcon(ReportTypes(type))), qPrintable(QString::number(type)));
    }
    // Both types use filter type 51, and the way back can name only one of them, so None does not
    // survive being saved as a filter type.
    QCOMPARE(ReportType::getReportTypeFromFilterType(ReportType::getFilterTypeFromReportType(ReportTypes::None)),
             ReportTypes::UserDailyActivities);
    // 100 is the patrol report's own filter type; 58 and 12345 belong to no report and fall back
    // to it. The result alone therefore does not tell a real patrol filter from an unknown one.
    for (const int filterType : {100, 58, 12345})
        QCOMPARE(ReportType::getReportTypeFromFilterType(db::SavedFilterFilterType(filterType)),
                 ReportTypes::PatrolReport);
    // A bare filter is read as None, not as the patrol fallback above.
    db::SavedFilterFilter none(0);
    QCOMPARE(ReportType(none).getReportType(), ReportTypes::None);
    // The parameters carry their report type, so a report can be rebuilt from them alone.
    QCOMPARE(ReportType(ReportType::getReportParams(ReportTypes::BalanceReport)).getReportType(),
             ReportTypes::BalanceReport);
}

void ReportTypeTest::filtersOpenOnTheUsersAndDates()
{
    // A day in mid-month, so that moving to the first of the month is visible in the result.
    const QDate may17(2027, 5, 17);
    const auto calendar = ReportType::getParametersForUserCalendarReport(7, may17);
    QCOMPARE(calendar.getReportGeneral()->getReportType(), std::optional<int>(6));
    // The calendar report opens on the whole month: 17 May becomes 1 May, and the end stays unset
    // rather than becoming 31 May.
    QCOMPARE(calendar.getDateSelection()->getSelectedDateFrom(), std::optional<QDate>(QDate(2027, 5, 1)));
    QCOMPARE(calendar.getDateSelection()->getSelectedDateTo(), std::optional<QDate>());
    QCOMPARE(calendar.getUserSelection()->getSelectedUser(), std::optional<int>(7));

    const auto daily = ReportType::getParametersForUserDailyActivitiesReportWidget(7, may17);
    // The daily report keeps the day it was given and uses it as both ends, a range of one day.
    QCOMPARE(daily.getDateSelection()->getSelectedDateFrom(), std::optional<QDate>(may17));
    QCOMPARE(daily.getDateSelection()->getSelectedDateTo(), std::optional<QDate>(may17));

    // Only the id is set, since the selection is checked for nothing else of the user.
    auto user = std::make_shared<db::User>();
    user->setId(9);
    const auto details = ReportType::getParametersForMultipleUserDetailsReportWidget(
        QList<std::shared_ptr<db::User>>{user, nullptr}, may17);
    QCOMPARE(details.getReportGeneral()->getReportType(), std::optional<int>(8));
    const auto items = details.getUserSelection()->getSelectedUsers()->getItems();
    // The null pointer in the list is skipped: two elements go in and one item comes out.
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.at(0).getEntityId(), std::optional<int>(9));
    // As the checkable models store and read entity types.
    QCOMPARE(items.at(0).getEntityType(), std::optional<QString>(QStringLiteral("User")));

    // No users still gives a selection object with zero items, not a null one, so its items can be
    // read without a null check.
    const auto nobody = ReportType::getParametersForMultipleUsersMonthlyActivities(QList<int>{}, may17);
    QVERIFY(!nobody.getUserSelection()->getSelectedUsers().isNull());
    QCOMPARE(nobody.getUserSelection()->getSelectedUsers()->getItems().size(), 0);
}

// A type without a widget of its own asks the factory for nothing and
// answers null; the others ask for their interface, and the container tab
// is asked for every type: with nothing bound, the factory's refusal.
void ReportTypeTest::onlyTypesWithAWidgetAskTheFactoryForOne()
{
    // Turns a call into the text of its exception, or an empty string if it returned normally.
    // With nothing bound in the factory, a refusal proves that it was asked and its text shows for
    // what.
    const auto refusal = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // Has to be announced before the call that logs it; the test also fails if the warning never
    // comes.
    QTest::ignoreMessage(QtWarningMsg, "unhandled report can't create tab");
    // An empty refusal together with a null widget means the factory was not reached. A failing
    // QVERIFY leaves only the lambda, but is still recorded against the test.
    QCOMPARE(refusal([] { QVERIFY(!ReportType(ReportTypes::Assignments).createReportWidget(nullptr, nullptr)); }),
             QString());
    // This type has a widget interface, so the request reaches the factory and is refused there.
    QCOMPARE(refusal([] { ReportType(ReportTypes::DayOff).createReportWidget(nullptr, nullptr); }),
             QStringLiteral("Unbound DockableWidget requested"));
    // The tab is requested even for an export. The other text shows that a different kind of
    // object was asked for than in the widget calls.
    QCOMPARE(refusal([] { ReportType(ReportTypes::Kulcs).createReportTab(nullptr, nullptr); }),
             QStringLiteral("Unbound Tab requested"));
    // The window path logs its own text, and ignoreMessage compares the whole string, so this has
    // to match the logged warning to the last letter.
    QTest::ignoreMessage(QtWarningMsg, "unhandled report can't create windowA");
    QCOMPARE(refusal([] { QVERIFY(!ReportType(ReportTypes::Assignments).createReportWindow(nullptr, nullptr)); }),
             QString());
    // A window is built around the report's widget, so the refusal names the same kind of object
    // as createReportWidget does.
    QCOMPARE(refusal([] { ReportType(ReportTypes::UserDailyActivities).createReportWindow(nullptr, nullptr); }),
             QStringLiteral("Unbound DockableWidget requested"));
}

// Creates the application object first and then runs the slots of the class on one instance.
QTEST_MAIN(ReportTypeTest)
#include "tst_ReportType.moc"
