// The daily activity export: each chosen user's days of a week computed by
// hand, on one sheet or a sheet each, total or active time; and the export
// dialog's report settings, which are the operator's own daily activity
// filters and nothing else.
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IMonitorAPIServiceAuthorizator.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterAdminRelation.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using common::CallerContext;
using common::DataSet;
using FilterType = db::SavedFilterFilterType;

namespace {

// First day of the exported week, and a real Monday. The dates in the expected rows are fixed text
// counted from it, so changing it means changing them too.
const QDate Monday(2026, 5, 4);

// Days are counted from Monday and may lie outside the week: at(-1, 9) is Sunday 3 May at 09:00,
// and at(7, 1) is Monday 11 May at 01:00.
QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(Monday.addDays(day), QTime(hour, minute));
}

// Builds an unsaved filter with just a name and a type. The owner comes later, from the context
// passed to saveFilter or from an explicit link.
std::shared_ptr<db::SavedFilter> filter(const QString& name, FilterType type)
{
    auto made = std::make_shared<db::SavedFilter>();
    made->setName(name);
    made->setFilterType(type);
    return made;
}

} // namespace

// Each test and each data row runs against a new fixture that init() fills with the same users,
// readers and passages. The export tests compare with rows worked out from those passages, so a
// change to one passage in init() can alter the expected rows of several cases. The remaining
// tests deal with the dialog's filters and with access.
class tst_BackendDailyActivities : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aWeekOfThreeUsers_data();
    void aWeekOfThreeUsers();
    void aPeriodEndingBeforeItStartsIsRefused();
    void theDialogGetsUsersAndOnlyOwnReportSettings();
    void onlyReportSettingsAreSaved_data();
    void onlyReportSettingsAreSaved();
    void theFacadeWantsTheEventList_data();
    void theFacadeWantsTheEventList();

private:
    template <typename T>
    std::shared_ptr<T> stored(const QString& name);
    void passage(const QString& user, const QDateTime& time, const QString& reader,
                 db::EventCode code = db::EventCode::AccessGranted,
                 db::EventDeviceType kind = db::EventDeviceType::Reader);
    // "<sheet>: user|day|first|last|count|time", row by row.
    QStringList exported(const QStringList& users, bool tabbed, bool activeTimeOnly);
    common::IMonitorAPIService& monitor() const { return *fixture->runtime().get<common::IMonitorAPIService>(); }
    common::ISettingsService& settings() const { return *fixture->runtime().get<common::ISettingsService>(); }

    std::unique_ptr<BackendFixture> fixture;
    // Taken from the fixture's runtime and not owned here. Use it between init() and cleanup()
    // only.
    backend::StoreEntityService* store = nullptr;
    // Maps a name to its id for users, doors, readers and the department alike, so names must
    // differ across types as well. Keys are case-sensitive, which keeps Ann and ANN apart.
    QMap<QString, int> idOf;
};

void tst_BackendDailyActivities::init()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    store = fixture->runtime().store().get();
    // ANN has no passages. It differs from Ann in case alone and is there for the clash of sheet
    // names.
    for (const char* name : {"Ann", "Bob", "Cid", "ANN"})
        stored<db::User>(QString::fromLatin1(name));
    stored<db::Department>(QStringLiteral("Sales"));
    const auto hall = stored<db::Door>(QStringLiteral("Hall"));
    // The direction is what active time depends on: a read at Exit begins a time outside, and the
    // next one at Entry ends it.
    for (const auto& [reader, direction] : {qMakePair(QStringLiteral("Entry"), db::DoorReaderRelationDirection::In),
                                            qMakePair(QStringLiteral("Exit"), db::DoorReaderRelationDirection::Out)}) {
        store->linkRelation(db::DoorReaderRelation::ReadersHandle, hall, stored<db::Reader>(reader),
                            std::make_shared<db::DoorReaderRelation>(direction));
    }

    // Monday: out for lunch. Wednesday: in twice. Friday: a plate read.
    passage("Ann", at(0, 8), "Entry");
    // Monday runs from 08:00 to 17:00, 9 hours in total. The hour between this exit and the entry
    // at 13:00 is left out of the active time, which leaves 4 + 4 = 8 hours.
    passage("Ann", at(0, 12), "Exit");
    passage("Ann", at(0, 13), "Entry");
    passage("Ann", at(0, 17), "Exit");
    passage("Ann", at(2, 9), "Entry");
    // A second entry without an exit in between adds to the count but takes nothing from the time:
    // 09:00 to 18:00 gives 3 passages and 9 hours, total and active alike.
    passage("Ann", at(2, 9, 30), "Entry");
    passage("Ann", at(2, 18), "Exit");
    // No reader is named, so the event carries the device type alone. It still counts as a
    // passage, and as the day's only one it is both first and last, with a time of 0:00:00.
    passage("Ann", at(4, 10), {}, db::EventCode::AccessGranted, db::EventDeviceType::LicencePlateRecognizer);
    // Refused reads and door events are no passages; the next Monday is
    // past the week.
    passage("Bob", at(1, 6), "Entry", db::EventCode::RefusedNoRight);
    // The one event that counts on Bob's Tuesday. With the refused read at 06:00 or the controller
    // event at 08:00 included, first, last and count would differ from 07:00, 07:00 and 1.
    passage("Bob", at(1, 7), "Entry");
    passage("Bob", at(1, 8), "Entry", db::EventCode::OpenCloseEvent432, db::EventDeviceType::Controller);
    // Sunday, the last day of the period. The exit three hours later falls on the next Monday, so
    // Sunday keeps one passage and a time of zero and is not extended past midnight.
    passage("Bob", at(6, 22), "Entry");
    passage("Bob", at(7, 1), "Exit");
    // Cid's only passage lies on the day before the period, so he has no rows in it.
    passage("Cid", at(-1, 9), "Entry");
}

void tst_BackendDailyActivities::cleanup()
{
    fixture.reset();
    // Ids belong to the fixture just dropped and must not be looked up in the next one.
    idOf.clear();
}

template <typename T>
std::shared_ptr<T> tst_BackendDailyActivities::stored(const QString& name)
{
    // Creates, names and persists in one go, then records the id under the name. The branches not
    // taken are discarded at compile time, so a type needs just the setter of its own branch; any
    // further type has to offer setName.
    auto entity = std::static_pointer_cast<T>(store->create(T::type));
    if constexpr (std::is_same_v<T, db::User>)
        entity->setDisplayName(name);
    else if constexpr (std::is_same_v<T, db::Reader>)
        entity->setDerivedName(name);
    else
        entity->setName(name);
    store->persist(T::type, entity);
    // Read after persisting, so that the map holds the id under which the entity was stored.
    idOf.insert(name, entity->getId());
    return entity;
}

void tst_BackendDailyActivities::passage(const QString& user, const QDateTime& time, const QString& reader,
                                         db::EventCode code, db::EventDeviceType kind)
{
    // Names are resolved through idOf, which gives 0 for an unknown one without complaint. A user
    // or reader must therefore go through stored() first, and a misspelt name would show up merely
    // as missing rows.
    auto e = std::static_pointer_cast<db::Event>(store->create(db::EntityType::Event));
    e->setCode(code);
    e->setDeviceType(kind);
    e->setTime(time);
    e->setReceivedTime(time);
    e->setUserId(idOf.value(user));
    if (!reader.isEmpty())
        e->setReaderId(idOf.value(reader));
    store->persist(db::EntityType::Event, e);
}

QStringList tst_BackendDailyActivities::exported(const QStringList& users, bool tabbed, bool activeTimeOnly)
{
    // Keeps the order of the names given, which the tabbed export is expected to follow in its
    // sheets.
    QList<int> ids;
    for (const QString& user : users)
        ids << idOf.value(user);
    // Both ends of the period are included: Monday plus 6 days is Sunday 10 May, and Bob's passage
    // on that day is expected in the result.
    const auto file = BackendFixture::result(monitor().exportDailyActivities(
        {}, Monday, Monday.addDays(6), ids, {}, fixture->operatorContext(), tabbed, activeTimeOnly));
    QStringList lines;
    // Times are held in the cells as serial numbers; they are turned back into date and time, and
    // the clock part alone is kept.
    const auto time = [](const QVariant& serial) {
        return backend::XlsxDocument::dateTimeOf(serial.toDouble()).toString(QStringLiteral("HH:mm"));
    };
    for (const auto& sheet : backend::XlsxDocument::fromBytes(file.data_).sheets) {
        // One row means the heading by itself. It is written as "name: -" so that a sheet without
        // data remains visible in the comparison.
        if (sheet.rows.size() == 1)
            lines << sheet.name + QStringLiteral(": -");
        // Rows and columns count from 1 and row 1 is the heading, so data starts at 2 and the last
        // row is rows.size() itself.
        for (int r = 2; r <= sheet.rows.size(); ++r) {
            const auto value = [&](int c) { return sheet.cell(r, c).value; };
            // The call with several arguments replaces all placeholders in one pass, so a percent
            // sign in a cell can't be taken for a placeholder. Column 6 is used as the text it
            // holds, for example 9:00:00.
            lines << QStringLiteral("%1: %2|%3|%4|%5|%6|%7")
                         .arg(sheet.name, value(1).toString(),
                              backend::XlsxDocument::dateTimeOf(value(2).toDouble()).date().toString(Qt::ISODate),
                              time(value(3)), time(value(4)), QString::number(value(5).toInt()), value(6).toString());
        }
    }
    return lines;
}

void tst_BackendDailyActivities::aWeekOfThreeUsers_data()
{
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<bool>("tabbed");
    QTest::addColumn<bool>("activeTimeOnly");
    QTest::addColumn<QStringList>("expected");
    const QString s = QStringLiteral("Daily activities: ");
    // Cid has no passages in the week and leaves no trace on the shared sheet. Days without
    // passages get no row either: Ann has three rows for seven days.
    QTest::newRow("one sheet, total time")
        << QStringList{"Ann", "Bob", "Cid"} << false << false
        << QStringList{s + "Ann|2026-05-04|08:00|17:00|4|9:00:00", s + "Ann|2026-05-06|09:00|18:00|3|9:00:00",
                       s + "Ann|2026-05-08|10:00|10:00|1|0:00:00", s + "Bob|2026-05-05|07:00|07:00|1|0:00:00",
                       s + "Bob|2026-05-10|22:00|22:00|1|0:00:00"};
    // Only Monday changes against the total time, from 9:00:00 to 8:00:00. First, last and count
    // remain those of the whole day.
    QTest::newRow("active time leaves out the time after an exit")
        << QStringList{"Ann"} << false << true
        << QStringList{s + "Ann|2026-05-04|08:00|17:00|4|8:00:00", s + "Ann|2026-05-06|09:00|18:00|3|9:00:00",
                       s + "Ann|2026-05-08|10:00|10:00|1|0:00:00"};
    // Sheet names in a workbook must differ by more than case, so the second of Ann and ANN gets a
    // number. Unlike on the shared sheet, a user without passages still gets a sheet, holding just
    // the heading.
    QTest::newRow("a sheet per user in the order chosen, names alike apart")
        << QStringList{"Bob", "Ann", "Cid", "ANN"} << true << false
        << QStringList{"Bob: Bob|2026-05-05|07:00|07:00|1|0:00:00",
                       "Bob: Bob|2026-05-10|22:00|22:00|1|0:00:00",
                       "Ann: Ann|2026-05-04|08:00|17:00|4|9:00:00",
                       "Ann: Ann|2026-05-06|09:00|18:00|3|9:00:00",
                       "Ann: Ann|2026-05-08|10:00|10:00|1|0:00:00",
                       "Cid: -",
                       "ANN (2): -"};
    // An empty choice gives a sheet without rows; it does not stand for everybody.
    QTest::newRow("nobody chosen") << QStringList{} << false << false << QStringList{"Daily activities: -"};
}

void tst_BackendDailyActivities::aWeekOfThreeUsers()
{
    QFETCH(QStringList, users);
    QFETCH(bool, tabbed);
    QFETCH(bool, activeTimeOnly);
    QFETCH(QStringList, expected);
    QCOMPARE(exported(users, tabbed, activeTimeOnly), expected);
}

void tst_BackendDailyActivities::aPeriodEndingBeforeItStartsIsRefused()
{
    const QString outcome = BackendFixture::outcome([&] {
        // The end is one day before the start. The call is run to its end inside the lambda, so
        // that its failure reaches outcome(), which turns it into text.
        BackendFixture::run(monitor().exportDailyActivities({}, Monday, Monday.addDays(-1), {idOf.value("Ann")}, {},
                                                            fixture->operatorContext(), false, false));
    });
    QCOMPARE(outcome, common::APIException::InvalidData.second);
}

void tst_BackendDailyActivities::theDialogGetsUsersAndOnlyOwnReportSettings()
{
    const auto me = fixture->operatorContext();
    fixture->addOperator(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1"));
    const auto clerk =
        BackendFixture::contextOf(fixture->logIn(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1")));
    // Three filters, of which one may appear in the dialog: the caller's own of the right type.
    // The second has the wrong type, the third the wrong owner.
    BackendFixture::run(settings().saveFilter(filter(QStringLiteral("Weekly"), FilterType::DailyActivityExport), me));
    BackendFixture::run(settings().saveFilter(filter(QStringLiteral("Events"), FilterType::EventList), me));
    BackendFixture::run(
        settings().saveFilter(filter(QStringLiteral("Theirs"), FilterType::DailyActivityExport), clerk));

    const auto data = BackendFixture::result(monitor().getDataForDailyActivitiesDialog(me));
    QStringList names;
    for (const auto& f : data->getEntitiesOfType<db::SavedFilter>())
        names << f->getName();
    QCOMPARE(names, QStringList{"Weekly"});
    // Ann, Bob, Cid and ANN. The two operators are administrators and don't count as users.
    QCOMPARE(data->getEntitiesOfType<db::User>().size(), 4);
    QCOMPARE(data->getEntitiesOfType<db::Department>().size(), 1);
    const auto admins = data->getEntitiesOfType<db::Administrator>();
    // The clerk exists by now as well, but must not be served. The size is checked before first(),
    // which needs a non-empty list.
    QCOMPARE(admins.size(), 1);
    QCOMPARE(admins.first()->getUsername(), BackendFixture::OperatorName);
    // One link, for Weekly. More than one would give away filters that the set itself leaves out.
    QCOMPARE(data->getRelations().value(db::RelationType::SavedFilterAdminRelation).size(), 1);
}

// Each row is one set as the dialog's entity manager sends it.
void tst_BackendDailyActivities::onlyReportSettingsAreSaved_data()
{
    // A step reads "action name", with the new name added for a rename. An empty failure means
    // success. The last column lists the caller's filters afterwards as "name/type number", sorted
    // as text.
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("after");
    const QString invalid = common::APIException::InvalidData.second;
    // The state before the step. Refused steps expect it unchanged, which also shows that nothing
    // was written halfway.
    const QStringList before{"Events/0", "Weekly/103"};
    QTest::newRow("a new setting") << "create Monthly" << QString()
                                   << QStringList{"Events/0", "Monthly/103", "Weekly/103"};
    // Names need to be unique per type only, so Events may exist once as an event list and once as
    // a report setting.
    QTest::newRow("the name of another type is free")
        << "create Events" << QString() << QStringList{"Events/0", "Events/103", "Weekly/103"};
    QTest::newRow("a name taken") << "create Weekly" << common::APIException::NotUnique.second << before;
    QTest::newRow("a filter of another type") << "createEventList Other" << invalid << before;
    // The set sent claims the report type for a filter stored as an event list. The step can be
    // refused only by looking at the stored type, not at the one sent.
    QTest::newRow("another type's filter dressed as a setting") << "rename Events Other" << invalid << before;
    QTest::newRow("nor deleted") << "delete Events" << invalid << before;
    QTest::newRow("an own setting deleted") << "delete Weekly" << QString() << QStringList{"Events/0"};
    // Another operator's filter fails with access denied, not with the invalid data of the rows
    // above, although its type is right.
    QTest::newRow("another's setting") << "rename Theirs Mine"
                                       << QString::fromLatin1(common::AccessDeniedException::AccessDenied) << before;
}

void tst_BackendDailyActivities::onlyReportSettingsAreSaved()
{
    QFETCH(QString, step);
    QFETCH(QString, failure);
    QFETCH(QStringList, after);
    const auto me = fixture->operatorContext();
    fixture->addOperator(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1"));
    const auto clerk =
        BackendFixture::contextOf(fixture->logIn(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1")));
    BackendFixture::run(settings().saveFilter(filter(QStringLiteral("Weekly"), FilterType::DailyActivityExport), me));
    BackendFixture::run(settings().saveFilter(filter(QStringLiteral("Events"), FilterType::EventList), me));
    BackendFixture::run(
        settings().saveFilter(filter(QStringLiteral("Theirs"), FilterType::DailyActivityExport), clerk));
    // Looks through the filters of both operators, the caller's first, because the clerk's one
    // must be found too. An unknown name gives null, which the steps below don't check, so they
    // must use names saved above.
    const auto served = [&](const QString& name) -> std::shared_ptr<db::SavedFilter> {
        for (const auto& context : {me, clerk}) {
            for (const auto& f : BackendFixture::result(settings().getSavedFilters(context, std::nullopt))) {
                if (f->getName() == name)
                    return f;
            }
        }
        return nullptr;
    };
    // The dialog data holds a single administrator, the caller, so first() gives the id needed for
    // the owner link.
    const int myId = BackendFixture::result(monitor().getDataForDailyActivitiesDialog(me))
                         ->getEntitiesOfType<db::Administrator>()
                         .first()
                         ->getId();

    auto changes = std::make_shared<DataSet>();
    // Names in a step can't contain spaces, as the words are split at them.
    const QStringList words = step.split(QLatin1Char(' '));
    const QString& action = words.at(0);
    if (action.startsWith(QLatin1String("create"))) {
        // Both create actions come here; the exact word "create" selects the report type, and
        // createEventList the wrong one.
        auto made = filter(words.at(1),
                           action == QLatin1String("create") ? FilterType::DailyActivityExport : FilterType::EventList);
        // The link below uses the same id, which is how the set ties the new filter to its owner
        // before the store has given it an id.
        made->setId(-65536);
        changes->addEntities({made}, DataSet::createdTag + db::SavedFilter::typeName);
        changes->addRelations(
            {common::RelationWithKeys(std::make_shared<db::SavedFilterAdminRelation>(), made->getId(), myId)},
            DataSet::createdTag + db::SavedFilterAdminRelation::typeName);
    } else if (action == QLatin1String("rename")) {
        auto renamed = served(words.at(1));
        renamed->setName(words.at(2));
        // Set for every rename. For Events this is the disguise that must be seen through, while
        // for Theirs it changes nothing.
        renamed->setFilterType(FilterType::DailyActivityExport);
        changes->addEntities({renamed}, DataSet::updatedTag + db::SavedFilter::typeName);
    } else {
        // The filter is sent without its owner link.
        changes->addEntities({served(words.at(1))}, DataSet::deletedTag + db::SavedFilter::typeName);
    }
    const QString outcome = BackendFixture::outcome(
        [&] { BackendFixture::run(monitor().saveDataForDailyActivityExportDialog(changes, me)); });
    QCOMPARE(outcome, failure);
    // Read back through the other service and with both types, so the result shows what is stored
    // rather than what the dialog serves.
    QStringList mine;
    for (const auto& f : BackendFixture::result(settings().getSavedFilters(me, std::nullopt)))
        mine << QStringLiteral("%1/%2").arg(f->getName()).arg(int(f->getFilterType()));
    mine.sort();
    QCOMPARE(mine, after);
}

void tst_BackendDailyActivities::theFacadeWantsTheEventList_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("allowed");
    // Level 0 is not put into the map at all, so this clerk has no entry for the page.
    QTest::newRow("no privilege") << 0 << false;
    QTest::newRow("the event list read") << 1 << true;
}

// Reading, saving one's own settings and exporting all need the event list.
void tst_BackendDailyActivities::theFacadeWantsTheEventList()
{
    QFETCH(int, page);
    QFETCH(bool, allowed);
    QMap<QString, int> levels;
    if (page)
        levels.insert(QStringLiteral("IEventListPage"), page);
    // The user name can be the same in each row, since init() gives every row a new fixture.
    const auto clerk = fixture->loggedInOperator(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1"), levels);
    const auto authorizator = fixture->authorizator<common::IMonitorAPIServiceAuthorizator>();
    // Turns a refusal by exception into false, so that both ways of refusing compare alike.
    const auto verdict = [](const std::function<bool()>& call) {
        try {
            return call();
        } catch (const common::AccessDeniedException&) {
            return false;
        }
    };
    // The other arguments of these calls are left empty, so the clerk's level is the one thing
    // that differs between the rows.
    QCOMPARE(verdict([&] { return authorizator->getDataForDailyActivitiesDialog(clerk); }), allowed);
    QCOMPARE(verdict([&] { return authorizator->saveDataForDailyActivityExportDialog(clerk, {}); }), allowed);
    QCOMPARE(verdict([&] { return authorizator->exportDailyActivities(clerk, {}, {}, {}, {}, {}, false, false); }),
             allowed);
}

QTEST_GUILESS_MAIN(tst_BackendDailyActivities)
#include "tst_BackendDailyActivities.moc"
