// A page over the real store: loads under its overlay, is edited, validated,
// saved and reverted; leaving with unsaved changes asks and obeys; a running
// save keeps the page busy until it ends, and a message it showed before
// stays answerable meanwhile.
#include "TestMetaTypes.h"
#include "MessageBoxAnswers.h"
#include "ScreenFixture.h"
#include "ScreenReaderPress.h"
#include "UsersPage.h"

#include "helpers/uihelper.h"
#include "text/AsyncMessageBox.h"
#include "widgets/EditorComponent.h"
#include "widgets/QtWaitingSpinner.h"

#include "sarvik/backend/BackendRuntime.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

using namespace pagetest;
using fixtures::MessageBoxAnswers;
using Meta = sarvik::common::details::IPageBaseMeta;

// Store tasks on a loaded machine (PostgreSQL among the whole suite) take a while.
constexpr int Patience = 30000;

namespace {

QWidget* overlayOn(QWidget* widget)
{
    return widget->findChild<QWidget*>(QStringLiteral("waitingOverlay"), Qt::FindDirectChildrenOnly);
}

// The waiting overlay over the widget, once its indicator and text show.
bool showsSpinner(QWidget* widget)
{
    QWidget* overlay = overlayOn(widget);
    if (!overlay || !overlay->isVisibleTo(widget))
        return false;
    auto* label = overlay->findChild<QLabel*>();
    return overlay->findChild<QtWaitingSpinner*>() && label && label->text() == QStringLiteral("Please wait...");
}

} // namespace

class PageBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void loadsUnderTheOverlayThenEditsSavesAndReverts();
    void refusedSaveMakesNoTaskAndDropsTheDeferredAction();
    void leavingWithUnsavedChangesObeysTheAnswer_data();
    void leavingWithUnsavedChangesObeysTheAnswer();
    void runningSaveKeepsThePageBusy();
    void aMessageShownBeforeASaveOrReloadStaysAnswerable_data();
    void aMessageShownBeforeASaveOrReloadStaysAnswerable();
    void actionAfterSaveOrDiscardRunsExactlyWhenPromised_data();
    void actionAfterSaveOrDiscardRunsExactlyWhenPromised();
    void theWheelChangesOnlyAFocusedInput();

private:
    // A page showing Ann, loaded and ready.
    std::unique_ptr<UsersPage> loadedPage();
    backend::StoreEntityService& store() { return screens.store(); }
    std::unique_ptr<UsersPage> newPage() { return std::unique_ptr<UsersPage>(screens.page<UsersPage>()); }

    fixtures::ScreenFixture screens;
};

void PageBaseTest::initTestCase()
{
    screens.start();
    registerUsersPage();
}

void PageBaseTest::cleanupTestCase()
{
    screens.stop();
}

// Every test starts from Ann and Ben, in a session of its own.
void PageBaseTest::init()
{
    screens.removeStored({db::EntityType::User});
    addUsers(store(), {QStringLiteral("Ann"), QStringLiteral("Ben")});
    screens.renewServices();
}

std::unique_ptr<UsersPage> PageBaseTest::loadedPage()
{
    auto page = newPage();
    page->resize(300, 200);
    page->show();
    page->initialize(db::SavedPage(0));
    if (!QTest::qWaitFor([&] { return page->isInitialized(); }, Patience))
        return nullptr;
    return page;
}

void PageBaseTest::loadsUnderTheOverlayThenEditsSavesAndReverts()
{
    const auto owned = newPage();
    UsersPage& page = *owned;
    page.resize(300, 200);
    page.show();
    page.gate = std::make_shared<QSemaphore>();
    QCoreApplication::processEvents(); // the deferred connections
    QSignalSpy initialized(page.signalObject(), &Meta::initializationFinished);
    page.initialize(db::SavedPage(0));

    // Loading: busy, under the spinner, and not initialised until the data are there.
    QVERIFY(page.getHasPendingManagedTask());
    QTRY_VERIFY_WITH_TIMEOUT(showsSpinner(&page), Patience);
    QVERIFY(!page.isInitialized());
    page.gate->release(100);
    QTRY_COMPARE_WITH_TIMEOUT(initialized.count(), 1, Patience);
    QVERIFY(page.isInitialized());
    QTRY_VERIFY_WITH_TIMEOUT(!overlayOn(&page), Patience);
    QCOMPARE(screens.hooks()->runs, (QStringList{"pre", "post"}));
    QCOMPARE(page.nameEdit->text(), QStringLiteral("Ann"));
    QVERIFY(!page.getHasPendingManagedTask());

    // The tool bar sits in the page's layout; its save button follows its state.
    QToolButton* saveButton = page.getToolButton(sarvik::client::uihelper::Save);
    QVERIFY(saveButton);
    QVERIFY(page.findChild<QToolBar*>()->isAncestorOf(saveButton));
    QVERIFY(!saveButton->isEnabled());
    QCOMPARE(saveButton->toolTip(), QStringLiteral("Nothing to save"));

    QSignalSpy changes(page.signalObject(), &Meta::hasChangesUpdated);
    page.nameEdit->selectAll();
    QTest::keyClicks(page.nameEdit, QStringLiteral("Anna"));
    QVERIFY(page.hasChanges());
    QCOMPARE(changes.count(), 1); // one real change, however many keys
    QVERIFY(saveButton->isEnabled());
    QCOMPARE(saveButton->toolTip(), QStringLiteral("save"));

    QSignalSpy saved(page.signalObject(), &Meta::saveFinished);
    QTest::mouseClick(saveButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, Patience);
    QVERIFY(!page.hasChanges());
    QCOMPARE(storedNames(store()), (QStringList{"Anna", "Ben"}));

    QTest::keyClicks(page.nameEdit, QStringLiteral("bel"));
    QCOMPARE(page.firstUser()->getDisplayName(), QStringLiteral("Annabel"));
    QSignalSpy reverted(page.signalObject(), &Meta::revertFinished);
    page.revert();
    QTRY_COMPARE_WITH_TIMEOUT(reverted.count(), 1, Patience);
    QVERIFY(!page.hasChanges());
    QCOMPARE(page.firstUser()->getDisplayName(), QStringLiteral("Anna"));
    QCOMPARE(page.nameEdit->text(), QStringLiteral("Anna"));
    QVERIFY(!saveButton->isEnabled());
    QCOMPARE(storedNames(store()), (QStringList{"Anna", "Ben"}));
}

void PageBaseTest::refusedSaveMakesNoTaskAndDropsTheDeferredAction()
{
    auto page = loadedPage();
    QVERIFY(page);
    page->nameEdit->selectAll();
    QTest::keyClick(page->nameEdit, Qt::Key_Backspace);
    MessageBoxAnswers answers(QMessageBox::Ok);
    QVERIFY(!page->save());
    QCOMPARE(answers.asked.size(), 1); // the validation warning
    QCOMPARE(screens.mainWindow()->cancelledActions, 1);
    QVERIFY(!page->getHasPendingManagedTask());
    QVERIFY(page->hasChanges());
    QCOMPARE(storedNames(store()), (QStringList{"Ann", "Ben"}));
}

void PageBaseTest::leavingWithUnsavedChangesObeysTheAnswer_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("leaves");
    QTest::addColumn<QStringList>("storedAfter");
    QTest::addColumn<QString>("shownAfter");

    QTest::newRow("cancel stays with the edit")
        << QMessageBox::Cancel << false << QStringList{"Ann", "Ben"} << QStringLiteral("Anna");
    QTest::newRow("save stores it") << QMessageBox::Save << true << QStringList{"Anna", "Ben"}
                                    << QStringLiteral("Anna");
    QTest::newRow("discard reloads") << QMessageBox::Discard << true << QStringList{"Ann", "Ben"}
                                     << QStringLiteral("Ann");
}

void PageBaseTest::leavingWithUnsavedChangesObeysTheAnswer()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, leaves);
    QFETCH(QStringList, storedAfter);
    QFETCH(QString, shownAfter);

    auto page = loadedPage();
    QVERIFY(page);
    QVERIFY(page->canLeavePage()); // nothing to ask yet
    QTest::keyClicks(page->nameEdit, QStringLiteral("a"));

    MessageBoxAnswers answers(answer);
    QCOMPARE(page->canLeavePage(), leaves);
    QCOMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked.first().title, QStringLiteral("Unsaved changes"));
    QTRY_VERIFY_WITH_TIMEOUT(!page->getHasPendingManagedTask(), Patience);
    // The task ends on its worker before its handlers run on this thread.
    QTRY_COMPARE_WITH_TIMEOUT(page->hasChanges(), !leaves, Patience);
    QCOMPARE(storedNames(store()), storedAfter);
    QCOMPARE(page->nameEdit->text(), shownAfter);
}

void PageBaseTest::runningSaveKeepsThePageBusy()
{
    auto page = loadedPage();
    QVERIFY(page);
    QTest::keyClicks(page->nameEdit, QStringLiteral("a"));
    QSignalSpy busy(page->signalObject(), &Meta::hasPendingManagedTaskUpdated);
    page->gate = std::make_shared<QSemaphore>();
    QVERIFY(page->save());
    QVERIFY(page->getHasPendingManagedTask());
    // A save covers the whole main window.
    QWidget* mainWindow = &screens.mainWindow()->window;
    QTRY_VERIFY_WITH_TIMEOUT(showsSpinner(mainWindow), Patience);
    QVERIFY(page->getHasPendingManagedTask());
    QCOMPARE(storedNames(store()), (QStringList{"Ann", "Ben"}));

    page->gate->release();
    QTRY_VERIFY_WITH_TIMEOUT(!page->getHasPendingManagedTask(), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(!overlayOn(mainWindow), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(!busy.isEmpty() && !busy.last().first().toBool(), Patience);
    QCOMPARE(storedNames(store()), (QStringList{"Anna", "Ben"}));
}

void PageBaseTest::aMessageShownBeforeASaveOrReloadStaysAnswerable_data()
{
    QTest::addColumn<bool>("saving");
    QTest::newRow("save") << true;
    QTest::newRow("reload") << false;
}

// The page takes no input until its save or reload has ended; a box it showed before, a window inside it, is
// answered meanwhile.
void PageBaseTest::aMessageShownBeforeASaveOrReloadStaysAnswerable()
{
    QFETCH(bool, saving);
    auto page = loadedPage();
    QVERIFY(page);
    QTest::keyClicks(page->nameEdit, QStringLiteral("a"));
    const QPointer<QMessageBox> box =
        client::AsyncMessageBox::information(page.get(), QStringLiteral("Note"), QStringLiteral("Noted."));
    QVERIFY(box);
    QTRY_VERIFY(box->isVisible());
    page->gate = std::make_shared<QSemaphore>();
    // Also when a check fails, so that the page's task ends.
    auto openGate = qScopeGuard([gate = page->gate] { gate->release(2); });
    if (saving)
        QVERIFY(page->save());
    else
        page->revert();
    QVERIFY(!fixtures::accessiblyEnabled(page->nameEdit));
    QVERIFY(fixtures::accessiblyEnabled(box->button(QMessageBox::Ok)));
    // The box goes once answered, its button with it.
    QVERIFY(fixtures::pressThroughAccessibleAction(box->button(QMessageBox::Ok)));
    QTRY_VERIFY(!box);
    openGate.dismiss();
    page->gate->release(2);
    // The hold goes when the window's thread hears the task ended, which may come after the page counts it ended.
    QTRY_VERIFY_WITH_TIMEOUT(!page->getHasPendingManagedTask() && fixtures::accessiblyEnabled(page->nameEdit),
                             Patience);
}

void PageBaseTest::actionAfterSaveOrDiscardRunsExactlyWhenPromised_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("promised");

    QTest::newRow("save") << QMessageBox::Save << QStringLiteral("Anna") << true;
    // The save is refused by validation: the action can never run.
    QTest::newRow("save refused") << QMessageBox::Save << QString() << false;
    QTest::newRow("discard") << QMessageBox::Discard << QString() << true;
    QTest::newRow("cancel") << QMessageBox::Cancel << QStringLiteral("Anna") << false;
}

void PageBaseTest::actionAfterSaveOrDiscardRunsExactlyWhenPromised()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, typed);
    QFETCH(bool, promised);

    auto page = loadedPage();
    QVERIFY(page);
    int runs = 0;
    QVERIFY(page->doAfterSaveOrDiscard([&runs] { ++runs; })); // no editor open: at once
    QCOMPARE(runs, 1);

    auto* editor = new client::EditorComponent(page.get(), true, false);
    page->registerEditorComponent(editor);
    editor->invokeEditing();
    QTRY_VERIFY_WITH_TIMEOUT(editor->isEditorOpen(), Patience);
    QVERIFY(page->hasChanges());
    page->nameEdit->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(page->nameEdit, Qt::Key_Backspace);
    else
        QTest::keyClicks(page->nameEdit, typed);

    MessageBoxAnswers answers(answer);
    runs = 0;
    QCOMPARE(page->doAfterSaveOrDiscard([&runs] { ++runs; }), promised);
    QTRY_VERIFY_WITH_TIMEOUT(!page->getHasPendingManagedTask(), Patience);
    if (promised)
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, Patience);
    QTest::qWait(20); // a dropped action must not come late either
    QCOMPARE(runs, promised ? 1 : 0);
    QCOMPARE(answers.asked.first().title, QStringLiteral("Unsaved changes"));
}

// Scrolling over a loaded page does not change the input under the pointer
// until the operator is in it.
void PageBaseTest::theWheelChangesOnlyAFocusedInput()
{
    const auto page = newPage();
    auto* spin = new QSpinBox(page.get());
    spin->setValue(5);
    page->resize(300, 200);
    page->show();
    page->initialize(db::SavedPage(0));
    QTRY_VERIFY_WITH_TIMEOUT(page->isInitialized(), Patience);
    const auto turnTheWheel = [spin] {
        QWheelEvent wheel(QPointF(2, 2), QPointF(spin->mapToGlobal(QPoint(2, 2))), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(spin, &wheel);
    };

    QApplication::setActiveWindow(page.get());
    page->nameEdit->setFocus();
    QTRY_VERIFY(page->nameEdit->hasFocus());
    turnTheWheel();
    QCOMPARE(spin->value(), 5);
    QCOMPARE(spin->focusPolicy(), Qt::StrongFocus);
    spin->setFocus();
    QTRY_VERIFY(spin->hasFocus());
    turnTheWheel();
    QCOMPARE(spin->value(), 6);
}

QTEST_MAIN(PageBaseTest)
#include "tst_PageBase.moc"
