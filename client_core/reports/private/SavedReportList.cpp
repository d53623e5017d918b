#include "reports/private/SavedReportList.h"

#include "ui_ReportDialog.h"

#include "delegates/ButtonDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "entitymanager/EntityManager.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/columns/EntityFieldColumn.h"
#include "reports/ReportDialog.h"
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

std::shared_ptr<db::SavedFilter> asReport(const std::shared_ptr<db::Entity>& entity)
{
    return std::dynamic_pointer_cast<db::SavedFilter>(entity);
}

bool isBatchReport(const std::shared_ptr<db::SavedFilter>& report)
{
    const auto filter = report->getFilter();
    const auto general = filter ? filter->getReportGeneral() : decltype(filter->getReportGeneral())();
    return general && general->getIsBatchExport().value_or(false);
}

} // namespace

SavedReportList::SavedReportList(ReportDialog& dialog) : d(dialog) {}

core::EntityModel* SavedReportList::createModel()
{
    ReportDialog* dialog = &d;
    auto* column = new core::EntityFieldColumn(
        QString(), db::SavedFilter::Name,
        core::AbstractFieldColumn::CustomDisplay([dialog](std::shared_ptr<db::Entity> entity, int role) -> QVariant {
            const auto report = asReport(entity);
            if (!report)
                return {};
            if (role == Qt::DisplayRole)
                return report->getName();
            if (role == Qt::DecorationRole) {
                const bool highlighted = report->getId() <= 0 || dialog->changedReportIds.contains(report->getId());
                return QIcon(highlighted ? QStringLiteral(":/images/common-icons/blue-type_hover.png")
                                         : QStringLiteral(":/images/common-icons/blue-type.png"));
            }
            return {};
        }),
        dialog);
    auto* model = new core::EntityModel(d.entityManager, {column}, dialog);
    model->addAuxItem({tr("(Unsaved report)")}, UnsavedRow);
    model->setLargeRows(true);
    for (const auto& report : d.entityManager->getAll<db::SavedFilter>(common::EntityQueryMethod::Current)) {
        if (isBatchReport(report))
            model->addEntity(report);
    }
    return model;
}

void SavedReportList::showList()
{
    ReportDialog* dialog = &d;
    d.toolBar = SmartToolBar::SmartToolBarFactory(d.ui->savedReportsToolbarFrame);
    d.toolBar->addToolButton(
        uihelper::Add, tr("New"), [dialog] { dialog->createSavedFilter(); }, [] { return std::optional<QString>(); });
    d.toolBar->addToolButton(
        uihelper::Delete2, tr("Delete"), [dialog] { dialog->removeSavedFilter(); },
        [dialog] { return SavedReportList(*dialog).deleteRefusal(); });
    d.toolBar->addToolButton(
        uihelper::Revert, tr("Revert"), [dialog] { dialog->revertSavedFilter(); },
        [dialog] { return SavedReportList(*dialog).revertRefusal(); });
    d.ui->savedReportsListView->setModel(d.savedReportsModel);
    d.ui->savedReportsListView->setSelectionMode(QAbstractItemView::SingleSelection);
    d.ui->savedReportsListView->setEditTriggers(QAbstractItemView::DoubleClicked);
    addRowButtons();
    QObject::connect(d.ui->savedReportsListView->selectionModel(), &QItemSelectionModel::selectionChanged, dialog,
                     [dialog] {
                         dialog->onSavedFilterSelected();
                         dialog->toolBar->updateToolBar();
                     });
}

std::optional<QString> SavedReportList::deleteRefusal() const
{
    if (!d.selectedReport)
        return tr("The selected report cannot be deleted");
    if (!d.canEditReport(d.selectedReport))
        return tr("No full access to the selected report");
    if (d.automatedReportIds.contains(d.selectedReport->getId()))
        return tr("The selected report is used in an automated report");
    return std::nullopt;
}

std::optional<QString> SavedReportList::revertRefusal() const
{
    if (!d.selectedReport)
        return tr("The selected report cannot be reverted");
    if (d.selectedReport->getId() <= 0)
        return tr("Newly created reports cannot be reverted");
    if (!d.changedReportIds.contains(d.selectedReport->getId()))
        return tr("The selected report has no changes");
    return std::nullopt;
}

void SavedReportList::addRowButtons()
{
    ReportDialog* dialog = &d;
    core::EntityModel* model = d.savedReportsModel;
    QListView* view = d.ui->savedReportsListView;
    const auto pinButton = [&](uihelper::Menu icon, bool pinning) {
        auto* button = new core::ButtonDelegateWidget(icon, core::ButtonDelegateWidget::Push, dialog);
        button->setVisibilityRule([dialog, model, pinning](const QModelIndex& index) {
            const auto report = asReport(model->getEntity(index));
            return report && dialog->isPinned(report) != pinning;
        });
        QObject::connect(
            button, &core::ButtonDelegateWidget::clicked, dialog,
            [dialog, pinning](const QModelIndex& index) { SavedReportList(*dialog).setPinned(index, pinning); });
        return button;
    };
    auto* delegate = new core::WidgetStackerDelegate(
        {{core::WidgetStackerDelegate::Left, {}},
         {core::WidgetStackerDelegate::Right, {pinButton(uihelper::Pin, true), pinButton(uihelper::Unpin, false)}}},
        dialog);
    delegate->setSizeHint(QSize(200, 42));
    view->setItemDelegateForColumn(0, delegate);
    QObject::connect(model, &core::EntityModel::rowAccessed, view, [view, model](QModelIndex parent, int row) {
        uihelper::details::openPersistentEditorLater(view, model->index(row, 0, parent));
    });
}

void SavedReportList::setPinned(const QModelIndex& index, bool pinned)
{
    const auto report = asReport(d.savedReportsModel->getEntity(index));
    if (!report)
        return;
    d.pinStates[report->getId()] = pinned;
    if (report->getId() > 0)
        d.changedReportIds << report->getId();
    emit d.savedReportsModel->dataChanged(index, index);
    d.toolBar->updateToolBar();
}

void SavedReportList::refreshRow(const std::shared_ptr<db::SavedFilter>& report)
{
    if (!d.savedReportsModel)
        return;
    const QModelIndex index = d.savedReportsModel->indexOfEntity(report);
    if (index.isValid())
        emit d.savedReportsModel->dataChanged(index, index);
}

} // namespace sarvik::client
