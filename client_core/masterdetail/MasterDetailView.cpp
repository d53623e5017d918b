/*
 * Wires a model's list or tree to a detail view: a selection change in the selector goes out as
 * masterSelected, which also shows the detail view. The constructor runs initUi, which picks one
 * of the form's four selector views and hides the rest; later calls work on that one through
 * mastersView. Selecting from code takes the same path as a click, so listeners need no second
 * route.
 */
#include "masterdetail/MasterDetailView.h"

#include "helpers/uihelper.h"
#include "masterdetail/DetailViewBase.h"
#include "models/EntityModel.h"
#include "ui_MasterDetailView.h"
#include "widgets/PlaceholderTutorial.h"

#include <QItemSelectionModel>

#include <stdexcept>

namespace sarvik::client {

MasterDetailView::MasterDetailView(QAbstractItemModel* model, DetailViewBase* detailView, MasterSide masterSide,
                                   MasterView masterView, QWidget* parent)
    : QWidget(parent), ui(new Ui::MasterDetailView), masterSide(masterSide), masterView(masterView), model(model),
      detailView(detailView)
{
    // Runs this class's initUi even if a subclass overrides it, since the subclass is not
    // constructed yet.
    initUi();
}

MasterDetailView::~MasterDetailView()
{
    delete ui;
}

void MasterDetailView::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty({ui->mastersLeftHeader, ui->mastersRightHeader}, "dialog-header", QStringLiteral("h2"));

    const bool tree = masterView == Tree;
    // The form has a list and a tree on both sides. Left with Tree uses mastersLeftTree, hides
    // mastersLeft and hides masterRightWrapper.
    QAbstractItemView* list = masterSide == Left ? ui->mastersLeft : ui->mastersRight;
    QAbstractItemView* treeView = masterSide == Left ? ui->mastersLeftTree : ui->mastersRightTree;
    (masterSide == Left ? ui->masterRightWrapper : ui->masterLeftWrapper)->hide();
    mastersView = tree ? treeView : list;
    list->setVisible(!tree);
    treeView->setVisible(tree);
    ui->mastersLeftTree->setHeaderHidden(true);
    ui->mastersRightTree->setHeaderHidden(true);
    ui->detailsWrapper->setProperty("masterdetails", QStringLiteral("details-pane"));

    // Setting the model gives the view a new selection model, so the connection below has to come
    // after it.
    mastersView->setModel(model);
    mastersView->setSelectionBehavior(QAbstractItemView::SelectRows);
    mastersView->setSelectionMode(QAbstractItemView::SingleSelection);
    mastersView->setDragEnabled(false);
    mastersView->setDragDropMode(QAbstractItemView::NoDragDrop);

    // Only the newly selected part counts: an emptied selection says "none".
    connect(mastersView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection&) {
                // A selected row yields one index per selected column; the first one stands for
                // the row.
                const QModelIndexList indexes = selected.indexes();
                Q_EMIT masterSelected(indexes.isEmpty() ? QModelIndex() : indexes.first());
            });
    // Reads the member at each signal, so a view put in by replaceDetailView is the one shown.
    connect(this, &MasterDetailView::masterSelected, this, [this] {
        if (this->detailView)
            this->detailView->show();
    });
    if (detailView)
        ui->detailsWrapper->layout()->addWidget(detailView);
    Q_EMIT viewInitialized();
}

void MasterDetailView::selectMaster(const QModelIndex& index)
{
    QItemSelectionModel* selection = mastersView->selectionModel();
    // Clearing first makes a repeated choice of the same master count as a change. If something
    // was selected, listeners get an invalid index before the new one; with an invalid argument it
    // ends there.
    selection->clearSelection();
    if (index.isValid())
        selection->select(index, QItemSelectionModel::Select);
}

void MasterDetailView::selectMaster(std::shared_ptr<db::Entity> entity)
{
    auto* entityModel = qobject_cast<core::EntityModel*>(model);
    if (!entityModel)
        throw std::runtime_error("Using selectMaster with the wrong model signature");
    selectMaster(entityModel->indexOfEntity(std::move(entity), QModelIndex()));
}

void MasterDetailView::setMasterHeader(QString text)
{
    ui->mastersLeftHeader->setText(text);
    ui->mastersRightHeader->setText(text);
}

void MasterDetailView::setPlaceholderTutorial(QString infoText, QString infoImage)
{
    Q_ASSERT(!placeholder);
    placeholder = new PlaceholderTutorial(infoText, infoImage, this, &MasterDetailView::masterSelected, this);
    ui->detailsWrapper->layout()->addWidget(placeholder);
}

PlaceholderTutorial* MasterDetailView::getPlacerholderWidget()
{
    return placeholder;
}

void MasterDetailView::hideMasterSelector(bool hide)
{
    (masterSide == Left ? ui->masterLeftWrapper : ui->masterRightWrapper)->setHidden(hide);
}

void MasterDetailView::setListSelectable(bool selectable)
{
    // Stops the user's clicks and keys only; selectMaster still changes the selection.
    mastersView->setEnabled(selectable);
}

void MasterDetailView::replaceDetailView(DetailViewBase* view)
{
    // Deleting a widget also takes it out of its parent and layout; null is accepted.
    delete detailView;
    detailView = view;
}

void MasterDetailView::onTreeSelectionChanged() {}

QAbstractItemView* MasterDetailView::getMastersView()
{
    return mastersView;
}

QWidget* MasterDetailView::getTopWrapper()
{
    return ui->topWrapper;
}

QWidget* MasterDetailView::getLeftWrapper()
{
    return ui->masterLeftWrapper;
}

QWidget* MasterDetailView::getRightWrapper()
{
    return ui->masterRightWrapper;
}

QWidget* MasterDetailView::getDetailsWrapper()
{
    return ui->detailsWrapper;
}

} // namespace sarvik::client
