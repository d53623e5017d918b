// The window of an undocked panel: its header follows the open alarms, Ok
// saves and closes, and it stays open while the panel works or refuses.
#include "MessageBoxAnswers.h"
#include "../ui/TestComponents.h"
#include "../widgets/TestServices.h"
#include "FakePreferenceCache.h"
#include "FakeSettingsCache.h"
#include "FakeAlertsManager.h"
#include "FixedAuthContext.h"
#include "StandInBundle.h"

#include "dialogs/DockableWidgetBase.h"
#include "ui/PageContainerWidget.h"
#include "session/HookRegistry.h"
#include "session/ISettingsCache.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/common/ui/ILeaveBlocker.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSemaphore>
#include <QVBoxLayout>
#include <QtTest>

using namespace sarvik;
using client::PageContainerWidget;
using fixtures::bindGiven;
using fixtures::Given;
using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;

namespace {

// Being a QObject itself, it can hand itself out as its own lifecycle object.
struct Refusing : QObject, common::ILeaveBlocker
{
    bool isLeaveAllowed() override { return false; }
    QObject* getLeaveBlockerLifecycleObject() override { return this; }
};

// Reads the shared instance at call time, so it is usable only once initTestCase() has filled it.
std::shared_ptr<qorb::common::AsyncTaskService> tasks()
{
    return Given<qorb::common::AsyncTaskService>::instance;
}

// A task that waits for its gate (when it has one), then ends as told.
TaskPtr gatedTask(const std::shared_ptr<QSemaphore>& gate, bool fails)
{
    // The lambda holds its own share of the gate, so the semaphore lives as long as the task body
    // does. A null gate means no waiting. acquire() blocks the thread running the body, while the
    // release comes from the test thread.
    return tasks()->createTask([gate, fails](TaskPtr) {
        if (gate)
            gate->acquire();
        // Thrown only after the gate opens, so a test can look at the window mid-save before the
        // failure arrives.
        if (fails)
            throw std::runtime_error("refused");
    });
}

// A panel with a body label whose save the test holds and lets fail.
class Panel : public client::DockableWidgetBase
{
public:
    Panel(PageContainerWidget* window, bool header, bool buttons)
        : DockableWidgetBase(fixtures::standInBundle(Given<client::core::IMainWindow>::instance),
                             Given<qorb::common::AsyncTaskService>::instance, window),
          header(header), buttons(buttons)
    {
    }

    using DockableWidgetBase::container;
    using DockableWidgetBase::registerLeaveBlocker;

    // Has no gate, so loading finishes without any help from the test.
    TaskPtr loadData() override { return gatedTask(nullptr, false); }
    // Gate and outcome are copied into the task when the save starts, so a test must set both
    // before it clicks Ok; later changes do not reach a task already created.
    TaskPtr persist() override { return gatedTask(saveGate, saveFails); }
    bool needContainerHeader() override { return header; }
    bool needContainerButtonbox() override { return buttons; }
    QString getContainerTitle() override { return QStringLiteral("Door 7"); }

    // Null until a test sets it, and a save then runs straight through.
    std::shared_ptr<QSemaphore> saveGate;
    bool saveFails = false;

protected:
    void initUi() override { (new QVBoxLayout(this))->addWidget(new QLabel(QStringLiteral("body"), this)); }

private:
    bool header;
    bool buttons;
};

} // namespace

class PageContainerWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void headerFollowsAlarms_data();
    void headerFollowsAlarms();
    void hostsThePanel_data();
    void hostsThePanel();
    void okSavesAndCloses_data();
    void okSavesAndCloses();
    void staysOpenWhileBusyOrRefused_data();
    void staysOpenWhileBusyOrRefused();

private:
    // A delete-on-close window hosting a loaded panel.
    PageContainerWidget* open(bool header = true, bool buttons = true);
    QPushButton* button(QDialogButtonBox::StandardButton which) const;

    // Turns null when the window is deleted. Together with delete-on-close, this is how the tests
    // see that the window has really closed.
    QPointer<PageContainerWidget> window;
    QPointer<Panel> panel;
    // Every gate a test creates is also kept here, so cleanup() can open it even when a failed
    // check returned from the test early.
    std::vector<std::shared_ptr<QSemaphore>> gates;
};

void PageContainerWidgetTest::initTestCase()
{
    // The tests reach these same objects through Given later on: headerFollowsAlarms() casts the
    // alerts manager back to its fake to change the alarm count.
    Given<qorb::common::AsyncTaskService>::instance = std::make_shared<qorb::common::AsyncTaskService>();
    Given<client::core::IMainWindow>::instance = std::make_shared<fixtures::FakeMainWindow>();
    Given<client::core::IAlertsManager>::instance = std::make_shared<FakeAlertsManager>();
    Given<client::core::IAuthContext>::instance = std::make_shared<FixedAuthContext>();
    Given<client::core::IAdminPreferenceCache>::instance = std::make_shared<FakePreferenceCache>();
    Given<client::core::ISettingsCache>::instance = std::make_shared<FakeSettingsCache>();
    Given<client::core::IClientHookRegistry>::instance = std::make_shared<client::core::HookRegistry>();
    client::InjectorHelper::resetInstance();
    client::InjectorHelper::getInstance([] {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder& binder) {
            bindGiven<qorb::common::AsyncTaskService>(binder);
            bindGiven<client::core::IMainWindow>(binder);
            bindGiven<client::core::IAlertsManager>(binder);
            bindGiven<client::core::IAuthContext>(binder);
            bindGiven<client::core::IAdminPreferenceCache>(binder);
            bindGiven<client::core::ISettingsCache>(binder);
            bindGiven<client::core::IClientHookRegistry>(binder);
        });
        return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    });
}

void PageContainerWidgetTest::cleanupTestCase()
{
    client::InjectorHelper::resetInstance();
    Given<client::core::IMainWindow>::instance.reset();
    Given<client::core::IAlertsManager>::instance.reset();
}

// Runs after each data row. std::exchange empties the member while the loop still owns the old
// gates. Each task acquires just one permit, so 100 is ample, and surplus permits on a gate
// already opened do nothing.
void PageContainerWidgetTest::cleanup()
{
    // A held task must not outlive the test.
    for (const auto& gate : std::exchange(gates, {}))
        gate->release(100);
    // The window may delete itself during this wait, hence the null test first. In that case the
    // delete below gets a null pointer and has no effect.
    QTRY_VERIFY(!window || !window->hasPendingManagedTask());
    delete window;
}

// Returns before the panel has necessarily loaded. The window shows itself only after that, so
// tests that click or check visibility first wait for isVisible(), and those that start their own
// tasks also wait until no managed task is pending.
PageContainerWidget* PageContainerWidgetTest::open(bool header, bool buttons)
{
    window =
        new PageContainerWidget(Given<qorb::common::AsyncTaskService>::instance,
                                Given<client::core::IAlertsManager>::instance, nullptr, QStringLiteral("Datasheet"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    panel = new Panel(window, header, buttons);
    // The panel gets its window before initialize() starts building and loading it.
    window->setPage(panel);
    panel->initialize();
    return window;
}

QPushButton* PageContainerWidgetTest::button(QDialogButtonBox::StandardButton which) const
{
    // Searches by object name on each call and goes through window, so call it only while the
    // window is alive.
    return window->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
}

void PageContainerWidgetTest::headerFollowsAlarms_data()
{
    QTest::addColumn<int>("alarmsAtStart");
    QTest::newRow("alarms open") << 1;
    QTest::newRow("no alarm") << 0;
}

void PageContainerWidgetTest::headerFollowsAlarms()
{
    QFETCH(int, alarmsAtStart);
    const auto alerts = std::static_pointer_cast<FakeAlertsManager>(Given<client::core::IAlertsManager>::instance);
    // Set before open(), because the header color is checked right after construction, with no
    // change signalled in between.
    alerts->count = alarmsAtStart;
    open();
    auto* logoFrame = window->findChild<QFrame*>(QStringLiteral("logoFrame"));
    const QColor red(228, 95, 86);
    const QColor violet(107, 76, 157);
    // For red this gives "#LogoOuterWrapper {background-color: rgb(228, 95, 86);}".
    const auto styleOf = [](const QColor& color) {
        return QStringLiteral("#LogoOuterWrapper {background-color: rgb(%1, %2, %3);}")
            .arg(color.red())
            .arg(color.green())
            .arg(color.blue());
    };
    // Red at once, without a fade; no style at all before the first change.
    QVERIFY(window->findChildren<QPropertyAnimation*>().isEmpty());
    // Without alarms the color starts as a default QColor, which is invalid and differs from
    // violet.
    QCOMPARE(window->headerColor(), alarmsAtStart ? red : QColor());
    QCOMPARE(logoFrame->styleSheet(), alarmsAtStart ? styleOf(red) : QString());

    // Both rows expect the same fades. Starting at 1, red goes to violet, then back to red, and
    // the step from 1 to 2 alarms keeps red without a fade. Starting at 0, the invalid color still
    // differs from violet, so the first step fades as well.
    for (const auto& [count, target] : {std::pair{0, violet}, std::pair{1, red}, std::pair{2, red}}) {
        const bool changes = window->headerColor() != target;
        alerts->changeTo(count);
        const auto fades = window->findChildren<QPropertyAnimation*>();
        QCOMPARE(fades.size(), changes ? 1 : 0);
        if (!changes)
            continue;
        QCOMPARE(fades.first()->duration(), 500);
        QCOMPARE(fades.first()->propertyName(), QByteArray("headerColor"));
        // No events have run since the fade began, so a color already at its target would mean a
        // jump instead of a fade.
        QVERIFY(window->headerColor() != target);
        QTRY_COMPARE_WITH_TIMEOUT(window->headerColor(), target, 3000);
        QCOMPARE(logoFrame->styleSheet(), styleOf(target));
        // The finished animation has to be gone before the next round, which counts the animations
        // anew and would otherwise find the old one too.
        QTRY_VERIFY(window->findChildren<QPropertyAnimation*>().isEmpty());
    }
    // The alerts manager is shared by all tests in this class, so the next one should start
    // without alarms.
    alerts->count = 0;
}

void PageContainerWidgetTest::hostsThePanel_data()
{
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("buttons");
    QTest::newRow("header and buttons") << true << true;
    QTest::newRow("header only") << true << false;
    QTest::newRow("buttons only") << false << true;
    QTest::newRow("body only") << false << false;
}

void PageContainerWidgetTest::hostsThePanel()
{
    QFETCH(bool, header);
    QFETCH(bool, buttons);
    open(header, buttons);
    QCOMPARE(panel->container, window.data());
    // The cast gives both sides of the comparison the same pointer type.
    QCOMPARE(window->page(), static_cast<common::IDockableWidgetBase*>(panel.data()));
    QCOMPARE(window->windowTitle(), QStringLiteral("Datasheet"));
    // Shown once the panel has loaded, with the panel's own title.
    QTRY_VERIFY(window->isVisible());
    auto* body = window->findChild<QFrame*>(QStringLiteral("bgFrame"));
    QCOMPARE(panel->parentWidget(), body);
    QVERIFY(panel->isVisible());
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("pageLabel"))->text(), QStringLiteral("Door 7"));
    // A child counts as visible only when its ancestors are, so this check makes sense only after
    // the wait for the window above.
    QCOMPARE(window->findChild<QFrame*>(QStringLiteral("floatingWindowHeader"))->isVisible(), header);
    QCOMPARE(window->findChild<QFrame*>(QStringLiteral("buttonBoxFrame"))->isVisible(), buttons);
    // The Ok button exists even when its frame is hidden, but then carries no highlight; an unset
    // property reads as an empty string.
    QCOMPARE(button(QDialogButtonBox::Ok)->property("highlight").toString(),
             buttons ? QStringLiteral("default") : QString());
}

void PageContainerWidgetTest::okSavesAndCloses_data()
{
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("otherTask");
    QTest::newRow("save fails") << true << false;
    QTest::newRow("saved") << false << false;
    QTest::newRow("saved, another task running") << false << true;
}

void PageContainerWidgetTest::okSavesAndCloses()
{
    QFETCH(bool, saveFails);
    QFETCH(bool, otherTask);
    // Created before the click, so it is in place when the failed save reports its error.
    fixtures::AsyncMessageBoxAnswers boxes;
    open();
    QTRY_VERIFY(window->isVisible());
    // With loading over, the only managed tasks left to hold the window are those started below.
    QTRY_VERIFY(!window->hasPendingManagedTask());
    // Copies the pointer instead of binding a reference, since the second emplace_back may move
    // the vector's elements.
    const auto saveGate = gates.emplace_back(std::make_shared<QSemaphore>());
    panel->saveGate = saveGate;
    panel->saveFails = saveFails;
    const auto otherGate = gates.emplace_back(std::make_shared<QSemaphore>());
    if (otherTask)
        gatedTask(otherGate, false)->runManaged(window);

    QTest::mouseClick(button(QDialogButtonBox::Ok), Qt::LeftButton);
    // The save is still held at its gate here, so the disabled state can be checked without a
    // race.
    QVERIFY(!button(QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(!button(QDialogButtonBox::Cancel)->isEnabled());
    saveGate->release();
    if (saveFails) {
        // After a failed save both buttons work again and the window stays, so the user can retry
        // or cancel.
        QTRY_VERIFY(button(QDialogButtonBox::Ok)->isEnabled());
        QVERIFY(button(QDialogButtonBox::Cancel)->isEnabled());
        QCOMPARE(boxes.titles(), QStringList{QStringLiteral("Error during saving")});
        QVERIFY(window->isVisible());
        return;
    }
    if (otherTask) {
        // Gives the finished save time to close the window, which must wait for the other task.
        // Once that one is released, the window closes without a second click.
        QTest::qWait(100);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        otherGate->release();
    }
    QTRY_VERIFY(!window);
}

void PageContainerWidgetTest::staysOpenWhileBusyOrRefused_data()
{
    QTest::addColumn<bool>("busy");
    QTest::newRow("task running") << true;
    QTest::newRow("panel refuses") << false;
}

// Two reasons to stay open, with different ends: a running task only delays the close, while a
// refusing panel prevents it.
void PageContainerWidgetTest::staysOpenWhileBusyOrRefused()
{
    QFETCH(bool, busy);
    open();
    QTRY_VERIFY(window->isVisible());
    QTRY_VERIFY(!window->hasPendingManagedTask());
    Refusing refusing;
    const auto gate = gates.emplace_back(std::make_shared<QSemaphore>());
    if (busy)
        gatedTask(gate, false)->runManaged(window);
    else
        panel->registerLeaveBlocker(&refusing);

    // Asked twice, because a first refused attempt must not let the second one through.
    QVERIFY(!window->close());
    QVERIFY(!window->close());
    QTest::qWait(20);
    // Tests the pointer first, as a wrongly closed window would already be deleted.
    QVERIFY(window && window->isVisible());
    // Cancel asks to close, too; a refusing panel still stays.
    QTest::mouseClick(button(QDialogButtonBox::Cancel), Qt::LeftButton);
    // Lets the busy row's task end. In the refusing row nobody waits on this gate, so the release
    // changes nothing.
    gate->release();
    // Reads as (!window) == busy: gone if a task was the obstacle, still there if the panel
    // refused. The refusing row passes this at once, so the wait and second check below are what
    // would catch a late close.
    QTRY_VERIFY(!window == busy);
    QTest::qWait(20);
    QCOMPARE(!window, busy);
}

// Provides the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(PageContainerWidgetTest)
#include "tst_PageContainerWidget.moc"
