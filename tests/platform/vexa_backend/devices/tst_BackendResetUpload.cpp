// A controller that a reset wiped gets its configuration back: its upload
// stays due, in the store, while the store refuses what it needs written or
// the link to the PostgreSQL server drops, and is made once the store takes
// writes again, also by a program started anew. Until the controller holds
// its configuration, the reset's initialisation has not ended and the
// controllers page reads it as not initialised. The simulated controller
// decides a card from what it received alone; one that stops answering
// keeps its upload due until it answers again. The link drops on a server of
// the test's own, which it stops and starts again. Two workstations on the
// database each have a simulated network of their own: the upload is made
// once, by the one that holds the reset's mark, and the one that reset the
// controller tells the end of its reset as the store shows it.

#include "DeviceEvents.h"
#include "LogCapture.h"
#include "OwnServer.h"
#include "ServerAdministrator.h"

#include "AttendanceSite.h"

#include "sarvik/backend/controllers/ControllerConfigurationReader.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/sessions/AuthenticationCoreService.h"
#include "sarvik/backend/settings/private/ResetUploadMarks.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/upload/PendingChangeStore.h"
#include "sarvik/backend/upload/UploadCoreService.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ControllerQuery.h"
#include "sarvik/db/DeviceCommunicationStatus.h"
#include "sarvik/db/UploadLog.h"
#include "sarvik/db/UploadLogStatus.h"

#include <QSemaphore>
#include <QtTest>

using namespace sarvik;
using backend::AccessDecider;
using backend::DeviceSimulator;
using Outcome = AccessDecider::Outcome;

namespace {

// The demonstration network's controller: there again in a program started anew.
const QString Serial = QStringLiteral("M2-00A1");
constexpr quint64 Card = 200001;

using Step = std::function<bool()>;

} // namespace

Q_DECLARE_METATYPE(Step)

class tst_BackendResetUpload : public QObject, public DeviceEvents
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void theUploadIsMadeOnceTheStoreTakesWritesAgain_data();
    void theUploadIsMadeOnceTheStoreTakesWritesAgain();
    void aSecondResetMeanwhileIsUploadedOnce_data();
    void aSecondResetMeanwhileIsUploadedOnce();
    void theUploadStaysDueForTheNextStart();
    void aControllerRefusingItsUploadEndsTheResetFailed();
    void aSilentControllerGetsItsUploadOnceItAnswers_data();
    void aSilentControllerGetsItsUploadOnceItAnswers();
    void aSilentControllerIsNotResetAndNamed();
    void aDueUploadIsMadeByTheWorkstationHoldingIt_data();
    void aDueUploadIsMadeByTheWorkstationHoldingIt();
    void anEndedWorkstationsDueUploadIsMadeByTheOther_data();
    void anEndedWorkstationsDueUploadIsMadeByTheOther();
    void theResetEndsAsTheOtherWorkstationsUploadEnds_data();
    void theResetEndsAsTheOtherWorkstationsUploadEnds();

private:
    std::shared_ptr<common::ISettingsAPIService> settings() const
    {
        return fixture->runtime().get<common::ISettingsAPIService>();
    }
    // Reset through the settings service, as the page asks it; the task
    // that follows its initialisation, as the page registers it once the
    // reset has ended, running while what comes meanwhile happens.
    using Task = std::shared_ptr<qorb::common::AsyncTask>;
    Task reset(const std::function<void(const Task& following)>& meanwhile = {});
    // Until the refusal of the reset controller's upload is logged.
    bool waitsForTheStore(int times = 1);
    std::optional<Outcome> presented();
    std::shared_ptr<db::ACU> stored();
    bool shownInitialised();
    // The controllers page's row of the controller.
    std::optional<db::ControllerQuery::getProjectionForControllersPageRow> shownRow();
    // The controller holds what the store asks of it, and its card passes.
    void holdsItsConfiguration();
    QList<std::shared_ptr<db::UploadLog>> uploadLogs();
    // Another workstation on the database, on the test's clock; its network
    // is the built-in one, where the controller is too, unless one that
    // refuses uploads takes its place.
    std::shared_ptr<backend::BackendRuntime> workstation(bool refusesUploads = false);
    // The other one, its operator logged in.
    void startOther(bool refusesUploads = false);
    // orderly: the devices are told of the end first, as the program's end tells them.
    void endOther(bool orderly);
    std::shared_ptr<common::ISettingsAPIService> otherSettings() const
    {
        return other->get<common::ISettingsAPIService>();
    }
    // Every workstation's device writer ran what it was given.
    bool settled();
    int marks() { return holder->value(QStringLiteral("SELECT COUNT(*) FROM vexa_reset_uploads")).toInt(); }
    // Of the one mark; empty once let go.
    QString markHolder() { return holder->value(QStringLiteral("SELECT holder FROM vexa_reset_uploads")).toString(); }

    OwnServer server;
    QString serverFailed;
    std::shared_ptr<backend::ManualClock> clock;
    std::unique_ptr<fixtures::AttendanceSite> site;
    std::unique_ptr<LogCapture> log;
    std::unique_ptr<HeldLock> holder; // refuses rows of a table
    int acu = 0;
    int reader = 0;
    std::shared_ptr<backend::BackendRuntime> other;
    common::CallerContext otherOperator;
    std::shared_ptr<backend::BackendRuntime> third; // beside the two
    QSemaphore writerHeld; // the program's device writer stands until released
    bool holdingWriter = false;
};

void tst_BackendResetUpload::initTestCase()
{
    if (StoreTestDatabase::postgres())
        serverFailed = server.start();
}

void tst_BackendResetUpload::init()
{
    clock = std::make_shared<backend::ManualClock>();
    startDeviceEvents(false, clock);
    log = std::make_unique<LogCapture>();
    holder = std::make_unique<HeldLock>(store().connections().database());
    site = std::make_unique<fixtures::AttendanceSite>(store());
    site->addUser(QStringLiteral("Anna Berg"));
    site->addController(
        Serial, QStringLiteral("Main building"), {{QStringLiteral("Main entrance"), QStringLiteral("Main entrance")}},
        [](const QString&) { return Card; }, fixture->runtime(), clock);
    acu = site->id(db::EntityType::ACU, QStringLiteral("Main building"));
    reader = site->reader(QStringLiteral("Main entrance"));
    QCOMPARE(presented(), std::optional(Outcome::Granted));
}

void tst_BackendResetUpload::cleanup()
{
    if (std::exchange(holdingWriter, false))
        writerHeld.release();
    third.reset();
    other.reset();
    holder.reset();
    site.reset();
    fixture.reset();
    log.reset();
}

tst_BackendResetUpload::Task tst_BackendResetUpload::reset(const std::function<void(const Task& following)>& meanwhile)
{
    BackendFixture::run(settings()->resetAndUploadAcus({acu}, fixture->operatorContext(), false));
    auto initialisation = settings()->monitorAcuInitialization(acu);
    initialisation->runUnmanaged();
    if (meanwhile)
        meanwhile(initialisation);
    return initialisation;
}

bool tst_BackendResetUpload::waitsForTheStore(int times)
{
    const QString line = QStringLiteral("The upload of the reset controller %1 waits for the store").arg(Serial);
    return fixture->advanceUntil([&] { return log->containing(line).size() >= times; }, DeviceSimulator::UploadStepMs,
                                 60000);
}

std::optional<Outcome> tst_BackendResetUpload::presented()
{
    const auto decision = simulator().presentCard(Serial, reader, Card);
    return decision ? std::optional(decision->outcome) : std::nullopt;
}

std::shared_ptr<db::ACU> tst_BackendResetUpload::stored()
{
    return std::static_pointer_cast<db::ACU>(
        store().getById(db::EntityType::ACU, acu, common::EntityQueryMethod::Current));
}

bool tst_BackendResetUpload::shownInitialised()
{
    const auto row = shownRow();
    return row && row->isInitialized;
}

std::optional<db::ControllerQuery::getProjectionForControllersPageRow> tst_BackendResetUpload::shownRow()
{
    for (const auto& row : BackendFixture::result(settings()->getControllersPageRows())) {
        if (row.acuId == acu)
            return row;
    }
    return std::nullopt;
}

void tst_BackendResetUpload::holdsItsConfiguration()
{
    QVERIFY(stored()->getIsInitialized());
    QVERIFY(shownInitialised());
    const auto held = simulator().configuration(Serial);
    QVERIFY(held);
    QVERIFY(*held == backend::ControllerConfigurationReader(fixture->runtime().store()).read(acu));
    QCOMPARE(presented(), std::optional(Outcome::Granted));
    auto upload =
        std::dynamic_pointer_cast<backend::UploadCoreService>(fixture->runtime().get<common::IUploadAPIService>());
    QVERIFY(upload->pendingChangeStore()->pendingItems({acu}).value(acu).isEmpty());
}

QList<std::shared_ptr<db::UploadLog>> tst_BackendResetUpload::uploadLogs()
{
    QList<std::shared_ptr<db::UploadLog>> logs;
    for (const auto& entity :
         store().getMany(db::EntityType::UploadLog, common::ConstantPredicate::All, common::EntityQueryMethod::Current))
        logs << std::static_pointer_cast<db::UploadLog>(entity);
    return logs;
}

std::shared_ptr<backend::BackendRuntime> tst_BackendResetUpload::workstation(bool refusesUploads)
{
    backend::BackendRuntime::Options options;
    options.clock = clock;
    options.devicesWriteInline = false;
    const auto runtime = std::make_shared<backend::BackendRuntime>(std::move(options));
    if (refusesUploads) {
        DeviceSimulator::NetworkController device = *runtime->simulator()->networkController(Serial);
        device.uploadFailsAtPercent = 50;
        runtime->simulator()->addController(device);
    }
    BackendFixture::run(runtime->databaseControl()->setDatabaseConnection(fixture->database().node("test")));
    BackendFixture::run(runtime->lifecycle()->initialize());
    return runtime;
}

void tst_BackendResetUpload::startOther(bool refusesUploads)
{
    other = workstation(refusesUploads);
    otherOperator = BackendFixture::contextOf(BackendFixture::result(other->authentication()->login(
        BackendFixture::OperatorName, BackendFixture::OperatorPassword, QStringLiteral("English"), std::nullopt)));
}

void tst_BackendResetUpload::endOther(bool orderly)
{
    if (orderly)
        BackendFixture::run(other->lifecycle()->deinitialize());
    other.reset();
}

bool tst_BackendResetUpload::settled()
{
    for (const auto& runtime : {other, third}) {
        if (runtime && !runtime->deviceWriter()->flush(10000))
            return false;
    }
    return writer().flush(10000);
}

void tst_BackendResetUpload::theUploadIsMadeOnceTheStoreTakesWritesAgain_data()
{
    QTest::addColumn<bool>("link"); // on the test's own server alone
    QTest::addColumn<Step>("drop");
    QTest::addColumn<Step>("back");
    QTest::addColumn<int>("retriesAway"); // refused too
    QTest::addColumn<bool>("heldMeanwhile"); // the controller received it, the store did not take that

    const auto refusing = [this](const QString& table, bool heldMeanwhile, bool newRows = true) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 refused").arg(table, newRows ? "rows" : "changes")))
            << false << Step([this, table, newRows] { return holder->refuse(table, newRows); })
            << Step([this, table] { return holder->takeAgain(table); }) << 2 << heldMeanwhile;
    };
    refusing(QStringLiteral("e_upload_log"), false); // the request
    refusing(QStringLiteral("e_upload_log"), false, false); // its log begun
    refusing(QStringLiteral("e_upload_transaction"), false); // its start
    refusing(QStringLiteral("e_uploaded_configuration"), true); // what the controller received
    refusing(QStringLiteral("e_acu"), true); // the initialisation's end
    // The sessions the writer and the queue held are gone as the initialisation ends; the
    // link is back before the retry.
    QTest::newRow("every session ended") << true << Step([this] {
        return ServerAdministrator(store().connections().database()).endEveryOtherSession();
    }) << Step([] { return true; }) << 0 << false;
    QTest::newRow("the server restarted")
        << true << Step([this] { return server.pause(); }) << Step([this] { return server.resume(); }) << 2 << false;
}

void tst_BackendResetUpload::theUploadIsMadeOnceTheStoreTakesWritesAgain()
{
    QFETCH(bool, link);
    QFETCH(Step, drop);
    QFETCH(Step, back);
    QFETCH(int, retriesAway);
    QFETCH(bool, heldMeanwhile);
    if (link && !StoreTestDatabase::postgres())
        QSKIP("The link to a PostgreSQL server");
    if (link && !server.isStarted())
        QSKIP(qPrintable(QStringLiteral("PostgreSQL NOT TESTED: ") + serverFailed));

    const auto initialisation = reset();
    QCOMPARE(presented(), std::optional(Outcome::UnknownCard));
    QVERIFY(drop());
    // Its initialisation ends on the device while the store takes no writes.
    fixture->advance(4 * DeviceSimulator::InitializationStepMs);
    QVERIFY(waitsForTheStore());
    for (int retry = 0; retry < retriesAway; ++retry) {
        fixture->advance(backend::DeviceWriter::RetryMs);
        QVERIFY(writer().flush(30000));
    }
    QVERIFY(!initialisation->isEnded());
    QVERIFY(back());
    if (link) // this thread's own session was ended too, and is opened anew
        QVERIFY(QTest::qWaitFor([this] {
            try {
                return stored() != nullptr;
            } catch (const std::exception&) {
                return false;
            }
        }));

    // While the upload waits, the clock standing: not initialised, as the page reads it.
    QVERIFY(!initialisation->isEnded());
    QVERIFY(!stored()->getIsInitialized());
    QVERIFY(!shownInitialised());
    QCOMPARE(presented(), std::optional(heldMeanwhile ? Outcome::Granted : Outcome::UnknownCard));

    QVERIFY(fixture->advanceUntil([&] { return initialisation->isEnded(); }, DeviceSimulator::UploadStepMs, 60000));
    QVERIFY(initialisation->isFinished());
    QVERIFY(!log->containing(QStringLiteral("holds its configuration again")).isEmpty());
    holdsItsConfiguration();
}

void tst_BackendResetUpload::aSecondResetMeanwhileIsUploadedOnce_data()
{
    QTest::addColumn<bool>("initialising");
    QTest::newRow("while the upload is due") << false;
    // The device ends the first one's initialisation failed, which the
    // writer, busy, comes to after the second reset.
    QTest::newRow("while the controller initialises") << true;
}

// The second reset takes the first one's place: one upload, and the
// initialisations end with it.
void tst_BackendResetUpload::aSecondResetMeanwhileIsUploadedOnce()
{
    QFETCH(bool, initialising);
    QVERIFY(holder->refuse(QStringLiteral("e_upload_log")));
    const auto first = reset();
    if (initialising) {
        fixture->advance(2 * DeviceSimulator::InitializationStepMs);
    } else {
        fixture->advance(4 * DeviceSimulator::InitializationStepMs);
        QVERIFY(waitsForTheStore());
    }
    QSemaphore busy;
    if (initialising)
        writer().post([&busy] { busy.acquire(); });
    const auto second = reset([&](const std::shared_ptr<qorb::common::AsyncTask>& following) {
        QTRY_VERIFY(following->isRunning());
        busy.release();
        QVERIFY(writer().flush(10000));
    });
    fixture->advance(4 * DeviceSimulator::InitializationStepMs);
    QVERIFY(waitsForTheStore(initialising ? 1 : 2));
    QVERIFY(!second->isEnded());
    QVERIFY(initialising || !first->isEnded());
    QVERIFY(holder->takeAgain(QStringLiteral("e_upload_log")));

    QVERIFY(fixture->advanceUntil([&] { return first->isEnded() && second->isEnded(); }, DeviceSimulator::UploadStepMs,
                                  60000));
    QVERIFY(second->isFinished());
    QVERIFY(initialising || first->isFinished());
    fixture->advance(3 * backend::DeviceWriter::RetryMs); // what the first reset planned comes due
    QVERIFY(writer().flush(10000));
    QCOMPARE(uploadLogs().size(), 1);
    // The queue closes its log on its own thread, after the controller's end is stored.
    QTRY_COMPARE(int(uploadLogs().first()->getStatus()), int(db::UploadLogStatus::Successful));
    QCOMPARE(uploadLogs().size(), 1);
    QCOMPARE(int(uploadLogs().first()->getMethod()), int(db::UploadLogMethod::Automatic));
    holdsItsConfiguration();
}

void tst_BackendResetUpload::theUploadStaysDueForTheNextStart()
{
    QVERIFY(holder->refuse(QStringLiteral("e_upload_log")));
    reset();
    fixture->advance(4 * DeviceSimulator::InitializationStepMs);
    QVERIFY(waitsForTheStore());

    fixture->restart();
    // The controller held nothing when the program ended, and nothing since.
    QCOMPARE(presented(), std::optional(Outcome::UnknownCard));
    QVERIFY(waitsForTheStore(2));
    QVERIFY(!stored()->getIsInitialized());
    QVERIFY(holder->takeAgain(QStringLiteral("e_upload_log")));
    QVERIFY(fixture->advanceUntil([&] { return stored()->getIsInitialized(); }, DeviceSimulator::UploadStepMs, 60000));
    QVERIFY(!log->containing(QStringLiteral("is due from before")).isEmpty());
    holdsItsConfiguration();
}

// Not tried again: the operator is told, and the page asks for another reset.
void tst_BackendResetUpload::aControllerRefusingItsUploadEndsTheResetFailed()
{
    DeviceSimulator::NetworkController device;
    device.status.info.serial = Serial;
    device.uploadFailsAtPercent = 50;
    simulator().addController(device);
    const auto initialisation = reset();
    QVERIFY(fixture->advanceUntil([&] { return initialisation->isEnded(); }, DeviceSimulator::UploadStepMs, 60000));
    QVERIFY(!initialisation->isFinished());
    QCOMPARE(BackendFixture::refusal([&] { std::rethrow_exception(initialisation->getStoredException()); }),
             QStringLiteral("The upload failed at 50 %."));
    fixture->advance(3 * backend::DeviceWriter::RetryMs);
    QVERIFY(writer().flush(10000));
    QCOMPARE(uploadLogs().size(), 1);
    QVERIFY(!stored()->getIsInitialized());
    QVERIFY(!shownInitialised());
    QCOMPARE(presented(), std::optional(Outcome::UnknownCard));
}

void tst_BackendResetUpload::aSilentControllerGetsItsUploadOnceItAnswers_data()
{
    QTest::addColumn<int>("during"); // the device's operation that the controller stops answering in
    QTest::addColumn<int>("silentMs"); // before it answers again
    QTest::newRow("its initialisation") << int(DeviceSimulator::Operation::Initialization) << 20000;
    QTest::newRow("its upload") << int(DeviceSimulator::Operation::ConfigurationUpload) << 20000;
    // Past a renewal of the mark's hold, and past the hold's own life.
    QTest::newRow("its upload, past a hold's life")
        << int(DeviceSimulator::Operation::ConfigurationUpload) << int(backend::ResetUploadMarks::HoldMs + 10000);
}

// One that does not answer has not received its configuration: the upload
// stays due, the reset runs, until it answers again.
void tst_BackendResetUpload::aSilentControllerGetsItsUploadOnceItAnswers()
{
    QFETCH(int, during);
    QFETCH(int, silentMs);
    const auto operation = DeviceSimulator::Operation(during);
    const auto initialisation = reset();
    QVERIFY(fixture->advanceUntil(
        [&] {
            const auto progress = simulator().operationProgress(Serial, operation);
            return progress && progress->state == DeviceSimulator::OperationState::Running && progress->percent > 0;
        },
        DeviceSimulator::UploadStepMs / 2, 60000));
    simulator().setReachable(Serial, false);
    for (qint64 silent = 0; silent < silentMs; silent += backend::DeviceWriter::RetryMs) {
        fixture->advance(backend::DeviceWriter::RetryMs);
        QVERIFY(settled());
    }

    QCOMPARE(marks(), 1);
    QVERIFY(!initialisation->isEnded());
    QVERIFY(!stored()->getIsInitialized());
    QTRY_COMPARE(log->containing(QStringLiteral("The reset controller %1 does not answer").arg(Serial)).size(), 1);
    const auto row = shownRow();
    QVERIFY(row);
    QVERIFY(row->resetUploadDue);
    QCOMPARE(row->communicationStatus, int(db::DeviceCommunicationStatus::Offline));

    simulator().setReachable(Serial, true);
    QVERIFY(fixture->advanceUntil([&] { return initialisation->isEnded(); }, DeviceSimulator::UploadStepMs, 60000));
    QVERIFY(initialisation->isFinished());
    QVERIFY(settled());
    QCOMPARE(marks(), 0);
    QTRY_COMPARE(log->containing(QStringLiteral("The reset controller %1 answers again").arg(Serial)).size(), 1);
    QVERIFY(!shownRow()->resetUploadDue);
    holdsItsConfiguration();
}

// Refused before anything changed, the controller and the cause named.
void tst_BackendResetUpload::aSilentControllerIsNotResetAndNamed()
{
    simulator().setReachable(Serial, false);
    const QString why =
        QStringLiteral("The controller \"Main building\" (%1) does not answer: it is not reset.").arg(Serial);
    for (const bool force : {false, true})
        QCOMPARE(BackendFixture::refusal([&] {
                     BackendFixture::run(settings()->resetAndUploadAcus({acu}, fixture->operatorContext(), force));
                 }),
                 why);
    QCOMPARE(log->containing(why).size(), 2);
    QCOMPARE(marks(), 0);
    simulator().setReachable(Serial, true);
    QCOMPARE(presented(), std::optional(Outcome::Granted));
}

void tst_BackendResetUpload::aDueUploadIsMadeByTheWorkstationHoldingIt_data()
{
    QTest::addColumn<QString>("refused"); // the table whose changes the store refuses meanwhile
    QTest::addColumn<bool>("newRows"); // refused too
    QTest::addColumn<qint64>("watchedMs"); // by the other, the upload waiting meanwhile
    QTest::newRow("the other starts meanwhile") << QStringLiteral("e_upload_log") << true << qint64(0);
    // Received, its end waits to be stored; renewed all along, the hold never lapses as the other looks.
    QTest::newRow("for two holds' lives") << QStringLiteral("e_acu") << false << 2 * backend::ResetUploadMarks::HoldMs;
}

void tst_BackendResetUpload::aDueUploadIsMadeByTheWorkstationHoldingIt()
{
    QFETCH(QString, refused);
    QFETCH(bool, newRows);
    QFETCH(qint64, watchedMs);
    const auto initialisation = reset();
    QVERIFY(holder->refuse(refused, newRows));
    fixture->advance(4 * DeviceSimulator::InitializationStepMs);
    QVERIFY(waitsForTheStore());
    startOther();
    for (qint64 watched = 0; watched < watchedMs; watched += backend::DeviceWriter::RetryMs) {
        QVERIFY(settled());
        fixture->advance(backend::DeviceWriter::RetryMs);
    }
    QVERIFY(settled());
    QVERIFY(holder->takeAgain(refused));

    QVERIFY(fixture->advanceUntil([&] { return initialisation->isEnded(); }, DeviceSimulator::UploadStepMs, 60000));
    QVERIFY(initialisation->isFinished());
    fixture->advance(3 * backend::DeviceWriter::RetryMs);
    QVERIFY(settled());
    QCOMPARE(uploadLogs().size(), 1);
    QCOMPARE(log->containing(QStringLiteral("is due from before")), QStringList());
    holdsItsConfiguration();
}

void tst_BackendResetUpload::anEndedWorkstationsDueUploadIsMadeByTheOther_data()
{
    QTest::addColumn<bool>("orderly");
    QTest::addColumn<bool>("twoLeft"); // a third workstation runs too
    QTest::newRow("its end lets it go") << true << false;
    QTest::newRow("gone without its end") << false << false; // once its hold lapsed
    // Both look as the hold lapses: one takes the mark.
    QTest::newRow("gone without its end, two left") << false << true;
}

// The other workstation resets the controller and ends before its upload
// was made: one that runs makes it.
void tst_BackendResetUpload::anEndedWorkstationsDueUploadIsMadeByTheOther()
{
    QFETCH(bool, orderly);
    QFETCH(bool, twoLeft);
    if (twoLeft)
        third = workstation();
    startOther();
    BackendFixture::run(otherSettings()->resetAndUploadAcus({acu}, otherOperator, false));
    QCOMPARE(marks(), 1);
    endOther(orderly);
    QCOMPARE(markHolder().isEmpty(), orderly);

    QVERIFY(fixture->advanceUntil([&] { return marks() == 0; }, DeviceSimulator::UploadStepMs, 60000));
    QVERIFY(settled());
    QCOMPARE(log->containing(QStringLiteral("is due from before")).size(), 1);
    QCOMPARE(uploadLogs().size(), 1);
    holdsItsConfiguration();
}

void tst_BackendResetUpload::theResetEndsAsTheOtherWorkstationsUploadEnds_data()
{
    QTest::addColumn<bool>("resetThere"); // else this one's hold lapses, its writer standing
    QTest::addColumn<bool>("refused"); // by the other's controller
    QTest::newRow("its hold lapsed, the other made it") << false << false;
    QTest::newRow("its hold lapsed, the other's controller refused it") << false << true;
    QTest::newRow("a later reset there took its place") << true << false;
}

void tst_BackendResetUpload::theResetEndsAsTheOtherWorkstationsUploadEnds()
{
    QFETCH(bool, resetThere);
    QFETCH(bool, refused);
    Task initialisation;
    Task there;
    if (resetThere) {
        startOther();
        QVERIFY(holder->refuse(QStringLiteral("e_upload_log")));
        initialisation = reset();
        fixture->advance(4 * DeviceSimulator::InitializationStepMs);
        QVERIFY(waitsForTheStore());
        BackendFixture::run(otherSettings()->resetAndUploadAcus({acu}, otherOperator, false));
        there = otherSettings()->monitorAcuInitialization(acu);
        there->runUnmanaged();
        QVERIFY(holder->takeAgain(QStringLiteral("e_upload_log")));
    } else {
        holdingWriter = true;
        writer().post([this] { writerHeld.acquire(); });
        initialisation = reset();
        fixture->advance(backend::ResetUploadMarks::HoldMs + backend::DeviceWriter::RetryMs);
        startOther(refused);
        QVERIFY(fixture->advanceUntil([&] { return marks() == 0; }, DeviceSimulator::UploadStepMs, 60000));
        holdingWriter = false;
        writerHeld.release();
    }

    QVERIFY(fixture->advanceUntil([&] { return initialisation->isEnded() && (!there || there->isEnded()); },
                                  DeviceSimulator::UploadStepMs, 60000));
    QCOMPARE(initialisation->isFinished(), !refused);
    QVERIFY(!there || there->isFinished());
    if (refused)
        QCOMPARE(BackendFixture::refusal([&] { std::rethrow_exception(initialisation->getStoredException()); }),
                 QStringLiteral("The controller did not get its configuration back from another workstation's "
                                "upload."));
    fixture->advance(3 * backend::DeviceWriter::RetryMs);
    QVERIFY(settled());
    QCOMPARE(uploadLogs().size(), 1);
    QCOMPARE(marks(), 0);
    QCOMPARE(stored()->getIsInitialized(), !refused);
    QCOMPARE(shownInitialised(), !refused);
}

QTEST_GUILESS_MAIN(tst_BackendResetUpload)
#include "tst_BackendResetUpload.moc"
