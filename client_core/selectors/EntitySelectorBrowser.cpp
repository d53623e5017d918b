#include "selectors/EntitySelectorBrowser.h"

#include "ui_EntitySelectorBrowser.h"

#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "delegates/CheckBoxDelegateWidget.h"
#include "delegates/DecorationRoleDelegateWidget.h"
#include "delegates/RadioButtonDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "selectors/PersistentEditorsOnAccess.h"

#include <functional>

namespace sarvik::client::core {

EntitySelectorBrowser::EntitySelectorBrowser(CheckableEntityModel* model, QWidget* parent)
    : QWidget(parent), ui(new Ui::EntitySelectorBrowser), entityModel(model)
{
    Q_ASSERT(model);
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->selectButton, "highlight", QStringLiteral("default"), true);
    entityModel->invalidateFilterRecursive(QModelIndex());

    QTreeView* tree = ui->treeView;
    tree->setModel(entityModel);
    tree->setTextElideMode(Qt::ElideRight);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setFocusPolicy(Qt::NoFocus);
    DelegateWidget* choice = nullptr;
    if (entityModel->treeStrategy() == CheckableEntityModel::Independent) {
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        choice = new RadioButtonDelegateWidget(RadioButtonDelegateWidget::IgnoreMouse, RadioButtonDelegateWidget::Small,
                                               this);
    } else {
        tree->setSelectionMode(QAbstractItemView::MultiSelection);
        choice = new CheckBoxDelegateWidget(CheckBoxDelegateWidget::IgnoreMouse, CheckBoxDelegateWidget::Small, this);
    }
    WidgetStackerDelegate::Items items;
    items.insert(WidgetStackerDelegate::Left,
                 {choice, new DecorationRoleDelegateWidget(DecorationRoleDelegateWidget::Small, this)});
    items.insert(WidgetStackerDelegate::Right, {});
    auto* delegate = new WidgetStackerDelegate(items, this);
    delegate->setSpacing(6);
    tree->setItemDelegate(delegate);
    openEditorsOnAccess(tree, entityModel);

    // Before the selection is followed, so this writes no check states.
    selectCheckedRows();
    tree->setExpandsOnDoubleClick(false);
    tree->setHeaderHidden(true);
    const QString grip = QStringLiteral("QFrame { background-image: url(\":/images/resize_h.png\"); }");
    ui->resizeFrameLeft->setStyleSheet(grip);
    ui->resizeFrameRight->setStyleSheet(grip);

    connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EntitySelectorBrowser::onSelectionChanged);
    connect(ui->selectButton, &QPushButton::clicked, this, &EntitySelectorBrowser::selected);
    connect(entityModel, &QAbstractItemModel::dataChanged, this, &EntitySelectorBrowser::onModelDataChanged);
    connect(ui->allButton, &QPushButton::clicked, this, &EntitySelectorBrowser::selectAll);
    connect(ui->noneButton, &QPushButton::clicked, this, &EntitySelectorBrowser::selectNone);
}

EntitySelectorBrowser::~EntitySelectorBrowser()
{
    delete ui;
}

CheckableEntityModel* EntitySelectorBrowser::model() const
{
    return entityModel;
}

// Every checked row, at any depth, selected and with its ancestors open.
void EntitySelectorBrowser::selectCheckedRows()
{
    QItemSelection selection;
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < entityModel->rowCount(parent); ++row) {
            const QModelIndex index = entityModel->index(row, 0, parent);
            if (entityModel->isChecked(index)) {
                selection.append(QItemSelectionRange(index));
                for (QModelIndex ancestor = parent; ancestor.isValid(); ancestor = ancestor.parent())
                    ui->treeView->expand(ancestor);
            }
            walk(index);
        }
    };
    walk(QModelIndex());
    ui->treeView->selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void EntitySelectorBrowser::onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    for (const QModelIndex& index : selected.indexes())
        entityModel->setChecked(index, true);
    for (const QModelIndex& index : deselected.indexes())
        entityModel->setChecked(index, false);
}

// The rows that a check pulled along get selected too. Selecting a selected
// row and checking a checked one do nothing, which ends the exchange.
void EntitySelectorBrowser::onModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                               const QVector<int>&)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    const QModelIndex parent = topLeft.parent();
    QItemSelectionModel* selection = ui->treeView->selectionModel();
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex index = entityModel->index(row, 0, parent);
        if (!index.isValid())
            continue;
        if (entityModel->isChecked(index)) {
            if (parent.isValid())
                ui->treeView->expand(parent);
            selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        } else {
            selection->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        }
    }
}

void EntitySelectorBrowser::selectAll()
{
    ui->treeView->selectAll();
}

void EntitySelectorBrowser::selectNone()
{
    ui->treeView->selectionModel()->clear();
}

// The grip sits on the side away from the popup's arrow.
void EntitySelectorBrowser::onPopupOrientationChanged(bool rightArrowed)
{
    ui->resizeFrameLeft->setVisible(rightArrowed);
    ui->resizeFrameRight->setVisible(!rightArrowed);
}

QWidget* EntitySelectorBrowser::resizeHandle()
{
    return ui->resizeFrameLeft->isHidden() ? ui->resizeFrameRight : ui->resizeFrameLeft;
}

// The bound moved first keeps the minimum at or below the maximum.
void EntitySelectorBrowser::setWidth(int width)
{
    const int delta = width - maximumWidth();
    if (delta <= 0) {
        setMinimumWidth(minimumWidth() + delta);
        setMaximumWidth(maximumWidth() + delta);
    } else {
        setMaximumWidth(maximumWidth() + delta);
        setMinimumWidth(minimumWidth() + delta);
    }
}

} // namespace sarvik::client::core
