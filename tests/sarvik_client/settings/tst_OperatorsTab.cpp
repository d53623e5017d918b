// The operators tab as the operator meets it: the list, the in-place
// activation and deletion with their refusals, over the in-process backend
// on both databases; and, over a settings service whose answers the test
// sets, a refused save and bursts of change notifications.
#include "MessageBoxAnswers.h"
#include "OperatorScreens.h"
#include "ProgramScreens.h"
#include "SettingsTabHost.h"

#include "settings/OperatorsTab.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "ui/UIFactory.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ui/IOperatorsTab.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

using namespace sarvik;
using namespace operatorscreens;
using client::ModalMessageBox;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

const QString Temp = QStringLiteral("temp");
// The login is in column 1. Column 0 shows the full name, which is why the reload tests look for
// "Renamed" there.
constexpr int NameColumn = 1;
constexpr int ActiveColumn = 4;

} // namespace

// Each test opens its own tab through openTab() or openTabOnDoubles(), and cleanup() takes it down
// again. The fixture and the saved program binding last for the whole run, while init() puts back
// the answer, the recorded questions and the binding, so no test depends on what the one before it
// changed.
class tst_OperatorsTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void listActivateAndDelete();
    void refusalsByButton_data();
    void refusalsByButton();
    void aRefusedSaveIsToldAndReloads();
    void aBurstReloadsOnce();
    void anotherOperatorsLoginReloadsNothing();
    void aChangeDuringAReloadIsReadAfterIt();

private:
    client::OperatorsTab* openTab();
    // The tab over the doubles instead of the backend.
    client::OperatorsTab* openTabOnDoubles(bool selfListed = true);
    void select(const QStringList& logins);
    std::shared_ptr<db::Administrator> stored(const QString& login);

    // The clerk's rights are compared with this one page at full access. The "boss" and "chief"
    // operators in openTabOnDoubles() count as holding more only while nothing wider is granted
    // here.
    fixtures::ScreenFixture screens{{{pageKey(), int(Level::FullAccess)}}};
    std::unique_ptr<settingstabs::TabHost<common::IOperatorsTab>> host;
    std::shared_ptr<SettingsServiceDouble> service;
    std::shared_ptr<SignalsDouble> signalling;
    // The creator found in the bindings after registration. openTabOnDoubles() overwrites the
    // binding, and init() restores it from this copy.
    client::UIFactory::TabCreator programRow;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // The lambda reads the answer member when a question is put, so a test can change its reply
    // between two clicks.
    fixtures::AllMessageBoxAnswers questions{[this](const ModalMessageBox::Request&) { return answer; }};
};

void tst_OperatorsTab::initTestCase()
{
    screens.start();
    if (!screens.isStarted())
        return;
    fixtures::ProgramScreens::registerRows();
    settingstabs::bindHost<common::IOperatorsTab>();
    // Copied after the registrations above; taken earlier, it would not hold what they put there,
    // and init() would hand that to each test.
    programRow = client::UIFactory::tabBindings[typeid(common::IOperatorsTab)];
}

void tst_OperatorsTab::cleanupTestCase()
{
    fixtures::ProgramScreens::clearRows();
    screens.stop();
}

void tst_OperatorsTab::init()
{
    questions.asked.clear();
    answer = QMessageBox::Yes;
    client::UIFactory::tabBindings[typeid(common::IOperatorsTab)] = programRow;
}

// The host goes first because its tab works with the service and the signals. The short wait runs
// the event loop, so posted events and deferred deletions are dealt with before the next test
// opens a tab.
void tst_OperatorsTab::cleanup()
{
    host.reset();
    service.reset();
    signalling.reset();
    QTest::qWait(20);
}

// The operator is switched before the host is opened, so the tab is already created on the clerk's
// behalf. Returns null when there is no host or when the binding produced another tab type, which
// callers check with QVERIFY.
client::OperatorsTab* tst_OperatorsTab::openTab()
{
    screens.actAs(screens.clerk);
    host = settingstabs::openHost<common::IOperatorsTab>();
    return host ? dynamic_cast<client::OperatorsTab*>(host->tab()) : nullptr;
}

// The order of the admin() calls matters as well as the ids: the reload tests reach "temp" (id 3)
// as admins.at(2) and "admin" (id 4) as admins.last(). An operator added after "admin" or before
// "temp" would make them change one record and announce another.
client::OperatorsTab* tst_OperatorsTab::openTabOnDoubles(bool selfListed)
{
    service = std::make_shared<SettingsServiceDouble>(screens.tasks());
    signalling = std::make_shared<SignalsDouble>(screens.tasks());
    auto adminsGroup = service->offered.group(1, QStringLiteral("[Administrators]"), true);
    auto clerks = service->offered.group(2, QStringLiteral("Clerks"));
    service->offered.admin(1, QStringLiteral("root"), clerks);
    // With selfListed false, id 2 stays in the list under another login, so only the clerk's own
    // record is missing and the number of rows is the same.
    service->offered.admin(2, selfListed ? fixtures::Clerk : QStringLiteral("other"), clerks);
    service->offered.admin(3, Temp, clerks);
    // Holding more than the clerk: the users page, or every privilege without being built in.
    auto bosses = service->offered.group(3, QStringLiteral("Bosses"));
    service->offered.privilege(1, bosses->getId(), pageKey(), Level::FullAccess);
    service->offered.privilege(2, bosses->getId(), QStringLiteral("IUsersAndDepartmentsPage"), Level::ReadAccess);
    service->offered.admin(5, QStringLiteral("boss"), bosses);
    service->offered.admin(6, QStringLiteral("chief"), service->offered.group(4, QStringLiteral("Chiefs"), true));
    service->offered.admin(4, QStringLiteral("admin"), adminsGroup);
    // Has to be replaced before openTab() runs, since the host gets its tab through this binding.
    // The two doubles are read from the members at creation, so the tab receives the ones made
    // above.
    client::UIFactory::tabBindings[typeid(common::IOperatorsTab)] = [this](common::ITabPageBase* page,
                                                                           const qorb::any&) {
        return new client::OperatorsTab(screens.bundle(), screens.tasks(), service, signalling, page);
    };
    return openTab();
}

// Control-clicks add rows to the selection one by one, and an empty list leaves nothing selected.
// Control-click toggles, so a login named twice would end up unselected. A login not in the view
// fails the test, but QVERIFY2 returns from this helper only and the caller runs on.
void tst_OperatorsTab::select(const QStringList& logins)
{
    auto* view = host->tab()->findChild<QTableView*>(QStringLiteral("tableView"));
    view->clearSelection();
    for (const QString& login : logins) {
        const QModelIndex index = rowWith(view, NameColumn, login);
        QVERIFY2(index.isValid(), qPrintable(login));
        clickRow(view, index, Qt::ControlModifier);
    }
}

// Goes through the stored operators on each call, so it can be polled in a QTRY loop. Null means
// that no operator has this login, which is how the deletion is recognised.
std::shared_ptr<db::Administrator> tst_OperatorsTab::stored(const QString& login)
{
    for (const auto& admin : screens.stored<db::Administrator>()) {
        if (admin->getUsername() == login)
            return admin;
    }
    return nullptr;
}

void tst_OperatorsTab::listActivateAndDelete()
{
    // Added only when absent, so a "temp" already in the store does not lead to a second one with
    // the same login.
    if (!stored(Temp))
        screens.addOperator(Temp, {});
    client::OperatorsTab* tab = openTab();
    QVERIFY(tab);
    auto* view = tab->findChild<QTableView*>(QStringLiteral("tableView"));
    QTRY_VERIFY_WITH_TIMEOUT(columnTexts(view, NameColumn).contains(Temp), Patience);
    QVERIFY(columnTexts(view, NameColumn).contains(fixtures::Clerk));

    select({Temp});
    // Looked up after the selection, because the button is found under the name of the action it
    // offers: "deactivate" for an active operator.
    QToolButton* activate = toolButton(tab, QStringLiteral("deactivate"));
    QVERIFY(activate);
    QVERIFY2(activate->isEnabled(), qPrintable(activate->toolTip()));
    activate->click();
    QTRY_VERIFY_WITH_TIMEOUT(!stored(Temp)->getIsActive(), Patience);
    // Compared without another wait, so the view has to show the new state by the time the store
    // holds it. The deleted row further down is given its own wait.
    QCOMPARE(rowWith(view, NameColumn, Temp).siblingAtColumn(ActiveColumn).data().toString(),
             QStringLiteral("Inactive"));

    select({Temp});
    QToolButton* remove = toolButton(tab, QStringLiteral("delete"));
    QVERIFY2(remove->isEnabled(), qPrintable(remove->toolTip()));
    answer = QMessageBox::No;
    remove->click();
    // Nothing is expected to happen here, so there is no condition to wait for. The pause gives a
    // delete started in spite of the "No" time to reach the store before the check.
    QTest::qWait(100);
    QVERIFY(stored(Temp));
    answer = QMessageBox::Yes;
    remove->click();
    QTRY_VERIFY_WITH_TIMEOUT(!stored(Temp), Patience);
    // The row goes once the delete's answer reaches the tab, after the store.
    QTRY_VERIFY_WITH_TIMEOUT(!rowWith(view, NameColumn, Temp).isValid(), Patience);
    // The title speaks of all operators even with a single one selected. It must be the last
    // question asked, so any further box after the confirmation would fail here.
    QCOMPARE(questions.asked.last().title, QStringLiteral("Delete all operators?"));
}

// An empty text stands for an enabled button, any other for the tooltip of a disabled one. One
// untouchable operator blocks the whole selection: "temp" alone can be deleted, but "temp"
// together with the clerk gives the self text for both buttons.
void tst_OperatorsTab::refusalsByButton_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("deletion");
    QTest::addColumn<QString>("activation");
    QTest::addColumn<bool>("selfListed");
    const QString self = QStringLiteral("Currently logged in operator cannot be deleted or disabled");
    const QString more = QStringLiteral("The selected operator cannot be deleted or activated/inactivated");
    QTest::newRow("nothing") << QStringList() << "No operators selected"
                             << "No operators selected" << true;
    QTest::newRow("self") << QStringList{fixtures::Clerk} << self << self << true;
    QTest::newRow("self among others") << QStringList{Temp, fixtures::Clerk} << self << self << true;
    // Id 1 is kept, but may be switched off by whoever holds as much.
    QTest::newRow("id 1") << QStringList{QStringLiteral("root")} << "The main admin cannot be deleted" << QString()
                          << true;
    // "[Administrators]" holds more than the clerk.
    QTest::newRow("a built-in administrator") << QStringList{QStringLiteral("admin")} << more << more << true;
    QTest::newRow("one of a group holding more") << QStringList{QStringLiteral("boss")} << more << more << true;
    QTest::newRow("one of another all-privileges group")
        << QStringList{QStringLiteral("chief")} << more << more << true;
    QTest::newRow("one holding more among others") << QStringList{Temp, QStringLiteral("boss")} << more << more << true;
    QTest::newRow("another clerk") << QStringList{Temp} << QString() << QString() << true;
    // Without its own record the tab cannot tell what the operator may touch.
    const QString unknown = QStringLiteral("The logged-in operator is not among the listed operators");
    // The same selection as "another clerk", where both buttons are enabled; only the absence of
    // the clerk's record turns them off.
    QTest::newRow("self not listed") << QStringList{Temp} << unknown << unknown << false;
}

void tst_OperatorsTab::refusalsByButton()
{
    QFETCH(QStringList, selected);
    QFETCH(QString, deletion);
    QFETCH(QString, activation);
    QFETCH(bool, selfListed);
    client::OperatorsTab* tab = openTabOnDoubles(selfListed);
    QVERIFY(tab);
    select(selected);
    // Folds state and tooltip into one string, so a single comparison covers both. The tooltip of
    // an enabled button is left out of it.
    const auto reason = [](QToolButton* button) { return button->isEnabled() ? QString() : button->toolTip(); };
    QCOMPARE(reason(toolButton(tab, QStringLiteral("delete"))), deletion);
    QToolButton* activate = toolButton(tab, QStringLiteral("deactivate"));
    if (!activate)
        activate = toolButton(tab, QStringLiteral("activate"));
    QCOMPARE(reason(activate), activation);
    // Editing depends on the number selected alone, not on rights: the clerk's own row or "boss"
    // can be edited, while two rows or none give the refusal.
    QCOMPARE(reason(toolButton(tab, QStringLiteral("edit"))),
             selected.size() == 1 ? QString() : QStringLiteral("No exactly one operator selected"));
}

// The refused change is not left on screen as if it were stored.
void tst_OperatorsTab::aRefusedSaveIsToldAndReloads()
{
    client::OperatorsTab* tab = openTabOnDoubles();
    QVERIFY(tab);
    auto* view = tab->findChild<QTableView*>(QStringLiteral("tableView"));
    // Set once the tab is open, so it concerns the delete and not the opening. The confirmation is
    // answered with the "Yes" from init(), which lets the delete get as far as the service.
    service->refusal = QStringLiteral("The last operator holding every privilege stays");
    const int loadsBefore = service->loads;
    select({Temp});
    toolButton(tab, QStringLiteral("delete"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(int(service->saves), 1, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(service->loads > loadsBefore, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(rowWith(view, NameColumn, Temp).isValid(), Patience);
    QStringList told;
    // The recorded boxes include the delete confirmation as well as the refusal, so all texts are
    // searched instead of relying on a position.
    for (const auto& request : questions.asked)
        told << request.text;
    QVERIFY2(told.join(QLatin1Char('\n')).contains(service->refusal), qPrintable(told.join(QLatin1Char('\n'))));
}

void tst_OperatorsTab::aBurstReloadsOnce()
{
    QVERIFY(openTabOnDoubles());
    // A change told before the tab has subscribed would reach nobody, and the wait for a load
    // below would time out.
    QTRY_VERIFY_WITH_TIMEOUT(!signalling->callbacks.isEmpty(), Patience);
    service->offered.admins.at(2)->setFullName(QStringLiteral("Renamed"));
    const int before = service->loads;
    for (int i = 0; i < 5; ++i)
        signalling->tell({3});
    QTRY_VERIFY_WITH_TIMEOUT(service->loads > before, Patience);
    // Leaves time for surplus loads to show up. Five loads for the five notifications would fail
    // the check below; one or two pass.
    QTest::qWait(300);
    // One for the burst, and at most one more for what was told while it ran.
    QVERIFY2(service->loads - before <= 2, qPrintable(QString::number(service->loads - before)));
    auto* view = host->tab()->findChild<QTableView*>(QStringLiteral("tableView"));
    QVERIFY(columnTexts(view, 0).contains(QStringLiteral("Renamed")));
}

void tst_OperatorsTab::anotherOperatorsLoginReloadsNothing()
{
    QVERIFY(openTabOnDoubles());
    QTRY_VERIFY_WITH_TIMEOUT(!signalling->callbacks.isEmpty(), Patience);
    select({Temp});
    auto* view = host->tab()->findChild<QTableView*>(QStringLiteral("tableView"));
    // Attached after the selection and before the notification, so they count only what the
    // notification causes. The service is in fact read again, as the load count shows; what must
    // not happen is that rows are rebuilt, because that would lose the operator's selection.
    QSignalSpy resets(view->model(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(view->model(), &QAbstractItemModel::rowsRemoved);
    service->offered.admins.last()->setLastLogin(QDateTime::currentDateTimeUtc());
    const int before = service->loads;
    signalling->tell({4});
    QTRY_VERIFY_WITH_TIMEOUT(service->loads > before, Patience);
    // The load count rises when the service is asked, so the answer still needs time to reach the
    // model before the signals are counted.
    QTest::qWait(200);
    QCOMPARE(resets.count() + removed.count(), 0);
    QCOMPARE(view->selectionModel()->selectedRows(0).size(), 1);
}

// The tab's own reload counts as one: a change told while it runs is read once more after it, and only once.
void tst_OperatorsTab::aChangeDuringAReloadIsReadAfterIt()
{
    QVERIFY(openTabOnDoubles());
    auto* view = host->tab()->findChild<QTableView*>(QStringLiteral("tableView"));
    QTRY_VERIFY_WITH_TIMEOUT(columnTexts(view, NameColumn).contains(Temp), Patience);
    service->offered.admins.at(2)->setFullName(QStringLiteral("Renamed"));
    const int before = service->loads;
    // The notification follows without a return to the event loop, so it arrives while the reload
    // started here is still under way.
    host->tab()->revert();
    signalling->tell({3});
    QTRY_COMPARE_WITH_TIMEOUT(service->loads - before, 2, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(columnTexts(view, 0).contains(QStringLiteral("Renamed")), Patience);
    QTest::qWait(200);
    // Checked again after a pause because the wait above ends as soon as the count is 2: one load
    // for revert(), one for the notification. A third would only appear later.
    QCOMPARE(service->loads - before, 2);
}

QTEST_MAIN(tst_OperatorsTab)
#include "tst_OperatorsTab.moc"
