/*
 * Checks the text, icons, tooltips and sort keys that the column classes return from data() for
 * users, cards, departments, zones, readers and privileges. Each test builds its entities through
 * its own local ColumnFixture, links them with setters, constructs a column and asks it for one
 * role at a time. Expected values are literals, or come from a DefaultColumn where a column should
 * match the default. Two tests are table-driven, and the last one runs a whole list of columns
 * against a null entity and a door to show that none of them throws.
 */
#include "ColumnFixture.h"

#include "models/CustomRoles.h"
#include "models/columns/ActivityCodeLocationColumn.h"
#include "models/columns/CardValidityColumn.h"
#include "models/columns/DefaultColumn.h"
#include "models/columns/EmptyColumn.h"
#include "models/columns/EntityFieldColumn.h"
#include "models/columns/RelatedEntityDefaultColumn.h"
#include "models/columns/RelatedEntityFieldColumn.h"
#include "models/columns/HistoricDepartmentColumn.h"
#include "models/columns/PrivilegeLocationNameColumn.h"
#include "models/columns/PrivilegeSubjectNameColumn.h"
#include "models/columns/UserCardCountColumn.h"
#include "models/columns/UserDepartmentNameColumn.h"
#include "models/columns/UserDisplayNameColumn.h"
#include "models/columns/UserInitialLocationColumn.h"
#include "models/columns/UserNameColumn.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Evacuation.h"
#include "sarvik/db/EvacuationUserRelation.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"

#include <QCollator>
#include <QColor>
#include <QtTest>

using namespace sarvik;
using namespace columntest;
using namespace sarvik::client::core;

namespace {

// Sets only the display name, so department, validity and cards stay as the fixture created them
// and each test adds what it needs.
std::shared_ptr<db::User> namedUser(ColumnFixture& f, const QString& name)
{
    auto user = f.make<db::User>();
    user->setDisplayName(name);
    return user;
}

// Parents have to exist before their children, so a path is built from the top down: "Top" first,
// then "Sub" with "Top" passed as parent. A null parent skips setParent and leaves the department
// as the fixture made it.
std::shared_ptr<db::Department> namedDepartment(ColumnFixture& f, const QString& name,
                                                const std::shared_ptr<db::Department>& parent = nullptr)
{
    auto department = f.make<db::Department>();
    department->setName(name);
    if (parent)
        department->setParent(parent);
    return department;
}

// The relation is created directly and not through the fixture; it gets its user and evacuation
// only when a test hands it to addEvacuation. Both texts are stored as given, including the "-"
// and "" that the column has to read as no name.
std::shared_ptr<db::EvacuationUserRelation> record(const QString& reader, const QString& zone)
{
    auto relation = std::make_shared<db::EvacuationUserRelation>();
    relation->setInitialReaderName(reader);
    relation->setInitialZoneName(zone);
    return relation;
}

// Noon on the given day of May 2026, so d must lie between 1 and 31; any other value gives an
// invalid date. Tests compare two such days, for example day(3) with day(20), to tell which entity
// a value came from.
QDateTime day(int d)
{
    return QDateTime(QDate(2026, 5, d), QTime(12, 0));
}

} // namespace

// Qt Test finds the tests through the private slots, so a new test has to be declared there to
// run. A slot ending in _data is not a test itself: it fills the table for the slot of the same
// name, which then runs once per row. The class has no data members, so no test depends on what
// another left behind.
class UserColumnsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initialLocation_data();
    void initialLocation();
    void initialLocationTakesTheFirstOfSeveralRecords();
    void activityCodeLocations();
    void cardValidityFallsBackToTheUser();
    void cardCount();
    void departmentOfUserOrCard();
    void userToolTips_data();
    void userToolTips();
    void departmentPathStopsOnAParentLoop();
    void privilegeEnds();
    void historicDepartmentDates();
    void emptyAndForeignRowsAnswerQuietly();
};

// The rows cover the four combinations of reader and zone being present or absent. Absent is
// written both as "-" and as an empty string, and the column must treat the two alike: reader
// "Main entrance" with zone "" gives just "Main entrance", with no zone suffix.
void UserColumnsTest::initialLocation_data()
{
    // Values in a row are matched to columns by position and type, and QFETCH looks them up by
    // these names, so the order here, the rows and the fetches have to change together.
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("expected");
    QTest::newRow("reader in zone") << "Main entrance"
                                    << "Hall"
                                    << "Main entrance (in zone: Hall)";
    QTest::newRow("zone only") << "-"
                               << "Hall"
                               << "Hall";
    QTest::newRow("reader only") << "Main entrance"
                                 << ""
                                 << "Main entrance";
    QTest::newRow("neither") << "-"
                             << "-"
                             << "-";
}

void UserColumnsTest::initialLocation()
{
    QFETCH(QString, reader);
    QFETCH(QString, zone);
    QFETCH(QString, expected);
    ColumnFixture f;
    const auto evacuation = f.make<db::Evacuation>();
    const auto other = f.make<db::Evacuation>();
    const auto user = f.make<db::User>();
    const auto bystander = f.make<db::User>();
    // Each user gets a record for a different evacuation, while the column below is built with the
    // id of the first one only. That makes the bystander's "Side door" a value that must not show
    // up.
    user->addEvacuation(evacuation, record(reader, zone));
    bystander->addEvacuation(other, record("Side door", "Yard"));

    UserInitialLocationColumn column(evacuation->getId(), nullptr);
    QCOMPARE(column.data(user, Qt::DisplayRole).toString(), expected);
    QVERIFY(!column.data(user, Qt::DecorationRole).isValid());
    // A record of another evacuation does not count.
    QCOMPARE(column.data(bystander, Qt::DisplayRole).toString(), "-");
}

// Two records for the same user and evacuation are allowed, and the one added first decides the
// text: "Gate A", not "Gate B".
void UserColumnsTest::initialLocationTakesTheFirstOfSeveralRecords()
{
    ColumnFixture f;
    const auto evacuation = f.make<db::Evacuation>();
    const auto user = f.make<db::User>();
    user->addEvacuation(evacuation, record("Gate A", "-"));
    user->addEvacuation(evacuation, record("Gate B", "-"));
    UserInitialLocationColumn column(evacuation->getId(), nullptr);
    QVariant text;
    // Catching here turns an exception from the lookup into a failure that carries the exception's
    // own message. The variant is declared outside the block so that it can be compared
    // afterwards.
    try {
        text = column.data(user, Qt::DisplayRole);
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
    QCOMPARE(text.toString(), "Gate A");
}

void UserColumnsTest::activityCodeLocations()
{
    ColumnFixture f;
    const auto canteen = f.make<db::AccessZone>();
    canteen->setName("Canteen");
    // This flag is what adds the "(excluded from worktime)" suffix and the grey text; the reader
    // below has neither.
    canteen->setIsAttendanceException(true);
    const auto zeta = f.make<db::AccessZone>();
    zeta->setName("Zeta");
    const auto alpha = f.make<db::Reader>();
    alpha->setDerivedName("Alpha");

    ActivityCodeLocationColumn column;
    DefaultColumn plain(QString(), DefaultColumn::Plain);
    QCOMPARE(column.data(canteen, Qt::DisplayRole).toString(), "Canteen (excluded from worktime)");
    QCOMPARE(column.data(canteen, Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
    QCOMPARE(column.data(alpha, Qt::DisplayRole).toString(), "Alpha");
    QVERIFY(!column.data(alpha, Qt::ForegroundRole).isValid());
    // The default column serves as the reference for the icon, so the test needs no icon name of
    // its own and keeps holding if the default icon changes.
    QCOMPARE(drawn(column.data(alpha, Qt::DecorationRole)), drawn(plain.data(alpha, Qt::DecorationRole)));

    // Every zone before every reader.
    QCollator collator;
    // Sort keys are compared with a case-insensitive collator and not by raw string order, because
    // only the resulting order matters and not how a key is spelled.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto key = [&](const EntityPtr& e) { return column.data(e, client::SorterRole).toString(); };
    // The names are picked so that plain alphabetical order would fail: "Zeta" is a zone and has
    // to come before the reader "Alpha". The next check shows that zones are still ordered by name
    // among themselves, "Canteen" before "Zeta".
    QVERIFY(collator.compare(key(zeta), key(alpha)) < 0);
    QVERIFY(collator.compare(key(canteen), key(zeta)) < 0);
}

// Three cards cover the order of lookup. The card's own end wins even when the user's is earlier
// (20 May against 3 May), a card without an end shows its user's 3 May, and a card with neither
// end nor user shows empty text.
void UserColumnsTest::cardValidityFallsBackToTheUser()
{
    ColumnFixture f;
    const auto owner = f.make<db::User>();
    owner->setValidTo(day(3));
    const auto ownEnd = f.make<db::Card>();
    ownEnd->setValidTo(day(20));
    ownEnd->setUser(owner);
    const auto noEnd = f.make<db::Card>();
    noEnd->setUser(owner);
    const auto orphan = f.make<db::Card>();

    CardValidityColumn column;
    // Expected texts are produced with the shared format, so a change of that format does not
    // break the test.
    const QString format = common::DateTimeFormats::defaultDateTimeFormat;
    QCOMPARE(column.data(ownEnd, Qt::DisplayRole).toString(), day(20).toString(format));
    QCOMPARE(column.data(noEnd, Qt::DisplayRole).toString(), day(3).toString(format));
    QCOMPARE(column.data(orphan, Qt::DisplayRole).toString(), QString());
    QVERIFY(!column.data(ownEnd, Qt::ToolTipRole).isValid());
}

// Covers both ways of getting a count: from the user's linked cards, or from a map of user id to
// count handed to the constructor.
void UserColumnsTest::cardCount()
{
    ColumnFixture f;
    const auto user = f.make<db::User>();
    for (int i = 0; i < 2; ++i)
        f.make<db::Card>()->setUser(user);

    UserCardCountColumn counted;
    QVERIFY(counted.isNumeric());
    QCOMPARE(counted.data(user, Qt::DisplayRole), QVariant(2));

    const auto counts = std::make_shared<QMap<int, int>>();
    UserCardCountColumn fromMap(counts);
    // The user has two cards, yet the answer is 0: with a map the column relies on the map alone,
    // and an id that is not in it counts as zero.
    QCOMPARE(fromMap.data(user, Qt::DisplayRole), QVariant(0));
    // The column must keep the shared map and not a copy of its contents, otherwise this later
    // insert would go unnoticed and the count would stay 0.
    counts->insert(user->getId(), 5); // refilled by the page after construction
    QCOMPARE(fromMap.data(user, Qt::DisplayRole), QVariant(5));
    QVERIFY(!fromMap.data(user, Qt::ToolTipRole).isValid());
}

void UserColumnsTest::departmentOfUserOrCard()
{
    ColumnFixture f;
    const auto top = namedDepartment(f, "Top");
    const auto sub = namedDepartment(f, "Sub", top);
    // A responsible user on the department itself selects the other folder icon. "Top" has none,
    // and its member further down gets the plain folder although the child "Sub" has one.
    sub->addResponsibleUser(f.make<db::User>());
    const auto member = f.make<db::User>();
    member->setDepartment(sub);
    const auto card = f.make<db::Card>();
    card->setUser(member);
    const auto orphan = f.make<db::Card>();
    const auto plainMember = f.make<db::User>();
    plainMember->setDepartment(top);

    UserDepartmentNameColumn column;
    // A user row and a card row must give identical answers, the card by way of its user. The
    // explicit EntityPtr conversions are needed because the braces must hold a single type.
    for (const EntityPtr& row : {EntityPtr(member), EntityPtr(card)}) {
        QCOMPARE(column.data(row, Qt::DisplayRole).toString(), "Top / Sub");
        QCOMPARE(column.data(row, Qt::ToolTipRole).toString(), "Top / Sub");
        QCOMPARE(drawn(column.data(row, Qt::DecorationRole)), drawn(QStringLiteral("blue-folder-responsible.png")));
    }
    // A card without a user still gets a text and an icon, not an invalid value.
    QCOMPARE(column.data(orphan, Qt::DisplayRole).toString(), "None");
    QCOMPARE(drawn(column.data(orphan, Qt::DecorationRole)), drawn(QStringLiteral("blue-folder.png")));
    QCOMPARE(drawn(column.data(plainMember, Qt::DecorationRole)), drawn(QStringLiteral("blue-folder.png")));
    QVERIFY(!column.data(member, Qt::FontRole).isValid());
}

// The two columns differ on purpose: the name column adds the department path in brackets, while
// the display name column leaves the path out but marks an ended validity with "[Deleted]".
void UserColumnsTest::userToolTips_data()
{
    QTest::addColumn<int>("levels"); // departments above and including the user's own
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QString>("nameColumnTip");
    QTest::addColumn<QString>("displayNameColumnTip");
    QTest::newRow("no department") << 0 << false << "Anna"
                                   << "Anna";
    QTest::newRow("top-level department") << 1 << false << "Anna (Level 1)"
                                          << "Anna";
    QTest::newRow("two levels down") << 2 << false << "Anna (Level 1 / Level 2)"
                                     << "Anna";
    QTest::newRow("validity ended") << 1 << true << "Anna (Level 1)"
                                    << "[Deleted] Anna";
}

void UserColumnsTest::userToolTips()
{
    QFETCH(int, levels);
    QFETCH(bool, ended);
    QFETCH(QString, nameColumnTip);
    QFETCH(QString, displayNameColumnTip);
    ColumnFixture f;
    std::shared_ptr<db::Department> department;
    // Each pass uses the previous department as parent and keeps the new one, so the variable ends
    // on the innermost. With levels at 2 this gives "Level 1 / Level 2"; with 0 the loop is
    // skipped and the pointer stays null, so the user gets no department.
    for (int level = 1; level <= levels; ++level)
        department = namedDepartment(f, QStringLiteral("Level %1").arg(level), department);
    const auto user = namedUser(f, "Anna");
    if (department)
        user->setDepartment(department);
    if (ended)
        user->setHistoricValidTo(day(1));

    UserNameColumn nameColumn;
    UserDisplayNameColumn displayNameColumn;
    DefaultColumn defaultColumn(QString(), DefaultColumn::WithToolTip);
    QCOMPARE(nameColumn.data(user, Qt::ToolTipRole).toString(), nameColumnTip);
    QCOMPARE(displayNameColumn.data(user, Qt::ToolTipRole).toString(), displayNameColumnTip);
    // Only the tooltips are special; the displayed text of both columns must equal the default
    // column's, also for the ended user. The casts give the two pointers one common type for the
    // list.
    for (client::core::EntityModelColumn* column : {static_cast<client::core::EntityModelColumn*>(&nameColumn),
                                                    static_cast<client::core::EntityModelColumn*>(&displayNameColumn)})
        QCOMPARE(column->data(user, Qt::DisplayRole), defaultColumn.data(user, Qt::DisplayRole));
    QVERIFY(!nameColumn.data(nullptr, Qt::ToolTipRole).isValid());

    // Other entities are the default column's.
    const auto zone = f.make<db::AccessZone>();
    zone->setName("Hall");
    QCOMPARE(nameColumn.data(zone, Qt::ToolTipRole).toString(), "Hall");
}

void UserColumnsTest::departmentPathStopsOnAParentLoop()
{
    ColumnFixture f;
    const auto a = namedDepartment(f, "A");
    const auto b = namedDepartment(f, "B", a);
    // Closes the loop: B's parent is A, and now A's parent is B. A walk that waits for a missing
    // parent would never end. Starting at B it has to stop on meeting B again, so each name
    // appears once and the path reads "A / B".
    a->setParent(b);
    const auto user = namedUser(f, "Anna");
    user->setDepartment(b);
    UserNameColumn nameColumn;
    UserDepartmentNameColumn departmentColumn;
    QCOMPARE(nameColumn.data(user, Qt::ToolTipRole).toString(), "Anna (A / B)");
    QCOMPARE(departmentColumn.data(user, Qt::DisplayRole).toString(), "A / B");
}

// A privilege links a subject to a location, and several candidates can be set on each side. The
// first one carries a user and a group, a reader and a zone, to show that the user wins over the
// group and the reader over the zone.
void UserColumnsTest::privilegeEnds()
{
    ColumnFixture f;
    const auto anna = namedUser(f, "Anna");
    const auto staff = f.make<db::AccessGroup>();
    staff->setName("Staff");
    staff->setUserData(DefaultColumn::NoAccessGroupUserRelationDataAvailable);
    const auto visitors = f.make<db::GuestType>();
    visitors->setName("Visitors");
    const auto reader = f.make<db::Reader>();
    reader->setDerivedName("Gate");
    const auto zone = f.make<db::AccessZone>();
    zone->setName("Hall");

    const auto both = f.make<db::AccessPrivilege>();
    both->setUser(anna);
    both->setAccessGroup(staff);
    both->setReader(reader);
    both->setZone(zone);
    const auto guestsInZone = f.make<db::AccessPrivilege>();
    guestsInZone->setGuestType(visitors);
    guestsInZone->setZone(zone);
    // With nothing set on either side both columns return an invalid variant, not an empty string
    // or a placeholder.
    const auto empty = f.make<db::AccessPrivilege>();

    PrivilegeSubjectNameColumn subject;
    PrivilegeLocationNameColumn location;
    QCOMPARE(subject.data(both, Qt::DisplayRole).toString(), "Anna");
    QCOMPARE(subject.data(guestsInZone, Qt::DisplayRole).toString(), "Visitors");
    QVERIFY(!subject.data(empty, Qt::DisplayRole).isValid());
    QCOMPARE(location.data(both, Qt::DisplayRole).toString(), "Gate");
    QCOMPARE(location.data(guestsInZone, Qt::DisplayRole).toString(), "Hall");
    QVERIFY(!location.data(empty, Qt::DisplayRole).isValid());
    QCOMPARE(drawn(subject.data(both, Qt::DecorationRole)), drawn(QStringLiteral("blue-user.png")));
}

// The column shows when a chosen user joined the department in the row, so its answer depends on
// setUserId as well as on the entity. The same column object is reused with changing ids, which
// shows that an earlier id leaves nothing behind.
void UserColumnsTest::historicDepartmentDates()
{
    ColumnFixture f;
    const auto department = f.make<db::Department>();
    const auto anna = f.make<db::User>();
    const auto bela = f.make<db::User>();
    const auto outsider = f.make<db::User>();
    // Anna is entered twice, with Bela in between, so her 2024 and 2026 entries are not adjacent.
    // Each pass makes a new relation, since every membership needs its own start date.
    for (const auto& [user, from] : {std::make_pair(anna, QDate(2024, 1, 1)), std::make_pair(bela, QDate(2025, 2, 1)),
                                     std::make_pair(anna, QDate(2026, 3, 1))}) {
        auto relation = std::make_shared<db::DepartmentUserRelation>();
        relation->setValidFrom(from);
        department->addUser(user, relation);
    }

    HistoricDepartmentColumn column("From");
    // No user has been chosen yet, so there is no date to show. The outsider below gets the same
    // invalid answer, as a user without any relation to this department.
    QVERIFY(!column.data(department, Qt::DisplayRole).isValid());
    column.setUserId(outsider->getId());
    QVERIFY(!column.data(department, Qt::DisplayRole).isValid());
    column.setUserId(bela->getId());
    QCOMPARE(column.data(department, Qt::DisplayRole), QVariant(QDate(2025, 2, 1)));
    column.setUserId(anna->getId());
    // Of Anna's two entries the column shows 1 January 2024, which was added first and is also the
    // earlier one.
    QCOMPARE(column.data(department, Qt::DisplayRole), QVariant(QDate(2024, 1, 1)));
    QVERIFY(!column.data(department, Qt::ToolTipRole).isValid());
    // The row is now a user and not a department; it stays invalid even though Anna is the very
    // user the column was set to.
    QVERIFY(!column.data(anna, Qt::DisplayRole).isValid());
}

// Vertical headers ask with an empty entity for aux rows, and pages mix
// entity kinds: no column may fail on either.
void UserColumnsTest::emptyAndForeignRowsAnswerQuietly()
{
    ColumnFixture f;
    const auto door = f.make<db::Door>();
    const auto counts = std::make_shared<QMap<int, int>>();
    HistoricDepartmentColumn history("From");
    // An id is set so that the invalid answers checked at the end come from the row and not from a
    // missing user id.
    history.setUserId(1);
    const std::vector<std::shared_ptr<EntityModelColumn>> columns = {
        std::make_shared<DefaultColumn>(QString(), DefaultColumn::WithToolTip),
        std::make_shared<UserInitialLocationColumn>(1, nullptr),
        std::make_shared<ActivityCodeLocationColumn>(),
        std::make_shared<CardValidityColumn>(),
        std::make_shared<UserCardCountColumn>(),
        std::make_shared<UserCardCountColumn>(counts),
        std::make_shared<UserDepartmentNameColumn>(),
        std::make_shared<UserDisplayNameColumn>(),
        std::make_shared<PrivilegeSubjectNameColumn>(),
        std::make_shared<PrivilegeLocationNameColumn>(),
        std::make_shared<UserNameColumn>(),
        std::make_shared<EmptyColumn>("Nothing"),
        std::make_shared<EntityFieldColumn>("Name", db::User::DisplayName, AbstractFieldColumn::StringDisplay()),
        std::make_shared<RelatedEntityFieldColumn>("Profile", db::TimeProfile::Name,
                                                   AbstractFieldColumn::StringDisplay(),
                                                   &db::AccessPrivilege::getTimeProfile<0>, "None"),
        std::make_shared<RelatedEntityDefaultColumn>("Profile", &db::AccessPrivilege::getTimeProfile<0>, ""),
    };
    // Standard item roles are mixed with the client's own, as a column may take a different path
    // for each of them. A new role that columns handle should be added here.
    const QList<int> roles = {Qt::DisplayRole,     Qt::DecorationRole, Qt::EditRole,        Qt::ToolTipRole,
                              Qt::FontRole,        Qt::BackgroundRole, Qt::ForegroundRole,  Qt::CheckStateRole,
                              client::ValueIdRole, client::SorterRole, client::InfoTextRole};
    for (const auto& column : columns) {
        for (int role : roles) {
            // Every column and role goes through the same checks, so the message has to say which
            // pair failed. It is kept in a named variable because QVERIFY2 takes a plain char
            // pointer into it.
            const QByteArray where =
                QByteArray(column->metaObject()->className()) + " role " + QByteArray::number(role);
            try {
                const QVariant empty = column->data(nullptr, role);
                const bool placeholder = empty.toString() == "None";
                // For a null entity a column may return nothing, a value whose text is empty, or
                // the placeholder "None"; icons are exempt. A count column that answered 0 would
                // fail here, since its text is "0".
                QVERIFY2(!empty.isValid() || empty.toString().isEmpty() || placeholder || role == Qt::DecorationRole,
                         where.constData());
                // The result is dropped on purpose: for a foreign entity any answer will do, as
                // long as the call does not throw.
                column->data(door, role);
            } catch (const std::exception& error) {
                QFAIL(QByteArray(where + ": " + error.what()).constData());
            }
        }
    }
    QVERIFY(!history.data(nullptr, Qt::DisplayRole).isValid());
    QVERIFY(!history.data(door, Qt::DisplayRole).isValid());
}

// Supplies main() with the application object and runs the slots. The moc include after it is
// needed because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(UserColumnsTest)
#include "tst_UserColumns.moc"
