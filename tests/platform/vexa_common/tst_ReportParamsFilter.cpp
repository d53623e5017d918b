// Report parameters kept in a saved filter: every member a report screen
// writes comes back equal, a relative period is counted from the day it is
// read, departments stand for their members over the period, and the
// filter's other parts stay.
#include "CalendarFixture.h"

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/AttendanceRequestStatus.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_EventFilter.h"
#include "sarvik/db/SavedFilterFilter_UserSelection.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using common::WorktimeReportParams;

namespace {

// Sales holds Ann all along and Bob until 15 March 2027.
struct Site : CalendarFixture
{
    // The fixture base is built first and these members follow in this order, so all three exist
    // when the constructor body links them.
    std::shared_ptr<db::Department> sales = make<db::Department>();
    std::shared_ptr<db::User> ann = user();
    std::shared_ptr<db::User> bob = user();

    Site()
    {
        // A null end date leaves the membership open, so Ann has no last day while Bob has one.
        for (const auto& [member, to] : {std::pair{ann, QDate()}, std::pair{bob, QDate(2027, 3, 15)}}) {
            auto relation = std::make_shared<db::DepartmentUserRelation>();
            relation->setValidTo(to);
            sales->addUser(member, relation);
        }
    }
};

// Writes the parameters into a filter and reads them back. The optional starts out empty, so
// toFilter has to create the filter before it is dereferenced. The reference is the moment from
// which a relative period is counted, and a caller without such a period can leave it out.
WorktimeReportParams roundTrip(const WorktimeReportParams& params,
                               const std::shared_ptr<common::IEntityService>& service,
                               const QDateTime& reference = QDateTime())
{
    std::optional<db::SavedFilterFilter> filter;
    params.toFilter(filter);
    return WorktimeReportParams::fromFilter(*filter, service, 31, reference);
}

} // namespace

class tst_ReportParamsFilter : public QObject
{
    Q_OBJECT

private slots:
    void whatAReportWritesComesBack();
    void aRelativePeriodIsCountedWhenRead_data();
    void aRelativePeriodIsCountedWhenRead();
    void departmentsStandForTheirMembersOverThePeriod_data();
    void departmentsStandForTheirMembersOverThePeriod();
    void theFiltersOtherPartsStay();
    void exportFormatsComeBack();
};

// Nearly every member gets a value of its own, so one that is lost in writing or reading shows up
// as a difference. A new member of the parameters needs a line here as well, or nothing checks
// that it is saved.
void tst_ReportParamsFilter::whatAReportWritesComesBack()
{
    Site site;
    WorktimeReportParams params;
    params.reportType_ = common::ReportTypes::BalanceReport;
    params.userIds_ = {site.bob->getId(), site.ann->getId()};
    params.startDate_ = QDate(2027, 2, 1);
    params.endDate_ = QDate(2027, 2, 28);
    params.startTime_ = QTime(6, 0);
    params.endTime_ = QTime(22, 30);
    params.requiredReportLevel_ = common::ReportLevel::Accepted;
    params.includeSummary_ = true;
    params.documentCount_ = common::ReportDocumentCount::SingleMerged;
    params.dayOffTypeIds_ = {7, 3};
    params.dayOffStatuses_ = {db::AttendanceRequestStatus::Pending, db::AttendanceRequestStatus::Accepted};
    params.dayOffSummaryUniteLines_ = true;
    params.periodId_ = 4;
    params.profileId_ = 9;
    params.violationFilter_ = {2, 64};
    // Columns are built with the entity service and the same number that roundTrip passes to
    // fromFilter, so the columns read back can equal these.
    params.reportColumns_ = {common::ReportColumn(common::ReportColumnTypes::Date, site.manager, 31),
                             common::ReportColumn(common::ReportColumnTypes::Attendance, site.manager, 31,
                                                  common::ReportLevel::Raw, 0, QStringLiteral("In"))};
    params.calendarCellColumns_ = {common::ReportColumn(common::ReportColumnTypes::Shift, site.manager, 31)};
    params.calendarDetailColumns_ = {common::ReportColumn(common::ReportColumnTypes::Profile, site.manager, 31)};
    params.userIdentifier_ = common::ReportUserIdentifier(1);
    params.isSinglePage_ = true;
    QCOMPARE(roundTrip(params, site.manager), params);
    auto byId = QList<std::shared_ptr<db::User>>{site.ann, site.bob};
    // The fixture hands out the ids, so the expected order is sorted here instead of assuming that
    // Ann has the lower one.
    std::sort(byId.begin(), byId.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    // Adds Bob a second time and an id that belongs to nobody. The result must still be the two
    // users, once each and by id. This comes after the round trip because it changes the
    // parameters.
    params.userIds_ << params.userIds_.first() << 987654;
    QCOMPARE(params.getUsersOrderedById(site.manager), byId);

    // Without a filter, or a rule without reports: empty parameters.
    QCOMPARE(WorktimeReportParams::fromSavedFilter(nullptr, site.manager, 31, {}), WorktimeReportParams());
    QCOMPARE(WorktimeReportParams::fromReportRule(nullptr, site.manager, 31, {}), WorktimeReportParams());
}

void tst_ReportParamsFilter::aRelativePeriodIsCountedWhenRead_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    const QDate written = QDate(2027, 1, 10);
    // The same dates that the test writes, 10 to 13 January: an absolute period does not move with
    // the day of reading.
    QTest::newRow("fixed dates stay") << int(common::RelativeIntervals::Absolute) << written << written.addDays(3);
    // The reading day is 15 March 2027, so last month is February with its 28 days, whatever
    // January dates were stored.
    QTest::newRow("last month of the reading day")
        << int(common::RelativeIntervals::LastMonth) << QDate(2027, 2, 1) << QDate(2027, 2, 28);
    QTest::newRow("yesterday of the reading day")
        << int(common::RelativeIntervals::Yesterday) << QDate(2027, 3, 14) << QDate(2027, 3, 14);
}

void tst_ReportParamsFilter::aRelativePeriodIsCountedWhenRead()
{
    QFETCH(int, interval);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    Site site;
    WorktimeReportParams params;
    params.relativeTimeInterval_ = common::RelativeInterval(interval);
    // The dates are written in every row, but only the absolute one may return them; the others
    // must replace them with counted days.
    params.startDate_ = QDate(2027, 1, 10);
    params.endDate_ = QDate(2027, 1, 13);
    // A fixed moment of reading keeps the expected days independent of the date on which the test
    // runs.
    const auto read = roundTrip(params, site.manager, QDateTime(QDate(2027, 3, 15), QTime(8, 0)));
    // The kind of period survives beside the counted dates, so a later reading can count anew.
    QCOMPARE(read.relativeTimeInterval_.toInt(), interval);
    QCOMPARE(read.startDate_, from);
    QCOMPARE(read.endDate_, to);
}

void tst_ReportParamsFilter::departmentsStandForTheirMembersOverThePeriod_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("withBob");
    // Bob leaves on 15 March, so his membership covers part of this period, and that is enough to
    // include him. By 1 April it has ended.
    QTest::newRow("both in March") << QDate(2027, 3, 1) << QDate(2027, 3, 31) << true;
    QTest::newRow("Ann alone in April") << QDate(2027, 4, 1) << QDate(2027, 4, 30) << false;
}

void tst_ReportParamsFilter::departmentsStandForTheirMembersOverThePeriod()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, withBob);
    Site site;
    WorktimeReportParams params;
    params.departmentIds_ = {site.sales->getId()};
    // Both users are written beside the department, yet Bob is gone when April is read: once
    // departments are chosen, their members over the period replace the stored user ids.
    params.userIds_ = {site.ann->getId(), site.bob->getId()};
    params.startDate_ = from;
    params.endDate_ = to;
    const auto read = roundTrip(params, site.manager);
    QCOMPARE(read.departmentIds_, QList<int>{site.sales->getId()});
    QList<int> expected{site.ann->getId()};
    if (withBob)
        expected << site.bob->getId();
    // Users found through departments come back in ascending order of id, so the expected list has
    // to be sorted too.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(read.userIds_, expected);
}

// Writing the parameters leaves an event list's part alone and replaces a
// choice of departments by the users chosen now.
void tst_ReportParamsFilter::theFiltersOtherPartsStay()
{
    Site site;
    // Here the filter exists before anything is written, so toFilter has to change it in place. A
    // new filter would lose the event part set on the next line.
    std::optional<db::SavedFilterFilter> filter(db::SavedFilterFilter(0));
    filter->initEventFilter()->setOnlyAlerts(true);
    WorktimeReportParams departments;
    departments.departmentIds_ = {site.sales->getId()};
    departments.toFilter(filter);
    WorktimeReportParams users;
    users.userIds_ = {site.ann->getId()};
    // The second write goes into the same filter. It has to remove the departments of the first,
    // because departments left behind would take precedence over the user ids on reading.
    users.toFilter(filter);
    QCOMPARE(filter->getEventFilter()->getOnlyAlerts(), std::optional<bool>(true));
    // The choice of departments must be null, not just an empty list.
    QVERIFY(filter->getUserSelection()->getSelectedDepartments().isNull());
    const auto read = WorktimeReportParams::fromFilter(*filter, site.manager, 31, {});
    QCOMPARE(read.userIds_, QList<int>{site.ann->getId()});
    QVERIFY(read.departmentIds_.isEmpty());
}

// Beside the parameters in the same filter; a filter without formats gives
// the defaults with the site's name format.
void tst_ReportParamsFilter::exportFormatsComeBack()
{
    // The name format differs from the "first-last" passed on reading, so the result shows that a
    // stored format wins over the one given by the site.
    common::ExportFormats formats;
    formats.nameFormat = QStringLiteral("last-first");
    formats.dateFormat = QStringLiteral("dd.MM.yyyy");
    formats.cardFormat = 2;
    formats.decimalPoint = QStringLiteral(",");
    formats.separator = QStringLiteral(";");
    formats.language = QStringLiteral("hu");
    formats.isSinglePage = true;
    formats.hideEmptyRows = true;
    std::optional<db::SavedFilterFilter> filter;
    WorktimeReportParams params;
    params.reportType_ = common::ReportTypes::DayOff;
    params.toFilter(filter);
    // Both write into one optional: the parameters create the filter and the formats join them.
    // Each is then read back to show that neither has overwritten the other.
    formats.toFilter(filter);
    QCOMPARE(common::ExportFormats::initFromSavedFilter(*filter, QStringLiteral("first-last")), formats);
    // No entity service is needed here, since these parameters name no users, departments or
    // columns to look up.
    QCOMPARE(WorktimeReportParams::fromFilter(*filter, nullptr, 31, {}).reportType_, common::ReportTypes::DayOff);

    common::ExportFormats defaults;
    // With nothing stored, the name format comes from the argument and the other members keep
    // their initial values.
    defaults.nameFormat = QStringLiteral("first-last");
    QCOMPARE(common::ExportFormats::initFromSavedFilter(db::SavedFilterFilter(0), QStringLiteral("first-last")),
             defaults);
}

QTEST_GUILESS_MAIN(tst_ReportParamsFilter)
#include "tst_ReportParamsFilter.moc"
