// The wizard's moves: buttons by mask, the jump rule, page hooks, page
// validation (also asynchronous), finishing, closing and removing stages.
#include "TestMetaTypes.h"
#include "WizardFixtures.h"

#include "MessageBoxAnswers.h"
#include "../helpers/ScreenReaderPress.h"

#include "wizard/WizardHeaderWidget.h"
#include "wizard/WizardStageList.h"
#include "wizard/details/IWizardContainerMeta.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace fixtures;

using sarvik::client::WizardHelper;

namespace {

// Moves the mouse there as the header sees it: the cursor and a move event.
void hover(QWidget* widget, QPoint position)
{
    QCursor::setPos(widget->mapToGlobal(position));
    // The event carries the position within the widget, while the cursor takes the global one.
    // Sending it directly delivers the move before the function returns, without waiting for the
    // window system.
    QMouseEvent move(QEvent::MouseMove, position, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// shownButtons walks this list in order, so the expected lists in the tests must keep the same
// order: next, previous, discard, details, finish.
const QStringList buttonNames{"nextButton", "previousButton", "discardButton", "detailsButton", "finishButton"};

QStringList shownButtons(WizardFixture& f)
{
    QStringList shown;
    for (const QString& name : buttonNames) {
        // isVisibleTo tells whether the button would appear if the wizard were shown, so the
        // answer also holds for a wizard that was never put on screen.
        if (f.button(qPrintable(name))->isVisibleTo(&f.wizard))
            shown << name;
    }
    return shown;
}

} // namespace

class WizardDialogBaseTest : public QObject
{
    Q_OBJECT

private slots:
    // Services come first because each WizardFixture reads the task service from Given in its
    // constructor.
    void init() { installServices(std::make_shared<TestMainWindow>()); }
    void cleanup() { removeServices(); }

    void buttonsFollowTheMask_data();
    void buttonsFollowTheMask();
    void addStagePlacesTheStage_data();
    void addStagePlacesTheStage();
    void jumpRule_data();
    void jumpRule();
    void nextRunsThePageHooksInOrder();
    void nextRefusedByThePage();
    void nextOnErrorsExplains_data();
    void nextOnErrorsExplains();
    void asyncValidationBlocksNextUntilItAnswers_data();
    void asyncValidationBlocksNextUntilItAnswers();
    void headerJumpsWithinTheRule();
    void finishChecksEveryStage();
    void finishByScreenReaderTakesTheFieldBeingEdited_data();
    void finishByScreenReaderTakesTheFieldBeingEdited();
    void finishRefusedWhenAsyncValidationFails_data();
    void finishRefusedWhenAsyncValidationFails();
    void zoneQuestionComesBeforeFinishing_data();
    void zoneQuestionComesBeforeFinishing();
    void closingAsksOnce();
    void keysNeverPressButtons();
    void removingStagesKeepsTheCurrentOne_data();
    void removingStagesKeepsTheCurrentOne();
    void theOnlyStageStays();
    void readOnlyReachesEveryPage();
    void stageListOffersVisitedStages();
};

// All three pages of a row get the same mask, so a difference between pages comes from their
// position alone: index 0 is the first, 1 the inner and 2 the last one.
void WizardDialogBaseTest::buttonsFollowTheMask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("first page") << WizardHelper::FirstPageButtonMask << 0 << false
                                << QStringList{"nextButton", "discardButton"};
    QTest::newRow("inner editor page") << WizardHelper::InnerEditorPageButtonMask << 1 << false
                                       << QStringList{"nextButton", "previousButton", "discardButton", "finishButton"};
    QTest::newRow("details by the host") << (WizardHelper::NoDiscardInnerPageButtonMask | WizardHelper::Details) << 1
                                         << false << QStringList{"nextButton", "previousButton", "detailsButton"};
    QTest::newRow("last page swaps next for finish") << WizardHelper::InnerPageButtonMask << 2 << false
                                                     << QStringList{"previousButton", "discardButton", "finishButton"};
    // On the last page Next is gone as usual, and read-only takes Finish away as well, although
    // the mask has it.
    QTest::newRow("read-only never finishes")
        << WizardHelper::InnerEditorPageButtonMask << 2 << true << QStringList{"previousButton", "discardButton"};
}

void WizardDialogBaseTest::buttonsFollowTheMask()
{
    QFETCH(int, mask);
    QFETCH(int, current);
    QFETCH(bool, readOnly);
    QFETCH(QStringList, shown);
    WizardFixture f(3, mask);
    f.wizard.setAsReadOnly(readOnly);

    f.wizard.setCurrentStage(current);

    QCOMPARE(shownButtons(f), shown);
    QVERIFY(f.pages[current]->isVisibleTo(&f.wizard));
    QVERIFY(f.wizard.getCurrentStage()->getIsVisited());
}

// The fixture has two stages, so the count is 2: position 2 is just past the end and 7 far beyond
// it, and both append like -1.
void WizardDialogBaseTest::addStagePlacesTheStage_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("-1 appends") << -1 << QStringList{"A", "B", "X"};
    QTest::newRow("count appends") << 2 << QStringList{"A", "B", "X"};
    QTest::newRow("beyond appends") << 7 << QStringList{"A", "B", "X"};
    QTest::newRow("0 inserts first") << 0 << QStringList{"X", "A", "B"};
    QTest::newRow("inside") << 1 << QStringList{"A", "X", "B"};
}

void WizardDialogBaseTest::addStagePlacesTheStage()
{
    QFETCH(int, position);
    QFETCH(QStringList, names);
    WizardFixture f(2);
    f.wizard.setCurrentStage(1);
    auto page = std::make_shared<TestPage>(QStringLiteral("X"), &f.log, &f.root, nullptr);

    const auto stage = f.wizard.addStage(page, WizardHelper::InnerPageButtonMask, QStringLiteral("X"), position);

    QCOMPARE(f.stageNames(), names);
    QCOMPARE(f.wizard.getStageIndex(stage), names.indexOf("X"));
    // Adding a stage neither visits nor shows it, even when it is put in front of the current one.
    QVERIFY(!stage->getIsVisited());
    QVERIFY(!page->isVisibleTo(&f.wizard));
}

void WizardDialogBaseTest::jumpRule_data()
{
    QTest::addColumn<int>("visited");
    QTest::addColumn<bool>("errors");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("checkValidation");
    QTest::addColumn<bool>("allowed");
    // "visited" stages 0 .. visited-1 were reached; the current one is the last of them.
    QTest::newRow("the stage after the visited ones") << 2 << false << 2 << false << true;
    // With two visited, stages 0 and 1 were reached. Stage 2 may be entered next, but 3 would skip
    // it.
    QTest::newRow("two beyond") << 2 << false << 3 << false << false;
    QTest::newRow("back to a visited stage") << 2 << false << 0 << false << true;
    // All four stages are visited, so 4 would be the next in turn, but the valid indexes end at 3.
    QTest::newRow("index of count") << 4 << false << 4 << false << false;
    QTest::newRow("negative index") << 2 << false << -1 << false << false;
    QTest::newRow("forward past errors unchecked") << 2 << true << 2 << false << true;
    // The errors sit on the current page and hold back only a checked move forward; going back, as
    // in the next row, stays allowed.
    QTest::newRow("forward past errors checked") << 2 << true << 2 << true << false;
    QTest::newRow("backward past errors checked") << 2 << true << 0 << true << true;
}

void WizardDialogBaseTest::jumpRule()
{
    QFETCH(int, visited);
    QFETCH(bool, errors);
    QFETCH(int, target);
    QFETCH(bool, checkValidation);
    QFETCH(bool, allowed);
    WizardFixture f(4);
    // Goes stage by stage so that each one is marked as visited. The last one stays current, which
    // is why its page gets the errors.
    for (int i = 0; i < visited; ++i)
        f.wizard.setCurrentStage(i);
    f.pages[visited - 1]->errors = errors;

    QCOMPARE(f.wizard.canJumpToStage(target, checkValidation), allowed);
    // A jump always checks the current page.
    if (checkValidation) {
        f.wizard.jumpToStage(target);
        // A refused jump leaves the wizard where it was: with two visited stages and errors,
        // target 2 stays at stage 1, while target 0 is reached.
        QCOMPARE(f.wizard.getCurrentStageIndex(), allowed ? target : visited - 1);
    }
}

void WizardDialogBaseTest::nextRunsThePageHooksInOrder()
{
    WizardFixture f(3);
    f.wizard.setCurrentStage(0);
    // Drops what the first setCurrentStage logged, so that only the hooks of the click remain.
    f.log.clear();

    QTest::mouseClick(f.button("nextButton"), Qt::LeftButton);

    QCOMPARE(f.wizard.getCurrentStageIndex(), 1);
    // The order matters to pages: preNext runs while A can still refuse, and A's postNext runs
    // only after B was entered.
    QCOMPARE(f.log, (QStringList{"A:preNext", "A:leave", "B:enter", "A:postNext"}));

    f.log.clear();
    QTest::mouseClick(f.button("previousButton"), Qt::LeftButton);
    QCOMPARE(f.wizard.getCurrentStageIndex(), 0);
    // Going back logs no hook ahead of leave, and postPrevious belongs to the page that was left,
    // not to the one returned to.
    QCOMPARE(f.log, (QStringList{"B:leave", "A:enter", "B:postPrevious"}));
}

void WizardDialogBaseTest::nextRefusedByThePage()
{
    WizardFixture f(3);
    f.wizard.setCurrentStage(0);
    f.pages[0]->allowNext = false;
    f.log.clear();

    QTest::mouseClick(f.button("nextButton"), Qt::LeftButton);

    QCOMPARE(f.wizard.getCurrentStageIndex(), 0);
    // The refusal comes before the leave hook, so neither page notices an attempted move.
    QCOMPARE(f.log, QStringList{"A:preNext"});

    // setCurrentStage does not ask the page: A still refuses Next here, yet the wizard gets to
    // stage 1.
    f.wizard.setCurrentStage(1);
    // The guard against going back is a function on the stage, not a hook of the page.
    f.wizard.getCurrentStage()->backGuard = [] { return false; };
    QTest::mouseClick(f.button("previousButton"), Qt::LeftButton);
    QCOMPARE(f.wizard.getCurrentStageIndex(), 1);
}

void WizardDialogBaseTest::nextOnErrorsExplains_data()
{
    QTest::addColumn<QString>("labelText");
    QTest::addColumn<bool>("withValidationTask");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("empty label") << QString() << false
                                 << QStringList{"There are validation errors on this page. Please review your changes"};
    QTest::newRow("the label's text") << QStringLiteral("Name is missing") << false << QStringList{"Name is missing"};
    // A page with a validation task raises no message box for its errors, although the label has a
    // text.
    QTest::newRow("page with a validation task") << QStringLiteral("Name is missing") << true << QStringList{};
}

void WizardDialogBaseTest::nextOnErrorsExplains()
{
    QFETCH(QString, labelText);
    QFETCH(bool, withValidationTask);
    QFETCH(QStringList, shown);
    WizardFixture f(2);
    f.wizard.setCurrentStage(0);
    f.pages[0]->errors = true;
    f.wizard.getHostValidationLabel()->setText(labelText);
    // Declared after f and therefore destroyed before it, so a body still waiting at the gate is
    // let go before the fixture's task managers are destroyed.
    HeldValidation held(f.root.getTaskService());
    if (withValidationTask)
        f.pages[0]->validation = held.asValidation(true);
    // Has to exist before the click, so that a message box raised by it is answered and recorded.
    MessageBoxAnswers answers(QMessageBox::Ok);

    QTest::mouseClick(f.button("nextButton"), Qt::LeftButton);

    QStringList texts;
    for (const auto& request : answers.asked)
        texts << request.text;
    QCOMPARE(texts, shown);
    QCOMPARE(f.wizard.getCurrentStageIndex(), 0);
    // The page's own errors already decide the matter, so the wizard must not be left waiting for
    // a validation task.
    QVERIFY(!f.wizard.findChild<QWidget*>(QStringLiteral("waitingOverlay")));
}

void WizardDialogBaseTest::asyncValidationBlocksNextUntilItAnswers_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("stageAfter");
    QTest::newRow("valid moves on") << true << 1;
    QTest::newRow("invalid stays") << false << 0;
}

void WizardDialogBaseTest::asyncValidationBlocksNextUntilItAnswers()
{
    QFETCH(bool, valid);
    QFETCH(int, stageAfter);
    WizardFixture f(2);
    f.wizard.show();
    f.wizard.setCurrentStage(0);
    HeldValidation held(f.root.getTaskService());
    f.pages[0]->validation = held.asValidation(valid);

    QTest::mouseClick(f.button("nextButton"), Qt::LeftButton);
    // Gives a wizard that did not wait the time to move on; only after this does staying at stage
    // 0 mean anything.
    QTest::qWait(200);

    QCOMPARE(f.wizard.getCurrentStageIndex(), 0);
    QVERIFY(f.wizard.hasPendingManagedTask());
    QVERIFY2(f.wizard.findChild<QWidget*>(QStringLiteral("waitingOverlay")), "the wizard waits under the overlay");

    // One permit for the one body started by the click; the task then answers with the value of
    // the row.
    held.release();
    QTRY_VERIFY(!f.wizard.hasPendingManagedTask());
    // The move may follow shortly after the task has ended. For the invalid row no move is
    // expected, and polling for stage 0 would succeed at once, so a fixed wait is used.
    QTest::qWait(50);
    QCOMPARE(f.wizard.getCurrentStageIndex(), stageAfter);
    QTRY_VERIFY(!f.wizard.findChild<QWidget*>(QStringLiteral("waitingOverlay")));
}

void WizardDialogBaseTest::headerJumpsWithinTheRule()
{
    WizardFixture f(10);
    f.wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.wizard));
    f.wizard.setCurrentStage(0);
    // Stages 0 and 1 are now visited, so the header may jump to 2 but not to 3.
    f.wizard.setCurrentStage(1);
    auto* header = f.wizard.findChild<sarvik::client::WizardHeaderWidget*>();
    // The marker positions below are worked out from this width, which the fixture sets.
    QCOMPARE(header->width(), 908);
    // Forces painting at once, before the visible stages and marker positions are used.
    header->repaint();
    // Eight slots fit; the last one scrolls.
    QCOMPARE(header->getVisibleStages(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));

    // The markers run from x = 64 to 908 - 64 = 844 with seven gaps between eight slots: 780 / 7
    // gives 111 in whole pixels. So marker 2 is at 64 + 222 = 286, marker 3 at 397 and the arrow
    // in slot 7 at 841.
    const int spacing = (908 - 2 * 64) / 7;
    const QPoint markerOf3(64 + 3 * spacing, header->height() / 2);
    hover(header, markerOf3);
    // Stage 3 is two beyond the last visited stage, so the click must leave stage 1 current.
    QTest::mouseClick(header, Qt::LeftButton, {}, markerOf3);
    QCOMPARE(f.wizard.getCurrentStageIndex(), 1);

    const QPoint markerOf2(64 + 2 * spacing, header->height() / 2);
    // The header learns from the move which marker is under the pointer; the tool tip is the
    // visible proof of it before the click.
    hover(header, markerOf2);
    QCOMPARE(header->toolTip(), QStringLiteral("Jump to stage C"));
    QTest::mouseClick(header, Qt::LeftButton, {}, markerOf2);
    QCOMPARE(f.wizard.getCurrentStageIndex(), 2);

    const QPoint arrow(64 + 7 * spacing, header->height() / 2);
    hover(header, arrow);
    QTest::mouseClick(header, Qt::LeftButton, {}, arrow);
    header->repaint();
    // After scrolling, stages are left over on both sides, and six are shown instead of seven.
    QCOMPARE(header->getVisibleStages(), (QList<int>{2, 3, 4, 5, 6, 7}));
    hover(header, QPoint(1, 1));
}

void WizardDialogBaseTest::finishChecksEveryStage()
{
    WizardFixture f(3);
    f.wizard.setCurrentStage(0);
    // Two of three stages are visited, so the first Finish must stop at stage 2, which was never
    // reached.
    f.wizard.setCurrentStage(1);
    QSignalSpy accepted(&f.wizard, &sarvik::client::WizardDialogBase::accepted);
    {
        // Each block has its own answers, so the count of questions starts at zero again.
        MessageBoxAnswers answers(QMessageBox::Ok);
        QTest::mouseClick(f.button("finishButton"), Qt::LeftButton);
        QCOMPARE(answers.asked.size(), 1);
        QCOMPARE(answers.asked[0].text,
                 QStringLiteral("There are unfinished pages, please fill those settings to "
                                "continue. Click 'Ok' to jump to the problem."));
        QCOMPARE(f.wizard.getCurrentStageIndex(), 2);
    }
    {
        // Stage 2 was visited through the jump above, so no page is unfinished any more. The
        // errors on page 0, which is not the current one, are now what stops Finish.
        f.pages[0]->errors = true;
        f.wizard.getHostValidationLabel()->clear();
        MessageBoxAnswers answers(QMessageBox::Ok);
        QTest::mouseClick(f.button("finishButton"), Qt::LeftButton);
        QCOMPARE(answers.asked.size(), 1);
        QCOMPARE(answers.asked[0].text,
                 QStringLiteral("There are validation errors on one or more pages. Please "
                                "review your changes. Click 'Ok' to jump to the problem."));
        QCOMPARE(f.wizard.getCurrentStageIndex(), 0);
    }
    f.pages[0]->errors = false;
    // With every page in order, the accepting function can still refuse, and then no accepted
    // signal is sent.
    f.wizard.setAccepting([] { return false; });
    QTest::mouseClick(f.button("finishButton"), Qt::LeftButton);
    QCOMPARE(accepted.count(), 0);

    f.wizard.setAccepting([] { return true; });
    f.log.clear();
    QTest::mouseClick(f.button("finishButton"), Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    // Only the current page gets postFinish. The jump to the errors left A current, so B and C log
    // nothing.
    QCOMPARE(f.log, QStringList{"A:postFinish"});
}

// Each of the three fields passes its value on only when the edit ends: the line edit through
// editingFinished, the spin box because keyboard tracking is off, the cell when its editor
// commits. A press that does not move the focus would leave the typed text behind.
void WizardDialogBaseTest::finishByScreenReaderTakesTheFieldBeingEdited_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::newRow("line edit kept when its edit ends") << "line edit"
                                                       << "North gate";
    QTest::newRow("spin box without keyboard tracking") << "spin box"
                                                        << "42";
    QTest::newRow("table cell being edited") << "table cell"
                                             << "East";
}

// Finish pressed through its accessible action, as a screen reader does,
// while the cursor is still in a field: when the wizard is accepted the host
// finds the text typed, as after a click on Finish.
void WizardDialogBaseTest::finishByScreenReaderTakesTheFieldBeingEdited()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    // With a single stage the first page is also the last, so Finish is offered at once.
    WizardFixture f(1);
    QWidget* page = f.pages[0].get();
    auto* layout = new QVBoxLayout(page);
    // Stands for the value a host keeps. It is written only by the signals connected below, never
    // by reading the field directly, so it shows whether the field handed its text over.
    QString kept;
    QWidget* input = nullptr;
    QTableWidget* table = nullptr;
    if (field == QLatin1String("line edit")) {
        auto* edit = new QLineEdit(page);
        connect(edit, &QLineEdit::editingFinished, page, [&kept, edit] { kept = edit->text(); });
        input = edit;
    } else if (field == QLatin1String("spin box")) {
        auto* box = new QSpinBox(page);
        box->setKeyboardTracking(false);
        connect(box, qOverload<int>(&QSpinBox::valueChanged), page,
                [&kept](int value) { kept = QString::number(value); });
        input = box;
    } else {
        table = new QTableWidget(1, 1, page);
        table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("West")));
        connect(table, &QTableWidget::itemChanged, page, [&kept](QTableWidgetItem* item) { kept = item->text(); });
        input = table;
    }
    layout->addWidget(input);
    f.wizard.setCurrentStage(0);
    f.wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.wizard));
    if (table) {
        // The cell's line edit exists only while the cell is being edited, so it can be looked up
        // only after this call.
        table->editItem(table->item(0, 0));
        input = table->findChild<QLineEdit*>();
        QVERIFY(input);
    }
    // The starting text tells a wizard that never accepted from one that accepted with nothing
    // kept.
    QString keptWhenAccepted = QStringLiteral("(not accepted)");
    // Copies the value at the moment of the signal, since text handed over after acceptance would
    // come too late for a host.
    connect(&f.wizard, &sarvik::client::WizardDialogBase::accepted, page, [&] { keptWhenAccepted = kept; });

    // The field must still be in its edit when Finish is pressed. If the edit ended earlier, kept
    // would be filled before the wizard had any part in it.
    QVERIFY(typeAndStay(input, typed));
    QVERIFY(pressThroughAccessibleAction(f.button("finishButton")));
    QCOMPARE(keptWhenAccepted, typed);
}

void WizardDialogBaseTest::finishRefusedWhenAsyncValidationFails_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("answers false") << "false";
    QTest::newRow("throws") << "throws";
    QTest::newRow("no answer") << "timeout";
}

void WizardDialogBaseTest::finishRefusedWhenAsyncValidationFails()
{
    using Function = qorb::common::AsyncFunction<bool>;
    QFETCH(QString, failure);
    WizardFixture f(3);
    // Visiting all three stages rules out the message about unfinished pages. The current stage is
    // 2, while the failing validation belongs to page 1.
    for (int stage = 0; stage < 3; ++stage)
        f.wizard.setCurrentStage(stage);
    const auto service = f.root.getTaskService();
    HeldValidation held(service);
    // The test never releases this one before the checks, so only the timeout of 100 ms set below
    // can end the task.
    const TestPage::Validation silent = held.asValidation(true);
    f.pages[1]->validation = [&failure, service, silent] {
        if (failure == "timeout") {
            const auto task = silent();
            task->setTimeout(100);
            return task;
        }
        // failure is copied into the body, because the body runs as a task of its own and not
        // within this function.
        return service->createFunction<bool>([failure](std::shared_ptr<Function> task) {
            if (failure == "throws")
                throw std::runtime_error("the server refused the check");
            task->setResult(false);
        });
    };
    f.wizard.getHostValidationLabel()->clear();
    QSignalSpy accepted(&f.wizard, &sarvik::client::WizardDialogBase::accepted);
    MessageBoxAnswers answers(QMessageBox::Ok);
    f.log.clear();

    QTest::mouseClick(f.button("finishButton"), Qt::LeftButton);

    // The outcome arrives asynchronously, so the question is waited for. A false answer, an
    // exception and a timeout must all end in the same message.
    QTRY_COMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked[0].text,
             QStringLiteral("There are validation errors on one or more pages. Please review "
                            "your changes. Click 'Ok' to jump to the problem."));
    QTRY_VERIFY(!f.wizard.hasPendingManagedTask());
    // The wizard goes back from stage 2 to the page whose validation failed.
    QCOMPARE(f.wizard.getCurrentStageIndex(), 1);
    QCOMPARE(accepted.count(), 0);
    QVERIFY(!f.log.contains(QStringLiteral("C:postFinish")));
}

void WizardDialogBaseTest::zoneQuestionComesBeforeFinishing_data()
{
    QTest::addColumn<bool>("withValidationTask");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("acceptedCount");
    QTest::newRow("no keeps the wizard open") << false << QMessageBox::No << 0;
    QTest::newRow("yes finishes") << false << QMessageBox::Yes << 1;
    QTest::newRow("after asynchronous validation, no") << true << QMessageBox::No << 0;
    QTest::newRow("after asynchronous validation, yes") << true << QMessageBox::Yes << 1;
}

void WizardDialogBaseTest::zoneQuestionComesBeforeFinishing()
{
    QFETCH(bool, withValidationTask);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, acceptedCount);
    WizardFixture f(2);
    f.wizard.setCurrentStage(0);
    f.wizard.setCurrentStage(1);
    HeldValidation held(f.root.getTaskService());
    // The permits are given ahead of the click, so up to two runs of the validation pass without
    // waiting for the test.
    if (withValidationTask) {
        f.pages[0]->validation = held.asValidation(true);
        held.release();
        held.release();
    }
    QSignalSpy accepted(&f.wizard, &sarvik::client::WizardDialogBase::accepted);
    // Marks a door role change, which makes Finish ask about the side effects on zones.
    f.wizard.onDoorRoleChanged();
    MessageBoxAnswers answers(answer);

    QTest::mouseClick(f.button("finishButton"), Qt::LeftButton);

    QTRY_COMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked[0].title, QStringLiteral("Side effects of zone configuration"));
    // Runs the event loop a little longer, so that an accepted signal sent by mistake after No
    // would be counted.
    QTest::qWait(20);
    QCOMPARE(accepted.count(), acceptedCount);

    // The flag stays until the operator agreed.
    if (withValidationTask) {
        // The second Finish validates again, so it needs permits of its own.
        held.release();
        held.release();
    }
    QTest::mouseClick(f.button("finishButton"), Qt::LeftButton);
    // After No the second Finish asks again, which makes 2 questions and 2 * 0 = 0 acceptances.
    // After Yes the flag is gone, so there is still 1 question, and both clicks accept: 2 * 1 = 2.
    QTRY_COMPARE(answers.asked.size(), acceptedCount == 0 ? 2 : 1);
    QTRY_COMPARE(accepted.count(), 2 * acceptedCount);
    QTRY_VERIFY(!f.wizard.hasPendingManagedTask());
}

void WizardDialogBaseTest::closingAsksOnce()
{
    WizardFixture f(2);
    f.wizard.setCurrentStage(0);
    QSignalSpy rejected(&f.wizard, &sarvik::client::WizardDialogBase::rejected);
    {
        MessageBoxAnswers answers(QMessageBox::No);
        QTest::mouseClick(f.button("discardButton"), Qt::LeftButton);
        QCOMPARE(answers.asked.size(), 1);
        QCOMPARE(answers.asked[0].text, QStringLiteral("Are you sure you want to discard unsaved changes?"));
        QCOMPARE(rejected.count(), 0);
    }
    {
        MessageBoxAnswers answers(QMessageBox::Yes);
        QTest::mouseClick(f.button("discardButton"), Qt::LeftButton);
        QCOMPARE(rejected.count(), 1);
        QVERIFY(f.log.contains("A:postDiscard"));
        // After Yes the wizard remembers the decision: shouldClose agrees without a second
        // question, so the count stays at 1.
        QVERIFY(f.wizard.shouldClose());
        QCOMPARE(answers.asked.size(), 1);
    }

    WizardFixture readOnly(1);
    readOnly.wizard.setAsReadOnly(true);
    // The No prepared here would block closing if a question came. A read-only wizard has nothing
    // to discard and must not ask.
    MessageBoxAnswers answers(QMessageBox::No);
    QVERIFY(readOnly.wizard.shouldClose());
    QVERIFY(answers.asked.isEmpty());
}

void WizardDialogBaseTest::keysNeverPressButtons()
{
    // Declared before f because the layout makes host the parent of the wizard, which is a member
    // of f. f is destroyed first and takes the wizard out of host; in the other order host would
    // delete an object it does not own.
    QDialog host;
    auto* layout = new QVBoxLayout(&host);
    WizardFixture f(2);
    layout->addWidget(&f.wizard);
    f.wizard.setCurrentStage(0);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // A focused button in a dialog normally reacts to Return and Enter, so this is the
        // strongest case; the page is tried after it.
        f.button("nextButton")->setFocus();
        QTest::keyClick(f.button("nextButton"), key);
        QTest::keyClick(f.pages[0].get(), key);
        QCOMPARE(f.wizard.getCurrentStageIndex(), 0);
    }

    // With Yes prepared, a question raised by Escape would be confirmed and the dialog closed, so
    // staying visible shows that the key itself was ignored.
    MessageBoxAnswers answers(QMessageBox::Yes);
    f.wizard.disableCloseByEscape();
    QTest::keyClick(&f.wizard, Qt::Key_Escape);
    QVERIFY(host.isVisible());

    QDialog other;
    WizardFixture closable(2);
    (new QVBoxLayout(&other))->addWidget(&closable.wizard);
    other.show();
    // This wizard did not switch Escape off. The answers object above is still in force and would
    // confirm a question about unsaved changes.
    QTest::keyClick(&closable.wizard, Qt::Key_Escape);
    QVERIFY(!other.isVisible());
}

void WizardDialogBaseTest::removingStagesKeepsTheCurrentOne_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("shown");
    // When the current stage goes, the one before it takes over, or the next one if it was the
    // first. When an earlier stage goes, the current one stays on show and only its index drops,
    // as from 2 to 1 for C.
    QTest::newRow("current middle") << 1 << 1 << QStringList{"A", "C"} << "A";
    QTest::newRow("current first") << 0 << 0 << QStringList{"B", "C"} << "B";
    QTest::newRow("before the current") << 2 << 0 << QStringList{"B", "C"} << "C";
    // Index 3 is just past the last of three stages: the call must change nothing and announce
    // nothing.
    QTest::newRow("invalid index") << 1 << 3 << QStringList{"A", "B", "C"} << "B";
}

void WizardDialogBaseTest::removingStagesKeepsTheCurrentOne()
{
    QFETCH(int, current);
    QFETCH(int, removed);
    QFETCH(QStringList, left);
    QFETCH(QString, shown);
    WizardFixture f(3);
    f.wizard.setCurrentStage(current);
    QSignalSpy updated(f.wizard.meta, &sarvik::client::details::IWizardContainerMeta::stagesUpdated);

    f.wizard.removeStage(removed);

    QCOMPARE(f.stageNames(), left);
    QCOMPARE(f.wizard.getCurrentStage()->getName(), shown);
    QVERIFY(f.wizard.getCurrentStage()->getWizardPage()->isVisibleTo(&f.wizard));
    // The condition is true only for the invalid index, so each real removal must send
    // stagesUpdated at least once.
    QCOMPARE(updated.isEmpty(), removed >= 3);
}

void WizardDialogBaseTest::theOnlyStageStays()
{
    WizardFixture f(1);
    f.wizard.setCurrentStage(0);

    // A wizard never loses its last stage: the request is ignored, and the current index and stage
    // stay valid.
    f.wizard.removeStage(f.wizard.getCurrentStage());

    QCOMPARE(f.wizard.count(), 1);
    QCOMPARE(f.wizard.getCurrentStageIndex(), 0);
    QVERIFY(f.wizard.getCurrentStage());
    // A sole stage counts as the last one, so Finish takes the place of Next; Previous still
    // follows the mask.
    QCOMPARE(shownButtons(f), (QStringList{"previousButton", "discardButton", "finishButton"}));
}

void WizardDialogBaseTest::readOnlyReachesEveryPage()
{
    WizardFixture f(2);
    f.wizard.setCurrentStage(1);
    f.log.clear();

    f.wizard.enableEdit(false);
    // Both pages are told, also A, which is not on show, and each of them exactly once.
    QCOMPARE(f.log, (QStringList{"A:readOnly", "B:readOnly"}));
    QVERIFY(!f.button("finishButton")->isEnabled());

    // A page that joins later must take over the read-only state when it is added, since the
    // switch to read-only has already happened.
    auto page = std::make_shared<TestPage>(QStringLiteral("C"), &f.log, &f.root, nullptr);
    f.wizard.addStage(page, WizardHelper::LastPageButtonMask, QStringLiteral("C"), -1);
    QVERIFY(page->getIsReadOnly());
}

void WizardDialogBaseTest::stageListOffersVisitedStages()
{
    WizardFixture f(3);
    f.wizard.setCurrentStage(0);

    sarvik::client::WizardStageList list(f.stages, nullptr);

    auto* items = list.findChild<QListWidget*>(QStringLiteral("stageList"));
    // All stages are listed, but only those visited can be chosen. Just stage 0 was visited here,
    // so the last entry has no flags at all.
    QCOMPARE(items->count(), 3);
    QCOMPARE(items->item(0)->text(), QStringLiteral("1 - A"));
    QCOMPARE(items->item(0)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(items->item(2)->text(), QStringLiteral("3 - C"));
    QCOMPARE(items->item(2)->flags(), Qt::NoItemFlags);
    QSignalSpy selected(&list, &sarvik::client::WizardStageList::stageSelected);
    items->setCurrentRow(0);
    QCOMPARE(selected.count(), 1);
    // The signal carries the index counted from 0, although the entry's text counts from 1.
    QCOMPARE(selected[0][0].toInt(), 0);
}

// Supplies main with a QApplication, which the widgets need before any of them is created.
QTEST_MAIN(WizardDialogBaseTest)
#include "tst_WizardDialogBase.moc"
