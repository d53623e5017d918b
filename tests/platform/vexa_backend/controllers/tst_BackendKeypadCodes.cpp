// The threatcode and the supercode from the settings to the simulated
// controllers' keypads: a changed code waits to be uploaded to the
// controllers whose keypads take it, and they take it only once uploaded.
#include "BackendFixture.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/upload/PendingChangeStore.h"
#include "sarvik/backend/devices/AccessDecider.h"
#include "sarvik/backend/simulator/private/ScenarioInstallation.h"
#include "sarvik/backend/simulator/private/SimScenario.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace sarvik;
using backend::PendingChangeStore;
using backend::SimScenario;
using Key = db::SettingsDataKey;
using Outcome = backend::AccessDecider::Outcome;

namespace {

// An upload's steps run on the queue's thread: a loaded machine is slow.
constexpr int Patience = 30000;

// Hall's and Shed's readers are made as discovery makes them: keypads that
// take the codes as the settings say.
const char* Installation = R"({"controllers": [
    {"serial": "KC-1", "name": "Hall", "doors": [{"name": "Front", "readers": [1]}]},
    {"serial": "KC-2", "name": "Shed", "doors": [{"name": "Gate", "readers": [1]}]}]})";

} // namespace

// The single case gets a backend of its own, built by init and dropped by cleanup. It changes
// settings and uploads as the operator, reads what still waits from the upload service, and then
// types PINs at the simulated controller to see which codes the device itself holds.
class tst_BackendKeypadCodes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void changedCodesWaitAndOpenOnlyOnceUploaded();

private:
    // Writes just the keys in the map. The case relies on the others keeping their values: its
    // second call gives two codes and no enabled flags, and both codes must still work after the
    // upload.
    void setSettings(const QMap<Key, QVariant>& values);
    int controllerId(const QString& name);
    PendingChangeStore::ControllerChanges waitingFor(const QString& controller);
    // Through the upload service, as the upload page asks it.
    void upload(const QList<int>& controllers);
    // This and simulator() reach through the fixture, so they may be called only between init and
    // cleanup.
    backend::StoreEntityService& store() { return *fixture->runtime().store(); }
    backend::DeviceSimulator& simulator() { return *fixture->runtime().simulator(); }

    std::unique_ptr<BackendFixture> fixture;
};

void tst_BackendKeypadCodes::init()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    const SimScenario scenario = SimScenario::parse(QJsonDocument::fromJson(Installation).object());
    // The store and the simulated network are filled separately from the one parsed scenario. With
    // the store alone there would be no device to answer for serial KC-1 when a PIN is entered.
    backend::ScenarioInstallation::install(store(), scenario);
    for (const SimScenario::Controller& controller : scenario.controllers)
        simulator().addController(controller.network);
}

void tst_BackendKeypadCodes::cleanup()
{
    fixture.reset();
}

void tst_BackendKeypadCodes::setSettings(const QMap<Key, QVariant>& values)
{
    // Each call logs the operator in anew for its context, and run lets a failing task show up
    // here rather than in a later comparison.
    BackendFixture::run(fixture->runtime().get<common::ISettingsService>()->setValues(
        values,
        BackendFixture::contextOf(fixture->logIn(BackendFixture::OperatorName, BackendFixture::OperatorPassword)),
        false));
}

int tst_BackendKeypadCodes::controllerId(const QString& name)
{
    for (const auto& entity : store().getAll(db::EntityType::ACU, common::EntityQueryMethod::Current)) {
        if (std::static_pointer_cast<db::ACU>(entity)->getName() == name)
            return entity->getId();
    }
    // Zero stands for a name no current controller has; the reader check in the case treats zero
    // as "not found" in the same way.
    return 0;
}

// The service's map is keyed by controller entities, so the entry is found by name. A controller
// without an entry gives empty changes, which is how the case recognises that nothing waits; a
// misspelt name would give the same.
PendingChangeStore::ControllerChanges tst_BackendKeypadCodes::waitingFor(const QString& controller)
{
    const auto map =
        BackendFixture::result(fixture->runtime().get<common::IUploadAPIService>()->getPendingChangeData());
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it.key()->getName() == controller)
            return it.value();
    }
    return {};
}

void tst_BackendKeypadCodes::upload(const QList<int>& controllers)
{
    fixture->upload(controllers, fixture->operatorContext());
}

// Shed's keypad takes neither code by its own choice, so a new code waits
// for Hall alone; Hall goes on taking the old codes until the upload, and
// only the new ones after it.
void tst_BackendKeypadCodes::changedCodesWaitAndOpenOnlyOnceUploaded()
{
    // All four codes differ, so an outcome can come only from the code that was typed: an old one
    // accepted after the upload cannot be mistaken for a new one.
    const QString oldThreat = QStringLiteral("13579246"), oldSuper = QStringLiteral("24681357");
    const QString newThreat = QStringLiteral("97531864"), newSuper = QStringLiteral("86420975");
    setSettings({{Key::Threatcode, oldThreat},
                 {Key::Supercode, oldSuper},
                 {Key::ThreatcodeEnabled, true},
                 {Key::SupercodeEnabled, true}});
    int hallReader = 0;
    // Works on a clone, so the entity handed out by the store stays as it was until persist writes
    // the changed copy.
    for (const auto& entity : store().getAll(db::EntityType::Reader, common::EntityQueryMethod::Current)) {
        auto reader = std::static_pointer_cast<db::Reader>(entity->clone());
        // The case needs both readers to start out following the settings; otherwise clearing the
        // flags on Shed's reader would prove nothing.
        QVERIFY(reader->getDefaultReaderSettings() && reader->getDefaultSupercodeEnabled());
        // The derived name begins with the door's name: "Front" is Hall's reader, which is left
        // alone, and "Gate" falls through to have its codes switched off.
        if (reader->getDerivedName().startsWith(QLatin1String("Front"))) {
            hallReader = reader->getId();
            continue;
        }
        // Both pairs of flags are cleared, the defaults and the reader's own, so that neither can
        // let a code in at Shed.
        reader->setDefaultThreatcodeEnabled(false);
        reader->setDefaultSupercodeEnabled(false);
        reader->setIsThreatcodeEnabled(false);
        reader->setIsSupercodeEnabled(false);
        store().persist(db::EntityType::Reader, reader);
    }
    QVERIFY(hallReader > 0);
    const int hall = controllerId(QStringLiteral("Hall")), shed = controllerId(QStringLiteral("Shed"));
    // Uploading to both controllers clears what the installation, the first codes and the reader
    // changes left waiting. Without it the later comparison would find more than the keyboard
    // change.
    upload({hall, shed});
    QCOMPARE(waitingFor(QStringLiteral("Hall")), PendingChangeStore::ControllerChanges());
    QCOMPARE(waitingFor(QStringLiteral("Shed")), PendingChangeStore::ControllerChanges());

    const QString serial = QStringLiteral("KC-1");
    // A failed QCOMPARE normally returns from the lambda alone: the test is marked failed, but the
    // lines after the call still run.
    const auto takes = [&](const QString& threat, const QString& super) {
        QCOMPARE(simulator().enterPin(serial, hallReader, threat)->outcome, Outcome::ThreatcodeOpened);
        QCOMPARE(simulator().enterPin(serial, hallReader, super)->outcome, Outcome::SupercodeOpened);
    };
    const auto refuses = [&](const QString& threat, const QString& super) {
        QCOMPARE(simulator().enterPin(serial, hallReader, threat)->outcome, Outcome::InvalidPin);
        QCOMPARE(simulator().enterPin(serial, hallReader, super)->outcome, Outcome::InvalidPin);
    };
    takes(oldThreat, oldSuper);

    setSettings({{Key::Threatcode, newThreat}, {Key::Supercode, newSuper}});
    using Type = db::PendingChangeDataChangeType;
    using Param = db::PendingChangeDataChangedParameter;
    // Two settings change, yet one entry is expected: Hall, modified, with KeyboardSettings named
    // once for both codes.
    const PendingChangeStore::ControllerChanges keyboard{
        {db::EntityType::ACU, {{QStringLiteral("Hall"), {{Type::Modified, Param::KeyboardSettings}}}}}};
    QCOMPARE(waitingFor(QStringLiteral("Hall")), keyboard);
    QCOMPARE(waitingFor(QStringLiteral("Shed")), PendingChangeStore::ControllerChanges());
    // Saving the settings must not reach the device: until the upload it opens for the old codes
    // and answers the new ones as invalid PINs.
    takes(oldThreat, oldSuper);
    refuses(newThreat, newSuper);

    // Hall alone is uploaded, since nothing waits for Shed. Afterwards the codes have changed
    // places, which shows that the new ones replace the old rather than join them.
    upload({hall});
    QCOMPARE(waitingFor(QStringLiteral("Hall")), PendingChangeStore::ControllerChanges());
    takes(newThreat, newSuper);
    refuses(oldThreat, oldSuper);
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_BackendKeypadCodes)
#include "tst_BackendKeypadCodes.moc"
