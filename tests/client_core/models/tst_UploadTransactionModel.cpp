// The upload transaction table: one row per change-log entry of the
// transaction, with the changed entity's identifier, the parameter, the
// action and the status, over a real entity manager.
#include "models/UploadTransactionModel.h"

#include "CardFormatSession.h"

#include "entitymanager/EntityManager.h"
#include "models/CustomRoles.h"

#include "sarvik/db/ACU.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/UploadTransaction.h"
#include "sarvik/db/UploadTransactionChangeLog.h"
#include "sarvik/db/User.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace sarvik;
using client::UploadTransactionModel;
using Related = db::PendingChangeDataRelatedEntityType;

namespace {

// Creates the entity through the manager, so the manager knows it, and picks the kind by T::type.
// The downcast is unchecked: it holds only while the manager builds a T for that type value.
template <typename T>
std::shared_ptr<T> make(client::EntityManager& manager)
{
    return std::static_pointer_cast<T>(manager.create(T::type));
}

// One transaction with everything the model needs around it. Members are initialised in the order
// they are declared, so manager has to stay above transaction, whose initialiser dereferences it.
struct Log
{
    cardformat::Session session;
    // The lambda sets ownership before the manager is handed over, so the setting is already in
    // force when the transaction, the first entity, is created.
    std::shared_ptr<client::EntityManager> manager = [] {
        auto created = std::make_shared<client::EntityManager>();
        created->setAsOwnerOfEntities(true);
        return created;
    }();
    std::shared_ptr<db::UploadTransaction> transaction = make<db::UploadTransaction>(*manager);

    // An entry of this transaction (or of another one when foreign is set).
    void entry(int changeType, Related related, int relatedId, int status = 2, int parameter = 0, bool foreign = false)
    {
        auto log = make<db::UploadTransactionChangeLog>(*manager);
        // Only one transaction exists in a Log, so its id plus 1000 belongs to no transaction
        // here. The model has to leave such an entry out.
        log->setUploadTransactionId(foreign ? transaction->getId() + 1000 : transaction->getId());
        // Plain integers are cast to the enums unchecked, which lets a test store values that the
        // model has no text for.
        log->setChangeType(db::PendingChangeDataChangeType(changeType));
        log->setRelatedEntityType(related);
        log->setRelatedEntityId(relatedId);
        log->setStatus(db::UploadTransactionChangeLogStatus(status));
        log->setChangedParameter(db::PendingChangeDataChangedParameter(parameter));
    }
};

// Reads a whole row as displayed. An invalid variant turns into an empty string, so a cell without
// text still keeps its place in the list.
QStringList rowTexts(const UploadTransactionModel& model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.data(model.index(row, column)).toString();
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data only supplies the
// rows for the slot of the same name.
class UploadTransactionModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyTransactionHasFiveHeadedColumns();
    void entriesBecomeRows();
    void identifiersOfRelatedEntities_data();
    void identifiersOfRelatedEntities();
};

void UploadTransactionModelTest::emptyTransactionHasFiveHeadedColumns()
{
    Log log;
    // The foreign entry keeps the change log from being empty, so zero rows proves that entries
    // are selected by transaction.
    log.entry(1, Related::User, 1, 2, 0, true);
    UploadTransactionModel model(log.manager, log.transaction, log.session.settings, log.session.auth);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 5);
    QStringList headers;
    // Section 5 is one past the last column. Its invalid header becomes the empty sixth string in
    // the expected list.
    for (int section = 0; section < 6; ++section)
        headers << model.headerData(section, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"Change", "Identifier", "Parameter", "Action", "Status", ""}));
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
}

void UploadTransactionModelTest::entriesBecomeRows()
{
    Log log;
    auto acu = make<db::ACU>(*log.manager);
    acu->setSerial(QStringLiteral("SN-77"));
    // Four entries give three rows. This one has change type 0 and status 2; status 2 reads
    // Successful, and the only Successful row expected is the one with parameter 100, so type 0 is
    // the entry left out.
    log.entry(0, Related::Controller, acu->getId());
    log.entry(2, Related::Controller, acu->getId(), 2, 100);
    // Statuses 3 and 1, here and in the next entry, both read as Failed.
    log.entry(7, Related::Controller, acu->getId(), 3);
    log.entry(3, Related::Controller, acu->getId(), 1);
    UploadTransactionModel model(log.manager, log.transaction, log.session.settings, log.session.auth);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QCOMPARE(model.rowCount(), 3);
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << rowTexts(model, row).join(QLatin1Char('|'));
    // Sorting makes the comparison independent of the model's row order. In the expected list "N"
    // comes before "|", so the row with a parameter stands first.
    rows.sort();
    QCOMPARE(rows,
             (QStringList{"Controller|SN-77|Network settings|Modified|Successful", "Controller|SN-77||Removed|Failed",
                          "Controller|SN-77|||Failed"}));

    int modified = 0;
    // Relies on the comparison above, which leaves the function on a mismatch: a Modified row is
    // known to exist here, and without one the loop would not end.
    while (model.data(model.index(modified, 3)).toString() != QStringLiteral("Modified"))
        ++modified;
    const QModelIndex action = model.index(modified, 3);
    QCOMPARE(model.data(action, Qt::UserRole).toString(), QStringLiteral("Modified"));
    QCOMPARE(model.data(action, client::SorterRole).toString(), QStringLiteral("Modified"));
    QVERIFY(!model.data(action, Qt::EditRole).isValid());
    // Column 5 is one past the end and has to yield nothing.
    QVERIFY(!model.data(model.index(0, 5)).isValid());
}

void UploadTransactionModelTest::identifiersOfRelatedEntities_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("identifier");
    QTest::newRow("user") << "user"
                          << "Ann Lee";
    // The number is stored as "291" and shown padded with zeros to eight digits; without the
    // privilege the same card shows eight asterisks.
    QTest::newRow("card in the default format") << "card"
                                                << "00000291";
    QTest::newRow("card hidden without the privilege") << "hidden card"
                                                       << "********";
    QTest::newRow("built-in time profile") << "built-in profile"
                                           << "(Always)";
    QTest::newRow("own time profile") << "profile"
                                      << "Night shift";
    // A missing entity or an unknown type costs only the identifier. The row itself stays, as the
    // row count check in the test shows.
    QTest::newRow("entity gone") << "gone"
                                 << "";
    QTest::newRow("unknown related type") << "unknown"
                                          << "";
}

void UploadTransactionModelTest::identifiersOfRelatedEntities()
{
    QFETCH(QString, kind);
    QFETCH(QString, identifier);
    Log log;
    // User, card and profile are created for every case, but just one entry is logged, so the kind
    // alone decides what the model has to look up.
    auto user = make<db::User>(*log.manager);
    user->setDisplayName(QStringLiteral("Ann Lee"));
    auto card = make<db::Card>(*log.manager);
    card->setNumber(QStringLiteral("291"));
    auto profile = make<db::TimeProfile>(*log.manager);
    profile->setName(kind == "built-in profile" ? QStringLiteral("Always") : QStringLiteral("Night shift"));
    profile->setIsBuiltIn(kind == "built-in profile");
    if (kind == "hidden card")
        log.session.auth->privileges.hasAllPrivileges_ = false;

    // The kinds are matched by their endings: "hidden card" shares the card branch and "built-in
    // profile" the profile branch, their differences having been set up above.
    if (kind == "user")
        log.entry(1, Related::User, user->getId());
    else if (kind.endsWith("card"))
        log.entry(1, Related::Card, card->getId());
    else if (kind.endsWith("profile"))
        log.entry(1, Related::TimeProfile, profile->getId());
    else if (kind == "gone")
        log.entry(1, Related::User, user->getId() + 999);
    else
        log.entry(1, Related(7), user->getId());

    UploadTransactionModel model(log.manager, log.transaction, log.session.settings, log.session.auth);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0, 1)).toString(), identifier);
    // Change type 1 reads Added in each case, also where the identifier is empty.
    QCOMPARE(model.data(model.index(0, 3)).toString(), QStringLiteral("Added"));
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it.
QTEST_MAIN(UploadTransactionModelTest)
#include "tst_UploadTransactionModel.moc"
