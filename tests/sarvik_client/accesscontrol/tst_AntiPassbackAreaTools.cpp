// The anti-passback page's area tools without a mouse, through the real main
// window over the in-process backend: in a small window the tools that do not
// fit stand in the bar's "»", and an area is deleted and disabled by keys
// alone (Tab, Space, the arrows, Return, the Delete key in the tree) and by a
// screen reader's presses, each tool pressed where it stands; judged by what
// the store holds.
#include "MessageBoxAnswers.h"
#include "NextPopupMenu.h"
#include "ProgramScreens.h"
#include "ScreenReaderPress.h"
#include "StoreSeeding.h"

#include "accesscontrol/AntiPassbackControllersTab.h"
#include "accesscontrol/AntiPassbackDetailsView.h"
#include "accesscontrol/AntiPassbackPageVexa.h"

#include "masterdetail/MasterDetailView.h"
#include "session/IMainWindow.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAntiPassbackPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUAntiPassbackAreaReadersRelation.h"
#include "sarvik/db/ACUAntiPassbackAreaRelation.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/AntiPassbackAreaACU.h"
#include "sarvik/db/AntiPassbackConfig.h"
#include "sarvik/db/Reader.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace sarvik;
using client::AntiPassbackDetailsView;
using client::AntiPassbackPageVexa;
using db::HandleType;
using Level = db::AdminPrivilegeAccessLevel;
using Direction = db::ACUAntiPassbackAreaReadersRelationDirection;

namespace {

constexpr int Patience = 10000;
constexpr int DeleteArea = 7;
constexpr int DisableArea = 17;

QString pageKey()
{
    return common::Privilege::of<common::IAntiPassbackPage>().getKey();
}

// An enabled area's row text ends in the space before its missing disabled mark.
QModelIndex rowNamed(const QAbstractItemModel* model, const QString& text)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data().toString().trimmed() == text)
            return index;
    }
    return {};
}

// Presses Tab until the widget has the focus, as an operator without a mouse
// moves through the window; false when a round of the window passes first.
bool tabTo(QWidget* target)
{
    QApplication::setActiveWindow(target->window());
    for (int step = 0; step < 200 && !target->hasFocus(); ++step) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : target->window(), Qt::Key_Tab);
    }
    return target->hasFocus();
}

// In the open pop-up menu: the entry of the text, reached with Down and taken
// with Return, as by keys; or pressed through its accessible action, as by a
// screen reader.
bool chooseInMenu(const QString& entry, bool byKeys)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    if (!byKeys) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; accessible && i < accessible->childCount(); ++i) {
            QAccessibleInterface* item = accessible->child(i);
            if (item->text(QAccessible::Name) == entry && item->actionInterface()) {
                item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                menu->close();
                return true;
            }
        }
        return false;
    }
    for (int step = 0; step <= menu->actions().size(); ++step) {
        if (menu->activeAction() && menu->activeAction()->text() == entry) {
            QTest::keyClick(menu, Qt::Key_Return);
            return true;
        }
        QTest::keyClick(menu, Qt::Key_Down);
    }
    return false;
}

// Pressed with Space once Tab has reached it, or through its accessible action.
bool press(QAbstractButton* button, bool byKeys)
{
    if (!byKeys)
        return fixtures::pressThroughAccessibleAction(button);
    if (!tabTo(button))
        return false;
    QTest::keyClick(button, Qt::Key_Space);
    return true;
}

} // namespace

class tst_AntiPassbackAreaTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void anAreaIsDeletedAndDisabledWithoutAMouse_data();
    void anAreaIsDeletedAndDisabledWithoutAMouse();

private:
    // A controller with an in and an out reader in one enabled area of the name.
    void storeControllerWithArea(const QString& controller, const QString& area);
    std::shared_ptr<db::AntiPassbackAreaACU> storedArea(const QString& name);
    void reachThroughMore(QToolButton* more, const QString& entry, bool byKeys);
    template <typename T>
    std::shared_ptr<T> stored(const std::function<void(T&)>& fill = {})
    {
        return fixtures::storedNew<T>(screens.store(), fill);
    }

    fixtures::ScreenFixture screens{{{pageKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    fixtures::AllMessageBoxAnswers boxes;
};

void tst_AntiPassbackAreaTools::initTestCase()
{
    program.start();
}

void tst_AntiPassbackAreaTools::cleanupTestCase()
{
    program.stop();
}

void tst_AntiPassbackAreaTools::cleanup()
{
    program.closeMainWindow();
}

void tst_AntiPassbackAreaTools::storeControllerWithArea(const QString& controller, const QString& areaName)
{
    backend::StoreEntityService& store = screens.store();
    const auto acu = stored<db::ACU>([&controller](db::ACU& a) { a.setName(controller); });
    const auto reader = [&](const QString& name) {
        auto made = stored<db::Reader>([&name](db::Reader& r) {
            r.setDerivedName(name);
            r.setKind(db::ReaderKind::CardReader);
        });
        store.linkRelation(HandleType::ReaderACURelation_ReadersHandle, acu, made, nullptr);
        return made;
    };
    const auto in = reader(controller + QStringLiteral(" in"));
    const auto out = reader(controller + QStringLiteral(" out"));
    auto config = stored<db::AntiPassbackConfig>([&controller](db::AntiPassbackConfig& c) {
        c.setName(controller + QStringLiteral(" APB config"));
        c.setMode(db::AntiPassbackConfigMode::Block);
    });
    store.linkRelation(HandleType::ACUAntiPassbackConfigRelation_AntiPassbackConfigHandle, acu, config, nullptr);
    auto area = stored<db::AntiPassbackAreaACU>([&areaName](db::AntiPassbackAreaACU& a) { a.setName(areaName); });
    store.linkRelation(HandleType::ACUAntiPassbackAreaRelation_AntiPassbackAreasHandle, acu, area,
                       std::make_shared<db::ACUAntiPassbackAreaRelation>(1));
    for (const auto& [member, direction] : {std::pair{in, Direction::In}, std::pair{out, Direction::Out}})
        store.linkRelation(HandleType::ACUAntiPassbackAreaReadersRelation_ReadersHandle, area, member,
                           std::make_shared<db::ACUAntiPassbackAreaReadersRelation>(direction));
}

std::shared_ptr<db::AntiPassbackAreaACU> tst_AntiPassbackAreaTools::storedArea(const QString& name)
{
    for (const auto& area : screens.stored<db::AntiPassbackAreaACU>()) {
        if (area->getName() == name)
            return area;
    }
    return nullptr;
}

void tst_AntiPassbackAreaTools::anAreaIsDeletedAndDisabledWithoutAMouse_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("deleteKey");
    QTest::newRow("deleted by keys") << true << "delete" << false;
    QTest::newRow("disabled by keys") << true << "disable" << false;
    QTest::newRow("deleted by the Delete key in the tree") << true << "delete" << true;
    QTest::newRow("deleted by a screen reader") << false << "delete" << false;
    QTest::newRow("disabled by a screen reader") << false << "disable" << false;
}

void tst_AntiPassbackAreaTools::anAreaIsDeletedAndDisabledWithoutAMouse()
{
    QFETCH(bool, byKeys);
    QFETCH(QString, entry);
    QFETCH(bool, deleteKey);
    const QString controller = QStringLiteral("Porch %1").arg(QTest::currentDataTag());
    const QString areaName = QStringLiteral("Hall %1").arg(QTest::currentDataTag());
    storeControllerWithArea(controller, areaName);
    auto* page = program.openLoadedPage<AntiPassbackPageVexa>(fixtures::Clerk, QStringLiteral("Access control"),
                                                              QStringLiteral("Anti-passback"));
    QVERIFY(page);
    // As small as it goes.
    program.mainWindow()->widget()->resize(700, 800);
    auto* masters = page->findChild<client::MasterDetailView*>()->getMastersView();
    QTRY_VERIFY_WITH_TIMEOUT(rowNamed(masters->model(), controller).isValid(), Patience);
    masters->setCurrentIndex(rowNamed(masters->model(), controller));
    auto* view = page->findChild<AntiPassbackDetailsView*>();
    QTRY_VERIFY_WITH_TIMEOUT(view->findChild<QLabel*>(QStringLiteral("header"))->text().endsWith(controller), Patience);
    auto* areas = view->findChild<QTreeView*>(QStringLiteral("areasTreeView"));
    QTRY_VERIFY_WITH_TIMEOUT(rowNamed(areas->model(), areaName).isValid(), Patience);

    auto* edit = view->findChild<QPushButton*>(QStringLiteral("editButton"));
    QTRY_VERIFY_WITH_TIMEOUT(edit->isEnabled(), Patience);
    QVERIFY(press(edit, byKeys));
    QTRY_VERIFY_WITH_TIMEOUT(view->isEditing(), Patience);
    if (byKeys) {
        QVERIFY(tabTo(areas));
        // To the first row, and Space selects it where the arrow moved nothing.
        QTest::keyClick(areas, Qt::Key_Home);
        QTest::keyClick(areas, Qt::Key_Space);
    } else {
        // The row's only action selects it.
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(areas);
        QAccessibleInterface* row = nullptr;
        for (int i = 0; tree && i < tree->childCount() && !row; ++i) {
            QAccessibleInterface* cell = tree->child(i);
            if (cell && cell->text(QAccessible::Name).trimmed() == areaName && cell->actionInterface())
                row = cell;
        }
        QVERIFY(row);
        QVERIFY(!row->actionInterface()->actionNames().isEmpty());
        row->actionInterface()->doAction(row->actionInterface()->actionNames().first());
    }
    QTRY_VERIFY_WITH_TIMEOUT(areas->selectionModel()->isSelected(rowNamed(areas->model(), areaName)), Patience);

    auto* bar = view->findChild<client::SmartToolBar*>();
    QToolButton* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    QTRY_VERIFY_WITH_TIMEOUT(more->isVisible() && more->isEnabled(), Patience);
    QVERIFY2(!bar->getToolButton(DisableArea)->isVisible(), "the last tool fits: the window is wider than it goes");
    QToolButton* tool = bar->getToolButton(entry == QLatin1String("delete") ? DeleteArea : DisableArea);
    QTRY_VERIFY_WITH_TIMEOUT(tool->isEnabled(), Patience);
    if (deleteKey)
        QTest::keyClick(areas, Qt::Key_Delete);
    else if (tool->isVisible())
        QVERIFY(press(tool, byKeys));
    else
        reachThroughMore(more, entry, byKeys);

    auto* tab = page->findChild<client::AntiPassbackControllersTab*>();
    QVERIFY(press(view->findChild<QPushButton*>(QStringLiteral("saveButton")), byKeys));
    QTRY_VERIFY_WITH_TIMEOUT(!view->isEditing() && !tab->getHasPendingManagedTask(), Patience);
    if (entry == QLatin1String("delete")) {
        QTRY_VERIFY_WITH_TIMEOUT(!storedArea(areaName), Patience);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(storedArea(areaName) && storedArea(areaName)->getIsDisabled(), Patience);
    }
}

// The entry of the "»", by Tab, Space and the arrows, or by a screen reader's presses.
void tst_AntiPassbackAreaTools::reachThroughMore(QToolButton* more, const QString& entry, bool byKeys)
{
    bool chosen = false;
    const QDeadlineTimer giveUp(Patience);
    // A menu that does not take the choice yet is tried again; one that never does is closed, and its loop with it,
    // naming its entries.
    const NextPopupMenu chooser([&](QMenu& menu) {
        chosen = chooseInMenu(entry, byKeys);
        if (!chosen && !giveUp.hasExpired())
            return false;
        if (!chosen) {
            for (const QAction* shown : menu.actions())
                qWarning() << "In the menu:" << shown->text() << "enabled" << shown->isEnabled();
            menu.close();
        }
        return true;
    });
    if (byKeys) {
        QVERIFY(tabTo(more));
        QTest::keyClick(more, Qt::Key_Space);
    } else {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(more);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("More tools"));
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QTRY_VERIFY_WITH_TIMEOUT(chooser.done() && !QApplication::activePopupWidget(), Patience);
    QVERIFY(chosen);
}

QTEST_MAIN(tst_AntiPassbackAreaTools)
#include "tst_AntiPassbackAreaTools.moc"
