// Delegates over the rows of an EntityModel: the terminal camera and zone
// pickers, which write the terminal's relation only when the operator
// picks an entry, and the user card icon, shown in user rows only.
#include "DelegateTestSupport.h"
#include "../../widgets/TestServices.h"

#include "entitymanager/EntityManager.h"
#include "models/CustomRoles.h"
#include "models/EntityModel.h"
#include "delegates/TerminalCameraDelegate.h"
#include "delegates/TerminalZoneDelegate.h"
#include "delegates/UserCardIconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "widgets/UserCard.h"

#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

using namespace sarvik;
using namespace sarvik::client;
using namespace sarvik::client::core;

namespace {

// A manager that its entities answer to, so that their relation setters work.
std::shared_ptr<EntityManager> owningManager()
{
    // The outer manager is built over a second, empty one. Ownership is switched on here, before
    // stored() adds any entity.
    auto manager = std::make_shared<EntityManager>(std::make_shared<EntityManager>());
    manager->setAsOwnerOfEntities(true);
    return manager;
}

template <typename T>
std::shared_ptr<T> stored(EntityManager& manager, int id)
{
    // The entity goes into the manager unnamed and without relations. Callers fill it in
    // afterwards through the returned pointer, so a name or relation set later still belongs to
    // the object the manager was given.
    auto entity = std::make_shared<T>(true, nullptr, id);
    manager.add(int(T::type), entity);
    return entity;
}

// Two terminals (the first with camera 11 and zone 21) in a view whose
// column 0 has the delegate's editors open.
struct Terminals
{
    // The order matters: cameras, zones and the first terminal's relations must exist before the
    // editors open, because a picker's list is made at that moment. A camera stored later gets no
    // entry, which openingOrClosingAPickerLeavesTheRelationAlone() relies on.
    explicit Terminals(bool zones)
    {
        auto lobby = stored<db::Camera>(*manager, 11);
        lobby->setName(QStringLiteral("Lobby"));
        stored<db::Camera>(*manager, 12)->setName(QStringLiteral("Gate"));
        auto office = stored<db::AccessZone>(*manager, 21);
        office->setName(QStringLiteral("Office"));
        auto vault = stored<db::AccessZone>(*manager, 22);
        vault->setName(QStringLiteral("Vault"));
        // The protected flag is what gives Vault a different icon from Office in the zone list.
        vault->setIsProtected(true);
        first = stored<db::WorktimeTerminal>(*manager, 31);
        second = stored<db::WorktimeTerminal>(*manager, 32);
        first->setCamera(lobby);
        first->setZone(office);
        model.addEntity(first);
        model.addEntity(second);
        // The cast gives both branches of the conditional a common type. The view is passed as
        // parent because setItemDelegate() does not take ownership of the delegate.
        BasicDelegate* delegate = zones ? static_cast<BasicDelegate*>(new TerminalZoneDelegate(manager, &view))
                                        : new TerminalCameraDelegate(manager, &view);
        view.setModel(&model);
        view.setItemDelegate(delegate);
        view.show();
        // Persistent editors keep a combo box alive in each row, so picker() can fetch it with
        // indexWidget().
        for (int row = 0; row < 2; ++row)
            view.openPersistentEditor(model.index(row, 0));
    }

    QComboBox* picker(const std::shared_ptr<db::WorktimeTerminal>& terminal) const
    {
        // Finds the row through the terminal, not through a fixed row number. The result is null
        // once the row's editor has been closed.
        return qobject_cast<QComboBox*>(view.indexWidget(model.indexOfEntity(terminal)));
    }

    // Member order matters: the model is initialised from the manager, and the view, declared
    // after both, is destroyed before them.
    std::shared_ptr<EntityManager> manager = owningManager();
    EntityModel model{manager};
    QTableView view;
    std::shared_ptr<db::WorktimeTerminal> first;
    std::shared_ptr<db::WorktimeTerminal> second;
};

// Returns 0 when no camera is set, the same number the "(no camera)" entry carries as its data.
int cameraId(const db::WorktimeTerminal& terminal)
{
    const auto camera = terminal.getCamera(common::EntityQueryMethod::Current);
    return camera ? camera->getId() : 0;
}

// Like cameraId(), with 0 for a terminal without a zone.
int zoneId(const db::WorktimeTerminal& terminal)
{
    const auto zone = terminal.getZone(common::EntityQueryMethod::Current);
    return zone ? zone->getId() : 0;
}

// Flattens the list into "text:id" strings such as "Lobby:11", so one comparison covers texts, ids
// and order. An entry without data would also read as 0.
QStringList entries(const QComboBox* comboBox)
{
    QStringList texts;
    for (int row = 0; row < comboBox->count(); ++row)
        texts << QStringLiteral("%1:%2").arg(comboBox->itemText(row)).arg(comboBox->itemData(row).toInt());
    return texts;
}

// Compares rendered pixels, since QIcon has no equality operator. The null check matters: if the
// resource path did not load, two empty images would compare equal and the test would pass for
// nothing.
bool sameIcon(const QIcon& icon, const char* path)
{
    const QImage expected = QIcon(QLatin1String(path)).pixmap(16, 16).toImage();
    return !expected.isNull() && icon.pixmap(16, 16).toImage() == expected;
}

// Searches the application's top-level widgets, because the card is a window of its own and not a
// child of the icon. Visibility is checked as well, since a hidden card may still exist.
bool cardShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<UserCard*>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so no test
// inherits a card or services from the one before.
class EntityRowDelegatesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mainWindow = std::make_shared<fixtures::TestMainWindow>();
        fixtures::installServices(mainWindow);
    }
    void cleanup()
    {
        // The card is hidden while the main window and the services are still there, and the
        // window is let go last.
        UserCard::hideUserCard();
        fixtures::removeServices();
        mainWindow.reset();
    }
    void cameraPickerListsAndWritesThePick();
    void zonePickerListsAndWritesThePick();
    void openingOrClosingAPickerLeavesTheRelationAlone();
    void pickerWithoutCameras();
    void userCardIconInEntityRows();
    void userCardIconInTablesWithCardRoles_data();
    void userCardIconInTablesWithCardRoles();

private:
    // The user card lives as long as the main window.
    std::shared_ptr<fixtures::TestMainWindow> mainWindow;
};

void EntityRowDelegatesTest::cameraPickerListsAndWritesThePick()
{
    Terminals terminals(false);
    QComboBox* picker = terminals.picker(terminals.first);
    // The empty entry comes first, and Lobby stands before Gate, so the cameras are not sorted by
    // name.
    QCOMPARE(entries(picker), (QStringList{"(no camera):0", "Lobby:11", "Gate:12"}));
    QCOMPARE(picker->currentText(), QStringLiteral("Lobby"));
    QVERIFY(sameIcon(picker->itemIcon(1), ":/images/common-icons/blue-camera.png"));
    QVERIFY(sameIcon(picker->itemIcon(0), ":/images/common-icons/blue-question_mark.png"));
    QCOMPARE(terminals.picker(terminals.second)->currentText(), QStringLiteral("(no camera)"));

    // Changing the index is enough to write the relation; no setModelData() call is needed. Index
    // 2 is Gate, so the id becomes 12.
    picker->setCurrentIndex(2);
    QCOMPARE(cameraId(*terminals.first), 12);
    picker->setCurrentIndex(0);
    QCOMPARE(cameraId(*terminals.first), 0);
    // A count of 0 shows that picking the empty entry removes the relation, rather than leaving
    // one that points at no camera.
    QCOMPARE(terminals.first->getCameraCount(), 0);
}

void EntityRowDelegatesTest::zonePickerListsAndWritesThePick()
{
    Terminals terminals(true);
    // The second terminal has no zone, so its picker starts on the empty entry at index 0.
    QComboBox* picker = terminals.picker(terminals.second);
    QCOMPARE(entries(picker), (QStringList{"(not set):0", "Office:21", "Vault:22"}));
    QCOMPARE(picker->currentIndex(), 0);
    QVERIFY(sameIcon(picker->itemIcon(1), ":/images/common-icons/blue-location.png"));
    QVERIFY(sameIcon(picker->itemIcon(2), ":/images/common-icons/blue-location_protected.png"));

    picker->setCurrentIndex(2);
    QCOMPARE(zoneId(*terminals.second), 22);
    // The pick in the second row must not spill over into the first, which still has Office.
    QCOMPARE(zoneId(*terminals.first), 21);
    terminals.picker(terminals.first)->setCurrentIndex(0);
    QCOMPARE(zoneId(*terminals.first), 0);
}

void EntityRowDelegatesTest::openingOrClosingAPickerLeavesTheRelationAlone()
{
    Terminals terminals(false);
    auto* delegate = terminals.view.itemDelegate();
    // The relation itself is kept for the comparison at the end. The camera id alone would still
    // be 11 if the relation had been dropped and made again.
    const auto record = terminals.first->getCamera<1>().second;
    // A camera that came after the editor opened: the picker shows no entry.
    auto late = stored<db::Camera>(*terminals.manager, 13);
    // Camera 13 is missing from the list made on opening, so refilling finds no match and selects
    // -1. Index 0 would wrongly read as "(no camera)".
    terminals.second->setCamera(late);
    const QModelIndex secondRow = terminals.model.indexOfEntity(terminals.second);
    delegate->setEditorData(terminals.view.indexWidget(secondRow), secondRow);
    QCOMPARE(terminals.picker(terminals.second)->currentIndex(), -1);

    // Filled again and written back as the view does when it closes them.
    for (int row = 0; row < 2; ++row) {
        const QModelIndex index = terminals.model.index(row, 0);
        delegate->setEditorData(terminals.view.indexWidget(index), index);
        // Must write nothing. The second picker stands at -1, and writing that back would lose
        // camera 13.
        delegate->setModelData(terminals.view.indexWidget(index), &terminals.model, index);
        terminals.view.closePersistentEditor(index);
    }
    QCOMPARE(terminals.first->getCamera<1>().second, record);
    QCOMPARE(cameraId(*terminals.second), 13);
}

void EntityRowDelegatesTest::pickerWithoutCameras()
{
    auto manager = owningManager();
    auto terminal = stored<db::WorktimeTerminal>(*manager, 31);
    EntityModel model(manager);
    model.addEntity(terminal);
    // No view is involved here: the editor is made by a direct call and belongs to the parent
    // widget.
    TerminalCameraDelegate delegate(manager, nullptr);
    QWidget parent;
    QWidget* editor = delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0));
    QCOMPARE(entries(qobject_cast<QComboBox*>(editor)), QStringList{"(no camera):0"});
    // An invalid index leaves editor and terminal untouched.
    qobject_cast<QComboBox*>(editor)->setCurrentIndex(-1);
    // Index -1 serves as a marker. This terminal has no camera, so a real refill would move the
    // picker to 0.
    delegate.setEditorData(editor, QModelIndex());
    delegate.setModelData(editor, &model, QModelIndex());
    QCOMPARE(qobject_cast<QComboBox*>(editor)->currentIndex(), -1);
    QCOMPARE(terminal->getCameraCount(), 0);
}

void EntityRowDelegatesTest::userCardIconInEntityRows()
{
    auto manager = owningManager();
    auto user = stored<db::User>(*manager, 5);
    user->setDisplayName(QStringLiteral("Alice"));
    auto department = stored<db::Department>(*manager, 7);
    EntityModel model(manager);
    model.addEntity(user);
    model.addEntity(department);
    UserCardIconDelegateWidget icon(UserCardIconDelegateWidget::EntityItems);
    // This rule would hide every row, yet the user row stays visible: in EntityItems mode the kind
    // of entity decides.
    icon.setVisibilityRule([](const QModelIndex&) { return false; });
    QCOMPARE(icon.getWidgetWidth(), 20);
    QVERIFY(icon.isWidgetVisible(model.indexOfEntity(user)));
    QVERIFY(!icon.isWidgetVisible(model.indexOfEntity(department)));

    QWidget parent;
    QWidget* label = icon.createWidget(&parent, QStyleOptionViewItem(), model.indexOfEntity(user));
    QCOMPARE(label->size(), QSize(20, 20));
    // The card opens on a tool tip event. Sending it directly avoids waiting for the hover delay,
    // and the Leave event below closes the card again.
    QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), QPoint(5, 5));
    QCoreApplication::sendEvent(label, &rest);
    QVERIFY(cardShown());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(label, &leave);
    QVERIFY(!cardShown());
}

void EntityRowDelegatesTest::userCardIconInTablesWithCardRoles_data()
{
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<bool>("shown");
    // Both the id and the name must be present for the icon to show; the other two rows leave out
    // one each.
    QTest::newRow("user") << QVariant(5) << QVariant(QStringLiteral("Alice")) << true;
    QTest::newRow("no name") << QVariant(5) << QVariant() << false;
    QTest::newRow("no id") << QVariant() << QVariant(QStringLiteral("Alice")) << false;
}

void EntityRowDelegatesTest::userCardIconInTablesWithCardRoles()
{
    QFETCH(QVariant, id);
    QFETCH(QVariant, name);
    QFETCH(bool, shown);
    QStandardItemModel events(1, 1);
    const QModelIndex row = events.index(0, 0);
    events.setData(row, id, UserCardUserIdRole);
    events.setData(row, name, UserCardNameRole);
    UserCardIconDelegateWidget icon(UserCardIconDelegateWidget::UserCardRoles);
    QCOMPARE(icon.isWidgetVisible(row), shown);
    // The same cell in EntityItems mode stays hidden even with both roles filled, because a plain
    // item model holds no entity.
    QCOMPARE(UserCardIconDelegateWidget(UserCardIconDelegateWidget::EntityItems).isWidgetVisible(row), false);

    QWidget parent;
    // The label is made for hidden rows too, so it must itself refuse to open a card when the id
    // or name is missing.
    QWidget* label = icon.createWidget(&parent, QStyleOptionViewItem(), row);
    QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), QPoint(5, 5));
    QCoreApplication::sendEvent(label, &rest);
    QCOMPARE(cardShown(), shown);
}

QTEST_MAIN(EntityRowDelegatesTest)
#include "tst_EntityRowDelegates.moc"
