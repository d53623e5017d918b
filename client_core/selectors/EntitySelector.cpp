/*
 * Runs a selection field over a checkable model: a search field with completion, a header with the
 * count, and, depending on the layout, a list of the checked rows. The model holds the checks; one
 * proxy offers its rows to the completer, another shows the checked ones. User actions map an
 * index back through the proxy, change the model, and the model's signals then refresh the header.
 * Browsing works on a copy whose checks are taken over on confirmation. The popups share one
 * visibility flag, so a second does not open while one is showing.
 */
#include "selectors/EntitySelector.h"

#include "CoreLogging.h"
#include "ui_EntitySelector.h"

#include "delegates/RowIconDelegates.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "models/CustomRoles.h"
#include "models/EntityModelItem.h"
#include "delegates/ButtonDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "selectors/EntitySelectorBrowser.h"
#include "selectors/EntitySelectorProxyModel.h"
#include "selectors/PersistentEditorsOnAccess.h"
#include "widgets/InfoButton.h"
#include "widgets/PopupWidget.h"

#include <QAbstractProxyModel>
#include <QCompleter>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>

#include <algorithm>

namespace sarvik::client::core {

namespace {

// A popup that is gone keeps its buttons from opening another this long.
constexpr int PopupReopenDelayMs = 200;

// Copies the columns by type and column number, so the proxies can answer for the same extra
// columns as the model.
void copySupplementaryColumns(EntityModel* from, EntityModel* to)
{
    const auto& columns = from->getSupplementaryColumns();
    for (auto type = columns.cbegin(); type != columns.cend(); ++type) {
        for (auto column = type->cbegin(); column != type->cend(); ++column)
            to->addSupplementaryColumn(type.key(), column.key(), column.value());
    }
}

// Replaces the row delegate of column 0. Delegates installed here belong to
// the view; the one replaced goes, and so do the editors it made.
void setRowDelegate(QAbstractItemView* view, WidgetStackerDelegate* delegate)
{
    QAbstractItemDelegate* previous = view->itemDelegateForColumn(0);
    // Open editors were made by the old delegate, so they are closed while that delegate is still
    // installed.
    if (QAbstractItemModel* model = view->model()) {
        for (int row = 0; row < model->rowCount(); ++row)
            view->closePersistentEditor(model->index(row, 0));
    }
    view->setItemDelegateForColumn(0, delegate);
    // A delegate with another parent is not the view's to delete. Deletion is deferred, as the
    // delegate may still have events or signals in progress.
    if (previous && previous->parent() == view)
        previous->deleteLater();
}

// Returns an inner widget inside a layout, so callers can give their content a layout of its own
// without touching that of the popup.
QWidget* popupContent(PopupWidget* popup)
{
    auto* layout = new QVBoxLayout(popup);
    auto* inner = new QWidget(popup);
    layout->addWidget(inner);
    return inner;
}

} // namespace

// ---- pausing the proxies

EntitySelector::ProxyPauseLock::ProxyPauseLock(EntitySelector* selector) : selector(selector)
{
    // Both proxies are paused together, so the search and the list of checked rows stay in step
    // while the model is changed in bulk.
    selector->allItemsProxy->stopListeningForModelChanges();
    selector->checkedItemsProxy->stopListeningForModelChanges();
}

EntitySelector::ProxyPauseLock& EntitySelector::ProxyPauseLock::operator=(const ProxyPauseLock& other)
{
    selector = other.selector;
    return *this;
}

EntitySelector::ProxyPauseLock::~ProxyPauseLock()
{
    if (!selector)
        return;
    // Listening resumes when the lock is destroyed, including when a scope is left by an
    // exception.
    selector->allItemsProxy->startListeningForModelChanges();
    selector->checkedItemsProxy->startListeningForModelChanges();
}

// The caller keeps the returned pointer for as long as the pause should last. The lock uses the
// selector's proxies when it ends, so the selector must outlive it.
std::unique_ptr<EntitySelector::ProxyPauseLock> EntitySelector::lockProxyModels()
{
    return std::make_unique<ProxyPauseLock>(this);
}

// ---- construction

EntitySelector::EntitySelector(CheckableEntityModel* model, const QString& title, Layout layout, QWidget* parent)
    : QWidget(parent), ui(new Ui::EntitySelector), entityModel(model)
{
    Q_ASSERT(model);
    ui->setupUi(this);
    ui->nameLabel->setText(title);
    ui->entitySelector->setAccessibleName(title);
    ui->entityBrowser->setAccessibleName(tr("Browse"));
    connect(ui->entityBrowser, &QPushButton::clicked, this, &EntitySelector::onBrowseClicked);
    connect(ui->clearButton, &QPushButton::clicked, this, &EntitySelector::onClearClicked);

    // Called once by hand, since the model may arrive with checks already set and would send no
    // signal for them. It reads the model alone, so it can run before the proxies exist.
    onCheckChanged();
    connect(entityModel, &QAbstractItemModel::dataChanged, this, &EntitySelector::onCheckChanged);
    connect(entityModel, &QAbstractItemModel::layoutChanged, this, &EntitySelector::onCheckChanged);
    connect(entityModel, &CheckableEntityModel::checkedChanged, this, &EntitySelector::onCheckChanged);

    // The second argument tells the two proxies apart: false here for all rows, true below for the
    // checked ones.
    allItemsProxy = new EntitySelectorProxyModel(entityModel, false, this);
    copySupplementaryColumns(entityModel, allItemsProxy);
    auto* completer = new QCompleter(allItemsProxy, this);
    // Matches anywhere in the text and ignores case, so "port" finds "Support".
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Rows are found by more than they show: a reader by its door's and controller's names too.
    completer->setCompletionRole(SearchTextRole);
    ui->entitySelector->setCompleter(completer);
    // The completer's activated signal also exists with a text argument; the index version is
    // chosen, because two rows may show the same text.
    connect(completer, QOverload<const QModelIndex&>::of(&QCompleter::activated), this,
            &EntitySelector::onCompleterActivated);

    checkedItemsProxy = new EntitySelectorProxyModel(entityModel, true, this);
    connect(checkedItemsProxy, &EntitySelectorProxyModel::itemOrderChanged, this, &EntitySelector::itemOrderChanged);
    copySupplementaryColumns(entityModel, checkedItemsProxy);

    setMinimumHeight(60);
    switch (layout) {
    case NoSelectionList:
        initNoSelectionListLayout();
        break;
    case WithSelectionList:
        initWithSelectionListLayout();
        break;
    case FixedSelectionList:
        initFixedSelectionListLayout();
        break;
    case WithPopupSelectionList:
        initWithPopupSelectionListLayout();
        break;
    }
    // The button stays hidden until setupSettingsWidget gives it a text and a factory.
    ui->settingsButton->hide();
}

EntitySelector::~EntitySelector()
{
    delete ui;
}

CheckableEntityModel* EntitySelector::model() const
{
    return entityModel;
}

QPushButton* EntitySelector::getEntityBrowserButton() const
{
    return ui->entityBrowser;
}

// ---- layouts

void EntitySelector::initNoSelectionListLayout()
{
    ui->selectedEntityList->hide();
    ui->fixedFrame->hide();
    ui->listButton->hide();
}

void EntitySelector::initWithSelectionListLayout()
{
    ui->listButton->hide();
    ui->fixedFrame->hide();
    initSelectionList(ui->selectedEntityList);
}

// A read-only display: the search, the clear button and the ordinary list are hidden, and the list
// takes neither selection nor focus.
void EntitySelector::initFixedSelectionListLayout()
{
    ui->listButton->hide();
    ui->clearButton->hide();
    ui->selectionWrapper->hide();
    ui->selectedEntityList->hide();
    QListView* list = ui->fixedEntityList;
    list->setModel(checkedItemsProxy);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setStyleSheet(QStringLiteral("background-color: #fff"));
    // An expanding frame below the list takes up the space that the list leaves free.
    auto* filler = new QFrame(ui->fixedFrame);
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    filler->setMinimumHeight(0);
    ui->verticalLayout_2->addWidget(filler);
    // Exactly as tall as its rows. A rebuild after a pause changes the
    // rows without inserting or removing any, so it counts too.
    const auto fitHeight = [this, list] {
        // With 4 rows of 18 pixels the limit is 72. Without rows the size hint is -1, but the row
        // count of 0 makes the product 0, so the list collapses.
        list->setMaximumHeight(checkedItemsProxy->rowCount() * list->sizeHintForRow(0));
    };
    // Rows that are present already would send no signal, so the height is set once here.
    fitHeight();
    connect(checkedItemsProxy, &QAbstractItemModel::rowsInserted, list, fitHeight);
    connect(checkedItemsProxy, &QAbstractItemModel::rowsRemoved, list, fitHeight);
    connect(checkedItemsProxy, &QAbstractItemModel::layoutChanged, list, fitHeight);
}

// No list is built in advance here; the button creates one in a popup on each click.
void EntitySelector::initWithPopupSelectionListLayout()
{
    ui->listButton->show();
    ui->selectedEntityList->hide();
    ui->fixedFrame->hide();
    connect(ui->listButton, &QPushButton::clicked, this, &EntitySelector::onListPopupButtonClicked);
}

// A list of the picked rows that the operator reorders by drag and drop
// and thins out with each row's delete button.
void EntitySelector::initSelectionList(QListView* view)
{
    view->setAccessibleName(tr("Selected items"));
    view->setModel(checkedItemsProxy);
    view->setAlternatingRowColors(true);
    view->setFocusPolicy(Qt::NoFocus);
    view->setDragEnabled(true);
    view->setAcceptDrops(true);
    view->setDropIndicatorShown(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view is the parent of the button delegates, so in a popup they are destroyed together
    // with the list.
    auto* remove = new ButtonDelegateWidget(uihelper::Delete2, ButtonDelegateWidget::Push, view);
    WidgetStackerDelegate::Items items;
    items.insert(WidgetStackerDelegate::Left, {});
    items.insert(WidgetStackerDelegate::Right, {RowIconDelegates::createWarningIconDelegateWidget(view), remove});
    setRowDelegate(view, new WidgetStackerDelegate(items, view));
    connect(remove, &ButtonDelegateWidget::clicked, this, &EntitySelector::onRemoveOperation);
    // The editors are requested after the new delegate is in place, as the delegate is what
    // creates them.
    openEditorsOnAccess(view, checkedItemsProxy);
}

// ---- the header and the search field

void EntitySelector::onCheckChanged()
{
    const QList<QModelIndex> checked = entityModel->getCheckedIndices(false);
    QStringList names;
    for (const QModelIndex& index : checked) {
        const QString name = entityModel->data(index, Qt::DisplayRole).toString();
        // Inserts each name at its sorted place, and equal names all stay: Beta, Alpha, Beta
        // becomes "Alpha, Beta, Beta". The comparison is case-sensitive, so "Zeta" comes before
        // "alpha".
        names.insert(std::upper_bound(names.begin(), names.end(), name), name);
    }
    // The number replaces %n, and the translation picks the plural form by it.
    ui->countLabel->setText(tr("(%n item(s))", nullptr, checked.size()));
    if (!checked.isEmpty()) {
        // The names go into the placeholder, so they are visible while the field is empty and make
        // way when the operator types.
        ui->entitySelector->setPlaceholderText(names.join(QStringLiteral(", ")));
    } else {
        ui->entitySelector->setPlaceholderText(emptyText);
        // With nothing checked, typed text would cover the placeholder, so it is removed.
        ui->entitySelector->clear();
    }
}

void EntitySelector::setEmptyText(const QString& text)
{
    emptyText = text;
    // While something is checked the placeholder holds the names; the new text is then just
    // stored, and onCheckChanged shows it once the last check is gone.
    if (entityModel->getCheckedItems(true).isEmpty())
        ui->entitySelector->setPlaceholderText(emptyText);
}

void EntitySelector::setAsFilter(bool filter)
{
    setEmptyText(filter ? tr("(Not filtered)") : QString());
}

void EntitySelector::setName(const QString& text)
{
    ui->nameLabel->setText(text);
}

void EntitySelector::setInfoButtonText(const QString& text)
{
    // The first call creates the button and later calls change its text, so the layout never gets
    // a second one.
    if (infoButton) {
        infoButton->setText(text);
        return;
    }
    infoButton = new InfoButton(text, this);
    ui->infoButtonLayout->addWidget(infoButton);
}

// ---- the operator's actions

void EntitySelector::onCompleterActivated(const QModelIndex& index)
{
    // The completer hands over an index of its own completion model.
    const auto* completion = qobject_cast<const QAbstractProxyModel*>(index.model());
    // Two mappings are needed: from the completer's model to the proxy of all items, then from
    // that proxy to the entity model.
    const QModelIndex inAllItems = completion ? completion->mapToSource(index) : index;
    const QModelIndex source = allItemsProxy->mapToSource(inAllItems);
    // The invalid index would stand for the whole tree.
    if (source.isValid())
        entityModel->setChecked(source, true);
    // The line edit writes the chosen completion into itself on the same signal. Clearing from the
    // event loop comes after that; clearing directly could be overwritten.
    QTimer::singleShot(0, this, [this] { ui->entitySelector->setText(QString()); });
}

void EntitySelector::onClearClicked()
{
    entityModel->clearChecked();
    ui->entitySelector->clear();
}

void EntitySelector::onRemoveOperation(const QModelIndex& index)
{
    const QModelIndex source = checkedItemsProxy->mapToSource(index);
    // Unchecks this row and leaves its children as they are, since the operator removed a single
    // entry from the list.
    if (source.isValid())
        entityModel->setCheckedIgnoreChildren(source, false);
}

// ---- the sortable list

void EntitySelector::setSelectionListSortable(Sorter newSorter, ChangeOrderFn changeOrder, RebuildFn rebuild)
{
    // Set first, because initSortableList ends in rebuildSortableList, which refuses to work while
    // this is false.
    sortable = true;
    sorter = std::move(newSorter);
    changeOrderFn = std::move(changeOrder);
    checkedItemsProxy->setChangeOrderFn(changeOrderFn);
    rebuildFn = std::move(rebuild);
    // Popup lists are created later and pick up the sortable setting when they open.
    initSortableList(ui->selectedEntityList);
}

// Up and down buttons take the place of the delete button.
void EntitySelector::initSortableList(QListView* view)
{
    auto* up = new ButtonDelegateWidget(uihelper::Up2, ButtonDelegateWidget::Push, view);
    auto* down = new ButtonDelegateWidget(uihelper::Down2, ButtonDelegateWidget::Push, view);
    // The first row has nowhere to go up and the last nowhere to go down. Of three rows, 0 and 1
    // show the down button, 1 and 2 the up button.
    up->setVisibilityRule([](const QModelIndex& index) { return index.row() > 0; });
    down->setVisibilityRule([](const QModelIndex& index) {
        return index.model() && index.row() < index.model()->rowCount(index.parent()) - 1;
    });
    WidgetStackerDelegate::Items items;
    items.insert(WidgetStackerDelegate::Left, {});
    items.insert(WidgetStackerDelegate::Right, {up, down});
    setRowDelegate(view, new WidgetStackerDelegate(items, view));
    // The index is passed as a plain QModelIndex, which is valid just for the moment; a direct
    // call uses it before rows can change.
    connect(
        up, &ButtonDelegateWidget::clicked, this, [this](const QModelIndex& index) { moveRow(index, -1); },
        Qt::DirectConnection);
    connect(
        down, &ButtonDelegateWidget::clicked, this, [this](const QModelIndex& index) { moveRow(index, 1); },
        Qt::DirectConnection);
    installSortOrder();
}

// What the lists share lives on the proxy and the model: wired once, however
// many lists or popups are made sortable.
void EntitySelector::installSortOrder()
{
    checkedItemsProxy->setCustomOrderer(sorter);
    // Qt can recognise a repeated connection to a member function, but not to a lambda, so this
    // slot has to stay a member for UniqueConnection to work.
    connect(entityModel, &CheckableEntityModel::checkedChanged, this, &EntitySelector::rebuildSortableList,
            Qt::UniqueConnection);
    rebuildSortableList();
}

void EntitySelector::moveRow(const QModelIndex& index, int step)
{
    // The swap below takes indexes of the checked proxy, so an index from another model is
    // refused.
    if (!index.isValid() || index.model() != checkedItemsProxy)
        return;
    const int target = index.row() + step;
    // The limits are checked again, independent of button visibility: row 2 of three with step 1
    // gives 3, which is out of range.
    if (target < 0 || target >= checkedItemsProxy->rowCount())
        return;
    checkedItemsProxy->swapItems(index, index.sibling(target, index.column()));
}

void EntitySelector::rebuildSortableList()
{
    if (!sortable) {
        qCWarning(lcPorvaneCore, "rebuildSortableList called on non-sortable EntitySelector");
        return;
    }
    // The callback runs before the sort, so a sorter that reads what the callback prepares gets
    // the current values.
    if (rebuildFn)
        rebuildFn();
    checkedItemsProxy->sort(0, Qt::AscendingOrder);
    const int rows = checkedItemsProxy->rowCount();
    // A new order can change which row is first or last, and with it the buttons, though the
    // entities stay the same; so the whole range is reported. An empty list has no valid last
    // index and is skipped.
    if (rows > 0)
        Q_EMIT checkedItemsProxy->dataChanged(checkedItemsProxy->index(0, 0), checkedItemsProxy->index(rows - 1, 0),
                                              {});
}

// ---- popups

bool EntitySelector::popupIsVisible() const
{
    return popupVisible;
}

void EntitySelector::setPopupIsVisible(bool visible)
{
    popupVisible = visible;
    Q_EMIT popupChanged(visible);
}

void EntitySelector::afterPopupShown(PopupWidget* popup)
{
    // The flag is set at once but cleared with a delay after hiding. A click on the button that
    // also closes the popup thus finds the flag still set and does not open a new one.
    setPopupIsVisible(true);
    connect(popup, &PopupWidget::hidden, this,
            [this] { QTimer::singleShot(PopupReopenDelayMs, this, [this] { setPopupIsVisible(false); }); });
}

// The browser works on a copy of the model; "Select" hands the copy's
// check states over in one go, and the copy goes with the popup.
void EntitySelector::onBrowseClicked()
{
    if (popupIsVisible())
        return;
    auto* popup = new PopupWidget(ui->entityBrowser, popupWidth, popupHeight, true);
    QWidget* inner = popupContent(popup);
    auto* copy = new CheckableEntityModel(entityModel);
    // In the copy the items themselves are not user-checkable; the copy's checks are read back in
    // onSelected.
    copy->setItemsUserCheckable(false);
    auto* browser = new EntitySelectorBrowser(copy, inner);
    // Made a child of the browser, which was created after it, so that the copy is deleted with
    // the browser.
    copy->setParent(browser);
    browser->setWidth(popupWidth - 40);
    // Connected before the close below. Direct slots run in the order of connection, so the checks
    // are read before the popup starts to close.
    connect(browser, &EntitySelectorBrowser::selected, this, &EntitySelector::onSelected);
    connect(browser, &EntitySelectorBrowser::selected, popup, &PopupWidget::close);
    connect(popup, &PopupWidget::orientationChanged, browser, [popup, browser] {
        browser->onPopupOrientationChanged(popup->isRightArrowed());
        popup->setResizeSource(browser->resizeHandle());
    });
    // The size is remembered for the next opening; the list popup uses the same two values.
    connect(popup, &PopupWidget::sizeChanged, this, [this](int width, int height) {
        popupWidth = width;
        popupHeight = height;
    });
    popup->setMinWidth(300);
    popup->setMaxWidth(500);
    popup->show();
    // Applied once after showing as well, so the browser has the right side and resize handle even
    // if no orientation change is signalled.
    browser->onPopupOrientationChanged(popup->isRightArrowed());
    popup->setResizeSource(browser->resizeHandle());
    popup->setResizeTarget(browser);
    afterPopupShown(popup);
}

void EntitySelector::onSelected()
{
    // sender() gives the browser just while its signal is being handled. Called in any other way,
    // this yields null and the model stays unchanged.
    const auto* browser = qobject_cast<EntitySelectorBrowser*>(sender());
    if (browser)
        entityModel->setCheckedItems(browser->model()->getCheckedItems(true));
}

// The list, its delegates and their buttons belong to the popup.
void EntitySelector::onListPopupButtonClicked()
{
    if (popupIsVisible())
        return;
    auto* popup = new PopupWidget(ui->listButton, popupWidth, popupHeight, true);
    QWidget* inner = popupContent(popup);
    auto* layout = new QVBoxLayout(inner);
    auto* header = new QLabel(tr("Selected items"), inner);
    uihelper::setStyleProperty(header, "dialog-header", QStringLiteral("h3"), true);
    layout->addWidget(header);
    auto* list = new QListView(inner);
    list->setObjectName(QStringLiteral("popupEntityList"));
    layout->addWidget(list);
    initSelectionList(list);
    // The list first gets the delete button from initSelectionList; for a sortable selector this
    // replaces it with the up and down buttons.
    if (sortable)
        initSortableList(list);
    popup->show();
    afterPopupShown(popup);
}

// May be called again to change the text, size or factory; the click stays connected once.
void EntitySelector::setupSettingsWidget(const QString& text, SettingsWidgetFactory factory, int width, int height)
{
    settingsWidgetFactory = std::move(factory);
    settingsPopupWidth = width;
    settingsPopupHeight = height;
    ui->settingsButton->setText(text);
    ui->settingsButton->show();
    connect(ui->settingsButton, &QPushButton::clicked, this, &EntitySelector::onSettingsPopupButtonClicked,
            Qt::UniqueConnection);
}

void EntitySelector::onSettingsPopupButtonClicked()
{
    if (popupIsVisible() || !settingsWidgetFactory)
        return;
    auto* popup = new PopupWidget(ui->settingsButton, settingsPopupWidth, settingsPopupHeight, true);
    QWidget* inner = popupContent(popup);
    auto* layout = new QVBoxLayout(inner);
    // The factory gets the inner widget as parent, so its content goes with the popup. It may
    // return null, and the popup then opens empty.
    if (QWidget* content = settingsWidgetFactory(inner))
        layout->addWidget(content);
    popup->show();
    afterPopupShown(popup);
}

} // namespace sarvik::client::core
