// The recordings of events on the event list, through the program's wiring
// with a page that places the recording icons (the program's own shows
// none): cameras of a door with a recording rule record a card read at the
// simulated controller; the snapshot icon opens the viewer with the
// picture; the video icon's menu downloads the clip from a loopback web
// server into the chosen folder, per connection mode and certificate; a
// clip the server lost, and a client without an endpoint, cannot be chosen.

#include "LoopbackHttpsServer.h"
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenFixture.h"
#include "ScreenPicture.h"

#include "text/ModalMessageBox.h"
#include "injection/InjectorHelper.h"
#include "models/EventCellDisplay.h"
#include "pages/EventListTableModel.h"
#include "delegates/IconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "monitor/EventListPageVexa.h"
#include "monitor/SnapshotViewerWidget.h"
#include "recordings/RecordingEndpoint.h"
#include "registration/ProviderProtocol.h"
#include "session/IFileDialogHandler.h"
#include "session/ITaskRegistry.h"
#include "session/SessionServiceBundle.h"
#include "session/TaskEntry.h"
#include "ui/UIFactory.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/monitoring/private/EventRecordingStore.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/monitoring/MonitorCoreService.h"
#include "sarvik/backend/simulator/private/ScenarioInstallation.h"
#include "sarvik/backend/simulator/private/ScenarioRunner.h"
#include "sarvik/backend/simulator/private/SimScenario.h"
#include "sarvik/backend/monitoring/private/SimulatedRecordingCameras.h"
#include "sarvik/backend/monitoring/private/SimulatedRecordingsServer.h"
#include "sarvik/backend/monitoring/private/SimulatedTerminalPassages.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DatabaseHelper.h"
#include "sarvik/common/IAdditionalAPIService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/LocalRecordingsServer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/DatabaseNode.h"
#include "sarvik/common/ui/ICamerasPage.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/common/ui/ISnapshotViewerWidget.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/WorktimeTerminal.h"
#include "sarvik/db/EventRecordingsState.h"
#include "sarvik/db/Recording.h"
#include "sarvik/db/RecordingInfo.h"
#include "sarvik/db/RecordingInfoArray.h"
#include "sarvik/db/RecordingRule.h"
#include "sarvik/db/RecordingRuleDoorsRelation.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>

using namespace sarvik;
using client::ModalMessageBox;
using client::core::IconDelegateWidget;
using fixtures::LoopbackHttpsServer;
using fixtures::TestCertificate;
using Level = db::AdminPrivilegeAccessLevel;
using Mode = common::ConnectionMode;

namespace {

// Milliseconds, and an upper bound: the waits that take it return as soon as their condition
// holds, so a large value costs time only when something fails.
constexpr int Patience = 30000;
const QString MonitorMenu = QStringLiteral("Monitor");
const QString EventListItem = QStringLiteral("Event list");

// One door with a camera outside, a card read at it after a second.
const char* Installation = R"({
    "controllers": [{"serial": "RS-1", "name": "Hall", "doors": [{"name": "Front", "readers": [1]}]}],
    "cameras": [{"id": "gate", "name": "Gate", "door": "Front"}],
    "events": [{"at": 1000, "kind": "card", "controller": "RS-1", "reader": 1, "card": 4711}]})";

// Looked up through the injector on each call and not kept in a member, so the tests hold no share
// of the runtime across program.stop().
std::shared_ptr<backend::BackendRuntime> backendRuntime()
{
    return client::InjectorHelper::getInstance()->get<backend::BackendRuntime>();
}

} // namespace

// The program's page with the six recording icons in its date column.
class RecordingsTestPage : public client::EventListPageVexa
{
public:
    using EventListPageVexa::EventListPageVexa;

    // Filled in the order of the calls in initUi; theIconsShowTheRowsRecordings compares
    // visibility by position, so a reordering there must be followed in its expected list.
    QList<IconDelegateWidget*> icons;

protected:
    // Each icon is tied to one state under one of two roles, so video and snapshot are judged
    // separately and one cell can show an icon of each kind. The icons for progress and failure
    // get no click handler.
    void initUi(const db::SavedPage& savedPage) override
    {
        using State = db::EventRecordingsState;
        using Role = client::EventCellDisplay::Role;
        const QString base = QStringLiteral(":/images/common-icons/");
        const auto icon = [&](const char* name, const char* hover, const char* tip, Role role, State state,
                              RecordingClick click) {
            icons << createRecordingIcon(base + QLatin1String(name), base + QLatin1String(hover), tr(tip), role, state,
                                         click);
        };
        icon("blue-camera.png", "blue-camera_hover.png", "Video recordings", Role::RecordingStateRole,
             State::VideoAvailable, &RecordingsTestPage::onDownloadVideoClicked);
        icon("grey-camera.png", "grey-camera.png", "Video recording in progress", Role::RecordingStateRole,
             State::VideoInProgress, nullptr);
        icon("red-camera.png", "red-camera.png", "Video recording failed", Role::RecordingStateRole, State::VideoFailed,
             nullptr);
        icon("blue-snapshot.png", "blue-snapshot_hover.png", "Snapshots", Role::SnapshotStateRole,
             State::SnapshotAvailable, &RecordingsTestPage::onViewSnapshotClicked);
        icon("grey-snapshot.png", "grey-snapshot.png", "Snapshot creating in progress", Role::SnapshotStateRole,
             State::SnapshotInProgress, nullptr);
        icon("red-snapshot.png", "red-snapshot.png", "Snapshot creating failed", Role::SnapshotStateRole,
             State::SnapshotFailed, nullptr);
        // Copied pointer by pointer, because a list of IconDelegateWidget pointers does not
        // convert to the list of base pointers that the stacker takes.
        QList<client::core::DelegateWidget*> widgets(icons.begin(), icons.end());
        auto* stacker =
            new client::core::WidgetStackerDelegate({{client::core::WidgetStackerDelegate::Right, widgets}}, this);
        // The stacker sits on column 1, the column of the index that rowOf returns. Both must name
        // the same column, or shownIcon looks for the icons in the wrong cell.
        initUiBase(savedPage, {{1, stacker}});
    }
};

// Qt Test runs the slots in the order of their declaration, and they build on one stored event:
// initTestCase records it, later tests add a terminal picture or rename its clip, and the last one
// deletes the clip on the server. Moving a test can change what it finds, such as the number of
// snapshots or the clip's file name.
class tst_EventRecordingsScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void theIconsShowTheRowsRecordings();
    void theSnapshotIconOpensTheViewerWithThePicture();
    void theVideoMenuDownloadsTheServedClip_data();
    void theVideoMenuDownloadsTheServedClip();
    void theSimulatorServesTheClipOnADatabase();
    void aTerminalsPictureOfAPassageOpensInTheViewer();
    // Last: the server loses the clip.
    void aLostClipAndAMissingEndpointCannotBeChosen();

private:
    // Null when the page could not be opened, so callers verify the result before using it.
    RecordingsTestPage* openPage();
    QModelIndex rowOf(RecordingsTestPage* page, int eventId) const;
    // The icon's picture in the row's cell, shown; null when hidden.
    QLabel* shownIcon(RecordingsTestPage* page, int eventId, const QString& toolTip) const;
    // Clicks the video icon and, once its menu is up, reads it and clicks
    // the entry of that text when it is enabled, else closes it.
    QStringList chooseClip(RecordingsTestPage* page, const QString& entry);
    // Without a mode the connection becomes an SQLite database and the port goes unused. The last
    // argument is the recordings server's address, and empty leaves that setting absent.
    void connectTo(std::optional<Mode> mode, quint16 port, const QString& recordingsServer = {});
    // The first video among the event's recordings, or null; snapshots are passed over.
    std::shared_ptr<db::Recording> clip() const;
    void renameClip(const QString& fileName);

    fixtures::ScreenFixture screens{{{common::Privilege::of<common::IEventListPage>().getKey(), int(Level::ReadAccess)},
                                     {common::Privilege::of<common::ICamerasPage>().getKey(), int(Level::ReadAccess)}}};
    // Built from screens, so it must stay declared after it: members are initialised in the order
    // of declaration.
    fixtures::ProgramScreens program{screens};
    // Time moves when a test setup advances this clock, so the card read and the clip's length
    // need no real waiting.
    std::shared_ptr<backend::ManualClock> clock = std::make_shared<backend::ManualClock>();
    std::unique_ptr<backend::ScenarioRunner> runner;
    std::shared_ptr<QSettings> previousSettings;
    QTemporaryDir folder;
    TestCertificate matching;
    TestCertificate elsewhere;
    // Stays 0 until initTestCase has found the recorded event; the helpers clip, renameClip and
    // chooseClip work on this id.
    int eventId = 0;
};

void tst_EventRecordingsScreen::initTestCase()
{
    // Set ahead of program.start(), so that the clock is already the default when the program
    // brings its backend up.
    backend::BackendRuntime::setDefaultClockForTesting(clock);
    program.start();
    if (!screens.isStarted())
        return;
    // The https rows need TLS from the platform; failing here gives a plain reason before any
    // download is tried.
    QVERIFY(QSslSocket::supportsSsl());
    matching = TestCertificate::make(folder.path(), QStringLiteral("localhost"));
    // Issued for a host name the client does not connect to, which gives the rows with a host
    // mismatch their certificate.
    elsewhere = TestCertificate::make(folder.path(), QStringLiteral("elsewhere.test"));
    QVERIFY2(!matching.certificate.isNull() && !elsewhere.certificate.isNull(), "openssl made no test certificate");
    // Kept for cleanupTestCase to put back. The replacement is a file in the temporary folder,
    // since connectTo clears all settings and would otherwise wipe those in use before.
    previousSettings = common::DatabaseHelper::settings;
    common::DatabaseHelper::settings =
        std::make_shared<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);

    // The installation, a rule recording the front door, a card read there.
    const auto scenario = backend::SimScenario::parse(QJsonDocument::fromJson(Installation).object());
    // The parsed scenario serves three times: its objects go into the store, its controllers into
    // the simulator, and its events to the runner. Store and simulator are filled before the
    // runner starts.
    backend::ScenarioInstallation::install(screens.store(), scenario);
    const auto runtime = backendRuntime();
    for (const auto& controller : scenario.controllers)
        runtime->simulator()->addController(controller.network);
    runner = std::make_unique<backend::ScenarioRunner>(*runtime->simulator(), *clock, scenario);
    runner->start(screens.store());
    // Rule and door relation travel in one data set, both under the created tag, and are persisted
    // by a single call once the set is complete.
    auto set = std::make_shared<common::DataSet>();
    auto rule = std::static_pointer_cast<db::RecordingRule>(screens.store().create(db::EntityType::RecordingRule));
    rule->setName(QStringLiteral("Front door"));
    rule->setCameraSide(db::RecordingRuleCameraSide::Both);
    set->addEntities({rule}, common::DataSet::createdTag + rule->getTypeName());
    // The first door is the right one because the installation describes a single door, Front. A
    // second door there would make this choice depend on the order of the store.
    const auto front = screens.stored<db::Door>().first();
    set->addRelations(
        {common::RelationWithKeys(std::make_shared<db::RecordingRuleDoorsRelation>(), rule->getId(), front->getId())},
        common::DataSet::createdTag);
    screens.store().persistDataSet(set);
    // The read is stored, then its recording is made.
    clock->advance(1000);
    // Waits for the device writes before time moves on, so that the event is in the store when its
    // recording is finished.
    QVERIFY(screens.devicesWritten());
    // The clip's length is in seconds and the clock counts milliseconds, hence the factor. The
    // clip is expected to be available once this much time has passed.
    clock->advance(backend::SimulatedRecordingCameras::ClipSeconds * 1000);
    QVERIFY(screens.devicesWritten());
    const auto events = screens.stored<db::Event>();
    // Exactly one event must exist, as the tests take its id for the row they look up.
    QCOMPARE(events.size(), 1);
    eventId = events.first()->getId();
    // clip() searches by eventId, so this check has to follow the assignment above.
    QVERIFY(clip() && clip()->getState() == db::RecordingState::Available);

    // The page of this test in the program's row.
    client::registration::bindPage<common::IEventListPage, RecordingsTestPage, qorb::common::AsyncTaskService,
                                   client::registration::Proxy<common::IMonitorAPIService>,
                                   client::registration::Proxy<common::IAdditionalAPIService>,
                                   client::registration::Unnamed<client::core::ITaskRegistry>,
                                   client::registration::Unnamed<client::core::IFileDialogHandler>>();
}

void tst_EventRecordingsScreen::cleanupTestCase()
{
    // The runner was built on references to the simulator and the clock, so it goes before the
    // program stops and takes the runtime down.
    runner.reset();
    if (previousSettings || common::DatabaseHelper::settings)
        common::DatabaseHelper::settings = previousSettings;
    program.stop();
}

void tst_EventRecordingsScreen::cleanup()
{
    // Runs after each test function and each data row, also after a failed one, so the next
    // openPage starts without a window left over.
    program.closeMainWindow();
}

RecordingsTestPage* tst_EventRecordingsScreen::openPage()
{
    auto* page = program.openLoadedPage<RecordingsTestPage>(fixtures::Clerk, MonitorMenu, EventListItem);
    // A loaded page may still be fetching its rows. The result of the wait is dropped on purpose:
    // after a timeout the page is returned as it is, and the caller's checks on rows or icons fail
    // with a clearer message.
    if (page)
        (void)QTest::qWaitFor([page] { return !page->tableModel()->isLoading() && page->tableModel()->rowCount() > 0; },
                              Patience);
    return page;
}

QModelIndex tst_EventRecordingsScreen::rowOf(RecordingsTestPage* page, int id) const
{
    auto* model = page->tableModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        // The event is read through column 0, but the index handed back is in column 1, where the
        // icons are. An id that is not listed gives an invalid index.
        if (model->getEventData(model->index(row, 0)).eventId == id)
            return model->index(row, 1);
    }
    return {};
}

QLabel* tst_EventRecordingsScreen::shownIcon(RecordingsTestPage* page, int id, const QString& toolTip) const
{
    auto* table = page->findChild<QTableView*>(QStringLiteral("tableView"));
    const QModelIndex cell = rowOf(page, id);
    if (!table || !cell.isValid())
        return nullptr;
    // The cell's widget may not exist yet when the row does, so the lookup is repeated while
    // events are processed, until the table returns one or the time is up.
    QWidget* editor = nullptr;
    (void)QTest::qWaitFor([&] { return (editor = table->indexWidget(cell)) != nullptr; }, Patience);
    if (!editor)
        return nullptr;
    // The icons of a cell are children of one widget, and the tooltip tells them apart.
    // isVisibleTo asks whether the label is hidden within the cell itself, so a covered or
    // scrolled window does not affect the answer.
    for (QLabel* label : editor->findChildren<QLabel*>()) {
        if (label->toolTip() == toolTip && label->isVisibleTo(editor))
            return label;
    }
    return nullptr;
}

QStringList tst_EventRecordingsScreen::chooseClip(RecordingsTestPage* page, const QString& entry)
{
    QStringList seen;
    QLabel* video = shownIcon(page, eventId, QStringLiteral("Video recordings"));
    // A text in place of an empty list, so that a failing comparison names the cause.
    if (!video)
        return {QStringLiteral("no video icon")};
    // Queued before the click because the menu is expected to hold mouseClick in its own event
    // loop until it closes; code after the click would come too late to operate it. The lambda
    // writes to seen by reference, so it must finish before this method returns.
    QTimer::singleShot(0, this, [&seen, entry] {
        QMenu* menu = nullptr;
        (void)QTest::qWaitFor([&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); },
                              5000);
        // With no menu after five seconds seen stays empty, and the caller's comparison fails.
        if (!menu)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // A disabled entry is marked in the text: "Gate (10s, 2.50 MB)" is noted as "Gate
            // (10s, 2.50 MB) | off". One comparison thus covers the wording, the order and the
            // enabled state.
            seen << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" | off"));
            if (action->text() == entry && action->isEnabled())
                chosen = action;
        }
        // Either branch has to end the menu, otherwise the click on the icon would not return. The
        // entry is clicked at the centre of its drawn area, as a user would do it.
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    QTest::mouseClick(video, Qt::LeftButton);
    return seen;
}

void tst_EventRecordingsScreen::connectTo(std::optional<Mode> mode, quint16 port, const QString& recordingsServer)
{
    // Removes the connection, the recordings server and the last download folder of an earlier
    // test or row, so that nothing but the values written below can take effect.
    common::DatabaseHelper::settings->clear();
    common::DatabaseNode node;
    node.name_ = QStringLiteral("recordings");
    if (mode) {
        node.type_ = common::DatabaseType::Server;
        node.connectionMode_ = *mode;
        node.path_ = QStringLiteral("127.0.0.1");
        node.port_ = port;
    } else {
        node.type_ = common::DatabaseType::SQLite3;
        // The file is not created here; what matters is a connection that names no server host.
        node.path_ = folder.filePath(QStringLiteral("none.sqlite"));
    }
    common::DatabaseHelper::persistDatabaseConnection(node);
    // Written after the clear above. When no address is given the key stays missing instead of
    // holding an empty value.
    if (!recordingsServer.isEmpty())
        common::DatabaseHelper::settings->setValue(client::core::RecordingEndpoint::SettingKey, recordingsServer);
}

std::shared_ptr<db::Recording> tst_EventRecordingsScreen::clip() const
{
    const auto runtime = backendRuntime();
    // The cast reaches the concrete service, through which the tests get at the recording store.
    const auto monitor =
        std::dynamic_pointer_cast<backend::MonitorCoreService>(runtime->get<common::IMonitorAPIService>());
    // The result is keyed by event id, and value() yields an empty list for an event without
    // recordings, so the loop then runs zero times and null is returned.
    for (const auto& recording : monitor->recordingStore()->ofEvents({eventId}).value(eventId)) {
        if (recording->getIsVideo())
            return recording;
    }
    return nullptr;
}

void tst_EventRecordingsScreen::renameClip(const QString& fileName)
{
    // As a server that names its files carelessly would list it.
    const auto found = screens.store().getById(db::EntityType::Event, eventId, common::EntityQueryMethod::Current);
    // The change is made on a clone and takes effect through persist, leaving the object that the
    // store handed out as it was.
    auto event = std::static_pointer_cast<db::Event>(found->clone());
    QList<db::RecordingInfo> listed = event->getRecordings()->getRecordings().toList();
    for (auto& info : listed) {
        // Snapshots keep their names; the video's name alone is what the download has to deal
        // with.
        if (info.getIsVideo())
            info.setFileName(fileName);
    }
    db::RecordingInfoArray array;
    array.setRecordings(listed);
    event->setRecordings(array);
    screens.store().persist(db::EntityType::Event, event);
}

void tst_EventRecordingsScreen::theIconsShowTheRowsRecordings()
{
    RecordingsTestPage* page = openPage();
    QVERIFY(page);
    QVERIFY(rowOf(page, eventId).isValid());
    const QModelIndex cell = rowOf(page, eventId);
    // The same cell answers for both kinds of recording, each under its own role.
    QCOMPARE(cell.data(client::EventCellDisplay::RecordingStateRole).toInt(),
             int(db::EventRecordingsState::VideoAvailable));
    QCOMPARE(cell.data(client::EventCellDisplay::SnapshotStateRole).toInt(),
             int(db::EventRecordingsState::SnapshotAvailable));
    QStringList visible;
    // A bool becomes "1" or "0". By the order in initUi, position 0 is the available video and
    // position 3 the available snapshot, which gives 1, 0, 0, 1, 0, 0.
    for (IconDelegateWidget* icon : page->icons)
        visible << QString::number(icon->isWidgetVisible(cell));
    // Only the ready clip's and the ready snapshot's icons.
    QCOMPARE(visible, (QStringList{"1", "0", "0", "1", "0", "0"}));
    QVERIFY(shownIcon(page, eventId, QStringLiteral("Video recordings")));
    QVERIFY(shownIcon(page, eventId, QStringLiteral("Snapshots")));
    // shownIcon also returns null when the cell has no widget; the two checks before this one show
    // that it has.
    QVERIFY(!shownIcon(page, eventId, QStringLiteral("Video recording failed")));
    takeScreenPicture(page->widget(), QStringLiteral("event_list_recordings"));
}

void tst_EventRecordingsScreen::theSnapshotIconOpensTheViewerWithThePicture()
{
    // A worktime terminal's picture of the same event, as its program stores it.
    const auto terminal = screens.store().create(db::EntityType::WorktimeTerminal);
    screens.store().persist(db::EntityType::WorktimeTerminal, terminal);
    auto taken = std::static_pointer_cast<db::Recording>(screens.store().create(db::EntityType::Recording));
    taken->setEventId(eventId);
    taken->setTerminalId(terminal->getId());
    taken->setState(db::RecordingState::Available);
    taken->setFileName(QStringLiteral("Terminal.png"));
    // The size differs from the camera's 640 by 360, so the later checks can tell by size alone
    // which picture the viewer shows.
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"));
    // Added before the page is opened, so that the viewer's list holds two entries: the camera's
    // snapshot and this picture.
    std::dynamic_pointer_cast<backend::MonitorCoreService>(backendRuntime()->get<common::IMonitorAPIService>())
        ->recordingStore()
        ->add(taken, png);

    RecordingsTestPage* page = openPage();
    QVERIFY(page);
    QLabel* snapshots = shownIcon(page, eventId, QStringLiteral("Snapshots"));
    QVERIFY(snapshots);
    // Counting the viewer windows shows both that the click opened one and that it is gone at the
    // end.
    const auto windows = [] { return client::UIFactory::getExternalWindowCount<common::ISnapshotViewerWidget>(); };
    QCOMPARE(windows(), 0);
    QTest::mouseClick(snapshots, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(windows(), 1, Patience);
    client::SnapshotViewerWidget* viewer = nullptr;
    // The viewer lives in a window of its own and the click returns no pointer to it, so it is
    // searched for among the top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!viewer)
            viewer = top->findChild<client::SnapshotViewerWidget*>();
    }
    QVERIFY(viewer);
    // The list may not exist right after the window opens; its pointer is waited for before the
    // list is used.
    QTRY_VERIFY_WITH_TIMEOUT(viewer->snapshotList(), Patience);
    QCOMPARE(viewer->snapshotList()->count(), 2);
    QVERIFY(viewer->snapshotList()->item(0)->text().startsWith(QLatin1String("Gate_")));
    // The first snapshot appears without a selection, but later than the list, so it needs a wait
    // of its own.
    QTRY_VERIFY_WITH_TIMEOUT(!viewer->shownPicture().isNull(), Patience);
    QCOMPARE(viewer->shownPicture().size(), QSize(640, 360));
    takeScreenPicture(viewer->window(), QStringLiteral("snapshot_viewer"));
    // The terminal's picture comes through its own call.
    QCOMPARE(viewer->snapshotList()->item(1)->text(), QStringLiteral("Terminal.png"));
    viewer->snapshotList()->setCurrentRow(1);
    // Until the second picture arrives the first may still be shown, so the wait is for the new
    // size and not merely for some picture.
    QTRY_COMPARE_WITH_TIMEOUT(viewer->shownPicture().size(), QSize(320, 240), Patience);
    viewer->window()->close();
    // Waiting for the window to go keeps a later test from finding this viewer in its own search
    // of the top-level widgets.
    QTRY_COMPARE(windows(), 0);
}

void tst_EventRecordingsScreen::theVideoMenuDownloadsTheServedClip_data()
{
    // An int and not a Mode, because -1 stands for having no connection mode at all.
    QTest::addColumn<int>("mode"); // -1: a database, with the recordings server setting
    QTest::addColumn<int>("served"); // 0 plain http, 1 matching certificate, 2 another host's
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QString>("savedAs"); // empty: the download fails
    QTest::addColumn<bool>("token");
    QTest::newRow("self-signed, mode self-signed") << int(Mode::HttpsSelfSigned) << 1 << "gate.mp4"
                                                   << "gate.mp4" << true;
    // The same certificate is refused here and accepted in the next row; the connection mode is
    // the sole difference between the two.
    QTest::newRow("host mismatch, mode self-signed") << int(Mode::HttpsSelfSigned) << 2 << "gate.mp4"
                                                     << "" << true;
    QTest::newRow("host mismatch, mode internal") << int(Mode::HttpsInternal) << 2 << "gate.mp4"
                                                  << "gate.mp4" << true;
    // The name would lead out of the chosen folder. Only its last part counts: "../x" must be
    // saved as "x" inside the folder.
    QTest::newRow("a name leaving the folder") << int(Mode::HttpsSelfSigned) << 1 << "../x"
                                               << "x" << true;
    QTest::newRow("plain http") << int(Mode::Http) << 0 << "gate.mp4"
                                << "gate.mp4" << false;
    // The certificate accepted in the first row fails here, since a database connection has no
    // mode that would excuse it.
    QTest::newRow("recordings server, https") << -1 << 1 << "gate.mp4"
                                              << "" << false;
    QTest::newRow("recordings server, http") << -1 << 0 << "gate.mp4"
                                             << "gate.mp4" << false;
}

void tst_EventRecordingsScreen::theVideoMenuDownloadsTheServedClip()
{
    QFETCH(int, mode);
    QFETCH(int, served);
    QFETCH(QString, serverName);
    QFETCH(QString, savedAs);
    QFETCH(bool, token);
    const auto recording = clip();
    // The content can be computed again from the recording's id and size, so the saved file is
    // compared byte for byte without keeping a copy of the clip.
    const QByteArray bytes = backend::SimulatedRecordingCameras::clipContent(recording->getId(), *recording->getSize());
    // An empty certificate goes with plain http: served 0 selects it below, and the scheme is
    // chosen to match.
    const TestCertificate none;
    LoopbackHttpsServer server(bytes, LoopbackHttpsServer::Answer::Whole,
                               served == 1       ? matching
                                   : served == 2 ? elsewhere
                                                 : none);
    const QString scheme = served ? QStringLiteral("https") : QStringLiteral("http");
    connectTo(mode < 0 ? std::nullopt : std::optional<Mode>(Mode(mode)), server.serverPort(),
              mode < 0 ? QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(server.serverPort()) : QString());
    // Done before the page opens, so that the list is read with this name.
    renameClip(serverName);
    QTemporaryDir target;
    QString caption;
    // The answer is arranged before the click that leads to the dialog. The caption is filled by
    // reference and doubles as proof that the dialog came up.
    answerFileDialog(target.path(), [&caption](QFileDialog& dialog) { caption = dialog.windowTitle(); });
    const fixtures::MessageBoxAnswers answers(QMessageBox::Cancel);

    RecordingsTestPage* page = openPage();
    QVERIFY(page);
    // The entry shows camera, length and size but not the file name, so it reads the same in each
    // row, "../x" included.
    const QString entry = QStringLiteral("Gate (10s, 2.50 MB)");
    QCOMPARE(chooseClip(page, entry), QStringList{entry});
    QTRY_COMPARE_WITH_TIMEOUT(caption, QStringLiteral("Save video to directory"), Patience);
    const auto registry = screens.bundle()->taskRegistry();
    std::shared_ptr<client::core::TaskEntry> task;
    // The order in the condition matters: last() may not be called on an empty list, and task must
    // be set before isRunning() is asked.
    QTRY_VERIFY_WITH_TIMEOUT(!registry->getTasks().isEmpty() && !(task = registry->getTasks().last())->isRunning(),
                             Patience);
    // A successful task carries the name on disk, so "../x" gives "Downloading: x"; a failed one
    // is expected under the server's name.
    QCOMPARE(task->getTaskName(), QStringLiteral("Downloading: ") + (savedAs.isEmpty() ? serverName : savedAs));
    QCOMPARE(task->isSuccessful(), !savedAs.isEmpty());
    if (!savedAs.isEmpty()) {
        QFile file(QDir(target.path()).filePath(savedAs));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == bytes);
        // The question can come after the task has ended, so it is waited for and not read at
        // once.
        QTRY_VERIFY(!answers.asked.isEmpty());
        QCOMPARE(answers.asked.last().title, QStringLiteral("Video downloaded"));
        // The saved file must be the sole one in the folder, so nothing temporary is left beside
        // it.
        QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{savedAs});
        // An ignored certificate error is on the task with the certificate's SHA-256.
        if (served)
            QVERIFY(task->getTaskInfoSuccess().contains(QString::fromLatin1(
                (served == 1 ? matching : elsewhere).certificate.digest(QCryptographicHash::Sha256).toHex(':'))));
    } else {
        // A failed download must leave no partial file behind.
        QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{});
    }
    // Checked in failing rows too: the folder is remembered once it is chosen, whatever becomes of
    // the download.
    QCOMPARE(common::DatabaseHelper::settings->value(QStringLiteral("LastVideoDownloadPath")).toString(),
             target.path());
    // The token went along exactly where allowed.
    bool sent = false;
    // Lowered first, because header names are case-insensitive and may arrive in another spelling.
    for (const QByteArray& request : server.requests)
        sent = sent || request.toLower().contains("auth-token:");
    // When a certificate is refused no request may arrive at all. In the row with a host mismatch
    // in self-signed mode token is true, but with no requests the expected value becomes false.
    QCOMPARE(sent, token && !server.requests.isEmpty());
    // The registry outlives the row. Left there, this finished task would at once satisfy the next
    // row's wait for its own.
    registry->removeTask(task);
}

void tst_EventRecordingsScreen::aLostClipAndAMissingEndpointCannotBeChosen()
{
    // Neither a server connection nor a recordings server, not even the
    // simulator's: nothing to fetch from.
    const QUrl simulators = common::LocalRecordingsServer::address();
    QVERIFY(simulators.isValid());
    // Without this the clip would still be offered, from the simulator's server, as
    // theSimulatorServesTheClipOnADatabase shows.
    common::LocalRecordingsServer::setAddress({});
    // A scope guard, because a failing check returns from the function early and the address must
    // be restored then as well.
    const auto serving = qScopeGuard([simulators] { common::LocalRecordingsServer::setAddress(simulators); });
    connectTo(std::nullopt, 0);
    RecordingsTestPage* page = openPage();
    QVERIFY(page);
    const QStringList offered = chooseClip(page, QStringLiteral("Gate (10s, 2.50 MB)"));
    // Two entries are expected: a disabled one that names the setting to fill in, then the clip
    // itself, also disabled.
    QCOMPARE(offered.size(), 2);
    QVERIFY2(offered.at(0).contains(client::core::RecordingEndpoint::SettingKey) && offered.at(0).endsWith(" | off"),
             qPrintable(offered.at(0)));
    QCOMPARE(offered.at(1), QStringLiteral("Gate (10s, 2.50 MB) | off"));
    // The connection changes next, and cleanup() would close the window only after the whole test.
    program.closeMainWindow();

    // The server lost the clip: listed as deleted once the list is read again.
    connectTo(Mode::HttpsSelfSigned, 443);
    std::dynamic_pointer_cast<backend::MonitorCoreService>(backendRuntime()->get<common::IMonitorAPIService>())
        ->recordingCameras()
        ->deleteClipOnServer(clip()->getId());
    page = openPage();
    QVERIFY(page);
    // The empty text matches no entry, so the menu is read and closed.
    QCOMPARE(chooseClip(page, QString()), QStringList{QStringLiteral("[Deleted] Gate (10s, 2.50 MB) | off")});
}

// On a database connection without the setting the clip comes from the
// simulator's own recordings server, byte for byte.
void tst_EventRecordingsScreen::theSimulatorServesTheClipOnADatabase()
{
    connectTo(std::nullopt, 0);
    // The rows of the download test leave their own names on the event, so the one expected on
    // disk is set here.
    renameClip(QStringLiteral("Gate.mp4"));
    QVERIFY(backendRuntime()->recordingsServer()->address().isValid());
    QTemporaryDir target;
    answerFileDialog(target.path());
    const fixtures::MessageBoxAnswers answers(QMessageBox::Cancel);
    RecordingsTestPage* page = openPage();
    QVERIFY(page);
    const QString entry = QStringLiteral("Gate (10s, 2.50 MB)");
    QCOMPARE(chooseClip(page, entry), QStringList{entry});
    const auto registry = screens.bundle()->taskRegistry();
    std::shared_ptr<client::core::TaskEntry> task;
    QTRY_VERIFY_WITH_TIMEOUT(!registry->getTasks().isEmpty() && !(task = registry->getTasks().last())->isRunning(),
                             Patience);
    QVERIFY2(task->isSuccessful(), qPrintable(task->getTaskInfoFailure()));
    QFile file(QDir(target.path()).filePath(QStringLiteral("Gate.mp4")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto recording = clip();
    QVERIFY(file.readAll()
            == backend::SimulatedRecordingCameras::clipContent(recording->getId(), *recording->getSize()));
    // The task ends on its thread before the page hears of it on this one:
    // the download's question comes in a later turn, and must come here,
    // while the handler still answers it.
    QTRY_COMPARE_WITH_TIMEOUT(answers.titles(), QStringList{QStringLiteral("Video downloaded")}, Patience);
    registry->removeTask(task);
}

// A card at the simulated terminal: its passage is listed, and the
// picture the terminal took opens in the snapshot viewer.
void tst_EventRecordingsScreen::aTerminalsPictureOfAPassageOpensInTheViewer()
{
    auto terminal =
        std::static_pointer_cast<db::WorktimeTerminal>(screens.store().create(db::EntityType::WorktimeTerminal));
    // The name returns in the picture's file name with its space replaced: "Reception terminal"
    // gives the prefix "Reception_terminal_".
    terminal->setName(QStringLiteral("Reception terminal"));
    screens.store().persist(db::EntityType::WorktimeTerminal, terminal);
    const auto passages =
        std::dynamic_pointer_cast<backend::MonitorCoreService>(backendRuntime()->get<common::IMonitorAPIService>())
            ->terminalPassages();
    const auto passage = passages->present(terminal->getId(), 4711);
    QVERIFY(passage);
    // The installation stores no card 4711, so the passage counts as an unknown card; it is still
    // recorded with a picture.
    QCOMPARE(int(passage->code), int(db::EventCode::UnknownCard));
    // Stored through the device writer, on its own thread.
    int eventId = 0;
    // This id hides the member of the same name, which belongs to the door's event. The terminal
    // was created just now, so an event bearing its id can only be this passage, and 0 means not
    // stored yet.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const auto& entity :
                 screens.store().getAll(db::EntityType::Event, common::EntityQueryMethod::Current)) {
                if (std::static_pointer_cast<db::Event>(entity)->getTerminalId() == terminal->getId())
                    eventId = entity->getId();
            }
            return eventId != 0;
        }(),
        Patience);

    RecordingsTestPage* page = openPage();
    QVERIFY(page);
    // openPage is content with any row, and the door's event already provides one, so the
    // passage's own row is waited for separately.
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(page, eventId).isValid(), Patience);
    QLabel* snapshots = shownIcon(page, eventId, QStringLiteral("Snapshots"));
    QVERIFY(snapshots);
    QTest::mouseClick(snapshots, Qt::LeftButton);
    client::SnapshotViewerWidget* viewer = nullptr;
    // Runs again until both the viewer and its list exist; a viewer once found is kept while the
    // list is still missing.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (!viewer)
                    viewer = top->findChild<client::SnapshotViewerWidget*>();
            }
            return viewer && viewer->snapshotList();
        }(),
        Patience);
    // One picture, as this passage has no camera snapshot beside it.
    QCOMPARE(viewer->snapshotList()->count(), 1);
    QVERIFY2(viewer->snapshotList()->item(0)->text().startsWith(QLatin1String("Reception_terminal_")),
             qPrintable(viewer->snapshotList()->item(0)->text()));
    QTRY_COMPARE_WITH_TIMEOUT(viewer->shownPicture().size(), QSize(640, 360), Patience);
    viewer->window()->close();
}

// Provides main() with an application object for the widgets. The class is declared in a source
// file, so its generated meta-object code is included after it.
QTEST_MAIN(tst_EventRecordingsScreen)
#include "tst_EventRecordingsScreen.moc"
