// The system settings page and its system defaults tab as the operator meets
// them: opened from the Settings menu of the real main window over the
// in-process backend, its tools and key chords, the tab's rules typed into
// its fields, its saves read back from the store, the listening sockets and
// their warning following the simulated server, read-only for a reader and
// locked by another operator.
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"

#include "settings/SettingsPage.h"
#include "settings/SystemDefaultsTab.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "injection/InjectorHelper.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"
#include "widgets/EditorComponent.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IPasswordDialog.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/SettingsData.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using client::ModalMessageBox;
using Key = db::SettingsDataKey;
using Role = backend::DeviceGateway::ServerSocketRole;

namespace {

// A reference binds without reading the string, so it does not matter whether Clerk has already
// been constructed when this file's constants are set up. The clerk and the rival have full access
// to the settings, the reader read access and the outsider none.
const QString& Editor = fixtures::Clerk;
const QString Reader = QStringLiteral("reader");
const QString Rival = QStringLiteral("rival");
const QString Outsider = QStringLiteral("outsider");
// In milliseconds, so 20 seconds. It is the longest a wait may take, not a pause: a wait ends as
// soon as its condition holds.
constexpr int Patience = 20000;

// The fields a rule reads, by object name, with what the operator types.
using Typed = QMap<QString, QString>;

QString settingsKey()
{
    return common::Privilege::of<common::ISettingsPage>().getKey();
}

// Belongs to the running backend, so it may be used only between program.start() and
// program.stop().
backend::DeviceSimulator& simulator()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
}

// One lock stands for all the settings: the entity of type SettingsData with the number 1. The map
// is built anew at each call, and taking and releasing must name the same resource and lock type.
QMap<common::LockableResource, common::ResourceLockType> settingsLock()
{
    return {{{common::LockableResource::EntityKind, db::EntityType::SettingsData, 1}, common::ResourceLockType::Write}};
}

// A null parent gives null, so lookups can be chained over a page or tab that is not there. A name
// that is not found gives null as well.
template <typename T>
T* childOf(QWidget* parent, const QString& name)
{
    return parent ? parent->findChild<T*>(name) : nullptr;
}

// Null for a null tab, which cleanup() and openTab() rely on.
client::EditorComponent* editorOf(client::SystemDefaultsTab* tab)
{
    return childOf<client::EditorComponent>(tab, QStringLiteral("editorComponent"));
}

// False for a missing button or one that stays disabled beyond Patience. The wait is needed
// because click() does nothing on a disabled button, and the case would then go on as if it had
// been pressed.
bool click(QAbstractButton* button)
{
    if (!button || !QTest::qWaitFor([button] { return button->isEnabled(); }, Patience))
        return false;
    button->click();
    return true;
}

// True once the editor is open and the tab has no task pending. Cases still wait for showsStore()
// before they type, so that no late reload writes over their text.
bool startEditing(client::SystemDefaultsTab* tab)
{
    client::EditorComponent* editor = editorOf(tab);
    // Edit mode reloads what the lock now guards: typing waits for it.
    return editor && click(editor->findChild<QPushButton*>(QStringLiteral("editButton")))
        && QTest::qWaitFor([editor, tab] { return editor->isEditorOpen() && !tab->getHasPendingManagedTask(); },
                           Patience);
}

// Replaces the text and ends the editing, as Return does, once the field
// takes input: a reload holds the tab until it has shown what it brought.
void type(QWidget* field, const QString& text)
{
    QTRY_VERIFY_WITH_TIMEOUT(field->isEnabled(), Patience);
    // A spin box is no QLineEdit itself, so the line edit inside it gets the keys.
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (!edit)
        edit = field->findChild<QLineEdit*>();
    edit->selectAll();
    // The Backspace is what makes an empty text work: with "" the next line presses no key, and
    // the selected text would stay.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    // Raised by hand for a spin box, so the tab is told that the editing ended whatever the box
    // makes of a key sent to its inner field.
    if (auto* box = qobject_cast<QSpinBox*>(field))
        emit box->editingFinished();
}

// Skipping the empty parts turns an empty view into no lines rather than one empty line.
QStringList lines(QTextBrowser* view)
{
    return view->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList controllerLines(QTextBrowser* view)
{
    return lines(view).filter(QStringLiteral("[Controller]"));
}

} // namespace

// One backend and its store serve all the cases, while the main window is closed between them. The
// exception is rules(), whose rows go on in the page that the row before left open, as long as
// that row passed. The member page tells init() and rules() whether there is such a page.
class tst_SettingsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensFromTheMenuWithTheSystemDefaultsTabFirst();
    void theOpenedFlagIsWrittenOnce();
    void chordsAddTheirButtonsOnce();
    void theSavedTabIsRestored();
    void aToolOpensOnceTheTabsChangesAreSettled();
    void rules_data();
    void rules();
    void aSaveStoresOnlyWhatTheOperatorChanged();
    void theSocketsFollowTheSavedPortAndAFailureShowsTheMark();
    void aReaderSeesNoEditBarNorToolsAndIsRefused();
    void theSocketsAreTheSettingsPagesToRead_data();
    void theSocketsAreTheSettingsPagesToRead();
    void theBackendRefusesWhatTheTabRefuses_data();
    void theBackendRefusesWhatTheTabRefuses();
    void anotherOperatorsLockIsNamed();

private:
    // Sets page as well, also when the tab does not load in time, so that cleanup() can still find
    // what was opened.
    client::SystemDefaultsTab* openTab(const QString& operatorName);
    QVariant storedValue(Key key);
    // The six typed fields show what the store holds: no reload is still to come.
    bool showsStore(client::SystemDefaultsTab* tab);
    // Writes the values as another workstation would: straight to the store.
    void storeValues(const QMap<Key, QVariant>& values);

    fixtures::ScreenFixture screens{{{settingsKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}}};
    // Built over screens, so it has to be declared after it and is destroyed before it.
    fixtures::ProgramScreens program{screens};
    // Looked at when the question is asked, so a case sets it just before the click that leads
    // there. Boxes without a Discard button are answered with OK.
    QMessageBox::StandardButton unsavedAnswer = QMessageBox::Cancel;
    // The unsaved changes' question takes unsavedAnswer.
    fixtures::AllMessageBoxAnswers questions{[this](const ModalMessageBox::Request& request) {
        return request.buttons.testFlag(QMessageBox::Discard) ? unsavedAnswer : QMessageBox::Ok;
    }};
    // Null while no page is open. It is cleared before the main window is closed, so that nothing
    // looks into a page that is gone.
    client::SettingsPage* page = nullptr;
};

void tst_SettingsPage::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    screens.addOperator(Reader, {{settingsKey(), int(db::AdminPrivilegeAccessLevel::ReadAccess)}});
    screens.addOperator(Rival, {{settingsKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}});
    screens.addOperator(Outsider, {});
    simulator().setServerAddresses({0x0a000002u, 0x0a00000au}); // 10.0.0.2, 10.0.0.10
}

void tst_SettingsPage::cleanupTestCase()
{
    program.stop();
}

// Every test starts from the defaults of what the tab shows.
void tst_SettingsPage::init()
{
    questions.asked.clear();
    // A further data row that finds a page still open keeps both the page and the stored values.
    // Only rules() leaves a page open, so the rows of the other data-driven cases each start from
    // the defaults.
    if (QTest::currentDataTag() && page)
        return;
    page = nullptr;
    // Closed before the defaults are written, so no open tab has to follow the change.
    program.closeMainWindow();
    QMap<Key, QVariant> defaults;
    // A setting that is not listed stays as the last case left it. SettingsPageOpened is not,
    // which is why its own case stores false first. A case that changes another key needs that key
    // here, or the cases after it start from the changed value.
    for (const Key key : {Key::ControllerIpPoolFrom, Key::ControllerIpPoolTo, Key::ControllerNetmask,
                          Key::ControllerGateway, Key::ControllerUdpPort, Key::ServerUdpPort, Key::ServerTcpPort,
                          Key::TerminalUdpPort, Key::TerminalServerUdpPort, Key::NameDisplayFormat,
                          Key::EnforceCardFormat, Key::DefaultCardDisplayFormat, Key::SystemDefault1})
        defaults.insert(key, db::getDefaultValue(key));
    storeValues(defaults);
}

void tst_SettingsPage::cleanup()
{
    // The rule cases share one page.
    if (QString::fromLatin1(QTest::currentTestFunction()) == QLatin1String("rules") && !QTest::currentTestFailed())
        return;
    // A case that failed while editing gives the settings' lock back first.
    auto* tabs = page ? childOf<QTabWidget>(page, QStringLiteral("tabWidget")) : nullptr;
    // Null when the first tab is no system defaults tab yet. The editor is then null too, and
    // nothing is reverted.
    auto* tab = tabs ? qobject_cast<client::SystemDefaultsTab*>(tabs->widget(0)) : nullptr;
    if (client::EditorComponent* editor = editorOf(tab); editor && editor->isEditorOpen()) {
        // Reverting leaves edit mode without a save, so what the failed case had typed does not
        // reach the store.
        click(editor->findChild<QPushButton*>(QStringLiteral("revertButton")));
        (void)QTest::qWaitFor([editor] { return !editor->isEditorOpen(); }, Patience);
    }
    page = nullptr;
    program.closeMainWindow();
}

// Reads the rows of the store, not what a page or a service holds. A key without a row counts as
// its default, so the caller cannot tell the two apart.
QVariant tst_SettingsPage::storedValue(Key key)
{
    for (const auto& row : screens.stored<db::SettingsData>()) {
        if (row->getKey() == key)
            return backend::SettingsValueStore::decode(key, row->getValue());
    }
    return db::getDefaultValue(key);
}

bool tst_SettingsPage::showsStore(client::SystemDefaultsTab* tab)
{
    const auto address = [this](Key key) { return QHostAddress(quint32(storedValue(key).toInt())).toString(); };
    const auto text = [tab](const char* name) { return childOf<QLineEdit>(tab, QString::fromLatin1(name))->text(); };
    const auto port = [tab](const char* name) { return childOf<QSpinBox>(tab, QString::fromLatin1(name))->value(); };
    return text("ipPoolFromEdit") == address(Key::ControllerIpPoolFrom)
        && text("ipPoolToEdit") == address(Key::ControllerIpPoolTo)
        && text("netmaskEdit") == address(Key::ControllerNetmask)
        && text("gatewayEdit") == address(Key::ControllerGateway)
        && port("udpPortSpinBox") == storedValue(Key::ControllerUdpPort).toInt()
        && port("serverUdpPortSpinBox") == storedValue(Key::ServerUdpPort).toInt();
}

// Goes round the settings service, so neither an operator's rights nor the port rules are asked: a
// case can store 70000 as a port. The runtime's own entity cache is handed in along with its
// store, so that the running program can follow the change.
void tst_SettingsPage::storeValues(const QMap<Key, QVariant>& values)
{
    const auto runtime = client::InjectorHelper::getInstance()->get<backend::BackendRuntime>();
    backend::SettingsValueStore(runtime->store(), runtime->entityCache()).write(values);
}

client::SystemDefaultsTab* tst_SettingsPage::openTab(const QString& operatorName)
{
    page = program.openLoadedPage<client::SettingsPage>(operatorName, QStringLiteral("Settings"),
                                                        QStringLiteral("System settings"));
    if (!page)
        return nullptr;
    auto* tabs = childOf<QTabWidget>(page, QStringLiteral("tabWidget"));
    client::SystemDefaultsTab* tab = nullptr;
    // The first tab is looked up again on every try, since it may appear later than the page. It
    // counts as loaded once it is initialized and has its editor component.
    const bool loaded = QTest::qWaitFor(
        [&] {
            tab = tabs ? qobject_cast<client::SystemDefaultsTab*>(tabs->widget(0)) : nullptr;
            return tab && tab->isInitialized() && editorOf(tab);
        },
        Patience);
    return loaded ? tab : nullptr;
}

void tst_SettingsPage::opensFromTheMenuWithTheSystemDefaultsTabFirst()
{
    client::SystemDefaultsTab* tab = openTab(Editor);
    QVERIFY(tab);
    auto* tabs = childOf<QTabWidget>(page, QStringLiteral("tabWidget"));
    QCOMPARE(tabs->indexOf(tab), 0);
    QCOMPARE(tabs->tabBar()->accessibleTabName(0), QStringLiteral("System defaults"));
    // Read-only until edited; the tool buttons of a full-access operator.
    QVERIFY(!childOf<QWidget>(tab, QStringLiteral("communicationSettingsPanel"))->isEnabled());
    QVERIFY(fixtures::pageButton(page, QStringLiteral("controller password")));
    QVERIFY(fixtures::pageButton(page, QStringLiteral("sync time")));
    QVERIFY(fixtures::pageButton(page, QStringLiteral("smtp settings")));
    // This button appears only after a key chord, even for an operator with full access.
    QVERIFY(!fixtures::pageButton(page, QStringLiteral("benchmark test")));
    // These are the defaults that init() has just written, so a changed default has to be changed
    // here too.
    QCOMPARE(childOf<QLineEdit>(tab, QStringLiteral("ipPoolFromEdit"))->text(), QStringLiteral("192.168.1.100"));
    QCOMPARE(childOf<QLineEdit>(tab, QStringLiteral("gatewayEdit"))->text(), QStringLiteral("192.168.1.1"));
    QCOMPARE(childOf<QSpinBox>(tab, QStringLiteral("serverUdpPortSpinBox"))->value(), 5001);
    // The hidden fields are there, filled, and stay hidden.
    for (const char* hidden : {"tcpPortSpinBox", "terminalPortFrame", "serverSettingsPanel"})
        QVERIFY2(!childOf<QWidget>(tab, hidden)->isVisibleTo(tab), hidden);
    // The terminals' server port is hidden but still loaded. The rule about equal ports compares
    // with this 5004.
    QCOMPARE(childOf<QSpinBox>(tab, QStringLiteral("terminalServerUdpPortSpinBox"))->value(), 5004);
    QCOMPARE(childOf<QLabel>(tab, QStringLiteral("ipPoolFromLabel"))->text(),
             QStringLiteral("Controller IP pool from"));
    takeScreenPicture(page->window(), QStringLiteral("system_defaults_tab"));
}

void tst_SettingsPage::theOpenedFlagIsWrittenOnce()
{
    // Every page opened by an earlier case may have raised the flag, and init() does not lower it.
    storeValues({{Key::SettingsPageOpened, false}});
    int written = 0;
    // Counts the announced changes of this one key. A write repeated with the same value would not
    // show in the stored value.
    const auto connection =
        connect(facade<common::ISettingsService>()->getMeta(), &common::details::ISettingsServiceMeta::valueChanged,
                this, [&written](db::SettingsDataKey key, const QVariant&) {
                    if (key == Key::SettingsPageOpened)
                        ++written;
                });
    // The handler writes to a local variable, so it must be cut off when the case ends, also when
    // a check returns early.
    const auto disconnect = qScopeGuard([&] { QObject::disconnect(connection); });
    // The menu's click and its item's each build a page: each sees false.
    QVERIFY(openTab(Editor));
    QTRY_COMPARE_WITH_TIMEOUT(storedValue(Key::SettingsPageOpened), QVariant(true), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(written >= 1, Patience);
    // Lets a second page's write arrive, so that first holds the settled count and not the first
    // of two.
    QTest::qWait(200);
    const int first = written;
    program.closeMainWindow();
    // The next session's cache holds true: nothing is sent again.
    QVERIFY(openTab(Editor));
    // That nothing is sent can only be shown by waiting a while, and 200 ms is the time given.
    QTest::qWait(200);
    QCOMPARE(written, first);
    QCOMPARE(storedValue(Key::SettingsPageOpened), QVariant(true));
}

void tst_SettingsPage::chordsAddTheirButtonsOnce()
{
    QVERIFY(openTab(Editor));
    QWidget* window = page->window();
    window->show();
    // Key chords are heard only in the active window, so the window is shown, activated and waited
    // for.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Three keys one after the other, each with Ctrl and Shift held.
    const auto chord = [this](Qt::Key first, Qt::Key second, Qt::Key third) {
        for (const Qt::Key key : {first, second, third})
            QTest::keyClick(page, key, Qt::ControlModifier | Qt::ShiftModifier);
    };
    // Goes by the text of each button's default action and passes over buttons that have none.
    // Counting is needed because looking up a single button would not show a second one.
    const auto count = [this](const QString& text) {
        int found = 0;
        for (auto* button : page->findChildren<QToolButton*>()) {
            if (button->defaultAction() && button->defaultAction()->text() == text)
                ++found;
        }
        return found;
    };
    // Each chord is pressed twice, and the counts below must still be 1.
    for (int twice = 0; twice < 2; ++twice) {
        chord(Qt::Key_T, Qt::Key_S, Qt::Key_T);
        chord(Qt::Key_B, Qt::Key_N, Qt::Key_C);
    }
    QTRY_VERIFY_WITH_TIMEOUT(fixtures::pageButton(page, QStringLiteral("benchmark test")), Patience);
    QCOMPARE(count(QStringLiteral("benchmark test")), 1);
    QCOMPARE(count(QStringLiteral("stress test")), 1);
    QCOMPARE(count(QStringLiteral("benchmark settings")), 1);

    // The settings popup switches the bases' timing for the process.
    const bool before = client::TabBase::BenchmarkLoad;
    // The switch is static and would stay turned for the cases that follow. The guard puts it back
    // also when a check fails.
    const auto restore = qScopeGuard([before] { client::TabBase::BenchmarkLoad = before; });
    QVERIFY(click(fixtures::pageButton(page, QStringLiteral("benchmark settings"))));
    QCheckBox* tabLoad = nullptr;
    // All widgets of the application are searched, since the popup need not be a child of the
    // page. The box is known by its text.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (auto* box : QApplication::allWidgets()) {
                auto* check = qobject_cast<QCheckBox*>(box);
                if (check && check->text() == QStringLiteral("Benchmark tab load"))
                    tabLoad = check;
            }
            return tabLoad != nullptr;
        }(),
        Patience);
    QCOMPARE(tabLoad->isChecked(), before);
    tabLoad->click();
    QCOMPARE(client::TabBase::BenchmarkLoad, !before);
}

void tst_SettingsPage::theSavedTabIsRestored()
{
    QVERIFY(openTab(Editor));
    auto* tabs = childOf<QTabWidget>(page, QStringLiteral("tabWidget"));
    // The last tab, so that the restored index differs from the 0 a new page would start with.
    const int last = tabs->count() - 1;
    tabs->setCurrentIndex(last);
    const db::SavedPage saved = page->serialize();
    QCOMPARE(saved.getCurrentTab(), std::optional<int>(last));

    // A second page built from the saved state beside the open one. The variable keeps it for as
    // long as its tabs are compared.
    const auto again =
        client::UIFactory::createPage<common::ISettingsPage>(saved, std::make_tuple(QMap<QString, QVariant>()));
    QVERIFY(again);
    QTRY_VERIFY_WITH_TIMEOUT(again->isInitialized(), Patience);
    auto* restored = childOf<QTabWidget>(again->widget(), QStringLiteral("tabWidget"));
    QVERIFY(restored);
    QCOMPARE(restored->count(), tabs->count());
    QCOMPARE(restored->currentIndex(), last);
}

// Cancel in the unsaved-changes question opens nothing; Discard reverts the
// tab first. The tool's dialog is modal, under the page's title.
void tst_SettingsPage::aToolOpensOnceTheTabsChangesAreSettled()
{
    // Both answers are tried on the same unsaved change: the port goes from 5001 to 6101 in the
    // form, is still 6101 after Cancel and is 5001 again after Discard.
    client::SystemDefaultsTab* tab = openTab(Editor);
    QVERIFY(tab);
    QVERIFY(startEditing(tab));
    QTRY_VERIFY_WITH_TIMEOUT(showsStore(tab), Patience);
    auto* port = childOf<QSpinBox>(tab, QStringLiteral("serverUdpPortSpinBox"));
    type(port, QStringLiteral("6101"));
    QToolButton* tool = fixtures::pageButton(page, QStringLiteral("controller password"));
    QVERIFY(tool);

    unsavedAnswer = QMessageBox::Cancel;
    QVERIFY(click(tool));
    QTRY_COMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().text,
             QStringLiteral("There are unsaved changes on tab 'System defaults'. Would you "
                            "like to save them before continuing?"));
    // Gives a dialog that should not come the time to appear before its absence is checked.
    QTest::qWait(200);
    QVERIFY(editorOf(tab)->isEditorOpen());
    QCOMPARE(port->value(), 6101);
    // Open dialogs are listed under the type of their interface, so the lookup needs no pointer to
    // the dialog.
    QVERIFY(!client::UIFactory::openedDialogs.contains(typeid(common::IPasswordDialog)));

    unsavedAnswer = QMessageBox::Discard;
    QString title;
    bool modal = false;
    // Arranged before the click, because the modal dialog holds the program until it is closed.
    // The step notes what is compared later and closes the dialog at once.
    inNextDialog<QDialog>([&](QDialog& dialog) {
        title = dialog.windowTitle();
        modal = dialog.isModal();
        dialog.reject();
    });
    QVERIFY(click(tool));
    QTRY_COMPARE_WITH_TIMEOUT(title, QStringLiteral("Password synchronization"), Patience);
    QVERIFY(modal);
    QTRY_VERIFY_WITH_TIMEOUT(!editorOf(tab)->isEditorOpen(), Patience);
    QCOMPARE(port->value(), 5001);
    // The typed 6101 never reached the store, so Discard has not saved on the way.
    QCOMPARE(storedValue(Key::ServerUdpPort), QVariant(5001));
}

// Each case types the fields it names over the defaults and saves: a
// message is what the validation label shows, nothing a save that stores
// what was typed. A focused field is held while the pool's order is checked.
void tst_SettingsPage::rules_data()
{
    // A map keyed by object name, so the fields are typed in the alphabetical order of their names
    // and not in the order a row lists them: gatewayEdit first, then the pool's start and end, the
    // mask, the server port and the controller port.
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("message");

    const QString udp = QStringLiteral("udpPortSpinBox");
    const QString server = QStringLiteral("serverUdpPortSpinBox");
    const QString from = QStringLiteral("ipPoolFromEdit");
    const QString to = QStringLiteral("ipPoolToEdit");
    const QString mask = QStringLiteral("netmaskEdit");
    const QString gateway = QStringLiteral("gatewayEdit");
    const QString badMask = QStringLiteral("Netmask must be a valid Netmask");
    const QString noPool = QStringLiteral("IP pool contains no valid IP addresses");

    // A port may lie between 1 and 65534. The rows here stand just outside on both sides, and the
    // saved rows further down stand on the limits themselves.
    QTest::newRow("controller port 0") << Typed{{udp, "0"}} << QString() << "Invalid Controller UDP port number";
    QTest::newRow("controller port 65535")
        << Typed{{udp, "65535"}} << QString() << "Invalid Controller UDP port number";
    QTest::newRow("server port 0") << Typed{{server, "0"}} << QString()
                                   << "Invalid Server UDP port number for controllers";
    QTest::newRow("server port 65535") << Typed{{server, "65535"}} << QString()
                                       << "Invalid Server UDP port number for controllers";
    // 5004 is the stored port for the terminals. Its field is hidden, so the operator can only
    // change the port for the controllers.
    QTest::newRow("server port equal to the terminals'")
        << Typed{{server, "5004"}} << QString() << "Server UDP ports cannot be the same for controller and terminal";
    QTest::newRow("pool from no address")
        << Typed{{from, "192.168.1"}} << QString() << "IP pool from must be a valid IPv4 address";
    // Four parts, but 256 is more than one part can hold. The row before has only three parts.
    QTest::newRow("pool to no address") << Typed{{to, "192.168.1.256"}} << QString()
                                        << "IP pool to must be a valid IPv4 address";
    // The pool would run from .200 down to .100. The two rows after it type the same pool, each
    // with another of its fields focused.
    QTest::newRow("pool reversed") << Typed{{from, "192.168.1.200"}, {to, "192.168.1.100"}} << QString() << noPool;
    QTest::newRow("pool reversed, pool to focused")
        << Typed{{from, "192.168.1.200"}, {to, "192.168.1.100"}} << to << noPool;
    QTest::newRow("pool reversed, pool from focused")
        << Typed{{from, "192.168.1.200"}, {to, "192.168.1.100"}} << from << noPool;
    QTest::newRow("pool beyond the mask") << Typed{{from, "192.168.1.10"}, {to, "192.168.2.10"}} << QString()
                                          << "IP address pool and subnet mask mismatch";
    // The ones of a mask must stand together from the left, and here the second part breaks them.
    // The next row has no ones at all.
    QTest::newRow("mask 255.0.255.0") << Typed{{mask, "255.0.255.0"}} << QString() << badMask;
    QTest::newRow("mask 0.0.0.0") << Typed{{mask, "0.0.0.0"}} << QString() << badMask;
    QTest::newRow("mask no address") << Typed{{mask, "255.255"}} << QString() << badMask;
    QTest::newRow("gateway no address") << Typed{{gateway, "300.1.1.1"}} << QString()
                                        << "Gateway must be a valid IPv4 address";
    QTest::newRow("gateway beyond the mask")
        << Typed{{gateway, "10.0.0.1"}} << QString() << "IP address and gateway mask mismatch";
    // Saved ones, last: each starts from what the one before stored.
    QTest::newRow("ports 1 and 65534") << Typed{{udp, "1"}, {server, "65534"}} << QString() << QString();
    QTest::newRow("ports 65534 and 1") << Typed{{udp, "65534"}, {server, "1"}} << QString() << QString();
    QTest::newRow("pool across a /16") << Typed{{from, "192.168.1.10"}, {to, "192.168.2.10"}, {mask, "255.255.0.0"}}
                                       << QString() << QString();
    // The narrowest mask leaves one address, so the pool's start, its end and the gateway all have
    // to be 192.168.1.50.
    QTest::newRow("mask 255.255.255.255")
        << Typed{{from, "192.168.1.50"}, {to, "192.168.1.50"}, {mask, "255.255.255.255"}, {gateway, "192.168.1.50"}}
        << QString() << QString();
    // An empty gateway is allowed and expected in the store as 0, whereas a text that is no
    // address is refused.
    QTest::newRow("empty gateway") << Typed{{gateway, ""}} << QString() << QString();
}

void tst_SettingsPage::rules()
{
    QFETCH(Typed, typed);
    QFETCH(QString, focused);
    QFETCH(QString, message);
    client::SystemDefaultsTab* tab = nullptr;
    // Goes on in the page of the row before. After a failed row cleanup() has closed it, page is
    // null, and the tab is opened anew.
    if (page)
        tab =
            qobject_cast<client::SystemDefaultsTab*>(childOf<QTabWidget>(page, QStringLiteral("tabWidget"))->widget(0));
    if (!tab) {
        tab = openTab(Editor);
        QVERIFY(tab);
        page->window()->show();
        QApplication::setActiveWindow(page->window());
        QVERIFY(QTest::qWaitForWindowActive(page->window()));
    }
    // The revert or save of the row before may still bring a reload, which would otherwise fall
    // into this row's typing.
    QTRY_VERIFY_WITH_TIMEOUT(!tab->getHasPendingManagedTask() && showsStore(tab), Patience);
    QVERIFY(startEditing(tab));
    // Entering edit mode reloads the form once more, so the typing waits a second time.
    QTRY_VERIFY_WITH_TIMEOUT(showsStore(tab), Patience);
    auto* label = childOf<QLabel>(tab, QStringLiteral("validationLabel"));
    for (auto it = typed.begin(); it != typed.end(); ++it)
        type(childOf<QWidget>(tab, it.key()), it.value());

    client::EditorComponent* editor = editorOf(tab);
    if (!focused.isEmpty()) {
        // The order waits while a pool field is edited, and is told once the focus leaves both.
        QWidget* field = childOf<QWidget>(tab, focused);
        // Whether a field has the focus can only be told in the active window, so it is activated
        // again after the typing.
        QApplication::setActiveWindow(page->window());
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // The signal comes from the pool's start while one of the pool's two fields still has the
        // focus, so the reversed order must not be reported yet.
        emit childOf<QLineEdit>(tab, QStringLiteral("ipPoolFromEdit"))->editingFinished();
        QVERIFY2(!label->isVisible() || label->text() != message, qPrintable(label->text()));
        // The gateway is neither end of the pool, so the focus has now left both.
        childOf<QWidget>(tab, QStringLiteral("gatewayEdit"))->setFocus();
        QTRY_VERIFY(!field->hasFocus());
        emit childOf<QLineEdit>(tab, focused)->editingFinished();
        QTRY_COMPARE(label->text(), message);
        // A save from the keyboard, the field still focused, is checked as typed.
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
    }
    // The form holds what was typed, not a reload's values.
    for (auto it = typed.begin(); it != typed.end(); ++it) {
        auto* field = childOf<QWidget>(tab, it.key());
        // The inner line edit of a spin box again, as in type(), so the text itself is compared
        // and not the number the box makes of it.
        auto* edit = qobject_cast<QLineEdit*>(field) ? qobject_cast<QLineEdit*>(field) : field->findChild<QLineEdit*>();
        QCOMPARE(edit->text(), it.value());
    }
    QVERIFY(click(editor->findChild<QPushButton*>(QStringLiteral("saveButton"))));
    if (!message.isEmpty()) {
        QTRY_COMPARE(label->text(), message);
        // Asked relative to the tab, so the answer does not depend on whether the window itself is
        // on screen.
        QVERIFY(label->isVisibleTo(tab));
        // A refused save keeps the editor open, and the revert below has to end the editing before
        // the next row can start it.
        QVERIFY(editor->isEditorOpen());
        QVERIFY(click(editor->findChild<QPushButton*>(QStringLiteral("revertButton"))));
        // The next case types once the reload has refilled the form.
        QTRY_VERIFY_WITH_TIMEOUT(!editor->isEditorOpen() && !tab->getHasPendingManagedTask(), Patience);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isEditorOpen(), Patience);
    const QMap<QString, Key> keys{
        {"udpPortSpinBox", Key::ControllerUdpPort},    {"serverUdpPortSpinBox", Key::ServerUdpPort},
        {"ipPoolFromEdit", Key::ControllerIpPoolFrom}, {"ipPoolToEdit", Key::ControllerIpPoolTo},
        {"netmaskEdit", Key::ControllerNetmask},       {"gatewayEdit", Key::ControllerGateway}};
    for (auto it = typed.begin(); it != typed.end(); ++it) {
        const Key key = keys.value(it.key());
        // The object names tell the kinds apart: those that end in "Edit" hold addresses, the spin
        // boxes hold port numbers.
        const bool isAddress = it.key().endsWith(QLatin1String("Edit"));
        // Addresses are expected in the signed form in which they are stored. The empty gateway
        // comes out as 0.
        const QVariant expected =
            !isAddress ? QVariant(it.value().toInt()) : QVariant(int(QHostAddress(it.value()).toIPv4Address()));
        QTRY_COMPARE_WITH_TIMEOUT(storedValue(key).toInt(), expected.toInt(), Patience);
    }
}

// Hidden, unmatched and clamped values stay as stored; a port saved here moves
// the simulated server's socket, and the tab lists it there.
void tst_SettingsPage::aSaveStoresOnlyWhatTheOperatorChanged()
{
    // 70000 is more than the highest port, 65535, so no port field can show it unchanged. A save
    // that wrote back what the fields show would therefore alter it, and the same goes for a
    // display format that matches no choice.
    storeValues({{Key::ServerTcpPort, 70000},
                 {Key::TerminalServerUdpPort, 0},
                 {Key::NameDisplayFormat, QStringLiteral("Nickname")},
                 {Key::SystemDefault1, 77}});
    client::SystemDefaultsTab* tab = openTab(Editor);
    QVERIFY(tab);
    QVERIFY(startEditing(tab));
    QTRY_VERIFY_WITH_TIMEOUT(showsStore(tab), Patience);
    // Another workstation changes the gateway meanwhile.
    storeValues({{Key::ControllerGateway, int(QHostAddress(QStringLiteral("192.168.1.254")).toIPv4Address())}});
    // The port and the check box below are the operator's only changes. The form still holds the
    // gateway it loaded before the other workstation's write.
    type(childOf<QWidget>(tab, QStringLiteral("serverUdpPortSpinBox")), QStringLiteral("6001"));
    childOf<QCheckBox>(tab, QStringLiteral("enforceCheckbox"))->click();
    client::EditorComponent* editor = editorOf(tab);
    QVERIFY(click(editor->findChild<QPushButton*>(QStringLiteral("saveButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isEditorOpen(), Patience);

    QTRY_COMPARE_WITH_TIMEOUT(storedValue(Key::ServerUdpPort), QVariant(6001), Patience);
    QCOMPARE(storedValue(Key::EnforceCardFormat), QVariant(true));
    // The four values stored at the start come back unchanged, although the tab that was saved has
    // fields for settings it does not show.
    QCOMPARE(storedValue(Key::ServerTcpPort), QVariant(70000));
    QCOMPARE(storedValue(Key::TerminalServerUdpPort), QVariant(0));
    QCOMPARE(storedValue(Key::NameDisplayFormat), QVariant(QStringLiteral("Nickname")));
    QCOMPARE(storedValue(Key::SystemDefault1), QVariant(77));
    QCOMPARE(storedValue(Key::ControllerGateway),
             QVariant(int(QHostAddress(QStringLiteral("192.168.1.254")).toIPv4Address())));

    QTRY_COMPARE_WITH_TIMEOUT(simulator().portOf(Role::ControllerUdp), quint16(6001), Patience);
    auto* sockets = childOf<QTextBrowser>(tab, QStringLiteral("tbListeningSockets"));
    // The lines are in text order, so 5002 stands before 6001 at each address. The TCP line is
    // still 5002 although 70000 is stored for it.
    QTRY_COMPARE_WITH_TIMEOUT(controllerLines(sockets),
                              (QStringList{"[Controller] 10.0.0.10:5002", "[Controller] 10.0.0.10:6001",
                                           "[Controller] 10.0.0.2:5002", "[Controller] 10.0.0.2:6001"}),
                              Patience);
}

void tst_SettingsPage::theSocketsFollowTheSavedPortAndAFailureShowsTheMark()
{
    client::SystemDefaultsTab* tab = openTab(Editor);
    QVERIFY(tab);
    auto* sockets = childOf<QTextBrowser>(tab, QStringLiteral("tbListeningSockets"));
    // In text order: 10.0.0.10 before 10.0.0.2; UDP (5001) and TCP (5002).
    QTRY_COMPARE_WITH_TIMEOUT(controllerLines(sockets),
                              (QStringList{"[Controller] 10.0.0.10:5001", "[Controller] 10.0.0.10:5002",
                                           "[Controller] 10.0.0.2:5001", "[Controller] 10.0.0.2:5002"}),
                              Patience);
    // Every controller line before every terminal line.
    QTRY_VERIFY_WITH_TIMEOUT(lines(sockets).size() > 4, Patience);
    // The first four lines are two addresses times two controller sockets. From the fifth on,
    // filtering for terminals must not take a line away.
    QCOMPARE(lines(sockets).mid(4).filter(QStringLiteral("[Terminal] ")), lines(sockets).mid(4));
    QCOMPARE(lines(sockets).mid(0, 4), controllerLines(sockets));

    // Saved elsewhere: the socket moves, the view follows without a reload.
    storeValues({{Key::ServerUdpPort, 5101}});
    // The moved port also changes places: 5001 stood before 5002, and 5101 stands after it.
    QTRY_COMPARE_WITH_TIMEOUT(controllerLines(sockets),
                              (QStringList{"[Controller] 10.0.0.10:5002", "[Controller] 10.0.0.10:5101",
                                           "[Controller] 10.0.0.2:5002", "[Controller] 10.0.0.2:5101"}),
                              Patience);

    QWidget* mark = childOf<QWidget>(tab, QStringLiteral("serverSocketErrorWrapper"));
    QVERIFY(!mark->isVisibleTo(tab));
    // Addressed by the port number, so this has to be the port saved above and no longer 5001.
    simulator().setServerSocketListening(5101, false);
    // The simulator is shared by all the cases. If a check below returns early, the socket is
    // still set to listen again.
    const auto heal = qScopeGuard([] { simulator().setServerSocketListening(5101, true); });
    QTRY_VERIFY_WITH_TIMEOUT(mark->isVisibleTo(tab), Patience);
    // A failing socket listens on nothing.
    QTRY_COMPARE_WITH_TIMEOUT(controllerLines(sockets),
                              (QStringList{"[Controller] 10.0.0.10:5002", "[Controller] 10.0.0.2:5002"}), Patience);
    simulator().setServerSocketListening(5101, true);
    // The mark goes by itself once the socket listens again, without a reload of the tab.
    QTRY_VERIFY_WITH_TIMEOUT(!mark->isVisibleTo(tab), Patience);
}

void tst_SettingsPage::aReaderSeesNoEditBarNorToolsAndIsRefused()
{
    client::SystemDefaultsTab* tab = openTab(Reader);
    QVERIFY(tab);
    QVERIFY(editorOf(tab)->isHidden());
    for (const char* tool : {"controller password", "sync time", "smtp settings"})
        QVERIFY2(!fixtures::pageButton(page, QString::fromLatin1(tool)), tool);
    QVERIFY(!childOf<QWidget>(tab, QStringLiteral("communicationSettingsPanel"))->isEnabled());

    // What the reader might send anyway is refused, and nothing changes.
    const auto reader = fixtures::ScreenFixture::openSession(Reader);
    const auto settings = facade<common::ISettingsService>();
    // The second set puts the flag a reader may write beside a setting he may not. It is refused
    // as a whole: the allowed key does not carry the other one with it.
    for (const auto& values :
         QList<QMap<Key, QVariant>>{{{Key::ServerUdpPort, 6100}},
                                    {{Key::ControllerIpPoolFrom, 1}, {Key::SettingsPageOpened, true}},
                                    {{Key::EnforceCardFormat, true}}})
        QVERIFY2(!failureOf(settings->setValues(values, reader->getCallerContext(), false)).isEmpty(),
                 qPrintable(QString::number(int(values.firstKey()))));
    // Still the defaults from init(), not the 6100 and the checked card format that were sent.
    QCOMPARE(storedValue(Key::ServerUdpPort), QVariant(5001));
    QCOMPARE(storedValue(Key::EnforceCardFormat), QVariant(false));
    // The flag the page raises is the reader's to write.
    QCOMPARE(failureOf(settings->setValues({{Key::SettingsPageOpened, true}}, reader->getCallerContext(), false)),
             QString());
}

void tst_SettingsPage::theSocketsAreTheSettingsPagesToRead_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<bool>("listed");
    // Whether the list of sockets may be read. The rows cover the three levels an operator can
    // have here, and read access is enough.
    QTest::newRow("full access") << Editor << true;
    QTest::newRow("read access") << Reader << true;
    QTest::newRow("no access") << Outsider << false;
}

// The failing sockets stay every operator's to ask: the main window warns all.
void tst_SettingsPage::theSocketsAreTheSettingsPagesToRead()
{
    QFETCH(QString, operatorName);
    QFETCH(bool, listed);
    // The log-in by itself hands the facades to the operator. Neither call below names a caller.
    fixtures::ScreenFixture::openSession(operatorName);
    const auto api = facade<common::ISettingsAPIService>();
    // Compared with the row's flag, so one line covers both the answer that is given and the
    // refusal.
    QCOMPARE(failureOf(api->getListeningSockets()).isEmpty(), listed);
    QCOMPARE(failureOf(api->isServerSocketListening()), QString());
}

void tst_SettingsPage::theBackendRefusesWhatTheTabRefuses_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("stored");
    // The signed number an address is stored as, so that the value sent can be compared directly
    // with the value read back.
    const auto address = [](const char* text) {
        return QVariant(int(QHostAddress(QString::fromLatin1(text)).toIPv4Address()));
    };
    // The same limits as in rules_data(), one value at a time. When the tab's rules change, both
    // lists have to change with them.
    QTest::newRow("controller port 0") << int(Key::ControllerUdpPort) << QVariant(0) << false;
    QTest::newRow("controller port 65535") << int(Key::ControllerUdpPort) << QVariant(65535) << false;
    QTest::newRow("controller port 65534") << int(Key::ControllerUdpPort) << QVariant(65534) << true;
    QTest::newRow("server port 0") << int(Key::ServerUdpPort) << QVariant(0) << false;
    QTest::newRow("server port 1") << int(Key::ServerUdpPort) << QVariant(1) << true;
    QTest::newRow("mask 255.0.255.0") << int(Key::ControllerNetmask) << address("255.0.255.0") << false;
    QTest::newRow("mask 0.0.0.0") << int(Key::ControllerNetmask) << address("0.0.0.0") << false;
    QTest::newRow("mask 255.255.255.255") << int(Key::ControllerNetmask) << address("255.255.255.255") << true;
}

// A caller that skips the tab's rules gets the same answer from the backend.
void tst_SettingsPage::theBackendRefusesWhatTheTabRefuses()
{
    QFETCH(int, key);
    QFETCH(QVariant, value);
    QFETCH(bool, stored);
    // The session is kept for its caller context, and the values are sent with full access, so a
    // refusal comes from the value and not from missing rights.
    const auto editor = fixtures::ScreenFixture::openSession(Editor);
    const QString failure = failureOf(
        facade<common::ISettingsService>()->setValues({{Key(key), value}}, editor->getCallerContext(), false));
    QCOMPARE(failure.isEmpty(), stored);
    // The store holds the value exactly when it was accepted. This works because init() restores
    // the defaults before each row, and it requires that a refused value is never the default
    // itself.
    QCOMPARE(storedValue(Key(key)) == value, stored);
}

void tst_SettingsPage::anotherOperatorsLockIsNamed()
{
    const auto rival = fixtures::ScreenFixture::openSession(Rival)->getCallerContext();
    const auto locks = facade<common::IResourceLockService>();
    // Taken before the clerk's page is opened, so his edit button meets a lock that is already
    // held.
    QVERIFY(resultOf(locks->acquireLocks(settingsLock(), rival)));
    // Lets the lock go also when a check below returns early. The release is started without
    // waiting for its end.
    const auto release = qScopeGuard([&] { locks->releaseLocks(settingsLock(), rival)->runUnmanaged(); });

    client::SystemDefaultsTab* tab = openTab(Editor);
    QVERIFY(tab);
    client::EditorComponent* editor = editorOf(tab);
    // The button can be pressed in spite of the lock, and the refusal comes only as the answer to
    // it.
    QVERIFY(click(editor->findChild<QPushButton*>(QStringLiteral("editButton"))));
    // The name may be told in a message box, in the editor's status text or in its message. The
    // case accepts each of the three, so it does not depend on where the tab chooses to say it.
    const auto named = [&] {
        for (const auto& question : questions.asked) {
            if (question.text.contains(Rival))
                return true;
        }
        return editor->getStatusText().contains(Rival) || editor->getMessage().contains(Rival);
    };
    QVERIFY(QTest::qWaitFor(named, Patience));
    // Being told is not enough: the editor must have stayed closed and the fields disabled.
    QVERIFY(!editor->isEditorOpen());
    QVERIFY(!childOf<QWidget>(tab, QStringLiteral("communicationSettingsPanel"))->isEnabled());
}

// Supplies the main() that runs the slots in their declared order. The include after it is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_SettingsPage)
#include "tst_SettingsPage.moc"
