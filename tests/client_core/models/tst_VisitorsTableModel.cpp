// The visitors table: columns chosen by the tab, the formatted column
// positions, the id and flag roles, and pages replaced behind a proxy.
#include "models/VisitorsTableModel.h"

#include "CardFormatSession.h"

#include "entitymanager/EntityManager.h"
#include "models/CustomRoles.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/db/GuestType.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QtTest>

using sarvik::client::VisitorsTableModel;
using Row = VisitorsTableModel::Row;

namespace {

// The role numbers are written out as offsets from Qt::UserRole, not taken from the model, so
// rolesOfARow pins the values themselves: renumbering a role in the model shows up there.
constexpr int sortableRole = Qt::UserRole + 10;
constexpr int visitorIdRole = Qt::UserRole + 16;

// Each column pairs a header with the Row getter that fills it. The tests address columns by
// position in this list (3 is the guest type, 4 to 8 are From to Visitor id), so a new column
// belongs at the end, or the numbers in the tests move with it.
const QList<VisitorsTableModel::Column> tabColumns{
    {QStringLiteral("Company"), &Row::getCompany},   {QStringLiteral("Name"), &Row::getDisplayName},
    {QStringLiteral("Escort"), &Row::getEscortName}, {QStringLiteral("Guest type"), &Row::getGuestTypeId},
    {QStringLiteral("From"), &Row::getValidFrom},    {QStringLiteral("To"), &Row::getValidTo},
    {QStringLiteral("State"), &Row::getIsActive},    {QStringLiteral("Card"), &Row::getCardNumber},
    {QStringLiteral("Visitor id"), &Row::getUserId},
};

// The members are built in the order they are declared, and the model's initializer reads both the
// manager and the session, so the model has to stay last.
struct Tab
{
    cardformat::Session session;
    std::shared_ptr<sarvik::client::EntityManager> manager = [] {
        auto created = std::make_shared<sarvik::client::EntityManager>();
        created->setAsOwnerOfEntities(true);
        return created;
    }();
    VisitorsTableModel model{manager, session.preferences, session.settings, session.auth};

    // Creates the type in the manager the model was given. A row carries only the type's id, so
    // the model needs that shared manager to turn the id into a name.
    std::shared_ptr<sarvik::db::GuestType> guestType(const QString& name)
    {
        auto type = std::static_pointer_cast<sarvik::db::GuestType>(manager->create(sarvik::db::GuestType::type));
        type->setName(name);
        return type;
    }
};

// The values follow from the id, so a test can predict them: visitor(4) is active with card id 40,
// visitor(5) inactive with card id 50. The card number stays 0, and the company, guest type and
// dates are left for the test to set.
Row visitor(int id)
{
    Row row;
    row.userId = id;
    row.displayName = QStringLiteral("Visitor %1").arg(id);
    row.isActive = id % 2 == 0;
    row.isAnonymous = false;
    row.cardId = id * 10;
    row.cardNumber = 0;
    return row;
}

} // namespace

class VisitorsTableModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshModelIsEmpty();
    void columnsGiveTheHeaders();
    void formattedPositions();
    void guestTypeColumn();
    void rolesOfARow();
    void pagesBehindAProxy();
};

// Before any setColumns or setProjectionData there is no cell at (0, 0), and getVisitorId must
// answer -1 for that index instead of reading a row.
void VisitorsTableModelTest::freshModelIsEmpty()
{
    Tab tab;
    QCOMPARE(tab.model.rowCount(), 0);
    QCOMPARE(tab.model.columnCount(), 0);
    QCOMPARE(tab.model.getTotalCount(), 0);
    QCOMPARE(tab.model.getVisitorId(tab.model.index(0, 0)), -1);
}

void VisitorsTableModelTest::columnsGiveTheHeaders()
{
    Tab tab;
    tab.model.setColumns(tabColumns);
    QCOMPARE(tab.model.columnCount(), 9);
    QCOMPARE(tab.model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Guest type"));
    QCOMPARE(tab.model.headerData(8, Qt::Horizontal).toString(), QStringLiteral("Visitor id"));
    QCOMPARE(tab.model.getColumns().size(), 9);
    // A second call replaces the columns, it does not append: section 2, "Escort" a moment ago,
    // must have no header left.
    tab.model.setColumns(tabColumns.mid(0, 2));
    QCOMPARE(tab.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QVERIFY(!tab.model.headerData(2, Qt::Horizontal).isValid());
}

void VisitorsTableModelTest::formattedPositions()
{
    Tab tab;
    tab.model.setColumns(tabColumns);
    Row row = visitor(4);
    row.company = QStringLiteral("Acme");
    row.validFrom = QDateTime(QDate(2024, 6, 1), QTime(9, 0));
    row.cardNumber = 291;
    Row second = visitor(5);
    tab.model.setProjectionData({row, second});
    // No role is passed, so this reads Qt::DisplayRole, the text a view would paint.
    auto text = [&](int line, int column) { return tab.model.data(tab.model.index(line, column)).toString(); };
    QCOMPARE(text(0, 0), QStringLiteral("Acme"));
    QCOMPARE(text(0, 1), QStringLiteral("Visitor 4"));
    // The expected text is built with the shared format constant, so a change of the format does
    // not break this check. The end date was never set and must give an empty text.
    QCOMPARE(text(0, 4), row.validFrom->toString(sarvik::common::DateTimeFormats::defaultDateTimeFormat));
    QCOMPARE(text(0, 5), QString());
    QCOMPARE(text(0, 6), QStringLiteral("Active"));
    QCOMPARE(text(1, 6), QStringLiteral("Inactive"));
    // A card number is padded with zeros to eight digits, 291 becoming 00000291, while the 0 of
    // the second row means no number and shows a dash.
    QCOMPARE(text(0, 7), QStringLiteral("00000291"));
    QCOMPARE(text(1, 7), QStringLiteral("-"));
    QCOMPARE(text(1, 8), QStringLiteral("5"));
}

void VisitorsTableModelTest::guestTypeColumn()
{
    Tab tab;
    tab.model.setColumns(tabColumns);
    // The "#17" is there to be cut: once the type is removed, the cell must show "[Deleted]
    // Contractor" without it.
    auto contractor = tab.guestType(QStringLiteral("Contractor#17"));
    auto courier = tab.guestType(QStringLiteral("Courier"));
    Row none = visitor(1);
    Row deleted = visitor(2);
    deleted.guestTypeId = contractor->getId();
    Row current = visitor(3);
    current.guestTypeId = courier->getId();
    contractor->setRemoved(true); // as a data set of deleted records brings it
    tab.model.setProjectionData({none, deleted, current});
    QCOMPARE(tab.model.data(tab.model.index(0, 3)).toString(), QStringLiteral("(not set)"));
    QCOMPARE(tab.model.data(tab.model.index(1, 3)).toString(), QStringLiteral("[Deleted] Contractor"));
    QCOMPARE(tab.model.data(tab.model.index(2, 3)).toString(), QStringLiteral("Courier"));
    QCOMPARE(tab.model.data(tab.model.index(2, 3), sarvik::client::EntityTypeRole).toInt(), courier->getId());
}

void VisitorsTableModelTest::rolesOfARow()
{
    Tab tab;
    tab.model.setColumns(tabColumns);
    Row row = visitor(6);
    row.isAnonymous = true;
    // A default Row has none of its ids or flags filled in, which is the case the roles must
    // answer with an invalid QVariant instead of 0 or false.
    Row bare;
    tab.model.setProjectionData({row, bare});
    const QModelIndex cell = tab.model.index(0, 2);
    // The entity id of a row is its card id, 6 * 10 = 60, and not the visitor's id, which has a
    // role of its own.
    QCOMPARE(tab.model.data(cell, sarvik::client::EntityIdRole), QVariant(60));
    QCOMPARE(tab.model.data(cell, visitorIdRole), QVariant(6));
    QCOMPARE(tab.model.data(cell, VisitorsTableModel::IsActiveRole), QVariant(true));
    QCOMPARE(tab.model.data(cell, VisitorsTableModel::IsAnonymusRole), QVariant(true));
    QCOMPARE(tab.model.getVisitorId(cell), 6);
    QCOMPARE(tab.model.data(tab.model.index(0, 3), sortableRole), QVariant(false));
    QCOMPARE(tab.model.data(tab.model.index(0, 4), sortableRole), QVariant(true));
    QVERIFY(!tab.model.data(cell, sarvik::client::SorterRole).isValid());
    for (int role : {int(sarvik::client::EntityIdRole), visitorIdRole, VisitorsTableModel::IsActiveRole})
        QVERIFY(!tab.model.data(tab.model.index(1, 2), role).isValid());
    QCOMPARE(tab.model.getVisitorId(tab.model.index(1, 2)), -1);
    // Row 2 is one past the two rows, as column 9 below is one past the nine columns.
    QCOMPARE(tab.model.getVisitorId(tab.model.index(2, 2)), -1);
    QVERIFY(!tab.model.data(tab.model.index(0, 9)).isValid());
}

void VisitorsTableModelTest::pagesBehindAProxy()
{
    Tab tab;
    tab.model.setColumns(tabColumns);
    QSortFilterProxyModel proxy;
    proxy.setDynamicSortFilter(true);
    proxy.setSourceModel(&tab.model);
    // The tester watches the proxy's signals during every change below, so it must be attached
    // before the first page arrives.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.sort(1);
    tab.model.setTotalCount(40);
    // The pages shrink from three rows to one to none. The first comes unsorted, so "Visitor 1" on
    // top shows that the proxy sorted the new rows by name.
    for (const QList<Row>& page : QList<QList<Row>>{{visitor(3), visitor(1), visitor(2)}, {visitor(9)}, {}}) {
        tab.model.setProjectionData(page);
        QCOMPARE(proxy.rowCount(), page.size());
        if (!page.isEmpty())
            QCOMPARE(proxy.data(proxy.index(0, 1)).toString(), page.size() == 3 ? "Visitor 1" : "Visitor 9");
    }
    // The total is set apart from the rows: replacing pages, even with an empty one, leaves it at
    // 40.
    QCOMPARE(tab.model.getTotalCount(), 40);

    // Fewer columns reach the proxy too.
    tab.model.setProjectionData({visitor(1), visitor(2)});
    // The columns are cut while two rows are loaded, so the proxy has to follow a change of shape
    // without a new page.
    tab.model.setColumns(tabColumns.mid(0, 2));
    QCOMPARE(proxy.columnCount(), 2);
    QCOMPARE(proxy.data(proxy.index(1, 1)).toString(), QStringLiteral("Visitor 2"));
}

QTEST_MAIN(VisitorsTableModelTest)
#include "tst_VisitorsTableModel.moc"
