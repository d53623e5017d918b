// The card list: cell texts and sort keys of the projection rows, the row
// tests and the active/lost switches, behind a sorting proxy while the page
// replaces the rows.
#include "models/CardListTableModel.h"

#include "CardFormatSession.h"

#include "models/CustomRoles.h"

#include "sarvik/common/DateTimeFormats.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QtTest>

using sarvik::client::CardListTableModel;
using Row = CardListTableModel::Row;

// cellTexts_data() keeps whole rows in a test column, which are stored and fetched as QVariant.
Q_DECLARE_METATYPE(Row)

namespace {

// Under this role the model says whether a column can be sorted. The number is written out here,
// so it has to stay equal to the one the model answers to.
constexpr int sortableRole = Qt::UserRole + 10;

// Fills a plain active card whose texts follow from the id: card(5) has number "500" and owner
// "Owner 5". The dates and the issuer stay unset, which the tests of empty cells depend on.
Row card(int id, int status = 1, int function = 0)
{
    Row row;
    row.cardId = id;
    row.cardNumber = QString::number(id * 100);
    row.statusState = status;
    row.cardTypeFunction = function;
    row.cardTypeKind = 1;
    row.owner = QStringLiteral("Owner %1").arg(id);
    return row;
}

// Expected dates go through the shared format constant, so a change of the format does not break
// the tests.
QString shown(const QDateTime& time)
{
    return time.toString(sarvik::common::DateTimeFormats::defaultDateTimeFormat);
}

} // namespace

class CardListTableModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellTexts_data();
    void cellTexts();
    void sortKeysAndSortableColumns();
    void rowTests();
    void activeAndLostSwitches_data();
    void activeAndLostSwitches();
    void outsideTheRows();
    void replacingRowsBehindAProxy();
};

void CardListTableModelTest::cellTexts_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    const QDateTime first(QDate(2024, 1, 2), QTime(8, 0));
    const QDateTime second(QDate(2023, 5, 6), QTime(9, 30));

    // One row is edited step by step, and newRow() stores a copy of its current state. Each case
    // therefore inherits all the settings above it, and moving a case changes what it tests.
    Row row = card(1);
    row.cardNumber = QStringLiteral("NULL");
    QTest::newRow("number NULL") << row << 0 << "-";
    // An absent number is not the same as the text "NULL": it is formatted as the number 0, which
    // comes out as eight asterisks, while "NULL" becomes a dash.
    row.cardNumber.reset();
    QTest::newRow("number absent reads as 0") << row << 0 << "********";
    row.cardNumber = QStringLiteral("291");
    QTest::newRow("number formatted") << row << 0 << "00000291";
    row.cardTypeKind = 0;
    QTest::newRow("kind 0 shows as card") << row << 1 << "Card";
    row.cardTypeKind = 2;
    QTest::newRow("kind") << row << 1 << "PIN code";
    row.cardTypeFunction = 4;
    QTest::newRow("function") << row << 2 << "Temporary card";
    row.owner = QStringLiteral("NULL");
    QTest::newRow("owner NULL") << row << 3 << "-";
    // Only the exact upper-case text stands for a missing value, so an owner really called "Null"
    // keeps the name.
    row.owner = QStringLiteral("Null");
    QTest::newRow("owner compared case-sensitively") << row << 3 << "Null";
    row.issuer = QStringLiteral("NULL");
    QTest::newRow("issuer NULL") << row << 4 << "-";
    row.issuer = QStringLiteral("desk 2");
    QTest::newRow("issuer") << row << 4 << "desk 2";
    QTest::newRow("issued on, nothing set") << row << 5 << "";
    // A null date counts as no date. The search goes on to cardTypeAssignedOn, which comes before
    // cardValidFrom, so the cell shows the second date although all three fields have been
    // assigned.
    row.ownerAssignedOn = QDateTime();
    row.cardTypeAssignedOn = second;
    row.cardValidFrom = first;
    QTest::newRow("issued on, first null takes the second") << row << 5 << shown(second);
    // Once the owner's date is valid it wins, whatever the other two hold.
    row.ownerAssignedOn = first;
    QTest::newRow("issued on, first") << row << 5 << shown(first);
    // The card has no end of its own yet, so the owner's is shown; as soon as cardValidTo is set
    // below, it takes precedence.
    row.ownerValidTo = second;
    QTest::newRow("validity, owner's") << row << 6 << shown(second);
    row.cardValidTo = first;
    QTest::newRow("validity, card's") << row << 6 << shown(first);
    row.statusState = 3;
    QTest::newRow("status") << row << 7 << "Lost";
    // The columns run from 0 to 7. For column 8 the model has no value, and toString() turns that
    // into the empty text.
    QTest::newRow("beyond the columns") << row << 8 << "";
}

void CardListTableModelTest::cellTexts()
{
    QFETCH(Row, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    cardformat::Session session;
    CardListTableModel model(session.settings, session.preferences, session.auth);
    model.setData(QList<Row>{row});
    // An invalid value and an empty text look alike after toString(); sortKeysAndSortableColumns()
    // and outsideTheRows() check isValid() where the difference matters.
    QCOMPARE(model.data(model.index(0, column)).toString(), text);
}

void CardListTableModelTest::sortKeysAndSortableColumns()
{
    cardformat::Session session;
    CardListTableModel model(session.settings, session.preferences, session.auth);
    Row row = card(5, 3, 10);
    // The key has to be the stored 0, although the same cell shows "Card", the text it also shows
    // for kind 1.
    row.cardTypeKind = 0;
    model.setData(QList<Row>{row});
    // Kind, function and status sort by their numbers, so their order does not depend on the
    // wording or the language of the texts. The owner column sorts by its text.
    QCOMPARE(model.data(model.index(0, 1), sarvik::client::SorterRole), QVariant(0));
    QCOMPARE(model.data(model.index(0, 2), sarvik::client::SorterRole), QVariant(10));
    QCOMPARE(model.data(model.index(0, 7), sarvik::client::SorterRole), QVariant(3));
    QCOMPARE(model.data(model.index(0, 3), sarvik::client::SorterRole).toString(), QStringLiteral("Owner 5"));
    QCOMPARE(model.data(model.index(0, 0), sarvik::client::EntityIdRole), QVariant(5));
    QCOMPARE(model.data(model.index(0, 1), sortableRole), QVariant(false));
    QCOMPARE(model.data(model.index(0, 7), sortableRole), QVariant(true));
    // Past the last column the answer is no value at all, which is not the same as a column that
    // exists and cannot be sorted.
    QVERIFY(!model.data(model.index(0, 8), sortableRole).isValid());
    QCOMPARE(model.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Issued on"));
    QCOMPARE(model.columnCount(), 8);
}

void CardListTableModelTest::rowTests()
{
    cardformat::Session session;
    CardListTableModel model(session.settings, session.preferences, session.auth);
    // The second argument is the status and the third the function. Between them the rows cover
    // statuses 1 to 4 and functions 2, 3, 4 and 10, so each test below meets rows it must accept
    // and rows it must refuse.
    model.setData({card(1, 1, 2), card(2, 3, 3), card(3, 4, 4), card(4, 2, 10)});
    // Takes one of the model's row tests as a member pointer and asks it about each row in turn,
    // which gives a list to compare in one step.
    auto column = [&](bool (CardListTableModel::*test)(const QModelIndex&) const) {
        QList<bool> answers;
        for (int row = 0; row < model.rowCount(); ++row)
            answers << (model.*test)(model.index(row, 0));
        return answers;
    };
    QCOMPARE(column(&CardListTableModel::isActive), (QList<bool>{true, false, false, false}));
    QCOMPARE(column(&CardListTableModel::isLost), (QList<bool>{false, true, false, false}));
    QCOMPARE(column(&CardListTableModel::isUnused), (QList<bool>{false, false, true, false}));
    // Two functions count as guest, 2 and 3. The second row is lost as well, so the answer must
    // not depend on the status.
    QCOMPARE(column(&CardListTableModel::isGuest), (QList<bool>{true, true, false, false}));
    QCOMPARE(column(&CardListTableModel::isTemporary), (QList<bool>{false, false, true, false}));
    QCOMPARE(column(&CardListTableModel::isEmergency), (QList<bool>{false, false, false, true}));
}

void CardListTableModelTest::activeAndLostSwitches_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("after");
    // Status 1 is active, 2 inactive and 3 lost. Switching a property off leads to 2 only if the
    // card had that property: a lost card stays at 3 when deactivated, and an active one stays at
    // 1 when found. Switching on always sets 1 or 3.
    QTest::newRow("deactivating a lost card keeps it lost") << 3 << "active off" << 3;
    QTest::newRow("deactivating an active card") << 1 << "active off" << 2;
    QTest::newRow("activating a lost card") << 3 << "active on" << 1;
    QTest::newRow("finding an active card keeps it active") << 1 << "lost off" << 1;
    QTest::newRow("finding a lost card") << 3 << "lost off" << 2;
    QTest::newRow("losing an active card") << 1 << "lost on" << 3;
}

void CardListTableModelTest::activeAndLostSwitches()
{
    QFETCH(int, status);
    QFETCH(QString, call);
    QFETCH(int, after);
    cardformat::Session session;
    CardListTableModel model(session.settings, session.preferences, session.auth);
    // The switches act on the second row. The first is a bystander, and the last check makes sure
    // that it is still active.
    model.setData({card(1), card(2, status)});
    const QModelIndex index = model.index(1, 0);
    // The first word of the call picks the method and the ending gives its argument, so "lost off"
    // becomes setLost(index, false).
    if (call.startsWith("active"))
        model.setActive(index, call.endsWith("on"));
    else
        model.setLost(index, call.endsWith("on"));
    // The raw status is read through the sort role and must agree with isActive() and isLost(),
    // which are asked separately.
    QCOMPARE(model.data(model.index(1, 7), sarvik::client::SorterRole).toInt(), after);
    QCOMPARE(model.isActive(index), after == 1);
    QCOMPARE(model.isLost(index), after == 3);
    QCOMPARE(model.isActive(model.index(0, 0)), true);
}

void CardListTableModelTest::outsideTheRows()
{
    cardformat::Session session;
    CardListTableModel model(session.settings, session.preferences, session.auth);
    model.setData({card(1, 1, 2)});
    // This model has one row more, so its index (1, 0) is valid in itself but belongs to another
    // model and names a row the tested one lacks.
    CardListTableModel other(session.settings, session.preferences, session.auth);
    other.setData({card(1, 1, 2), card(2, 1, 2)});
    for (const QModelIndex& index : {model.index(1, 0), QModelIndex(), other.index(1, 0)}) {
        for (int role :
             {int(Qt::DisplayRole), int(sarvik::client::SorterRole), int(sarvik::client::EntityIdRole), sortableRole})
            QVERIFY(!model.data(index, role).isValid());
        // Zero is the answer for "no card".
        QCOMPARE(model.indexToId(index), 0);
        QVERIFY(!model.isActive(index) && !model.isGuest(index) && !model.isLost(index));
        // The setters return nothing here, so the missing dataChanged signal is what shows that a
        // foreign or invalid index left the rows alone.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setActive(index, false);
        model.setLost(index, true);
        QCOMPARE(changed.count(), 0);
    }
}

// Each new list replaces the rows; a proxy in front must follow without
// mapping rows that are gone.
void CardListTableModelTest::replacingRowsBehindAProxy()
{
    cardformat::Session session;
    CardListTableModel model(session.settings, session.preferences, session.auth);
    QSortFilterProxyModel proxy;
    // Without this the proxy would compare the shown texts; the sort role makes it compare the
    // status numbers.
    proxy.setSortRole(sarvik::client::SorterRole);
    proxy.setDynamicSortFilter(true);
    proxy.setSourceModel(&model);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.sort(7);
    // The pages have three, one, no and two rows, so the list shrinks, empties and grows again
    // while the proxy holds a mapping of the page before.
    const QList<QList<Row>> pages{{card(1, 2), card(2, 1), card(3, 4)}, {card(4, 3)}, {}, {card(5, 1), card(6, 3)}};
    for (const QList<Row>& page : pages) {
        model.setData(page);
        // A proxy that missed the replacement would still count the rows of the previous page.
        QCOMPARE(proxy.rowCount(), page.size());
        QList<int> statuses;
        for (int row = 0; row < proxy.rowCount(); ++row)
            statuses << proxy.data(proxy.index(row, 7), sarvik::client::SorterRole).toInt();
        QVERIFY(std::is_sorted(statuses.begin(), statuses.end()));
    }
    // The last page holds an active card and a lost one. Losing the first makes both lost, so the
    // two checks hold in whatever order the proxy puts them.
    model.setLost(model.index(0, 0), true);
    QCOMPARE(proxy.data(proxy.index(0, 7)).toString(), QStringLiteral("Lost"));
    QCOMPARE(proxy.data(proxy.index(1, 7)).toString(), QStringLiteral("Lost"));
}

QTEST_MAIN(CardListTableModelTest)
#include "tst_CardListTableModel.moc"
