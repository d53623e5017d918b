// The upload log through the upload service: a few dozen transactions of
// logs by several operators and methods, to three controllers of which one
// is removed afterwards, filtered, ordered and paged in the database and
// compared with what the test computes from what it stored.
#include "BackendFixture.h"

#include "sarvik/backend/devices/UploadHistoryQuery.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/IUploadAPIServiceAuthorizator.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/UploadLog.h"
#include "sarvik/db/UploadLogAdministratorRelation.h"
#include "sarvik/db/UploadLogTransactionsRelation.h"
#include "sarvik/db/UploadTransaction.h"
#include "sarvik/db/UploadTransactionACURelation.h"
#include "sarvik/db/UploadTransactionChangeLog.h"
#include "sarvik/db/User.h"

#include <QtTest>

#include <algorithm>

using namespace sarvik;
using common::CallerContext;
using common::DataSet;
using db::EntityType;
using db::UploadLogMethod;
using Row = db::UploadLogQuery::getProjectionForUploadLogRow;
using Ordering = db::UploadLogQuery::getProjectionForUploadLogOrdering;
using Window = std::optional<QPair<int, int>>;

// A window is a pair of row count and rows to skip, so (7, 3) means seven rows after the first
// three; an unset one asks for the whole list. The alias also keeps the comma of QPair<int, int>
// out of the macro, which would otherwise take it as two arguments.
Q_DECLARE_METATYPE(Window)

namespace {

// Fourteen logs make 21 transactions: the seven even ones have two, the seven odd ones have one.
// The row numbers in the cases below follow from this count.
constexpr int Logs = 14;
const QDateTime Base(QDate(2026, 5, 4), QTime(8, 0), Qt::UTC);
// Lower-cased the order is gone, north, south. The removed controller is listed under a name
// starting with '#', which also sorts before the letters, so its place is the same under either
// name.
const QStringList AcuNames{QStringLiteral("north"), QStringLiteral("South"), QStringLiteral("Gone")};
constexpr int GoneAcu = 2;
// Names that tie once case is set aside, and markup that must stay text.
const QStringList AdminNames{QStringLiteral("anna"), QStringLiteral("Anna"), QStringLiteral("<b>bold</b>")};
// Lower-casing matters here: by plain character codes "Timeout" would come before "bad crc",
// without case it comes after. The null text gives the empty message, which sorts before both.
const QStringList Messages{QString(), QStringLiteral("Timeout"), QStringLiteral("bad crc")};

// What the test stores; ids after storing.
struct Transaction
{
    int id = 0;
    // Both are indexes, not ids: log runs from 0 to Logs - 1 and acu points into AcuNames. store()
    // turns them into ids through logIds and acuIds.
    int log = 0;
    int acu = 0;
    std::optional<int> admin; // of the log
    UploadLogMethod method{};
    QDateTime started, finished;
    QString message;
};

// Builds the same list on each call, from arithmetic on the log number alone. store() writes it to
// the database and expectedIds() computes from the same records, so a changed rule here changes
// both sides together.
QList<Transaction> planned()
{
    QList<Transaction> all;
    for (int log = 0; log < Logs; ++log) {
        // Log 4 gets north and South, log 5 gets north. Logs 3 and 9 are odd multiples of three
        // and go to the controller that is removed later, which leaves it with two transactions.
        const QList<int> acus = log % 2 == 0 ? QList<int>{0, 1} : QList<int>{log % 3 == 0 ? GoneAcu : 0};
        for (const int acu : acus) {
            Transaction t;
            t.log = log;
            t.acu = acu;
            // Logs 3, 7 and 11 stay without an operator, so that orderings and filters by operator
            // meet a missing value.
            if (log % 4 != 3)
                t.admin = log % AdminNames.size();
            // The method follows log % 3, as the operator and the message do. store() repeats this
            // formula for the log entity, and the two must stay the same because the row's method
            // is compared with this one.
            t.method = UploadLogMethod(log % 3);
            // Two logs tie on their start; one has not started yet.
            if (log != Logs - 1)
                t.started = Base.addSecs(3600 * (log == 5 ? 4 : log) + 60 * acu);
            // A finish needs a start, so log 13 has neither. Logs 4 and 9 have started but not
            // finished, which gives four transactions without a finish time.
            if (t.started.isValid() && log % 5 != 4)
                t.finished = t.started.addSecs(300 + 60 * (log % 3));
            t.message = Messages[log % Messages.size()];
            all << t;
        }
    }
    return all;
}

// One request to the upload page. Invalid times and empty lists mean no restriction, so Case{}
// selects all transactions in the default order.
struct Case
{
    QDateTime from, to;
    QList<UploadLogMethod> methods;
    QList<int> acus, admins; // indexes; -2 an id no entity has
    QList<Ordering> ordering;
};

// The stored ids of the indexes; -2 stays an id no entity has.
QList<int> idsOf(const QList<int>& indexes, const QList<int>& stored)
{
    // The unknown index has to become an id instead of being dropped: an empty list would mean no
    // filter and return everything, where nothing is expected.
    QList<int> ids;
    for (const int i : indexes)
        ids << (i >= 0 ? stored[i] : 999999);
    return ids;
}

} // namespace

// This stands outside the unnamed namespace because the macro specialises a Qt template, which has
// to happen at global scope.
Q_DECLARE_METATYPE(Case)

class tst_BackendUploadHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pageMatchesThePlainExpectation_data();
    void pageMatchesThePlainExpectation();
    void rowsNameTheirLogControllerAndOperator();
    void firstLoadOffersControllersAndOperators();
    void transactionDetailsHoldItsControllerAndChanges();
    void readersNeedThePage_data();
    void readersNeedThePage();

private:
    // Called once from initTestCase(). It fills transactions and the id lists that the test
    // functions then read.
    void store();
    QList<int> expectedIds(const Case& given) const;
    common::ProjectionDataResponse<Row> page(const Case& given, const Window& window, bool withFilterData = false);

    std::unique_ptr<BackendFixture> fixture;
    std::shared_ptr<common::IUploadAPIService> uploads;
    QList<Transaction> transactions;
    // Each list runs parallel to its indexes: acuIds to AcuNames, adminIds to AdminNames, logIds
    // to the log numbers.
    QList<int> acuIds, adminIds, logIds;
    int userId = 0;
};

void tst_BackendUploadHistory::initTestCase()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    // The service can be fetched and the store filled only once the fixture runs, so this order
    // matters.
    BACKEND_FIXTURE_START(*fixture);
    uploads = fixture->runtime().get<common::IUploadAPIService>();
    store();
}

void tst_BackendUploadHistory::cleanupTestCase()
{
    // The service came from the fixture's runtime, so this reference is given up before the
    // fixture goes.
    uploads.reset();
    fixture.reset();
}

// The log as an upload writes it, then the removal of one controller as
// the controllers page does it: the controller and its links end.
void tst_BackendUploadHistory::store()
{
    auto& store = *fixture->runtime().store();
    auto set = std::make_shared<DataSet>();
    // Captures set by reference, so an entity lands in whichever data set is current at the call,
    // including the fresh one that save() leaves behind.
    const auto created = [&](EntityType type) {
        auto entity = store.create(type);
        set->addEntities({entity}, DataSet::createdTag);
        return entity;
    };
    // Replaces the set after storing it. Without that the next save would send the already stored
    // entities again as created.
    const auto save = [&] {
        const auto ids = store.persistDataSet(set);
        set = std::make_shared<DataSet>();
        return ids;
    };
    QList<std::shared_ptr<db::Entity>> acus, admins, logs;
    for (int i = 0; i < AcuNames.size(); ++i) {
        auto acu = std::static_pointer_cast<db::ACU>(created(EntityType::ACU));
        acu->setName(AcuNames[i]);
        acu->setSerial(QStringLiteral("SER-%1").arg(i));
        acus << acu;
    }
    for (const QString& name : AdminNames) {
        auto admin = std::static_pointer_cast<db::Administrator>(created(EntityType::Administrator));
        admin->setUsername(name);
        admin->setFullName(name.toUpper());
        admins << admin;
    }
    auto user = std::static_pointer_cast<db::User>(created(EntityType::User));
    user->setDisplayName(QStringLiteral("Changed User"));
    transactions = planned();
    for (int log = 0; log < Logs; ++log) {
        auto entity = std::static_pointer_cast<db::UploadLog>(created(EntityType::UploadLog));
        entity->setMethod(UploadLogMethod(log % 3));
        entity->setStatus(db::UploadLogStatus::Successful);
        logs << entity;
    }
    // Runs parallel to transactions, so that made[i] later yields the id of transactions[i].
    QList<std::shared_ptr<db::Entity>> made;
    for (const Transaction& t : transactions) {
        auto entity = std::static_pointer_cast<db::UploadTransaction>(created(EntityType::UploadTransaction));
        entity->setStarted(t.started);
        entity->setFinished(t.finished);
        entity->setMessage(t.message);
        made << entity;
    }
    // The first save has to come before the links and the change records, because these are built
    // from the ids read from the entities right after it.
    save();
    for (const auto& a : acus)
        acuIds << a->getId();
    for (const auto& a : admins)
        adminIds << a->getId();
    for (const auto& l : logs)
        logIds << l->getId();
    userId = user->getId();
    // The keys go in the order the relation's name gives them: log before transaction, transaction
    // before controller, log before operator.
    const auto link = [&](std::shared_ptr<db::Relation> relation, int first, int second) {
        set->addRelations({common::RelationWithKeys(relation, first, second)}, DataSet::createdTag);
    };
    for (int i = 0; i < transactions.size(); ++i) {
        Transaction& t = transactions[i];
        t.id = made[i]->getId();
        link(std::make_shared<db::UploadLogTransactionsRelation>(), logIds[t.log], t.id);
        link(std::make_shared<db::UploadTransactionACURelation>(), t.id, acuIds[t.acu]);
    }
    for (int log = 0; log < Logs; ++log) {
        if (log % 4 != 3)
            link(std::make_shared<db::UploadLogAdministratorRelation>(), logIds[log],
                 adminIds[log % AdminNames.size()]);
    }
    // The first transaction carried three changes, one of them failed.
    using Status = db::UploadTransactionChangeLogStatus;
    // All three changes concern the same user. The row counts of 3, 2 and 1 and the single user in
    // the details test rest on this loop.
    for (const Status status : {Status::Successful, Status::Successful, Status::Failed}) {
        auto change =
            std::static_pointer_cast<db::UploadTransactionChangeLog>(created(EntityType::UploadTransactionChangeLog));
        change->setUploadTransactionId(transactions.first().id);
        change->setStatus(status);
        change->setChangeType(db::PendingChangeDataChangeType(1));
        change->setRelatedEntityType(db::PendingChangeDataRelatedEntityType::User);
        change->setRelatedEntityId(userId);
    }
    save();

    // The removal is a save of its own, since the controller and its links must exist first. The
    // entity is tagged with the deleted tag plus its type name, the links with the plain deleted
    // tag.
    const auto gone = store.getById(EntityType::ACU, acuIds[GoneAcu], common::EntityQueryMethod::Current);
    set->addEntities({gone}, DataSet::deletedTag + db::ACU::typeName);
    QSet<common::RelationWithKeys> goneLinks;
    for (const Transaction& t : transactions) {
        if (t.acu == GoneAcu)
            goneLinks << common::RelationWithKeys(std::make_shared<db::UploadTransactionACURelation>(), t.id,
                                                  acuIds[GoneAcu]);
    }
    set->addRelations(goneLinks, DataSet::deletedTag);
    save();
}

// Keys as the log orders them: missing times the largest, texts without
// case in code order; ties by id in the key's direction.
QList<int> tst_BackendUploadHistory::expectedIds(const Case& given) const
{
    // Computes the answer without the database: filter the stored records, sort them by key and
    // id, return the ids. Windows are cut by the caller, so the size of the result is also the
    // expected total.
    QList<Transaction> rows;
    for (const Transaction& t : transactions) {
        // The range includes its start and excludes its end. A transaction that has not started
        // drops out as soon as either bound is given, and stays in when neither is.
        const bool inRange = (!given.from.isValid() || (t.started.isValid() && t.started >= given.from))
            && (!given.to.isValid() || (t.started.isValid() && t.started < given.to));
        // An empty list lets everything pass. Otherwise a missing index matches nothing, so logs
        // without an operator vanish under any operator filter.
        const auto listed = [](const QList<int>& wanted, const std::optional<int>& index) {
            return wanted.isEmpty() || (index && wanted.contains(*index));
        };
        if (inRange && (given.methods.isEmpty() || given.methods.contains(t.method)) && listed(given.acus, t.acu)
            && listed(given.admins, t.admin))
            rows << t;
    }
    // Only the first ordering counts here; without one the newest start comes first.
    const Ordering ordering =
        given.ordering.isEmpty() ? Ordering::uploadlog_transactions_started_Descending : given.ordering.first();
    // The enumerators are treated as pairs, the ascending one even and the descending one the odd
    // number after it. Clearing the lowest bit in the switch below maps both to the same key.
    const bool descending = int(ordering) % 2 == 1;
    // The largest value puts missing times last when ascending and first when descending. In the
    // default order log 13, which has not started, is therefore the first row.
    const auto timeKey = [](const QDateTime& time) { return time.isValid() ? time.toMSecsSinceEpoch() : LLONG_MAX; };
    const auto key = [&](const Transaction& t) -> QVariant {
        switch (Ordering(int(ordering) & ~1)) {
        case Ordering::uploadlog_method_Ascending:
            return int(t.method);
        case Ordering::uploadlog_transactions_started_Ascending:
            return timeKey(t.started);
        case Ordering::uploadlog_transactions_finished_Ascending:
            return timeKey(t.finished);
        case Ordering::uploadlog_transactions_message_Ascending:
            return t.message.toLower();
        case Ordering::uploadlog_transactions_acu_name_Ascending:
            return AcuNames[t.acu].toLower();
        default:
            return t.admin ? AdminNames[*t.admin].toLower() : QString();
        }
    };
    std::sort(rows.begin(), rows.end(), [&](const Transaction& a, const Transaction& b) {
        // Both keys come from the same case of the switch, so they share a type and looking at ka
        // is enough to choose the comparison.
        const QVariant ka = key(a), kb = key(b);
        if (ka != kb) {
            const bool less =
                ka.userType() == QMetaType::QString ? ka.toString() < kb.toString() : ka.toLongLong() < kb.toLongLong();
            // Negating is valid because equal keys never get here. If they did, each of two rows
            // would claim to precede the other and std::sort would have no defined result.
            return descending ? !less : less;
        }
        return descending ? a.id > b.id : a.id < b.id;
    });
    QList<int> ids;
    for (const Transaction& t : rows)
        ids << t.id;
    return ids;
}

common::ProjectionDataResponse<Row> tst_BackendUploadHistory::page(const Case& given, const Window& window,
                                                                   bool withFilterData)
{
    // Turns indexes into ids and sends the request as the fixture's operator.
    // BackendFixture::result() takes the service's answer and hands back the response.
    return BackendFixture::result(uploads->getDataForUploadHistoryPage(
        given.from, given.to, given.methods, idsOf(given.acus, acuIds), idsOf(given.admins, adminIds),
        fixture->operatorContext(), window, given.ordering, withFilterData));
}

void tst_BackendUploadHistory::pageMatchesThePlainExpectation_data()
{
    QTest::addColumn<Case>("given");
    QTest::addColumn<Window>("window");
    // Fifty rows exceed the 21 stored, so cases with this window expect their whole result.
    const Window first(QPair<int, int>(50, 0));
    const auto by = [](Ordering o) { return QList<Ordering>{o}; };
    QTest::newRow("everything, newest start first") << Case{} << first;
    QTest::newRow("every row without a window") << Case{} << Window();
    // From 11:00 up to but not including 16:00: logs 3 to 7 with seven transactions. Log 8 on
    // north starts at exactly 16:00 and stays out; log 5 ties with log 4 on north at 12:00.
    QTest::newRow("start range, oldest first") << Case{Base.addSecs(3 * 3600),
                                                       Base.addSecs(8 * 3600),
                                                       {},
                                                       {},
                                                       {},
                                                       by(Ordering::uploadlog_transactions_started_Ascending)}
                                               << first;
    // Logs 10, 11 and 12 remain, five transactions. Log 13 has no start and does not count as
    // later than the bound.
    QTest::newRow("only a lower bound") << Case{Base.addSecs(10 * 3600), {}, {}, {}, {}, {}} << first;
    QTest::newRow("one method, by finish")
        << Case{{}, {}, {UploadLogMethod::Scheduled}, {}, {}, by(Ordering::uploadlog_transactions_finished_Descending)}
        << first;
    // Twelve rows, of which logs 4 and 13 have no finish. They come last, in the order of their
    // ids.
    QTest::newRow("one controller, finish first")
        << Case{{}, {}, {}, {0}, {}, by(Ordering::uploadlog_transactions_finished_Ascending)} << first;
    QTest::newRow("the removed controller still lists")
        << Case{{}, {}, {}, {GoneAcu}, {}, by(Ordering::uploadlog_transactions_acu_name_Ascending)} << first;
    QTest::newRow("operators, by their names")
        << Case{{}, {}, {}, {}, {0, 2}, by(Ordering::uploadlog_admin_username_Ascending)} << first;
    QTest::newRow("everything at once, by message")
        << Case{Base,   Base.addDays(1), {UploadLogMethod::Normal, UploadLogMethod::Automatic},
                {0, 1}, {0, 1},          by(Ordering::uploadlog_transactions_message_Descending)}
        << first;
    QTest::newRow("an unknown controller matches nothing") << Case{{}, {}, {}, {-2}, {}, {}} << first;
    // Methods 2, 1 and 0 hold 6, 7 and 8 rows. Rows 3 to 9 are thus three of method 2 and four of
    // method 1, which only a fixed order among ties makes predictable.
    QTest::newRow("methods descending") << Case{{}, {}, {}, {}, {}, by(Ordering::uploadlog_method_Descending)}
                                        << Window(QPair<int, int>(7, 3));
    QTest::newRow("methods ascending, the second window")
        << Case{{}, {}, {}, {}, {}, by(Ordering::uploadlog_method_Ascending)} << Window(QPair<int, int>(5, 5));
    // South holds the first seven rows and north the next twelve, so rows 4 to 9 are three of
    // each.
    QTest::newRow("controllers descending, a window across ties")
        << Case{{}, {}, {}, {}, {}, by(Ordering::uploadlog_transactions_acu_name_Descending)}
        << Window(QPair<int, int>(6, 4));
    // "anna" and "Anna" count as the same name and mix by id, then comes the name starting with
    // '<', and at the end the three transactions of logs 3, 7 and 11.
    QTest::newRow("operators descending, none last")
        << Case{{}, {}, {}, {}, {}, by(Ordering::uploadlog_admin_username_Descending)} << first;
    QTest::newRow("messages ascending") << Case{{}, {}, {},
                                                {}, {}, by(Ordering::uploadlog_transactions_message_Ascending)}
                                        << first;
    // South has seven transactions; skipping 500 leaves no row, but the total still has to be
    // seven.
    QTest::newRow("a window past the end, count kept")
        << Case{{}, {}, {}, {1}, {}, {}} << Window(QPair<int, int>(10, 500));
    QTest::newRow("no rows asked, count told")
        << Case{{}, {}, {UploadLogMethod::Normal}, {}, {}, {}} << Window(QPair<int, int>(0, 0));
}

void tst_BackendUploadHistory::pageMatchesThePlainExpectation()
{
    QFETCH(Case, given);
    QFETCH(Window, window);
    const QList<int> all = expectedIds(given);
    // mid() takes the position first and the length second, the reverse of the pair. A position
    // past the end gives an empty list.
    const QList<int> expected = window ? all.mid(window->second, window->first) : all;
    const auto response = page(given, window);
    QList<int> ids;
    for (const Row& row : response.rows_)
        ids << row.uploadTransactionId.value_or(0);
    QCOMPARE(ids, expected);
    // The total counts the matches before the window is cut, so it is compared with the uncut
    // list.
    QCOMPARE(response.totalCount_, all.size());
    // The same window when the order's index is walked, as for many matches.
    const backend::UploadHistoryQuery::Filter filter{given.from, given.to, given.methods, idsOf(given.acus, acuIds),
                                                     idsOf(given.admins, adminIds)};
    // Goes to the query class directly, with the same filter and ids as the service call, so both
    // ways of reading must agree on rows, order and total.
    const auto walked = backend::UploadHistoryQuery(*fixture->runtime().store(), nullptr, 0)
                            .read(filter, window, given.ordering, false);
    QList<int> walkedIds;
    for (const Row& row : walked.rows_)
        walkedIds << *row.uploadTransactionId;
    QCOMPARE(walkedIds, expected);
    QCOMPARE(walked.totalCount_, all.size());
    // The database tells the same on every page: no row twice, none skipped.
    if (window && window->first > 0) {
        // Pages of four: 21 matches take offsets 0 to 20 and the last page holds one row. Ties
        // that changed places between two requests would show here as a repeated or a lost id.
        QList<int> paged;
        for (int offset = 0; offset < all.size(); offset += 4)
            for (const Row& row : page(given, QPair<int, int>(4, offset)).rows_)
                paged << *row.uploadTransactionId;
        QCOMPARE(paged, all);
    }
}

// The row's values come from its log, its controller (a removed one named
// "#name#id") and the log's operator; the counts from its changes.
void tst_BackendUploadHistory::rowsNameTheirLogControllerAndOperator()
{
    const auto response = page(Case{}, Window());
    QCOMPARE(response.rows_.size(), transactions.size());
    for (const Row& row : response.rows_) {
        // A row without a transaction id equals none of the stored ids, so the check below fails
        // before the iterator is used.
        const auto t = std::find_if(transactions.begin(), transactions.end(),
                                    [&](const Transaction& x) { return x.id == row.uploadTransactionId; });
        QVERIFY(t != transactions.end());
        QCOMPARE(row.uploadLogId, std::optional<int>(logIds[t->log]));
        QCOMPARE(row.uploadLogMethod, std::optional<int>(int(t->method)));
        // value_or() makes an unset column and an invalid time the same, since the plan stores
        // invalid times for transactions not started or not finished.
        QCOMPARE(row.transactionStarted.value_or(QDateTime()), t->started);
        QCOMPARE(row.transactionFinished.value_or(QDateTime()), t->finished);
        QCOMPARE(row.transactionMessage.value_or(QString()), t->message);
        QCOMPARE(row.acuId, std::optional<int>(acuIds[t->acu]));
        const bool gone = t->acu == GoneAcu;
        QCOMPARE(row.acuDeleted, std::optional<bool>(gone));
        // The list shows the marked name, for instance "#Gone#3" if the id were 3, while the
        // serial number below is expected unchanged.
        QCOMPARE(*row.acuName, gone ? QStringLiteral("#Gone#%1").arg(acuIds[GoneAcu]) : AcuNames[t->acu]);
        QCOMPARE(*row.acuSerial, QStringLiteral("SER-%1").arg(t->acu));
        QCOMPARE(row.adminUsername, t->admin ? std::optional<QString>(AdminNames[*t->admin]) : std::nullopt);
        // The three changes were stored for the first transaction, so the others must report zero,
        // not an unset count.
        const bool first = t->id == transactions.first().id;
        QCOMPARE(row.changeCount, std::optional<int>(first ? 3 : 0));
        QCOMPARE(row.successfulChangeCount, std::optional<int>(first ? 2 : 0));
        QCOMPARE(row.failedChangeCount, std::optional<int>(first ? 1 : 0));
    }
}

// The first load asks for no row: it brings what the filters offer, the
// operators without their password hashes.
void tst_BackendUploadHistory::firstLoadOffersControllersAndOperators()
{
    const auto response = page(Case{}, QPair<int, int>(0, 0), true);
    QVERIFY(response.rows_.isEmpty());
    QCOMPARE(response.totalCount_, transactions.size());
    // The removed controller is not offered as a filter, although its two transactions still count
    // in the total above.
    QSet<int> acus;
    for (const auto& acu : response.dataSet_->getEntitiesOfType<db::ACU>())
        acus << acu->getId();
    QCOMPARE(acus, QSet<int>({acuIds[0], acuIds[1]}));
    QSet<QString> names;
    for (const auto& admin : response.dataSet_->getEntitiesOfType<db::Administrator>()) {
        names << admin->getUsername();
        QVERIFY(admin->getPasswordHash().isEmpty());
    }
    QVERIFY(names.contains(AdminNames[2]));
    QVERIFY(names.contains(BackendFixture::OperatorName));
}

void tst_BackendUploadHistory::transactionDetailsHoldItsControllerAndChanges()
{
    // Transaction 0 belongs to log 0 and north and is the one with change records, so a single
    // request covers controller, changes and user.
    const Transaction& first = transactions.first();
    const auto data =
        BackendFixture::result(uploads->getDataForViewUploadChangesDialog(first.id, fixture->operatorContext()));
    const auto held = data->getEntitiesOfType<db::UploadTransaction>();
    QCOMPARE(held.size(), 1);
    QCOMPARE(held.first()->getId(), first.id);
    QCOMPARE(data->getEntitiesOfType<db::UploadTransactionChangeLog>().size(), 3);
    // Three changes refer to one user, who must come once and not once per change.
    QCOMPARE(data->getEntitiesOfType<db::User>().size(), 1);
    const auto acus = data->getEntitiesOfType<db::ACU>();
    QCOMPARE(acus.size(), 1);
    QCOMPARE(acus.first()->getId(), acuIds[first.acu]);
    QCOMPARE(data->getRelations().value(db::RelationType::UploadTransactionACURelation).size(), 1);

    // A removed controller's transaction still names it.
    const auto gone =
        std::find_if(transactions.begin(), transactions.end(), [](const Transaction& t) { return t.acu == GoneAcu; });
    const auto goneData =
        BackendFixture::result(uploads->getDataForViewUploadChangesDialog(gone->id, fixture->operatorContext()));
    const auto goneAcus = goneData->getEntitiesOfType<db::ACU>();
    QCOMPARE(goneAcus.size(), 1);
    // Here the removed controller keeps its plain name, unlike in the list, where it is expected
    // in the marked form.
    QCOMPARE(goneAcus.first()->getName(), AcuNames[GoneAcu]);

    // An unknown id gives an empty data set, not an exception.
    const auto none =
        BackendFixture::result(uploads->getDataForViewUploadChangesDialog(999999, fixture->operatorContext()));
    QVERIFY(none->getEntities().isEmpty());
}

void tst_BackendUploadHistory::readersNeedThePage_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("reads");
    QTest::newRow("without the page") << 0 << false;
    QTest::newRow("reading the page") << 1 << true;
}

// The facade's rule, and the backend's own refusal of a caller without a session.
void tst_BackendUploadHistory::readersNeedThePage()
{
    QFETCH(int, level);
    QFETCH(bool, reads);
    // Both data rows share one fixture, so the counter gives each its own operator name, reader1
    // and reader2.
    static int operators = 0;
    QMap<QString, int> levels;
    if (level)
        levels.insert(QStringLiteral("IUploadHistoryPage"), level);
    const auto context = fixture->loggedInOperator(QStringLiteral("reader%1").arg(++operators),
                                                   QStringLiteral("Reader-Secret-1"), levels);
    const auto authorizator = fixture->authorizator<common::IUploadAPIServiceAuthorizator>();
    // Refusal may come as a returned false or as an AccessDeniedException; both count as no. Other
    // exceptions pass through and fail the test.
    const auto verdict = [](const std::function<bool()>& call) {
        try {
            return call();
        } catch (const common::AccessDeniedException&) {
            return false;
        }
    };
    QCOMPARE(verdict([&] {
                 return authorizator->getDataForUploadHistoryPage(context, {}, {}, {}, {}, {}, std::nullopt, {}, true);
             }),
             reads);
    QCOMPARE(verdict([&] { return authorizator->getDataForViewUploadChangesDialog(context, 1); }), reads);

    // Copies a valid context and changes only the token, so the refusal can come from the session
    // alone. It is expected for both levels, since it concerns who calls and not what they may
    // read.
    CallerContext stranger = context;
    stranger.token = QStringLiteral("no-such-session");
    QCOMPARE(BackendFixture::outcome(
                 [&] { BackendFixture::result(uploads->getDataForViewUploadChangesDialog(1, stranger)); }),
             QString::fromLatin1(common::AccessDeniedException::AuthenticationRequired));
}

// Provides a main() with a QCoreApplication, so no display is needed. The moc file is included
// after it because the class with Q_OBJECT lives in this source file.
QTEST_GUILESS_MAIN(tst_BackendUploadHistory)
#include "tst_BackendUploadHistory.moc"
