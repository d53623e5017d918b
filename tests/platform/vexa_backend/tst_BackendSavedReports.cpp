// The report dialog's saved reports on the real store: who sees which, who
// may change which, the refusals that store nothing, and the ids of the
// reports automated reports run.
#include "BackendFixture.h"

#include "sarvik/backend/sessions/OperatorStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/AutomatedReportRule.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterAdminGroupRelation.h"
#include "sarvik/db/SavedFilterAdminRelation.h"
#include "sarvik/db/SavedFilterAutomatedReportRulesRelation.h"

#include <QtTest>

using namespace sarvik;
using common::CallerContext;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::SavedFilter;

namespace {

// Shared by the three operators that logIn makes; the tests themselves never use it.
const QString Password = QStringLiteral("Saved-Secret-1");

// Taken from the page's interface type instead of a literal, so the level granted in logIn is
// filed under the same key that Privilege derives for that page.
QString reportsKey()
{
    return common::Privilege::of<common::IBasicReportsPage>().getKey();
}

} // namespace

// Three operators are made once and kept for all tests: boss at level 2, clerk and other at level
// 1. Reports are written straight to the store by seed(), while the calls under test go through
// the attendance service in an operator's context. Each test or data row seeds its own reports and
// nothing removes the old ones, so checks go by the ids of the current seeding or compare the
// store before and after a call.
class tst_BackendSavedReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eachOperatorSeesHisAndTheSharedReports();
    void whoMayChangeWhichReport_data();
    void whoMayChangeWhichReport();

private:
    // What a test needs of one operator: the ids for building owner and group links, and the
    // context in which the service is called.
    struct Operator
    {
        int id = 0;
        int groupId = 0;
        CallerContext context;
    };

    // Takes no caller context, so the tests use it to set up reports of any owner and to read the
    // outcome back. Like attendance(), it dereferences the fixture and works only between
    // initTestCase and cleanupTestCase.
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    std::shared_ptr<common::IAttendanceAPIService> attendance() const
    {
        return fixture->runtime().get<common::IAttendanceAPIService>();
    }
    Operator logIn(const QString& name, int level) const;
    // A fresh report of each kind, by key: "shared", "clerk's", "clerk's shared", "private",
    // "other group's", "clerk group's", "run by a rule", "event list".
    QMap<QString, int> seed() const;
    // Returns the id the report has once stored. A groupId of 0 means no group link, which makes a
    // report that is not private shared with everyone.
    int addReport(const QString& name, int ownerId, bool isPrivate, int groupId = 0,
                  db::SavedFilterFilterType type = db::SavedFilterFilterType::BalanceReport) const;
    // Null when no current report has the id, which is how a removal is checked. The cast is
    // unchecked and relies on the entity type asked for.
    std::shared_ptr<SavedFilter> stored(int id) const
    {
        return std::static_pointer_cast<SavedFilter>(
            store().getById(EntityType::SavedFilter, id, EntityQueryMethod::Current));
    }
    // "name private" of every stored report, by id.
    QStringList reports() const;

    // Owns the runtime behind store() and attendance(); made in initTestCase rather than in a
    // constructor.
    std::unique_ptr<BackendFixture> fixture;
    int rootId = 0;
    Operator boss;
    Operator clerk;
    Operator other;
    // Counts the seedings to number the report names. Mutable because seed() is const.
    mutable int seeds = 0;
};

void tst_BackendSavedReports::initTestCase()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    // The fixture's own operator owns most seeded reports. It is none of the three under test, so
    // what boss may do with those reports comes from the level and not from ownership.
    rootId = backend::OperatorStore(fixture->runtime().store()).findByName(BackendFixture::OperatorName)->getId();
    // Level 2 is what the table below calls full access; level 1 is without it. logIn needs the
    // started runtime, so these come after the fixture start.
    boss = logIn(QStringLiteral("boss"), 2);
    clerk = logIn(QStringLiteral("clerk"), 1);
    other = logIn(QStringLiteral("other"), 1);
}

void tst_BackendSavedReports::cleanupTestCase()
{
    // Ends the backend while the test run is still going on, instead of leaving it to the
    // destruction of the test object.
    fixture.reset();
}

tst_BackendSavedReports::Operator tst_BackendSavedReports::logIn(const QString& name, int level) const
{
    Operator made;
    // The reports page is the single privilege passed, so the level is what sets boss and clerk
    // apart.
    made.context = fixture->loggedInOperator(name, Password, {{reportsKey(), level}});
    // The ids are looked up by name in the store once the operator exists there.
    const auto admin = backend::OperatorStore(fixture->runtime().store()).findByName(name);
    made.id = admin->getId();
    // The first group counts. An operator without one would give a null pointer here, and clerk
    // and other must get different groups for the group expectations to hold.
    made.groupId = admin->getAdminGroups().value(0)->getId();
    return made;
}

int tst_BackendSavedReports::addReport(const QString& name, int ownerId, bool isPrivate, int groupId,
                                       db::SavedFilterFilterType type) const
{
    // The new entity already has an id, but a temporary one: it ties the links to the report
    // inside the data set and is replaced when the set is stored.
    auto report = std::static_pointer_cast<SavedFilter>(store().create(EntityType::SavedFilter));
    report->setName(name);
    report->setFilterType(type);
    report->setIsPrivate(isPrivate);
    auto set = std::make_shared<DataSet>();
    set->addEntities({report}, DataSet::createdTag + SavedFilter::typeName);
    // Every report gets an owner link, with the report's id first and the owner's second. The
    // visibility test searches by firstId and depends on this order.
    DataSet::RelationSet links{
        RelationWithKeys(std::make_shared<db::SavedFilterAdminRelation>(), report->getId(), ownerId)};
    if (groupId)
        links << RelationWithKeys(std::make_shared<db::SavedFilterAdminGroupRelation>(), report->getId(), groupId);
    set->addRelations(links, DataSet::createdTag);
    // Read before persisting, since it is the key under which the stored id is found afterwards.
    const int temporary = report->getId();
    // The result maps temporary to stored ids per entity type. Without an entry for this report,
    // the temporary id itself is returned.
    return store().persistDataSet(set).value(EntityType::SavedFilter).value(temporary, temporary);
}

// Adds eight reports and one rule per call, so a second call leaves sixteen reports in the store.
// The first call names them "Shared 1", "Clerk's 1" and so on, the next one "Shared 2". Callers
// find a report by its key, never by its name.
QMap<QString, int> tst_BackendSavedReports::seed() const
{
    const QString n = QString::number(++seeds);
    QMap<QString, int> ids{
        {QStringLiteral("shared"), addReport("Shared " + n, rootId, false)},
        {QStringLiteral("clerk's"), addReport("Clerk's " + n, clerk.id, true)},
        {QStringLiteral("clerk's shared"), addReport("Clerk's shared " + n, clerk.id, false)},
        {QStringLiteral("private"), addReport("Private " + n, rootId, true)},
        {QStringLiteral("other group's"), addReport("Other group's " + n, rootId, false, other.groupId)},
        {QStringLiteral("clerk group's"), addReport("Clerk group's " + n, rootId, false, clerk.groupId)},
        {QStringLiteral("run by a rule"), addReport("Run " + n, rootId, false)},
        {QStringLiteral("event list"),
         addReport("Events " + n, clerk.id, false, 0, db::SavedFilterFilterType::EventList)},
    };
    // The rule carries nothing but its link to one report. That link is what puts the report in
    // the list of run ids and what makes its removal refused.
    auto rule = store().create(EntityType::AutomatedReportRule);
    auto set = std::make_shared<DataSet>();
    set->addEntities({rule}, DataSet::createdTag + db::AutomatedReportRule::typeName);
    set->addRelations({RelationWithKeys(std::make_shared<db::SavedFilterAutomatedReportRulesRelation>(),
                                        ids.value(QStringLiteral("run by a rule")), rule->getId())},
                      DataSet::createdTag);
    store().persistDataSet(set);
    return ids;
}

QStringList tst_BackendSavedReports::reports() const
{
    // A QMap hands out its values in key order, so two snapshots compare equal whatever order
    // getAll returns.
    QMap<int, QString> byId;
    for (const auto& entity : store().getAll(EntityType::SavedFilter, EntityQueryMethod::Current)) {
        const auto report = std::static_pointer_cast<SavedFilter>(entity);
        // A renamed, added or removed report or a changed private flag alters the snapshot; owner
        // and group links are not part of it.
        byId.insert(report->getId(), report->getName() + (report->getIsPrivate() ? " private" : ""));
    }
    return byId.values();
}

void tst_BackendSavedReports::eachOperatorSeesHisAndTheSharedReports()
{
    const auto ids = seed();
    // Loads the reports as the given operator and returns the sorted keys of those from this
    // seeding, together with the ids reported as run by a rule.
    const auto seen = [&](const Operator& who, const QList<db::SavedFilterFilterType>& types) {
        QPair<std::shared_ptr<DataSet>, QList<int>> loaded;
        BackendFixture::callAs(
            who.context, [&] { loaded = BackendFixture::result(attendance()->loadSavedReports(who.context, types)); });
        QStringList keys;
        for (const auto& report : loaded.first->getEntitiesOfType<SavedFilter>()) {
            // QMap::key searches by value and gives an empty string for an id that is not in this
            // seeding.
            if (ids.key(report->getId()).isEmpty())
                continue; // another test's
            keys << ids.key(report->getId());
            // Each with its owner, for the dialog's edit right.
            const auto owners = loaded.first->getRelations().value(db::RelationType::SavedFilterAdminRelation);
            // A report without an owner link adds the extra entry "no owner", which no expected
            // list contains, so the comparison fails and shows why.
            if (std::none_of(owners.begin(), owners.end(),
                             [&](const auto& link) { return link.firstId == report->getId(); }))
                keys << QStringLiteral("no owner");
        }
        // Makes the result independent of the load order. The expected lists must be written in
        // this order too: "clerk group's" precedes "clerk's" because a space sorts before an
        // apostrophe.
        std::sort(keys.begin(), keys.end());
        QList<int> run;
        for (const int id : loaded.second)
            if (!ids.key(id).isEmpty())
                run << id;
        return qMakePair(keys, run);
    };
    const QList<int> run{ids.value(QStringLiteral("run by a rule"))};
    // With no types given, the clerk gets his own reports, his group's and the ungrouped shared
    // ones, but not root's private one or the other group's. His event list is missing although he
    // owns it and it is not private.
    QCOMPARE(seen(clerk, {}),
             qMakePair(QStringList{"clerk group's", "clerk's", "clerk's shared", "run by a rule", "shared"}, run));
    // Full access opens the reports of both groups, yet the private ones of root and the clerk
    // stay hidden.
    QCOMPARE(
        seen(boss, {}),
        qMakePair(QStringList{"clerk group's", "clerk's shared", "other group's", "run by a rule", "shared"}, run));
    // The clerk's shared report has no group link, so an operator of another group sees it as
    // well.
    QCOMPARE(seen(other, {}),
             qMakePair(QStringList{"clerk's shared", "other group's", "run by a rule", "shared"}, run));
    // The types asked for only; other kinds of saved filter never.
    QCOMPARE(seen(clerk, {db::SavedFilterFilterType::DayOff}), qMakePair(QStringList(), QList<int>()));
    QCOMPARE(seen(clerk, {db::SavedFilterFilterType::EventList}), qMakePair(QStringList(), QList<int>()));
}

// Each row is one change by one operator. The first word of "change" picks the action and the rest
// is a key of seed(), except for "create", where it only says private or shared.
void tst_BackendSavedReports::whoMayChangeWhichReport_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("change"); // "<what> <report key>"
    QTest::addColumn<QString>("refusal"); // empty: stored

    const QString denied = QString::fromLatin1(common::AccessDeniedException::AccessDenied);
    QTest::newRow("his own private report renamed") << "clerk"
                                                    << "rename clerk's" << QString();
    QTest::newRow("his own private report removed") << "clerk"
                                                    << "remove clerk's" << QString();
    QTest::newRow("a shared one renamed without full access") << "clerk"
                                                              << "rename shared" << denied;
    QTest::newRow("a shared one removed without full access") << "clerk"
                                                              << "remove shared" << denied;
    QTest::newRow("his group's renamed without full access") << "clerk"
                                                             << "rename clerk group's" << denied;
    // The report is still private and his own when he sends it; making it shared is what needs
    // full access.
    QTest::newRow("his own shared without full access") << "clerk"
                                                        << "share clerk's" << denied;
    // Ownership is not enough once a report is shared.
    QTest::newRow("his own shared one removed without full access") << "clerk"
                                                                    << "remove clerk's shared" << denied;
    QTest::newRow("a private one created") << "clerk"
                                           << "create private" << QString();
    QTest::newRow("a shared one created without full access") << "clerk"
                                                              << "create shared" << denied;
    QTest::newRow("a group link without full access") << "clerk"
                                                      << "group shared" << denied;
    QTest::newRow("another's private one") << "clerk"
                                           << "rename private" << denied;
    QTest::newRow("a shared one renamed with full access") << "boss"
                                                           << "rename shared" << QString();
    QTest::newRow("another group's removed with full access") << "boss"
                                                              << "remove other group's" << QString();
    QTest::newRow("a shared one created with full access") << "boss"
                                                           << "create shared" << QString();
    QTest::newRow("a group link with full access") << "boss"
                                                   << "group shared" << QString();
    // Full access covers shared reports only; a private one stays with its owner.
    QTest::newRow("another's private one with full access") << "boss"
                                                            << "rename private" << denied;
    // Refused even at level 2: the set links root's report to the clerk as a new owner.
    QTest::newRow("another made the owner") << "boss"
                                            << "owner shared" << denied;
    QTest::newRow("one an automated report runs removed") << "boss"
                                                          << "remove run by a rule"
                                                          << "The selected report is used in an automated report";
    // The report is the clerk's own and shared, which he could not change at level 1 anyway. The
    // expected text names the kind of filter, so that refusal has to win over the access one.
    QTest::newRow("a saved filter of the event list") << "clerk"
                                                      << "rename event list"
                                                      << "Only saved reports can be saved here.";
    QTest::newRow("a nameless report") << "boss"
                                       << "blank shared"
                                       << "The saved report must have a name between 1 and 100 characters.";
}

void tst_BackendSavedReports::whoMayChangeWhichReport()
{
    QFETCH(QString, who);
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    // Any name but "boss" runs as the clerk, so a row for a third operator needs a change here.
    const Operator& saver = who == QLatin1String("boss") ? boss : clerk;
    const auto ids = seed();
    // "remove clerk's shared" splits into "remove" and "clerk's shared": the key is everything
    // after the first space and may hold spaces itself.
    const QString what = change.section(QLatin1Char(' '), 0, 0);
    const QString key = change.section(QLatin1Char(' '), 1);
    auto set = std::make_shared<DataSet>();
    std::shared_ptr<SavedFilter> report;
    if (what == QLatin1String("create")) {
        report = std::static_pointer_cast<SavedFilter>(store().create(EntityType::SavedFilter));
        report->setName(QStringLiteral("New report"));
        report->setFilterType(db::SavedFilterFilterType::DayOff);
        report->setIsPrivate(key == QLatin1String("private"));
        set->addEntities({report}, DataSet::createdTag + SavedFilter::typeName);
        set->addRelations(
            {RelationWithKeys(std::make_shared<db::SavedFilterAdminRelation>(), report->getId(), saver.id)},
            DataSet::createdTag);
    } else {
        // Edits a copy, so that the change can reach the store only through the service call and
        // not through the object the store returned.
        report = std::static_pointer_cast<SavedFilter>(stored(ids.value(key))->clone());
        const bool removing = what == QLatin1String("remove");
        if (what == QLatin1String("rename"))
            report->setName(report->getName() + QStringLiteral(" renamed"));
        if (what == QLatin1String("share"))
            report->setIsPrivate(false);
        // Two spaces would pass a plain length check of 1 to 100, so this row expects a blank name
        // to count as none.
        if (what == QLatin1String("blank"))
            report->setName(QStringLiteral("  "));
        // For "group" and "owner" the report itself goes in unchanged as updated, and the new link
        // is the actual change.
        set->addEntities({report}, (removing ? DataSet::deletedTag : DataSet::updatedTag) + SavedFilter::typeName);
        if (what == QLatin1String("group"))
            set->addRelations({RelationWithKeys(std::make_shared<db::SavedFilterAdminGroupRelation>(), report->getId(),
                                                other.groupId)},
                              DataSet::createdTag);
        if (what == QLatin1String("owner"))
            set->addRelations(
                {RelationWithKeys(std::make_shared<db::SavedFilterAdminRelation>(), report->getId(), clerk.id)},
                DataSet::createdTag);
    }
    // Taken after seeding, so the difference to a later snapshot comes from the service call
    // alone.
    const QStringList before = reports();
    // Holds the text of the refusal, or an empty string when the call went through.
    const QString refused = BackendFixture::refusal([&] {
        BackendFixture::callAs(saver.context,
                               [&] { BackendFixture::run(attendance()->persistSavedReports(set, saver.context)); });
    });
    if (!refusal.isEmpty()) {
        // A part of the text is enough, so the message may say more than the row does.
        QVERIFY2(refused.contains(refusal), qPrintable(refused));
        QCOMPARE(reports(), before);
        return;
    }
    QCOMPARE(refused, QString());
    // Checks what was stored, by action. "share", "blank" and "owner" occur only in refused rows
    // and have no branch, so a row that expects one of them to be stored needs its own check here.
    if (what == QLatin1String("create")) {
        QCOMPARE(reports().size(), before.size() + 1);
        std::shared_ptr<SavedFilter> made;
        // The new report is taken to be the one with the highest id. Its name cannot identify it,
        // because each stored "create" row leaves another "New report" behind.
        for (const auto& entity : store().getAll(EntityType::SavedFilter, EntityQueryMethod::Current)) {
            if (!made || entity->getId() > made->getId())
                made = std::static_pointer_cast<SavedFilter>(entity);
        }
        QCOMPARE(made->getName(), QStringLiteral("New report"));
        QCOMPARE(made->getIsPrivate(), key == QLatin1String("private"));
        QCOMPARE(made->getAdmin()->getId(), saver.id);
    } else if (what == QLatin1String("remove")) {
        QVERIFY(!stored(ids.value(key)));
    } else if (what == QLatin1String("rename")) {
        QVERIFY(stored(ids.value(key))->getName().endsWith(QStringLiteral(" renamed")));
        // Renaming must leave the owner alone, also when boss renames a report of root's.
        QCOMPARE(stored(ids.value(key))->getAdmin()->getId(), key == QLatin1String("clerk's") ? clerk.id : rootId);
    } else if (what == QLatin1String("group")) {
        // The seeded "shared" report has no group, so the one found here is the link just added.
        QCOMPARE(stored(ids.value(key))->getAdminGroups().size(), 1);
    }
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_BackendSavedReports)
#include "tst_BackendSavedReports.moc"
