/*
 * Runs uihelper::initEntityTable on a small user table and checks the delegates, persistent
 * editors, hover routing, read-only settings and sorting it leaves behind. Tests build their own
 * Table, pass its model and view to the setup and then act as a view does, reading display data to
 * announce a row. Editors open from the event loop, so they are counted after a wait. Model and
 * view sit in QPointers, since one test deletes either of them early and the fixture still cleans
 * up afterwards.
 */
#include "../models/ModelTestSupport.h"

#include "entitymanager/EntityManager.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "delegates/BasicDelegate.h"
#include "setup/EntityTable.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QtTest>

using namespace sarvik;
using client::EntityManager;
using client::core::BasicDelegate;
using client::core::EntityModel;
namespace uihelper = sarvik::client::uihelper;

namespace {

// A delegate with a live widget, noting where the mouse entered.
class WidgetDelegate : public BasicDelegate
{
public:
    using BasicDelegate::BasicDelegate;

    void onEntered(const QModelIndex& index) override { entered.append(index); }

    QList<QModelIndex> entered;

protected:
    QWidget* createSpecificEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return new QWidget(parent);
    }
};

// Cecil, Anna and Bela in a three-column table.
struct Table
{
    Table()
    {
        // The names are in neither ascending nor descending order, so the sorting test can tell a
        // sorted table from an untouched one.
        for (const char* name : {"Cecil", "Anna", "Bela"})
            users << modeltest::user(users.size() + 1, name);
        model->addEntities(users);
    }

    // What a view does when it paints a row.
    void paintRow(int row) { model->index(row, 0).data(Qt::DisplayRole); }
    int openEditors(int column) const
    {
        int open = 0;
        for (int row = 0; row < model->rowCount(); ++row)
            open += view->isPersistentEditorOpen(model->index(row, column)) ? 1 : 0;
        return open;
    }
    // Works without the model, whose indexes are gone once it is deleted. It counts each direct
    // child of the viewport, editor or not, so compare it with an earlier count.
    int editorWidgets() const
    {
        return view->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size();
    }
    QStringList names() const
    {
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, 0).data().toString();
        return shown;
    }

    QList<std::shared_ptr<db::User>> users;
    modeltest::NameColumn name;
    modeltest::NameColumn second{QStringLiteral("Second")};
    modeltest::NameColumn third{QStringLiteral("Third")};
    // The model takes raw pointers to the columns. The destructor body deletes it before the
    // members are destroyed, so the columns outlive it.
    QPointer<EntityModel> model = new EntityModel(std::make_shared<EntityManager>(), {&name, &second, &third});
    QPointer<QTableView> view = new QTableView;
    WidgetDelegate delegate;

    ~Table()
    {
        // The view goes before the model it shows. A QPointer whose object a test has deleted
        // reads null, and deleting null does nothing.
        delete view;
        delete model;
    }
};

} // namespace

class EntityTableSetupTest : public QObject
{
    Q_OBJECT

private slots:
    void delegatesPerColumn()
    {
        Table table;
        WidgetDelegate beyond;
        uihelper::initEntityTable(table.model.data(), table.view.data(), {{1, &table.delegate}, {7, &beyond}}, true);

        // Columns without a delegate in the map get one each, owned by the view. A delegate passed
        // in keeps no parent, which matters here: Table holds it as a member, and a view that
        // owned it would delete it a second time.
        auto* first = qobject_cast<BasicDelegate*>(table.view->itemDelegateForColumn(0));
        auto* last = qobject_cast<BasicDelegate*>(table.view->itemDelegateForColumn(2));
        QVERIFY(first && last && first != last);
        QCOMPARE(first->parent(), table.view.data());
        QCOMPARE(table.view->itemDelegateForColumn(1), &table.delegate);
        QCOMPARE(table.view->itemDelegateForColumn(7), &beyond);
        QCOMPARE(table.delegate.parent(), nullptr);

        // A column the model lacks gives no index, hence no editor.
        table.paintRow(0);
        QTRY_COMPARE(table.openEditors(1), 1);
        QCOMPARE(table.openEditors(7), 0);
    }

    void editorsOpenOnPaintedRowsOnly_data()
    {
        QTest::addColumn<bool>("openEditors");
        QTest::addColumn<int>("expected");
        // Rows 0 and 2 are painted, hence two editors; row 1 stays without.
        QTest::newRow("opened") << true << 2;
        QTest::newRow("never opened") << false << 0;
    }
    void editorsOpenOnPaintedRowsOnly()
    {
        QFETCH(bool, openEditors);
        QFETCH(int, expected);
        Table table;
        uihelper::initEntityTable(table.model.data(), table.view.data(), {{1, &table.delegate}}, openEditors);

        table.paintRow(0);
        table.paintRow(2);
        QCOMPARE(table.openEditors(1), 0); // from the event loop, not inside the paint
        QTest::qWait(20);
        QCOMPARE(table.openEditors(1), expected);
        QCOMPARE(table.openEditors(0), 0);
        QVERIFY(!table.view->isPersistentEditorOpen(table.model->index(1, 1)));
    }

    // An export or a search reads every row: only the rows on the screen
    // get an editor, and none waits for the others.
    void editorsOpenOnlyOnRowsOnTheScreen()
    {
        Table table;
        QList<std::shared_ptr<db::User>> more;
        for (int i = 0; i < 200; ++i)
            more << modeltest::user(100 + i, QStringLiteral("User %1").arg(i, 3, 10, QLatin1Char('0')));
        table.model->addEntities(more);
        uihelper::initEntityTable(table.model.data(), table.view.data(), {{1, &table.delegate}}, true);
        table.view->resize(400, 200);
        table.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(table.view.data()));
        QTRY_VERIFY(table.openEditors(1) > 0);

        // Reads all 203 rows, the 3 of the fixture and the 200 added, most of them outside a view
        // 200 pixels high.
        for (int row = 0; row < table.model->rowCount(); ++row)
            table.paintRow(row);
        QTest::qWait(20);
        // rowAt gives the row at the bottom pixel, even if it is cut off, or -1 if there is none.
        // With row 0 at the top, adding 1 makes it a count: bottom row 5 means 6 rows.
        const int onScreen = table.view->rowAt(table.view->viewport()->height() - 1) + 1;
        QVERIFY(onScreen > 0 && onScreen < 50);
        QCOMPARE(table.openEditors(1), onScreen);
        QVERIFY(!table.view->isPersistentEditorOpen(table.model->index(table.model->rowCount() - 1, 1)));
    }

    // The row is announced, then the model or the view goes before the
    // event loop turns: nothing is opened on what is gone.
    void nothingOpensOnceModelOrViewIsGone_data()
    {
        QTest::addColumn<bool>("deleteModel");
        QTest::newRow("model gone") << true;
        QTest::newRow("view gone") << false;
    }
    void nothingOpensOnceModelOrViewIsGone()
    {
        QFETCH(bool, deleteModel);
        Table table;
        uihelper::initEntityTable(table.model.data(), table.view.data(), {{1, &table.delegate}}, true);
        // The viewport may have children before an editor opens, so the test looks at the
        // difference.
        const int editorsBefore = table.editorWidgets();
        table.paintRow(0);
        if (deleteModel)
            delete table.model;
        else
            delete table.view;
        QTest::qWait(20);
        // With the view gone, getting through the wait is the whole test.
        if (table.view)
            QCOMPARE(table.editorWidgets(), editorsBefore);
    }

    void hoverReachesTheDelegateOfItsColumn()
    {
        Table table;
        uihelper::initEntityTable(table.model.data(), table.view.data(), {{1, &table.delegate}}, false);

        // Emits the view's signal directly, so no mouse or shown window is needed. One cell is
        // entered in each column, and the delegate of column 1 may note its own alone.
        Q_EMIT table.view->entered(table.model->index(2, 1));
        Q_EMIT table.view->entered(table.model->index(0, 0));
        Q_EMIT table.view->entered(table.model->index(1, 2));
        QCOMPARE(table.delegate.entered, QList<QModelIndex>{table.model->index(2, 1)});
    }

    void readOnlyRowsSortedWithoutArrow()
    {
        Table table;
        uihelper::initEntityTable(table.model.data(), table.view.data(), {}, false);

        QVERIFY(table.view->verticalHeader()->isHidden());
        QCOMPARE(table.view->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(table.view->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table.view->selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(!table.view->showGrid());
        QVERIFY(!table.view->horizontalHeader()->isSortIndicatorShown());

        table.view->resize(400, 200);
        table.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(table.view));
        QHeaderView* header = table.view->horizontalHeader();
        const QPoint first(header->sectionViewportPosition(0) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, first);
        // The second click turns the order round, so reversing its result must give the first. Had
        // neither click sorted, Cecil, Anna, Bela would not equal Bela, Anna, Cecil.
        const QStringList once = table.names();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, first);
        QStringList reversed = table.names();
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(once, reversed);
        // Either direction is accepted for the first click.
        QVERIFY(once == QStringList({"Anna", "Bela", "Cecil"}) || once == QStringList({"Cecil", "Bela", "Anna"}));
    }
};

QTEST_MAIN(EntityTableSetupTest)
#include "tst_EntityTableSetup.moc"
