// "Save and upload" of the password dialog to 1,000 controllers and 100
// terminals, from the click until every row reads "Password set": the
// facade, the backend's send to each device and the store of the digest,
// and each confirmation back through the signals into the dialog's rows.
// The baseline does the same job plainly: it calls the simulator for each
// device directly, stores the setting and, before it shows them, each
// delivery's confirmed controllers' reported password by hand-written SQL
// in a transaction of its own, and writes each confirmation into a
// QStandardItemModel shown in a table. Both take the 1,100 confirmations
// through the simulator's explicit step, so neither waits for the
// simulated devices' delay.
#include "BenchTiming.h"
#include "MessageBoxAnswers.h"
#include "ScreenFixture.h"
#include "SettingsToolsCases.h"
#include "StoreSql.h"

#include "text/ModalMessageBox.h"
#include "registration/ProviderProtocol.h"
#include "settings/PasswordDialog.h"

#include "injection/InjectorHelper.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/ITerminalAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IPasswordDialog.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <cstdio>
#include <vector>

using namespace sarvik;
using backend::DeviceSimulator;
using Device = backend::DeviceGateway::Device;
using Kind = backend::DeviceGateway::DeviceKind;

namespace settings_tools_bench {

namespace {

// Times setting one password on 1,100 simulated devices in two ways, by clicking through the
// dialog and by driving the simulator and the store directly, and returns the ratio of the
// medians. Both sides share the simulator, the store and the loop that hands over confirmations
// and watches the status column until it is complete. After each side's turn the digests on the
// devices and in the store are checked untimed, and leftover timers run out before the other side
// begins. A failed wait or check clears the shared flag ok, and then no ratio is returned.
constexpr int Controllers = 1000;
constexpr int Terminals = 100;
// Recorded rounds; round 0 comes on top, so each side runs ten times. Nine values leave a single
// middle one for the median.
constexpr int Rounds = 9;
// Holds for the dialog's table and the baseline's model alike, which must keep the status in the
// same column, as rowsReading() serves both.
constexpr int StatusColumn = 3;
// In milliseconds, so a wait is given up after two minutes.
constexpr int Patience = 120000;

void fail(const QString& what)
{
    std::fprintf(stderr, "device_broadcast: %s\n", qPrintable(what));
    std::exit(1);
}

// Looks the simulator up at each call instead of keeping a reference. The baseline's sends and the
// confirmations of both sides go through it.
DeviceSimulator& network()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
}

// The lists run in step: index i is the same device in both, and also its row in the baseline's
// model.
struct Devices
{
    QList<Device> devices; // the baseline's list
    QList<int> ids; // by row; the stored id
};

// The devices in the store and on the simulated network.
Devices storeDevices(backend::StoreEntityService& store)
{
    auto set = std::make_shared<common::DataSet>();
    QList<Device> devices;
    QList<std::shared_ptr<db::Entity>> entities;
    for (int i = 0; i < Controllers + Terminals; ++i) {
        const bool terminal = i >= Controllers;
        // The numbers run on across both kinds: M2-0000 to M2-0999 are controllers, WT-1000 to
        // WT-1099 terminals.
        const QString serial = QStringLiteral("%1-%2").arg(terminal ? "WT" : "M2").arg(i, 4, 10, QLatin1Char('0'));
        std::shared_ptr<db::Entity> entity;
        if (terminal) {
            auto made = std::static_pointer_cast<db::WorktimeTerminal>(store.create(db::EntityType::WorktimeTerminal));
            made->setName(QStringLiteral("Terminal ") + serial);
            made->setSerial(serial);
            made->setIsActive(true);
            made->setIsInitialized(true);
            network().addTerminal(serial);
            entity = made;
        } else {
            auto made = std::static_pointer_cast<db::ACU>(store.create(db::EntityType::ACU));
            made->setName(QStringLiteral("Controller ") + serial);
            made->setSerial(serial);
            made->setIsActive(true);
            made->setIsInitialized(true);
            // The simulated device takes the serial of the stored entity, which is what the two
            // have in common.
            DeviceSimulator::NetworkController controller;
            controller.status.info.serial = serial;
            network().addController(controller);
            entity = made;
        }
        set->addEntities({entity}, common::DataSet::createdTag + entity->getTypeName());
        devices << Device{terminal ? Kind::Terminal : Kind::Controller, serial};
        entities << entity;
    }
    store.persistDataSet(set);
    // Read after persistDataSet(), so these are the ids the rows have in the store; the baseline's
    // SQL picks its controllers by them.
    QList<int> ids;
    for (const auto& entity : entities)
        ids << entity->getId();
    return {devices, ids};
}

// Goes over all 1,100 rows on each call, a cost that falls on both sides alike.
int rowsReading(const QAbstractItemModel& model, const QString& text)
{
    int count = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        count += model.index(row, StatusColumn).data().toString() == text ? 1 : 0;
    return count;
}

// Delivers what the devices confirm until the table's every row reads
// done; delivered runs after each delivery.
bool confirmUntilDone(const QAbstractItemModel& model, const QString& done, const std::function<void()>& delivered = {})
{
    QElapsedTimer waited;
    waited.start();
    while (rowsReading(model, done) < Controllers + Terminals) {
        if (waited.elapsed() > Patience)
            return false;
        // Events come first, so that signals queued by the last delivery can reach the dialog's
        // rows before the next one. The loop does not sleep between passes. An empty delivered is
        // skipped, which is how the dialog's side calls it.
        QCoreApplication::processEvents();
        if (network().deliverConfirmations() > 0 && delivered)
            delivered();
    }
    return true;
}

QString idList(const QList<int>& ids)
{
    QStringList texts;
    for (const int id : ids)
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}

struct Dialog
{
    client::PasswordDialog* dialog = nullptr;
    QTableView* view = nullptr;
    QPushButton* save = nullptr;
    QLineEdit* entry = nullptr;
};

// The type is bound before the fixture is asked for the dialog, and the child widgets are looked
// up once isInitialized() holds. A wrong type, a timeout or a missing widget gives nullopt. The
// password choice is made here once, so that a round merely sets the text and clicks.
std::optional<Dialog> openDialog(fixtures::ScreenFixture& screens)
{
    client::registration::bindDialog<common::IPasswordDialog, client::PasswordDialog,
                                     client::registration::Proxy<common::ISettingsService>,
                                     client::registration::Proxy<common::ISettingsAPIService>,
                                     client::registration::Proxy<common::ITerminalAPIService>>();
    Dialog opened;
    opened.dialog = dynamic_cast<client::PasswordDialog*>(screens.dialog<common::IPasswordDialog>(std::make_tuple()));
    if (!opened.dialog)
        return std::nullopt;
    opened.dialog->initialize();
    opened.dialog->show();
    if (!QTest::qWaitFor([&] { return opened.dialog->isInitialized(); }, Patience))
        return std::nullopt;
    opened.view = opened.dialog->findChild<QTableView*>(QStringLiteral("tableView"));
    opened.save = opened.dialog->findChild<QPushButton*>(QStringLiteral("saveButton"));
    opened.entry = opened.dialog->findChild<QLineEdit*>(QStringLiteral("passwordEdit"));
    auto* usePassword = opened.dialog->findChild<QRadioButton*>(QStringLiteral("passwordRadio"));
    if (!opened.view || !opened.save || !opened.entry || !usePassword)
        return std::nullopt;
    usePassword->setChecked(true);
    return opened;
}

} // namespace

std::optional<double> runDeviceBroadcastCase()
{
    fixtures::ScreenFixture screens({{common::Privilege::of<common::ISettingsPage>().getKey(), 2}});
    screens.start();
    if (!screens.isStarted())
        return std::nullopt;
    screens.actAs(screens.clerk);
    const Devices stored = storeDevices(screens.store());
    const QList<Device>& devices = stored.devices;
    bench::StoreSql sql(screens.store(), screens.storeDatabase().data(), fail);
    const QString digestKey = QString::number(int(db::SettingsDataKey::ControllerPasswordDigest));
    const fixtures::MessageBoxAnswers told;
    const auto opened = openDialog(screens);
    if (!opened || opened->view->model()->rowCount() != devices.size()) {
        std::printf("device_broadcast: the password dialog did not list the %d devices\n", int(devices.size()));
        return std::nullopt;
    }

    QStandardItemModel baselineModel(devices.size(), StatusColumn + 1);
    QTableView baselineView;
    baselineView.setModel(&baselineModel);
    // Same size as the dialog's table and shown as well, so the baseline pays for repainting too.
    baselineView.resize(opened->view->size());
    baselineView.show();

    // Each round times ours from the click until every row reads done; the
    // send's task, which then stores the digest, is awaited untimed.
    bool ok = true;
    // The baseline's digest stays the same while ours changes with the round. As the sides take
    // turns, each overwrites the other's digest, so a check cannot pass on what the turn before
    // left behind.
    const QByteArray direct = QCryptographicHash::hash(QByteArray("direct"), QCryptographicHash::Md5);
    QByteArray sent;
    const auto ours = [&](int round) {
        const QString password = QStringLiteral("gate-%1").arg(round);
        sent = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5);
        opened->entry->setText(password);
        // Counted before the click, so that the wait below reacts to a message box of this round
        // and not to one from an earlier round.
        const int toldBefore = told.asked.size();
        const double ms = bench::elapsedMs([&] {
            QTest::mouseClick(opened->save, Qt::LeftButton);
            // The call stands before && ok, so it runs even after an earlier failure, while ok
            // stays false once it has been.
            ok = confirmUntilDone(*opened->view->model(), QStringLiteral("Password set")) && ok;
        });
        ok = QTest::qWaitFor([&] { return told.asked.size() > toldBefore; }, Patience) && ok;
        return ms;
    };
    // The store keeps the digest as 32 hex digits; the devices take the 16 raw bytes.
    const QString directHex = QString::fromLatin1(direct.toHex());
    const auto baseline = [&] {
        return bench::elapsedMs([&] {
            QList<int> confirmed; // rows, in the order they confirmed
            for (int row = 0; row < devices.size(); ++row) {
                // Also replaces the "Password set" left from the last round; without it the wait
                // below would find every row done at once.
                baselineModel.setData(baselineModel.index(row, StatusColumn), QStringLiteral("Sending password..."));
                // The callback merely notes the row; its status is written after the store has the
                // digest.
                network().setDevicePassword(devices.at(row), direct, [&confirmed, row] { confirmed << row; });
            }
            sql.run(QStringLiteral("BEGIN"));
            // Updating a key that has no row changes nothing, which is why the check after the
            // baseline leaves the setting out in round 0.
            sql.run(QStringLiteral("UPDATE e_settings_data SET \"value\" = ? WHERE \"key\" = ") + digestKey,
                    {directHex});
            sql.run(QStringLiteral("COMMIT"));
            ok = confirmUntilDone(
                     baselineModel, QStringLiteral("Password set"),
                     [&] {
                         // Terminals are left out, as the update goes to e_acu, where the
                         // controllers are stored. One UPDATE covers all controllers of this
                         // delivery.
                         QList<int> controllers;
                         for (const int row : qAsConst(confirmed)) {
                             if (devices.at(row).kind == Kind::Controller)
                                 controllers << stored.ids.at(row);
                         }
                         sql.run(QStringLiteral("BEGIN"));
                         sql.run(QStringLiteral("UPDATE e_acu SET password_hash = ? WHERE historic_valid_to IS NULL "
                                                "AND id IN (%1)")
                                     .arg(idList(controllers)),
                                 {directHex});
                         sql.run(QStringLiteral("COMMIT"));
                         // The rows change after the commit, so a row shown as done is already
                         // stored. Clearing the list afterwards keeps the next delivery from
                         // writing the same rows again.
                         for (const int row : qAsConst(confirmed))
                             baselineModel.setData(baselineModel.index(row, StatusColumn),
                                                   QStringLiteral("Password set"));
                         confirmed.clear();
                     })
                && ok;
        });
    };
    // Both reached every device and stored the setting and every
    // controller's reported password, the dialog last.
    const auto everyDeviceHolds = [&](const QByteArray& digest, bool settingStored) {
        // Compares the raw digest held by each of the 1,100 devices; after a first mismatch the
        // remaining ones are no longer asked.
        for (const Device& device : devices)
            ok = ok && network().passwordDigest(device) == digest;
        const QString hex = QString::fromLatin1(digest.toHex());
        const auto reported = sql.run(QStringLiteral("SELECT COUNT(*) FROM e_acu WHERE historic_valid_to IS NULL "
                                                     "AND password_hash = ?"),
                                      {hex});
        // Terminals do not count here, so 1,000 rows are expected and not 1,100.
        ok = ok && reported.front().front().toInt() == Controllers;
        if (settingStored) {
            const auto setting =
                sql.run(QStringLiteral("SELECT \"value\" FROM e_settings_data WHERE \"key\" = ") + digestKey);
            ok = ok && setting.size() == 1 && setting.front().front().toString() == hex;
        }
    };
    // A side's confirmation timers outlive its explicit delivery by the
    // devices' delay; they run out untimed, not in the other side's window.
    const auto settle = [] { QTest::qWait(int(DeviceSimulator::ConfirmationDelayMs) + 20); };
    std::vector<double> ourTimes, theirTimes;
    for (int round = 0; round <= Rounds; ++round) {
        // Ours stores the setting's row first, in round 0.
        const double theirs = baseline();
        everyDeviceHolds(direct, round > 0);
        settle();
        const double mine = ours(round);
        everyDeviceHolds(sent, true);
        settle();
        // Round 0 warms up.
        if (round > 0) {
            ourTimes.push_back(mine);
            theirTimes.push_back(theirs);
        }
    }
    // The dialog goes while the fixture it was opened through is still alive.
    opened->dialog->close();
    delete opened->dialog;
    // One failed wait or check in any round, the warm-up included, discards all the timings.
    if (!ok) {
        std::printf("device_broadcast: not every device confirmed, holds the digest or is stored as reporting it\n");
        return std::nullopt;
    }
    const double mine = bench::median(ourTimes), theirs = bench::median(theirTimes);
    std::printf("device_broadcast: %d controllers and %d terminals, ours %.1f ms, direct %.1f ms\n", Controllers,
                Terminals, mine, theirs);
    return mine / theirs;
}

} // namespace settings_tools_bench
