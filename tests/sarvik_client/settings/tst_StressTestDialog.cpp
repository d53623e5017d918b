// The stress test dialog as the settings page opens it, in the program's
// main window over the in-process backend: a confirmed test runs in the
// task list and leaves the store as it was, a second start is refused, and
// restricted access starts nothing.
#include "MessageBoxAnswers.h"
#include "ProgramHarness.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "text/ModalMessageBox.h"
#include "injection/InjectorHelper.h"
#include "session/ITaskRegistry.h"
#include "session/TaskEntry.h"
#include "settings/StressTestDialog.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/IBenchmarkAPIService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/EventStressTestParameters.h"
#include "sarvik/common/dto/GuestStressTestParameters.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/common/ui/IStressTestDialog.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QtTest>

#include <memory>
#include <optional>

using namespace sarvik;
using client::ModalMessageBox;
using db::EntityType;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Milliseconds, used for each wait below. A wait returns as soon as its condition holds, so the
// full 30 seconds passes only when the condition stays false.
constexpr int Patience = 30000;
// Shared by the stored ACU and the simulated controller, which have to carry the same serial to
// stand for one device.
const QString Serial = QStringLiteral("ST-9");

QString settingsKey()
{
    return common::Privilege::of<common::ISettingsPage>().getKey();
}

std::shared_ptr<client::core::ITaskRegistry> registry()
{
    return client::InjectorHelper::getInstance()->get<client::core::ITaskRegistry>();
}

// Finds the widget by object name and class together. A name or type that doesn't match the
// dialog's own gives null, so renaming a widget there means changing the string here.
template <typename T>
T* part(QWidget& dialog, const char* name)
{
    return dialog.findChild<T*>(QLatin1String(name));
}

} // namespace

// The program, the store and the simulated controller live for the whole run, while the main
// window and the message box answers are renewed for each case. As the store is shared, a case
// takes its counts before it starts a test and compares them after the task ended.
class tst_StressTestDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void guestsWithCardsDeletedAfterLeaveTheCounts();
    void oneShotEventsAreGoneAfter();
    void aSecondStartIsRefused();
    void restrictedAccessStartsNothing();

private:
    std::unique_ptr<client::StressTestDialog> openDialog(const QString& operatorName);
    int count(EntityType type)
    {
        return screens.store().getCount(type, common::ConstantPredicate::All, common::EntityQueryMethod::All);
    }
    // Counts only events with the stress test code, so other events in the store don't disturb the
    // checks.
    int stressEvents()
    {
        return screens.store().getCount(
            EntityType::Event,
            common::Predicate(common::Predicate::Equal, db::Event::Code, int(db::EventCode::StressTestEvent)),
            common::EntityQueryMethod::All);
    }
    // The registry's entry of the task named so, once it ended; null when none did in time.
    std::shared_ptr<client::core::TaskEntry> endedTask(const QString& name, int before);
    // Mode "Off" through the facade: ends the running continuous run. Empty when it was taken.
    QString sendOff();

    // Has to stay declared before program, which is constructed from it: members are built in
    // declaration order and destroyed in reverse.
    fixtures::ScreenFixture screens{{{settingsKey(), int(Level::ReadAccess)}}};
    fixtures::ProgramScreens program{screens};
    // Operator whose main window is open, empty when there is none. openDialog() compares against
    // it to decide whether the window can be kept.
    QString windowOperator;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    std::optional<fixtures::MessageBoxAnswers> boxes;
    int acuId = 0;
};

// Puts the controller in place twice under one serial: as a stored ACU the dialog can offer, and
// as a device in the simulator. The program has to be started first, since both the store and the
// injector are used here.
void tst_StressTestDialog::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    auto acu = std::static_pointer_cast<db::ACU>(screens.store().create(EntityType::ACU));
    acu->setName(QStringLiteral("Stress controller"));
    acu->setSerial(Serial);
    acu->setIpAddress(0x0a000009);
    screens.store().persist(EntityType::ACU, acu);
    // Read after persist() and kept for the combo box check and for sendOff().
    acuId = acu->getId();
    backend::DeviceSimulator::NetworkController device;
    device.status.info.serial = Serial;
    client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator()->addController(device);
}

void tst_StressTestDialog::cleanupTestCase()
{
    program.stop();
}

void tst_StressTestDialog::init()
{
    answer = QMessageBox::Yes;
    // The case's answer where Yes is offered.
    boxes.emplace([this](const ModalMessageBox::Request& request) {
        // The member is read when a box appears, not when the handler is installed, so a case can
        // switch to No halfway through. A box without Yes gets Ok.
        return request.buttons.testFlag(QMessageBox::Yes) ? answer : QMessageBox::Ok;
    });
}

// Clearing the operator makes the next openDialog() open a window even for the same name;
// otherwise the second Warden case would take the closed window for an open one.
void tst_StressTestDialog::cleanup()
{
    boxes.reset();
    program.closeMainWindow();
    windowOperator.clear();
}

// Gives an initialized, visible dialog owned by the caller, or null when the window, the dialog or
// its initialization fails. A second call for the same operator keeps the main window, which lets
// a case reopen the dialog while a test is still running.
std::unique_ptr<client::StressTestDialog> tst_StressTestDialog::openDialog(const QString& operatorName)
{
    if (windowOperator != operatorName) {
        program.closeMainWindow();
        if (!program.openMainWindow(operatorName))
            return nullptr;
        windowOperator = operatorName;
    }
    auto* made = fixtures::ScreenFixture::dialog<common::IStressTestDialog>(std::tuple<>());
    std::unique_ptr<client::StressTestDialog> dialog(dynamic_cast<client::StressTestDialog*>(made));
    if (!dialog)
        return nullptr;
    dialog->initialize();
    dialog->show();
    // qWaitFor() processes events while it polls, so initialization that depends on the event loop
    // can complete.
    if (!QTest::qWaitFor([&dialog] { return dialog->isInitialized(); }, Patience))
        return nullptr;
    return dialog;
}

// The search starts at index before, the registry's count taken ahead of the start, so older tasks
// of the same name are passed over. With 4 tasks beforehand, the new one is looked for from index
// 4 on. Once found, the entry is kept and later polls only ask whether it ended.
std::shared_ptr<client::core::TaskEntry> tst_StressTestDialog::endedTask(const QString& name, int before)
{
    std::shared_ptr<client::core::TaskEntry> entry;
    (void)QTest::qWaitFor(
        [&] {
            const auto tasks = registry()->getTasks();
            for (int i = before; i < tasks.size() && !entry; ++i) {
                if (tasks.at(i)->getTaskName() == name)
                    entry = tasks.at(i);
            }
            return entry && entry->getTask()->isEnded();
        },
        Patience);
    // The wait's result is dropped, so the end is checked again here: a task found but still
    // running at the timeout gives null too.
    return entry && entry->getTask()->isEnded() ? entry : nullptr;
}

void tst_StressTestDialog::guestsWithCardsDeletedAfterLeaveTheCounts()
{
    auto dialog = openDialog(fixtures::Warden);
    QVERIFY(dialog);
    const QList<EntityType> types{EntityType::User, EntityType::Card, EntityType::GuestType};
    QMap<EntityType, int> before;
    for (const auto type : types)
        before.insert(type, count(type));
    auto* upload = part<QComboBox>(*dialog, "uploadComboBox");
    QCOMPARE(upload->count(), 3);
    QCOMPARE(upload->itemText(0), QStringLiteral("Don't upload"));
    part<QSpinBox>(*dialog, "guestNumberSpinBox")->setValue(20);
    part<QCheckBox>(*dialog, "cardsCheckBox")->setChecked(true);
    part<QCheckBox>(*dialog, "deleteCheckBox")->setChecked(true);
    upload->setCurrentIndex(1);
    takeScreenPicture(dialog.get(), QStringLiteral("stress-test-dialog"));
    // Taken before the click, as it serves as the start index for endedTask().
    const int tasks = registry()->count();
    part<QPushButton>(*dialog, "guestTestButton")->click();

    // The box is answered inside click(), so the request is already recorded when click() returns.
    QCOMPARE(boxes->asked.size(), 1);
    QCOMPARE(boxes->asked.first().title, QStringLiteral("Executing test"));
    QCOMPARE(boxes->asked.first().text,
             QStringLiteral("This test results in permanent changes in the database. Do you wish to continue?"));
    const auto entry = endedTask(QStringLiteral("Guest stress test"), tasks);
    QVERIFY(entry);
    QVERIFY(entry->isSuccessful());
    for (const auto type : types)
        QCOMPARE(count(type), before[type]);

    // "No" starts nothing.
    answer = QMessageBox::No;
    part<QPushButton>(*dialog, "guestTestButton")->click();
    // The ended first run still counts in the registry, so one more than at the outset means that
    // No added nothing.
    QCOMPARE(registry()->count(), tasks + 1);
}

void tst_StressTestDialog::oneShotEventsAreGoneAfter()
{
    auto dialog = openDialog(fixtures::Warden);
    QVERIFY(dialog);
    auto* acus = part<QComboBox>(*dialog, "acuComboBox");
    // Nothing was selected by the case: the dialog itself has to come up with the stored ACU
    // chosen.
    QCOMPARE(acus->currentData().toInt(), acuId);
    part<QComboBox>(*dialog, "eventTestModeComboBox")->setCurrentIndex(2); // One shot
    part<QComboBox>(*dialog, "eventPushModeComboBox")->setCurrentIndex(2); // Burst
    part<QSpinBox>(*dialog, "eventCountSpinBox")->setValue(1000);
    const int events = count(EntityType::Event);
    const int tasks = registry()->count();
    part<QPushButton>(*dialog, "eventTestButton")->click();
    const auto entry = endedTask(QStringLiteral("Event stress test"), tasks);
    QVERIFY(entry);
    QVERIFY(entry->isSuccessful());
    QCOMPARE(stressEvents(), 0);
    // The total covers events of other codes as well, which the check on the stress test code
    // alone would miss.
    QCOMPARE(count(EntityType::Event), events);
}

void tst_StressTestDialog::aSecondStartIsRefused()
{
    auto dialog = openDialog(fixtures::Warden);
    QVERIFY(dialog);
    const auto startContinuous = [](client::StressTestDialog& shown) {
        part<QComboBox>(shown, "eventTestModeComboBox")->setCurrentIndex(1); // Continuous
        part<QComboBox>(shown, "eventPushModeComboBox")->setCurrentIndex(1); // Normal
        part<QPushButton>(shown, "eventTestButton")->click();
    };
    const int tasks = registry()->count();
    startContinuous(*dialog);
    // A continuous run goes on until mode "Off" is sent.
    auto stop = qScopeGuard([this] { QCOMPARE(sendOff(), QString()); });
    // Stored events prove that the run is under way before the second click.
    QTRY_VERIFY_WITH_TIMEOUT(stressEvents() > 0, Patience);
    part<QPushButton>(*dialog, "eventTestButton")->click();
    // The first box confirmed the first start, the second is the refusal. This refusal comes
    // without a new task, unlike the backend's further down, which shows up as a failed task.
    QCOMPARE(boxes->asked.size(), 2);
    QCOMPARE(boxes->asked.last().title, QStringLiteral("Test is already in progress"));
    QCOMPARE(boxes->asked.last().text, QStringLiteral("This test is already in progress, cannot be executed again."));
    QCOMPARE(registry()->count(), tasks + 1);

    // A dialog opened anew starts it again: the backend refuses it while the first runs.
    dialog.reset();
    dialog = openDialog(fixtures::Warden);
    QVERIFY(dialog);
    startContinuous(*dialog);
    // The first run sits at index tasks and bears the same name, so the search begins one later to
    // reach the refused one.
    const auto refused = endedTask(QStringLiteral("Event stress test"), tasks + 1);
    QVERIFY(refused);
    QVERIFY(!refused->isSuccessful());
    QVERIFY(!registry()->getTasks().at(tasks)->getTask()->isEnded());

    // Dismissed so that Off is sent once, by the next line, and not again when the case returns.
    stop.dismiss();
    QCOMPARE(sendOff(), QString());
    const auto first = endedTask(QStringLiteral("Event stress test"), tasks);
    QVERIFY(first);
    QVERIFY(first->isSuccessful());
    // Polled instead of compared once, so the events may still be disappearing after the task has
    // ended.
    QTRY_COMPARE_WITH_TIMEOUT(stressEvents(), 0, Patience);
}

// Goes to the service directly and needs no dialog, so the scope guard can call it at any point of
// the case. The result is text so that a failed QCOMPARE shows whether the task never ended or
// ended badly.
QString tst_StressTestDialog::sendOff()
{
    const auto task = ProgramHarness::facade<common::IBenchmarkAPIService>()->executeEventStressTest(
        {acuId, common::EventTestMode::Off, common::EventTestPushMode::Off, 1},
        screens.openSession(fixtures::Warden)->getCallerContext());
    task->runUnmanaged();
    if (!QTest::qWaitFor([&] { return task->isEnded(); }, Patience))
        return QStringLiteral("no end");
    // isEnded() is true for a failed task too; isFinished() tells success apart.
    return task->isFinished() ? QString() : QStringLiteral("failed");
}

void tst_StressTestDialog::restrictedAccessStartsNothing()
{
    auto dialog = openDialog(fixtures::Clerk);
    QVERIFY(dialog);
    QVERIFY(!part<QPushButton>(*dialog, "guestTestButton")->isEnabled());
    QVERIFY(!part<QPushButton>(*dialog, "eventTestButton")->isEnabled());
    // The backend refuses what the dialog does not offer.
    const auto task = ProgramHarness::facade<common::IBenchmarkAPIService>()->executeGuestStressTest(
        {1, common::GuestStressTestUploadConfig::DontUpload, false, true},
        screens.openSession(fixtures::Clerk)->getCallerContext());
    task->runUnmanaged();
    QVERIFY(QTest::qWaitFor([&] { return task->isEnded(); }, Patience));
    QVERIFY(!task->isFinished());
    // Compared with zero and not with an earlier count, so it also relies on the other cases
    // leaving no guest types behind.
    QCOMPARE(count(EntityType::GuestType), 0);
}

QTEST_MAIN(tst_StressTestDialog)
#include "tst_StressTestDialog.moc"
