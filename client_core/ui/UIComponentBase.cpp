/*
 * Turns the failures of a component's load, save and lock tasks into message boxes, log lines and
 * an error label, and names the components whose unsaved changes go when the program ends. The
 * changed flag and the unstored save are kept in the ComponentLifecycle, reached here through a
 * plain pointer that is null for a component made with the main window alone. Components that hold
 * one another are not linked directly: the code walks the widget tree and casts each widget to
 * UIComponentBase. The two concerns meet in namedAsDiscarded: once it is set, a failing save is
 * still logged but no longer shown to the operator.
 */
#include "ui/UIComponentBase.h"

#include "CoreLogging.h"
#include "helpers/uihelper.h"
#include "text/TypeNameOf.h"
#include "text/AsyncMessageBox.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/IClientHookRegistry.h"
#include "session/IFilterCacheClientService.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"
#include "session/SessionServiceBundle.h"
#include "ui/ComponentLifecycle.h"
#include "ui/DiscardedAtTheEnd.h"
#include "validation/ValidatedBase.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "qorb/common/AbstractTaskManager.h"
#include "qorb/common/AsyncTask.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/ResourceLockedException.h"
#include "sarvik/db/CheckedItem.h"
#include "sarvik/db/CheckedItemArray.h"

#include <QApplication>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <optional>
#include <stdexcept>
#include <utility>

namespace sarvik::client {

namespace {

// Who holds the locks a call was refused for.
QString beingEdited(const QStringList& holders)
{
    return QCoreApplication::translate("UIComponentBase", "The record is being edited by %1.")
        .arg(holders.join(QStringLiteral(", ")));
}

// The reason of an access refusal, which is no API error: one of the
// authorization check's three texts, translated.
std::optional<QString> refusalReason(const std::exception_ptr& error)
{
    using sarvik::common::AccessDeniedException;
    try {
        // Rethrowing is the way to learn the type behind an exception_ptr, but rethrowing a null
        // one is undefined, so a task without a stored exception skips to the nullopt below.
        if (error)
            std::rethrow_exception(error);
    } catch (const AccessDeniedException& refusal) {
        const QByteArray text(refusal.what());
        if (text == AccessDeniedException::AccessDenied)
            return QCoreApplication::translate("UIComponentBase", "Access denied");
        if (text == AccessDeniedException::AuthenticationRequired)
            return QCoreApplication::translate("UIComponentBase", "Authentication required");
        if (text == AccessDeniedException::UnableToAuthorize)
            return QCoreApplication::translate("UIComponentBase", "Unable to authorize");
        // A refusal with some other text is passed on as it stands, untranslated, rather than
        // dropped.
        return QString::fromUtf8(text);
    } catch (...) {
    }
    return std::nullopt;
}

// Why the call failed, where the server said: the API error's message, the
// code left out; for another operator's lock who edits the record; for an
// access refusal why.
std::optional<QString> reasonOf(const std::exception_ptr& error)
{
    // The first match wins: a lock held by another operator is told by its holders even if the
    // same error could also be read as an API error.
    if (const auto holders = sarvik::common::ResourceLockedException::holdersOf(error))
        return beingEdited(*holders);
    if (const auto apiError = sarvik::common::APIException::extractFromExceptionPtr(error))
        return apiError->second;
    return refusalReason(error);
}

// For places that must print something: an error that reasonOf cannot explain gets a fixed text.
// withFailureReason uses reasonOf directly instead, so that it can leave the reason out.
QString failureReason(const std::exception_ptr& error)
{
    return reasonOf(error).value_or(QStringLiteral("Cannot extract exception"));
}

// Made to be appended to a sentence: the reason "Access denied" gives " (Access denied)", with the
// leading space included.
QString failureSuffix(const std::exception_ptr& error)
{
    return QStringLiteral(" (") + failureReason(error) + QStringLiteral(")");
}

bool isResourceNotAvailable(int code)
{
    return code == sarvik::common::APIException::ResourceNotAvailable.first;
}

// Those a widget holds first, so that a host learns whether one of them was named.
bool logChangesDiscardedWithin(QWidget& widget)
{
    bool named = false;
    for (QWidget* child : widget.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        named = logChangesDiscardedWithin(*child) || named;
    auto* component = dynamic_cast<UIComponentBase*>(&widget);
    return (component && component->logChangesDiscardedByEnd(named)) || named;
}

void showCritical(const QString& title, const QString& text)
{
    AsyncMessageBox::Request request{QMessageBox::Critical, nullptr, title, text};
    request.textFormat = Qt::PlainText; // a reason may carry stored names
    // Shown without a parent and with an empty callback: nothing here waits for the box to be
    // closed.
    AsyncMessageBox::show(request, {});
}

} // namespace

const QString UIComponentBase::ImmediateUploadSettingsKey = QStringLiteral("ImmediateUpload");

UIComponentBase::UIComponentBase(const std::shared_ptr<core::SessionServiceBundle>& session,
                                 ComponentLifecycle& lifecycle, ValidatedBase* validated)
    : mainWindow(session->mainWindow()), filterCacheClientService(session->filterCacheClientService()),
      authContext(session->authContext()), adminPreferenceCache(session->adminPreferenceCache()),
      settingsCache(session->settingsCache()), hookRegistry(session->hookRegistry()), componentLifecycle(&lifecycle),
      validated(validated)
{
}

// Sets nothing but the main window. The service pointers, the lifecycle and the validated part
// stay null, which is why logChangesDiscardedByEnd, ofItsHost and the widget walks test
// componentLifecycle before using it.
UIComponentBase::UIComponentBase(std::shared_ptr<core::IMainWindow> mainWindow) : mainWindow(std::move(mainWindow)) {}

// A copy points to the same lifecycle and validated part as its source and takes over
// namedAsDiscarded; it does not get a changed flag of its own.
UIComponentBase::UIComponentBase(const UIComponentBase&) = default;

UIComponentBase& UIComponentBase::operator=(const UIComponentBase&) = default;

UIComponentBase::~UIComponentBase() = default;

bool UIComponentBase::hasChanges() const
{
    return componentLifecycle->hasChanges();
}

bool UIComponentBase::hasInvalidChanges()
{
    // The validation is asked last, so an unchanged component is never reported invalid, whatever
    // its fields hold.
    return hasChanges() && validated && validated->hasValidationErrors();
}

void UIComponentBase::notifyChanged()
{
    componentLifecycle->setChanged(true, changeTrackerSignalObject());
}

void UIComponentBase::clearChanged()
{
    componentLifecycle->setChanged(false, changeTrackerSignalObject());
}

bool UIComponentBase::logChangesDiscardedByEnd(bool hostedNamed)
{
    // Before it is built a component holds nothing the operator did.
    if (!componentLifecycle || !componentLifecycle->isBuilt() || namedAsDiscarded)
        return false;
    const TaskPtr& ownSave = componentLifecycle->unstoredSave();
    // hasChanges is virtual and may count more than the component's own flag. An unstored save is
    // enough by itself, even when the flag is already down.
    if (!hasChanges() && !ownSave)
        return false;
    // Here the lifecycle's own flag decides, not the virtual hasChanges. Example: a page whose
    // override answers yes for a changed tab, while its own flag is false, stays silent once that
    // tab has been named.
    if (hostedNamed && !componentLifecycle->hasChanges())
        return false;
    // Set before the outcome is known, so that a second pass returns early and reportSaveFailure
    // shows no box for a save that fails from now on.
    namedAsDiscarded = true;
    // The component's own save takes precedence over one of a host. With neither, the task handed
    // over is null and the changes have no save to wait for.
    DiscardedAtTheEnd::nameOutcome(ownSave ? ownSave : hostsSaveInFlight(), describedForLog());
    return true;
}

UIComponentBase::TaskPtr UIComponentBase::hostsSaveInFlight() const
{
    // Starts at the parent, so the component's own save is not found here. A host without a
    // lifecycle, without a save or with one that has ended is passed over and the search goes on
    // outwards; the nearest save that has not ended is returned.
    for (QWidget* widget = componentLifecycle->ownerWidget().parentWidget(); widget; widget = widget->parentWidget()) {
        const auto* host = dynamic_cast<const UIComponentBase*>(widget);
        const TaskPtr save = host && host->componentLifecycle ? host->componentLifecycle->unstoredSave() : nullptr;
        if (save && !save->isEnded())
            return save;
    }
    return nullptr;
}

void UIComponentBase::logChangesDiscardedByEndWithin(QWidget& window)
{
    uihelper::finishFocusedEdit(&window);
    logChangesDiscardedWithin(window);
}

QList<QPair<UIComponentBase::TaskPtr, QString>> UIComponentBase::savesRunningWithin(QWidget& window)
{
    QList<QPair<TaskPtr, QString>> saves;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren returns descendants at any depth but not the window itself, which may be a
    // component with a save too.
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        const auto* component = dynamic_cast<const UIComponentBase*>(widget);
        const ComponentLifecycle* lifecycle = component ? component->componentLifecycle : nullptr;
        // unstoredSave can also hold a save that has ended, so its presence alone does not mean
        // that there is something to wait for.
        if (lifecycle && lifecycle->unstoredSave() && lifecycle->unstoredSave()->isRunning())
            saves.append({lifecycle->unstoredSave(), component->describedForLog()});
    }
    return saves;
}

QString UIComponentBase::describedForLog() const
{
    return QString::fromStdString(typeNameOf(interfaceType()));
}

QString UIComponentBase::ofItsHost() const
{
    if (!componentLifecycle)
        return QString();
    // Stops at the nearest component: for a tab in a panel in a page, where all three are
    // components, the panel is named and not the page.
    for (QWidget* widget = componentLifecycle->ownerWidget().parentWidget(); widget; widget = widget->parentWidget()) {
        if (const auto* host = dynamic_cast<const UIComponentBase*>(widget))
            return QStringLiteral(" of ") + host->describedForLog();
    }
    return QString();
}

QWidget* UIComponentBase::uiComponentWidget()
{
    return &componentLifecycle->ownerWidget();
}

bool UIComponentBase::deleteAfterError() const
{
    return false;
}

void UIComponentBase::focusWindow()
{
    QWidget* widget = uiComponentWidget();
    // The window is activated first because a widget in an inactive window does not receive the
    // keyboard focus until that window becomes active.
    QApplication::setActiveWindow(widget);
    widget->setFocus(Qt::OtherFocusReason);
}

void UIComponentBase::handleLoadDataFailure(TaskPtr task)
{
    const std::exception_ptr error = task->getStoredException();
    const auto apiError = sarvik::common::APIException::extractFromExceptionPtr(error);
    // An unavailable resource is told with a shorter message and leaves the component's widget
    // without the error label; any other failure gets both the reason and the label.
    if (apiError && isResourceNotAvailable(apiError->first)) {
        showCritical(QCoreApplication::translate("UIComponentBase", "Error during loading data"),
                     QStringLiteral("Server is not available."));
    } else {
        showCritical(QCoreApplication::translate("UIComponentBase", "Error during loading data"),
                     QCoreApplication::translate("UIComponentBase",
                                                 "Error occurred during loading data required to show this component.")
                         + failureSuffix(error));
        // A component laid out already keeps its layout: a second one would not take, and the label would be lost.
        QWidget* widget = uiComponentWidget();
        QLayout* layout = widget->layout() ? widget->layout() : new QVBoxLayout(widget);
        auto* label = new QLabel(QCoreApplication::translate("UIComponentBase", "Error loading component"));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("font-size: 20pt"));
        layout->addWidget(label);
    }
    // Done on both paths: a main window whose updates stayed off would not repaint.
    mainWindow->mainWindowWidget()->setUpdatesEnabled(true);
    if (deleteAfterError())
        uiComponentWidget()->deleteLater();
}

QString UIComponentBase::withFailureReason(const QString& text, const TaskPtr& failed)
{
    // Without a known reason the text is returned unchanged, with no empty line after it.
    const auto reason = reasonOf(failed->getStoredException());
    return reason ? text + QStringLiteral("\n") + *reason : text;
}

void UIComponentBase::handleSaveDataFailure(TaskPtr task)
{
    showCritical(QCoreApplication::translate("UIComponentBase", "Error during saving"),
                 QCoreApplication::translate("UIComponentBase", "Error occurred during saving changes.")
                     + failureSuffix(task->getStoredException()));
    // A page action the main window has deferred is cancelled with the failed save. The changed
    // flag is not touched, so the changes still count as unsaved.
    mainWindow->cancelDeferredPageAction();
}

std::function<void(UIComponentBase::TaskPtr)> UIComponentBase::onFailedLockHandler()
{
    // The handler captures nothing, so it does not depend on the component still being alive when
    // the lock request fails.
    return [](TaskPtr task) {
        const auto apiError =
            sarvik::common::APIException::extractFromExceptionPtrWithDetails(task->getStoredException());
        // Other failures of the lock request pass without a message from this handler.
        if (!apiError || !isResourceNotAvailable(apiError->first))
            return;
        // The details name the operators holding the locks, ';'-separated.
        const QStringList holders = apiError->second.second.split(QLatin1Char(';'));
        ModalMessageBox::Request request{
            QMessageBox::Critical,
            nullptr,
            QCoreApplication::translate("UIComponentBase", "Resource not available"),
            QCoreApplication::translate(
                "UIComponentBase",
                "Some required resources are not available right now.\nPlease try again later.\n"
                "Editing administrators are: ")
                + holders.join(QStringLiteral(", ")),
            QMessageBox::Ok,
            QMessageBox::NoButton};
        request.textFormat = Qt::PlainText; // the holders' names are stored text
        AsyncMessageBox::show(request, {});
    };
}

void UIComponentBase::reportLoadFailure(const TaskPtr& task)
{
    task->onFailed(uiComponentWidget(), [this](TaskPtr failed) { handleLoadDataFailure(failed); });
}

void UIComponentBase::reportSaveFailure(const TaskPtr& task)
{
    // The end names what a save it left running fails to store: nobody is there to be told.
    task->onFailed(uiComponentWidget(), [this](TaskPtr failed) {
        qCWarning(lcPorvaneCore).noquote() << QStringLiteral("The save of %1 failed: %2")
                                                  .arg(describedForLog(), failureReason(failed->getStoredException()));
        if (!namedAsDiscarded)
            handleSaveDataFailure(failed);
    });
}

// Returns the task it was given, so that the check can stand inside an expression; a null task
// throws with the given text instead of failing later at its first use.
UIComponentBase::TaskPtr UIComponentBase::requireTask(TaskPtr task, const char* what)
{
    if (!task)
        throw std::runtime_error(what);
    return task;
}

void UIComponentBase::runManaged(qorb::common::AbstractTaskManager& manager, const TaskPtr& task,
                                 QWidget* overlayTarget, qorb::common::ManagedTaskBehaviour behaviour) const
{
    const QString text = QCoreApplication::translate("sarvik::client::UIComponentBase", "Please wait...");
    // The overlay is handed to the task before the start, so it covers the target from the
    // beginning and needs no removal here.
    task->addMaintainedObject(overlayTarget ? makeOverlaySpinnerOn(overlayTarget, true, text, false)
                                            : makeOverlaySpinnerOnMainWindow(*mainWindow, true, text, false),
                              false);
    // Registration comes before the start: a task that ended at once would otherwise be added to
    // the manager after its end.
    manager.addManagedTaskBase(task, true, behaviour);
    task->runUnmanaged();
}

sarvik::db::CheckedItemArray UIComponentBase::selectedRowsToArray(const QItemSelectionModel& selection)
{
    QList<sarvik::db::CheckedItem> items;
    // Lists a row when all its columns are selected. What is stored is the row number and not a
    // record id: rows 2 and 5 give two items with the aux data 2 and 5, which fit a model only
    // while its order is the same.
    for (const QModelIndex& index : selection.selectedRows(0)) {
        sarvik::db::CheckedItem item(0);
        item.setIsEntity(false);
        item.setAuxData(index.row());
        items.append(item);
    }
    sarvik::db::CheckedItemArray rows(0);
    rows.setItems(items);
    return rows;
}

void UIComponentBase::selectRowsFromArray(QItemSelectionModel& selection, const sarvik::db::CheckedItemArray& rows)
{
    const QAbstractItemModel* model = selection.model();
    const auto items = rows.getItems();
    if (items.isNull())
        return;
    // One selection: with Current, each select would replace the last.
    QItemSelection rowSelection;
    for (const sarvik::db::CheckedItem& item : items.toList()) {
        // Items that stand for an entity or carry no row number did not come from
        // selectedRowsToArray and are skipped.
        if (item.getIsEntity() || !item.getAuxData())
            continue;
        // A row the model no longer has normally yields an invalid index, and the selection
        // ignores such a range.
        const QModelIndex index = model->index(*item.getAuxData(), 0);
        rowSelection.select(index, index);
    }
    // The items name column 0 alone; the Rows flag widens each of them to its whole row.
    selection.select(rowSelection,
                     QItemSelectionModel::Select | QItemSelectionModel::Current | QItemSelectionModel::Rows);
}

} // namespace sarvik::client
