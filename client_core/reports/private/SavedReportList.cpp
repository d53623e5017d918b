/*
 * Shows the saved batch reports as a list with a toolbar and with pin buttons in the rows. The
 * constructor builds the model, and show then connects it to a view, so show comes before anything
 * that needs the toolbar. The ids of changed reports are the shared state: they decide the icon of
 * a row and whether a revert is refused. Callbacks in the model, the view and the buttons hold
 * this object's pointer, so it has to live as long as they can be called.
 */
#include "reports/private/SavedReportList.h"

#include "delegates/ButtonDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "entitymanager/EntityManager.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/columns/EntityFieldColumn.h"
#include "reports/private/SavedReportPins.h"
#include "setup/EntityTable.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterFilter.h"

#include <QIcon>
#include <QItemSelectionModel>
#include <QListView>

namespace sarvik::client {

namespace {

constexpr int UnsavedRow = 1;

// Null for a null entity as well as for one of another type.
std::shared_ptr<db::SavedFilter> asReport(const std::shared_ptr<db::Entity>& entity)
{
    return std::dynamic_pointer_cast<db::SavedFilter>(entity);
}

bool isBatchReport(const std::shared_ptr<db::SavedFilter>& report)
{
    const auto filter = report->getFilter();
    // Without a filter this is an empty value of the getter's own type, so the test below handles
    // both cases; an unset batch flag counts as false.
    const auto general = filter ? filter->getReportGeneral() : decltype(filter->getReportGeneral())();
    return general && general->getIsBatchExport().value_or(false);
}

} // namespace

SavedReportList::SavedReportList(Services services) : services(std::move(services))
{
    // The parameter has the member's name and has been moved from, hence this-> in the whole
    // constructor body.
    QWidget* dialog = this->services.dialog;
    auto* column = new core::EntityFieldColumn(
        QString(), db::SavedFilter::Name,
        core::AbstractFieldColumn::CustomDisplay([this](std::shared_ptr<db::Entity> entity, int role) -> QVariant {
            const auto report = asReport(entity);
            if (!report)
                return {};
            if (role == Qt::DisplayRole)
                return report->getName();
            if (role == Qt::DecorationRole) {
                // An id of 0 or less marks a report not stored yet; it is highlighted like a
                // changed one.
                const bool highlighted = report->getId() <= 0 || changedReportIds.contains(report->getId());
                return QIcon(highlighted ? QStringLiteral(":/images/common-icons/blue-type_hover.png")
                                         : QStringLiteral(":/images/common-icons/blue-type.png"));
            }
            return {};
        }),
        dialog);
    reports = new core::EntityModel(this->services.entityManager, {column}, dialog);
    reports->addAuxItem({tr("(Unsaved report)")}, UnsavedRow);
    reports->setLargeRows(true);
    for (const auto& report :
         this->services.entityManager->getAll<db::SavedFilter>(common::EntityQueryMethod::Current)) {
        // Other kinds of saved filters stay in the entity manager but don't appear in the list.
        if (isBatchReport(report))
            reports->addEntity(report);
    }
}

void SavedReportList::show(QWidget* toolBarFrame, QListView* view, const Commands& commands)
{
    toolBar = SmartToolBar::SmartToolBarFactory(toolBarFrame);
    // Creating is never refused: an empty optional means that the button has no reason to be
    // disabled.
    toolBar->addToolButton(uihelper::Add, tr("New"), commands.create, [] { return std::optional<QString>(); });
    toolBar->addToolButton(uihelper::Delete2, tr("Delete"), commands.remove, commands.removeRefusal);
    toolBar->addToolButton(uihelper::Revert, tr("Revert"), commands.revert, commands.revertRefusal);
    // Has to come before selectionModel() is used below, as setModel gives the view a new
    // selection model.
    view->setModel(reports);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked);
    addRowButtons(view);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, services.dialog,
                     [this, selected = commands.selectionChanged] {
                         // The caller's handler runs first, so that the toolbar is updated after
                         // the caller knows the new selection.
                         selected();
                         toolBar->updateToolBar();
                     });
}

void SavedReportList::updateToolBar()
{
    // Null until show has run, so an earlier call does nothing.
    if (toolBar)
        toolBar->updateToolBar();
}

// Gives the first reason that applies, or nothing when deleting is allowed. A report that is
// automated and may not be edited is refused for the missing access.
std::optional<QString> SavedReportList::deleteRefusal(const SavedFilterPtr& report, bool mayEdit, bool automated)
{
    if (!report)
        return tr("The selected report cannot be deleted");
    if (!mayEdit)
        return tr("No full access to the selected report");
    if (automated)
        return tr("The selected report is used in an automated report");
    return std::nullopt;
}

std::optional<QString> SavedReportList::revertRefusal(const SavedFilterPtr& report) const
{
    if (!report)
        return tr("The selected report cannot be reverted");
    // Tested before the changes, as markChanged never records such a report and it would otherwise
    // be called unchanged.
    if (report->getId() <= 0)
        return tr("Newly created reports cannot be reverted");
    if (!changedReportIds.contains(report->getId()))
        return tr("The selected report has no changes");
    return std::nullopt;
}

void SavedReportList::markChanged(const SavedFilterPtr& report)
{
    // Unstored reports are left out: their ids don't identify a stored state to go back to, and
    // their icon is highlighted anyway.
    if (report->getId() > 0)
        changedReportIds << report->getId();
}

void SavedReportList::forgetChange(const SavedFilterPtr& report)
{
    changedReportIds.remove(report->getId());
}

void SavedReportList::addRowButtons(QListView* view)
{
    QWidget* dialog = services.dialog;
    core::EntityModel* model = reports;
    SavedReportPins& pins = services.pins;
    const auto pinButton = [&](uihelper::Menu icon, bool pinning) {
        auto* button = new core::ButtonDelegateWidget(icon, core::ButtonDelegateWidget::Push, dialog);
        // With pinning true the button shows on an unpinned report, with false on a pinned one, so
        // a report has exactly one of the two. A row without a report has neither.
        button->setVisibilityRule([&pins, model, pinning](const QModelIndex& index) {
            const auto report = asReport(model->getEntity(index));
            return report && pins.isPinned(report) != pinning;
        });
        // The dialog is the context object, so the connection ends with it.
        QObject::connect(button, &core::ButtonDelegateWidget::clicked, dialog,
                         [this, pinning](const QModelIndex& index) { setPinned(index, pinning); });
        return button;
    };
    auto* delegate = new core::WidgetStackerDelegate(
        {{core::WidgetStackerDelegate::Left, {}},
         {core::WidgetStackerDelegate::Right, {pinButton(uihelper::Pin, true), pinButton(uihelper::Unpin, false)}}},
        dialog);
    delegate->setSizeHint(QSize(200, 42));
    view->setItemDelegateForColumn(0, delegate);
    // The buttons live in persistent editors, requested for a row when the model reports it as
    // accessed and not for all rows at once.
    QObject::connect(model, &core::EntityModel::rowAccessed, view, [view, model](QModelIndex parent, int row) {
        uihelper::details::openPersistentEditorLater(view, model->index(row, 0, parent));
    });
}

void SavedReportList::setPinned(const QModelIndex& index, bool pinned)
{
    const auto report = asReport(reports->getEntity(index));
    if (!report)
        return;
    // A pin counts as a change to the report. It is recorded before dataChanged, so that the
    // repainted row already gets the new icon.
    services.pins.setPinned(report->getId(), pinned);
    markChanged(report);
    emit reports->dataChanged(index, index);
    // Needs no null check, because the buttons leading here are made in show after the toolbar.
    toolBar->updateToolBar();
}

void SavedReportList::refreshRow(const SavedFilterPtr& report)
{
    if (!reports)
        return;
    const QModelIndex index = reports->indexOfEntity(report);
    // A report that is not in the list, such as one that isn't a batch report, has no valid index
    // and nothing to repaint.
    if (index.isValid())
        emit reports->dataChanged(index, index);
}

} // namespace sarvik::client
