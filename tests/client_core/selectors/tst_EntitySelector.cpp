#include "SelectorFixture.h"

#include "selectors/EntitySelector.h"
#include "selectors/EntitySelectorProxyModel.h"
#include "widgets/PopupWidget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using client::PopupWidget;
using client::core::CheckableEntityModel;
using client::core::EntityModelItem;
using client::core::EntitySelector;
using selectortest::Ordering;
using selectortest::rowNames;
using selectortest::Tree;

namespace {

template <typename T = QWidget>
T* part(const EntitySelector& selector, const char* name)
{
    auto* widget = selector.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no %s in the selector", name);
    return widget;
}

QLineEdit* searchField(const EntitySelector& selector)
{
    return part<QLineEdit>(selector, "entitySelector");
}

QString countText(const EntitySelector& selector)
{
    return part<QLabel>(selector, "countLabel")->text();
}

const client::core::EntityModel* listModel(QListView* list)
{
    return static_cast<const client::core::EntityModel*>(list->model());
}

QList<PopupWidget*> openPopups()
{
    QList<PopupWidget*> popups;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* popup = qobject_cast<PopupWidget*>(widget);
        if (popup && popup->isVisible())
            popups << popup;
    }
    return popups;
}

// The row's control of that operation ("delete", "up", "down") in its open
// editor; null while the editor is not open or the control is hidden.
QPushButton* rowButton(QListView* list, int row, const QString& type)
{
    QWidget* editor = list->indexWidget(list->model()->index(row, 0));
    if (!editor)
        return nullptr;
    for (QPushButton* button : editor->findChildren<QPushButton*>()) {
        if (button->property("type").toString() == type)
            return button->isVisibleTo(editor) ? button : nullptr;
    }
    return nullptr;
}

bool editorsOpen(QListView* list)
{
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (!list->indexWidget(list->model()->index(row, 0)))
            return false;
    }
    return true;
}

// Picks through the completer with the keyboard: type, go down, press Enter.
void pickByKeyboard(EntitySelector& selector, const QString& text)
{
    QLineEdit* field = searchField(selector);
    field->setFocus();
    QTest::keyClicks(field, text);
    QAbstractItemView* popup = field->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
}

void drop(QListView* list, QMimeData* mime, const QPoint& at)
{
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &move);
    QDropEvent dropped(at, Qt::CopyAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &dropped);
}

// A sortable selection list of Anna, Bela and Cecil in the caller's order.
struct SortableList
{
    explicit SortableList(EntitySelector::Layout layout = EntitySelector::WithSelectionList)
        : selector(&tree.model, QStringLiteral("Users"), layout)
    {
        for (const auto& user : {tree.anna, tree.bela, tree.cecil})
            tree.check(user);
        selector.setSelectionListSortable(order.sorter(), order.change(), order.rebuild());
        selector.show();
    }

    QListView* list() const { return part<QListView>(selector, "selectedEntityList"); }

    Tree tree{CheckableEntityModel::Independent};
    Ordering order{{"Cecil", "Anna", "Bela"}};
    EntitySelector selector;
};

} // namespace

class EntitySelectorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layouts_data();
    void layouts();
    void headerNamesAndCountsThePickedRows();
    void completerPickChecksOnceAndEmptiesTheField();
    void clearAndRowDelete();
    void fixedListIsAsTallAsItsRows();
    void sortableListReordersWithButtons();
    void sortableListReordersByDragAndDrop();
    void emptyOrderFunctionsAreGuarded();
    void pausedListsCatchUpWhenTheLockDies();
};

void EntitySelectorTest::layouts_data()
{
    QTest::addColumn<EntitySelector::Layout>("layout");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("no list") << EntitySelector::NoSelectionList << QStringList{"clearButton", "selectionWrapper"};
    QTest::newRow("with list") << EntitySelector::WithSelectionList
                               << QStringList{"clearButton", "selectionWrapper", "selectedEntityList"};
    QTest::newRow("fixed list") << EntitySelector::FixedSelectionList << QStringList{"fixedFrame"};
    QTest::newRow("list in a popup") << EntitySelector::WithPopupSelectionList
                                     << QStringList{"listButton", "clearButton", "selectionWrapper"};
}

// Each layout shows its parts, takes a pick and lists it where it has a list.
void EntitySelectorTest::layouts()
{
    QFETCH(EntitySelector::Layout, layout);
    QFETCH(QStringList, shown);

    Tree tree;
    EntitySelector selector(&tree.model, QStringLiteral("Users"), layout);
    selector.show();
    QVERIFY(QTest::qWaitForWindowActive(&selector));
    QCOMPARE(part<QLabel>(selector, "nameLabel")->text(), QStringLiteral("Users"));
    for (const char* name :
         {"listButton", "clearButton", "selectionWrapper", "selectedEntityList", "fixedFrame", "settingsButton"})
        QCOMPARE(part(selector, name)->isVisible(), shown.contains(QLatin1String(name)));

    if (shown.contains("selectionWrapper"))
        pickByKeyboard(selector, QStringLiteral("bel"));
    else
        tree.check(tree.bela);
    QCOMPARE(tree.checkedNames(), QStringList{"Bela"});
    QCOMPARE(countText(selector), QStringLiteral("(1 item)"));

    QListView* list = nullptr;
    if (layout == EntitySelector::WithSelectionList)
        list = part<QListView>(selector, "selectedEntityList");
    if (layout == EntitySelector::FixedSelectionList)
        list = part<QListView>(selector, "fixedEntityList");
    if (layout == EntitySelector::WithPopupSelectionList) {
        QTest::mouseClick(part(selector, "listButton"), Qt::LeftButton);
        QCOMPARE(openPopups().size(), 1);
        list = openPopups().first()->findChild<QListView*>();
        QVERIFY(list);
    }
    if (list)
        QCOMPARE(modeltest::dump(*list->model()), QStringList{"Bela (Company / Sales)"});
    for (PopupWidget* popup : openPopups())
        popup->close();
}

void EntitySelectorTest::headerNamesAndCountsThePickedRows()
{
    Tree tree;
    auto lower = modeltest::user(11, QStringLiteral("b"));
    auto upper = modeltest::user(12, QStringLiteral("A"));
    tree.model.addEntity(lower);
    tree.model.addEntity(upper);
    EntitySelector selector(&tree.model, QStringLiteral("Users"), EntitySelector::NoSelectionList);
    selector.setAsFilter(true);
    QCOMPARE(countText(selector), QStringLiteral("(0 items)"));
    QCOMPARE(searchField(selector)->placeholderText(), QStringLiteral("(Not filtered)"));

    tree.check(lower);
    tree.check(upper);
    QCOMPARE(countText(selector), QStringLiteral("(2 items)"));
    QCOMPARE(searchField(selector)->placeholderText(), QStringLiteral("A, b"));

    // Rows of a type that cannot be checked are neither counted nor named.
    tree.model.clearChecked();
    tree.model.setUncheckableTypes({db::EntityType::User});
    tree.check(tree.sales);
    QCOMPARE(countText(selector), QStringLiteral("(1 item)"));
    QCOMPARE(searchField(selector)->placeholderText(), QStringLiteral("Sales"));

    tree.model.clearChecked();
    QCOMPARE(searchField(selector)->placeholderText(), QStringLiteral("(Not filtered)"));
    selector.setAsFilter(false);
    QCOMPARE(searchField(selector)->placeholderText(), QString());
}

void EntitySelectorTest::completerPickChecksOnceAndEmptiesTheField()
{
    Tree tree;
    EntitySelector selector(&tree.model, QStringLiteral("Users"), EntitySelector::NoSelectionList);
    selector.show();
    QVERIFY(QTest::qWaitForWindowActive(&selector));
    QSignalSpy checkedChanged(&tree.model, &CheckableEntityModel::checkedChanged);

    // By the mouse, matching the department's name in Cecil's ancestry.
    QLineEdit* field = searchField(selector);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("cecil (comp"));
    QAbstractItemView* popup = field->completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->model()->rowCount(), 1);
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(popup->model()->index(0, 0)).center());
    QCOMPARE(tree.checkedNames(), QStringList{"Cecil"});
    QCOMPARE(checkedChanged.size(), 1);
    QTRY_COMPARE(field->text(), QString());

    pickByKeyboard(selector, QStringLiteral("cecil"));
    QCOMPARE(tree.checkedNames(), QStringList{"Cecil"});
    QCOMPARE(checkedChanged.size(), 1);
    QTRY_COMPARE(field->text(), QString());
}

// "clear" unchecks everything; a row's delete button only that row.
void EntitySelectorTest::clearAndRowDelete()
{
    Tree tree;
    EntitySelector selector(&tree.model, QStringLiteral("Users"), EntitySelector::WithSelectionList);
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    tree.check(tree.sales);
    auto* list = part<QListView>(selector, "selectedEntityList");
    QCOMPARE(rowNames(*listModel(list)), (QStringList{"Anna", "Bela", "Sales"}));

    QTRY_VERIFY(rowButton(list, 2, QStringLiteral("delete")));
    QTest::mouseClick(rowButton(list, 2, QStringLiteral("delete")), Qt::LeftButton);
    QCOMPARE(tree.checkedNames(), (QStringList{"Anna", "Bela"}));
    QCOMPARE(rowNames(*listModel(list)), (QStringList{"Anna", "Bela"}));

    searchField(selector)->setText(QStringLiteral("typed"));
    QTest::mouseClick(part(selector, "clearButton"), Qt::LeftButton);
    QCOMPARE(tree.checkedNames(), QStringList());
    QCOMPARE(listModel(list)->rowCount(), 0);
    QCOMPARE(searchField(selector)->text(), QString());
}

void EntitySelectorTest::fixedListIsAsTallAsItsRows()
{
    Tree tree;
    EntitySelector selector(&tree.model, QStringLiteral("Users"), EntitySelector::FixedSelectionList);
    selector.show();
    auto* list = part<QListView>(selector, "fixedEntityList");
    QCOMPARE(list->maximumHeight(), 0);
    for (const auto& user : {tree.anna, tree.bela, tree.cecil})
        tree.check(user);
    const int rowHeight = list->sizeHintForRow(0);
    QVERIFY(rowHeight > 0);
    QCOMPARE(list->maximumHeight(), 3 * rowHeight);
    QVERIFY(list->findChildren<QPushButton*>().isEmpty());
    tree.model.setChecked(tree.model.indexOfAuxItem(selectortest::GuestsId), true);
    QCOMPARE(list->maximumHeight(), 4 * rowHeight);

    // Rows that a paused list takes in when it rebuilds count as well.
    {
        const auto lock = selector.lockProxyModels();
        tree.check(tree.sales);
    }
    QCOMPARE(listModel(list)->rowCount(), 5);
    QCOMPARE(list->maximumHeight(), 5 * rowHeight);
}

void EntitySelectorTest::sortableListReordersWithButtons()
{
    SortableList f;
    QListView* list = f.list();
    QSignalSpy orderChanged(&f.selector, &EntitySelector::itemOrderChanged);
    QCOMPARE(f.order.rebuilds, 1);
    QCOMPARE(rowNames(*listModel(list)), (QStringList{"Cecil", "Anna", "Bela"}));

    // No delete buttons; no up on the first row, no down on the last.
    QTRY_VERIFY(editorsOpen(list));
    QVERIFY(!rowButton(list, 0, QStringLiteral("delete")));
    QVERIFY(!rowButton(list, 0, QStringLiteral("up")));
    QVERIFY(rowButton(list, 0, QStringLiteral("down")));
    QVERIFY(rowButton(list, 2, QStringLiteral("up")));
    QVERIFY(!rowButton(list, 2, QStringLiteral("down")));

    QTest::mouseClick(rowButton(list, 0, QStringLiteral("down")), Qt::LeftButton);
    QCOMPARE(rowNames(*listModel(list)), (QStringList{"Anna", "Cecil", "Bela"}));
    QCOMPARE(orderChanged.size(), 1);
    auto* first = orderChanged.at(0).at(0).value<EntityModelItem*>();
    QCOMPARE(first, f.tree.model.item(f.tree.at(f.tree.cecil)));
    QVERIFY(!rowButton(list, 0, QStringLiteral("up")));
    QVERIFY(rowButton(list, 1, QStringLiteral("up")));

    // The buttons take the keyboard too.
    QPushButton* up = rowButton(list, 2, QStringLiteral("up"));
    up->setFocus();
    QTest::keyClick(up, Qt::Key_Space);
    QCOMPARE(rowNames(*listModel(list)), (QStringList{"Anna", "Bela", "Cecil"}));
    QCOMPARE(f.order.exchanged.size(), 2);

    // A new pick rebuilds the caller's order; a single row has neither button.
    f.tree.model.setChecked(f.tree.model.indexOfAuxItem(selectortest::GuestsId), true);
    QCOMPARE(f.order.rebuilds, 2);
    QCOMPARE(rowNames(*listModel(list)), (QStringList{"Anna", "Bela", "Cecil", "Guests"}));
    f.tree.model.setCheckedItems({f.tree.model.item(f.tree.at(f.tree.bela))});
    QTRY_VERIFY(editorsOpen(list));
    QVERIFY(!rowButton(list, 0, QStringLiteral("up")));
    QVERIFY(!rowButton(list, 0, QStringLiteral("down")));

    EntitySelector plain(&f.tree.model, QStringLiteral("Users"), EntitySelector::WithSelectionList);
    QTest::ignoreMessage(QtWarningMsg, "rebuildSortableList called on non-sortable EntitySelector");
    plain.rebuildSortableList();
}

// Rows dragged within the list move by the caller's order; data dragged
// from another selector's list is refused.
void EntitySelectorTest::sortableListReordersByDragAndDrop()
{
    SortableList f;
    QListView* list = f.list();
    QVERIFY(QTest::qWaitForWindowExposed(&f.selector));
    QSignalSpy orderChanged(&f.selector, &EntitySelector::itemOrderChanged);
    auto* model = list->model();
    QVERIFY(model->flags(model->index(2, 0)) & Qt::ItemIsDragEnabled);

    std::unique_ptr<QMimeData> mime(model->mimeData({model->index(2, 0)}));
    drop(list, mime.get(), list->visualRect(model->index(0, 0)).topLeft() + QPoint(4, 1));
    QCOMPARE(rowNames(*listModel(list)), (QStringList{"Bela", "Cecil", "Anna"}));
    QCOMPARE(orderChanged.size(), 2);

    SortableList other;
    std::unique_ptr<QMimeData> foreign(other.list()->model()->mimeData({other.list()->model()->index(2, 0)}));
    drop(list, foreign.get(), list->visualRect(model->index(0, 0)).topLeft() + QPoint(4, 1));
    QCOMPARE(rowNames(*listModel(list)), (QStringList{"Bela", "Cecil", "Anna"}));
    QCOMPARE(orderChanged.size(), 2);
}

// Functions that were never given are not called.
void EntitySelectorTest::emptyOrderFunctionsAreGuarded()
{
    Tree tree(CheckableEntityModel::Independent);
    tree.check(tree.anna);
    tree.check(tree.bela);
    EntitySelector selector(&tree.model, QStringLiteral("Users"), EntitySelector::WithSelectionList);
    QSignalSpy orderChanged(&selector, &EntitySelector::itemOrderChanged);
    selector.setSelectionListSortable({}, {}, {});
    selector.show();
    auto* list = part<QListView>(selector, "selectedEntityList");
    tree.check(tree.cecil);
    QTRY_VERIFY(rowButton(list, 0, QStringLiteral("down")));
    QTest::mouseClick(rowButton(list, 0, QStringLiteral("down")), Qt::LeftButton);
    QCOMPARE(rowNames(*listModel(list)), (QStringList{"Anna", "Bela", "Cecil"}));
    QCOMPARE(orderChanged.size(), 0);
}

// The header follows the model at once; the lists catch up once.
void EntitySelectorTest::pausedListsCatchUpWhenTheLockDies()
{
    Tree tree(CheckableEntityModel::Independent);
    EntitySelector selector(&tree.model, QStringLiteral("Users"), EntitySelector::WithSelectionList);
    auto* list = part<QListView>(selector, "selectedEntityList");
    {
        const auto lock = selector.lockProxyModels();
        tree.check(tree.anna);
        tree.check(tree.cecil);
        QCOMPARE(countText(selector), QStringLiteral("(2 items)"));
        QCOMPARE(listModel(list)->rowCount(), 0);
    }
    QCOMPARE(rowNames(*listModel(list)), (QStringList{"Anna", "Cecil"}));
    QCOMPARE(searchField(selector)->completer()->model()->rowCount(), 6);
}

QTEST_MAIN(EntitySelectorTest)
#include "tst_EntitySelector.moc"
