// The threatcode typed after a card at a simulated controller's keypad, as
// the warden meets it in the program: the monitoring dock's row, the main
// window's alert counter and the alert card say what happened in words and
// name the card's holder and the reader's door.
#include "ProgramScreens.h"
#include "ScreenFixture.h"

#include "helpers/ClientClock.h"
#include "injection/InjectorHelper.h"
#include "models/MonitoringTableModel.h"
#include "monitor/MonitoringPageVexa.h"
#include "monitor/MonitoringWidgetVexa.h"
#include "monitoring/AlertWidget.h"
#include "monitoring/MonitorAlertCard.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/devices/ControllerConfiguration.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderKind.h"
#include "sarvik/db/ReaderMode.h"
#include "sarvik/db/User.h"

#include <QLabel>
#include <QtTest>

using namespace sarvik;

namespace {

// Milliseconds. The waits below poll and return as soon as their condition holds, so the full time
// passes only when something fails to appear.
constexpr int Patience = 20000;
// Has to match the serial in the installation text: the simulator is addressed by it, and the salt
// of the stored codes is derived from it.
const QString Serial = QStringLiteral("TC-1");
const QString Threatcode = QStringLiteral("13572468");
// A number towards the controller, but decimal text in the stored event, where it is compared as
// "5001".
constexpr quint64 Card = 5001;
const char* Installation = R"({"controllers": [{"serial": "TC-1", "name": "Hall",
                                                "doors": [{"name": "Front", "readers": [1]}]}]})";

// A missing label gives an empty string, so the comparison at the call fails with a message where
// a null pointer would crash the test.
QString labelText(QWidget* parent, const char* name)
{
    auto* label = parent->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QString();
}

} // namespace

class tst_ThreatcodeAlert : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theThreatcodeAfterACardNamesWhatHappenedItsHolderAndTheDoor();

private:
    // The program is built on the screens, so they have to be declared first; destruction then
    // runs the other way round.
    fixtures::ScreenFixture screens;
    fixtures::ProgramScreens program{screens};
    std::shared_ptr<backend::ManualClock> clock =
        std::make_shared<backend::ManualClock>(QDateTime::currentDateTimeUtc());
    // Ids of the stored rows, 0 until initTestCase has read them. The controller's configuration
    // and the checks on the event both use them.
    int front = 0;
    int reader = 0;
    int ann = 0;
};

void tst_ThreatcodeAlert::initTestCase()
{
    // Both clocks are replaced before the program starts, so backend and client read the same
    // manual time from the outset. The client's function holds its own shared pointer to the
    // clock.
    backend::BackendRuntime::setDefaultClockForTesting(clock);
    client::ClientClock::setSource([clock = clock] { return clock->now(); });
    program.start();
    // Without a start there are no stored rows to take, and the dereferences of value(0) below
    // would not hold.
    if (!screens.isStarted())
        return;
    program.installSite(Installation);
    // The installation names one door with one reader, so the first row of each type is the one
    // wanted.
    front = screens.stored<db::Door>().value(0)->getId();
    reader = screens.stored<db::Reader>().value(0)->getId();
    auto user = std::static_pointer_cast<db::User>(screens.store().create(db::EntityType::User));
    user->setDisplayName(QStringLiteral("Ann Lee"));
    screens.store().persist(db::EntityType::User, user);
    ann = user->getId();

    // What an upload gives the controller: her card and PIN, a reader that
    // asks the PIN after the card and takes the threatcode, a door that
    // alerts on it.
    using Config = backend::ControllerConfiguration;
    Config held;
    // One salt serves both digests. The PIN's digest also takes the user's id, while the
    // threatcode's does not, so the same threatcode works after anybody's card.
    held.pinSalt = Config::pinSaltOf(1, Serial);
    held.threatcode = Config::codeDigest(held.pinSalt, Threatcode);
    held.users.insert(ann, {{}, {}, true, 17, Config::pinDigest(held.pinSalt, ann, QStringLiteral("4321"))});
    held.cards.insert(Card, {ann, std::nullopt, {}, {}});
    // The 7 ties this right to the time profile inserted under 7 on the next line, which runs from
    // 00:00 to 23:59 because the clock starts at the real time of day.
    held.rights.insert(ann, {{reader, 7}});
    held.timeProfiles.insert(7, {{{127, QTime(0, 0), QTime(23, 59)}, 0, 0}});
    held.doors.insert(front, {{{reader, 1}}, {}, {}});
    held.readers = {{reader, {int(db::ReaderKind::CardReaderKeyboard), int(db::ReaderMode::CardPin), true, false}}};
    program.simulator().restoreConfiguration(Serial, held);
}

void tst_ThreatcodeAlert::cleanupTestCase()
{
    // The program stops first, as it reads both clocks while it runs.
    program.stop();
    client::ClientClock::setSource({});
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
}

void tst_ThreatcodeAlert::theThreatcodeAfterACardNamesWhatHappenedItsHolderAndTheDoor()
{
    auto* page = program.openLoadedPage<client::MonitoringPageVexa>(fixtures::Warden, QStringLiteral("Monitor"),
                                                                    QStringLiteral("Monitoring"));
    QVERIFY(page);
    auto* dock = dynamic_cast<client::MonitoringWidgetVexa*>(page->dock());
    QVERIFY(dock);
    QWidget* window = program.mainWindow()->widget();
    // A fixed size keeps the layout, and with it the room for the counter's title, the same from
    // run to run.
    window->resize(1600, 900);
    auto* counter = window->findChild<client::AlertWidget*>();
    QVERIFY(counter);

    // The manual clock moves only when told, so this places the card later than the set-up.
    clock->advance(1000);
    // The card alone decides nothing yet: a CardPin reader answers WaitingForPin, and the code
    // entered next on the same reader completes the attempt. It is the threatcode and not her PIN
    // 4321.
    const auto waiting = program.simulator().presentCard(Serial, reader, Card);
    QVERIFY(waiting);
    QCOMPARE(waiting->outcome, backend::AccessDecider::Outcome::WaitingForPin);
    QVERIFY(program.simulator().enterPin(Serial, reader, Threatcode));
    // The event is read from the store next, so the writes of the devices have to be through by
    // now.
    QVERIFY(screens.devicesWritten());

    // Stored with the card, its holder and the reader's door, as an alert.
    std::shared_ptr<db::Event> stored;
    // Other events may be stored as well, so the alert is picked by its code. With no match the
    // pointer stays null and the check after the loop fails.
    for (const auto& event : screens.stored<db::Event>())
        if (event->getCode() == db::EventCode::AlertEvent380)
            stored = event;
    QVERIFY(stored);
    QVERIFY(stored->getIsAlert());
    QCOMPARE(stored->getUserId(), std::optional<int>(ann));
    QCOMPARE(stored->getDoorId(), std::optional<int>(front));
    QCOMPARE(stored->getCardNumber(), std::optional<QString>(QString::number(Card)));

    // The monitoring row.
    auto* rows = dock->tableModel();
    // The row arrives some time after the event is stored, hence the polling. Once the count is 1,
    // row 0 can only be this event.
    QTRY_COMPARE_WITH_TIMEOUT(rows->rowCount(), 1, Patience);
    QCOMPARE(rows->data(rows->index(0, 0)).toString(), QStringLiteral("Threatcode: door opened"));
    QCOMPARE(rows->data(rows->index(0, 2)).toString(), QStringLiteral("Ann Lee"));
    // Compared by its start, as the cell may say more after the door's name; the whole text is
    // printed on failure.
    QVERIFY2(rows->data(rows->index(0, 4)).toString().startsWith(QLatin1String("Front")),
             qPrintable(rows->data(rows->index(0, 4)).toString()));

    // The counter in the window's corner (its title elided to its width).
    QTRY_VERIFY_WITH_TIMEOUT(counter->isVisible(), Patience);
    const QString title = labelText(counter, "title");
    QVERIFY2(title.startsWith(QLatin1String("THREATCODE")), qPrintable(title));

    // The dock's alert card.
    client::MonitorAlertCard* card = nullptr;
    // The lambda runs again on each poll and searches afresh, since the card may not exist yet.
    // Hidden cards are found too, so both the event's id and visibility are asked for, and the
    // match is kept for the checks below.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (auto* each : dock->findChildren<client::MonitorAlertCard*>())
                if (each->getEventId() == stored->getId() && each->isVisible())
                    card = each;
            return card != nullptr;
        }(),
        Patience);
    QCOMPARE(labelText(card, "alertTitle"), QStringLiteral("Threatcode: door opened"));
    QCOMPARE(labelText(card, "userLabel"), QStringLiteral("Ann Lee"));
    QCOMPARE(labelText(card, "locLabel"), QStringLiteral("Front"));
}

QTEST_MAIN(tst_ThreatcodeAlert)
#include "tst_ThreatcodeAlert.moc"
