// Editor bars of two operators, each in a session of its own, over the
// in-process backend as the program wires it: editing under locks, saving
// and reverting, who is in whose way, a lost lock, and that a bar that goes
// while editing leaves no lock behind.
#include "ContainerLockServices.h"
#include "MessageBoxAnswers.h"
#include "ProgramHarness.h"
#include "TwoOperatorBackend.h"

#include "text/ModalMessageBox.h"
#include "locks/LockManager.h"
#include "widgets/EditorComponent.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/store/ResourceLockStore.h"
#include "sarvik/common/IResourceLockService.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace sarvik;
using client::EditorComponent;
using client::LockManager;
using client::ModalMessageBox;
using common::LockableResource;
using common::ResourceLockType;
using namespace ProgramHarness;

namespace {

const QString Warden = QStringLiteral("warden");
const QString Clerk = QStringLiteral("<b>clerk</b>");
const qint64 ExpiryMs = backend::ResourceLockStore::ExpirySeconds * 1000;

LockableResource user(int id)
{
    return {LockableResource::EntityKind, db::EntityType::User, id};
}

QList<int> lockedUsers()
{
    return resultOf(facade<common::IResourceLockService>()->getLocks(db::EntityType::User)).keys();
}

QPushButton* button(EditorComponent& bar, const char* name)
{
    return bar.findChild<QPushButton*>(QLatin1String(name));
}

QLabel* label(EditorComponent& bar, const char* name)
{
    return bar.findChild<QLabel*>(QLatin1String(name));
}

// The buttons the operator sees, in form order.
QStringList visibleButtons(EditorComponent& bar)
{
    QStringList out;
    for (const char* name : {"editButton", "refreshButton", "saveButton", "revertButton"}) {
        if (button(bar, name)->isVisibleTo(&bar))
            out << QLatin1String(name);
    }
    return out;
}

// Clicks edit and waits until the bar is editing or was refused.
bool clickEdit(EditorComponent& bar)
{
    QSignalSpy started(&bar, &EditorComponent::editingStarted);
    QSignalSpy failed(bar.getLockManager().get(), &LockManager::lockFailed);
    QTest::mouseClick(button(bar, "editButton"), Qt::LeftButton);
    return QTest::qWaitFor([&] { return started.count() + failed.count() > 0; }, 10000) && started.count() == 1;
}

} // namespace

class tst_EditorComponent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void editSaveAndCommitUnderLocks();
    void anotherEditorWaitsAndIsOfferedARefresh();
    void lostLockLeavesOnlyRevert();
    void goingWhileEditingGivesTheLocksBack();
    void aPressBehindAnOpenDialogDoesNothing();

private:
    std::unique_ptr<EditorComponent> bar(const std::shared_ptr<OperatorSession>& session, QList<int> users);

    TwoOperatorBackend sessions{Warden, Clerk};
    std::shared_ptr<backend::ManualClock> clock = std::make_shared<backend::ManualClock>();
    fixtures::MessageBoxAnswers questions;
};

void tst_EditorComponent::initTestCase()
{
    backend::BackendRuntime::setDefaultClockForTesting(clock);
    sessions.start();
}

void tst_EditorComponent::cleanupTestCase()
{
    sessions.stop();
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
}

void tst_EditorComponent::cleanup()
{
    QTRY_VERIFY(lockedUsers().isEmpty());
    questions.asked.clear();
}

std::unique_ptr<EditorComponent> tst_EditorComponent::bar(const std::shared_ptr<OperatorSession>& session,
                                                          QList<int> users)
{
    TwoOperatorBackend::actAs(session);
    auto editor = std::make_unique<EditorComponent>(nullptr, true, true);
    editor->setLockServices(fixtures::containerLockServices());
    for (const int id : users)
        editor->addLock(user(id), ResourceLockType::Write);
    editor->show();
    return editor;
}

void tst_EditorComponent::editSaveAndCommitUnderLocks()
{
    const auto wardens = bar(sessions.warden, {1, 2});
    auto* extra = new QPushButton(QStringLiteral("import"));
    wardens->addAdditionalControl(extra, true);
    QCOMPARE(visibleButtons(*wardens), QStringList{"editButton"});

    QSignalSpy starting(wardens.get(), &EditorComponent::editingStarting);
    QVERIFY(clickEdit(*wardens));
    QCOMPARE(starting.count(), 1);
    QVERIFY(wardens->isEditorOpen());
    QCOMPARE(lockedUsers(), (QList<int>{1, 2}));
    QCOMPARE(visibleButtons(*wardens), (QStringList{"saveButton", "revertButton"}));
    QVERIFY(extra->isVisibleTo(wardens.get()));
    QCOMPARE(button(*wardens, "editButton")->text(), QStringLiteral("edit"));
    QCOMPARE(wardens->getStatusText(), QString());
    QCOMPARE(wardens->property("editor"), QVariant());
    QCOMPARE(wardens->findChild<QWidget*>(QStringLiteral("contentFrame"))->property("editor").toString(),
             QStringLiteral("editing"));

    // A second edit while editing asks for nothing.
    wardens->onEditClicked();
    QCOMPARE(starting.count(), 1);

    // Saving is the owner's work; the bar stays in edit mode until commit.
    QSignalSpy save(wardens.get(), &EditorComponent::saveRequested);
    QTest::mouseClick(button(*wardens, "saveButton"), Qt::LeftButton);
    QCOMPARE(save.count(), 1);
    QVERIFY(wardens->isEditorOpen());
    QSignalSpy finished(wardens.get(), &EditorComponent::editingFinished);
    wardens->commit();
    QVERIFY(!wardens->isEditorOpen());
    QCOMPARE(visibleButtons(*wardens), QStringList{"editButton"});
    QVERIFY(!extra->isVisibleTo(wardens.get()));
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(lockedUsers(), QList<int>());

    // Out of edit mode, save, revert and commit do nothing.
    wardens->onSaveClicked();
    wardens->commit();
    QCOMPARE(save.count(), 1);
    QCOMPARE(finished.count(), 1);
}

void tst_EditorComponent::anotherEditorWaitsAndIsOfferedARefresh()
{
    const auto wardens = bar(sessions.warden, {3});
    QVERIFY(clickEdit(*wardens));

    const auto clerks = bar(sessions.clerk, {3, 4});
    QVERIFY(!clickEdit(*clerks));
    QTRY_COMPARE(clerks->getStatusText(), QStringLiteral("Editing operator(s): warden"));
    QVERIFY(!button(*clerks, "editButton")->isEnabled());
    QCOMPARE(lockedUsers(), QList<int>{3});

    // The warden reverts; the clerk's bar hears that nobody is in the way
    // and offers a refresh, since the data may have changed meanwhile.
    QSignalSpy revert(wardens.get(), &EditorComponent::revertRequested);
    QTest::mouseClick(button(*wardens, "revertButton"), Qt::LeftButton);
    QCOMPARE(revert.count(), 1);
    wardens->revert();
    QTRY_COMPARE(clerks->getStatusText(), QString());
    QVERIFY(button(*clerks, "refreshButton")->isEnabled());
    QCOMPARE(visibleButtons(*clerks), QStringList{"refreshButton"});
    QSignalSpy reload(clerks.get(), &EditorComponent::dataChangedOnServer);
    QTest::mouseClick(button(*clerks, "refreshButton"), Qt::LeftButton);
    QCOMPARE(reload.count(), 1);
    QCOMPARE(visibleButtons(*clerks), QStringList{"editButton"});

    QVERIFY(clickEdit(*clerks));
    QCOMPARE(lockedUsers(), (QList<int>{3, 4}));

    // Now the warden waits, and the clerk's name is shown as written.
    QVERIFY(!clickEdit(*wardens));
    QTRY_COMPARE(wardens->getStatusText(), QStringLiteral("Editing operator(s): ") + Clerk);
    QCOMPARE(QAccessible::queryAccessibleInterface(label(*wardens, "statusLabel"))->text(QAccessible::Name),
             QStringLiteral("Editing operator(s): ") + Clerk);
    clerks->revert();
}

void tst_EditorComponent::lostLockLeavesOnlyRevert()
{
    const auto wardens = bar(sessions.warden, {5});
    QVERIFY(clickEdit(*wardens));

    // The lock runs out unrenewed, the clerk takes it, and the next
    // renewal finds it gone.
    clock->advance(ExpiryMs + 1000);
    const auto clerks = bar(sessions.clerk, {5});
    QVERIFY(clickEdit(*clerks));
    // Read as the warning leaves the bar: a notice of the clerk's lock that
    // reaches the bar later is its next update.
    QStringList whenLost;
    connect(
        wardens->getLockManager().get(), &LockManager::lockLost, wardens.get(),
        [&] { whenLost = visibleButtons(*wardens); }, Qt::DirectConnection);
    QVERIFY(QMetaObject::invokeMethod(wardens->getLockManager().get(), "maintainLocks"));
    QTRY_COMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().title, QStringLiteral("Lock lost"));
    QCOMPARE(questions.asked.first().icon, QMessageBox::Warning);
    QCOMPARE(wardens->getMessage(), QStringLiteral("Your locks expired while you were offline. You must revert."));
    QVERIFY(wardens->isEditorOpen());
    QCOMPARE(whenLost, QStringList{"revertButton"});

    // The one-shot ends with the next update, unless the owner insists.
    wardens->enableRefresh(true);
    QCOMPARE(visibleButtons(*wardens), QStringList());
    wardens->forceRevertIndirectly();
    QCOMPARE(visibleButtons(*wardens), QStringList{"revertButton"});
    wardens->revert();
    QVERIFY(!wardens->isEditorOpen());
    clerks->commit();
}

void tst_EditorComponent::goingWhileEditingGivesTheLocksBack()
{
    auto wardens = bar(sessions.warden, {7, 8});
    QVERIFY(clickEdit(*wardens));
    // Someone still holds the lock manager after the bar has gone.
    const std::shared_ptr<LockManager> held = wardens->getLockManager();
    wardens.reset();
    QTRY_VERIFY(lockedUsers().isEmpty());

    const auto clerks = bar(sessions.clerk, {7, 8});
    QVERIFY(clickEdit(*clerks));
    clerks->revert();
}

// A screen reader presses what the mouse cannot reach behind an open dialog: Save and Revert take no such press
// while the dialog edits what they would replace, and Save takes one once it is closed.
void tst_EditorComponent::aPressBehindAnOpenDialogDoesNothing()
{
    const auto wardens = bar(sessions.warden, {3});
    QVERIFY(clickEdit(*wardens));
    QSignalSpy save(wardens.get(), &EditorComponent::saveRequested);
    QSignalSpy revert(wardens.get(), &EditorComponent::revertRequested);
    const auto press = [](QPushButton* pushed) {
        QSignalSpy clicked(pushed, &QAbstractButton::clicked);
        QAccessible::queryAccessibleInterface(pushed)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        return QTest::qWaitFor([&clicked] { return !clicked.isEmpty(); });
    };
    QDialog dialog;
    dialog.setModal(true);
    bool pressed = false;
    QTimer::singleShot(0, &dialog, [&] {
        pressed = press(button(*wardens, "saveButton")) && press(button(*wardens, "revertButton"));
        dialog.reject();
    });
    dialog.exec();
    QVERIFY(pressed);
    QCOMPARE(save.count() + revert.count(), 0);
    QVERIFY(wardens->isEditorOpen());

    QVERIFY(press(button(*wardens, "saveButton")));
    QCOMPARE(save.count(), 1);
    wardens->commit();
}

QTEST_MAIN(tst_EditorComponent)
#include "tst_EditorComponent.moc"
