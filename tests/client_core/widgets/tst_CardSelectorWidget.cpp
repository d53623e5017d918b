// The card reader panel over the in-process backend as the program wires
// it: cards held to the simulator's desk and serial readers, or typed in
// each display format, reach its signals as cards of the editor's managers.
#include "FakePreferenceCache.h"
#include "HeldAnswer.h"
#include "ProgramHarness.h"
#include "ScreenFixture.h"
#include "TaskGate.h"

#include "entitymanager/EntityManager.h"
#include "helpers/CardHelper.h"
#include "injection/InjectorHelper.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"
#include "widgets/CardSelectorWidget.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/GetCardServiceTags.h"
#include "sarvik/common/IGetCardService.h"
#include "sarvik/common/ISerialPortService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/ICardListPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Card.h"

#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/TaskManager.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <mutex>

using namespace sarvik;
using client::CardSelectorWidget;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Upper bound in milliseconds for the waits below. They return as soon as their condition holds,
// so only a failing check takes the full time.
constexpr int Patience = 10000;
const QString Blind = QStringLiteral("blind");
const QString FirstPort = QStringLiteral("ttyS0");
const QString SecondPort = QStringLiteral("ttyS1");
// initTestCase() puts the first two numbers into the store. UnknownNumber is never stored, and the
// test that brings it checks that the store's card count stays the same.
const quint64 StoredNumber = 4000123;
const quint64 OtherStoredNumber = 4000124;
const quint64 UnknownNumber = 7770001;

QString cardListKey()
{
    return common::Privilege::of<common::ICardListPage>().getKey();
}

backend::DeviceSimulator& simulator()
{
    // Needs a started backend, so initTestCase() checks isStarted() before its first call and
    // init() skips the tests otherwise.
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
}

// What the dialogs that embed the selector hand it, from the session.
client::CardSelectorServices selectorServices()
{
    // The values are matched to the struct's members by position, so their order here must follow
    // its declaration. They are fetched anew on each call, so a Desk built after renewServices()
    // gets the renewed ones.
    auto* injector = client::InjectorHelper::getInstance();
    return {injector->get<qorb::common::AsyncTaskService>(),
            injector->get<client::core::ISettingsCache>(),
            injector->get<common::IGetCardService, common::svctag::ServiceProxy>(),
            injector->get<common::ISerialPortService>(),
            injector->get<client::core::IAuthContext>(),
            injector->get<client::core::IAdminPreferenceCache>()};
}

// What reached the readers, in order ("read", "stop"); the stops wait at the
// gate on their way until the test lets them through, a read started
// meanwhile does not.
struct HeldStops
{
    // Guards reached: the stops are noted off the test's thread while the test polls log().
    std::mutex mutex;
    QStringList reached;
    fixtures::TaskGate gate;

    void note(const QString& what)
    {
        std::lock_guard<std::mutex> lock(mutex);
        reached << what;
    }
    // Returns a copy taken under the lock, so the caller can compare it while further entries
    // arrive.
    QStringList log()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return reached;
    }
    // Blocks the thread that calls it. It must not be the test's thread, since that is the one
    // that later calls letThrough().
    void hold() { gate.pass(Patience); }
    void letThrough() { gate.open(); }
};

// Passes everything on to the real service, but notes desk reads and stops and makes the stops
// wait at the gate. The serial methods are passed on without a note, so in the serial row of the
// test the log is filled by HeldStopPorts.
class HeldStopCards : public common::IGetCardService
{
public:
    using Task = std::shared_ptr<qorb::common::AsyncTask>;
    using CardCallback = std::shared_ptr<common::Callback<common::UserDataResponse>>;

    HeldStopCards(std::shared_ptr<common::IGetCardService> real, std::shared_ptr<qorb::common::AsyncTaskService> tasks,
                  std::shared_ptr<HeldStops> held)
        : real(std::move(real)), tasks(std::move(tasks)), held(std::move(held))
    {
    }

    std::shared_ptr<qorb::common::AsyncFunction<QMap<int, QString>>> getReaderNames() override
    {
        return real->getReaderNames();
    }
    Task readCardWithReader(int reader, CardCallback callback) override
    {
        // "read" is noted when the request has finished, not when it is made, so the log shows the
        // order in which the requests got through.
        return noted(real->readCardWithReader(reader, callback), QStringLiteral("read"));
    }
    Task stopRead(int reader) override
    {
        // The waiting task comes first in the sequence, so the real stop runs only after the gate
        // has let it pass. The lambda holds its own pointer to the shared state, which therefore
        // outlives this service if need be.
        auto wait = tasks->createTask([held = held](Task) { held->hold(); });
        return noted(tasks->createSequence({wait, real->stopRead(reader)}), QStringLiteral("stop"));
    }
    std::shared_ptr<qorb::common::AsyncFunction<QList<QString>>> getSerialReaders() override
    {
        return real->getSerialReaders();
    }
    Task readCardWithSerialReader(QString reader, CardCallback callback) override
    {
        return real->readCardWithSerialReader(reader, callback);
    }
    Task stopReadSerial(QString reader) override { return real->stopReadSerial(reader); }
    std::shared_ptr<qorb::common::AsyncFunction<common::UserDataResponse>>
    getCardFromNumber(quint64 number, common::CallerContext context) override
    {
        return real->getCardFromNumber(number, context);
    }

private:
    Task noted(const Task& task, const QString& what)
    {
        // Hands back what onFinished() returns, so the panel works with the task that has the note
        // attached.
        return task->onFinished([held = held, what](Task) { held->note(what); }, false);
    }

    const std::shared_ptr<common::IGetCardService> real;
    const std::shared_ptr<qorb::common::AsyncTaskService> tasks;
    const std::shared_ptr<HeldStops> held;
};

// The serial counterpart of HeldStopCards. These calls are plain functions rather than tasks, so a
// held stop blocks the calling thread itself.
class HeldStopPorts : public common::ISerialPortService
{
public:
    HeldStopPorts(std::shared_ptr<common::ISerialPortService> real, std::shared_ptr<HeldStops> held)
        : real(std::move(real)), held(std::move(held))
    {
    }

    QStringList portNames() override { return real->portNames(); }
    void startReading(QString port, std::shared_ptr<common::Callback<quint64>> callback) override
    {
        real->startReading(port, callback);
        // Noted after the real call has returned: a "read" in the log means that the port has
        // already been asked.
        held->note(QStringLiteral("read"));
    }
    void stopReading(QString port) override
    {
        // Hold, stop, note, in this order. A note made before the real stop could show "stop" in
        // the log while the port is still being read.
        held->hold();
        real->stopReading(port);
        held->note(QStringLiteral("stop"));
    }

private:
    const std::shared_ptr<common::ISerialPortService> real;
    const std::shared_ptr<HeldStops> held;
};

// A dialog with a default button, the managers of an editor and the panel
// in it, once its readers are loaded.
struct Desk
{
    QDialog dialog;
    QPushButton* defaultButton = new QPushButton(QStringLiteral("OK"), &dialog);
    // The panel runs its requests through this manager, and hasPendingManagedTask() is how the
    // tests learn that a start or stop has got through.
    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot> tasks{
        client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>()};
    // Declared before manager, which is built on top of it. The tests tell the two apart: a stored
    // card is found in both, a new one in manager only.
    std::shared_ptr<client::EntityManager> snapshot = std::make_shared<client::EntityManager>();
    std::shared_ptr<client::EntityManager> manager = std::make_shared<client::EntityManager>(snapshot);
    CardSelectorWidget* selector = nullptr;
    // Both selection signals write to this one list, so a test can check that the card comes
    // before its relations; the separate lists below could not show that.
    QStringList signalOrder;
    QList<std::shared_ptr<db::Card>> selected;
    QList<std::shared_ptr<common::DataSet>> relations;
    QStringList errors;
    // Counts clicks on the dialog's default button. Return in a line edit can trigger such a
    // button, so a typed number must leave this at 0.
    int defaultPresses = 0;

    explicit Desk(const client::CardSelectorServices& services = selectorServices())
    {
        defaultButton->setDefault(true);
        QObject::connect(defaultButton, &QPushButton::clicked, [this] { ++defaultPresses; });
        selector = new CardSelectorWidget(services, manager, snapshot, &tasks, &dialog, true, false, false);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(selector);
        layout->addWidget(defaultButton);
        // The lambdas capture this without a context object, so the connections last until the
        // selector is deleted. The destructor does that while the lists are still alive.
        QObject::connect(selector, &CardSelectorWidget::onCardSelected, [this](std::shared_ptr<db::Card> card) {
            signalOrder << QStringLiteral("card");
            selected << card;
        });
        QObject::connect(selector, &CardSelectorWidget::onCardSelectedWithRelations,
                         [this](std::shared_ptr<common::DataSet> data) {
                             signalOrder << QStringLiteral("relations");
                             relations << data;
                         });
        QObject::connect(selector, &CardSelectorWidget::onError, [this](const QString& text) { errors << text; });
        dialog.show();
    }
    // The selector is a child of the dialog, and the dialog is the first member and so is
    // destroyed last. Left to it, the panel would outlive the task manager and the entity managers
    // it was given; deleting it here ends it first and also takes it out of the dialog's children.
    ~Desk() { delete selector; }

    template <typename T>
    T* child(const char* name) const
    {
        // Looks widgets up by object name, so the names used in the tests must match those in the
        // panel. findChild() gives null when name or type does not fit.
        return selector->findChild<T*>(QLatin1String(name));
    }
    bool loaded() const
    {
        // The reader list is filled by an answer that arrives later. qWaitFor() keeps the event
        // loop running meanwhile and gives false if the list is still empty after Patience.
        return QTest::qWaitFor([this] { return child<QComboBox>("readerComboBox")->count() > 0; }, Patience);
    }
    QPushButton* readButton() const { return child<QPushButton>("readButton"); }
    // The button's text is the only sign used for the state of the panel, so a changed label has
    // to be changed here too.
    bool reading() const { return readButton()->text() == QStringLiteral("Stop reading"); }
    // Picks the reader by its key and clicks the button. Gives false if the button does not switch
    // at once or if a request is still pending after Patience. A test should present its card only
    // after this has returned true.
    bool startReading(int key)
    {
        auto* readers = child<QComboBox>("readerComboBox");
        readers->setCurrentIndex(readers->findData(key));
        QTest::mouseClick(readButton(), Qt::LeftButton);
        // The reader listens once the request is through.
        return reading() && QTest::qWaitFor([this] { return !tasks.hasPendingManagedTask(); }, Patience);
    }
    // Enters a number as an operator would: manual mode, format, keys, then Return instead of a
    // button, which lets defaultPresses show whether the dialog took the key as well.
    void type(int format, const QString& text)
    {
        child<QRadioButton>("radioButtonManual")->setChecked(true);
        auto* formats = child<QComboBox>("inputFormatComboBox");
        formats->setCurrentIndex(formats->findData(format));
        auto* input = child<QLineEdit>("manualCardInput");
        input->setFocus();
        // A refused text stays in the field, so without this a second entry would be appended to
        // it.
        input->clear();
        QTest::keyClicks(input, text);
        QTest::keyClick(input, Qt::Key_Return);
    }
};

} // namespace

// The backend, its two stored cards and the simulated readers are shared by all tests, while
// init() renews the session's services before each one. Qt Test runs the private slots in the
// order of their declaration and takes the rows for a test from the slot with the same name and
// "_data".
class tst_CardSelectorWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void readersAreTheDeskReadersAndSerialPorts();
    void loadingTheReadersWritesNoPreference_data();
    void loadingTheReadersWritesNoPreference();
    void aCardHeldToAReaderIsSelected_data();
    void aCardHeldToAReaderIsSelected();
    void aTypedNumberIsSelectedInEachFormat_data();
    void aTypedNumberIsSelectedInEachFormat();
    void aWronglyTypedNumberIsRefused();
    void aNumberTypedWhileTheReadersLoadIsSelected();
    void anUnknownNumberBecomesANewCardOfTheEditorOnly_data();
    void anUnknownNumberBecomesANewCardOfTheEditorOnly();
    void continuousReadingGoesOnAfterEachCard_data();
    void continuousReadingGoesOnAfterEachCard();
    void aReadStartedWhileTheLastStopIsOnItsWayListens_data();
    void aReadStartedWhileTheLastStopIsOnItsWayListens();
    void undoWithdrawsTheLastRead();
    void aWithheldNumberIsRestoredButNotShown();
    void goingWhileReadingEndsTheRead();

private:
    std::shared_ptr<db::Card> storeCard(quint64 number);
    QString formatted(common::CardDisplayFormat format, quint64 number) const;

    // The operator Blind, added in initTestCase(), gets only the first of these two rights. The
    // right to view card numbers is thus what sets the two sessions apart.
    fixtures::ScreenFixture screens{
        {{cardListKey(), int(Level::ReadAccess)},
         {common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers).getKey(), int(Level::ReadAccess)}}};
    int storedCardId = 0;
};

void tst_CardSelectorWidget::initTestCase()
{
    screens.start();
    // Cards and readers can only be added to a running backend. Returning here is no failure;
    // init() then skips every test.
    if (!screens.isStarted())
        return;
    screens.addOperator(Blind, {{cardListKey(), int(Level::ReadAccess)}});
    simulator().addDeskReader(2, QStringLiteral("Reception"));
    // The order of the ports matters, because their keys are counted from the end of the list: the
    // first becomes -2, the second -1.
    simulator().addSerialReader(FirstPort);
    simulator().addSerialReader(SecondPort);
    storedCardId = storeCard(StoredNumber)->getId();
    storeCard(OtherStoredNumber);
}

void tst_CardSelectorWidget::cleanupTestCase()
{
    screens.stop();
}

void tst_CardSelectorWidget::init()
{
    if (!screens.isStarted())
        QSKIP("No backend.");
    // Puts the clerk back in charge after a test that acted as another operator. The services are
    // renewed after the switch, so that they belong to this session.
    screens.actAs(screens.clerk);
    screens.renewServices();
}

std::shared_ptr<db::Card> tst_CardSelectorWidget::storeCard(quint64 number)
{
    auto card = std::static_pointer_cast<db::Card>(screens.store().create(db::EntityType::Card));
    // The number is kept as plain decimal digits, so the tests compare it with QString::number()
    // and not with a formatted text.
    card->setNumber(QString::number(number));
    auto set = std::make_shared<common::DataSet>();
    // The tag, made of createdTag and the type's name, files the card as a new one, so that
    // persistDataSet() adds it to the store.
    set->addEntities({card}, common::DataSet::createdTag + db::Card::typeName);
    screens.store().persistDataSet(set);
    return card;
}

QString tst_CardSelectorWidget::formatted(common::CardDisplayFormat format, quint64 number) const
{
    return client::CardHelper::formattedFromNumber(
        client::InjectorHelper::getInstance()->get<client::core::IAuthContext>(), format, number);
}

void tst_CardSelectorWidget::readersAreTheDeskReadersAndSerialPorts()
{
    Desk desk;
    QVERIFY(desk.loaded());
    auto* readers = desk.child<QComboBox>("readerComboBox");
    QStringList texts;
    QList<int> keys;
    for (int i = 0; i < readers->count(); ++i) {
        texts << readers->itemText(i);
        keys << readers->itemData(i).toInt();
    }
    // Sorted by text; the last port of the workstation's list has key -1.
    QCOMPARE(texts,
             (QStringList{QStringLiteral("(Serial port) ttyS0"), QStringLiteral("(Serial port) ttyS1"),
                          QStringLiteral("Desk reader"), QStringLiteral("Reception")}));
    // With two ports the key is the index minus 2: ttyS0 gives 0 - 2 = -2, ttyS1 gives 1 - 2 = -1.
    // Desk readers keep their positive numbers, so the sign alone tells the two kinds apart.
    QCOMPARE(keys, (QList<int>{-2, -1, 1, 2}));
}

void tst_CardSelectorWidget::loadingTheReadersWritesNoPreference_data()
{
    QTest::addColumn<int>("preferred");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a reader among them") << 2 << QStringLiteral("Reception");
    // No reader has key 77, so the panel falls back to the first entry of the sorted list, whose
    // key is -2.
    QTest::newRow("a reader not among them") << 77 << QStringLiteral("(Serial port) ttyS0");
}

// The list opens on the preferred reader, or on its first when that one is
// gone, and only the operator's own choice is written back.
void tst_CardSelectorWidget::loadingTheReadersWritesNoPreference()
{
    QFETCH(int, preferred);
    QFETCH(QString, shown);
    // Has to be set before the Desk is built, as the panel picks its reader from it while loading.
    screens.preferences().readerId = preferred;
    Desk desk;
    QVERIFY(desk.loaded());
    auto* readers = desk.child<QComboBox>("readerComboBox");
    QCOMPARE(readers->currentText(), shown);
    // In the second row the list now shows the reader with key -2, yet the preference must still
    // be 77: filling the list changes its current entry too, and that must not count as a choice.
    QCOMPARE(screens.preferences().readerId, preferred);

    // Key 1 is the current entry in neither row (2 and -2 are), so this is a real change of the
    // selection in both.
    readers->setCurrentIndex(readers->findData(1));
    QCOMPARE(screens.preferences().readerId, 1);
}

void tst_CardSelectorWidget::aCardHeldToAReaderIsSelected_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("desk reader") << 2;
    QTest::newRow("serial reader") << -1;
}

void tst_CardSelectorWidget::aCardHeldToAReaderIsSelected()
{
    QFETCH(int, key);
    Desk desk;
    QVERIFY(desk.loaded());
    QVERIFY(desk.startReading(key));
    // The simulator takes desk readers by number and serial ports by name. Key -1 stands for the
    // last port, hence SecondPort.
    const bool presented =
        key > 0 ? simulator().presentCard(key, StoredNumber) : simulator().presentCard(SecondPort, StoredNumber);
    QVERIFY(presented);
    QTRY_COMPARE_WITH_TIMEOUT(desk.selected.size(), 1, Patience);
    // Checked without another wait: the relations must have followed by the time the card is seen.
    QCOMPARE(desk.signalOrder, (QStringList{QStringLiteral("card"), QStringLiteral("relations")}));
    const auto card = desk.selected.first();
    QCOMPARE(card->getId(), storedCardId);
    QCOMPARE(card->getNumber(), QString::number(StoredNumber));
    // The card is the editor's own, and its data came along.
    QCOMPARE(desk.manager->getById<db::Card>(storedCardId, common::EntityQueryMethod::Current), card);
    // A card that exists in the store is put into the snapshot as well, unlike the new card made
    // for an unknown number.
    QVERIFY(desk.snapshot->getById<db::Card>(storedCardId, common::EntityQueryMethod::Current));
    QCOMPARE(desk.relations.first()->getEntitiesOfType<db::Card>().size(), 1);
    // One card, then the read ends and the panel is idle again.
    QTRY_VERIFY(!desk.reading());
    QVERIFY(desk.child<QRadioButton>("radioButtonManual")->isEnabled());
    // The label and the undo button are checked for the desk reader only.
    if (key > 0) {
        QCOMPARE(desk.child<QLabel>("cardNumberLabel")->text(), formatted(common::CardDisplayFormat(0), StoredNumber));
        QVERIFY(desk.child<QPushButton>("undoLastReadButton")->isEnabled());
    }
    QVERIFY(desk.errors.isEmpty());
}

void tst_CardSelectorWidget::aTypedNumberIsSelectedInEachFormat_data()
{
    QTest::addColumn<int>("format");
    // The rows come from CardHelper, so a format added there is tested without a change here.
    for (const auto format : client::CardHelper::getFormatValues())
        QTest::newRow(qPrintable(client::CardHelper::getFormatName(format))) << int(format);
}

void tst_CardSelectorWidget::aTypedNumberIsSelectedInEachFormat()
{
    QFETCH(int, format);
    Desk desk;
    QVERIFY(desk.loaded());
    // A round trip: the stored number is written out in the format, and the panel must read the
    // same number back from it to find the stored card.
    const QString text = formatted(common::CardDisplayFormat(format), StoredNumber);
    desk.type(format, text);
    QTRY_COMPARE_WITH_TIMEOUT(desk.selected.size(), 1, Patience);
    QCOMPARE(desk.selected.first()->getId(), storedCardId);
    QCOMPARE(desk.signalOrder, (QStringList{QStringLiteral("card"), QStringLiteral("relations")}));
    QVERIFY(desk.child<QLineEdit>("manualCardInput")->text().isEmpty());
    // Return added the number; the dialog's default button stayed untouched.
    QCOMPARE(desk.defaultPresses, 0);
    QVERIFY(desk.errors.isEmpty());
}

void tst_CardSelectorWidget::aWronglyTypedNumberIsRefused()
{
    Desk desk;
    QVERIFY(desk.loaded());
    desk.type(desk.child<QComboBox>("inputFormatComboBox")->itemData(0).toInt(), QStringLiteral("12:ab;'--"));
    // Compared right after typing, so the refusal has to come at once and without asking the
    // backend.
    QCOMPARE(desk.errors, QStringList{QStringLiteral("Invalid card format.")});
    QCOMPARE(desk.child<QLineEdit>("manualCardInput")->text(), QStringLiteral("12:ab;'--"));
    // While the refused text is still in the field, the panel must also tell its parent dialog
    // that it cannot save.
    QVERIFY(!desk.selector->savePressedInParentDialog(db::CardTypeFunction::UserCard));
    // That something does not happen cannot be polled for, so the event loop gets a little time in
    // which a wrong selection could still arrive.
    QTest::qWait(100);
    QVERIFY(desk.selected.isEmpty());
    QCOMPARE(desk.defaultPresses, 0);
}

// The readers come late, as over a slow link: a number typed and added
// meanwhile is taken all the same, and the manual entry stays chosen once they
// have come; reading from a reader waits for them.
void tst_CardSelectorWidget::aNumberTypedWhileTheReadersLoadIsSelected()
{
    fixtures::HeldAnswer<common::GetCardService_GetReaderNames> names;
    // The answer must be held before the Desk exists, because the panel asks for the reader names
    // as soon as it is set up.
    names.hold();
    Desk desk;
    // Makes sure that the request is out and stuck. Only then do the next checks really see a
    // panel that is still loading.
    QTRY_COMPARE_WITH_TIMEOUT(names.waiting(), 1, Patience);
    QVERIFY(!desk.readButton()->isEnabled());
    const auto format = client::CardHelper::getFormatValues().first();
    desk.type(int(format), formatted(format, StoredNumber));
    QTRY_COMPARE_WITH_TIMEOUT(desk.selected.size(), 1, Patience);
    QCOMPARE(desk.selected.first()->getId(), storedCardId);
    names.release();
    QVERIFY(desk.loaded());
    // The arriving readers fill the list but must not switch the panel back to reader mode.
    QVERIFY(desk.child<QRadioButton>("radioButtonManual")->isChecked());
    QVERIFY(desk.child<QLineEdit>("manualCardInput")->isVisible());
    QVERIFY(desk.readButton()->isEnabled());
    QVERIFY(desk.errors.isEmpty());
}

void tst_CardSelectorWidget::anUnknownNumberBecomesANewCardOfTheEditorOnly_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("typed") << true;
    QTest::newRow("held to the desk reader") << false;
}

void tst_CardSelectorWidget::anUnknownNumberBecomesANewCardOfTheEditorOnly()
{
    QFETCH(bool, typed);
    Desk desk;
    QVERIFY(desk.loaded());
    const int storedBefore = screens.stored<db::Card>().size();
    const auto format = client::CardHelper::getFormatValues().first();
    // Used twice with the same number, to compare the card of the second entry with that of the
    // first.
    const auto bring = [&] {
        if (typed) {
            desk.type(int(format), formatted(format, UnknownNumber));
        } else {
            QVERIFY(desk.startReading(1));
            QVERIFY(simulator().presentCard(1, UnknownNumber));
        }
    };
    bring();
    QTRY_COMPARE_WITH_TIMEOUT(desk.selected.size(), 1, Patience);
    const auto card = desk.selected.first();
    QCOMPARE(card->getNumber(), QString::number(UnknownNumber));
    QVERIFY(!card->isPersistent());
    QCOMPARE(desk.manager->getById<db::Card>(card->getId(), common::EntityQueryMethod::Current), card);
    // The snapshot does not know the card, so the editor can see it as an addition of its own.
    QVERIFY(!desk.snapshot->getById<db::Card>(card->getId(), common::EntityQueryMethod::Current));
    // Grouped by entity type: one type with one card, so nothing else travels along with a new
    // card.
    const auto sent = desk.relations.first()->getEntities();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.value(db::EntityType::Card).size(), 1);
    QVERIFY(desk.child<QLineEdit>("manualCardInput")->text().isEmpty());
    QCOMPARE(screens.stored<db::Card>().size(), storedBefore);

    // The same number again is the same new card, not a second one.
    QTRY_VERIFY(!desk.reading());
    // The wait above matters for the desk reader: the same button starts and stops, so a click
    // during a running read would end it instead of starting the next.
    bring();
    QTRY_COMPARE_WITH_TIMEOUT(desk.selected.size(), 2, Patience);
    // Compares the pointers, so an equal copy of the card would fail here.
    QCOMPARE(desk.selected.last(), card);
}

void tst_CardSelectorWidget::continuousReadingGoesOnAfterEachCard_data()
{
    aCardHeldToAReaderIsSelected_data();
}

void tst_CardSelectorWidget::continuousReadingGoesOnAfterEachCard()
{
    QFETCH(int, key);
    Desk desk;
    QVERIFY(desk.loaded());
    // Set before the read starts, so that the first card already finds the panel in continuous
    // mode.
    desk.selector->setContinousReading(true);
    QVERIFY(desk.selector->getContinousReading());
    QVERIFY(desk.startReading(key));
    const auto present = [key](quint64 number) {
        return key > 0 ? simulator().presentCard(key, number) : simulator().presentCard(SecondPort, number);
    };
    QVERIFY(present(StoredNumber));
    QTRY_COMPARE_WITH_TIMEOUT(desk.selected.size(), 1, Patience);
    // A desk reader is stopped and started again after each card.
    QTRY_VERIFY_WITH_TIMEOUT(desk.reading() && !desk.tasks.hasPendingManagedTask(), Patience);
    // Presented only once the reader listens again; between the stop and the new start the card
    // would reach nobody.
    QVERIFY(present(OtherStoredNumber));
    QTRY_COMPARE_WITH_TIMEOUT(desk.selected.size(), 2, Patience);
    QCOMPARE(desk.selected.last()->getNumber(), QString::number(OtherStoredNumber));
    QTRY_VERIFY(desk.reading());

    QTest::mouseClick(desk.readButton(), Qt::LeftButton);
    QVERIFY(!desk.reading());
    // The button switches at once, but the reader goes on until the stop has got through. A card
    // presented before that could still be selected.
    QTRY_VERIFY_WITH_TIMEOUT(!desk.tasks.hasPendingManagedTask(), Patience);
    // The simulator accepts a card even when nobody reads, so a true result here does not mean
    // that it was delivered.
    QVERIFY(present(StoredNumber));
    QTest::qWait(200);
    QCOMPARE(desk.selected.size(), 2);
}

void tst_CardSelectorWidget::aReadStartedWhileTheLastStopIsOnItsWayListens_data()
{
    aCardHeldToAReaderIsSelected_data();
}

// Read again at once after a card: the first read's stop, still on its way,
// must not end the new read at the reader.
void tst_CardSelectorWidget::aReadStartedWhileTheLastStopIsOnItsWayListens()
{
    QFETCH(int, key);
    const auto held = std::make_shared<HeldStops>();
    auto services = selectorServices();
    // Both services are replaced, so one test body serves both rows. They share one log and one
    // gate, and each row uses only the service of its kind of reader.
    services.getCardService = std::make_shared<HeldStopCards>(services.getCardService, services.taskService, held);
    services.serialPortService = std::make_shared<HeldStopPorts>(services.serialPortService, held);
    Desk desk(services);
    QVERIFY(desk.loaded());
    const auto present = [key](quint64 number) {
        return key > 0 ? simulator().presentCard(key, number) : simulator().presentCard(SecondPort, number);
    };
    auto* readers = desk.child<QComboBox>("readerComboBox");
    readers->setCurrentIndex(readers->findData(key));
    QTest::mouseClick(desk.readButton(), Qt::LeftButton);
    // The log shows that the first read has arrived at the reader, so the card below cannot come
    // too early.
    QTRY_COMPARE_WITH_TIMEOUT(held->log(), QStringList{QStringLiteral("read")}, Patience);
    QVERIFY(present(StoredNumber));
    QTRY_COMPARE_WITH_TIMEOUT(desk.selected.size(), 1, Patience);
    // The panel is idle again although the stop is still waiting at the gate. This is the moment
    // at which an operator can start the next read.
    QTRY_VERIFY(!desk.reading());

    QTest::mouseClick(desk.readButton(), Qt::LeftButton);
    QVERIFY(desk.reading());
    // The new read reaches the reader only after the stop.
    QTRY_COMPARE_WITH_TIMEOUT(held->gate.waiting(), 1, Patience);
    held->letThrough();
    QTRY_VERIFY_WITH_TIMEOUT(!desk.tasks.hasPendingManagedTask(), Patience);
    // Had the second read overtaken the stop, the log would be read, read, stop, and the late stop
    // would have ended the new read.
    QCOMPARE(held->log(), (QStringList{QStringLiteral("read"), QStringLiteral("stop"), QStringLiteral("read")}));
    // The order in the log is not enough on its own; a second card arriving proves that the reader
    // still listens.
    QVERIFY(present(OtherStoredNumber));
    QTRY_COMPARE_WITH_TIMEOUT(desk.selected.size(), 2, Patience);
    QCOMPARE(desk.selected.last()->getNumber(), QString::number(OtherStoredNumber));
    QVERIFY(desk.errors.isEmpty());
}

void tst_CardSelectorWidget::undoWithdrawsTheLastRead()
{
    Desk desk;
    QVERIFY(desk.loaded());
    QList<std::shared_ptr<db::Card>> withdrawn;
    connect(desk.selector, &CardSelectorWidget::onCardDeselected,
            [&withdrawn](std::shared_ptr<db::Card> card) { withdrawn << card; });
    auto* undo = desk.child<QPushButton>("undoLastReadButton");
    QVERIFY(!undo->isEnabled());
    QVERIFY(desk.startReading(1));
    QVERIFY(simulator().presentCard(1, StoredNumber));
    QTRY_COMPARE_WITH_TIMEOUT(desk.selected.size(), 1, Patience);
    QTRY_VERIFY(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    // Equal lists of pointers: the very card that was selected is the one withdrawn.
    QCOMPARE(withdrawn, desk.selected);
    QVERIFY(!undo->isEnabled());
    QCOMPARE(desk.child<QLabel>("cardNumberLabel")->text(), QStringLiteral("Press read to get card"));
    // Nothing left to withdraw.
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(withdrawn.size(), 1);
}

void tst_CardSelectorWidget::aWithheldNumberIsRestoredButNotShown()
{
    // Replaces the session chosen by init(). It must come before the Desk is built, which takes
    // its services from the current session.
    screens.actAs(screens.openSession(Blind));
    screens.renewServices();
    Desk desk;
    QVERIFY(desk.loaded());
    QVERIFY(desk.startReading(1));
    QVERIFY(simulator().presentCard(1, StoredNumber));
    QTRY_COMPARE_WITH_TIMEOUT(desk.selected.size(), 1, Patience);
    // The label hides the number behind asterisks, while the card handed to the editor still
    // carries all of 4000123.
    QCOMPARE(desk.child<QLabel>("cardNumberLabel")->text(), QStringLiteral("********"));
    // Restored for saving only.
    QCOMPARE(desk.selected.first()->getNumber(), QString::number(StoredNumber));
}

void tst_CardSelectorWidget::goingWhileReadingEndsTheRead()
{
    for (const int key : {1, -1}) {
        // Held by pointer so that the panel can be destroyed in the middle of a read, once with a
        // desk reader and once with a serial one.
        auto desk = std::make_unique<Desk>();
        QVERIFY(desk->loaded());
        QVERIFY(desk->startReading(key));
        desk.reset();
        // What is read now reaches nobody, and nothing breaks.
        QVERIFY(key > 0 ? simulator().presentCard(key, StoredNumber)
                        : simulator().presentCard(SecondPort, StoredNumber));
        // Runs the event loop for a while, so that a late callback to the deleted panel would show
        // up in this test and not in a later one.
        QTest::qWait(200);
    }
    // The readers are free for the next panel.
    Desk desk;
    QVERIFY(desk.loaded());
    // The same port whose read was cut off in the last pass of the loop. It can deliver a card
    // again only if the deleted panel has let go of it.
    QVERIFY(desk.startReading(-1));
    QVERIFY(simulator().presentCard(SecondPort, StoredNumber));
    QTRY_COMPARE_WITH_TIMEOUT(desk.selected.size(), 1, Patience);
}

// Provides main() with the application object that widgets need. The class with Q_OBJECT is
// declared in a source file, so the moc output has to be included below it.
QTEST_MAIN(tst_CardSelectorWidget)
#include "tst_CardSelectorWidget.moc"
