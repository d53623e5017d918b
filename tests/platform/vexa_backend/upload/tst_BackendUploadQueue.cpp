// The upload queue: what waits for a controller travels to the simulated
// controller, is logged per request, controller and change, and only what
// a controller received stops waiting.
#include "BackendFixture.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/controllers/ControllerConfigurationReader.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/upload/PendingChangeStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/upload/UploadCoreService.h"
#include "sarvik/backend/upload/UploadQueue.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/IUploadAPIServiceAuthorizator.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/details/IUploadAPIServiceMeta.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/UploadLog.h"
#include "sarvik/db/UploadLogStatus.h"
#include "sarvik/db/UploadTransaction.h"
#include "sarvik/db/UploadTransactionChangeLog.h"

#include <QtTest>

#include <mutex>

using namespace sarvik;
using backend::DeviceSimulator;
using backend::UploadQueue;
using common::APIException;
using common::CallerContext;
using db::EntityType;
using db::UploadLogMethod;
using Result = common::UploadRequestResult;

namespace {

// The serial ties a stored controller to its simulated one: storedAcu and addToNetwork have to be
// given the same one, or an upload finds no device to go to.
const QString MainSerial = QStringLiteral("AB-0100");
const QString SpareSerial = QStringLiteral("AB-0200");
const QString NewSerial = QStringLiteral("AB-0300"); // registered by a test, initialised on the clock

// What an immediate upload's callback heard, from whatever thread it came;
// a delivery begun as this goes finds what it adds to alive.
class HeardResults
{
public:
    // The function holds its own share of the results instead of a pointer to this object, and
    // adds to them under their mutex, as the thread it is called on is not fixed.
    std::shared_ptr<common::Callback<Result>> callback()
    {
        return common::Callback<Result>::create(&_holder, [heard = _heard](Result result) {
            const std::lock_guard<std::mutex> lock(heard->mutex);
            heard->results << result;
        });
    }
    // Gives a copy made under the lock, so the caller can compare it while more results may still
    // arrive.
    QList<Result> results()
    {
        const std::lock_guard<std::mutex> lock(_heard->mutex);
        return _heard->results;
    }

private:
    // The mutex lies beside the list it guards, so both live as long as the last holder of a
    // share, be it this object or the callback's function.
    struct Results
    {
        std::mutex mutex;
        QList<Result> results;
    };
    const std::shared_ptr<Results> _heard = std::make_shared<Results>();
    // Declared after the results and therefore destroyed before them.
    common::CallbackHolder _holder{false};
};

// The upload signals in the order they came, one line each, from whatever
// thread emitted them.
class Recorder
{
public:
    // The connections name no receiving object, so Qt runs each function directly on the thread
    // that emits the signal. That keeps the lines in the order of the signals and is why add takes
    // the mutex.
    explicit Recorder(common::details::IUploadAPIServiceMeta* meta)
    {
        using Meta = common::details::IUploadAPIServiceMeta;
        _connections << QObject::connect(
            meta, &Meta::uploadQueued, [this](UploadLogMethod method, const QList<int>& ids) {
                // Gives for example "queued 0 [1,2]": the method as a number, then the ids in the
                // order the signal had them. The tests compare this text, so the order of the ids
                // matters to them.
                QStringList names;
                for (const int id : ids)
                    names << QString::number(id);
                add(QStringLiteral("queued %1 [%2]").arg(int(method)).arg(names.join(QLatin1Char(','))));
            });
        // The other argument is left out of the line, as it is for the signals below, so the tests
        // can write their expected lines without knowing it.
        _connections << QObject::connect(meta, &Meta::uploadStarted, [this](UploadLogMethod method, int) {
            add(QStringLiteral("started %1").arg(int(method)));
        });
        _connections << QObject::connect(meta, &Meta::uploadProgress,
                                         [this](int acu, int, const common::ACUUploadStatus& status) {
                                             add(QStringLiteral("progress %1 %2").arg(acu).arg(status.message_));
                                         });
        _connections << QObject::connect(meta, &Meta::uploadSuccess, [this](int acu, int, const QStringList&) {
            add(QStringLiteral("success %1").arg(acu));
        });
        _connections << QObject::connect(meta, &Meta::uploadFailure,
                                         [this](int acu, int, const QString& reason, const QStringList&) {
                                             add(QStringLiteral("failure %1 %2").arg(acu).arg(reason));
                                         });
        _connections << QObject::connect(
            meta, &Meta::uploadFinished, [this](UploadLogMethod method, int, bool failure) {
                // The end is told per request, not per controller: one such line closes an upload
                // of Main and Spare together.
                add(QStringLiteral("finished %1 %2").arg(int(method)).arg(failure ? "failed" : "ok"));
            });
    }
    // The queue's thread outlives a test: nothing may reach a gone recorder.
    ~Recorder()
    {
        for (const auto& connection : _connections)
            QObject::disconnect(connection);
        const std::lock_guard<std::mutex> lock(_mutex);
    }
    // The connected functions point to this very object, and a copy would share its connections
    // without being the one they write to.
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Repeated progress lines count once.
    QStringList lines() const
    {
        // An upload tells its progress again and again with the same text, and folding equal
        // neighbours lets a test write down the whole course. Nine uploading lines in a row come
        // out as one; the same line after a different one is kept.
        const std::lock_guard<std::mutex> lock(_mutex);
        QStringList out;
        for (const QString& line : _lines) {
            if (out.isEmpty() || out.last() != line)
                out << line;
        }
        return out;
    }
    // Looks for the whole line, where count looks at the beginning. It takes no lock itself,
    // because lines does so and a std::mutex must not be locked twice by one thread.
    bool has(const QString& line) const { return lines().contains(line); }
    int count(const QString& prefix) const
    {
        // Counts the raw lines with all repeats, unlike lines. That is how a test can see nine
        // steps of an upload which lines shows as one. A short prefix such as "finished " takes in
        // every method and outcome.
        const std::lock_guard<std::mutex> lock(_mutex);
        return int(std::count_if(_lines.begin(), _lines.end(), [&](const QString& l) { return l.startsWith(prefix); }));
    }

private:
    void add(const QString& line)
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _lines << line;
    }

    mutable std::mutex _mutex;
    QStringList _lines;
    QList<QMetaObject::Connection> _connections;
};

// Has to build exactly the text that Recorder writes for a progress signal, or has and count find
// nothing.
QString progress(int acu, const char* text)
{
    return QStringLiteral("progress %1 %2").arg(acu).arg(QString::fromLatin1(text));
}

} // namespace

// Three things move apart in these tests: the fixture's clock, which stands still until advance is
// called, the simulated controllers, whose work takes steps of that clock, and the queue with its
// own thread. A test therefore waits in real time until an upload has begun, moves the clock, and
// waits again for the signals. Moving the clock too early can leave a step planned after the move
// and the upload standing.
class tst_BackendUploadQueue : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void anUploadCarriesWhatWaitsAndLogsIt_data();
    void anUploadCarriesWhatWaitsAndLogsIt();
    void aFailedUploadKeepsItsChangesPending_data();
    void aFailedUploadKeepsItsChangesPending();
    void aCanceledControllerEndsCanceledAndStaysPending_data();
    void aCanceledControllerEndsCanceledAndStaysPending();
    void aControllerTakesOneUploadAtATime();
    void theScheduleIsStoredAndRunByTheClock();
    void aResetControllerIsUploadedOnceInitialised_data();
    void aResetControllerIsUploadedOnceInitialised();
    void anUploadAskedDuringAResetWaitsForItsInitialisation();
    void anUploadWaitsForTheControllersInitialisation_data();
    void anUploadWaitsForTheControllersInitialisation();
    void anUploadWaitingTooLongForAnInitialisationFails();
    void unknownOrDeletedControllersAreRefused();
    void changesNeedTheUploadPageAtLevelTwo_data();
    void changesNeedTheUploadPageAtLevelTwo();

private:
    void connectRuntime();
    std::shared_ptr<db::ACU> storedAcu(const QString& name, const QString& serial);
    void addToNetwork(const QString& serial, std::optional<int> failsAt = std::nullopt);
    QHash<int, QList<backend::PendingChangeStore::Item>> waiting(const QList<int>& acuIds) const;
    QUuid initUpload(const QList<int>& acuIds);
    // Waits until every controller's upload has begun on its controller.
    void waitStarted(const QList<int>& acuIds) const;
    // Registers NewSerial, whose initialisation then runs until the clock
    // has moved 4 * InitializationStepMs; its id.
    int registerInitialising();
    // Returns once the queue's thread has handled what was posted to it
    // before: a cancel of no request passes behind it.
    void settled() const;
    // Reads the current records of one type, so T must be the class that belongs to T::type; the
    // cast does not check it. Most tests start without any upload log and can count what they
    // find.
    template <typename T>
    QList<std::shared_ptr<T>> all() const
    {
        QList<std::shared_ptr<T>> out;
        for (const auto& e :
             store()->getMany(T::type, common::ConstantPredicate::All, common::EntityQueryMethod::Current))
            out << std::static_pointer_cast<T>(e);
        return out;
    }
    // Asked of the runtime at every call and not kept, so it also holds after the schedule test
    // has restarted the fixture.
    backend::StoreEntityService* store() const { return fixture->runtime().store().get(); }
    backend::UploadCoreService& service() const
    {
        return *std::dynamic_pointer_cast<backend::UploadCoreService>(
            fixture->runtime().get<common::IUploadAPIService>());
    }

    // The recorder listens to a service of this fixture's runtime, so it has to end first, in
    // cleanup as well as by the order of these two members.
    std::unique_ptr<BackendFixture> fixture;
    std::unique_ptr<Recorder> recorder;
    int main = 0, spare = 0;
};

void tst_BackendUploadQueue::init()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    // The ids are taken from the stored records and stay the same through a restart, which the
    // schedule test relies on when it goes on using them. Main is stored first, and the lists of
    // ids expected below name it first.
    main = storedAcu(QStringLiteral("Main"), MainSerial)->getId();
    spare = storedAcu(QStringLiteral("Spare"), SpareSerial)->getId();
    connectRuntime();
}

void tst_BackendUploadQueue::cleanup()
{
    recorder.reset();
    fixture.reset();
}

void tst_BackendUploadQueue::connectRuntime()
{
    // Called by init and again after a restart, when a new recorder has to listen to the service
    // then running and the simulator has to be told of the two controllers again.
    recorder = std::make_unique<Recorder>(service().getMeta());
    addToNetwork(MainSerial);
    addToNetwork(SpareSerial);
}

std::shared_ptr<db::ACU> tst_BackendUploadQueue::storedAcu(const QString& name, const QString& serial)
{
    auto acu = std::static_pointer_cast<db::ACU>(store()->create(EntityType::ACU));
    acu->setName(name);
    acu->setSerial(serial);
    acu->setIpAddress(0x0a000001);
    // The record is stored before it is handed back, so callers can use its id at once. To the
    // pending list the new controller is a change, and thus something waits for it from the start.
    store()->persist(EntityType::ACU, acu);
    return acu;
}

void tst_BackendUploadQueue::addToNetwork(const QString& serial, std::optional<int> failsAt)
{
    DeviceSimulator::NetworkController controller;
    controller.status.info.serial = serial;
    // With a percentage the controller breaks off its upload there; without one it takes the
    // upload to its end. The test of failed uploads adds Main a second time to give it such a
    // point.
    controller.uploadFailsAtPercent = failsAt;
    fixture->runtime().simulator()->addController(controller);
}

QHash<int, QList<backend::PendingChangeStore::Item>> tst_BackendUploadQueue::waiting(const QList<int>& acuIds) const
{
    // Callers read the result with value, so a controller that has no entry counts as one for
    // which nothing waits.
    return service().pendingChangeStore()->pendingItems(acuIds);
}

QUuid tst_BackendUploadQueue::initUpload(const QList<int>& acuIds)
{
    // Stays null unless the callback brings an id, so a null result means that no request was
    // made. The callback writes to this local, which is why the call is run to its end before
    // returning.
    QUuid id;
    common::CallbackHolder holder(false);
    auto callback = common::Callback<std::optional<QUuid>>::create(
        &holder, [&id](const std::optional<QUuid>& value) { id = value.value_or(QUuid()); });
    BackendFixture::run(service().initUpload(acuIds, fixture->operatorContext(), callback));
    return id;
}

void tst_BackendUploadQueue::waitStarted(const QList<int>& acuIds) const
{
    // Has to come before the clock is moved, so that the steps of the upload are planned by then.
    // When the wait fails, the macro leaves this function and not the test, which goes on with the
    // failure already noted.
    for (const int acu : acuIds)
        QTRY_VERIFY(recorder->has(progress(acu, UploadQueue::StartedText)));
}

int tst_BackendUploadQueue::registerInitialising()
{
    return fixture->registerController(
        BackendFixture::networkController(NewSerial, QStringLiteral("AB"), QStringLiteral("10.0.0.30")));
}

void tst_BackendUploadQueue::settled() const
{
    // Needed before a test claims that something did not happen: without it, a count of zero could
    // just mean that the queue had not got that far yet.
    BackendFixture::run(service().cancelUploadRequest(fixture->operatorContext(), QUuid()));
}

void tst_BackendUploadQueue::anUploadCarriesWhatWaitsAndLogsIt_data()
{
    QTest::addColumn<bool>("immediate");
    QTest::newRow("from the upload page") << false;
    QTest::newRow("upload immediately of a save") << true;
}

void tst_BackendUploadQueue::anUploadCarriesWhatWaitsAndLogsIt()
{
    QFETCH(bool, immediate);
    // Taken before the upload, as the list is empty afterwards. It must not be zero, both for the
    // upload to be accepted and for the count of logged changes at the end to say anything.
    const int changes = waiting({main}).value(main).size();
    QVERIFY(changes > 0);
    HeardResults heard;
    if (immediate) {
        BackendFixture::run(service().immediateUpload({}, {}, {}, fixture->operatorContext(), heard.callback()));
    } else {
        QVERIFY(!initUpload({main}).isNull());
    }
    // The immediate upload names no controllers and takes all for which something waits, here
    // both; the one from the page takes the one it was given.
    const QList<int> acus = immediate ? QList<int>{main, spare} : QList<int>{main};
    waitStarted(acus);
    QVERIFY(BackendFixture::result(service().isAcuUploading(main)));
    QVERIFY(BackendFixture::result(service().getDataForUploadButton()).isUploading_);
    QCOMPARE(BackendFixture::result(service().getUploadingAcuIds()), acus);
    // Being uploaded, it has no key among the pending changes.
    const auto pending = BackendFixture::result(service().getPendingChangeData());
    // The map has whole controller records as its keys, so Main is looked for by its id.
    QVERIFY(std::none_of(pending.keyBegin(), pending.keyEnd(),
                         [this](const std::shared_ptr<db::ACU>& acu) { return acu->getId() == main; }));
    // Ten steps bring the upload to its end: nine of them tell that it is uploading, as counted
    // below, and the last one finishes it.
    fixture->advance(10 * DeviceSimulator::UploadStepMs);
    const int method = immediate ? int(UploadLogMethod::Automatic) : int(UploadLogMethod::Normal);
    QTRY_VERIFY(recorder->has(QStringLiteral("finished %1 ok").arg(method)));

    // The first number is the method: 0 for an upload from the page, 1 for one that follows a
    // save.
    QStringList expected{immediate ? QStringLiteral("queued 1 [%1,%2]").arg(main).arg(spare)
                                   : QStringLiteral("queued 0 [%1]").arg(main),
                         QStringLiteral("started %1").arg(method)};
    if (!immediate)
        expected << progress(main, UploadQueue::StartedText) << progress(main, UploadQueue::UploadingText)
                 << QStringLiteral("success %1").arg(main) << QStringLiteral("finished 0 ok");
    // With two controllers under way the order of their progress lines is not fixed, so the
    // immediate upload is compared only up to its start, and the one with a single controller in
    // full.
    if (immediate)
        QCOMPARE(recorder->lines().mid(0, 2), expected);
    else
        QCOMPARE(recorder->lines(), expected);
    // Counted on the raw lines, since the comparison above sees these repeats as one line.
    QCOMPARE(recorder->count(progress(main, UploadQueue::UploadingText)), 9);
    if (immediate)
        QVERIFY(heard.results() == (QList<Result>{Result::Started, Result::Finished}));

    // Logged: the request, one transaction per controller, its changes.
    const auto logs = all<db::UploadLog>();
    QCOMPARE(logs.size(), 1);
    QCOMPARE(int(logs.first()->getMethod()), method);
    QCOMPARE(int(logs.first()->getStatus()), int(db::UploadLogStatus::Successful));
    QVERIFY(logs.first()->getAdministrator());
    QCOMPARE(logs.first()->getAdministrator()->getUsername(), BackendFixture::OperatorName);
    const auto transactions = all<db::UploadTransaction>();
    QCOMPARE(transactions.size(), acus.size());
    for (const auto& transaction : transactions) {
        QCOMPARE(transaction->getMessage(), QString::fromLatin1(UploadQueue::FinishedText));
        // The clock has stood still since the one move above, so the time of the end can be
        // compared exactly.
        QCOMPARE(transaction->getFinished(), fixture->now());
        QVERIFY(transaction->getAcu());
    }
    int logged = 0;
    for (const auto& change : all<db::UploadTransactionChangeLog>()) {
        QCOMPARE(int(change->getStatus()), int(db::UploadTransactionChangeLogStatus::Successful));
        ++logged;
    }
    // Not an equality, because the immediate upload also logs the changes carried to Spare, while
    // changes counts those of Main.
    QVERIFY(logged >= changes);

    // Received: nothing waits, and the controller holds the configuration.
    for (const int acu : acus)
        QVERIFY(waiting({acu}).value(acu).isEmpty());
    QVERIFY(fixture->runtime().simulator()->configuration(MainSerial));
    const auto status = BackendFixture::result(service().getUploadStatus({main})).value(main);
    // The first flag tells that the upload has ended, the second that it failed: a finished one
    // has true and false, a queued one has neither, a failed or canceled one has both.
    QVERIFY(status == (common::ACUUploadStatus{UploadQueue::FinishedText, true, false, {}}));
    QVERIFY(!BackendFixture::result(service().isUploading()));
    // With nothing left to carry, a second request is turned down instead of being logged as an
    // empty upload.
    QCOMPARE(BackendFixture::codedRefusal([&] { initUpload({main}); }),
             QStringLiteral("103: No pending change found, nothing to upload."));
}

void tst_BackendUploadQueue::aFailedUploadKeepsItsChangesPending_data()
{
    QTest::addColumn<bool>("reachable");
    // The test turns -1 into an empty optional before the controller gets it, as the simulator
    // takes no number for a controller that does not fail.
    QTest::addColumn<int>("failsAt"); // -1 for never
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("spareToo"); // the spare, in the same request, succeeds after it
    const QString unreachable = QString::fromLatin1(UploadQueue::UnreachableText);
    const QString halfway = QStringLiteral("The upload failed at 50 %.");
    QTest::newRow("unreachable") << false << -1 << unreachable << false;
    QTest::newRow("failing at 50 %") << true << 50 << halfway << false;
    QTest::newRow("unreachable, the other succeeding last") << false << -1 << unreachable << true;
    QTest::newRow("failing at 50 %, the other succeeding last") << true << 50 << halfway << true;
}

// The request is failed when any of its controllers failed, whichever ends last.
void tst_BackendUploadQueue::aFailedUploadKeepsItsChangesPending()
{
    QFETCH(bool, reachable);
    QFETCH(int, failsAt);
    QFETCH(QString, reason);
    QFETCH(bool, spareToo);
    // Init has already added Main as a controller that does not fail. It is added again under the
    // same serial, now with the percentage of the row.
    addToNetwork(MainSerial, failsAt < 0 ? std::nullopt : std::optional<int>(failsAt));
    fixture->runtime().simulator()->setReachable(MainSerial, reachable);
    const auto before = waiting({main}).value(main);

    initUpload(spareToo ? QList<int>{main, spare} : QList<int>{main});
    if (spareToo)
        waitStarted({spare}); // begun after the main one, on the device
    fixture->advance(10 * DeviceSimulator::UploadStepMs); // may run before the start: advanced again below
    // Either kind of line shows that the queue has got to work, whichever way the row fails. Only
    // then is the clock moved a second time, and these ten steps are enough to end the upload.
    QTRY_VERIFY(recorder->count(QStringLiteral("progress ")) > 0 || recorder->count(QStringLiteral("failure ")) > 0);
    fixture->advance(10 * DeviceSimulator::UploadStepMs);
    QTRY_VERIFY(recorder->count(QStringLiteral("finished ")) == 1);

    const QString failure = QStringLiteral("failure %1 %2").arg(main).arg(reason);
    const QString success = QStringLiteral("success %1").arg(spare);
    QVERIFY(recorder->has(failure));
    QCOMPARE(recorder->count(QStringLiteral("success ")), spareToo ? 1 : 0);
    // Proves that the case is the intended one: Main fails first and Spare succeeds last, so a
    // request judged by its last controller alone would wrongly end as ok.
    if (spareToo)
        QVERIFY(recorder->lines().indexOf(failure) < recorder->lines().indexOf(success));
    QVERIFY(recorder->has(QStringLiteral("finished 0 failed")));
    QCOMPARE(int(all<db::UploadLog>().first()->getStatus()), int(db::UploadLogStatus::Failed));
    const auto transactions = all<db::UploadTransaction>();
    QCOMPARE(transactions.size(), spareToo ? 2 : 1);
    // Holds true for Main's transaction and false for Spare's. The changes are then judged by the
    // transaction they belong to, so Spare's must be logged as successful within the failed
    // request.
    QHash<int, bool> failed; // by transaction
    for (const auto& transaction : transactions) {
        const bool own = transaction->getAcu()->getId() == main;
        failed.insert(transaction->getId(), own);
        QCOMPARE(transaction->getMessage(), own ? reason : QString::fromLatin1(UploadQueue::FinishedText));
    }
    for (const auto& change : all<db::UploadTransactionChangeLog>())
        QCOMPARE(int(change->getStatus()),
                 int(failed.value(change->getUploadTransactionId())
                         ? db::UploadTransactionChangeLogStatus::Failed
                         : db::UploadTransactionChangeLogStatus::Successful));
    // The history tells every row of the request failed.
    const auto history = BackendFixture::result(
        service().getDataForUploadHistoryPage({}, {}, {}, {}, {}, fixture->operatorContext(), std::nullopt, {}, false));
    // There is a row for each transaction, and each shows the outcome of the request. With Spare
    // included, its row reads failed too, though its own transaction finished.
    QCOMPARE(history.rows_.size(), transactions.size());
    for (const auto& row : history.rows_)
        QCOMPARE(row.uploadLogStatus, std::optional<int>(int(db::UploadLogStatus::Failed)));
    // The list is as long as before: the half that was sent before the failure at 50 % does not
    // count as received.
    QCOMPARE(waiting({main}).value(main).size(), before.size());
    QCOMPARE(waiting({spare}).value(spare).isEmpty(), spareToo);
    // The controller takes a configuration only as a whole, so after a break at 50 % it still
    // holds none.
    QVERIFY(!fixture->runtime().simulator()->configuration(MainSerial));
    const auto status = BackendFixture::result(service().getUploadStatus({})).value(main);
    QVERIFY(status == (common::ACUUploadStatus{reason, true, true, {}}));
}

void tst_BackendUploadQueue::aCanceledControllerEndsCanceledAndStaysPending_data()
{
    // Names the call that stops the upload, while spareToo tells whether that call stops Spare as
    // well. In the first row both controllers are in one request and Spare goes on to its end.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("spareToo");
    QTest::newRow("one controller") << "controller" << false;
    QTest::newRow("all uploads") << "all" << true;
    QTest::newRow("the request") << "request" << true;
    QTest::newRow("the request, the spare's own going on") << "beside" << false;
}

void tst_BackendUploadQueue::aCanceledControllerEndsCanceledAndStaysPending()
{
    QFETCH(QString, how);
    QFETCH(bool, spareToo);
    // Beside: the spare is another request's, which the cancel leaves alone.
    const bool beside = how == QLatin1String("beside");
    const QUuid request = initUpload(beside ? QList<int>{main} : QList<int>{main, spare});
    // A request of its own for Spare, made while Main's is under way. Its id must differ, or
    // canceling by id would stop both.
    const QUuid other = beside ? initUpload({spare}) : QUuid();
    QVERIFY(!request.isNull() && (!beside || (!other.isNull() && other != request)));
    waitStarted({main, spare});
    // Three of the ten steps, so both uploads are under way but neither has ended when the cancel
    // comes.
    fixture->advance(3 * DeviceSimulator::UploadStepMs);
    const auto context = fixture->operatorContext();
    // An empty list of controllers cancels every upload, a list only those named in it, and the
    // last call goes by the id of the request.
    if (how == QLatin1String("controller"))
        BackendFixture::run(service().cancelUpload({main}, context));
    else if (how == QLatin1String("all"))
        BackendFixture::run(service().cancelUpload({}, context));
    else
        BackendFixture::run(service().cancelUploadRequest(context, request));
    // Stopped by the time the call returns: the clock moving on at once cannot finish it.
    fixture->advance(10 * DeviceSimulator::UploadStepMs);
    QTRY_VERIFY(recorder->has(QStringLiteral("failure %1 %2").arg(main).arg(UploadQueue::CanceledText)));
    // With Spare in its own request two ends are awaited, otherwise one, even if only Main was
    // canceled.
    QTRY_VERIFY(recorder->count(QStringLiteral("finished ")) == (beside ? 2 : 1));

    QCOMPARE(recorder->has(QStringLiteral("success %1").arg(spare)), !spareToo);
    QVERIFY(!waiting({main}).value(main).isEmpty());
    QCOMPARE(waiting({spare}).value(spare).isEmpty(), !spareToo);
    QVERIFY(!fixture->runtime().simulator()->configuration(MainSerial));
    QVERIFY(recorder->has(QStringLiteral("finished 0 failed")));
    // A request that lost one controller does not end as ok, even if the other finished. So this
    // line comes only where Spare has a request of its own.
    QCOMPARE(recorder->has(QStringLiteral("finished 0 ok")), beside);
    const auto transactions = all<db::UploadTransaction>();
    QCOMPARE(transactions.size(), 2);
    for (const auto& transaction : transactions) {
        const bool own = transaction->getAcu()->getId() == main;
        // A transaction follows its own controller: in the row that cancels Main alone, Spare's
        // says finished.
        const bool canceled = own || spareToo;
        QCOMPARE(transaction->getMessage(),
                 QString::fromLatin1(canceled ? UploadQueue::CanceledText : UploadQueue::FinishedText));
        // The request's log is canceled; the other request's succeeded.
        QVERIFY(transaction->getUploadLog());
        // The log follows the request, not the controller: when Main alone is canceled, the log
        // that Spare's finished transaction belongs to is canceled as well.
        QCOMPARE(int(transaction->getUploadLog()->getStatus()),
                 int(own || !beside ? db::UploadLogStatus::Canceled : db::UploadLogStatus::Successful));
    }
    QCOMPARE(all<db::UploadLog>().size(), beside ? 2 : 1);
    const auto statuses = BackendFixture::result(service().getUploadStatus({}));
    QVERIFY(statuses.value(main) == (common::ACUUploadStatus{UploadQueue::CanceledText, true, true, {}}));
}

void tst_BackendUploadQueue::aControllerTakesOneUploadAtATime()
{
    initUpload({main});
    waitStarted({main});
    // Changed during the upload: the running one carries the old address.
    auto acu =
        std::static_pointer_cast<db::ACU>(store()->getById(EntityType::ACU, main, common::EntityQueryMethod::Current));
    // The new address is a change that the running upload does not carry, and it gives the second
    // request something to take.
    acu->setIpAddress(0x0a000002);
    store()->update(EntityType::ACU, acu);
    // Taken on although Main is busy, because the address still waits. The third request right
    // after it is refused, as the second already takes that change.
    QVERIFY(!initUpload({main}).isNull()); // waits behind the running one
    QCOMPARE(BackendFixture::codedRefusal([&] { initUpload({main}); }),
             QStringLiteral("103: No pending change found, nothing to upload.")); // one waits already
    fixture->advance(10 * DeviceSimulator::UploadStepMs);
    QTRY_VERIFY(recorder->count(QStringLiteral("finished 0 ok")) == 1);
    // The second upload begins by itself once the first has ended. Waiting for its start is needed
    // before the clock moves on, or its steps might be planned too late.
    QTRY_VERIFY(recorder->count(progress(main, UploadQueue::StartedText)) == 2);
    // The first carried all but the changed address.
    const QStringList lines = recorder->lines();
    // The last start has to come after the success of the first upload, which shows that the two
    // did not overlap on the controller.
    QVERIFY(lines.indexOf(QStringLiteral("success %1").arg(main))
            < lines.lastIndexOf(progress(main, UploadQueue::StartedText)));
    fixture->advance(10 * DeviceSimulator::UploadStepMs);
    QTRY_VERIFY(recorder->count(QStringLiteral("finished 0 ok")) == 2);
    QVERIFY(waiting({main}).value(main).isEmpty());
    QCOMPARE(all<db::UploadLog>().size(), 2);
    auto transactions = all<db::UploadTransaction>();
    QCOMPARE(transactions.size(), 2);
    // The second carried exactly what changed during the first.
    std::sort(transactions.begin(), transactions.end(),
              [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    QMap<int, int> carried; // transaction -> changes
    for (const auto& change : all<db::UploadTransactionChangeLog>())
        ++carried[change->getUploadTransactionId()];
    // The first upload carried everything known of the new controller, which is more than one
    // change; the second just the new address.
    QVERIFY(carried.value(transactions.first()->getId()) > 1);
    QCOMPARE(carried.value(transactions.last()->getId()), 1);
}

void tst_BackendUploadQueue::theScheduleIsStoredAndRunByTheClock()
{
    auto context = fixture->operatorContext();
    // One minute before the fixture's clock, which is the clock that counts here and not the
    // computer's.
    QCOMPARE(BackendFixture::codedRefusal(
                 [&] { BackendFixture::run(service().scheduleUpload(fixture->now().addSecs(-60), context)); }),
             QStringLiteral("101: An upload cannot be scheduled in the past."));
    QVERIFY(BackendFixture::result(service().getUploadSchedule()).isNull());
    const QDateTime when = fixture->now().addSecs(3600);
    BackendFixture::run(service().scheduleUpload(when, context));
    QCOMPARE(BackendFixture::result(service().getDataForUploadButton()).scheduledUpload_, when);

    fixture->restart(); // the schedule outlives the program
    connectRuntime();
    // The context is taken again, since the earlier one came from the runtime before the restart.
    context = fixture->operatorContext();
    QCOMPARE(BackendFixture::result(service().getUploadSchedule()), when);
    // One second short of the hour. The wait that follows gives the queue's thread real time in
    // which a schedule run too early would show.
    fixture->advance(3599 * 1000);
    QTest::qWait(50);
    QCOMPARE(recorder->count(QStringLiteral("queued")), 0);
    // The last of the 3600 seconds starts the upload. It names no controllers and so takes both,
    // under method 2, the scheduled one.
    fixture->advance(1000);
    waitStarted({main, spare});
    fixture->advance(10 * DeviceSimulator::UploadStepMs);
    QTRY_VERIFY(recorder->has(QStringLiteral("finished 2 ok")));
    QVERIFY(recorder->has(QStringLiteral("queued 2 [%1,%2]").arg(main).arg(spare)));
    // A schedule runs once and is gone when it has run.
    QVERIFY(BackendFixture::result(service().getUploadSchedule()).isNull());
    QCOMPARE(int(all<db::UploadLog>().first()->getMethod()), int(UploadLogMethod::Scheduled));

    // A cleared schedule does not run.
    BackendFixture::run(service().scheduleUpload(fixture->now().addSecs(60), context));
    // A null time is no time in the past but takes the schedule away, so it is accepted where a
    // time a minute ago was refused.
    BackendFixture::run(service().scheduleUpload(QDateTime(), context));
    QVERIFY(BackendFixture::result(service().getUploadSchedule()).isNull());
    fixture->advance(120 * 1000);
    QTest::qWait(50);
    // The one line is that of the run before; two minutes on, past the cleared time, no second has
    // come.
    QCOMPARE(recorder->count(QStringLiteral("queued")), 1);
}

void tst_BackendUploadQueue::aResetControllerIsUploadedOnceInitialised_data()
{
    QTest::addColumn<bool>("duringUpload");
    QTest::newRow("after its upload") << false;
    QTest::newRow("during its upload") << true; // which it ends failed
}

void tst_BackendUploadQueue::aResetControllerIsUploadedOnceInitialised()
{
    QFETCH(bool, duringUpload);
    initUpload({main});
    waitStarted({main});
    // In the row after its upload, Main first receives everything, so what waits later can only
    // come from the reset. In the other row the upload is left standing where it began.
    if (!duringUpload) {
        fixture->advance(10 * DeviceSimulator::UploadStepMs);
        QTRY_VERIFY(recorder->has(QStringLiteral("finished 0 ok")));
        QVERIFY(waiting({main}).value(main).isEmpty());
    }

    auto settings = fixture->runtime().get<common::ISettingsAPIService>();
    // Returns while the initialisation still has to run, as that takes steps of the clock, which
    // has not moved yet.
    BackendFixture::run(settings->resetAndUploadAcus({main}, fixture->operatorContext(), true));
    if (duringUpload) {
        // The reset ends the running upload itself, with a reason of its own, and the request with
        // it. The controller is then free for the upload that follows the initialisation.
        QTRY_VERIFY(recorder->has(QStringLiteral("finished 0 failed")));
        QVERIFY(recorder->has(QStringLiteral("failure %1 The controller was reset.").arg(main)));
        QVERIFY(!BackendFixture::result(service().isAcuUploading(main)));
    }
    // It holds nothing now: everything waits again until it is initialised and uploaded.
    QVERIFY(!fixture->runtime().simulator()->configuration(MainSerial));
    QVERIFY(!waiting({main}).value(main).isEmpty());
    // Four steps complete the initialisation, and with that the queue gets an automatic upload
    // that nobody asked for by hand.
    fixture->advance(4 * DeviceSimulator::InitializationStepMs);
    QTRY_VERIFY(recorder->has(QStringLiteral("queued 1 [%1]").arg(main)));
    // The first start is that of the upload made at the beginning, so the second belongs to the
    // one after the reset.
    QTRY_VERIFY(recorder->count(progress(main, UploadQueue::StartedText)) == 2);
    // Its steps may be planned only after a single move of the clock: moved until it has finished.
    QVERIFY(fixture->advanceUntil([&] { return recorder->has(QStringLiteral("finished 1 ok")); },
                                  DeviceSimulator::UploadStepMs, 60000));
    QVERIFY(waiting({main}).value(main).isEmpty());
    QVERIFY(fixture->runtime().simulator()->configuration(MainSerial));
}

// Another upload asked between the controller's reset and the initialisation
// the reset starts: the controller would refuse that initialisation as busy,
// so the upload waits for it and then carries everything.
void tst_BackendUploadQueue::anUploadAskedDuringAResetWaitsForItsInitialisation()
{
    // The queue is asked directly further down, and there it takes the id of an administrator
    // instead of a context, so the operator has to be found in the store first.
    int operatorId = 0;
    for (const auto& administrator : all<db::Administrator>()) {
        if (administrator->getUsername() == BackendFixture::OperatorName)
            operatorId = administrator->getId();
    }
    QVERIFY(operatorId);
    auto* simulator = fixture->runtime().simulator().get();
    // The simulator tells of the wiped configuration on the resetting thread,
    // after the reset and before the initialisation.
    bool asked = false;
    auto wiped = simulator->onConfigurationChanged(
        [&](const QString& serial, const std::optional<backend::ControllerConfiguration>& held) {
            // Leaves alone other controllers, configurations that were received rather than wiped,
            // and a second wipe. The exchange comes last, so asked turns true only for the one
            // that is acted on.
            if (serial != MainSerial || held || std::exchange(asked, true))
                return;
            service().queue()->request({main}, UploadLogMethod::Normal, operatorId);
            service().queue()->cancelRequest(QUuid()); // the queue has handled the request
        });
    auto settings = fixture->runtime().get<common::ISettingsAPIService>();
    const auto reset = settings->resetAndUploadAcus({main}, fixture->operatorContext(), true);
    // Started without waiting for its end, so that the test can go on and watch it; the line after
    // it waits until it has ended.
    reset->runUnmanaged();
    QTRY_VERIFY(reset->isEnded());
    // The function refers to locals of this test, and the upload that follows changes the
    // configuration again, so it is taken off before that.
    wiped.disconnect();
    QVERIFY(reset->isFinished());
    QVERIFY(asked);

    const auto initialisation = settings->monitorAcuInitialization(main);
    initialisation->runUnmanaged();
    fixture->advance(4 * DeviceSimulator::InitializationStepMs);
    // The upload asked meanwhile is the reset's own too: the initialisation ends with it.
    QVERIFY(fixture->advanceUntil([&] { return initialisation->isEnded(); }, DeviceSimulator::UploadStepMs, 60000));
    QVERIFY(initialisation->isFinished());
    // The queue tells its end on its own thread, after the controller's end is stored.
    QTRY_VERIFY(recorder->has(QStringLiteral("finished %1 ok").arg(int(UploadLogMethod::Normal))));
    // One request in all: the one asked during the reset also serves as the upload the reset would
    // make, so Main is not uploaded twice.
    QCOMPARE(recorder->count(QStringLiteral("queued ")), 1);
    QCOMPARE(recorder->count(QStringLiteral("failure ")), 0);
    QVERIFY(waiting({main}).value(main).isEmpty());
    QVERIFY(simulator->configuration(MainSerial));
}

void tst_BackendUploadQueue::anUploadWaitsForTheControllersInitialisation_data()
{
    QTest::addColumn<bool>("immediate");
    QTest::newRow("from the upload page") << false;
    QTest::newRow("upload immediately of a save") << true; // the others go at once
}

// The installer's quick road: registered, then uploaded before its
// initialisation ended. The upload waits in the queue, then carries
// everything.
void tst_BackendUploadQueue::anUploadWaitsForTheControllersInitialisation()
{
    QFETCH(bool, immediate);
    // The controller is known to the store from here on, but its initialisation stands still until
    // the clock is moved.
    const int fresh = registerInitialising();
    QVERIFY(fresh > 0);
    QVERIFY(!waiting({fresh}).value(fresh).isEmpty());
    HeardResults heard;
    // The new controller is in the same request as Main and Spare, which start at once while it
    // alone waits.
    if (immediate) {
        BackendFixture::run(service().immediateUpload({}, {}, {}, fixture->operatorContext(), heard.callback()));
        waitStarted({main, spare});
    } else {
        QVERIFY(!initUpload({fresh}).isNull());
    }
    // The checks below are all of things that must not have happened, so the queue has to have
    // dealt with the request first.
    settled();

    // Waiting: nothing sent to it, nothing logged as begun, not failed.
    auto* simulator = fixture->runtime().simulator().get();
    QVERIFY(!simulator->operationProgress(NewSerial, DeviceSimulator::Operation::ConfigurationUpload));
    QCOMPARE(recorder->count(progress(fresh, UploadQueue::StartedText)), 0);
    QCOMPARE(recorder->count(QStringLiteral("failure ")), 0);
    // The start of a request is told when its first controller begins. The immediate one has begun
    // with Main and Spare, while the other has only the waiting controller and has told nothing.
    QCOMPARE(recorder->count(QStringLiteral("started ")), immediate ? 1 : 0);
    // Waiting in the queue already counts as uploading, even though nothing has been sent.
    QVERIFY(BackendFixture::result(service().isAcuUploading(fresh)));
    QVERIFY(BackendFixture::result(service().getUploadStatus({fresh})).value(fresh)
            == (common::ACUUploadStatus{UploadQueue::QueuedText, false, false, {}}));

    fixture->advance(4 * DeviceSimulator::InitializationStepMs);
    // The clock stands still from here until the upload has begun, so this is the exact time its
    // transaction must give as its start.
    const QDateTime initialised = fixture->now();
    waitStarted({fresh});
    fixture->advance(10 * DeviceSimulator::UploadStepMs);
    const int method = immediate ? int(UploadLogMethod::Automatic) : int(UploadLogMethod::Normal);
    QTRY_VERIFY(recorder->has(QStringLiteral("finished %1 ok").arg(method)));
    QVERIFY(recorder->has(QStringLiteral("success %1").arg(fresh)));
    QCOMPARE(recorder->count(QStringLiteral("failure ")), 0);
    if (immediate)
        QVERIFY(heard.results() == (QList<Result>{Result::Started, Result::Finished}));

    // It holds what the store holds for it, and the history shows when it began.
    const auto held = simulator->configuration(NewSerial);
    QVERIFY(held);
    // Compared with a configuration read now from the store, so what came with the initialisation
    // must have been carried as well.
    QVERIFY(*held == backend::ControllerConfigurationReader(fixture->runtime().store()).read(fresh));
    QVERIFY(waiting({fresh}).value(fresh).isEmpty());
    QCOMPARE(int(all<db::UploadLog>().first()->getStatus()), int(db::UploadLogStatus::Successful));
    for (const auto& transaction : all<db::UploadTransaction>()) {
        // In the immediate row Main and Spare have transactions too, and these began before the
        // initialisation ended.
        if (transaction->getAcu()->getId() != fresh)
            continue;
        QCOMPARE(transaction->getMessage(), QString::fromLatin1(UploadQueue::FinishedText));
        // The start is the time the upload really began, not the time it was asked for, which lies
        // four steps earlier.
        QCOMPARE(transaction->getStarted(), initialised);
    }
}

// Bounded: an initialisation that outlasts the wait leaves the upload failed
// as the busy controller refused it, its changes still waiting.
void tst_BackendUploadQueue::anUploadWaitingTooLongForAnInitialisationFails()
{
    // Half a step, while the initialisation takes four, so the wait is over long before the
    // controller is ready.
    service().queue()->setInitializationWait(DeviceSimulator::InitializationStepMs / 2);
    const int fresh = registerInitialising();
    const auto before = waiting({fresh}).value(fresh);
    QVERIFY(!initUpload({fresh}).isNull());
    settled();
    QCOMPARE(recorder->count(QStringLiteral("failure ")), 0);
    // Moves the clock by just the length of the wait. The upload is then tried, and the
    // controller, still initialising, refuses it.
    fixture->advance(DeviceSimulator::InitializationStepMs / 2);
    const QString busy = QStringLiteral("The controller %1 is busy.").arg(NewSerial);
    QTRY_VERIFY(recorder->has(QStringLiteral("finished 0 failed")));
    QVERIFY(recorder->has(QStringLiteral("failure %1 %2").arg(fresh).arg(busy)));

    const auto transactions = all<db::UploadTransaction>();
    QCOMPARE(transactions.size(), 1);
    QCOMPARE(transactions.first()->getMessage(), busy);
    QCOMPARE(int(all<db::UploadLog>().first()->getStatus()), int(db::UploadLogStatus::Failed));
    QVERIFY(BackendFixture::result(service().getUploadStatus({fresh})).value(fresh)
            == (common::ACUUploadStatus{busy, true, true, {}}));
    // A refused upload takes nothing off the list, so all that waited can go with a later one.
    QCOMPARE(waiting({fresh}).value(fresh).size(), before.size());
    // The initialisation still ends well, and nothing more is sent.
    fixture->advance(4 * DeviceSimulator::InitializationStepMs);
    // Gives the queue the chance to send something after the initialisation, so that the checks
    // below can tell that it did not.
    settled();
    auto* simulator = fixture->runtime().simulator().get();
    QCOMPARE(int(simulator->operationProgress(NewSerial, DeviceSimulator::Operation::Initialization)->state),
             int(DeviceSimulator::OperationState::Succeeded));
    QVERIFY(!simulator->configuration(NewSerial));
    // The one start is that of the refused try. A second would mean that the failed upload had
    // been taken up again.
    QCOMPARE(recorder->count(progress(fresh, UploadQueue::StartedText)), 1);
}

void tst_BackendUploadQueue::unknownOrDeletedControllersAreRefused()
{
    // Stored and then deleted, so its id was once valid. The loop below sets it beside an id that
    // was never given out, and both must be refused alike.
    auto gone = storedAcu(QStringLiteral("Gone"), QStringLiteral("AB-0300"));
    auto set = std::make_shared<common::DataSet>();
    // The tag in front of the type's name is what makes the data set delete the record instead of
    // saving it.
    set->addEntities({gone}, common::DataSet::deletedTag + db::ACU::typeName);
    store()->persistDataSet(set);
    const auto context = fixture->operatorContext();
    for (const int id : {999999, gone->getId()}) {
        // Main could be uploaded, but one bad id refuses the whole request. The empty log and the
        // silent recorder below show that Main was not begun either.
        QVERIFY(BackendFixture::codedRefusal([&] { initUpload({main, id}); }).startsWith(QStringLiteral("101: ")));
        QVERIFY(BackendFixture::codedRefusal([&] {
                    BackendFixture::run(service().cancelUpload({id}, context));
                }).startsWith(QStringLiteral("101: ")));
    }
    QVERIFY(all<db::UploadLog>().isEmpty());
    QCOMPARE(recorder->lines(), QStringList());
    // No ids at all: every current controller something waits for.
    QVERIFY(!initUpload({}).isNull());
    // The deleted controller is not among the ids, though it was stored in the same way as the
    // other two.
    QTRY_VERIFY(recorder->has(QStringLiteral("queued 0 [%1,%2]").arg(main).arg(spare)));
}

void tst_BackendUploadQueue::changesNeedTheUploadPageAtLevelTwo_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("reads");
    // Whether calls that change something are allowed, apart from those that only read. Level 1 is
    // the one that tells the two columns apart.
    QTest::addColumn<bool>("changes");
    QTest::newRow("without the page") << 0 << false << false;
    QTest::newRow("reading the page") << 1 << true << false;
    QTest::newRow("changing on the page") << 2 << true << true;
}

void tst_BackendUploadQueue::changesNeedTheUploadPageAtLevelTwo()
{
    QFETCH(int, level);
    QFETCH(bool, reads);
    QFETCH(bool, changes);
    QMap<QString, int> levels;
    // Level 0 is given by leaving the page out of the rights altogether, not by an entry of 0.
    if (level)
        levels.insert(QStringLiteral("IUploadPage"), level);
    const auto context =
        fixture->loggedInOperator(QStringLiteral("uploader%1").arg(level), QStringLiteral("Uploader-Secret-1"), levels);
    // The authorizator is asked directly and the service is not called, so no upload is started or
    // canceled by these checks.
    const auto authorizator = fixture->authorizator<common::IUploadAPIServiceAuthorizator>();
    // A call may refuse by returning false or by throwing; both count as a no here. An exception
    // of another kind is not caught and fails the test.
    const auto verdict = [](const std::function<bool()>& call) {
        try {
            return call();
        } catch (const common::AccessDeniedException&) {
            return false;
        }
    };
    // Each call has its name beside it, which is printed when its verdict is wrong, as all of them
    // are checked by the same line.
    const std::vector<std::pair<const char*, std::function<bool()>>> changing{
        {"initUpload", [&] { return authorizator->initUpload(context, {main}, nullptr); }},
        {"cancelUpload", [&] { return authorizator->cancelUpload(context, {}); }},
        {"cancelUploadRequest", [&] { return authorizator->cancelUploadRequest(context, QUuid()); }},
        {"scheduleUpload", [&] { return authorizator->scheduleUpload(context, QDateTime()); }},
        {"immediateUpload", [&] { return authorizator->immediateUpload(context, {}, {}, {}, nullptr); }},
    };
    for (const auto& call : changing)
        QVERIFY2(verdict(call.second) == changes, call.first);
    // These need the page at level 1 or above, so level 2 has to allow them as well.
    const std::vector<std::pair<const char*, std::function<bool()>>> reading{
        {"getUploadStatus", [&] { return authorizator->getUploadStatus(context, {}); }},
        {"getUploadSchedule", [&] { return authorizator->getUploadSchedule(context); }},
        {"getDataForUploadDialog", [&] { return authorizator->getDataForUploadDialog(context); }},
        {"isUploading", [&] { return authorizator->isUploading(context); }},
    };
    for (const auto& call : reading)
        QVERIFY2(verdict(call.second) == reads, call.first);
}

// Runs the tests under a core application without a GUI, which still gives the event loop that the
// waiting macros depend on.
QTEST_GUILESS_MAIN(tst_BackendUploadQueue)
#include "tst_BackendUploadQueue.moc"
