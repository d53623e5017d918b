// Row operation controls through a real table view behind a sorting and
// filtering proxy: a used control acts on its own row's entry after the
// rows were sorted or filtered since, the controls each operation gets,
// their room in the cell, rebuilding and the slots that find them.
#include "widgets/InfoButton.h"
#include "widgets/OperationsDelegate.h"
#include "widgets/UserCardIcon.h"

#include "models/CustomRoles.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace sarvik::client;
using uihelper::Menu;
using Operations = QList<Menu>;
using RoleData = QMap<int, QVariant>;

Q_DECLARE_METATYPE(Operations)

namespace {

// Opens the padding hook for the test.
class Delegate : public OperationsDelegate
{
public:
    using OperationsDelegate::additionalRightPadding;
    using OperationsDelegate::OperationsDelegate;
};

// Names in column 0, the operations in column 1; the view sorts by name
// through the proxy.
struct Table
{
    explicit Table(
        const QStringList& names, const RoleData& roles = {},
        OperationsDelegate::NoOperationsPredicate none = [](const QModelIndex&) { return false; })
        : model(std::make_shared<QStandardItemModel>(0, 2)), proxy(std::make_shared<QSortFilterProxyModel>())
    {
        for (const QString& name : names)
            add(name, roles);
        proxy->setSourceModel(model.get());
        view.setModel(proxy.get());
        view.setSortingEnabled(true);
        view.sortByColumn(0, Qt::AscendingOrder);
        view.resize(400, 300);
        delegate = new Delegate(model, proxy, &view, std::move(none));
    }

    void add(const QString& name, const RoleData& roles = {})
    {
        auto* cell = new QStandardItem();
        for (auto it = roles.begin(); it != roles.end(); ++it)
            cell->setData(it.value(), it.key());
        model->appendRow({new QStandardItem(name), cell});
    }
    void setUp(std::initializer_list<Menu> operations, std::optional<Menu> left = std::nullopt)
    {
        delegate->setupForView(&view, 1, operations, left);
    }
    // The view's row showing the name, in the operations column.
    QModelIndex shown(const QString& name) const
    {
        const QModelIndexList found = proxy->match(proxy->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.first().siblingAtColumn(1);
    }
    // The name of the source row an index from the delegate stands for.
    QString entryOf(const QModelIndex& index) const
    {
        return model->index(delegate->mapToSource(index).row(), 0).data().toString();
    }
    QWidget* control(const QString& name, Menu operation) const
    {
        return delegate->findOperationControl(shown(name), operation);
    }

    std::shared_ptr<QStandardItemModel> model;
    std::shared_ptr<QSortFilterProxyModel> proxy;
    QTableView view;
    Delegate* delegate;
};

QStringList controlKinds(QWidget* container)
{
    QStringList kinds;
    for (QWidget* control : container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        kinds << QString::fromLatin1(control->metaObject()->className());
    return kinds;
}

} // namespace

class OperationsDelegateTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void usedControlActsOnItsRow();
    void rowsShownAgainGetTheirControls();
    void controlsOfOperations_data();
    void controlsOfOperations();
    void defaultCheckBoxReportsItsState();
    void markers_data();
    void markers();
    void operationOnTheLeft();
    void rebuildingKeepsControlsFindable();
    void slotsIgnoreMissingControls();
};

void OperationsDelegateTest::initTestCase()
{
    qRegisterMetaType<Menu>();
}

void OperationsDelegateTest::usedControlActsOnItsRow()
{
    Table table({QStringLiteral("Charlie"), QStringLiteral("Alpha"), QStringLiteral("Bravo")});
    table.setUp({Menu::Delete});
    table.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    QSignalSpy called(table.delegate, &OperationsDelegate::operationCalled);

    const auto useDeleteOf = [&](const QString& name) {
        auto* button = qobject_cast<QPushButton*>(table.control(name, Menu::Delete));
        QVERIFY2(button, qPrintable(name));
        QCOMPARE(button->property("type").toString(), uihelper::getIconForMenu(Menu::Delete));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(called.last().at(0).value<Menu>(), Menu::Delete);
        QCOMPARE(table.entryOf(called.last().at(1).toModelIndex()), name);
    };
    // Alpha is source row 1 but view row 0.
    useDeleteOf(QStringLiteral("Alpha"));
    // The controls were made before this sort.
    table.view.sortByColumn(0, Qt::DescendingOrder);
    useDeleteOf(QStringLiteral("Alpha"));
    useDeleteOf(QStringLiteral("Charlie"));
    QCOMPARE(called.count(), 3);
}

void OperationsDelegateTest::rowsShownAgainGetTheirControls()
{
    Table table({QStringLiteral("Charlie"), QStringLiteral("Alpha"), QStringLiteral("Bravo")});
    table.setUp({Menu::Edit});
    QSignalSpy called(table.delegate, &OperationsDelegate::operationCalled);

    table.proxy->setFilterFixedString(QStringLiteral("Alpha"));
    QVERIFY(!table.shown(QStringLiteral("Bravo")).isValid());
    // Bravo (source row 2) lost its controls with its view row.
    QTRY_VERIFY(!table.delegate->findOperationControl(2, 1, Menu::Edit));
    table.proxy->setFilterFixedString(QString());
    // Bravo is back, with a control that still names Bravo.
    QTRY_VERIFY(table.control(QStringLiteral("Bravo"), Menu::Edit));
    QTest::mouseClick(qobject_cast<QPushButton*>(table.control(QStringLiteral("Bravo"), Menu::Edit)), Qt::LeftButton);
    QCOMPARE(table.entryOf(called.last().at(1).toModelIndex()), QStringLiteral("Bravo"));

    // A row added later gets its controls too.
    table.add(QStringLiteral("Aaron"));
    QTRY_VERIFY(table.control(QStringLiteral("Aaron"), Menu::Edit));
    QTest::mouseClick(qobject_cast<QPushButton*>(table.control(QStringLiteral("Aaron"), Menu::Edit)), Qt::LeftButton);
    QCOMPARE(table.entryOf(called.last().at(1).toModelIndex()), QStringLiteral("Aaron"));
}

void OperationsDelegateTest::controlsOfOperations_data()
{
    QTest::addColumn<Operations>("operations");
    QTest::addColumn<RoleData>("roles");
    QTest::addColumn<bool>("none");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<int>("padding");
    const RoleData texts{{InfoTextRole, QStringLiteral("Firmware 2.1")}, {WarningTextRole, QStringLiteral("Offline")}};
    QTest::newRow("information and warning")
        << Operations{Menu::Operation76, Menu::Operation116} << texts << false
        << QStringList{"sarvik::client::InfoButton", "sarvik::client::InfoButton"} << 48;
    QTest::newRow("no texts, no buttons")
        << Operations{Menu::Operation76, Menu::Operation116} << RoleData() << false << QStringList() << 0;
    QTest::newRow("an operation without a control")
        << Operations{Menu::Delete, Menu::RecycleCard} << RoleData() << false << QStringList{"QPushButton"} << 24;
    QTest::newRow("row without operations")
        << Operations{Menu::Delete, Menu::Edit} << RoleData() << true << QStringList() << 0;
    QTest::newRow("feature and worktime labels")
        << Operations{Menu::HasApb, Menu::Shift} << RoleData() << false << QStringList{"QLabel", "QLabel"} << 48;
    QTest::newRow("user card") << Operations{Menu::Operation107}
                               << RoleData{{UserCardUserIdRole, 7}, {UserCardNameRole, QStringLiteral("Ann")}} << false
                               << QStringList{"sarvik::client::UserCardIcon"} << 24;
    QTest::newRow("no user") << Operations{Menu::Operation107} << RoleData() << false << QStringList() << 0;
}

void OperationsDelegateTest::controlsOfOperations()
{
    QFETCH(Operations, operations);
    QFETCH(RoleData, roles);
    QFETCH(bool, none);
    QFETCH(QStringList, kinds);
    QFETCH(int, padding);
    Table table({QStringLiteral("Alpha")}, roles, [none](const QModelIndex&) { return none; });
    for (const Menu operation : operations)
        table.delegate->addOperations({operation});
    table.setUp({});
    const QModelIndex row = table.shown(QStringLiteral("Alpha"));
    QVERIFY(table.view.isPersistentEditorOpen(row));
    auto* container = table.view.indexWidget(row);
    QVERIFY(container);
    QCOMPARE(controlKinds(container), kinds);
    QCOMPARE(table.delegate->additionalRightPadding(row), padding);
    for (QWidget* control : container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        QCOMPARE(table.delegate->findOperationControl(row, Menu(control->property("operation-type").toInt())), control);
    if (kinds.contains(QStringLiteral("sarvik::client::InfoButton"))) {
        auto* warning = qobject_cast<InfoButton*>(table.delegate->findOperationControl(row, Menu::Operation116));
        QCOMPARE(warning->getContext(), InfoButton::Warning);
    }
    if (operations.contains(Menu::HasApb)) {
        QWidget* feature = table.delegate->findOperationControl(row, Menu::HasApb);
        QVERIFY(!feature->isEnabled());
        QCOMPARE(feature->toolTip(), uihelper::getToolTipForMenu(Menu::HasApb));
        QCOMPARE(table.delegate->findOperationControl(row, Menu::Shift)->property("operation-button").toString(),
                 QStringLiteral("worktime"));
    }
}

void OperationsDelegateTest::defaultCheckBoxReportsItsState()
{
    Table table({QStringLiteral("Alpha"), QStringLiteral("Bravo")});
    table.setUp({Menu::Operation82, Menu::ViewCameras});
    QSignalSpy called(table.delegate, &OperationsDelegate::operationCalled);
    auto* checkBox = qobject_cast<QCheckBox*>(table.control(QStringLiteral("Bravo"), Menu::Operation82));
    QVERIFY(checkBox);
    QCOMPARE(checkBox->toolTip(), QStringLiteral("Default"));
    QVERIFY(!checkBox->isChecked());

    QTest::mouseClick(checkBox, Qt::LeftButton, {}, QPoint(4, checkBox->height() / 2));
    QCOMPARE(called.count(), 1);
    QCOMPARE(called.last().at(0).value<Menu>(), Menu::Operation82);
    QCOMPARE(table.entryOf(called.last().at(1).toModelIndex()), QStringLiteral("Bravo"));
    QCOMPARE(called.last().at(2).toMap(), (QVariantMap{{QStringLiteral("checked"), true}}));

    table.delegate->setCheckBoxChecked(table.shown(QStringLiteral("Bravo")), Menu::Operation82, false);
    QCOMPARE(called.last().at(2).toMap(), (QVariantMap{{QStringLiteral("checked"), false}}));
    // The test check box is found by no operation.
    auto* container = table.view.indexWidget(table.shown(QStringLiteral("Bravo")));
    QCOMPARE(container->findChildren<QCheckBox*>().size(), 2);
    QVERIFY(!table.control(QStringLiteral("Bravo"), Menu::ViewCameras));
}

void OperationsDelegateTest::markers_data()
{
    QTest::addColumn<bool>("conditionSet");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no condition") << false << true;
    QTest::newRow("condition holds") << true << true;
    QTest::newRow("condition fails") << true << false;
}

void OperationsDelegateTest::markers()
{
    QFETCH(bool, conditionSet);
    QFETCH(bool, shown);
    Table table({QStringLiteral("Alpha")});
    if (conditionSet)
        table.delegate->setMarkerCondition([shown](Menu, const QModelIndex&) { return shown; });
    table.delegate->setMarkerIcon([](Menu, const QModelIndex&) { return QStringLiteral("surveillance"); });
    table.delegate->setMarkerTooltip([&table](Menu operation, const QModelIndex& index) {
        return QStringLiteral("%1 on %2").arg(int(operation)).arg(table.entryOf(index));
    });
    table.setUp({Menu::Operation79, Menu::Operation81});
    for (const Menu operation : {Menu::Operation79, Menu::Operation81}) {
        QWidget* marker = table.control(QStringLiteral("Alpha"), operation);
        QCOMPARE(bool(marker), shown);
        if (!marker)
            continue;
        QCOMPARE(marker->property("operation-button").toString(), QStringLiteral("marker"));
        QCOMPARE(marker->property("type").toString(),
                 operation == Menu::Operation81 ? QStringLiteral("surveillance") : uihelper::getIconForMenu(operation));
        QCOMPARE(marker->toolTip(), QStringLiteral("%1 on Alpha").arg(int(operation)));
    }
}

void OperationsDelegateTest::operationOnTheLeft()
{
    Table table({QStringLiteral("Alpha"), QStringLiteral("Bravo")}, {},
                [](const QModelIndex& source) { return source.row() == 1; });
    table.setUp({Menu::Edit, Menu::Delete, Menu::Pin}, Menu::Pin);
    const QModelIndex alpha = table.shown(QStringLiteral("Alpha"));
    auto* container = table.view.indexWidget(alpha);
    // The left one comes first and does not count in the right-hand room.
    QCOMPARE(container->layout()->itemAt(1)->widget(), table.control(QStringLiteral("Alpha"), Menu::Pin));
    QCOMPARE(table.delegate->additionalRightPadding(alpha), 48);
    // A row without operations has no left control to leave out.
    QCOMPARE(table.delegate->additionalRightPadding(table.shown(QStringLiteral("Bravo"))), 0);
    QVERIFY(!table.control(QStringLiteral("Bravo"), Menu::Pin));
}

void OperationsDelegateTest::rebuildingKeepsControlsFindable()
{
    Table table({QStringLiteral("Alpha"), QStringLiteral("Bravo")});
    table.setUp({Menu::Edit});
    const QPointer<QWidget> before = table.control(QStringLiteral("Alpha"), Menu::Edit);
    QVERIFY(before);

    table.delegate->disableUpdates();
    table.delegate->updateOperations();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(table.control(QStringLiteral("Alpha"), Menu::Edit), before.data());

    table.delegate->enableUpdates();
    table.delegate->updateOperations();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!before);
    QWidget* rebuilt = table.control(QStringLiteral("Alpha"), Menu::Edit);
    QVERIFY(rebuilt);
    // By source row: Bravo is row 1.
    QCOMPARE(table.delegate->findOperationControl(1, 1, Menu::Edit),
             table.control(QStringLiteral("Bravo"), Menu::Edit));
}

void OperationsDelegateTest::slotsIgnoreMissingControls()
{
    // No predicate given: every row has its controls.
    Table table({QStringLiteral("Alpha")}, {}, {});
    table.setUp({Menu::Edit, Menu::Delete});
    const QModelIndex alpha = table.shown(QStringLiteral("Alpha"));
    QWidget* edit = table.control(QStringLiteral("Alpha"), Menu::Edit);
    QVERIFY(edit);

    table.delegate->hideControl(alpha, Menu::Pin);
    table.delegate->hideControl(5, 1, Menu::Edit);
    table.delegate->disableControl(QModelIndex(), Menu::Edit);
    QVERIFY(!edit->isHidden());
    QVERIFY(edit->isEnabled());

    table.delegate->hideControl(0, 1, Menu::Edit);
    QVERIFY(edit->isHidden());
    table.delegate->showControl(alpha, Menu::Edit);
    QVERIFY(!edit->isHidden());
    table.delegate->disableControl(alpha, Menu::Delete);
    QVERIFY(!table.control(QStringLiteral("Alpha"), Menu::Delete)->isEnabled());
    QVERIFY(edit->isEnabled());
}

QTEST_MAIN(OperationsDelegateTest)
#include "tst_OperationsDelegate.moc"
