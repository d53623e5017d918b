// The controllers page, the discovery dialog and the replacement dialog as
// the operator meets them: opened from Settings > Controllers in the real
// main window over the in-process backend and its simulated controllers,
// driven by clicks, and judged by what reached the store, the simulated
// devices and the task list.
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"
#include "StubComponents.h"

#include "settings/ControllerReplaceDialog.h"
#include "settings/ControllersPage.h"
#include "settings/DiscoveryDialog.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/CustomRoles.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"
#include "session/TaskEntry.h"
#include "ui/UIFactory.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/DecoratedTableDelegate.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IControllerEditorDialog.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/ITypedDialogBase.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUCurrentStatusRelation.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/DeviceCommunicationStatus.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QtTest>

using namespace sarvik;
using client::ModalMessageBox;
using common::DataSet;
using Simulator = backend::DeviceSimulator;

namespace {

// A reference to the fixture's own operator name, so no copy is made. Reader and Rival are
// accounts this test adds itself in initTestCase.
const QString& Operator = fixtures::Clerk;
const QString Reader = QStringLiteral("reader");
const QString Rival = QStringLiteral("rival");
// Upper limit in milliseconds for one wait. The waits end as soon as their condition holds, so the
// large value costs time only when something fails.
constexpr int Patience = 20000;

// The privilege key is derived from the page's interface type. The fixture's own rights and the
// rights of the two added operators all go through it, so they speak of the same privilege.
QString pageKey()
{
    return common::Privilege::of<common::IControllersPage>().getKey();
}

quint32 ip(const char* text)
{
    return QHostAddress(QString::fromLatin1(text)).toIPv4Address();
}

// Looks the simulator up through the injector on each call and keeps nothing between calls. The
// backend runtime has to be up, which is why initTestCase plugs in devices only after
// program.start().
Simulator& simulator()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
}

std::shared_ptr<client::core::ITaskRegistry> registry()
{
    return client::InjectorHelper::getInstance()->get<client::core::ITaskRegistry>();
}

// A controller on the simulated network.
void plugIn(const QString& serial, const char* address, bool locked = false)
{
    Simulator::NetworkController device;
    device.status.info.serial = serial;
    // MAC and type follow from the serial: "VX-0B02" gives 00:11:22:33:02:01 and type "VX". The
    // last two characters therefore have to be hex digits, and the first two have to be the type
    // the replacement dialog compares.
    device.status.info.mac = QStringLiteral("00:11:22:33:") + serial.right(2) + QStringLiteral(":01");
    device.status.info.type = serial.left(2);
    device.status.info.firmwareVersion = QStringLiteral("2.1");
    device.status.info.hardwareVersion = QStringLiteral("1.3");
    // The 4000 matches the UDP port storeController gives a stored controller, so a device and its
    // record agree on it.
    device.status.info.network = {QHostAddress(QString::fromLatin1(address)), QHostAddress(QStringLiteral("255.0.0.0")),
                                  QHostAddress(QStringLiteral("10.0.0.1")), 4000};
    device.status.info.locked = locked;
    // Tests that need a device to misbehave copy it from networkController(), change the copy and
    // add it again under the same serial.
    simulator().addController(device);
}

// The registry's entries named so, once each has ended: whether it succeeded.
QList<bool> outcomesOf(const QString& name)
{
    // Results come in registry order, one for each entry of that name. An empty list means either
    // that no entry has the name or that one did not end in time, so comparing with a list such as
    // {true} fails in both cases.
    QList<bool> outcomes;
    for (const auto& entry : registry()->getTasks()) {
        if (entry->getTaskName() != name)
            continue;
        // Waits in the event loop, so the task's own signals are still handled meanwhile. The
        // limit applies to each entry, not to the whole list.
        if (!QTest::qWaitFor([&] { return entry->getTask()->isEnded(); }, Patience))
            return {};
        outcomes << entry->isSuccessful();
    }
    return outcomes;
}

// Keeps the registry's order and its duplicates: callers count repeated names and take the last
// two entries as the newest.
QStringList taskNames()
{
    QStringList names;
    for (const auto& entry : registry()->getTasks())
        names << entry->getTaskName();
    return names;
}

// Relies on the dialog naming its button box "buttonBox"; the discovery and the replacement dialog
// both do.
QPushButton* button(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
}

// The page and both dialogs call their table "tableView", so one lookup serves them all. Pass the
// dialog itself, not the main window, to get the dialog's table.
QTableView* tableOf(QWidget& widget)
{
    return widget.findChild<QTableView*>(QStringLiteral("tableView"));
}

// The view row whose column reads the text, or -1.
int rowOf(QTableView* view, int column, const QString& text)
{
    // Compares the displayed text exactly and returns the first match. Reloads can move rows, so
    // callers look the row up again instead of keeping the number. An index built from -1 is
    // invalid and reads as empty text.
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (view->model()->index(row, column).data().toString() == text)
            return row;
    }
    return -1;
}

// Texts in the order the view's model lists them, which lets a test check sorting as well as
// content.
QStringList columnTexts(QTableView* view, int column)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, column).data().toString();
    return texts;
}

// Stands in for the controller editor: remembers how it was opened and
// closes as soon as it shows.
class EditorStand
    : public QDialog,
      public stubs::Unchanged<
          common::ITypedDialogBase<common::IControllerEditorDialog, common::details::IControllerEditorDialogMeta>>
{
public:
    explicit EditorStand(QMap<QString, QVariant> arguments) : arguments(std::move(arguments)) {}

    // The signal is sent from the event loop rather than from inside this call, so whoever
    // connects after initialize() returns still receives it. With this object as the timer's
    // context, nothing fires once the dialog is gone.
    void initialize() override
    {
        QTimer::singleShot(0, this, [this] { emit signalObject()->initializationFinished(); });
    }
    QDialog* dialog() override { return this; }
    void setWindowFocus() override {}

    // Arguments and window title of each showing, in order. It is static because the dialogs have
    // closed by the time the test looks, and for the same reason the test has to clear it before
    // use.
    static inline QList<QPair<QMap<QString, QVariant>, QString>> opened;
    const QMap<QString, QVariant> arguments;

protected:
    // The title is read here and not in the constructor: this class sets none, so what is recorded
    // is the title given by the code that opened it.
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        opened << qMakePair(arguments, windowTitle());
        // Rejecting from a zero timer lets the show event finish first; the dialog then closes on
        // the next turn of the event loop.
        QTimer::singleShot(0, this, [this] { reject(); });
    }
};

} // namespace

// Qt Test runs the slots in the order declared here, and they share one store, one simulated
// network and one task list. The order matters: "Hall" is stored by the reboot test and removed by
// the delete test, the discovery test counts the devices plugged in so far, and "Planned" and
// "Odd" lose their original serials in replacementsReachTheStore, so tests that need them as they
// were come before it.
class tst_ControllersPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void listsTheControllersWithTheirProblems();
    void toolBarFollowsTheSelection();
    void changesElsewhereReachThePage();
    void newAndEditOpenTheEditor();
    void readerGetsOnlyTestAndDatasheet();
    void discoveryRegistersTheTickedControllers();
    void failedInitialisationIsShown();
    void theAddressPoolLimitsRegistration();
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // for each row, with init() and cleanup() around each run.
    void resetWithUncollectedEventsAsksOnceThenForces_data();
    void resetWithUncollectedEventsAsksOnceThenForces();
    void failedUpgradeIsShown();
    void rebootAndCommunicationTestReachTheController();
    void aSilentControllerReadsOfflineWhereverItShows();
    void manualReplacementIsCheckedFirst_data();
    void manualReplacementIsCheckedFirst();
    void replacementsReachTheStore();
    void deleteReachesTheStore();
    void anotherOperatorsReplacementLockIsNamed();

private:
    client::ControllersPage* openPage(const QString& operatorName);
    // The controller's id; the status is linked as the backend links it.
    int storeController(const QString& name, const QString& serial, const std::function<void(db::ACU&)>& set = {});
    std::shared_ptr<db::ACU> storedBySerial(const QString& serial);
    QStringList storedSerials();
    bool select(client::ControllersPage& page, const QStringList& names);
    bool clickSmart(client::ControllersPage& page, int id);
    bool clickMore(client::ControllersPage& page, const QString& text);
    QStringList titles() const;

    // Holds the scenario file and deletes it when the test object goes, so it is declared before
    // the members that start and run the program.
    QTemporaryDir scenarioDir;
    // Has to stay above program, which is built from it: members are constructed in declaration
    // order and destroyed in reverse.
    fixtures::ScreenFixture screens{{{pageKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    QMap<int, int> statusIds; // controller id -> its state's
    // The reply to each modal question. The handler below reads it when a question is asked, so a
    // test can change it between two clicks, as deleteReachesTheStore does.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // Answers modal questions at once instead of leaving the test blocked in them, and records
    // them in asked, which titles() and the text checks read.
    fixtures::MessageBoxAnswers questions{[this](const ModalMessageBox::Request&) { return answer; }};
    // Records the non-modal message boxes separately, so a check that nothing was asked does not
    // trip over a mere notice.
    fixtures::AsyncMessageBoxAnswers notes;
};

// Builds the common starting point: an empty simulated network, two more operators, four stored
// controllers that each show another condition, and devices for two of them.
void tst_ControllersPage::initTestCase()
{
    // No demonstration network: the test plugs in the controllers it needs.
    QVERIFY(scenarioDir.isValid());
    QFile scenario(scenarioDir.filePath(QStringLiteral("network.json")));
    QVERIFY(scenario.open(QIODevice::WriteOnly));
    scenario.write(R"({"controllers": []})");
    // Closing flushes the text to disk; the backend would otherwise find an incomplete file.
    scenario.close();
    // Has to be set before program.start(), because the backend and its simulator come up there.
    qputenv("VEXA_SIM_SCENARIO", scenario.fileName().toLocal8Bit());
    program.start();
    // The steps below need the store and the simulator of a started program, so there is nothing
    // more to prepare without one.
    if (!screens.isStarted())
        return;
    screens.addOperator(Reader, {{pageKey(), int(db::AdminPrivilegeAccessLevel::ReadAccess)}});
    screens.addOperator(Rival, {{pageKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}});

    // The digest as lower-case hex. Gate gets this one and Lobby another text of the same length,
    // so that only Lobby shows the different-password problem.
    const QString emptyDigest = QString::fromLatin1(QCryptographicHash::hash({}, QCryptographicHash::Md5).toHex());
    storeController(QStringLiteral("Gate"), QStringLiteral("M2-0A01"), [&](db::ACU& acu) {
        acu.setIpAddress(int(ip("10.0.0.5")));
        acu.setLastKnownIpAddress(int(ip("10.0.0.7")));
        acu.setPasswordHash(emptyDigest);
    });
    storeController(QStringLiteral("Lobby"), QStringLiteral("VX-0B02"), [](db::ACU& acu) {
        acu.setIpAddress(int(ip("10.0.0.6")));
        acu.setLastKnownIpAddress(int(ip("10.0.0.8")));
        // Lobby's two addresses differ as well, but with a custom host the page gives no address
        // warning; the table test relies on that contrast.
        acu.setCustomHost(QStringLiteral("lobby.example"));
        acu.setPasswordHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
        // Makes Lobby the one controller of the four that "Upgrade firmware" applies to, and gives
        // its version cell the tooltip about new firmware.
        acu.setNeedsFirmwareUpgrade(true);
    });
    // A controller without a device: no serial, not active and not initialised. It shows "(Not
    // provided yet)" and is later replaced by a discovered device.
    storeController(QStringLiteral("Planned"), QString(), [](db::ACU& acu) {
        acu.setIsActive(false);
        acu.setIsInitialized(false);
    });
    // The serial is present but malformed, which reads "(Invalid)" instead of "(Not provided
    // yet)". Its address is what replacementsReachTheStore expects to find on the device that
    // takes its place.
    storeController(QStringLiteral("Odd"), QStringLiteral("not a serial"), [](db::ACU& acu) {
        acu.setIsActive(false);
        acu.setIpAddress(int(ip("10.0.0.30")));
        acu.setLastKnownIpAddress(int(ip("10.0.0.30")));
        acu.setNetmask(int(ip("255.255.0.0")));
        acu.setGateway(int(ip("10.0.0.1")));
    });
    // Only these two exist on the simulated network as well. "Planned" and "Odd" are records
    // without a device.
    plugIn(QStringLiteral("M2-0A01"), "10.0.0.5");
    plugIn(QStringLiteral("VX-0B02"), "10.0.0.6");
}

void tst_ControllersPage::cleanupTestCase()
{
    // The menu runner belongs to the button class, not to one button, so it would outlive the
    // page. It is cleared before the program stops.
    client::AdditionalToolButton::setMenuRunner({});
    program.stop();
}

// Runs before each test and each data row. Tests compare the whole list of titles or take its
// first entry, and some leave the answer at No or Ok, so both start afresh here.
void tst_ControllersPage::init()
{
    questions.asked.clear();
    notes.asked.clear();
    answer = QMessageBox::Yes;
}

void tst_ControllersPage::cleanup()
{
    // Qt Test calls this after a failed test too, so the next openPage never starts on top of a
    // leftover window.
    program.closeMainWindow();
}

int tst_ControllersPage::storeController(const QString& name, const QString& serial,
                                         const std::function<void(db::ACU&)>& set)
{
    backend::StoreEntityService& store = screens.store();
    // The new entity has its id before it is persisted; the relation and the return value below
    // depend on that.
    auto acu = std::static_pointer_cast<db::ACU>(store.create(db::EntityType::ACU));
    acu->setName(name);
    acu->setSerial(serial);
    acu->setIsActive(true);
    acu->setIsInitialized(true);
    acu->setUdpPort(4000);
    // Runs after the defaults, so a caller can override them, as "Planned" does with
    // setIsActive(false). Without a callback the defaults stand: active, initialised, port 4000.
    if (set)
        set(*acu);
    auto status = std::static_pointer_cast<db::ACUStatus>(store.create(db::EntityType::ACUStatus));
    auto data = std::make_shared<DataSet>();
    data->addEntities({acu}, DataSet::createdTag + db::ACU::typeName);
    data->addEntities({status}, DataSet::createdTag + db::ACUStatus::typeName);
    // The status id comes first and the controller id second. Swapped, the link would join the
    // wrong rows.
    data->addRelations(
        {common::RelationWithKeys(std::make_shared<db::ACUCurrentStatusRelation>(), status->getId(), acu->getId())},
        DataSet::createdTag);
    // Controller, status and link go out in one data set, so the page is not told of a controller
    // whose status is still to follow.
    store.persistDataSet(data);
    // Lets a test find the status of a controller later, which changesElsewhereReachThePage does
    // for Gate and Porch.
    statusIds.insert(acu->getId(), status->getId());
    return acu->getId();
}

// Asks the store anew on each call, so it can be polled until a change arrives. Returns null when
// nothing matches, and the first match otherwise. An empty text finds a controller without a
// serial, which replacementsReachTheStore uses to show that none is left.
std::shared_ptr<db::ACU> tst_ControllersPage::storedBySerial(const QString& serial)
{
    for (const auto& acu : screens.stored<db::ACU>()) {
        if (acu->getSerial() == serial)
            return acu;
    }
    return nullptr;
}

QStringList tst_ControllersPage::storedSerials()
{
    QStringList serials;
    for (const auto& acu : screens.stored<db::ACU>())
        serials << acu->getSerial();
    // Sorted so that two snapshots can be compared without depending on the order in which the
    // store returns its rows. Controllers without a serial count as empty entries.
    serials.sort();
    return serials;
}

// Titles of the modal questions since init(), in the order asked. Comparing the whole list also
// proves that nothing else was asked.
QStringList tst_ControllersPage::titles() const
{
    QStringList result;
    for (const auto& request : questions.asked)
        result << request.title;
    return result;
}

client::ControllersPage* tst_ControllersPage::openPage(const QString& operatorName)
{
    auto* page = program.openLoadedPage<client::ControllersPage>(operatorName, QStringLiteral("Settings"),
                                                                 QStringLiteral("Controllers"));
    // Lets events that are still queued after loading run before the test starts clicking.
    QTest::qWait(20);
    return page;
}

// Selects exactly the named rows with real clicks. False means that a row did not turn up in time
// or that the selection ended with another number of rows.
bool tst_ControllersPage::select(client::ControllersPage& page, const QStringList& names)
{
    QTableView* view = tableOf(page);
    view->clearSelection();
    for (const QString& name : names) {
        // Also waits for the view to be enabled: a row may already be listed while the table does
        // not yet take clicks.
        if (!QTest::qWaitFor([&] { return rowOf(view, 0, name) >= 0 && view->isEnabled(); }, Patience)) {
            qWarning() << "No row" << name;
            return false;
        }
        // The name is searched for in column 0, but the click lands in column 2. The row is looked
        // up again because the table may have changed during the wait.
        const QModelIndex index = view->model()->index(rowOf(view, 0, name), 2);
        // A row outside the visible area has no place to click, so it is brought into view first.
        view->scrollTo(index);
        // Ctrl adds each row to those already selected; a plain click would keep only the last
        // one.
        fixtures::clickRow(view, index, Qt::ControlModifier);
    }
    // Ctrl also toggles, so a name given twice would be deselected again: {"Gate", "Gate"} ends
    // with 0 rows against 2 names and returns false.
    return view->selectionModel()->selectedRows().size() == names.size();
}

// True says only that an enabled button was clicked; the effect is for the caller to check. False
// means that the button is missing, as for an operator without the right, or stayed disabled until
// the wait ran out.
bool tst_ControllersPage::clickSmart(client::ControllersPage& page, int id)
{
    auto* bar = page.findChild<client::SmartToolBar*>();
    QToolButton* tool = bar ? bar->getToolButton(id) : nullptr;
    if (!tool || !QTest::qWaitFor([tool] { return tool->isEnabled(); }, Patience))
        return false;
    QTest::mouseClick(tool, Qt::LeftButton);
    return true;
}

// Picks the entry of the additional-operations menu; false when it is
// missing or disabled.
bool tst_ControllersPage::clickMore(client::ControllersPage& page, const QString& text)
{
    auto* more = page.findChild<client::AdditionalToolButton*>();
    if (!more)
        return false;
    bool picked = false;
    // Takes the place of showing the menu, which would wait for a user. The returned action counts
    // as the one picked, and nullptr as a menu closed without a choice.
    client::AdditionalToolButton::setMenuRunner([&](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->text() == text && action->isEnabled()) {
                picked = true;
                return action;
            }
        }
        return nullptr;
    });
    // The runner has to be called during this click, as picked is read straight after it.
    QTest::mouseClick(more, Qt::LeftButton);
    // The runner refers to local variables of this call, so it has to be removed before returning.
    client::AdditionalToolButton::setMenuRunner({});
    return picked;
}

// Serial texts, the address warning and the problem texts, row by row.
void tst_ControllersPage::listsTheControllersWithTheirProblems()
{
    client::ControllersPage* page = openPage(Operator);
    QVERIFY(page);
    QTableView* view = tableOf(*page);
    QVERIFY(view->isVisible());
    // Column 1 stays hidden, which is why the helpers search in column 0 and click in column 2.
    QVERIFY(view->isColumnHidden(1));
    takeScreenPicture(page->window(), QStringLiteral("controllers"));
    // The icons come from the program's resources; a missing one would only leave an empty space
    // on screen and no error.
    QVERIFY(QFile::exists(QStringLiteral(":/images/compatibility/warning.png")));
    QVERIFY(QFile::exists(QStringLiteral(":/images/placeholders/controllers.png")));

    const QString notInitialized = QStringLiteral(
        "Controller is not yet initialized. Use 'Replace' or 'Reset and upload' to do the initialization.");
    const QString otherPassword = QStringLiteral(
        "Controller's password is different than the system password. Try 'Reset and upload' to resolve this issue.");
    // What one row of the table has to show. An empty problem means that the row carries no
    // warning text at all.
    struct Row
    {
        QString name;
        QString serial;
        QString addressTip; // empty: no warning in the address column
        QString problem;
    };
    const QList<Row> rows{
        // Gate reports the system's (empty) password, Lobby another one: the
        // backend tells which, without handing out the digests.
        {"Gate", "M2-0A01", "Controller seems to be at address: 10.0.0.7", QString()},
        {"Lobby", "VX-0B02", QString(), otherPassword},
        {"Planned", "(Not provided yet)", QString(), notInitialized},
        {"Odd", "(Invalid)", QString(), QString()},
    };
    for (const Row& expected : rows) {
        // Looked up by name, so the test does not depend on how the page sorts its rows.
        const int row = rowOf(view, 0, expected.name);
        QVERIFY2(row >= 0, qPrintable(expected.name));
        const QAbstractItemModel* model = view->model();
        QCOMPARE(model->index(row, 2).data().toString(), expected.serial);
        const QModelIndex address = model->index(row, 6);
        QCOMPARE(address.data(Qt::ToolTipRole).toString(), expected.addressTip);
        // The icon and the tooltip have to agree: one icon on the right when there is a tip, none
        // otherwise.
        QCOMPARE(address.data(client::DecoratedTableDelegate::RightIconsRole).toList().size(),
                 expected.addressTip.isEmpty() ? 0 : 1);
        QCOMPARE(model->index(row, 0).data(client::WarningTextRole).toString(), expected.problem);
    }
    // The firmware hint is a tooltip on the version cell and not part of the problem text checked
    // above.
    const int lobby = rowOf(view, 0, QStringLiteral("Lobby"));
    QCOMPARE(view->model()->index(lobby, 5).data(Qt::ToolTipRole).toString(),
             QStringLiteral("New firmware version is available."));
}

void tst_ControllersPage::toolBarFollowsTheSelection()
{
    client::ControllersPage* page = openPage(Operator);
    QVERIFY(page);
    auto* bar = page->findChild<client::SmartToolBar*>();
    QVERIFY(bar);
    // Empty for an enabled button, else the reason it is disabled, so one comparison checks both
    // the state and its explanation.
    const auto tip = [bar](int id) {
        QToolButton* tool = bar->getToolButton(id);
        return tool->isEnabled() ? QString() : tool->toolTip();
    };
    QCOMPARE(tip(client::uihelper::Edit), QStringLiteral("No controller selected"));
    QCOMPARE(tip(client::uihelper::Add), QString());

    QVERIFY(select(*page, {QStringLiteral("Gate"), QStringLiteral("Odd")}));
    QCOMPARE(tip(client::uihelper::Edit), QStringLiteral("Multiple controllers selected"));
    QCOMPARE(tip(client::uihelper::AcuDatasheet), QStringLiteral("Multiple controllers selected"));
    // Deleting works on several controllers at once, unlike editing and the datasheet.
    QCOMPARE(tip(client::uihelper::Delete2), QString());
    // The additional operations: why each is disabled, empty when enabled.
    const auto entries = page->findChild<client::AdditionalToolButton*>()->getDisabledTooltips();
    // The entries hold functions, not finished texts. Each is evaluated when called, so the same
    // map gives the reasons for whatever is selected at that moment, also after the next select().
    const auto why = [&entries](int id) { return entries.value(id)().value_or(QString()); };
    QCOMPARE(why(client::uihelper::ResetAndUpload), QStringLiteral("Multiple controllers selected"));
    QCOMPARE(why(client::uihelper::Revert), QString());
    QCOMPARE(why(client::uihelper::ResetAndUpload2), QString());
    // Neither needs a firmware upgrade; Lobby does.
    QCOMPARE(why(client::uihelper::Up), QStringLiteral("Selected controlles do not need a firmware upgrade"));
    // One controller that needs the upgrade is enough to enable it, although Gate still does not.
    QVERIFY(select(*page, {QStringLiteral("Gate"), QStringLiteral("Lobby")}));
    QCOMPARE(why(client::uihelper::Up), QString());

    // Reset refuses a selection holding a controller without a valid serial,
    // before anything is sent.
    QVERIFY(select(*page, {QStringLiteral("Gate"), QStringLiteral("Planned")}));
    // Remembered so that the check at the end can prove that Gate, the valid half of the
    // selection, was not rebooted either.
    const int boots = simulator().bootCount(QStringLiteral("M2-0A01"));
    QVERIFY(clickMore(*page, QStringLiteral("Reset and upload")));
    QCOMPARE(titles(), QStringList{"Cannot reset controllers"});
    QVERIFY(clickMore(*page, QStringLiteral("Reboot")));
    QCOMPARE(titles().last(), QStringLiteral("Cannot reboot controllers"));
    // Time for a wrongly sent command to arrive. Comparing at once could succeed merely because
    // the reboot had not happened yet.
    QTest::qWait(100);
    QCOMPARE(simulator().bootCount(QStringLiteral("M2-0A01")), boots);
}

// Controllers stored, changed and removed by anyone reach the table; a
// state update refreshes the communication column.
void tst_ControllersPage::changesElsewhereReachThePage()
{
    client::ControllersPage* page = openPage(Operator);
    QVERIFY(page);
    QTableView* view = tableOf(*page);
    // Selected before anything changes, to see further down that the reloads keep it.
    QVERIFY(select(*page, {QStringLiteral("Gate")}));
    // Two changes in a row both show.
    const int porch = storeController(QStringLiteral("Porch"), QStringLiteral("SD-0E09"));
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(view, 0, QStringLiteral("Porch")) >= 0, Patience);
    // A controller told while a state refresh runs: the refresh takes only
    // the states, so only the one more reload after it brings the controller.
    const auto gateStatus = [&] {
        for (const auto& acuStatus : screens.stored<db::ACUStatus>()) {
            if (acuStatus->getId() == statusIds.value(storedBySerial(QStringLiteral("M2-0A01"))->getId()))
                return acuStatus;
        }
        return std::shared_ptr<db::ACUStatus>();
    }();
    QVERIFY(gateStatus);
    // Every worker held: the refresh the state change starts cannot be
    // answered before the page has heard of both changes.
    const auto tasks = client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>();
    // Starts without permits, so each holder blocks in acquire() until release(count) lets them
    // all go.
    QSemaphore held;
    QAtomicInt holding = 0;
    // One blocking task for each thread the pool may have. With one fewer, a free worker could
    // answer the refresh too early.
    const int count = tasks->maxThreadCount();
    QList<std::shared_ptr<qorb::common::AsyncTask>> holders;
    for (int i = 0; i < count; ++i) {
        // The tasks use held and holding by reference, so these have to outlive the tasks' run.
        holders << tasks->createTask([&](std::shared_ptr<qorb::common::AsyncTask>) {
            holding.fetchAndAddOrdered(1);
            held.acquire();
        });
        holders.last()->runUnmanaged();
    }
    // A task that was started is not yet a worker that is blocked. Only once all have counted
    // themselves in is the pool known to be full.
    QTRY_COMPARE_WITH_TIMEOUT(holding.loadAcquire(), count, Patience);
    // Flipping the flag guarantees a real change, whatever the value was.
    gateStatus->setServiceModeActive(!gateStatus->getServiceModeActive());
    auto stateChange = std::make_shared<DataSet>();
    stateChange->addEntities({gateStatus}, DataSet::updatedTag + db::ACUStatus::typeName);
    screens.store().persistDataSet(stateChange);
    // Stored while the refresh for Gate cannot be answered, which is the overlap this test is
    // about.
    storeController(QStringLiteral("Shed"), QStringLiteral("SD-0E0A"));
    const auto* hub = client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->hub().get();
    // Asks without blocking and lets the event loop run between attempts, so that notices meant
    // for this thread can be delivered.
    const bool told = QTest::qWaitFor([hub] { return hub->waitUntilDelivered(0); }, Patience);
    // Comes before the check of told: a failing QVERIFY returns at once and would leave the
    // workers waiting on a semaphore that no longer exists.
    held.release(count);
    QVERIFY(told);
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(view, 0, QStringLiteral("Shed")) >= 0, Patience);
    // The reload keeps the selection.
    QTRY_COMPARE_WITH_TIMEOUT(view->selectionModel()->selectedRows().size(), 1, Patience);
    // selectedRows() gives column 0 of each row, which is the name.
    QCOMPARE(view->selectionModel()->selectedRows().first().data().toString(), QStringLiteral("Gate"));

    std::shared_ptr<db::ACUStatus> porchStatus;
    for (const auto& acuStatus : screens.stored<db::ACUStatus>()) {
        if (acuStatus->getId() == statusIds.value(porch))
            porchStatus = acuStatus;
    }
    QVERIFY(porchStatus);
    // The test asks only for a change of the text, so it needs the earlier one and does not depend
    // on the wording for Offline.
    const QString before = view->model()->index(rowOf(view, 0, QStringLiteral("Porch")), 8).data().toString();
    porchStatus->setCommunicationStatus(db::DeviceCommunicationStatus::Offline);
    auto update = std::make_shared<DataSet>();
    update->addEntities({porchStatus}, DataSet::updatedTag + db::ACUStatus::typeName);
    screens.store().persistDataSet(update);
    QTRY_VERIFY_WITH_TIMEOUT(
        view->model()->index(rowOf(view, 0, QStringLiteral("Porch")), 8).data().toString() != before, Patience);

    // Checks removal and also cleans up, as later tests share the same store.
    auto removal = std::make_shared<DataSet>();
    removal->addEntities({storedBySerial(QStringLiteral("SD-0E09")), storedBySerial(QStringLiteral("SD-0E0A"))},
                         DataSet::deletedTag + db::ACU::typeName);
    screens.store().persistDataSet(removal);
    QTRY_COMPARE_WITH_TIMEOUT(rowOf(view, 0, QStringLiteral("Porch")), -1, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(rowOf(view, 0, QStringLiteral("Shed")), -1, Patience);
}

// The editor is the factory's: a new controller opens it without
// arguments, a double click with the controller's id.
void tst_ControllersPage::newAndEditOpenTheEditor()
{
    const auto previous = client::UIFactory::dialogBindings[typeid(common::IControllerEditorDialog)];
    const auto restore = qScopeGuard(
        [previous] { client::UIFactory::dialogBindings[typeid(common::IControllerEditorDialog)] = previous; });
    // The factory passes the arguments as a tuple with one map inside a qorb::any, and the cast
    // has to name that exact type. EditorStand has several bases, so the pointer is converted to
    // IDialogBase before it is handed over.
    client::UIFactory::dialogBindings[typeid(common::IControllerEditorDialog)] = [](const qorb::any& pack) {
        return static_cast<common::IDialogBase*>(
            new EditorStand(std::get<0>(qorb::any_cast<std::tuple<QMap<QString, QVariant>>>(pack))));
    };
    EditorStand::opened.clear();
    client::ControllersPage* page = openPage(Operator);
    QVERIFY(page);
    QVERIFY(clickSmart(*page, client::uihelper::Add));
    QTRY_COMPARE_WITH_TIMEOUT(EditorStand::opened.size(), 1, Patience);
    QCOMPARE(EditorStand::opened.first(), qMakePair(QMap<QString, QVariant>(), QStringLiteral("New controller")));
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);

    QTableView* view = tableOf(*page);
    QVERIFY(select(*page, {QStringLiteral("Gate")}));
    const QModelIndex gate = view->model()->index(rowOf(view, 0, QStringLiteral("Gate")), 2);
    // Item views take mouse events on their viewport, and visualRect() is given in its
    // coordinates. A double click sent to the view itself would miss the row.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(gate).center());
    QTRY_COMPARE_WITH_TIMEOUT(EditorStand::opened.size(), 2, Patience);
    QCOMPARE(EditorStand::opened.last().first.value(QStringLiteral("id")).toInt(),
             storedBySerial(QStringLiteral("M2-0A01"))->getId());
    QCOMPARE(EditorStand::opened.last().second, QStringLiteral("Edit controller"));
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
}

void tst_ControllersPage::readerGetsOnlyTestAndDatasheet()
{
    client::ControllersPage* page = openPage(Reader);
    QVERIFY(page);
    // Operation30 is the communication test and Operation29 the discovery, as the other tests use
    // them. A reader gets the first, and the second is absent rather than disabled.
    QVERIFY(page->getToolButton(client::uihelper::Operation30));
    QVERIFY(!page->getToolButton(client::uihelper::Operation29));
    auto* bar = page->findChild<client::SmartToolBar*>();
    QVERIFY(bar);
    // Compares the whole list of buttons, so one that a reader should not have fails the test as
    // well.
    QCOMPARE(bar->getToolButtons().keys(), QList<int>{client::uihelper::AcuDatasheet});
    QVERIFY(!page->findChild<client::AdditionalToolButton*>());
    // A double click edits nothing.
    QTableView* view = tableOf(*page);
    const QModelIndex gate = view->model()->index(rowOf(view, 0, QStringLiteral("Gate")), 2);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(gate).center());
    // A moment for an editor to open if the double click were wrongly accepted.
    QTest::qWait(50);
    QVERIFY(client::UIFactory::openedDialogs.isEmpty());
}

// Stored controllers are greyed and listed last; the two ticked new ones
// are registered and their initialisation followed, in ascending id order.
void tst_ControllersPage::discoveryRegistersTheTickedControllers()
{
    // One more device than the two that get ticked: M2-0C09 shows that listing a controller does
    // not register it.
    plugIn(QStringLiteral("TX-0C01"), "10.0.1.1");
    plugIn(QStringLiteral("SD-0C02"), "10.0.1.2");
    plugIn(QStringLiteral("M2-0C09"), "10.0.1.9");
    client::ControllersPage* page = openPage(Operator);
    QVERIFY(page);
    QStringList listed;
    QVariant greyed;
    // Set up before the click that opens the dialog. The results are kept in variables outside and
    // compared once the dialog has closed.
    inNextDialog<client::DiscoveryDialog>([&](client::DiscoveryDialog& dialog) {
        auto* progress = dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"));
        QCOMPARE(progress->property("type").toString(), QStringLiteral("discovery"));
        QTableView* view = tableOf(dialog);
        const QStringList all{"M2-0A01", "M2-0C09", "SD-0C02", "TX-0C01", "VX-0B02"};
        // Gate's and Lobby's devices plus the three new ones make five. A device plugged in by an
        // earlier test would break this count.
        QTRY_COMPARE_WITH_TIMEOUT(columnTexts(view, 2).size(), all.size(), Patience);
        takeScreenPicture(&dialog, QStringLiteral("controllers-discovery"));
        listed = columnTexts(view, 2);
        // The last row belongs to a stored controller, so its text has to be the grey one.
        greyed = view->model()->index(view->model()->rowCount() - 1, 3).data(Qt::ForegroundRole);
        // The version each controller reports.
        QCOMPARE(view->model()->index(rowOf(view, 2, QStringLiteral("TX-0C01")), 4).data().toString(),
                 QStringLiteral("1.3"));
        // The check box sits inside a cell widget, hence the findChild. Ticking it has to select
        // the row too; failedInitialisationIsShown checks the opposite direction.
        const auto tick = [&](const QString& serial) {
            const int row = rowOf(view, 2, serial);
            QVERIFY(row >= 0);
            auto* box = view->indexWidget(view->model()->index(row, 0))->findChild<QCheckBox*>();
            QTest::mouseClick(box, Qt::LeftButton);
            QVERIFY(view->selectionModel()->isRowSelected(row, {}));
        };
        tick(QStringLiteral("TX-0C01"));
        tick(QStringLiteral("SD-0C02"));
        QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QVERIFY(page->getToolButton(client::uihelper::Operation29));
    QTest::mouseClick(page->getToolButton(client::uihelper::Operation29), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    // A failed check inside the callback or the lambda only leaves that function. The test has to
    // ask here, or it would go on with half the steps done.
    QVERIFY(!QTest::currentTestFailed());

    // The stored ones answer too, greyed and last.
    QCOMPARE(listed, (QStringList{"M2-0C09", "SD-0C02", "TX-0C01", "M2-0A01", "VX-0B02"}));
    QCOMPARE(greyed.value<QColor>(), QColor(128, 128, 128));
    QTRY_VERIFY_WITH_TIMEOUT(storedBySerial(QStringLiteral("TX-0C01")) && storedBySerial(QStringLiteral("SD-0C02")),
                             Patience);
    QVERIFY(!storedBySerial(QStringLiteral("M2-0C09")));
    // Which of the two gets the lower id is not fixed, so the expected order of the tasks is
    // worked out from the stored ids.
    const bool txFirst = storedBySerial(QStringLiteral("TX-0C01"))->getId() < storedBySerial("SD-0C02")->getId();
    const QStringList expected = txFirst
        ? QStringList{"Initialize controller: TX-0C01", "Initialize controller: SD-0C02"}
        : QStringList{"Initialize controller: SD-0C02", "Initialize controller: TX-0C01"};
    // The two newest entries only, as the list also holds tasks from earlier tests.
    QTRY_COMPARE_WITH_TIMEOUT(taskNames().mid(taskNames().size() - 2), expected, Patience);
    QCOMPARE(outcomesOf(expected.first()), QList<bool>{true});
    QCOMPARE(outcomesOf(expected.last()), QList<bool>{true});
    QTRY_VERIFY(!notes.asked.isEmpty());
    QCOMPARE(notes.asked.last().title, QStringLiteral("Initialization"));
    // The page took the new controllers in, answering once initialised.
    QTableView* table = tableOf(*page);
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(table, 2, QStringLiteral("TX-0C01")) >= 0, Patience);
    // Finds the row by serial on each call, so polling goes on working when the page reloads.
    const auto cell = [&](int column) {
        return table->model()->index(rowOf(table, 2, QStringLiteral("TX-0C01")), column).data().toString();
    };
    QCOMPARE(cell(4), QStringLiteral("1.3"));
    QTRY_COMPARE_WITH_TIMEOUT(cell(8), QStringLiteral("Reliable"), Patience);
}

void tst_ControllersPage::failedInitialisationIsShown()
{
    plugIn(QStringLiteral("TX-0D01"), "10.0.2.1");
    // A copy of the device; the flag takes effect only when the copy is added again below.
    auto device = *simulator().networkController(QStringLiteral("TX-0D01"));
    device.initFails = true;
    simulator().addController(device);
    client::ControllersPage* page = openPage(Operator);
    QVERIFY(page);
    inNextDialog<client::DiscoveryDialog>([&](client::DiscoveryDialog& dialog) {
        QTableView* view = tableOf(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(view, 2, QStringLiteral("TX-0D01")) >= 0, Patience);
        // Ticking by selecting the row.
        const QModelIndex cell = view->model()->index(rowOf(view, 2, QStringLiteral("TX-0D01")), 3);
        // A plain click on the row, not on its box: the selection has to tick the box.
        fixtures::clickRow(view, cell);
        auto* box = view->indexWidget(cell.siblingAtColumn(0))->findChild<QCheckBox*>();
        QVERIFY(box->isChecked());
        QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(page->getToolButton(client::uihelper::Operation29), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QVERIFY(!QTest::currentTestFailed());
    const QString name = QStringLiteral("Initialize controller: TX-0D01");
    QTRY_VERIFY_WITH_TIMEOUT(taskNames().contains(name), Patience);
    // One entry that ended without success. An empty list, meaning no entry or no end in time,
    // would fail here too.
    QCOMPARE(outcomesOf(name), QList<bool>{false});
    for (const auto& entry : registry()->getTasks()) {
        if (entry->getTaskName() == name)
            QCOMPARE(entry->getTaskInfoFailure(), QStringLiteral("Initialization failed."));
    }
}

// More ticks than free addresses are refused until the ticks fit; with the
// pool exhausted no new controller is offered.
void tst_ControllersPage::theAddressPoolLimitsRegistration()
{
    const auto runtime = client::InjectorHelper::getInstance()->get<backend::BackendRuntime>();
    // Works on the running backend's own store and entity cache, so the values written here are
    // the ones the backend uses.
    backend::SettingsValueStore settings(runtime->store(), runtime->entityCache());
    const QList<db::SettingsDataKey> keys{db::SettingsDataKey::ControllerIpPoolFrom,
                                          db::SettingsDataKey::ControllerIpPoolTo};
    const auto before = settings.read(keys);
    // Puts the earlier pool back however the test ends; with a single address left, later
    // registrations would be refused.
    const auto restore = qScopeGuard([&] { settings.write(before); });
    // The same address at both ends makes a pool of exactly one, so two ticks are one too many.
    settings.write({{db::SettingsDataKey::ControllerIpPoolFrom, int(ip("10.0.7.1"))},
                    {db::SettingsDataKey::ControllerIpPoolTo, int(ip("10.0.7.1"))}});
    plugIn(QStringLiteral("TX-0D11"), "10.0.5.1");
    plugIn(QStringLiteral("TX-0D12"), "10.0.5.2");
    client::ControllersPage* page = openPage(Operator);
    QVERIFY(page);
    QString refusal;
    inNextDialog<client::DiscoveryDialog>([&](client::DiscoveryDialog& dialog) {
        QTableView* view = tableOf(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(
            rowOf(view, 2, QStringLiteral("TX-0D11")) >= 0 && rowOf(view, 2, QStringLiteral("TX-0D12")) >= 0, Patience);
        // Fetches the check box anew for each click, since the row and its widget may have changed
        // since the last one.
        const auto box = [&](const QString& serial) {
            return view->indexWidget(view->model()->index(rowOf(view, 2, serial), 0))->findChild<QCheckBox*>();
        };
        QTest::mouseClick(box(QStringLiteral("TX-0D11")), Qt::LeftButton);
        QTest::mouseClick(box(QStringLiteral("TX-0D12")), Qt::LeftButton);
        QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!questions.asked.isEmpty(), Patience);
        refusal = questions.asked.last().text;
        // A refusal leaves the dialog open, so the operator can correct the ticks.
        QVERIFY(dialog.isVisible());
        // One tick fewer: the pool is asked again, and it fits.
        QTest::mouseClick(box(QStringLiteral("TX-0D12")), Qt::LeftButton);
        QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(page->getToolButton(client::uihelper::Operation29), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(refusal, QStringLiteral("Not enough IP addresses left in the IP pool. There is only 1 free IP adresses."));
    QTRY_VERIFY_WITH_TIMEOUT(storedBySerial(QStringLiteral("TX-0D11")), Patience);
    QVERIFY(!storedBySerial(QStringLiteral("TX-0D12")));

    // The only address of the pool now belongs to TX-0D11. Clearing the list makes first() below
    // the new refusal and not the earlier one.
    questions.asked.clear();
    QVERIFY(clickSmart(*page, client::uihelper::Add));
    QTRY_VERIFY_WITH_TIMEOUT(!questions.asked.isEmpty(), Patience);
    QCOMPARE(questions.asked.first().text, QStringLiteral("No IP addresses left in the IP pool."));
    QTest::qWait(50);
    QVERIFY(client::UIFactory::openedDialogs.isEmpty());
}

void tst_ControllersPage::resetWithUncollectedEventsAsksOnceThenForces_data()
{
    QTest::addColumn<int>("events");
    QTest::newRow("one event") << 1;
    QTest::newRow("three events") << 3;
}

void tst_ControllersPage::resetWithUncollectedEventsAsksOnceThenForces()
{
    // Gives Gate's device the row's number of events it still holds, which is what calls up the
    // second question.
    QFETCH(int, events);
    auto device = *simulator().networkController(QStringLiteral("M2-0A01"));
    device.status.uncollectedEvents = events;
    simulator().addController(device);
    client::ControllersPage* page = openPage(Operator);
    QVERIFY(page);
    QVERIFY(select(*page, {QStringLiteral("Gate")}));
    const QString name = QStringLiteral("Reset controller: M2-0A01");
    // Rows share the task list: the first row goes from 0 to 1 reset of this name and the second
    // from 1 to 2.
    const int resets = taskNames().count(name); // an earlier row's
    QVERIFY(clickMore(*page, QStringLiteral("Reset and upload")));
    QTRY_COMPARE_WITH_TIMEOUT(taskNames().count(name), resets + 1, Patience);
    // Exactly two questions, the plain one first. A third would mean that the forced reset had
    // asked again.
    QCOMPARE(titles(), (QStringList{"Reset controllers?", "Warning"}));
    QCOMPARE(questions.asked.first().text,
             QStringLiteral("Are you sure you want to reset all the selected controllers?\nGate - M2-0A01"));
    QVERIFY(questions.asked.last().text.startsWith(QStringLiteral("Several controllers have events")));
    // The careful answer is the default, so losing the events takes a deliberate Yes, which the
    // test's answer gives.
    QCOMPARE(questions.asked.last().defaultButton, QMessageBox::No);
    QCOMPARE(simulator().networkController(QStringLiteral("M2-0A01"))->status.uncollectedEvents, 0);
    // Covers the earlier rows' resets as well: in the second row two successes are expected.
    QCOMPARE(outcomesOf(name), QVector<bool>(resets + 1, true).toList());
    QTRY_VERIFY(!notes.asked.isEmpty());
}

void tst_ControllersPage::failedUpgradeIsShown()
{
    // Released firmware for type VX above the 2.1 that plugIn gives a device, so there is
    // something to upgrade to.
    simulator().setReleasedFirmware(QStringLiteral("VX"), QStringLiteral("3.0"));
    auto device = *simulator().networkController(QStringLiteral("VX-0B02"));
    // Breaks the upgrade off under way, after it has been started, so the failure has to come back
    // through the task.
    device.upgradeFailsAtPercent = 30;
    simulator().addController(device);
    client::ControllersPage* page = openPage(Operator);
    QVERIFY(page);
    QVERIFY(select(*page, {QStringLiteral("Lobby"), QStringLiteral("Gate")}));
    QVERIFY(clickMore(*page, QStringLiteral("Upgrade firmware")));
    const QString name = QStringLiteral("Firmware upgrade: VX-0B02");
    QTRY_VERIFY_WITH_TIMEOUT(taskNames().contains(name), Patience);
    // Only the controller that needs it is listed and upgraded.
    QCOMPARE(titles(), QStringList{"Update firmware?"});
    // The line breaks on both sides make sure that it is a whole line of the list.
    QVERIFY(questions.asked.first().text.contains(QStringLiteral("\nLobby - VX-0B02\n")));
    QVERIFY(!questions.asked.first().text.contains(QStringLiteral("M2-0A01")));
    QVERIFY(!taskNames().contains(QStringLiteral("Firmware upgrade: M2-0A01")));
    QCOMPARE(outcomesOf(name), QList<bool>{false});
    for (const auto& entry : registry()->getTasks()) {
        if (entry->getTaskName() == name)
            QCOMPARE(entry->getTaskInfoFailure(), QStringLiteral("Controller firmware upgrade failed."));
    }
}

// The communication test finds a controller moved to another address, which
// the page then marks; a reboot asks nothing.
void tst_ControllersPage::rebootAndCommunicationTestReachTheController()
{
    // Stored with equal addresses, so there is no warning at first, while the device below sits at
    // 10.0.3.55. deleteReachesTheStore later removes this controller.
    storeController(QStringLiteral("Hall"), QStringLiteral("M2-0E05"), [](db::ACU& acu) {
        acu.setIpAddress(int(ip("10.0.3.5")));
        acu.setLastKnownIpAddress(int(ip("10.0.3.5")));
    });
    plugIn(QStringLiteral("M2-0E05"), "10.0.3.55");
    client::ControllersPage* page = openPage(Operator);
    QVERIFY(page);
    QTableView* view = tableOf(*page);
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(view, 0, QStringLiteral("Hall")) >= 0, Patience);
    QCOMPARE(view->model()->index(rowOf(view, 0, QStringLiteral("Hall")), 6).data(Qt::ToolTipRole).toString(),
             QString());

    QTest::mouseClick(page->getToolButton(client::uihelper::Operation30), Qt::LeftButton);
    // First the store, then the table: this tells a test that found nothing from a page that did
    // not refresh.
    QTRY_COMPARE_WITH_TIMEOUT(storedBySerial(QStringLiteral("M2-0E05"))->getLastKnownIpAddress(), int(ip("10.0.3.55")),
                              Patience);
    QTRY_COMPARE_WITH_TIMEOUT(
        view->model()->index(rowOf(view, 0, QStringLiteral("Hall")), 6).data(Qt::ToolTipRole).toString(),
        QStringLiteral("Controller seems to be at address: 10.0.3.55"), Patience);
    QCOMPARE(view->model()
                 ->index(rowOf(view, 0, QStringLiteral("Hall")), 6)
                 .data(client::DecoratedTableDelegate::RightIconsRole)
                 .toList()
                 .size(),
             1);

    // A reboot asks nothing.
    const int boots = simulator().bootCount(QStringLiteral("M2-0E05"));
    QVERIFY(select(*page, {QStringLiteral("Hall")}));
    QVERIFY(clickMore(*page, QStringLiteral("Reboot")));
    // Exactly one more boot, measured against the count before, as the device may have booted
    // earlier.
    QTRY_COMPARE_WITH_TIMEOUT(simulator().bootCount(QStringLiteral("M2-0E05")), boots + 1, Patience);
    QVERIFY(questions.asked.isEmpty());
}

// The page and the dashboard read one stored status: a controller that
// stops answering reads "Offline" and counts among the troubled ones at
// once, and "Reliable" once it answers again, with no communication test.
void tst_ControllersPage::aSilentControllerReadsOfflineWhereverItShows()
{
    const QString serial = QStringLiteral("M2-0F07");
    storeController(QStringLiteral("Annex"), serial, [](db::ACU& acu) {
        acu.setIpAddress(int(ip("10.0.4.7")));
        acu.setLastKnownIpAddress(int(ip("10.0.4.7")));
    });
    plugIn(serial, "10.0.4.7");
    client::ControllersPage* page = openPage(Operator);
    QVERIFY(page);
    QTableView* view = tableOf(*page);
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(view, 0, QStringLiteral("Annex")) >= 0, Patience);
    const auto status = [&] {
        return view->model()->index(rowOf(view, 0, QStringLiteral("Annex")), 8).data().toString();
    };
    // Asks the backend's monitor service for the number of troubled controllers. -1 stays if no
    // result came; a result that does not mention controllers gives 0.
    const auto troubled = [] {
        int count = -1;
        const auto task = client::InjectorHelper::getInstance()
                              ->get<backend::BackendRuntime>()
                              ->get<common::IMonitorAPIService>()
                              ->getDataForAcuCommunicationNotification();
        task->onFinished([&count](QMap<db::EntityType, int> counts) { count = counts.value(db::EntityType::ACU); },
                         false);
        // Runs the task before returning, so count is filled when it is read on the next line.
        task->runSync(false);
        return count;
    };
    // Controllers from earlier tests may already be troubled, so only the difference counts.
    const int before = troubled();

    simulator().setReachable(serial, false);
    // Five seconds instead of the usual twenty, as the change has to show promptly and without a
    // communication test.
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Offline"), 5000);
    // Asked without waiting: when the page shows the new status, the count has to agree already.
    QCOMPARE(troubled(), before + 1);

    simulator().setReachable(serial, true);
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Reliable"), 5000);
    QCOMPARE(troubled(), before);
    QVERIFY(questions.asked.isEmpty());
}

// What a description by hand must satisfy before it goes out.
void tst_ControllersPage::manualReplacementIsCheckedFirst_data()
{
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("customHost"); // null: "Local"
    QTest::addColumn<QString>("address"); // typed with "Copy network settings" off; null keeps it on
    QTest::addColumn<QString>("warning");
    // Null strings, as opposed to the empty "" in the "custom host missing" row. Null leaves the
    // option alone, while "" chooses it and types nothing.
    const QString local;
    const QString copied;
    QTest::newRow("malformed serial") << "Odd"
                                      << "M2 0F01" << local << copied << "The serial number is not valid.";
    // This serial belongs to Lobby, stored in initTestCase.
    QTest::newRow("registered serial") << "Odd"
                                       << "VX-0B02" << local << copied
                                       << "Selected controllers are already registred. Please remove them first!";
    // The first two characters are the type: Gate is "M2" and this serial says "VX". "Odd" has no
    // valid type to differ from, so the other rows use it.
    QTest::newRow("other type") << "Gate"
                                << "VX-0F02" << local << copied << "Selected controller's type is different.";
    QTest::newRow("custom host missing") << "Odd"
                                         << "SD-0F03"
                                         << "" << copied
                                         << "The custom host must be provided, if the option is selected.";
    // The one row that switches copying off. Its text has three parts instead of four and goes
    // into all three address fields.
    QTest::newRow("malformed address") << "Odd"
                                       << "SD-0F04"
                                       << "odd.example"
                                       << "10.0.9"
                                       << "The IP address, netmask and gateway must be valid addresses.";
}

void tst_ControllersPage::manualReplacementIsCheckedFirst()
{
    QFETCH(QString, replaced);
    QFETCH(QString, serial);
    QFETCH(QString, customHost);
    QFETCH(QString, address);
    QFETCH(QString, warning);
    const QStringList before = storedSerials();
    client::ControllersPage* page = openPage(Operator);
    QVERIFY(page);
    QVERIFY(select(*page, {replaced}));
    inNextDialog<client::ControllerReplaceDialog>([&](client::ControllerReplaceDialog& dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(button(dialog, QDialogButtonBox::Ok)->isEnabled(), Patience);
        auto* manual = dialog.findChild<QCheckBox*>(QStringLiteral("manualCheckBox"));
        // Clicks 8 pixels from the left edge, on the box itself, since the middle of a wide check
        // box may lie beyond its label and do nothing.
        QTest::mouseClick(manual, Qt::LeftButton, {}, QPoint(8, manual->height() / 2));
        QVERIFY(!tableOf(dialog)->isEnabled());
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("serialLineEdit")), serial);
        // Asks for null and not for empty, so that "" still chooses the custom host and leaves its
        // field blank.
        if (!customHost.isNull()) {
            dialog.findChild<QRadioButton*>(QStringLiteral("customHostRadioButton"))->click();
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("customHostLineEdit")), customHost);
        }
        if (!address.isNull()) {
            auto* copy = dialog.findChild<QCheckBox*>(QStringLiteral("copyNetworkCheckBox"));
            QVERIFY(copy->isEnabled());
            copy->click();
            for (const char* field : {"ipAddressLineEdit", "netmaskLineEdit", "gatewayLineEdit"}) {
                auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(field));
                QVERIFY(edit->isEnabled());
                QTest::keyClicks(edit, address);
            }
        }
        QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
        QTRY_VERIFY(!questions.asked.isEmpty());
        // A refused description keeps the dialog open; it is then rejected so that the test can
        // end.
        QVERIFY(dialog.isVisible());
        dialog.reject();
    });
    QVERIFY(clickMore(*page, QStringLiteral("Replace controller")));
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QVERIFY(!QTest::currentTestFailed());
    // One warning and no more, so the other checks did not speak up as well.
    QCOMPARE(titles(), QStringList{"Warning"});
    QCOMPARE(questions.asked.first().text, warning);
    QCOMPARE(storedSerials(), before);
}

// A planned controller takes a discovered device; one with a malformed
// serial takes a device described by hand with its own network settings.
void tst_ControllersPage::replacementsReachTheStore()
{
    plugIn(QStringLiteral("TX-0C03"), "10.0.4.3");
    client::ControllersPage* page = openPage(Operator);
    QVERIFY(page);
    QVERIFY(select(*page, {QStringLiteral("Planned")}));
    QString named;
    inNextDialog<client::ControllerReplaceDialog>([&](client::ControllerReplaceDialog& dialog) {
        // Read while the dialog exists and compared after it has closed.
        named = dialog.findChild<QLabel*>(QStringLiteral("selectedControllerLabel"))->text();
        QTableView* view = tableOf(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(view, 1, QStringLiteral("TX-0C03")) >= 0, Patience);
        // Registered controllers are never offered.
        QCOMPARE(rowOf(view, 1, QStringLiteral("M2-0A01")), -1);
        view->selectRow(rowOf(view, 1, QStringLiteral("TX-0C03")));
        // OK becomes usable only once the dialog is ready for the selected device.
        QTRY_VERIFY_WITH_TIMEOUT(button(dialog, QDialogButtonBox::Ok)->isEnabled(), Patience);
        takeScreenPicture(&dialog, QStringLiteral("controller-replace-dialog"));
        QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QVERIFY(clickMore(*page, QStringLiteral("Replace controller")));
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(named, QStringLiteral("Planned (Serial number is not provided yet.)"));
    QTRY_VERIFY_WITH_TIMEOUT(storedBySerial(QStringLiteral("TX-0C03")), Patience);
    QCOMPARE(storedBySerial(QStringLiteral("TX-0C03"))->getName(), QStringLiteral("Planned"));
    // "Planned" was the only controller without a serial, so finding none shows that its record
    // was changed and not a second one added.
    QVERIFY(!storedBySerial(QString()));
    QTRY_VERIFY_WITH_TIMEOUT(taskNames().contains(QStringLiteral("Initialize controller: TX-0C03")), Patience);

    // By hand, with "Local" and the replaced controller's own addresses.
    QVERIFY(select(*page, {QStringLiteral("Odd")}));
    inNextDialog<client::ControllerReplaceDialog>([&](client::ControllerReplaceDialog& dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(button(dialog, QDialogButtonBox::Ok)->isEnabled(), Patience);
        dialog.findChild<QCheckBox*>(QStringLiteral("manualCheckBox"))->click();
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("serialLineEdit")), QStringLiteral("SD-0F05"));
        // Copying is on by default and locks the address fields, so the device takes over the
        // addresses of "Odd".
        QVERIFY(!dialog.findChild<QLineEdit*>(QStringLiteral("ipAddressLineEdit"))->isEnabled());
        QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QVERIFY(clickMore(*page, QStringLiteral("Replace controller")));
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QVERIFY(!QTest::currentTestFailed());
    QTRY_VERIFY_WITH_TIMEOUT(storedBySerial(QStringLiteral("SD-0F05")), Patience);
    const auto described = storedBySerial(QStringLiteral("SD-0F05"));
    QCOMPARE(described->getIpAddress(), int(ip("10.0.0.30")));
    QCOMPARE(described->getCustomHost(), QString());
    QVERIFY(!storedBySerial(QStringLiteral("not a serial")));
}

void tst_ControllersPage::deleteReachesTheStore()
{
    client::ControllersPage* page = openPage(Operator);
    QVERIFY(page);
    QVERIFY(select(*page, {QStringLiteral("Hall")}));
    // Refused first, to show that the question is really obeyed, then confirmed with the same
    // selection.
    answer = QMessageBox::No;
    QVERIFY(clickSmart(*page, client::uihelper::Delete2));
    QCOMPARE(titles(), QStringList{"Warning"});
    QCOMPARE(questions.asked.first().text, QStringLiteral("Controller(s) will be deleted. Continue?"));
    // A moment for a wrong deletion to reach the store before it is checked.
    QTest::qWait(50);
    QVERIFY(storedBySerial(QStringLiteral("M2-0E05")));
    answer = QMessageBox::Yes;
    QVERIFY(clickSmart(*page, client::uihelper::Delete2));
    QTRY_VERIFY_WITH_TIMEOUT(!storedBySerial(QStringLiteral("M2-0E05")), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(rowOf(tableOf(*page), 0, QStringLiteral("Hall")), -1, Patience);
}

// Another operator replacing a controller holds the controllers: the
// dialog names him and stays read-only.
void tst_ControllersPage::anotherOperatorsReplacementLockIsNamed()
{
    // A second session beside the one in the window; the lock is held in its name and has to be
    // released in its name.
    const common::CallerContext rival = fixtures::ScreenFixture::openSession(Rival)->getCallerContext();
    const auto locks = ProgramHarness::facade<common::IResourceLockService>();
    const QMap<common::LockableResource, common::ResourceLockType> controllers{
        {{common::LockableResource::EntitySetKind, db::EntityType::ACU, -1}, common::ResourceLockType::Write}};
    // Taken before the dialog opens, since the dialog has to meet the lock on opening.
    QVERIFY(ProgramHarness::resultOf(locks->acquireLocks(controllers, rival)));
    const QStringList before = storedSerials();

    client::ControllersPage* page = openPage(Operator);
    QVERIFY(page);
    QVERIFY(select(*page, {QStringLiteral("Gate")}));
    answer = QMessageBox::Ok;
    // Starts as true so that the check below fails if the callback never reads the button.
    bool replaceEnabled = true;
    inNextDialog<client::ControllerReplaceDialog>([&](client::ControllerReplaceDialog& dialog) {
        // The read-only notice appears once the dialog has asked for the lock, so the button is
        // read only after it.
        QTRY_VERIFY_WITH_TIMEOUT(!questions.asked.isEmpty(), Patience);
        replaceEnabled = button(dialog, QDialogButtonBox::Ok)->isEnabled();
        dialog.reject();
    });
    QVERIFY(clickMore(*page, QStringLiteral("Replace controller")));
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(questions.asked.first().title, QStringLiteral("Read-only mode"));
    QVERIFY2(questions.asked.first().text.contains(Rival), qPrintable(questions.asked.first().text));
    QVERIFY(!replaceEnabled);
    // The release reports no failure when the text is empty, and it also frees the controllers for
    // whatever runs afterwards.
    QCOMPARE(ProgramHarness::failureOf(locks->releaseLocks(controllers, rival)), QString());
    QCOMPARE(storedSerials(), before);
}

// Creates the application object, runs the slots in their declared order and returns the number of
// failures. The include below brings in the moc code that a Q_OBJECT class in a .cpp file needs.
QTEST_MAIN(tst_ControllersPage)
#include "tst_ControllersPage.moc"
