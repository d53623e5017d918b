// Card reading with the simulated readers: what a read delivers, when a
// reading ends, and that readings never hold a worker.
#include "BackendFixture.h"
#include "HeardValues.h"

#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/devices/GetCardCoreService.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/dto/UserDataResponse.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/User.h"

#include "qorb/common/AsyncTaskService.h"

#include <QtTest>

#include <mutex>

using namespace sarvik;
using backend::DeviceSimulator;
using backend::GetCardCoreService;
using common::APIException;
using common::UserDataResponse;

namespace {

const quint64 StoredNumber = 4000123;
// The largest 64-bit unsigned value, 2^64 - 1. Passing it through a signed type would turn it into
// -1, so the row also shows that numbers keep their full range.
const quint64 UnknownNumber = 18446744073709551615ull;

using Reads = HeardValues<UserDataResponse>;

} // namespace

// The reading service under test runs on the fixture's task service and store but on a simulator
// of the test's own, so the cases present cards directly to the readers that the service listens
// to.
class tst_BackendCardReading : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aReadDeliversTheCardsData_data();
    void aReadDeliversTheCardsData();
    void readingEnds_data();
    void readingEnds();
    void readersMustExist_data();
    void readersMustExist();
    void readingsNeverHoldAWorker();

private:
    std::unique_ptr<BackendFixture> fixture;
    std::shared_ptr<DeviceSimulator> simulator;
    std::unique_ptr<GetCardCoreService> cards;
    // Listeners are registered with this holder, which has to live as long as the readings that
    // call them.
    std::unique_ptr<common::CallbackHolder> holder;
    std::shared_ptr<db::User> owner;
    std::shared_ptr<db::Card> card;
};

void tst_BackendCardReading::init()
{
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    auto& runtime = fixture->runtime();
    // Shares the runtime's clock. Desk reader 2 and serial reader ttyS1 are added here; the cases
    // also use desk reader 1, which the simulator has to bring itself.
    simulator = std::make_shared<DeviceSimulator>(runtime.clock());
    simulator->addDeskReader(2, QStringLiteral("Reception"));
    simulator->addSerialReader(QStringLiteral("ttyS1"));
    cards = std::make_unique<GetCardCoreService>(runtime.taskService(), runtime.store(), simulator);
    holder = std::make_unique<common::CallbackHolder>();

    auto& store = *runtime.store();
    owner = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    owner->setDisplayName(QStringLiteral("Ann"));
    store.persist(db::EntityType::User, owner);
    card = std::static_pointer_cast<db::Card>(store.create(db::EntityType::Card));
    card->setNumber(QString::number(StoredNumber));
    card->setFormattedNumberData(QStringLiteral("061:02459"));
    store.persist(db::EntityType::Card, card);
    // Linked once both entities are persisted. This relation is why a read of the stored card also
    // delivers its owner.
    store.linkRelation(db::CardUserRelation::CardsHandle, owner, card, nullptr);
}

void tst_BackendCardReading::cleanup()
{
    // Taken down in the reverse order of init: the service goes before the simulator it reads
    // from, and the fixture, whose store and task service it uses, goes last.
    holder.reset();
    cards.reset();
    simulator.reset();
    fixture.reset();
}

void tst_BackendCardReading::aReadDeliversTheCardsData_data()
{
    QTest::addColumn<quint64>("number");
    QTest::addColumn<bool>("stored");
    QTest::newRow("a stored card") << StoredNumber << true;
    QTest::newRow("a card nobody stored") << UnknownNumber << false;
}

void tst_BackendCardReading::aReadDeliversTheCardsData()
{
    QFETCH(quint64, number);
    QFETCH(bool, stored);
    Reads reads;
    // The reading has to be started before the card is presented, since it is the waiting listener
    // that receives the card.
    BackendFixture::run(cards->readCardWithReader(1, reads.listener(*holder)));
    QVERIFY(simulator->presentCard(1, number));
    QTRY_COMPARE(reads.count(), 1);

    const auto response = reads.first();
    const auto read = response.dataSet_->getEntitiesOfType<db::Card>();
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first()->getNumber(), QString::number(number));
    // A card nobody stored still arrives as a card entity with its number, but not as a persistent
    // one.
    QCOMPARE(read.first()->isPersistent(), stored);
    QVERIFY(!read.first()->isServiceSet());
    // The values are keyed twice: by the card's id as text, then by field name.
    const auto numbers = response.values_.value(QString::number(read.first()->getId())).toMap();
    QCOMPARE(numbers.value(db::Card::Number.getFieldName()).toString(), QString::number(number));
    const auto owners = response.dataSet_->getEntitiesOfType<db::User>();
    QCOMPARE(owners.size(), stored ? 1 : 0);

    // Looking up the same number without a reader has two right endings. The stored card returns
    // with its owner and one relation; the unknown number must throw InvalidData. Each branch
    // checks stored, so neither row can pass through the other's.
    try {
        const auto looked = BackendFixture::result(cards->getCardFromNumber(number, fixture->operatorContext()));
        QVERIFY(stored);
        QCOMPARE(looked.dataSet_->getEntitiesOfType<db::Card>().first()->getId(), card->getId());
        QCOMPARE(looked.dataSet_->getEntitiesOfType<db::User>().first()->getId(), owner->getId());
        QCOMPARE(looked.dataSet_->getRelations().value(db::RelationType::CardUserRelation).size(), 1);
    } catch (const APIException& e) {
        QVERIFY2(!stored, e.what());
        QCOMPARE(e.getCode(), APIException::InvalidData);
    }
}

void tst_BackendCardReading::readingEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("stopped") << QStringLiteral("stop");
    QTest::newRow("callback cleaned up") << QStringLiteral("cleanup");
    QTest::newRow("another reader read") << QStringLiteral("elsewhere");
}

void tst_BackendCardReading::readingEnds()
{
    QFETCH(QString, how);
    Reads reads;
    Reads sentinel;
    const auto callback = reads.listener(*holder);
    BackendFixture::run(cards->readCardWithSerialReader(QStringLiteral("ttyS1"), callback));
    // A second reading on another reader serves as a marker. It is left running in all three rows,
    // so its delivery shows that the events before it have been handled.
    BackendFixture::run(cards->readCardWithReader(2, sentinel.listener(*holder)));
    if (how == QLatin1String("stop"))
        BackendFixture::run(cards->stopReadSerial(QStringLiteral("ttyS1")));
    else if (how == QLatin1String("cleanup"))
        callback->doCleanup();

    // The card is accepted although the reading has ended, because the reader still exists. In the
    // "elsewhere" row nothing is presented here, and the card at reader 2 must not reach this
    // listener.
    if (how != QLatin1String("elsewhere"))
        QVERIFY(simulator->presentCard(QStringLiteral("ttyS1"), StoredNumber));
    QVERIFY(simulator->presentCard(2, StoredNumber));
    // Reads are delivered in order: the first one has been handled by now.
    QTRY_COMPARE(sentinel.count(), 1);
    // Meaningful only after the sentinel's delivery; checked earlier, zero could just mean that
    // the read was still on its way.
    QCOMPARE(reads.count(), 0);
}

void tst_BackendCardReading::readersMustExist_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<QString>("serialReader");
    QTest::newRow("unknown desk reader") << 9 << QString();
    QTest::newRow("no reader") << 0 << QString();
    QTest::newRow("unknown serial reader") << 0 << QStringLiteral("ttyS7");
}

void tst_BackendCardReading::readersMustExist()
{
    QFETCH(int, reader);
    QFETCH(QString, serialReader);
    Reads reads;
    // An empty serial name selects the desk reader, so the first two rows try ids 9 and 0, and the
    // third tries ttyS7.
    const auto task = serialReader.isEmpty() ? cards->readCardWithReader(reader, reads.listener(*holder))
                                             : cards->readCardWithSerialReader(serialReader, reads.listener(*holder));
    try {
        BackendFixture::run(task);
        QFAIL("The reading started.");
    } catch (const APIException& e) {
        QCOMPARE(e.getCode(), APIException::InvalidData);
    }
    // Presenting a card at a reader that does not exist returns false, so the failed attempt must
    // not have created one. The serial row checks desk reader 0 here.
    QVERIFY(!simulator->presentCard(reader, StoredNumber));
}

void tst_BackendCardReading::readingsNeverHoldAWorker()
{
    auto tasks = std::make_shared<qorb::common::AsyncTaskService>();
    // Two threads against six readings: if a reading kept its thread until a card came, the third
    // would never start and the ordinary task behind them would never finish.
    tasks->setMaxThreadCount(2);
    GetCardCoreService service(tasks, fixture->runtime().store(), simulator);
    std::array<Reads, 6> reads;
    QList<std::shared_ptr<qorb::common::AsyncTask>> readings;
    for (auto& listener : reads)
        readings << service.readCardWithReader(1, listener.listener(*holder))->runUnmanaged();
    // Queued after all the readings and before any card is presented, so it can finish only if
    // they have given their threads back.
    const auto ordinary = tasks->createTask([](std::shared_ptr<qorb::common::AsyncTask>) {})->runUnmanaged();
    QTRY_VERIFY(ordinary->isFinished());
    for (const auto& reading : readings)
        QTRY_VERIFY(reading->isFinished());

    // One card answers all six readings on the reader, each listener hearing it once, although
    // their tasks finished long before.
    QVERIFY(simulator->presentCard(1, StoredNumber));
    for (auto& listener : reads)
        QTRY_COMPARE(listener.count(), 1);
    // This task service belongs to the case and not to the fixture, so the case shuts it down
    // itself and checks that it ends in time.
    QVERIFY(tasks->shutdown(5000));
}

QTEST_MAIN(tst_BackendCardReading)
#include "tst_BackendCardReading.moc"
