// Locked calendar months and which users an operator's departments let
// him read or change.
#include "CalendarFixture.h"

#include "sarvik/common/CalendarLockingHandler.h"
#include "sarvik/common/DepartmentAdministratorAccess.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/UserCalendarLocking.h"

#include <QTest>

using namespace sarvik;
using common::AdminAccessLevel;
using common::AdminAccessLevelFlag;
using common::CalendarLockingHandler;
using common::DepartmentAdministratorAccess;
using Level = db::DepartmentAdministratorsRelationAccessLevel;

namespace {

QDate d(int year, int month, int day)
{
    return QDate(year, month, day);
}

// Sales (modify) has the sub-department Field; Support is read-only, Other
// not administered. Ann works in Field, Bob in Support, Cid in Sales until
// 1 June 2026 and in Support from then on, Dan in no department, Eve in
// Other.
struct Departments : CalendarFixture
{
    std::shared_ptr<db::Department> sales = department("Sales");
    std::shared_ptr<db::Department> field = department("Field", sales);
    std::shared_ptr<db::Department> support = department("Support");
    std::shared_ptr<db::Department> other = department("Other");
    QMap<QString, std::shared_ptr<db::User>> users;
    DepartmentAdministratorAccess access{false,
                                         {{sales->getId(), int(Level::Modify)}, {support->getId(), int(Level::Read)}}};

    Departments()
    {
        member("Ann", field);
        member("Bob", support);
        member("Cid", sales, QDate(), d(2026, 6, 1));
        member("Cid", support, d(2026, 6, 1));
        users.insert("Dan", user());
        member("Eve", other);
    }

    std::shared_ptr<db::Department> department(const QString& name,
                                               const std::shared_ptr<db::Department>& parent = nullptr)
    {
        auto department = make<db::Department>();
        department->setName(name);
        if (parent)
            department->setParent(parent);
        return department;
    }

    void member(const QString& name, const std::shared_ptr<db::Department>& department, const QDate& from = QDate(),
                const QDate& to = QDate())
    {
        if (!users.contains(name))
            users.insert(name, user());
        auto relation = std::make_shared<db::DepartmentUserRelation>();
        relation->setValidFrom(from);
        relation->setValidTo(to);
        department->addUser(users.value(name), relation);
    }
};

constexpr AdminAccessLevel Calendar = AdminAccessLevelFlag::CalendarPage;

} // namespace

class tst_CalendarAccess : public QObject
{
    Q_OBJECT

private slots:
    void locks_data();
    void locks();
    void userAccess_data();
    void userAccess();
    void userLists();
    void daysWithoutReadAccess_data();
    void daysWithoutReadAccess();
};

void tst_CalendarAccess::locks_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<bool>("includeUnsaved");
    QTest::addColumn<QList<QDate>>("months");
    // December 2026 locked and saved, February 2028 locked but not saved,
    // June 2027 locked and taken back.
    const QDate december = d(2026, 12, 1), february = d(2028, 2, 1);
    QTest::newRow("inside the month") << d(2026, 12, 15) << QDate() << false << QList<QDate>{december};
    QTest::newRow("its last day") << d(2026, 12, 31) << d(2026, 12, 31) << false << QList<QDate>{december};
    QTest::newRow("the day after") << d(2027, 1, 1) << QDate() << true << QList<QDate>{};
    QTest::newRow("over the year end") << d(2026, 12, 31) << d(2027, 1, 31) << false << QList<QDate>{december};
    QTest::newRow("leap day, unsaved lock left out") << d(2028, 2, 29) << QDate() << false << QList<QDate>{};
    QTest::newRow("leap day, unsaved lock counted") << d(2028, 2, 29) << QDate() << true << QList<QDate>{february};
    QTest::newRow("lock taken back") << d(2027, 6, 10) << QDate() << true << QList<QDate>{};
    QTest::newRow("all, in month order") << d(2026, 1, 1) << d(2028, 12, 31) << true
                                         << QList<QDate>{december, february};
    QTest::newRow("invalid first day") << QDate() << d(2028, 12, 31) << true << QList<QDate>{};
}

void tst_CalendarAccess::locks()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(bool, includeUnsaved);
    QFETCH(QList<QDate>, months);
    CalendarFixture f;
    const auto person = f.user();
    const auto lock = [&](const QDate& from, bool saved) {
        auto lock = f.make<db::UserCalendarLocking>();
        lock->setFromDate(from);
        lock->setPersistent(saved);
        lock->setUserCalendar(person->getCalendar());
        return lock;
    };
    lock(d(2028, 2, 1), false);
    lock(d(2026, 12, 1), true);
    lock(d(2027, 6, 1), true)->remove();

    const CalendarLockingHandler handler(f.manager);
    QList<QDate> found;
    for (const auto& lock : handler.getLocksOnInterval(person, first, last, includeUnsaved))
        found << lock->getFromDate();
    QCOMPARE(found, months);
    if (!last.isValid()) {
        QCOMPARE(handler.isLocked(person, first, includeUnsaved), !months.isEmpty());
        QCOMPARE(handler.isLocked(person->getCalendar(), first, includeUnsaved), !months.isEmpty());
    }
    QVERIFY(!handler.isLocked(f.user(false), d(2026, 12, 15), true));
}

void tst_CalendarAccess::userAccess_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("inherited");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("modify");
    const QDate day = d(2026, 3, 2);
    QTest::newRow("sub-department, not inherited") << "Ann" << day << day << false << false << false;
    QTest::newRow("sub-department inherits modify") << "Ann" << day << day << true << true << true;
    QTest::newRow("read-only department") << "Bob" << day << day << false << true << false;
    QTest::newRow("before the move") << "Cid" << d(2026, 5, 1) << d(2026, 5, 31) << false << true << true;
    QTest::newRow("over the move: read, not modify")
        << "Cid" << d(2026, 5, 1) << d(2026, 7, 1) << false << true << false;
    QTest::newRow("to open: the first day alone") << "Cid" << d(2026, 5, 1) << QDate() << false << true << true;
    QTest::newRow("no department") << "Dan" << day << day << true << false << false;
    QTest::newRow("department not administered") << "Eve" << day << day << true << false << false;
    QTest::newRow("no user") << "" << day << day << true << false << false;
}

void tst_CalendarAccess::userAccess()
{
    QFETCH(QString, user);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, inherited);
    QFETCH(bool, read);
    QFETCH(bool, modify);
    Departments f;
    const auto person = f.users.value(user);
    for (const AdminAccessLevel level :
         {AdminAccessLevel(1), AdminAccessLevel(4), AdminAccessLevel(5), AdminAccessLevel(7)}) {
        QCOMPARE(f.access.canReadUser(person, from, to, level, inherited), read);
        QCOMPARE(f.access.canModifyUser(person, from, to, level, inherited), modify);
    }
    const DepartmentAdministratorAccess everything{true, {}};
    QCOMPARE(everything.canModifyUser(person, from, to, Calendar, inherited), bool(person));
}

void tst_CalendarAccess::userLists()
{
    Departments f;
    const QList<std::shared_ptr<db::User>> all = f.users.values();
    const QDate day = d(2026, 3, 2);
    QCOMPARE(f.access.getUsersWithReadAccess(all, day, day, Calendar, true),
             (QList<std::shared_ptr<db::User>>{f.users["Ann"], f.users["Bob"], f.users["Cid"]}));
    QCOMPARE(f.access.getUsersWithFullAccess(all, day, day, Calendar, true),
             (QList<std::shared_ptr<db::User>>{f.users["Ann"], f.users["Cid"]}));
    QVERIFY(!f.access.getHasFullAccess(AdminAccessLevel(4), false));
    QVERIFY((DepartmentAdministratorAccess{true, {}}.getHasFullAccess(AdminAccessLevel(4), false)));
    QCOMPARE(f.access.getDepartmentIds({Level::Read}, Calendar, false), QList<int>{f.support->getId()});
    QCOMPARE(int(f.access.accessTo(f.field, true)), int(Level::Modify));
    QCOMPARE(int(f.access.accessTo(f.field, false)), int(Level::NoAccess));
}

void tst_CalendarAccess::daysWithoutReadAccess_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("inherited");
    QTest::addColumn<QList<QDate>>("runs"); // first and last day of each run

    QTest::newRow("read all along") << "Bob" << d(2026, 3, 1) << d(2026, 3, 31) << false << QList<QDate>();
    QTest::newRow("never read") << "Eve" << d(2026, 3, 1) << d(2026, 3, 31) << false
                                << QList<QDate>{d(2026, 3, 1), d(2026, 3, 31)};
    QTest::newRow("a sub-department without inheriting")
        << "Ann" << d(2026, 3, 1) << d(2026, 3, 3) << false << QList<QDate>{d(2026, 3, 1), d(2026, 3, 3)};
    QTest::newRow("a sub-department inherits") << "Ann" << d(2026, 3, 1) << d(2026, 3, 3) << true << QList<QDate>();
    QTest::newRow("no department") << "Dan" << d(2026, 3, 2) << QDate() << false
                                   << QList<QDate>{d(2026, 3, 2), d(2026, 3, 2)};
}

// Cid's move from Sales to Support keeps him readable; Eve's department is
// not administered at all, Dan has none.
void tst_CalendarAccess::daysWithoutReadAccess()
{
    QFETCH(QString, user);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, inherited);
    QFETCH(QList<QDate>, runs);
    Departments f;
    const auto person = f.users.value(user);
    const auto missing =
        f.access.getDatesWithoutReadAccessByUsers({person, f.users["Cid"]}, from, to, AdminAccessLevel(4), inherited);
    QVERIFY(!missing.contains(f.users["Cid"]->getId()));
    QList<QDate> found;
    for (const auto& run : missing.value(person->getId()))
        found << run.first << run.second;
    QCOMPARE(found, runs);
    QVERIFY((DepartmentAdministratorAccess{true, {}})
                .getDatesWithoutReadAccessByUsers({person}, from, to, AdminAccessLevel(4), inherited)
                .isEmpty());
}

QTEST_GUILESS_MAIN(tst_CalendarAccess)
#include "tst_CalendarAccess.moc"
