// Which users and departments the balance report's profile filter keeps:
// profile membership over a balance period (its bounds, an open end, an
// invalid closing date), departments by membership on the closing date or
// over the whole period, and sub-departments at any depth.
#include "../calendar/CalendarFixture.h"

#include "models/filters/WorktimeProfileUserFilter.h"

#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentSubDepartmentsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorktimeProfile.h"

#include <QtTest>

using namespace sarvik;
using calendartest::date;
using client::WorktimeProfileUserFilter;

namespace {

// Both bounds belong to the period: an assignment that ends on 1 March or begins on 31 March still
// counts, one that ends on 28 February or begins on 1 April does not.
const QDate PeriodStart = date("2026-03-01");
const QDate PeriodClosing = date("2026-03-31");

// Holds one profile and one period. Every test, and every data row, builds a new Fixture, so
// assignments made in one case never reach the next.
struct Fixture : calendartest::CalendarFixture
{
    std::shared_ptr<db::WorktimeProfile> profile = make<db::WorktimeProfile>();
    std::shared_ptr<db::BalancePeriod> period = make<db::BalancePeriod>();

    Fixture()
    {
        period->setStartDate(PeriodStart);
        period->setClosingDate(PeriodClosing);
    }

    // Creates a user and assigns the profile to it. The dates sit on the relation, not on the
    // user, and a null end date leaves the assignment open.
    std::shared_ptr<db::User> member(const QDate& from, const QDate& to)
    {
        auto user = make<db::User>();
        auto relation = std::make_shared<db::UserWorktimeProfileRelation>();
        relation->setValidFrom(from);
        relation->setValidTo(to);
        profile->addUser(user, relation);
        return user;
    }

    // With a parent the new department is linked below it; without one it stands alone, which
    // gives the tests an unrelated department to reject.
    std::shared_ptr<db::Department> department(const std::shared_ptr<db::Department>& parent = nullptr)
    {
        auto created = make<db::Department>();
        if (parent)
            parent->addSubDepartment(created, std::make_shared<db::DepartmentSubDepartmentsRelation>());
        return created;
    }

    // Department membership has dates of its own, separate from the dates of the profile
    // assignment made by member(). A department passes only when both fit, so the tests can vary
    // one and hold the other.
    static void join(const std::shared_ptr<db::Department>& department, const std::shared_ptr<db::User>& user,
                     const QDate& from, const QDate& to)
    {
        auto relation = std::make_shared<db::DepartmentUserRelation>();
        relation->setValidFrom(from);
        relation->setValidTo(to);
        department->addUser(user, relation);
    }
};

} // namespace

class WorktimeProfileUserFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutAProfileNothingPasses();
    void withoutAPeriodMembersPassAndDepartmentsDoNot();
    void usersByTheirAssignmentInThePeriod_data();
    void usersByTheirAssignmentInThePeriod();
    void departmentsByMembership_data();
    void departmentsByMembership();
    void nullSettersKeepWhatWasSet();
};

// The user has the profile, the department has that user and the period is set, so the missing
// profile is the only reason left to reject them. A filter in this state must still not report
// itself as empty.
void WorktimeProfileUserFilterTest::withoutAProfileNothingPasses()
{
    Fixture f;
    const auto user = f.member(PeriodStart, QDate());
    const auto sales = f.department();
    Fixture::join(sales, user, PeriodStart, QDate());
    WorktimeProfileUserFilter filter;
    filter.setBalancePeriod(f.period);
    QVERIFY(!filter.filterAcceptsEntity(user));
    QVERIFY(!filter.filterAcceptsEntity(sales));
    QVERIFY(!filter.isFilterEmpty());
}

void WorktimeProfileUserFilterTest::withoutAPeriodMembersPassAndDepartmentsDoNot()
{
    Fixture f;
    // Membership alone counts, whenever the assignment lies.
    const auto member = f.member(date("2030-01-01"), QDate());
    const auto outsider = f.make<db::User>();
    // The department holds a user who passes alone, yet it is rejected, since its membership is
    // judged by dates and there is no period to take them from.
    const auto sales = f.department();
    Fixture::join(sales, member, PeriodStart, QDate());
    WorktimeProfileUserFilter filter;
    filter.setWorktimeProfile(f.profile);
    QVERIFY(filter.filterAcceptsEntity(member));
    QVERIFY(!filter.filterAcceptsEntity(outsider));
    QVERIFY(!filter.filterAcceptsEntity(sales));
    // An entity that is neither a user nor a department is turned away.
    QVERIFY(!filter.filterAcceptsEntity(f.make<db::Reader>()));
}

// The dates are those of the profile assignment. With closingValid false the test clears the
// period's closing date, and the current day takes its place as the upper bound.
void WorktimeProfileUserFilterTest::usersByTheirAssignmentInThePeriod_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("closingValid");
    QTest::addColumn<bool>("passes");
    // The bound moves with the clock in the last two rows, so they are built from the current
    // date: beginning today passes, beginning tomorrow does not.
    const QDate today = QDate::currentDate();
    QTest::newRow("from the day after the closing date") << date("2026-04-01") << QDate() << true << false;
    QTest::newRow("from the closing date") << PeriodClosing << QDate() << true << true;
    QTest::newRow("ended on the start date") << date("2026-01-01") << PeriodStart << true << true;
    QTest::newRow("ended the day before the start") << date("2026-01-01") << date("2026-02-28") << true << false;
    QTest::newRow("open end, begun inside") << date("2026-03-15") << QDate() << true << true;
    QTest::newRow("no closing date: up to today") << today << QDate() << false << true;
    QTest::newRow("no closing date: not after today") << today.addDays(1) << QDate() << false << false;
}

void WorktimeProfileUserFilterTest::usersByTheirAssignmentInThePeriod()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, closingValid);
    Fixture f;
    if (!closingValid)
        f.period->setClosingDate(QDate());
    const auto user = f.member(from, to);
    WorktimeProfileUserFilter filter;
    filter.setWorktimeProfile(f.profile);
    filter.setBalancePeriod(f.period);
    QTEST(filter.filterAcceptsEntity(user), "passes");
    // Another profile's assignment over the same days does not count.
    auto other = f.make<db::WorktimeProfile>();
    // Same user, same period, another profile: a filter that looked only at the dates would accept
    // the user here.
    WorktimeProfileUserFilter otherFilter;
    otherFilter.setWorktimeProfile(other);
    otherFilter.setBalancePeriod(f.period);
    QVERIFY(!otherFilter.filterAcceptsEntity(user));
}

void WorktimeProfileUserFilterTest::departmentsByMembership_data()
{
    // The profile user's membership, the depth of the department holding it
    // below the asked one, and the department mode.
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("wholePeriod");
    QTest::addColumn<bool>("passes");
    // These two dates tell the modes apart. A membership from 5 to 10 March overlaps the period
    // but is over by 31 March, so it passes for the whole period and fails when only the closing
    // date is asked.
    const QDate early = date("2026-03-05");
    const QDate left = date("2026-03-10");
    QTest::newRow("member on the closing date") << early << QDate() << 0 << false << true;
    QTest::newRow("left before the closing date, closing date only") << early << left << 0 << false << false;
    QTest::newRow("left before the closing date, whole period") << early << left << 0 << true << true;
    QTest::newRow("left before the period") << date("2026-01-01") << date("2026-02-01") << 0 << true << false;
    // The whole-period mode still ends at the closing date: joining on 2 April is too late in
    // either mode.
    QTest::newRow("joined after the closing date") << date("2026-04-02") << QDate() << 0 << true << false;
    QTest::newRow("in a sub-department") << early << QDate() << 1 << false << true;
    QTest::newRow("three levels below") << early << QDate() << 3 << false << true;
    QTest::newRow("three levels below, gone by the closing date") << early << left << 3 << false << false;
}

void WorktimeProfileUserFilterTest::departmentsByMembership()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, depth);
    QFETCH(bool, wholePeriod);
    Fixture f;
    const auto root = f.department();
    // Each round hangs a new department below the last one. Depth 3 gives root, child, grandchild
    // and the holder below them; depth 0 leaves the root itself as the holder.
    auto holder = root;
    for (int level = 0; level < depth; ++level)
        holder = f.department(holder);
    // The profile is assigned from January with an open end and so covers the period in every row.
    // Only the department membership, from and to, decides the result.
    Fixture::join(holder, f.member(date("2026-01-01"), QDate()), from, to);
    // A member of the department without the profile does not make it pass.
    Fixture::join(root, f.make<db::User>(), date("2026-01-01"), QDate());
    WorktimeProfileUserFilter filter;
    filter.setWorktimeProfile(f.profile);
    filter.setBalancePeriod(f.period);
    // True asks for a membership at any time in the period, false for one on the closing date.
    filter.setDepartmentMode(wholePeriod);
    QTEST(filter.filterAcceptsEntity(root), "passes");
    // A department with no members and no link to the root is rejected in every row, including
    // those where the root passes.
    QVERIFY(!filter.filterAcceptsEntity(f.department()));
}

// Had the null profile been stored, the filter would accept nobody, as in the first test. Had the
// null period been stored, the member from 1 May would pass on membership alone, as in the second.
// One acceptance and one rejection together show that both values survived.
void WorktimeProfileUserFilterTest::nullSettersKeepWhatWasSet()
{
    Fixture f;
    const auto user = f.member(date("2026-03-20"), QDate());
    WorktimeProfileUserFilter filter;
    filter.setWorktimeProfile(f.profile);
    filter.setBalancePeriod(f.period);
    filter.setWorktimeProfile(nullptr);
    filter.setBalancePeriod(nullptr);
    QVERIFY(filter.filterAcceptsEntity(user));
    // The period is still set: a later assignment is judged by it.
    QVERIFY(!filter.filterAcceptsEntity(f.member(date("2026-05-01"), QDate())));
}

// Runs on a plain QCoreApplication, so a test added here cannot create widgets.
QTEST_GUILESS_MAIN(WorktimeProfileUserFilterTest)
#include "tst_WorktimeProfileUserFilter.moc"
