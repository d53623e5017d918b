// The master-detail view on its own: which selector serves for each side
// and kind, how selection changes become masterSelected, selecting by index
// and by entity, the tutorial placeholder and replacing the detail view.
#include "masterdetail/DetailViewBase.h"
#include "masterdetail/MasterDetailView.h"
#include "models/EntityModel.h"
#include "widgets/PlaceholderTutorial.h"

#include "sarvik/db/User.h"

#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

using sarvik::client::DetailViewBase;
using sarvik::client::EditorComponent;
using sarvik::client::MasterDetailView;

namespace {

// A detail view that needs nothing: no form, no editor, read-only.
class BareDetailView : public DetailViewBase
{
public:
    // Read-only, so no tool bar is needed, and none of the init steps is called from here.
    BareDetailView() : DetailViewBase(Local, false) {}
    EditorComponent* getEditorComponent() override { return nullptr; }
    void setMaster(std::shared_ptr<sarvik::db::Entity>) override {}

protected:
    void onAddClicked() override {}
    void onEditClicked() override {}
    void onRemoveClicked() override {}
    void onDisableClicked() override {}
    void initTreeModel() override {}
    void initDetailUi() override {}
    void initConnections() override {}
    // Hands back a real widget, the view itself, where getEditorComponent returns null.
    QWidget* getToolbarWrapper() override { return this; }
};

// Gives the tests the protected replacement.
class View : public MasterDetailView
{
public:
    using MasterDetailView::MasterDetailView;
    using MasterDetailView::replaceDetailView;
};

// Builds three rows and two columns with items "row 0" to "row 2" in the first column only. The
// parent owns the model, so it lives as long as the owner widget of the test.
QStandardItemModel* rows(QObject* parent)
{
    auto* model = new QStandardItemModel(3, 2, parent);
    for (int row = 0; row < 3; ++row)
        model->setItem(row, 0, new QStandardItem(QStringLiteral("row %1").arg(row)));
    return model;
}

// Both the type and the object name must match, otherwise the result is null. The callers use it
// directly, so a renamed widget would crash the test instead of failing a comparison.
template <typename T>
T* child(QWidget* view, const char* name)
{
    return view->findChild<T*>(QLatin1String(name));
}

} // namespace

// The tests share no state: each builds its own owner, model and view. The view is declared after
// the owner and so is destroyed first; it takes itself off the owner's children, and the model
// goes later with the owner.
class MasterDetailViewTest : public QObject
{
    Q_OBJECT

private slots:
    void selectorForEachSideAndKind_data();
    void selectorForEachSideAndKind();
    void selectionBecomesMasterSelected();
    void selectMasterByEntity();
    void placeholderHidesAtTheFirstSelection();
    void detailViewIsShownAndReplaced();
    void withoutDetailView();
};

// Each row names the wrapper and selector that must show, the wrapper of the other side, and the
// other kind of selector on the same side. For "left tree" the tree mastersLeftTree shows while
// the list mastersLeft and the whole right wrapper stay hidden.
void MasterDetailViewTest::selectorForEachSideAndKind_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("wrapper");
    QTest::addColumn<QString>("hiddenWrapper");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("hiddenView");
    QTest::newRow("left tree") << int(MasterDetailView::Left) << int(MasterDetailView::Tree) << "masterLeftWrapper"
                               << "masterRightWrapper"
                               << "mastersLeftTree"
                               << "mastersLeft";
    QTest::newRow("left list") << int(MasterDetailView::Left) << int(MasterDetailView::List) << "masterLeftWrapper"
                               << "masterRightWrapper"
                               << "mastersLeft"
                               << "mastersLeftTree";
    QTest::newRow("right list") << int(MasterDetailView::Right) << int(MasterDetailView::List) << "masterRightWrapper"
                                << "masterLeftWrapper"
                                << "mastersRight"
                                << "mastersRightTree";
    QTest::newRow("right tree") << int(MasterDetailView::Right) << int(MasterDetailView::Tree) << "masterRightWrapper"
                                << "masterLeftWrapper"
                                << "mastersRightTree"
                                << "mastersRight";
}

void MasterDetailViewTest::selectorForEachSideAndKind()
{
    QFETCH(int, side);
    QFETCH(int, kind);
    QFETCH(QString, wrapper);
    QFETCH(QString, hiddenWrapper);
    QFETCH(QString, selector);
    QFETCH(QString, hiddenView);
    // Only the owner is shown. isVisible is true for a child only when all its parents are visible
    // too, so the checks below need the owner on screen.
    QWidget owner;
    View view(rows(&owner), nullptr, MasterDetailView::MasterSide(side), MasterDetailView::MasterView(kind), &owner);
    owner.show();
    QCOMPARE(view.objectName(), QStringLiteral("sarvik__client__MasterDetailView"));
    auto* shown = view.findChild<QWidget*>(wrapper);
    QVERIFY(shown->isVisible());
    QVERIFY(!view.findChild<QWidget*>(hiddenWrapper)->isVisible());
    // Compares the objects themselves: the view must hand out the selector with the expected name,
    // not merely one of the right kind.
    QCOMPARE(view.getMastersView(), view.findChild<QAbstractItemView*>(selector));
    QVERIFY(view.getMastersView()->isVisible());
    QVERIFY(!view.findChild<QWidget*>(hiddenView)->isVisible());
    // Both trees hide their column header, whichever side and kind is in use.
    QVERIFY(child<QTreeView>(&view, "mastersLeftTree")->isHeaderHidden());
    QVERIFY(child<QTreeView>(&view, "mastersRightTree")->isHeaderHidden());
    QCOMPARE(view.getMastersView()->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(view.getMastersView()->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view.getDetailsWrapper()->property("masterdetails").toString(), QStringLiteral("details-pane"));
    QCOMPARE(child<QLabel>(&view, "mastersLeftHeader")->property("dialog-header").toString(), QStringLiteral("h2"));

    view.setMasterHeader(QStringLiteral("Doors"));
    // The header text goes to both sides, including the one that is hidden.
    QCOMPARE(child<QLabel>(&view, "mastersLeftHeader")->text(), QStringLiteral("Doors"));
    QCOMPARE(child<QLabel>(&view, "mastersRightHeader")->text(), QStringLiteral("Doors"));

    // Hides the wrapper with all it holds, and passing false must bring it back.
    view.hideMasterSelector(true);
    QVERIFY(!shown->isVisible());
    view.hideMasterSelector(false);
    QVERIFY(shown->isVisible());
    // Not selectable means that the selector is disabled as a whole, so it takes no clicks.
    view.setListSelectable(false);
    QVERIFY(!view.getMastersView()->isEnabled());
}

void MasterDetailViewTest::selectionBecomesMasterSelected()
{
    QWidget owner;
    QStandardItemModel* model = rows(&owner);
    View view(model, nullptr, MasterDetailView::Left, MasterDetailView::List, &owner);
    owner.show();
    // visualRect gives a usable place to click only once the list has been laid out in a shown
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QSignalSpy selected(&view, &MasterDetailView::masterSelected);

    // The operator clicks the second row.
    QAbstractItemView* list = view.getMastersView();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(1, 0)).center());
    QCOMPARE(selected.count(), 1);
    // takeFirst also empties the spy, so the count of 2 expected next covers the second selection
    // alone.
    QCOMPARE(selected.takeFirst().first().toModelIndex(), model->index(1, 0));

    // Selecting the selected row again first clears, then selects.
    view.selectMaster(model->index(1, 0));
    // Selecting a row that is already selected changes nothing in a selection model and would send
    // no signal. Clearing first yields two: an invalid index, then row 1.
    QCOMPARE(selected.count(), 2);
    QVERIFY(!selected.at(0).first().toModelIndex().isValid());
    QCOMPARE(selected.at(1).first().toModelIndex(), model->index(1, 0));
    selected.clear();

    // An invalid index only clears. Row 1 was selected, so exactly one signal comes, carrying an
    // invalid index.
    view.selectMaster(QModelIndex());
    QCOMPARE(selected.count(), 1);
    QVERIFY(!selected.first().first().toModelIndex().isValid());
    QVERIFY(!list->selectionModel()->hasSelection());
}

void MasterDetailViewTest::selectMasterByEntity()
{
    QWidget owner;
    View plain(rows(&owner), nullptr, MasterDetailView::Left, MasterDetailView::List, &owner);
    // Row 0 is selected beforehand so that the check after the exception can show that the failed
    // call left the selection alone.
    plain.selectMaster(plain.getMastersView()->model()->index(0, 0));
    auto user = std::make_shared<sarvik::db::User>();
    // A QStandardItemModel cannot look up entities, so the call must throw. QFAIL returns from the
    // test instead of throwing, so the catch does not hide it; an exception not derived from
    // std::runtime_error would escape.
    try {
        plain.selectMaster(user);
        QFAIL("no exception");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Using selectMaster with the wrong model signature"));
    }
    QVERIFY(plain.getMastersView()->selectionModel()->isSelected(plain.getMastersView()->model()->index(0, 0)));

    // The model gets a null manager, which is enough for adding entities and finding them again.
    sarvik::client::core::EntityModel model(nullptr, &owner);
    auto first = std::make_shared<sarvik::db::User>();
    // Neither user is given any values, so the expected row 1 shows that the lookup tells two
    // otherwise alike users apart.
    auto second = std::make_shared<sarvik::db::User>();
    model.addEntity(first);
    model.addEntity(second);
    View view(&model, nullptr, MasterDetailView::Right, MasterDetailView::Tree, &owner);
    QSignalSpy selected(&view, &MasterDetailView::masterSelected);
    view.selectMaster(std::shared_ptr<sarvik::db::Entity>(second));
    // Reads the last signal because one selection may send more than one, as clearing before
    // selecting does.
    QCOMPARE(selected.last().first().toModelIndex(), model.index(1, 0));
    // An entity the model does not hold clears the selection.
    view.selectMaster(std::shared_ptr<sarvik::db::Entity>(std::make_shared<sarvik::db::User>()));
    QVERIFY(!view.getMastersView()->selectionModel()->hasSelection());
}

void MasterDetailViewTest::placeholderHidesAtTheFirstSelection()
{
    QWidget owner;
    QStandardItemModel* model = rows(&owner);
    View view(model, nullptr, MasterDetailView::Left, MasterDetailView::List, &owner);
    // There is no placeholder until a text has been set, so callers have to expect null here.
    QCOMPARE(view.getPlacerholderWidget(), nullptr);
    view.setPlaceholderTutorial(QStringLiteral("Choose a door on the left"), QString());
    owner.show();
    auto* placeholder = view.getPlacerholderWidget();
    QVERIFY(placeholder);
    // The placeholder sits in the details area, where the detail view would appear.
    QVERIFY(view.getDetailsWrapper()->isAncestorOf(placeholder));
    QVERIFY(placeholder->isVisible());
    // Any valid row will do; no detail view is needed for the placeholder to go away.
    view.selectMaster(model->index(2, 0));
    QVERIFY(!placeholder->isVisible());
}

void MasterDetailViewTest::detailViewIsShownAndReplaced()
{
    QWidget owner;
    QStandardItemModel* model = rows(&owner);
    // QPointer turns null when its object is deleted, which lets the test observe who deletes the
    // detail views and when.
    QPointer<BareDetailView> detail = new BareDetailView;
    // Hidden explicitly, so showing the owner does not show it along with its parents; the first
    // selection has to do that.
    detail->hide();
    View view(model, detail, MasterDetailView::Left, MasterDetailView::List, &owner);
    owner.show();
    // The constructor has already moved the detail view into the details wrapper, although it was
    // created without a parent.
    QCOMPARE(detail->parentWidget(), view.getDetailsWrapper());
    QVERIFY(!detail->isVisible());
    view.selectMaster(model->index(0, 0));
    QVERIFY(detail->isVisible());

    QPointer<BareDetailView> next = new BareDetailView;
    view.replaceDetailView(next);
    // The old view must be gone as soon as the call returns, since no event loop runs in between.
    QVERIFY(detail.isNull());
    // The new view is held but not yet placed: it has no parent and the layout is empty, because
    // no master has been selected since the replacement.
    QCOMPARE(next->parentWidget(), nullptr);
    QCOMPARE(view.getDetailsWrapper()->layout()->count(), 0);
    view.replaceDetailView(nullptr);
    // The view deletes the pending detail view too, so it owns it even while Qt's parent-child
    // ownership does not cover it.
    QVERIFY(next.isNull());
    // With the detail view replaced by null, a selection must still go through without a crash.
    view.selectMaster(model->index(1, 0));
}

void MasterDetailViewTest::withoutDetailView()
{
    QWidget owner;
    QStandardItemModel* model = rows(&owner);
    View view(model, nullptr, MasterDetailView::Right, MasterDetailView::List, &owner);
    QCOMPARE(view.getDetailsWrapper()->layout()->count(), 0);
    view.selectMaster(model->index(0, 0));
    QCOMPARE(view.getDetailsWrapper()->layout()->count(), 0);
    QCOMPARE(view.getTopWrapper()->objectName(), QStringLiteral("topWrapper"));
    QCOMPARE(view.getLeftWrapper()->objectName(), QStringLiteral("masterLeftWrapper"));
    QCOMPARE(view.getRightWrapper()->objectName(), QStringLiteral("masterRightWrapper"));
}

// The moc output included below supplies the code for the Q_OBJECT class defined above, which Qt
// Test needs to find the private slots.
QTEST_MAIN(MasterDetailViewTest)
#include "tst_MasterDetailView.moc"
