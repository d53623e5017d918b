// The activity-code dialog's backend on the real store: a code created with
// a location restriction, edited and removed; the saves it refuses with
// nothing stored; the levels of the activity-code page.
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/IAttendanceAPIServiceAuthorizator.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/ui/IActivityCodesPage.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/ActivityCodeAssignment.h"
#include "sarvik/db/ActivityCodeAssignmentCodeRelation.h"
#include "sarvik/db/ActivityCodeAssignmentReaderRelation.h"
#include "sarvik/db/ActivityCodeAssignmentZoneRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using backend::StoreEntityService;
using common::CallerContext;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;

namespace {

// Shared by the clerk operators that the levels test logs in; no check depends on its text.
const QString Password = QStringLiteral("Codes-Secret-1");

// The key under which an operator's map of levels holds the right to this page. It is derived from
// the page's interface, so the test asks for the same key as the code that uses the interface.
QString codesKey()
{
    return common::Privilege::of<common::IActivityCodesPage>().getKey();
}

} // namespace

// One fixture serves the whole run: initTestCase fills the store and every test works on that
// store. A test therefore has to leave the two seeded codes as it found them, or the tests after
// it fail.
class tst_BackendActivityCodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void aRestrictedCodeIsCreatedEditedAndRemoved();
    void refusedSavesStoreNothing_data();
    void refusedSavesStoreNothing();
    void theLevelsOfTheActivityCodesPage_data();
    void theLevelsOfTheActivityCodesPage();

private:
    // Valid between initTestCase and cleanupTestCase; outside of them fixture is null.
    StoreEntityService& store() const { return *fixture->runtime().store(); }
    std::shared_ptr<common::IAttendanceAPIService> attendance() const
    {
        return fixture->runtime().get<common::IAttendanceAPIService>();
    }
    // Looks a code up by its entity id, not by its number. The two agree for the seeded codes 1
    // and 2, but the id of code 7 has to be read from the stored data first.
    std::shared_ptr<db::ActivityCode> stored(int id) const
    {
        return std::static_pointer_cast<db::ActivityCode>(
            store().getById(EntityType::ActivityCode, id, EntityQueryMethod::Current));
    }
    // "<code> <name>" of every stored code, by code.
    QStringList codes() const;
    // A new code of that number and name, in a set of its own.
    std::shared_ptr<DataSet> newCode(int code, const QString& name, std::shared_ptr<db::ActivityCode>* made = nullptr);
    // The stored code as a change of the given tag.
    std::shared_ptr<DataSet> changed(int id, const QString& tag,
                                     const std::function<void(db::ActivityCode&)>& change = {}) const;
    // Goes through the attendance service and its checks, unlike the direct persistDataSet of
    // initTestCase. A refusal leaves it as an exception, which refusedSavesStoreNothing turns into
    // text.
    void save(int id, const std::shared_ptr<DataSet>& changes) const;

    std::unique_ptr<BackendFixture> fixture;
    // The stored ids of the one reader and the one zone, known once initTestCase has persisted
    // them. The restriction test links its assignments to them.
    int readerId = 0;
    int zoneId = 0;
};

// Seeds the store directly, past the checks of the service, with two codes, a reader and a zone in
// a single data set, and ends by proving that the codes have the ids the tests count on.
void tst_BackendActivityCodes::initTestCase()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    auto set = std::make_shared<DataSet>();
    // The order matters: Worktime is created first and expected under id 1, Leave second under id
    // 2. Swapped, the checks at the end of this method would fail.
    for (const auto& [code, name, worktime] :
         {std::tuple{1, QStringLiteral("Worktime"), true}, std::tuple{2, QStringLiteral("Leave"), false}}) {
        auto entity = std::static_pointer_cast<db::ActivityCode>(store().create(EntityType::ActivityCode));
        entity->setCode(code);
        entity->setName(name);
        entity->setIsWorktime(worktime);
        // Leave starts with both flags false, which is what makes it an exit; the refused edits of
        // code 2 try to turn one of them on.
        entity->setIsAttendance(worktime);
        // Gives P1 and P2. A refused edit tries to put P1 on code 2, and P2 must still be there
        // afterwards.
        entity->setPayrollCode(QStringLiteral("P%1").arg(code));
        set->addEntities({entity}, DataSet::createdTag + db::ActivityCode::typeName);
    }
    // The two kinds of place a code can be restricted to. There is one of each, so the dialog's
    // data must later hold exactly one reader and one zone.
    auto reader = store().create(EntityType::Reader);
    auto zone = std::static_pointer_cast<db::AccessZone>(store().create(EntityType::AccessZone));
    zone->setName(QStringLiteral("Hall"));
    set->addEntities({reader}, DataSet::createdTag + db::Reader::typeName);
    set->addEntities({zone}, DataSet::createdTag + db::AccessZone::typeName);
    const auto ids = store().persistDataSet(set);
    // The result maps, for each entity type, the temporary id from create() to the stored one. The
    // second argument keeps the entity's own id when the map has no entry for it.
    readerId = ids.value(EntityType::Reader).value(reader->getId(), reader->getId());
    zoneId = ids.value(EntityType::AccessZone).value(zone->getId(), zone->getId());
    // The dialog knows the built-in codes by these ids.
    QCOMPARE(codes(), (QStringList{"1 Worktime", "2 Leave"}));
    QCOMPARE(stored(1)->getName(), QStringLiteral("Worktime"));
    QCOMPARE(stored(2)->getName(), QStringLiteral("Leave"));
}

void tst_BackendActivityCodes::cleanupTestCase()
{
    // Ends the shared runtime; store() and attendance() must not be called after this.
    fixture.reset();
}

// The map sorts by number, so the list comes out ascending whatever order the store answers in,
// and tests can compare it with a fixed list. A second entity of the same number would replace the
// first one's entry.
QStringList tst_BackendActivityCodes::codes() const
{
    QMap<int, QString> byCode;
    for (const auto& entity : store().getAll(EntityType::ActivityCode, EntityQueryMethod::Current)) {
        const auto code = std::static_pointer_cast<db::ActivityCode>(entity);
        // The name goes in last, so a percent sign in it is not taken for a place marker.
        byCode.insert(code->getCode(), QStringLiteral("%1 %2").arg(code->getCode()).arg(code->getName()));
    }
    return byCode.values();
}

// Returns an unsaved set. Through made the caller gets the entity itself, for its temporary id and
// for further changes: the set holds the same object, so a setter called afterwards still counts.
std::shared_ptr<DataSet> tst_BackendActivityCodes::newCode(int code, const QString& name,
                                                           std::shared_ptr<db::ActivityCode>* made)
{
    auto entity = std::static_pointer_cast<db::ActivityCode>(store().create(EntityType::ActivityCode));
    entity->setCode(code);
    entity->setName(name);
    auto set = std::make_shared<DataSet>();
    // The tag joins the kind of change and the type name; updates and removals are marked the same
    // way in changed().
    set->addEntities({entity}, DataSet::createdTag + db::ActivityCode::typeName);
    if (made)
        *made = entity;
    return set;
}

// Works on a clone, so the object handed out by the store stays as it is until the save is
// accepted. Without a change function the set holds an update with equal values, or with
// deletedTag a removal.
std::shared_ptr<DataSet> tst_BackendActivityCodes::changed(int id, const QString& tag,
                                                           const std::function<void(db::ActivityCode&)>& change) const
{
    auto code = std::static_pointer_cast<db::ActivityCode>(stored(id)->clone());
    // Calling an empty std::function would throw, and the removals pass none.
    if (change)
        change(*code);
    auto set = std::make_shared<DataSet>();
    set->addEntities({code}, tag + db::ActivityCode::typeName);
    return set;
}

// The id is passed beside the set rather than read from it, so a test can name a different code
// than the one the set changes.
void tst_BackendActivityCodes::save(int id, const std::shared_ptr<DataSet>& changes) const
{
    const CallerContext& caller = fixture->operatorContext();
    BackendFixture::callAs(caller, [&] { BackendFixture::run(attendance()->saveActivityCode(id, changes, caller)); });
}

// The dialog's whole round: its data holds the restriction it stored.
void tst_BackendActivityCodes::aRestrictedCodeIsCreatedEditedAndRemoved()
{
    std::shared_ptr<db::ActivityCode> made;
    auto set = newCode(7, QStringLiteral("Project"), &made);
    // Set after newCode has built the set, yet still saved, because both hold the same entity.
    made->setLocationRestricted(true);
    // Two assignments, both linked to the new code: the first one to the reader, the second to the
    // zone.
    for (const bool onReader : {true, false}) {
        auto assignment =
            std::static_pointer_cast<db::ActivityCodeAssignment>(store().create(EntityType::ActivityCodeAssignment));
        assignment->setIsSelectable(true);
        set->addEntities({assignment}, DataSet::createdTag + db::ActivityCodeAssignment::typeName);
        // Both ids are still temporary here, while readerId and zoneId below are stored ones. The
        // save has to translate the temporary ids in the links, which the checks on the stored
        // relations prove.
        set->addRelations({RelationWithKeys(std::make_shared<db::ActivityCodeAssignmentCodeRelation>(),
                                            assignment->getId(), made->getId())},
                          DataSet::createdTag);
        set->addRelations({onReader ? RelationWithKeys(std::make_shared<db::ActivityCodeAssignmentReaderRelation>(),
                                                       assignment->getId(), readerId)
                                    : RelationWithKeys(std::make_shared<db::ActivityCodeAssignmentZoneRelation>(),
                                                       assignment->getId(), zoneId)},
                          DataSet::createdTag);
    }
    save(made->getId(), set);

    std::shared_ptr<DataSet> data;
    const CallerContext& caller = fixture->operatorContext();
    BackendFixture::callAs(caller, [&] { data = BackendFixture::result(attendance()->getActivityCodeData(caller)); });
    // The two seeded codes and the new one.
    QCOMPARE(data->getEntitiesOfType<db::ActivityCode>().size(), 3);
    QCOMPARE(data->getEntitiesOfType<db::Reader>().size(), 1);
    QCOMPARE(data->getEntitiesOfType<db::AccessZone>().size(), 1);
    QCOMPARE(data->getEntitiesOfType<db::ActivityCodeAssignment>().size(), 2);
    const auto& relations = data->getRelations();
    const auto codeLinks = relations.value(RelationType::ActivityCodeAssignmentCodeRelation);
    QCOMPARE(codeLinks.size(), 2);
    // save() returns no id, so the stored one is read from a link. Both links end at the new code,
    // so it does not matter which comes first.
    const int projectId = codeLinks.begin()->secondId;
    QVERIFY(stored(projectId)->getLocationRestricted());
    // In these relations the assignment is the first id and the place the second.
    QCOMPARE(relations.value(RelationType::ActivityCodeAssignmentReaderRelation).begin()->secondId, readerId);
    QCOMPARE(relations.value(RelationType::ActivityCodeAssignmentZoneRelation).begin()->secondId, zoneId);

    save(projectId, changed(projectId, DataSet::updatedTag, [](db::ActivityCode& code) {
             code.setName(QStringLiteral("Project work"));
             code.setPayrollCode(QStringLiteral("P7"));
         }));
    QCOMPARE(codes(), (QStringList{"1 Worktime", "2 Leave", "7 Project work"}));
    // Its own name, code and payroll code never count against it.
    save(projectId, changed(projectId, DataSet::updatedTag));

    // Brings the store back to the two seeded codes, which the following tests start from.
    save(projectId, changed(projectId, DataSet::deletedTag));
    QCOMPARE(codes(), (QStringList{"1 Worktime", "2 Leave"}));
}

// The first word of change picks the kind of save and the rest are its arguments. The refusal need
// only be a part of the message.
void tst_BackendActivityCodes::refusedSavesStoreNothing_data()
{
    QTest::addColumn<QString>("change"); // "new <code> <name>", "edit <id> <what>", "remove <id>", "user"
    QTest::addColumn<QString>("refusal");

    // Only the number clashes here, as Travel is a free name; the next row turns this round with
    // the free number 3 and a taken name.
    QTest::newRow("a code taken") << "new 2 Travel"
                                  << "Activity code already exists.";
    QTest::newRow("a name taken") << "new 3 Leave"
                                  << "The name has already been taken";
    QTest::newRow("a payroll code taken") << "edit 2 payroll P1"
                                          << "The payroll code has already been taken.";
    // 0 and 100 are the nearest numbers outside the range of 1 to 99.
    QTest::newRow("code 0") << "new 0 Travel"
                            << "The code must be between 01 and 99";
    QTest::newRow("code 100") << "new 100 Travel"
                              << "The code must be between 01 and 99";
    // Everything after the second space is the name, which here is a single space. It has a length
    // of 1, so it is refused only if blanks do not count as a name.
    QTest::newRow("a blank name") << "new 3  "
                                  << "Activity codes must have a 1-50 characters long name.";
    QTest::newRow("the worktime code removed") << "remove 1"
                                               << "The built-in activity codes cannot be removed.";
    QTest::newRow("the leave code removed") << "remove 2"
                                            << "The built-in activity codes cannot be removed.";
    QTest::newRow("the worktime code not worktime")
        << "edit 1 worktime"
        << "This built in activity code is used as default worktime, so it has to count as worktime.";
    QTest::newRow("the leave code counted as worktime")
        << "edit 2 worktime"
        << "This built in activity code is used as default leave, so it can not count as worktime, and must always "
           "count as exit.";
    QTest::newRow("the leave code not an exit")
        << "edit 2 attendance"
        << "This built in activity code is used as default leave, so it can not count as worktime, and must always "
           "count as exit.";
    // The set changes code 1 but is saved under id 2.
    QTest::newRow("another code than the one saved") << "edit 1 as 2"
                                                     << "another activity code";
    QTest::newRow("another kind of record") << "user"
                                            << "Only activity code changes can be saved here.";
}

// Builds the set a row describes, saves it, and checks both the reason given and that the stored
// codes are as before.
void tst_BackendActivityCodes::refusedSavesStoreNothing()
{
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    const QStringList words = change.split(QLatin1Char(' '));
    std::shared_ptr<DataSet> set;
    int id = 0;
    if (words.at(0) == QLatin1String("new")) {
        std::shared_ptr<db::ActivityCode> made;
        // Taken as the whole rest of the text and not as the third word, so that spaces belong to
        // the name.
        set = newCode(words.at(1).toInt(), change.section(QLatin1Char(' '), 2), &made);
        id = made->getId();
    } else if (words.at(0) == QLatin1String("remove")) {
        id = words.at(1).toInt();
        set = changed(id, DataSet::deletedTag);
    } else if (words.at(0) == QLatin1String("edit")) {
        id = words.at(1).toInt();
        const QString what = words.at(2);
        // The function runs inside changed(), before it returns, so capturing by reference is
        // enough.
        set = changed(id, DataSet::updatedTag, [&](db::ActivityCode& code) {
            if (what == QLatin1String("payroll"))
                code.setPayrollCode(words.at(3));
            // Flips the flag: code 1 loses its worktime, code 2 gains it, and both are refused.
            if (what == QLatin1String("worktime"))
                code.setIsWorktime(!code.getIsWorktime());
            if (what == QLatin1String("attendance"))
                code.setIsAttendance(true);
        });
        // Comes after the set is built from the first id: for "edit 1 as 2" the set holds code 1
        // and the save names 2.
        if (what == QLatin1String("as"))
            id = words.at(3).toInt();
    } else {
        id = 1;
        // An update of code 1 that would be accepted by itself, so the user added to it is the
        // reason for the refusal.
        set = changed(id, DataSet::updatedTag);
        set->addEntities({store().create(EntityType::User)}, DataSet::createdTag + db::User::typeName);
    }
    const QStringList before = codes();
    const QString refused = BackendFixture::refusal([&] { save(id, set); });
    // An accepted save gives an empty text, which contains no refusal and fails here.
    QVERIFY2(refused.contains(refusal), qPrintable(refused));
    QCOMPARE(codes(), before);
    // codes() shows only numbers and names, so the flag and the payroll code that the edits try to
    // change are checked apart.
    QCOMPARE(stored(1)->getIsWorktime(), true);
    QCOMPARE(stored(2)->getPayrollCode(), QStringLiteral("P2"));
}

// Level 0 stands for no privilege and -1 for a privilege on another page. The columns read and
// change hold the expected refusal; an empty one means the call is allowed.
void tst_BackendActivityCodes::theLevelsOfTheActivityCodesPage_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("change");
    const QString denied = QString::fromLatin1(common::AccessDeniedException::AccessDenied);
    QTest::newRow("no privilege") << 0 << denied << denied;
    QTest::newRow("the calendar page only") << -1 << denied << denied;
    QTest::newRow("level 1 reads") << 1 << QString() << denied;
    QTest::newRow("level 2 changes") << 2 << QString() << QString();
}

// The facade's check comes from the service description; the backend's own
// check is the live session.
void tst_BackendActivityCodes::theLevelsOfTheActivityCodesPage()
{
    QFETCH(int, level);
    QFETCH(QString, read);
    QFETCH(QString, change);
    QMap<QString, int> levels;
    if (level > 0)
        levels.insert(codesKey(), level);
    // Level 2 would be enough on the activity-code page, but under another page's key it must open
    // nothing.
    if (level < 0)
        levels.insert(QStringLiteral("ICalendarPage"), 2);
    // The rows share one store, so each needs a user name of its own; level + 1 turns -1 to 2 into
    // clerk0 to clerk3.
    const CallerContext clerk = fixture->loggedInOperator(QStringLiteral("clerk%1").arg(level + 1), Password, levels);
    // Serves only as an argument: the authorizator is asked about it and the one real save below
    // is refused.
    const auto changes = changed(2, DataSet::updatedTag);
    const auto authorizator = fixture->authorizator<common::IAttendanceAPIServiceAuthorizator>();
    // Turns an answer into text: a thrown refusal gives its message, true gives an empty text, and
    // a plain false gives a text that no row expects.
    const auto check = [](const std::function<bool()>& call) {
        return BackendFixture::refusal([&] {
            if (!call())
                throw std::runtime_error("refused without a reason");
        });
    };
    QCOMPARE(check([&] { return authorizator->getActivityCodeData(clerk); }), read);
    QCOMPARE(check([&] { return authorizator->saveActivityCode(clerk, 2, changes); }), change);

    // A caller without a session. The authorizator and the service itself must both turn him away,
    // with the same message.
    CallerContext nobody;
    const QString required = QString::fromLatin1(common::AccessDeniedException::AuthenticationRequired);
    QCOMPARE(check([&] { return authorizator->saveActivityCode(nobody, 2, changes); }), required);
    QCOMPARE(BackendFixture::refusal([&] { BackendFixture::run(attendance()->saveActivityCode(2, changes, nobody)); }),
             required);
}

QTEST_GUILESS_MAIN(tst_BackendActivityCodes)
#include "tst_BackendActivityCodes.moc"
