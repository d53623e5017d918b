#include "SelectorFixture.h"

#include "selectors/EntitySelector.h"
#include "selectors/EntitySelectorBrowser.h"
#include "widgets/PopupWidget.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

using namespace sarvik;
using client::PopupWidget;
using client::core::CheckableEntityModel;
using client::core::EntitySelector;
using client::core::EntitySelectorBrowser;
using selectortest::Ordering;
using selectortest::Tree;

namespace {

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

// Lets closed popups and what they own go.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QPushButton* button(const QWidget& parent, const char* name)
{
    auto* found = parent.findChild<QPushButton*>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

struct Fixture
{
    explicit Fixture(EntitySelector::Layout layout = EntitySelector::WithPopupSelectionList)
        : selector(&tree.model, QStringLiteral("Users"), layout)
    {
        selector.show();
    }

    // Opens a popup with a click and waits for the flag of the last to clear.
    PopupWidget* open(const char* buttonName)
    {
        [&] { QTRY_VERIFY(openPopups().isEmpty() && !popupShown()); }();
        QTest::mouseClick(button(selector, buttonName), Qt::LeftButton);
        const QList<PopupWidget*> popups = openPopups();
        return popups.size() == 1 ? popups.first() : nullptr;
    }
    bool popupShown() const { return !popupChanges.isEmpty() && popupChanges.last().at(0).toBool(); }

    Tree tree;
    EntitySelector selector;
    QSignalSpy popupChanges{&selector, &EntitySelector::popupChanged};
};

} // namespace

class EntitySelectorPopupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void browseAndSelect();
    void browseLeftWithoutSelectChangesNothing();
    void noPopupWithin200msOfTheLast();
    void popupsOpenAtTheDraggedSize();
    void popupsOwnWhatTheyMakeAndConnectOnce();
    void settingsPopup();
};

void EntitySelectorPopupTest::cleanup()
{
    for (PopupWidget* popup : openPopups())
        popup->close();
    flushDeletes();
}

void EntitySelectorPopupTest::browseAndSelect()
{
    Fixture f;
    PopupWidget* popup = f.open("entityBrowser");
    QVERIFY(popup);
    QCOMPARE(f.popupChanges.size(), 1);
    QVERIFY(f.popupShown());
    auto* browser = popup->findChild<EntitySelectorBrowser*>();
    QVERIFY(browser);
    QCOMPARE(browser->width(), 360);

    // Picking happens by selection in the tree; the selector's model waits.
    auto* tree = browser->findChild<QTreeView*>(QStringLiteral("treeView"));
    CheckableEntityModel* copy = browser->model();
    QVERIFY(copy != &f.tree.model);
    tree->expand(copy->indexOfEntity(f.tree.company));
    const QModelIndex cecil = copy->indexOfEntity(f.tree.cecil);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(cecil).center());
    const QModelIndex guests = copy->indexOfAuxItem(selectortest::GuestsId);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(guests).center());
    QCOMPARE(f.tree.checkedNames(), QStringList());

    QTest::mouseClick(button(*browser, "selectButton"), Qt::LeftButton);
    QCOMPARE(f.tree.checkedNames(), (QStringList{"Cecil", "Guests"}));
    QVERIFY(openPopups().isEmpty());
    QCOMPARE(f.selector.findChild<QLabel*>(QStringLiteral("countLabel"))->text(), QStringLiteral("(2 items)"));
    QCOMPARE(f.popupChanges.size(), 1);
    QTRY_COMPARE(f.popupChanges.size(), 2);
    QCOMPARE(f.popupChanges.last().at(0).toBool(), false);
}

// Opened and left by the keyboard: Escape, like a click outside, closes the
// popup without handing anything over.
void EntitySelectorPopupTest::browseLeftWithoutSelectChangesNothing()
{
    Fixture f;
    f.tree.check(f.tree.anna);
    QPushButton* browse = f.selector.getEntityBrowserButton();
    browse->setFocus();
    QTest::keyClick(browse, Qt::Key_Space);
    QCOMPARE(openPopups().size(), 1);
    PopupWidget* popup = openPopups().first();
    auto* tree = popup->findChild<QTreeView*>(QStringLiteral("treeView"));
    const QModelIndex company = static_cast<CheckableEntityModel*>(tree->model())->indexOfEntity(f.tree.company);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(company).center());
    QTest::mouseClick(button(*popup, "noneButton"), Qt::LeftButton);
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(openPopups().isEmpty());
    QCOMPARE(f.tree.checkedNames(), QStringList{"Anna"});
}

void EntitySelectorPopupTest::noPopupWithin200msOfTheLast()
{
    Fixture f;
    PopupWidget* popup = f.open("entityBrowser");
    QVERIFY(popup);
    popup->close();
    QTest::mouseClick(button(f.selector, "entityBrowser"), Qt::LeftButton);
    QTest::mouseClick(button(f.selector, "listButton"), Qt::LeftButton);
    QVERIFY(openPopups().isEmpty());
    QTRY_VERIFY(!f.popupShown());
    QTest::mouseClick(button(f.selector, "listButton"), Qt::LeftButton);
    QCOMPARE(openPopups().size(), 1);
}

void EntitySelectorPopupTest::popupsOpenAtTheDraggedSize()
{
    Fixture f;
    PopupWidget* popup = f.open("entityBrowser");
    QVERIFY(popup);
    QCOMPARE(popup->getMinWidth(), 300);
    QCOMPARE(popup->getMaxWidth(), 500);
    Q_EMIT popup->sizeChanged(450, 500);
    popup->close();

    popup = f.open("entityBrowser");
    QVERIFY(popup);
    QCOMPARE(popup->size(), QSize(450, 500));
    QCOMPARE(popup->findChild<EntitySelectorBrowser*>()->width(), 410);
    popup->close();
    popup = f.open("listButton");
    QVERIFY(popup);
    QCOMPARE(popup->size(), QSize(450, 500));
}

// Each opening leaves nothing behind on the selector: the model copy, the
// list's delegates and the connections go with the popup.
void EntitySelectorPopupTest::popupsOwnWhatTheyMakeAndConnectOnce()
{
    Fixture f;
    for (const auto& user : {f.tree.anna, f.tree.bela})
        f.tree.check(user);
    Ordering order({"Bela", "Anna"});
    f.selector.setSelectionListSortable(order.sorter(), order.change(), order.rebuild());
    const int ownObjects = f.selector.findChildren<QObject*>().size();

    for (int round = 0; round < 3; ++round) {
        PopupWidget* popup = f.open("entityBrowser");
        QVERIFY(popup);
        popup->close();
        popup = f.open("listButton");
        QVERIFY(popup);
        // A sortable list in the popup has up and down buttons, no delete.
        auto* list = popup->findChild<QListView*>();
        QCOMPARE(selectortest::rowNames(*static_cast<const client::core::EntityModel*>(list->model())),
                 (QStringList{"Bela", "Anna"}));
        QTRY_VERIFY(list->indexWidget(list->model()->index(1, 0)));
        QWidget* editor = list->indexWidget(list->model()->index(1, 0));
        QStringList types;
        for (QPushButton* rowButton : editor->findChildren<QPushButton*>())
            types << rowButton->property("type").toString();
        QCOMPARE(types, (QStringList{"up", "down"}));
        popup->close();
        flushDeletes();
    }
    QVERIFY(f.selector.findChildren<CheckableEntityModel*>().isEmpty());
    QCOMPARE(f.selector.findChildren<QObject*>().size(), ownObjects);

    order.rebuilds = 0;
    f.tree.check(f.tree.cecil);
    QCOMPARE(order.rebuilds, 1);
}

void EntitySelectorPopupTest::settingsPopup()
{
    Fixture f(EntitySelector::NoSelectionList);
    int made = 0;
    const auto factory = [&made](QWidget* parent) {
        ++made;
        return new QLabel(QStringLiteral("Columns"), parent);
    };
    f.selector.setupSettingsWidget(QStringLiteral("settings"), factory, 220, 160);
    f.selector.setupSettingsWidget(QStringLiteral("options"), factory, 240, 180);
    QPushButton* settings = button(f.selector, "settingsButton");
    QVERIFY(settings->isVisible());
    QCOMPARE(settings->text(), QStringLiteral("options"));

    PopupWidget* popup = f.open("settingsButton");
    QVERIFY(popup);
    QCOMPARE(made, 1);
    QCOMPARE(popup->size(), QSize(240, 180));
    QVERIFY(popup->findChild<QLabel*>());
    popup->close();

    // Without a factory the button opens nothing.
    f.selector.setupSettingsWidget(QStringLiteral("none"), {}, 200, 100);
    QTRY_VERIFY(!f.popupShown());
    QTest::mouseClick(settings, Qt::LeftButton);
    QVERIFY(openPopups().isEmpty());
}

QTEST_MAIN(EntitySelectorPopupTest)
#include "tst_EntitySelectorPopup.moc"
