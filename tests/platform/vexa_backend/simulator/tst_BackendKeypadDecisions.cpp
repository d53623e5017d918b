// Codes at the controllers' keypads: PINs, the threatcode and the supercode
// as the store asks the readers to take them, decided from what the
// controller received alone, and the events the backend stores of them.
#include "CardDecisionFixture.h"

#include "sarvik/backend/devices/AccessDecider.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/controllers/ControllerConfigurationReader.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/simulator/private/DoorRuleStates.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/db/AuxInputValue.h"
#include "sarvik/db/BagcheckConfigControl.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorAlertsMask.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderKind.h"
#include "sarvik/db/ReaderMode.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"

#include <QJsonDocument>
#include <QtTest>

using namespace sarvik;
using namespace carddecisions;
using backend::AccessDecider;
using backend::ControllerConfiguration;
using db::HandleType;
using Outcome = AccessDecider::Outcome;
using Operation = db::DoorTimelineOperation;

class tst_BackendKeypadDecisions : public QObject, public CardDecisionFixture
{
    Q_OBJECT

private slots:
    void init() { begin(); }
    void cleanup() { end(); }
    void aPinHoldsAsUploaded();
    void aPinAfterTheCardAndTheCodesHoldAsUploaded();
    void readersOnTheDefaultsTakeAChangedDefaultOnceUploaded();
    void theThreatcodeAloneOverrulesTheInterlock();
    void theSupercodeAtADoorKeptOpenIsAGrantAtAnOpenDoor();
    void aCodeNamingNobodyPassesABlockingBagCheck();
    void onlyTheThreatcodeStandsInForThePinAfterACard_data();
    void onlyTheThreatcodeStandsInForThePinAfterACard();

private:
    // What the store asks of Main, with the supercode taken at the keypads
    // of readers A and C.
    ControllerConfiguration mainWithSupercode() const;
    // Front held open by a remote command.
    void keepFrontOpen(const QString& serial);
    // The stored events, oldest first: "code reader user card".
    QStringList storedEvents() const;
};

// The upload carries user IDs, PINs and reader modes; the controller holds
// PINs as digests only and decides from what it received.
void tst_BackendKeypadDecisions::aPinHoldsAsUploaded()
{
    const QString serial = QStringLiteral("S-100");
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    simulator().addController(device);
    edit<db::User>(QStringLiteral("Bob"), [](db::User& bob) {
        bob.setUserId(42);
        bob.setPin(QStringLiteral("8086"));
    });
    edit<db::Reader>(QStringLiteral("reader A"), [](db::Reader& a) {
        a.setKind(db::ReaderKind::CardReaderKeyboard);
        a.setMode(db::ReaderMode::UserIdPinOrCard);
    });
    uploadMain();
    const auto held = simulator().configuration(serial);
    QVERIFY(held);
    const QByteArray kept = QJsonDocument(held->toJson()).toJson();
    QVERIFY(!kept.contains("8086"));
    QVERIFY(!kept.contains(QByteArray("8086").toBase64()));

    fixture->advance(fixture->now().msecsTo(at(0, 9)));
    const int a = id(QStringLiteral("reader A")), b = id(QStringLiteral("reader B"));
    const int bob = id(QStringLiteral("Bob"));
    struct Case
    {
        int reader;
        int number;
        QString pin;
        std::optional<Outcome> outcome; // none: the reader takes no PIN
        std::optional<int> user;
    };
    const QList<Case> cases{{a, 42, QStringLiteral("8086"), Outcome::Granted, bob},
                            {a, 42, QStringLiteral("8087"), Outcome::InvalidPin, bob},
                            {a, 43, QStringLiteral("8086"), Outcome::InvalidPin, std::nullopt},
                            {b, 42, QStringLiteral("8086"), std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        const auto decision = simulator().presentPin(serial, c.reader, c.number, c.pin);
        QCOMPARE(decision.has_value(), c.outcome.has_value());
        if (!decision)
            continue;
        QVERIFY2(decision->outcome == *c.outcome, qPrintable(c.pin));
        QCOMPARE(decision->userId, c.user);
    }
    // The card alone still opens in this mode.
    QCOMPARE(simulator().presentCard(serial, a, 1002)->outcome, Outcome::Granted);

    // Without his privilege, once uploaded, the controller no longer knows him.
    store->unlinkRelation(HandleType::AccessGroupUserRelation_UsersHandle, record(QStringLiteral("Staff")),
                          record(QStringLiteral("Bob")), nullptr, false, true, fixture->now());
    QCOMPARE(simulator().presentPin(serial, a, 42, QStringLiteral("8086"))->outcome, Outcome::Granted);
    uploadMain();
    const auto revoked = simulator().presentPin(serial, a, 42, QStringLiteral("8086"));
    QCOMPARE(revoked->outcome, Outcome::InvalidPin);
    QCOMPARE(revoked->userId, std::optional<int>());

    // Stored as the controller reported them, without a card number.
    QVERIFY(fixture->devicesWritten());
    QList<QString> seen;
    const auto events =
        store->getMany(db::EntityType::Event, common::ConstantPredicate::All, common::EntityQueryMethod::Current);
    for (const auto& entity : events) {
        const auto event = std::static_pointer_cast<db::Event>(entity);
        if (event->getCardNumber())
            continue;
        seen << QStringLiteral("%1 %2 %3")
                    .arg(int(event->getCode()))
                    .arg(event->getReaderId().value_or(0))
                    .arg(event->getUserId().value_or(0));
    }
    std::sort(seen.begin(), seen.end());
    const int granted = int(db::EventCode::AccessGranted), invalid = int(db::EventCode::InvalidPin);
    QList<QString> want{QStringLiteral("%1 %2 %3").arg(granted).arg(a).arg(bob),
                        QStringLiteral("%1 %2 %3").arg(granted).arg(a).arg(bob),
                        QStringLiteral("%1 %2 %3").arg(invalid).arg(a).arg(bob),
                        QStringLiteral("%1 %2 0").arg(invalid).arg(a), QStringLiteral("%1 %2 0").arg(invalid).arg(a)};
    std::sort(want.begin(), want.end());
    QCOMPARE(seen, want);
}

// Reader A (Front) asks Bob's PIN after his card and takes the threatcode as
// the settings' default says; C (Back) takes only the supercode and D only
// the threatcode, by their own choice; B has no keypad. Back raises no
// alerts. All of it only once uploaded.
void tst_BackendKeypadDecisions::aPinAfterTheCardAndTheCodesHoldAsUploaded()
{
    const QString serial = QStringLiteral("S-100");
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    simulator().addController(device);
    const QString threat = QStringLiteral("13579246"), super = QStringLiteral("24681357");
    using Key = db::SettingsDataKey;
    BackendFixture::run(fixture->runtime().get<common::ISettingsService>()->setValues(
        {{Key::Threatcode, threat},
         {Key::Supercode, super},
         {Key::ThreatcodeEnabled, true},
         {Key::SupercodeEnabled, false}},
        BackendFixture::contextOf(fixture->logIn(BackendFixture::OperatorName, BackendFixture::OperatorPassword)),
        false));
    edit<db::User>(QStringLiteral("Bob"), [](db::User& bob) { bob.setPin(QStringLiteral("8086")); });
    const auto keypad = [&](const QString& name, db::ReaderMode mode, std::optional<std::pair<bool, bool>> own) {
        edit<db::Reader>(name, [&](db::Reader& reader) {
            reader.setKind(db::ReaderKind::CardReaderKeyboard);
            reader.setMode(mode);
            reader.setDefaultThreatcodeEnabled(!own);
            reader.setDefaultSupercodeEnabled(!own);
            reader.setIsThreatcodeEnabled(own && own->first);
            reader.setIsSupercodeEnabled(own && own->second);
        });
    };
    keypad(QStringLiteral("reader A"), db::ReaderMode::CardPin, std::nullopt);
    keypad(QStringLiteral("reader C"), db::ReaderMode::Card, std::pair(false, true));
    keypad(QStringLiteral("reader D"), db::ReaderMode::Card, std::pair(true, false));
    edit<db::Door>(QStringLiteral("Front"), [](db::Door& front) { front.setDefaultAlerts(true); });
    edit<db::Door>(QStringLiteral("Back"), [](db::Door& back) {
        back.setDefaultAlerts(false);
        back.setAlertsMask(db::DoorAlertsMask(int(db::DoorAlertsMask::ForcedOpen)));
    });
    const int a = id(QStringLiteral("reader A")), b = id(QStringLiteral("reader B")),
              c = id(QStringLiteral("reader C")), d = id(QStringLiteral("reader D"));
    fixture->advance(fixture->now().msecsTo(at(0, 9)));
    // Nothing of it is held yet: the card opens at once, the codes nowhere.
    QCOMPARE(simulator().presentCard(serial, a, 1002)->outcome, Outcome::UnknownCard);
    uploadMain();
    const QByteArray kept = QJsonDocument(simulator().configuration(serial)->toJson()).toJson();
    for (const QString& secret : {threat, super, QStringLiteral("8086")})
        QVERIFY2(!kept.contains(secret.toLatin1()) && !kept.contains(secret.toLatin1().toBase64()), qPrintable(secret));

    const int bob = id(QStringLiteral("Bob")), ann = id(QStringLiteral("Ann"));
    struct Step
    {
        int reader;
        std::optional<quint64> card; // else the digits alone
        QString digits;
        std::optional<Outcome> outcome; // none: the reader takes no digits
        std::optional<int> user;
        bool alert = false;
        qint64 waitMs = 0; // before the digits
    };
    const QString none;
    const QList<Step> steps{
        {a, 1002, none, Outcome::WaitingForPin, bob},
        {a, std::nullopt, QStringLiteral("8087"), Outcome::InvalidPin, bob},
        {a, std::nullopt, QStringLiteral("8086"), Outcome::InvalidPin, std::nullopt}, // no card waits now
        {a, 1002, QStringLiteral("8086"), Outcome::Granted, bob},
        {a, 1001, QStringLiteral("8086"), Outcome::InvalidPin, ann}, // Ann has no PIN
        {a, 4242, none, Outcome::UnknownCard, std::nullopt},
        {a, 1002, QStringLiteral("8086"), Outcome::InvalidPin, std::nullopt, false,
         backend::DeviceSimulator::PinWaitMs + 1000},
        {a, std::nullopt, threat, Outcome::ThreatcodeOpened, std::nullopt, true},
        {a, std::nullopt, super, Outcome::InvalidPin, std::nullopt},
        {c, std::nullopt, super, Outcome::SupercodeOpened, std::nullopt},
        {c, std::nullopt, threat, Outcome::InvalidPin, std::nullopt},
        {c, 1002, none, Outcome::NoRight, bob}, // a card alone in "Card"
        {d, std::nullopt, threat, Outcome::ThreatcodeOpened, std::nullopt},
        {b, std::nullopt, threat, std::nullopt, std::nullopt},
    };
    const auto take = [&](const Step& step) {
        std::optional<AccessDecider::Decision> decision;
        if (step.card) {
            decision = simulator().presentCard(serial, step.reader, *step.card);
            QVERIFY(decision);
            if (!step.digits.isEmpty()) {
                QCOMPARE(decision->outcome, Outcome::WaitingForPin);
                fixture->advance(step.waitMs);
            }
        }
        if (!step.digits.isEmpty())
            decision = simulator().enterPin(serial, step.reader, step.digits);
        QCOMPARE(decision.has_value(), step.outcome.has_value());
        if (!decision)
            return;
        QCOMPARE(decision->outcome, *step.outcome);
        QCOMPARE(decision->userId, step.user);
        QCOMPARE(decision->alert, step.alert);
    };
    for (int i = 0; i < steps.size(); ++i) {
        take(steps.at(i));
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("at step %1").arg(i)));
    }
    // Sunday, Back is closed: the supercode no longer opens it, the threatcode does.
    fixture->advance(fixture->now().msecsTo(at(6, 10)));
    QCOMPARE(simulator().enterPin(serial, c, super)->outcome, Outcome::SupercodeRefused);
    QCOMPARE(simulator().enterPin(serial, d, threat)->outcome, Outcome::ThreatcodeOpened);

    // The waits stored nothing; the PIN's refusal names the card and its user.
    QVERIFY(fixture->devicesWritten());
    QStringList seen;
    for (const auto& entity :
         store->getMany(db::EntityType::Event, common::ConstantPredicate::All, common::EntityQueryMethod::Current)) {
        const auto event = std::static_pointer_cast<db::Event>(entity);
        if (event->getReaderId() == std::optional<int>(b))
            QFAIL("The reader without a keypad reported digits.");
        seen << QStringLiteral("%1 %2 %3 %4")
                    .arg(int(event->getCode()))
                    .arg(event->getCardNumber().value_or(QStringLiteral("-")))
                    .arg(event->getUserId().value_or(0))
                    .arg(event->getIsAlert());
    }
    const auto count = [&seen](const QString& line) { return seen.count(line); };
    const QString invalid = QString::number(int(db::EventCode::InvalidPin));
    QCOMPARE(count(invalid + QStringLiteral(" 1002 %1 0").arg(bob)), 1);
    QCOMPARE(count(invalid + QStringLiteral(" 1001 %1 0").arg(ann)), 1);
    QCOMPARE(count(invalid + QStringLiteral(" - 0 0")), 4);
    QCOMPARE(count(QStringLiteral("%1 1002 %2 0").arg(int(db::EventCode::AccessGranted)).arg(bob)), 1);
    QCOMPARE(count(QStringLiteral("%1 - 0 1").arg(int(db::EventCode::AlertEvent380))), 1);
    QCOMPARE(count(QStringLiteral("%1 - 0 0").arg(int(db::EventCode::AlertEvent380))), 2);
    QCOMPARE(count(QStringLiteral("%1 - 0 0").arg(int(db::EventCode::Event52))), 1);
    QCOMPARE(count(QStringLiteral("%1 - 0 0").arg(int(db::EventCode::Event53))), 1);
    // With the two unknown cards (one before the upload) and the refusal at C.
    QCOMPARE(seen.size(), 15);
}

// Reader A follows "Default kind and mode" with the copy it was made with
// (a keypad, "Card"); reader C has the same of its own. Setting the
// default mode to "Card + PIN" makes A ask Bob's PIN, once uploaded; C
// still opens to Carl's card alone.
void tst_BackendKeypadDecisions::readersOnTheDefaultsTakeAChangedDefaultOnceUploaded()
{
    const QString serial = QStringLiteral("S-100");
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = serial;
    simulator().addController(device);
    edit<db::User>(QStringLiteral("Bob"), [](db::User& bob) { bob.setPin(QStringLiteral("8086")); });
    for (const QString& name : {QStringLiteral("reader A"), QStringLiteral("reader C")}) {
        edit<db::Reader>(name, [onDefaults = name.endsWith(QLatin1Char('A'))](db::Reader& reader) {
            reader.setDefaultReaderSettings(onDefaults);
            reader.setKind(db::ReaderKind::CardReaderKeyboard);
            reader.setMode(db::ReaderMode::Card);
        });
    }
    const int a = id(QStringLiteral("reader A")), c = id(QStringLiteral("reader C"));
    uploadMain();
    fixture->advance(fixture->now().msecsTo(at(0, 9)));
    QCOMPARE(simulator().presentCard(serial, a, 1002)->outcome, Outcome::Granted);

    BackendFixture::run(fixture->runtime().get<common::ISettingsService>()->setValues(
        {{db::SettingsDataKey::DefaultReaderMode, int(db::ReaderMode::CardPin)}},
        BackendFixture::contextOf(fixture->logIn(BackendFixture::OperatorName, BackendFixture::OperatorPassword)),
        false));
    // The controller holds what it received until the upload.
    QCOMPARE(simulator().presentCard(serial, a, 1002)->outcome, Outcome::Granted);
    uploadMain();
    const auto held = simulator().configuration(serial);
    QVERIFY(held);
    QCOMPARE(held->readers.value(a).mode, int(db::ReaderMode::CardPin));
    QCOMPARE(held->readers.value(a).kind, int(db::ReaderKind::CardReaderKeyboard));
    QCOMPARE(held->readers.value(c).mode, int(db::ReaderMode::Card));

    const int bob = id(QStringLiteral("Bob"));
    const auto waiting = simulator().presentCard(serial, a, 1002);
    QCOMPARE(waiting->outcome, Outcome::WaitingForPin);
    QCOMPARE(waiting->userId, std::optional<int>(bob));
    const auto opened = simulator().enterPin(serial, a, QStringLiteral("8086"));
    QVERIFY(opened);
    QCOMPARE(opened->outcome, Outcome::Granted);
    QCOMPARE(opened->userId, std::optional<int>(bob));
    QCOMPARE(simulator().presentCard(serial, c, 1003)->outcome, Outcome::Granted);
}

// Front and Back interlocked: the supercode waits for the other door to
// close like a card, the threatcode opens anyway.
void tst_BackendKeypadDecisions::theThreatcodeAloneOverrulesTheInterlock()
{
    ControllerConfiguration held = heldFixture();
    held.interlockAreas.insert(1, {true, {Front, Back}});
    held.threatcode = ControllerConfiguration::codeDigest(held.pinSalt, QStringLiteral("1111111"));
    held.supercode = ControllerConfiguration::codeDigest(held.pinSalt, QStringLiteral("2222222"));
    const int keyboard = int(db::ReaderKind::CardReaderKeyboard);
    held.readers = {{A, {keyboard, 0, true, true}}, {C, {keyboard, 0, true, true}}};
    backend::DoorRuleStates rules;
    rules.received(held);
    const QDateTime time = at(0, 9);
    const auto enter = [&](int reader, const QString& code, int second) {
        auto decision = *AccessDecider::decideCode(&held, {}, reader, code);
        rules.judge(held, decision, reader, rules.at(reader), AccessDecider::Moment(time.addSecs(second)),
                    [](int) { return false; });
        return decision.outcome;
    };
    QCOMPARE(enter(A, QStringLiteral("2222222"), 0), Outcome::SupercodeOpened);
    QCOMPARE(enter(C, QStringLiteral("2222222"), 1), Outcome::InterlockDoorOpen);
    QCOMPARE(enter(C, QStringLiteral("1111111"), 1), Outcome::ThreatcodeOpened);
    QCOMPARE(enter(A, QStringLiteral("2222222"), 2), Outcome::InterlockDoorOpen);
    // Once both stood open their time, the supercode opens again.
    QCOMPARE(enter(A, QStringLiteral("2222222"), 60), Outcome::SupercodeOpened);
}

ControllerConfiguration tst_BackendKeypadDecisions::mainWithSupercode() const
{
    ControllerConfiguration held =
        backend::ControllerConfigurationReader(fixture->runtime().store()).read(id(QStringLiteral("Main")));
    held.supercode = ControllerConfiguration::codeDigest(held.pinSalt, QStringLiteral("2222222"));
    for (const QString& reader : {QStringLiteral("reader A"), QStringLiteral("reader C")})
        held.readers[id(reader)] = {int(db::ReaderKind::CardReaderKeyboard), int(db::ReaderMode::Card), false, true};
    return held;
}

void tst_BackendKeypadDecisions::keepFrontOpen(const QString& serial)
{
    const int front = id(QStringLiteral("Front"));
    simulator().configureController(
        {serial, {{front, {{id(QStringLiteral("reader A")), id(QStringLiteral("reader B"))}, Operation::Controlled}}}});
    using Command = backend::DeviceGateway::DoorCommand;
    QCOMPARE(int(simulator().sendDoorCommand({serial, front, Command::OpenPermanently, {}}).operation),
             int(Operation::Open));
}

QStringList tst_BackendKeypadDecisions::storedEvents() const
{
    if (!fixture->devicesWritten())
        return {QStringLiteral("the device writer did not finish")};
    QMap<int, QString> byId;
    for (const auto& entity : store->getAll(db::EntityType::Event, common::EntityQueryMethod::Current)) {
        const auto event = std::static_pointer_cast<db::Event>(entity);
        byId.insert(event->getId(),
                    QStringLiteral("%1 %2 %3 %4")
                        .arg(int(event->getCode()))
                        .arg(event->getReaderId().value_or(0))
                        .arg(event->getUserId().value_or(0))
                        .arg(event->getCardNumber().value_or(QStringLiteral("-"))));
    }
    return byId.values();
}

// Monday 09:00: Back runs in normal operation, Front is held open. The
// supercode opens Back as the supercode; at Front it is a passage at an open
// door, as a card's there is.
void tst_BackendKeypadDecisions::theSupercodeAtADoorKeptOpenIsAGrantAtAnOpenDoor()
{
    const QString serial = QStringLiteral("S-100");
    uploadTo(serial, mainWithSupercode());
    fixture->advance(fixture->now().msecsTo(at(0, 9)));
    keepFrontOpen(serial);
    const int a = id(QStringLiteral("reader A")), c = id(QStringLiteral("reader C"));
    const auto atFront = simulator().enterPin(serial, a, QStringLiteral("2222222"));
    QVERIFY(atFront);
    QCOMPARE(atFront->outcome, Outcome::GrantedDoorOpen);
    QCOMPARE(atFront->doorId, id(QStringLiteral("Front")));
    QCOMPARE(simulator().enterPin(serial, c, QStringLiteral("2222222"))->outcome, Outcome::SupercodeOpened);
    QCOMPARE(storedEvents(),
             (QStringList{QStringLiteral("%1 %2 0 -").arg(int(db::EventCode::AccessGrantedDoorOpen)).arg(a),
                          QStringLiteral("%1 %2 0 -").arg(int(db::EventCode::Event52)).arg(c)}));
}

// Reader A picks every granted passage for a check that blocks it until AUX
// input 1 releases it. Bob is picked, Ann waits; the supercode names nobody
// to check, so at Front held open it still opens.
void tst_BackendKeypadDecisions::aCodeNamingNobodyPassesABlockingBagCheck()
{
    const QString serial = QStringLiteral("S-100");
    ControllerConfiguration held = mainWithSupercode();
    const int a = id(QStringLiteral("reader A"));
    ControllerConfiguration::BagcheckLocation location;
    location.readers = {a};
    location.control = int(db::BagcheckConfigControl::Blocking);
    location.defaultPermille = 1000;
    location.releaseInput = int(db::AuxInputValue::AuxInput1);
    held.bagchecks.insert(1, location);
    uploadTo(serial, held);
    fixture->advance(fixture->now().msecsTo(at(0, 9)));
    const int ann = id(QStringLiteral("Ann")), bob = id(QStringLiteral("Bob"));
    QCOMPARE(simulator().presentCard(serial, a, 1002)->outcome, Outcome::GrantedBagcheck);
    keepFrontOpen(serial);
    QCOMPARE(simulator().presentCard(serial, a, 1001)->outcome, Outcome::BagcheckInProgress);
    const auto code = simulator().enterPin(serial, a, QStringLiteral("2222222"));
    QVERIFY(code);
    QCOMPARE(code->outcome, Outcome::GrantedDoorOpen);
    QCOMPARE(code->userId, std::optional<int>());
    QCOMPARE(storedEvents(),
             (QStringList{QStringLiteral("%1 %2 %3 1002").arg(int(db::EventCode::Event44)).arg(a).arg(bob),
                          QStringLiteral("%1 %2 %3 1001").arg(int(db::EventCode::Event386)).arg(a).arg(ann),
                          QStringLiteral("%1 %2 0 -").arg(int(db::EventCode::AccessGrantedDoorOpen)).arg(a)}));
}

void tst_BackendKeypadDecisions::onlyTheThreatcodeStandsInForThePinAfterACard_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("the holder's PIN") << QStringLiteral("8086") << Outcome::Granted;
    QTest::newRow("the threatcode opens, naming the holder") << QStringLiteral("1111111") << Outcome::ThreatcodeOpened;
    // The supercode opens only typed alone, never as a holder's PIN.
    QTest::newRow("the supercode is a wrong PIN") << QStringLiteral("2222222") << Outcome::InvalidPin;
    QTest::newRow("other digits") << QStringLiteral("3333333") << Outcome::InvalidPin;
}

// Bob's card at A, which asks the PIN after it and takes both codes.
void tst_BackendKeypadDecisions::onlyTheThreatcodeStandsInForThePinAfterACard()
{
    QFETCH(QString, typed);
    QFETCH(Outcome, outcome);
    ControllerConfiguration held = heldFixture();
    held.threatcode = ControllerConfiguration::codeDigest(held.pinSalt, QStringLiteral("1111111"));
    held.supercode = ControllerConfiguration::codeDigest(held.pinSalt, QStringLiteral("2222222"));
    held.users[Bob].pin = ControllerConfiguration::pinDigest(held.pinSalt, Bob, QStringLiteral("8086"));
    held.readers = {{A, {int(db::ReaderKind::CardReaderKeyboard), int(db::ReaderMode::CardPin), true, true}}};
    const auto decision = AccessDecider::decideCardPin(&held, {}, A, 1002, typed, at(0, 9));
    QCOMPARE(decision.outcome, outcome);
    QCOMPARE(decision.userId, std::optional<int>(Bob));
}

QTEST_GUILESS_MAIN(tst_BackendKeypadDecisions)
#include "tst_BackendKeypadDecisions.moc"
