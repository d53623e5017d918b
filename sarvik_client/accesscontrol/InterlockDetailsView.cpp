#include "accesscontrol/InterlockDetailsView.h"

#include "ui_InterlockDetailsView.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "ui/UIFactory.h"
#include "widgets/EditorComponent.h"

#include "sarvik/common/dto/LockableResource.h"
#include "sarvik/common/dto/ResourceLockType.h"
#include "sarvik/common/ui/IInterlockAreaDialog.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/InterlockConfig.h"
#include "sarvik/db/Reader.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

#include <utility>

namespace sarvik::client {

namespace {

common::LockableResource lockOf(const std::shared_ptr<db::ACU>& acu)
{
    return {common::LockableResource::EntityKind, db::EntityType::ACU, acu->getId()};
}

} // namespace

InterlockDetailsView::InterlockDetailsView(std::shared_ptr<EntityManager> entityManager,
                                           std::shared_ptr<EntityManager> referenceEntityManager, bool editable,
                                           Scope scope, QWidget* parent)
    : DetailViewBase(scope, editable, parent), ui(new Ui::InterlockDetailsView),
      entityManager(std::move(entityManager)), referenceEntityManager(std::move(referenceEntityManager))
{
    Q_ASSERT(this->entityManager);
    ui->setupUi(this);
    editorComponent = new EditorComponent(this, true, false);
    editorComponent->setObjectName(QStringLiteral("editorComponent"));
    ui->verticalLayout->insertWidget(0, editorComponent);
    setScope(scope);
    initTreeModel();
    initDetailUi();
}

InterlockDetailsView::~InterlockDetailsView()
{
    delete ui;
}

EditorComponent* InterlockDetailsView::getEditorComponent()
{
    return editorComponent;
}

QWidget* InterlockDetailsView::getToolbarWrapper()
{
    return ui->toolbarWrapper;
}

int InterlockDetailsView::getSelectedAcuId() const
{
    return selectedAcu ? selectedAcu->getId() : 0;
}

void InterlockDetailsView::initTreeModel()
{
    if (!treeModel)
        treeModel = new core::EntityModel(entityManager, this);
    treeModel->setLargeRows(true);
}

void InterlockDetailsView::initDetailUi()
{
    ui->infoHeader->hide();
    ui->infoLabel->hide();
    uihelper::setStyleProperty({ui->areasHeader, ui->infoHeader}, "dialog-header", QStringLiteral("h2"));
    initConnections();
    initToolbar();
    initTreeModel();
    ui->areasTreeView->setModel(treeModel);
    ui->areasTreeView->setHeaderHidden(true);
    ui->areasTreeView->setIconSize(QSize(26, 26));
    connect(ui->areasTreeView, &QTreeView::doubleClicked, this, &InterlockDetailsView::onDoubleClicked);
    connect(ui->areasTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &InterlockDetailsView::onAreaSelectionChanged);
    refreshDisableButton(true);
    refreshAreas();
    if (!editable)
        editorComponent->hide();
    initialized = true;
}

void InterlockDetailsView::initConnections()
{
    editorComponent->enableEdit(false);
    ui->toolbarWrapper->setEnabled(false);
    connect(editorComponent, &EditorComponent::editingStarted, this, &InterlockDetailsView::onEditingStarted);
    connect(editorComponent, &EditorComponent::editingFinished, this, &InterlockDetailsView::onEditingFinished);
    connect(editorComponent, &EditorComponent::saveRequested, this, &InterlockDetailsView::onSaveRequested);
    connect(editorComponent, &EditorComponent::revertRequested, this, &InterlockDetailsView::onRevertRequested);
}

void InterlockDetailsView::refreshAreas()
{
    if (!treeModel)
        initTreeModel();
    const auto remembered = selectedConfig;
    treeModel->clearItems(QModelIndex());
    if (!selectedAcu) {
        ui->areasHeader->setText(tr("Interlock areas - select a controller"));
        return;
    }
    ui->areasHeader->setText(tr("Interlock areas - %1").arg(selectedAcu->getName()));
    for (const auto& area : selectedAcu->getInterlockConfigs(Current)) {
        treeModel->addEntity(area);
        // Found again: the model places each row by its sort order.
        const QModelIndex areaRow = treeModel->indexOfEntity(area);
        for (const auto& door : area->getDoors(Current))
            treeModel->addEntity(door, areaRow);
    }
    ui->areasTreeView->expandAll();
    emit selectionChanged(false);
    if (remembered) {
        const QModelIndex row = treeModel->indexOfEntity(
            entityManager->getById<db::InterlockConfig>(remembered->getId(), Current), QModelIndex());
        if (row.isValid())
            ui->areasTreeView->selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

std::shared_ptr<db::InterlockConfig> InterlockDetailsView::getSelectedConfig() const
{
    const QModelIndexList rows = ui->areasTreeView->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? nullptr
                          : std::dynamic_pointer_cast<db::InterlockConfig>(treeModel->getEntity(rows.first()));
}

void InterlockDetailsView::onAreaSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    const QModelIndexList indexes = selected.indexes();
    if (indexes.isEmpty() || !treeModel) {
        emit selectionChanged(false);
        return;
    }
    const QModelIndex parent = indexes.first().parent();
    if (parent.isValid()) {
        QItemSelectionModel* selection = ui->areasTreeView->selectionModel();
        selection->clearSelection();
        selection->select(parent, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return;
    }
    selectedConfig = getSelectedConfig();
    if (selectedConfig)
        refreshDisableButton(selectedConfig->getIsDisabled());
    emit selectionChanged(true);
}

void InterlockDetailsView::selectArea(int areaId)
{
    const QModelIndex row = treeModel->indexOfEntity(entityManager->getById<db::InterlockConfig>(areaId, Current));
    QItemSelectionModel* selection = ui->areasTreeView->selectionModel();
    selection->clearSelection();
    if (row.isValid())
        selection->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// A door reached through several readers counts once.
int InterlockDetailsView::freeDoorCount() const
{
    QSet<int> seen;
    int free = 0;
    for (const auto& reader : selectedAcu->getReaders(Current)) {
        const auto door = reader->getDoor(Current);
        if (!door || seen.contains(door->getId()))
            continue;
        seen.insert(door->getId());
        if (!door->getInterlockConfig(Current))
            ++free;
    }
    return free;
}

void InterlockDetailsView::openAreaDialog(std::shared_ptr<db::InterlockConfig> area, const QString& title)
{
    const bool isNew = !area;
    UIFactory::openDialog<common::IInterlockAreaDialog>(
        this, common::IInterlockAreaDialog::Arguments(entityManager, selectedAcu, std::move(area)),
        [self = QPointer<InterlockDetailsView>(this), title, isNew](common::IInterlockAreaDialog* dialog) {
            if (!self || !self->takesChanges())
                return;
            if (!uihelper::runModal(dialog->dialog(), title) || !self)
                return;
            self->refreshAreas();
            if (isNew)
                self->selectArea(dialog->getInterlockConfigId());
        });
}

void InterlockDetailsView::onAddClicked()
{
    if (!selectedAcu)
        return;
    if (freeDoorCount() < 2) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Interlock configuration"),
                               tr("There are not enough free doors to create a new configuration."), QMessageBox::Ok,
                               QMessageBox::Ok});
        return;
    }
    openAreaDialog(nullptr, tr("Add new interlock area"));
}

// Never with no area: the dialog would make a new one.
void InterlockDetailsView::onEditClicked()
{
    if (!selectedAcu || !selectedConfig)
        return;
    openAreaDialog(selectedConfig, tr("Edit interlock area"));
}

void InterlockDetailsView::onDoubleClicked(const QModelIndex&)
{
    ui->areasTreeView->expandAll();
    if (editorComponent->isEditorOpen())
        QTimer::singleShot(0, this, [this] { onEditClicked(); });
}

void InterlockDetailsView::onRemoveClicked()
{
    if (!selectedConfig)
        return;
    selectedConfig->remove();
    refreshAreas();
    emit selectionChanged(ui->areasTreeView->selectionModel()->hasSelection());
}

void InterlockDetailsView::onDisableClicked()
{
    if (!selectedConfig)
        return;
    selectedConfig->setIsDisabled(!selectedConfig->getIsDisabled());
    refreshAreas();
}

void InterlockDetailsView::setMaster(std::shared_ptr<db::Entity> master)
{
    const bool movesLock = !editorComponent->isLocked();
    if (movesLock && selectedAcu)
        editorComponent->removeLock(lockOf(selectedAcu));
    selectedAcu = std::dynamic_pointer_cast<db::ACU>(master);
    if (movesLock && selectedAcu)
        editorComponent->addLock(lockOf(selectedAcu), common::ResourceLockType::Write);
    editorComponent->enableEdit(bool(selectedAcu));
    editorComponent->setStatus(selectedAcu ? QString() : tr("Select a controller"));
    refreshAreas();
}

void InterlockDetailsView::onEditingStarted()
{
    if (!selectedAcu) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("No controller selected"),
                               tr("Select a controller first"), QMessageBox::Ok, QMessageBox::Ok});
        return;
    }
    ui->toolbarWrapper->setEnabled(true);
    emit editingStarted();
}

void InterlockDetailsView::onEditingFinished()
{
    ui->toolbarWrapper->setEnabled(false);
    emit editingFinished();
}

void InterlockDetailsView::onSaveRequested()
{
    emit saveChanges(getSelectedAcuId());
    refreshAreas();
    editorComponent->commit();
}

void InterlockDetailsView::onRevertRequested()
{
    emit revertChanges(getSelectedAcuId());
    editorComponent->revert();
}

} // namespace sarvik::client
