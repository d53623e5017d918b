// Statements the store reuses per connection: a nested use of the same text
// while a result is still being read, and reuse after the schema changed or
// another connection was chosen, each reading the right rows.
#include "StoreTestDatabase.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace sarvik;
using backend::SqlRunner;
using backend::StoreEntityService;

namespace {

enum class Change { ColumnAdded, TableMadeAgain, ConnectionChosenAgain };

const QString selectAll = QStringLiteral("SELECT * FROM probe WHERE k >= ? ORDER BY k");

void run(StoreEntityService& store, const QString& sql)
{
    SqlRunner::run(store.connections().database(), sql);
}

// Each row's columns joined, as the reused statement reads them.
QStringList rowsFrom(QSqlQuery& query)
{
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << query.value(i).toString();
        rows << values.join(QLatin1Char('/'));
    }
    return rows;
}

QStringList reused(StoreEntityService& store, const QString& sql, const QVariantList& values)
{
    QStringList rows;
    SqlRunner::runReused(store.connections().database(), sql, values,
                         [&rows](QSqlQuery& query) { rows = rowsFrom(query); });
    return rows;
}

} // namespace

class tst_StoreStatements : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nestedUseOfTheSameText();
    void reusedAfterAChange_data();
    void reusedAfterAChange();

private:
    std::unique_ptr<StoreTestDatabase> database;
    std::shared_ptr<StoreEntityService> store;
};

void tst_StoreStatements::init()
{
    database = std::make_unique<StoreTestDatabase>();
    STORE_TEST_DATABASE(*database);
    store = StoreEntityService::create();
    store->setConnection(database->data());
    run(*store, QStringLiteral("CREATE TABLE probe (k INTEGER PRIMARY KEY, v VARCHAR(10))"));
    run(*store, QStringLiteral("INSERT INTO probe (k, v) VALUES (1, 'a'), (2, 'b'), (3, 'c')"));
}

void tst_StoreStatements::cleanup()
{
    store.reset();
    database.reset();
}

// The outer read must not be reset or moved by the inner one, and both must
// come back for the next use.
void tst_StoreStatements::nestedUseOfTheSameText()
{
    // On PostgreSQL a forward-only result is read row by row from the server
    // and another statement on the connection discards it: there the outer
    // read ends early, and only the inner read and the reuse after it hold.
    const bool outerReadsOn = !StoreTestDatabase::postgres();
    const QSqlDatabase db = store->connections().database();
    QCOMPARE(reused(*store, selectAll, {1}), (QStringList{"1/a", "2/b", "3/c"})); // now kept for reuse
    QStringList outer, inner;
    SqlRunner::runReused(db, selectAll, {1}, [&](QSqlQuery& query) {
        while (query.next()) {
            outer << query.value(1).toString();
            if (outer.size() == 1)
                inner = reused(*store, selectAll, {2});
        }
    });
    QCOMPARE(outer, outerReadsOn ? (QStringList{"a", "b", "c"}) : QStringList{"a"});
    QCOMPARE(inner, (QStringList{"2/b", "3/c"}));
    QCOMPARE(reused(*store, selectAll, {3}), QStringList{"3/c"});
    QCOMPARE(reused(*store, selectAll, {1}), (QStringList{"1/a", "2/b", "3/c"}));
}

void tst_StoreStatements::reusedAfterAChange_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("column added") << int(Change::ColumnAdded) << QStringList{"2/b/20", "3/c/30"};
    QTest::newRow("table made again") << int(Change::TableMadeAgain) << QStringList{"x/2", "y/5"};
    QTest::newRow("connection chosen again") << int(Change::ConnectionChosenAgain) << QStringList{"2/b"};
}

void tst_StoreStatements::reusedAfterAChange()
{
    QFETCH(int, change);
    QFETCH(QStringList, expected);
    QCOMPARE(reused(*store, selectAll, {2}), (QStringList{"2/b", "3/c"}));
    switch (Change(change)) {
    case Change::ColumnAdded:
        run(*store, QStringLiteral("ALTER TABLE probe ADD COLUMN w INTEGER"));
        run(*store, QStringLiteral("UPDATE probe SET w = k * 10"));
        break;
    case Change::TableMadeAgain:
        run(*store, QStringLiteral("DROP TABLE probe"));
        run(*store, QStringLiteral("CREATE TABLE probe (v VARCHAR(10), k INTEGER PRIMARY KEY)"));
        run(*store, QStringLiteral("INSERT INTO probe (v, k) VALUES ('x', 2), ('y', 5)"));
        break;
    case Change::ConnectionChosenAgain:
        store->setConnection(database->data());
        run(*store, QStringLiteral("DELETE FROM probe WHERE k = 3"));
        break;
    }
    QCOMPARE(reused(*store, selectAll, {2}), expected);
}

QTEST_MAIN(tst_StoreStatements)
#include "tst_StoreStatements.moc"
