/*
 * Runs a wizard as a list of stages, each with a page, of which currentStageIndex marks the one
 * shown. Buttons and jumps first consult the current page's checks or hooks, then change pages
 * through setCurrentStage, which keeps page visibility, buttons, visited flags and header in step.
 * A page with an asynchronous validation task is answered later: the task runs under a spinner and
 * its callback continues the step. Finish checks the whole list before finishStep reports the
 * result. The visited flags decide which stages can be jumped to.
 */
#include "wizard/WizardDialogBase.h"

#include "CoreLogging.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "ui/DiscardChangesQuestion.h"
#include "widgets/OverlayWaitingSpinner.h"
#include "wizard/WizardDialogStage.h"
#include "wizard/WizardHeaderWidget.h"
#include "wizard/WizardPageBase.h"
#include "wizard/details/IWizardContainerMeta.h"

#include "ui_WizardDialogBase.h"

#include "qorb/common/AsyncTaskService.h"

#include <QDebug>
#include <QKeyEvent>

#include <algorithm>

namespace sarvik::client {

namespace {

// The event type is checked before the cast, as only key events may be read as QKeyEvent.
// Key_Enter is the one on the keypad.
bool isReturnKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// An empty result, for a missing page or label, makes the message boxes fall back to their general
// text.
QString labelText(const std::shared_ptr<WizardPageBase>& page)
{
    QLabel* label = page ? page->getValidationLabel() : nullptr;
    return label ? label->text() : QString();
}

} // namespace

// Calls made during construction do not reach overrides in a derived class; initialize() repeats
// them once the object is complete.
WizardDialogBase::WizardDialogBase(std::shared_ptr<qorb::common::AsyncTaskService> taskService, QWidget* parent)
    : QWidget(parent), TaskManager(std::move(taskService)), ui(std::make_unique<Ui::WizardDialogBase>())
{
    installEventFilter(this);
    initUi();
    initWizardButtons();
    initWizardStages();
}

WizardDialogBase::~WizardDialogBase()
{
    // Pages a host still holds must not die with the wizard's children.
    for (const auto& stage : stages)
        detachPage(stage);
}

// Safe to repeat for the form and the buttons, which each keep a guard against a second set-up.
// The stage set-up has no such guard and runs again.
void WizardDialogBase::initialize()
{
    initUi();
    initWizardButtons();
    initWizardStages();
}

void WizardDialogBase::initUi()
{
    // The form is built once; a second set-up would duplicate it.
    if (header)
        return;
    ui->setupUi(this);
    const QList<QWidget*> buttons{ui->nextButton, ui->previousButton, ui->discardButton, ui->detailsButton,
                                  ui->finishButton};
    uihelper::setStyleProperty(buttons, "style", QStringLiteral("buttonBox"));
    uihelper::setStyleProperty({ui->nextButton, ui->finishButton}, "highlight", QStringLiteral("default"));
    header = new WizardHeaderWidget(this);
    ui->headerWrapper->layout()->addWidget(header);
    ui->validationLabel->hide();
}

// Connecting twice would run a handler twice per click, so the flag lets this happen once.
void WizardDialogBase::initWizardButtons()
{
    if (buttonsConnected)
        return;
    buttonsConnected = true;
    const std::pair<WizardHelper::WizardButton, std::function<void()>> handlers[] = {
        {WizardHelper::Next, [this] { onNextButtonClicked(); }},
        {WizardHelper::Previous, [this] { onPreviousButtonClicked(); }},
        {WizardHelper::Discard,
         [this] {
             qCDebug(lcPorvaneCore) << "-";
             onDiscardButtonClicked();
         }},
        {WizardHelper::Details, [this] { onDetailsButtonClicked(); }},
        {WizardHelper::Finish, [this] { onFinishButtonClicked(); }},
    };
    for (const auto& [bit, handler] : handlers) {
        if (QPushButton* button = getButtonWidget(bit)) {
            connect(button, &QPushButton::clicked, this, handler);
            // A focused button gets its key events directly, so the wizard must filter them there
            // to keep Return from reaching it.
            button->installEventFilter(this);
        }
    }
}

// Adds no stages here; a wizard without stages has no current stage or page.
void WizardDialogBase::initWizardStages() {}

QPushButton* WizardDialogBase::getButtonWidget(WizardHelper::WizardButton button)
{
    switch (button) {
    case WizardHelper::Next:
        return ui->nextButton;
    case WizardHelper::Previous:
        return ui->previousButton;
    case WizardHelper::Discard:
        return ui->discardButton;
    case WizardHelper::Details:
        return ui->detailsButton;
    case WizardHelper::Finish:
        return ui->finishButton;
    }
    return nullptr;
}

// Adds a stage at the position, or at the end when the position is negative or not below the
// count. With 3 stages, 1 inserts before the second, while -1 and 3 append. The page must not be
// null. It stays hidden until setCurrentStage shows it.
std::shared_ptr<WizardDialogStage> WizardDialogBase::addStage(std::shared_ptr<WizardPageBase> page, int buttonMask,
                                                              QString name, int position)
{
    Q_ASSERT(page);
    auto stage = std::make_shared<WizardDialogStage>(buttonMask, page, std::move(name), nullptr);
    if (position < 0 || position >= count())
        stages.append(stage);
    else
        stages.insert(position, stage);
    // A page added after setAsReadOnly must still get the mode, which is otherwise passed only to
    // the pages present at that call.
    page->setIsReadOnly(readOnly);
    // The layout gives the page a Qt parent beside its shared owners; detachPage undoes this
    // before the parent can delete it.
    ui->contentWrapper->layout()->addWidget(page.get());
    page->hide();
    connect(stage.get(), SIGNAL(nameChanged()), header, SLOT(update()));
    emit meta->stagesUpdated();
    return stage;
}

// Removes a stage and keeps currentStageIndex on the stage shown. An invalid index or the only
// stage is refused.
void WizardDialogBase::removeStage(int index)
{
    if (!isValidStageIndex(index)) {
        qCDebug(lcPorvaneCore) << "Tried to remove an invalid stage index";
        return;
    }
    // There would be nothing left to show.
    if (count() == 1) {
        qCDebug(lcPorvaneCore) << "Tried to remove the only stage of a wizard";
        return;
    }
    // The wizard moves off the stage while it is still in the list, so its page is hidden and told
    // of the leave as usual. Removing current stage 0 of 3 shows stage 1, which the decrement
    // below then renumbers to 0. Removing current stage 2 shows stage 1, and no decrement is
    // needed.
    if (index == currentStageIndex)
        setCurrentStage(index == 0 ? 1 : index - 1);
    const auto removed = stages.takeAt(index);
    if (index < currentStageIndex)
        --currentStageIndex;
    detachPage(removed);
    emit meta->stagesUpdated();
}

// A stage that is not in the list gives index -1, which the other overload refuses.
void WizardDialogBase::removeStage(std::shared_ptr<WizardDialogStage> stage)
{
    removeStage(getStageIndex(stage));
}

// Without a parent the page lives on only through its shared pointers. It is hidden first, since a
// widget without a parent is a window of its own.
void WizardDialogBase::detachPage(const std::shared_ptr<WizardDialogStage>& stage)
{
    if (const auto page = stage->getWizardPage()) {
        page->hide();
        page->setParent(nullptr);
    }
}

// A yes is remembered, so closing by another route does not ask again; after a no the next attempt
// asks anew. A read-only wizard has no changes to lose and never asks.
bool WizardDialogBase::shouldClose()
{
    if (readOnly || closeConfirmed)
        return true;
    closeConfirmed = DiscardChangesQuestion::confirm(this, tr("Closing wizard"));
    return closeConfirmed;
}

int WizardDialogBase::count() const
{
    return stages.size();
}

int WizardDialogBase::getStageCount() const
{
    return count();
}

// The index must be valid. Where asserts are compiled out, value() yields a null pointer for a bad
// index.
std::shared_ptr<WizardDialogStage> WizardDialogBase::getStage(int index) const
{
    Q_ASSERT(isValidStageIndex(index));
    return stages.value(index);
}

int WizardDialogBase::getStageIndex(std::shared_ptr<WizardDialogStage> stage) const
{
    return stages.indexOf(stage);
}

QString WizardDialogBase::getStageName(int index)
{
    const auto stage = getStage(index);
    return stage ? stage->getName() : QString();
}

std::shared_ptr<WizardDialogStage> WizardDialogBase::getCurrentStage() const
{
    return isValidStageIndex(currentStageIndex) ? stages[currentStageIndex] : nullptr;
}

int WizardDialogBase::getCurrentStageIndex() const
{
    return currentStageIndex;
}

bool WizardDialogBase::isValidStageIndex(int index) const
{
    return index >= 0 && index < count();
}

std::shared_ptr<WizardPageBase> WizardDialogBase::currentPage() const
{
    const auto stage = getCurrentStage();
    return stage ? stage->getWizardPage() : nullptr;
}

// The one place that changes the shown page. The old page is hidden and told before the index
// moves, because currentPage() is looked up through that index. The new page's onPageEnter comes
// last, when buttons, visited flag and header already match it.
void WizardDialogBase::setCurrentStage(int index)
{
    Q_ASSERT(isValidStageIndex(index));
    if (!isValidStageIndex(index))
        return;
    if (const auto page = currentPage()) {
        page->hide();
        page->onPageLeave();
    }
    currentStageIndex = index;
    applyButtonMask();
    const auto stage = stages[index];
    const auto page = stage->getWizardPage();
    if (page)
        page->show();
    stage->setIsVisited(true);
    scrollHeaderTo(index);
    emit meta->stagesUpdated();
    if (page)
        page->onPageEnter();
}

// Moves the header's window of drawn stages towards a stage outside it, with some neighbours where
// possible. first and last are local counts of the steps asked for, not read back from the header.
// With 8 stages, 0 to 3 visible and index 5, last runs from 3 to 7 in four steps. With 4 to 7
// visible and index 1, first runs from 4 down to 1 in three.
void WizardDialogBase::scrollHeaderTo(int index)
{
    const QList<int> visible = header->getVisibleStages();
    if (visible.contains(index) || visible.isEmpty())
        return;
    int last = *std::max_element(visible.begin(), visible.end());
    int first = *std::min_element(visible.begin(), visible.end());
    while (index >= last - 2 && last < count() - 1) {
        header->increaseStageDrawIndex();
        ++last;
    }
    while (first + 2 >= index && first > 1) {
        header->decreaseStageDrawIndex();
        --first;
    }
    header->update();
}

void WizardDialogBase::applyButtonMask()
{
    const auto stage = getCurrentStage();
    if (!stage)
        return;
    int mask = stage->getButtonMask();
    // The last stage always offers Finish instead of Next.
    if (currentStageIndex == count() - 1)
        mask = (mask & ~WizardHelper::Next) | WizardHelper::Finish;
    // Each button is set both ways, so nothing carries over from the previous stage's mask.
    for (const WizardHelper::WizardButton bit : WizardHelper::allButtons) {
        if (QPushButton* button = getButtonWidget(bit))
            button->setVisible(mask & bit);
    }
    // Comes after the loop, which may just have shown Finish for the last stage.
    if (readOnly)
        ui->finishButton->hide();
}

QWidget* WizardDialogBase::widget()
{
    return this;
}

// A stage can be reached only when all stages before it were visited. With stages 0 and 1 of 4
// visited, 2 is allowed and 3 is not. The final test therefore matters for stage 0, which must
// have been visited itself.
bool WizardDialogBase::canJumpToStage(int index, bool checkValidation)
{
    // Errors never block going back.
    if (checkValidation && index > currentStageIndex) {
        const auto page = currentPage();
        if (page && page->hasValidationErrors())
            return false;
    }
    for (int i = 0; i < qMin(index, count()); ++i) {
        if (!stages[i]->getIsVisited())
            return false;
    }
    if (!isValidStageIndex(index))
        return false;
    return stages[index]->getIsVisited() || (index > 0 && stages[index - 1]->getIsVisited());
}

void WizardDialogBase::jumpToStage(int index)
{
    // The operator is there already: nothing to check again.
    if (index == currentStageIndex || !canJumpToStage(index, true))
        return;
    const auto page = currentPage();
    if (page && page->getAsyncValidationTask()) {
        // The jump waits for the answer; an invalid one leaves the current stage in place.
        runValidation(page->getAsyncValidationTask(), [this, index](bool valid) {
            if (valid)
                setCurrentStage(index);
        });
        return;
    }
    setCurrentStage(index);
}

void WizardDialogBase::allowJumpToStage(int index)
{
    if (isValidStageIndex(index))
        stages[index]->setIsVisited(true);
}

void WizardDialogBase::allowJumpToAllStages()
{
    for (const auto& stage : stages)
        stage->setIsVisited(true);
    header->setIsEditMode(true);
}

// Clears the visited flags from the given stage on; a negative start counts as 0. With 4 visited
// stages and from 2, stage 2 can still be reached, as stage 1 was visited, but stage 3 cannot
// until stage 2 is visited again.
void WizardDialogBase::forbidJumpToStagesFrom(int from)
{
    for (int i = qMax(0, from); i < count(); ++i)
        stages[i]->setIsVisited(false);
}

bool WizardDialogBase::getEditMode() const
{
    return header->getIsEditMode();
}

void WizardDialogBase::setEditMode(bool editMode)
{
    header->setIsEditMode(editMode);
}

bool WizardDialogBase::isReadOnly() const
{
    return readOnly;
}

void WizardDialogBase::setAsReadOnly(bool value)
{
    readOnly = value;
    for (const auto& stage : stages) {
        if (const auto page = stage->getWizardPage())
            page->setIsReadOnly(value);
    }
}

// Disabling also makes the wizard read-only, so closing it no longer asks about changes.
void WizardDialogBase::enableEdit(bool enable)
{
    ui->finishButton->setEnabled(enable);
    setAsReadOnly(!enable);
}

// Makes finishStep ask about the side effects before it completes.
void WizardDialogBase::onDoorRoleChanged()
{
    doorRoleChanged = true;
}

// A host's label, once set, takes the place of the form's own; setting null brings the own one
// back.
QLabel* WizardDialogBase::getValidationLabel()
{
    return externalValidationLabel ? externalValidationLabel : ui->validationLabel;
}

QLabel* WizardDialogBase::getHostValidationLabel()
{
    return getValidationLabel();
}

void WizardDialogBase::setExternalValidationLabel(QLabel* label)
{
    externalValidationLabel = label;
}

void WizardDialogBase::setAccepting(const std::function<bool()>& value)
{
    accepting = value;
}

void WizardDialogBase::setCustomOnFinished(std::function<void()> onFinished)
{
    customOnFinished = std::move(onFinished);
}

void WizardDialogBase::setFinishedButtonLable(const QString& text)
{
    ui->finishButton->setText(text);
}

void WizardDialogBase::setHeaderStageMinWidth(int width)
{
    header->setStageMinWidth(width);
}

void WizardDialogBase::setSpinnerHolder(QWidget* holder)
{
    spinnerHolder = holder;
}

void WizardDialogBase::disableCloseByEscape()
{
    closeByEscape = false;
}

void WizardDialogBase::onNextButtonClicked()
{
    const auto page = currentPage();
    if (page && page->getAsyncValidationTask()) {
        // The quick checks come first, so the task is started only for a page that passes them.
        if (page->hasValidationErrors())
            return;
        runValidation(page->getAsyncValidationTask(), [this](bool valid) {
            if (valid)
                goNext();
        });
        return;
    }
    if (!page || !page->hasValidationErrors())
        goNext();
    else
        initNextValidationErrorMessageBox(labelText(page));
}

void WizardDialogBase::goNext()
{
    if (!isValidStageIndex(currentStageIndex + 1))
        return;
    // Held across the switch, so the post hook goes to the page being left and not to the new one.
    // The pre hook can veto the step.
    const auto page = currentPage();
    if (page && !page->preNextOperations())
        return;
    setCurrentStage(currentStageIndex + 1);
    if (page)
        page->postNextOperations();
}

void WizardDialogBase::onPreviousButtonClicked()
{
    // The stage's own guard is asked before the page's hook, and either can stop the step.
    const auto stage = getCurrentStage();
    if (stage && stage->backGuard && !stage->backGuard())
        return;
    if (!isValidStageIndex(currentStageIndex - 1))
        return;
    const auto page = currentPage();
    if (page && !page->prePreviousOperations())
        return;
    setCurrentStage(currentStageIndex - 1);
    if (!header->getVisibleStages().contains(currentStageIndex)) {
        header->decreaseStageDrawIndex();
        header->update();
    }
    if (page)
        page->postPreviousOperations();
}

// The page hook can still veto after the user has agreed. The page is held so that its post hook
// can run after the rejected signal's direct receivers.
void WizardDialogBase::onDiscardButtonClicked()
{
    if (!shouldClose())
        return;
    const auto page = currentPage();
    if (page && !page->preDiscardOperations())
        return;
    closeConfirmed = true;
    emit rejected();
    if (page)
        page->postDiscardOperations();
}

void WizardDialogBase::onDetailsButtonClicked()
{
    const auto page = currentPage();
    if (page && page->preDetailsOperations())
        page->postDetailsOperations();
}

// Checks go from cheap to slow: the current page's hook, the accepting function, each stage's
// visited flag and errors, then the asynchronous tasks together. The first stage to fail the loop
// ends the attempt and the wizard tries to jump there.
void WizardDialogBase::onFinishButtonClicked()
{
    uihelper::finishFocusedEdit(this);
    const auto page = currentPage();
    if (page && !page->preFinishOperations())
        return;
    if (!accepting())
        return;
    for (int i = 0; i < count(); ++i) {
        const auto stagePage = stages[i]->getWizardPage();
        if (!stages[i]->getIsVisited()) {
            ModalMessageBox::exec({QMessageBox::Warning, this, tr("Validation error"),
                                   tr("There are unfinished pages, please fill those settings to continue.")
                                       + QLatin1Char(' ') + tr("Click 'Ok' to jump to the problem."),
                                   QMessageBox::Ok, QMessageBox::NoButton});
            jumpToStage(i);
            return;
        }
        if (stagePage && stagePage->hasValidationErrors()) {
            initValidationErrorMessageBox(labelText(stagePage), i);
            return;
        }
    }

    // The last failing page wins.
    struct Outcome
    {
        bool failed = false;
        int stageIndex = -1;
    };
    // Shared with the callbacks, which run after this method has returned. stageIndex means
    // something only once failed is set.
    const auto outcome = std::make_shared<Outcome>();
    QList<std::shared_ptr<qorb::common::AsyncTask>> tasks;
    for (int i = 0; i < count(); ++i) {
        const auto stagePage = stages[i]->getWizardPage();
        if (!stagePage || !stagePage->getAsyncValidationTask())
            continue;
        const auto task = stagePage->getAsyncValidationTask();
        task->onFinished(
            [outcome, i](bool valid) {
                if (!valid)
                    *outcome = {true, i};
            },
            true);
        // A check that failed, timed out or was cancelled never passes.
        task->AsyncTask::onEnded(
            [outcome, i](std::shared_ptr<qorb::common::AsyncTask>, bool answered) {
                if (!answered)
                    *outcome = {true, i};
            },
            true);
        tasks.append(task);
    }
    if (tasks.isEmpty()) {
        finishStep(page);
        return;
    }
    // The tasks run as one, and the result is judged from the outcome once the combined task has
    // ended.
    const auto combined = getTaskService()->createParallel(tasks);
    // The page is not kept alive by an undelivered answer.
    std::weak_ptr<WizardPageBase> weakPage = page;
    combined->onEnded(this, [this, outcome, weakPage](std::shared_ptr<qorb::common::AsyncTask>, bool) {
        if (outcome->failed)
            initValidationErrorMessageBox(labelText(getStage(outcome->stageIndex)->getWizardPage()),
                                          outcome->stageIndex);
        else
            finishStep(weakPage.lock());
    });
    runUnderOverlay(combined);
}

// A no leaves doorRoleChanged set, so the next attempt asks again. A custom handler replaces the
// accepted signal and the clearing of the flag. The page may be null, in which case only its post
// hook is skipped.
void WizardDialogBase::finishStep(const std::shared_ptr<WizardPageBase>& page)
{
    // Asked before the flag is cleared, also after asynchronous validation.
    if (doorRoleChanged) {
        const auto answer = ModalMessageBox::exec(
            {QMessageBox::Question, this, tr("Side effects of zone configuration"),
             tr("Changing the zone configuration on a reader will clear the reader's current settings, such as "
                "privileges or activity codes. Do you want to continue?"),
             QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton});
        if (answer != QMessageBox::Yes)
            return;
    }
    if (customOnFinished) {
        customOnFinished();
    } else {
        doorRoleChanged = false;
        emit accepted();
    }
    if (page)
        page->postFinishOperations();
}

void WizardDialogBase::runValidation(std::shared_ptr<qorb::common::AsyncFunction<bool>> task,
                                     std::function<void(bool)> then)
{
    // The callback is attached before the task is started, so its answer cannot come too early.
    task->onFinished(this, std::move(then));
    runUnderOverlay(task);
}

// Covers the spinner holder, or the whole wizard if none is set, and then starts the task.
// Handlers must be attached before this call.
void WizardDialogBase::runUnderOverlay(const std::shared_ptr<qorb::common::AsyncTask>& task)
{
    task->addMaintainedObject(
        makeOverlaySpinnerOn(spinnerHolder ? spinnerHolder : this, true, tr("Please wait..."), false), false);
    task->runManaged(this);
}

void WizardDialogBase::initNextValidationErrorMessageBox(QString message)
{
    if (message.isEmpty())
        message = tr("There are validation errors on this page. Please review your changes");
    ModalMessageBox::exec(
        {QMessageBox::Warning, this, tr("Validation error"), message, QMessageBox::Ok, QMessageBox::NoButton});
}

// The jump follows once the box is closed and obeys the usual rules of jumpToStage, so it can be
// refused, for example when the target lies ahead and the current page has errors. Without a stage
// index nothing is shown.
void WizardDialogBase::initValidationErrorMessageBox(QString message, std::optional<int> stageIndex)
{
    if (!stageIndex)
        return;
    if (message.isEmpty())
        message = tr("There are validation errors on one or more pages. Please review your changes.");
    message += QLatin1Char(' ') + tr("Click 'Ok' to jump to the problem.");
    ModalMessageBox::exec(
        {QMessageBox::Warning, this, tr("Validation error"), message, QMessageBox::Ok, QMessageBox::NoButton});
    jumpToStage(*stageIndex);
}

bool WizardDialogBase::eventFilter(QObject* watched, QEvent* event)
{
    // Return and Enter never press a button nor reach the host dialog.
    if (isReturnKey(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void WizardDialogBase::keyPressEvent(QKeyEvent* event)
{
    // Leaves the event accepted, so it does not travel on to the parent.
    if (isReturnKey(event))
        return;
    if (event->key() == Qt::Key_Escape) {
        // Ignored by QWidget, so the host dialog receives it and closes.
        if (closeByEscape && shouldClose())
            QWidget::keyPressEvent(event);
        else
            event->accept();
        // Escape is fully dealt with above. With closeByEscape off the question is not even asked,
        // and accepting the event keeps it from the host.
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace sarvik::client
