/*
 * Fills one column of an item view with persistent editors holding operation controls, and reports
 * their use through one signal. setupForView stores the view and column, installs the delegate and
 * opens the editors; the view then calls back into createEditor, where addControls turns the
 * operations into widgets through kindOf and createControl. The finished container is filed in the
 * editors map under its source index, and the lookups, the show, hide and enable calls and the
 * right padding all read that map. Operations and marker callbacks are read while a container is
 * being built, so a later change reaches an open row only when updateOperations rebuilds it.
 * Queued handlers open editors for rows that are added, shown again or reset.
 */
#include "widgets/OperationsDelegate.h"

#include "CoreLogging.h"
#include "models/AbstractEntityModel.h"
#include "models/CustomRoles.h"
#include "models/EntityModelSignalProxy.h"
#include "widgets/InfoButton.h"
#include "widgets/UserCardIcon.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTreeView>

namespace sarvik::client {

using uihelper::Menu;

namespace {

// Holds the operation's integer value on a control; createControl writes it and findIn reads it
// back, so this property is what makes a control findable.
const char* const OperationType = "operation-type";
const char* const OperationButton = "operation-button";
const char* const Type = "type";
// Set on a container whose row has its control at the left.
const char* const HasLeftControl = "hasLeftControl";
// The padding that additionalRightPadding reserves for a control; it is not set as a size on the
// control itself.
constexpr int ControlWidth = 24;
constexpr Qt::Alignment ControlAlignment = Qt::AlignRight | Qt::AlignVCenter;

// Groups operations that are built the same way, so that createControl needs one case for a whole
// group.
enum class Kind {
    None,
    Button,
    CountEntry,
    Test,
    Compatibility,
    Info,
    Marker,
    Default,
    Worktime,
    Feature,
    UserCard,
    Warning,
};

// An operation missing from this switch falls to None and silently gets no control, even when it
// was passed to setupForView. A new operation therefore has to be listed here before it can appear
// in a row.
Kind kindOf(Menu operation)
{
    switch (operation) {
    case Menu::Add2:
    case Menu::Edit:
    case Menu::Delete:
    case Menu::Delete2:
    case Menu::Activate:
    case Menu::Deactivate:
    case Menu::Operation21:
    case Menu::Location2:
    case Menu::Settings:
    case Menu::Confirm:
    case Menu::Revert:
    case Menu::Operation58:
    case Menu::Pin:
    case Menu::Unpin:
    case Menu::ShowOnMap:
    case Menu::Up2:
    case Menu::Down2:
        return Kind::Button;
    case Menu::Operation22:
        return Kind::CountEntry;
    case Menu::ViewCameras:
        return Kind::Test;
    case Menu::Operation74:
    case Menu::Operation75:
        return Kind::Compatibility;
    case Menu::Operation76:
        return Kind::Info;
    case Menu::MarkAsProtected:
    case Menu::Operation78:
    case Menu::Operation79:
    case Menu::Operation80:
    case Menu::Operation81:
        return Kind::Marker;
    case Menu::Operation82:
        return Kind::Default;
    case Menu::Shift:
        return Kind::Worktime;
    case Menu::Bistable:
    case Menu::HasApb:
    case Menu::HasMulticard:
    case Menu::HasInterlock:
    case Menu::HasMasterlock:
    case Menu::HasParking:
    case Menu::HasHeadcount:
    case Menu::HasBagcheck:
    case Menu::HasBagcheckDisabled:
        return Kind::Feature;
    case Menu::Operation107:
        return Kind::UserCard;
    case Menu::Operation116:
        return Kind::Warning;
    default:
        return Kind::None;
    }
}

// Tags the control with its look and its icon type as dynamic properties and returns the same
// pointer, so that creation and tagging fit in one expression.
QWidget* styled(QWidget* control, const char* kind, const QString& type)
{
    control->setProperty(OperationButton, QString::fromLatin1(kind));
    control->setProperty(Type, type);
    return control;
}

} // namespace

OperationsDelegate::OperationsDelegate(std::shared_ptr<QAbstractItemModel> model, Proxies proxies, QObject* parent,
                                       NoOperationsPredicate noOperations)
    : DecoratedTableDelegate(parent), noOperations(std::move(noOperations)), proxies(std::move(proxies)),
      model(std::move(model))
{
    // The check goes through this-> because the parameter of the same name has already been moved
    // from and is null here. The other methods use the model without checking it.
    Q_ASSERT(this->model);
}

OperationsDelegate::OperationsDelegate(std::shared_ptr<QAbstractItemModel> model,
                                       const std::shared_ptr<QSortFilterProxyModel>& proxy, QObject* parent,
                                       NoOperationsPredicate noOperations)
    : OperationsDelegate(std::move(model), proxy ? Proxies{proxy} : Proxies{}, parent, std::move(noOperations))
{
}

// The containers are not deleted here: they are children of the widget the view passed to
// createEditor and go with it. Only the map's record of them is dropped.
OperationsDelegate::~OperationsDelegate()
{
    editors.clear();
    qCDebug(lcPorvaneCore) << "OperationsDelegate::~OperationsDelegate";
    disconnectSignals();
}

// The view needs its model, with the proxies in place, before this call, since the row signals are
// connected to the model it has now. Leaving out the last argument also clears an operation set
// earlier by setOperationOnTheLeft. The view does not take ownership of the delegate, so the
// delegate's own parent or owner has to keep it alive.
void OperationsDelegate::setupForView(QAbstractItemView* newView, int newColumn,
                                      std::initializer_list<Menu> newOperations, std::optional<Menu> left)
{
    Q_ASSERT(newView);
    // The decorated painting is for table views.
    if (qobject_cast<QTreeView*>(newView) || qobject_cast<QListView*>(newView))
        setFallbackToStyledItemDelegate(true);
    view = newView;
    column = newColumn;
    addOperations(newOperations);
    operationOnTheLeft = left;
    view->setItemDelegateForColumn(column, this);

    if (auto* entityModel = dynamic_cast<AbstractEntityModel*>(model.get())) {
        // Re-sorting after an add would move rows under their editors.
        entityModel->disableFunctionality(AbstractEntityModel::SortAfterAdd);
        // Queued, so the editor is opened from the event loop, after the code that emitted the
        // signal has finished with the model.
        connections << connect(entityModel->getSignalProxy(), &EntityModelSignalProxy::entityAdded, this,
                               &OperationsDelegate::onEntityAdded, Qt::QueuedConnection);
        // A click reopens a row's editor that went missing; the view's row
        // is the source row only without proxies, hence the mapping.
        connections << connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex& viewIndex) {
            // The source index is held persistently because the call below runs later: rows may
            // move in between, and if the row is removed the index turns invalid and onEntityAdded
            // returns without doing anything.
            const QPersistentModelIndex source(mapToSource(viewIndex));
            QMetaObject::invokeMethod(
                this, [this, source] { onEntityAdded(source); }, Qt::QueuedConnection);
        });
    }
    // Rows that a proxy shows again, or a reset brings back, get their
    // controls as well.
    if (QAbstractItemModel* shown = view->model()) {
        // Queued so that the view has handled the new rows itself before editors are opened on
        // them.
        connections << connect(shown, &QAbstractItemModel::rowsInserted, this, &OperationsDelegate::openMissingEditors,
                               Qt::QueuedConnection);
        connections << connect(shown, &QAbstractItemModel::modelReset, this, &OperationsDelegate::openMissingEditors,
                               Qt::QueuedConnection);
    }
    // Comes last because it needs the view, the column, the operations and the installed delegate;
    // opening an editor earlier would go to another delegate or build a row without its controls.
    updateOperations();
}

// Appends without looking for duplicates: an operation given twice gets two controls in a row, and
// findIn then returns the first of them. Rows already open stay as they are until
// updateOperations.
void OperationsDelegate::addOperations(std::initializer_list<Menu> newOperations)
{
    for (const Menu operation : newOperations)
        operations.append(operation);
}

// The operation must also be among the added operations; addControls otherwise draws it on neither
// side.
void OperationsDelegate::setOperationOnTheLeft(std::optional<Menu> operation)
{
    operationOnTheLeft = operation;
}

// Walks the top-level rows of the source model and maps each to the view. A row that a proxy
// filters out maps to an invalid index and is skipped; it gets its controls from
// openMissingEditors when the proxy inserts it again.
void OperationsDelegate::updateOperations()
{
    if (updatesDisabled || !view)
        return;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex source = model->index(row, column);
        if (!source.isValid())
            continue;
        const QModelIndex shown = mapFromSource(source);
        if (!shown.isValid())
            continue;
        // Closing first is what forces the rebuild: for an index whose editor is still open the
        // view would keep the old widget and not call createEditor.
        view->closePersistentEditor(shown);
        view->openPersistentEditor(shown);
    }
}

// Walks the rows of the view's own model, so no mapping is needed, and leaves open editors
// untouched together with the state of their controls. It does not look at updatesDisabled, which
// holds back only updateOperations.
void OperationsDelegate::openMissingEditors()
{
    if (!view || !view->model())
        return;
    QAbstractItemModel* shown = view->model();
    for (int row = 0; row < shown->rowCount(); ++row) {
        const QModelIndex index = shown->index(row, column);
        if (index.isValid() && !view->isPersistentEditorOpen(index))
            view->openPersistentEditor(index);
    }
}

// Does not catch up on rebuilds skipped meanwhile; the caller runs updateOperations for that.
void OperationsDelegate::enableUpdates()
{
    updatesDisabled = false;
}

void OperationsDelegate::disableUpdates()
{
    updatesDisabled = true;
}

// Takes a source index and uses only its row, since the caller's index may lie in another column.
// A row hidden by a proxy maps to an invalid index and is left alone.
void OperationsDelegate::onEntityAdded(const QModelIndex& index)
{
    if (!view || !index.isValid())
        return;
    const QModelIndex shown = mapFromSource(model->index(index.row(), column));
    if (shown.isValid())
        view->openPersistentEditor(shown);
}

QModelIndex OperationsDelegate::index(int row, int column, const QModelIndex& parent) const
{
    return model->index(row, column, parent);
}

// Goes through the proxies from the view side to the source side, taking a step only where the
// index belongs to that proxy. With proxies {A, B} an index of B becomes one of A, then one of the
// source model; an index that is already a source index comes back unchanged.
QModelIndex OperationsDelegate::mapToSource(const QModelIndex& viewIndex) const
{
    QModelIndex index = viewIndex;
    for (auto it = proxies.crbegin(); it != proxies.crend(); ++it) {
        if (index.model() == it->get())
            index = (*it)->mapToSource(index);
    }
    return index;
}

// The reverse walk, from the source side outwards: with {A, B} a source index becomes one of A,
// then one of B. The result is invalid as soon as one proxy filters the row out, so callers check
// it before use.
QModelIndex OperationsDelegate::mapFromSource(const QModelIndex& sourceIndex) const
{
    QModelIndex index = sourceIndex;
    for (const auto& proxy : proxies) {
        if (index.model() == proxy->sourceModel())
            index = proxy->mapFromSource(index);
    }
    return index;
}

// Covers the connections made in setupForView. Those of the controls and containers are not in the
// list and keep working, so open controls still emit operationCalled.
void OperationsDelegate::disconnectSignals()
{
    for (const auto& connection : std::as_const(connections))
        disconnect(connection);
    connections.clear();
}

void OperationsDelegate::setManipulateWidgetDelegate(ManipulateWidgetFunction function)
{
    manipulateWidget = std::move(function);
}

void OperationsDelegate::setMarkerCondition(MarkerCondition condition)
{
    markerCondition = std::move(condition);
}

void OperationsDelegate::setMarkerIcon(MarkerText icon)
{
    markerIcon = std::move(icon);
}

void OperationsDelegate::setMarkerTooltip(MarkerText toolTip)
{
    markerTooltip = std::move(toolTip);
}

// Without a predicate every row gets its controls.
bool OperationsDelegate::hasNoOperations(const QModelIndex& sourceIndex) const
{
    return noOperations && noOperations(sourceIndex);
}

// Called by the view when it opens an editor. The controls are built from the view index, while
// the map is keyed by the source index, which is what mapToSource yields for later lookups. The
// parent owns the container.
QWidget* OperationsDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* container = new QWidget(parent);
    container->setAttribute(Qt::WA_NoSystemBackground);
    container->setAttribute(Qt::WA_TranslucentBackground);
    container->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    const QModelIndex source = mapToSource(index);
    addControls(container, index, source);

    editors.insert(source, container);
    // The container's address is captured for comparison only; by the time destroyed is emitted it
    // is no longer a complete widget and must not be used as one.
    connect(container, &QObject::destroyed, this, [this, source, container] { forget(source, container); });
    emit self()->widgetSizeChanged(container->size());
    return container;
}

void OperationsDelegate::addControls(QWidget* container, const QModelIndex& viewIndex,
                                     const QModelIndex& sourceIndex) const
{
    auto* layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    const bool withControls = !hasNoOperations(sourceIndex);
    // The left control needs both a chosen operation and its presence in the list.
    const bool left = operationOnTheLeft && operations.contains(*operationOnTheLeft);
    if (withControls && left) {
        if (QWidget* control = createControl(*operationOnTheLeft, container, viewIndex)) {
            layout->addSpacerItem(new QSpacerItem(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
            layout->addWidget(control, 0, ControlAlignment);
            container->setProperty(HasLeftControl, true);
        }
    }
    // This stretching spacer takes the free width and so pushes the remaining controls to the
    // right edge. It is added even for a row without controls: such a row still has an open, empty
    // container, so openMissingEditors does not try it again.
    layout->addSpacerItem(new QSpacerItem(0, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    if (withControls) {
        for (const Menu operation : operations) {
            // Skipped even if its control was not created above, so the left operation never turns
            // up on the right.
            if (operationOnTheLeft && operation == *operationOnTheLeft)
                continue;
            if (QWidget* control = createControl(operation, container, viewIndex))
                layout->addWidget(control, 0, ControlAlignment);
        }
    }
    container->setLayout(layout);
}

void OperationsDelegate::forget(const QModelIndex& sourceIndex, QObject* container) const
{
    // A rebuilt row's new container may already stand under the index.
    const auto found = editors.find(sourceIndex);
    // updateOperations closes and reopens a row at once, but Qt deletes the closed editor later.
    // Its destroyed signal then arrives when the map already holds the new container, and erasing
    // by index alone would make the new controls unfindable.
    if (found != editors.end() && found.value() == container)
        editors.erase(found);
}

// Builds one control and stamps it with its operation for findIn. A null result means that the
// operation has no kind or that the row's data or marker condition rules the control out; callers
// leave it out of the layout.
QWidget* OperationsDelegate::createControl(Menu operation, QWidget* parent, const QModelIndex& viewIndex) const
{
    // Signals carry the row's view index as it is when used, also after a
    // proxy has sorted or filtered the rows since.
    const QPersistentModelIndex index(viewIndex);
    QWidget* control = nullptr;
    switch (kindOf(operation)) {
    case Kind::Button:
        control = createButton(operation, parent, index);
        break;
    case Kind::CountEntry:
        control = createCheckBox(operation, parent, index, QStringLiteral("Count entry"));
        break;
    case Kind::Test:
        // The only control without an operation type: it is never looked up.
        return createCheckBox(operation, parent, index, QStringLiteral("Test"));
    case Kind::Compatibility:
        control = createLabel(operation, parent, "compatibility");
        break;
    case Kind::Info:
        control = createInfoButton(parent, viewIndex, InfoTextRole, false);
        break;
    case Kind::Marker:
        control = createMarker(operation, parent, viewIndex);
        break;
    case Kind::Default:
        control = createDefaultCheckBox(parent, index);
        break;
    case Kind::Worktime:
        control = new QLabel(parent);
        control->setProperty(OperationButton, QStringLiteral("worktime"));
        control->setToolTip(tr("Paid"));
        break;
    case Kind::Feature:
        control = createLabel(operation, parent, "compatibility");
        control->setEnabled(false);
        control->setToolTip(uihelper::getToolTipForMenu(operation));
        break;
    case Kind::UserCard:
        control = createUserCardIcon(parent, viewIndex);
        break;
    case Kind::Warning:
        control = createInfoButton(parent, viewIndex, WarningTextRole, true);
        break;
    // Returns before the stamping below, as there is no widget to stamp.
    case Kind::None:
        return nullptr;
    }
    if (control)
        control->setProperty(OperationType, static_cast<int>(operation));
    return control;
}

QWidget* OperationsDelegate::createButton(Menu operation, QWidget* parent, const QPersistentModelIndex& index) const
{
    auto* button = new QPushButton(parent);
    styled(button, "default", uihelper::getIconForMenu(operation));
    button->setAccessibleName(uihelper::getToolTipForMenu(operation));
    // The lambda holds the persistent index, which becomes a plain index only when the signal is
    // emitted. If the row has gone by then, receivers get an invalid index.
    connect(button, &QPushButton::clicked, this,
            [this, operation, index] { emit self()->operationCalled(operation, index); });
    return button;
}

QWidget* OperationsDelegate::createCheckBox(Menu operation, QWidget* parent, const QPersistentModelIndex& index,
                                            const QString& text) const
{
    auto* checkBox = new QCheckBox(text, parent);
    // Reacts to a change of state and not just to a click, so setCheckBoxChecked also leads to
    // operationCalled when it changes the state. The new state is not passed along; receivers have
    // to read it elsewhere.
    connect(checkBox, &QCheckBox::stateChanged, this,
            [this, operation, index] { emit self()->operationCalled(operation, index); });
    return checkBox;
}

QWidget* OperationsDelegate::createDefaultCheckBox(QWidget* parent, const QPersistentModelIndex& index) const
{
    auto* checkBox = new QCheckBox(parent);
    styled(checkBox, "checked", QStringLiteral("checkbox"));
    const QString text = tr("Default");
    // The text is shortened to the width the check box has at creation, so the tool tip carries
    // the full word.
    checkBox->setText(checkBox->fontMetrics().elidedText(text, Qt::ElideRight, checkBox->width() - 21));
    checkBox->setToolTip(text);
    // Unlike createCheckBox this passes the new state, under the key "checked". It too fires when
    // the state is changed from code.
    connect(checkBox, &QCheckBox::toggled, this, [this, index](bool checked) {
        emit self()->operationCalled(Menu::Operation82, index, {{QStringLiteral("checked"), checked}});
    });
    return checkBox;
}

// The marker callbacks get the view index, unlike the noOperations predicate, which gets the
// source index. Without a condition the marker is shown on every row.
QWidget* OperationsDelegate::createMarker(Menu operation, QWidget* parent, const QModelIndex& index) const
{
    if (markerCondition && !markerCondition(operation, index))
        return nullptr;
    // The markerIcon callback is asked for this one operation only; the other markers keep the
    // icon that belongs to their operation.
    const QString type = operation == Menu::Operation81 && markerIcon ? markerIcon(operation, index)
                                                                      : uihelper::getIconForMenu(operation);
    auto* marker = styled(new QLabel(parent), "marker", type);
    if (markerTooltip)
        marker->setToolTip(markerTooltip(operation, index));
    return marker;
}

QWidget* OperationsDelegate::createLabel(Menu operation, QWidget* parent, const char* kind) const
{
    return styled(new QLabel(parent), kind, uihelper::getIconForMenu(operation));
}

QWidget* OperationsDelegate::createInfoButton(QWidget* parent, const QModelIndex& index, int role, bool warning) const
{
    // Only an invalid value suppresses the button: a model that returns an empty string for the
    // role still gets a button with empty text.
    const QVariant text = index.data(role);
    if (!text.isValid())
        return nullptr;
    auto* button = new InfoButton(text.toString(), parent);
    if (warning)
        button->setContext(InfoButton::Warning);
    return button;
}

QWidget* OperationsDelegate::createUserCardIcon(QWidget* parent, const QModelIndex& index) const
{
    // A null user id means no card for this row; the other roles are read without such a check and
    // become empty strings when they are missing.
    const QVariant userId = index.data(UserCardUserIdRole);
    if (userId.isNull())
        return nullptr;
    return new UserCardIcon(userId.toInt(), index.data(UserCardNameRole).toString(),
                            index.data(UserCardAccessGroupRole).toString(),
                            index.data(UserCardDepartmentRole).toString(), QString(), parent);
}

// The view calls this after createEditor and again when the row's data changes, so the callback
// can adjust the controls to the data, and it must cope with running repeatedly on the same
// container. The index it gets is the view index.
void OperationsDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (manipulateWidget)
        manipulateWidget(index, editor);
}

// Writes nothing to the model, because the controls report through operationCalled; the override
// keeps the inherited behaviour from storing an editor value.
void OperationsDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
    qCDebug(lcPorvaneCore) << "OperationsDelegate::setModelData";
}

// Counts the container's direct child widgets, less the one at the left. With four controls, one
// of them at the left, the result is 24 * 3 = 72. Hidden controls count as well, so hiding one
// does not change the padding. A row without an editor gets 0.
int OperationsDelegate::additionalRightPadding(const QModelIndex& index) const
{
    const QWidget* container = editors.value(mapToSource(index));
    if (!container)
        return 0;
    int controls = container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size();
    if (container->property(HasLeftControl).toBool())
        --controls;
    return ControlWidth * std::max(0, controls);
}

// Holds for the whole column once a left operation is set, including rows that show no control
// there.
bool OperationsDelegate::forceDecorationIcon(const QModelIndex&) const
{
    return operationOnTheLeft.has_value();
}

QWidget* OperationsDelegate::findIn(const QWidget* container, Menu operation)
{
    if (!container)
        return nullptr;
    for (QObject* child : container->children()) {
        // The children include the layout, which has no such property. The validity check matters
        // because an invalid value converts to 0 and would match an operation whose value is 0.
        const QVariant type = child->property(OperationType);
        if (type.isValid() && type.toInt() == static_cast<int>(operation))
            return qobject_cast<QWidget*>(child);
    }
    return nullptr;
}

QWidget* OperationsDelegate::findOperationControl(const QModelIndex& viewIndex, Menu operation) const
{
    return findIn(editors.value(mapToSource(viewIndex)), operation);
}

// Searches the map's keys directly, without any mapping, so the numbers must be source
// coordinates; a row number taken from a sorted view would find another row's control.
QWidget* OperationsDelegate::findOperationControl(int row, int column, Menu operation) const
{
    for (auto it = editors.cbegin(); it != editors.cend(); ++it) {
        if (it.key().row() == row && it.key().column() == column)
            return findIn(it.value(), operation);
    }
    return nullptr;
}

// Does nothing when the row has no editor or no such control. The change is made on the widget
// alone, so a rebuild of the row by updateOperations loses it; the same goes for enabling and
// disabling.
void OperationsDelegate::setControlVisibility(const QModelIndex& index, Menu operation, bool visible)
{
    if (QWidget* control = findOperationControl(index, operation))
        control->setVisible(visible);
}

void OperationsDelegate::enableControl(const QModelIndex& index, Menu operation)
{
    if (QWidget* control = findOperationControl(index, operation))
        control->setEnabled(true);
}

void OperationsDelegate::disableControl(const QModelIndex& index, Menu operation)
{
    if (QWidget* control = findOperationControl(index, operation))
        control->setEnabled(false);
}

void OperationsDelegate::showControl(const QModelIndex& index, Menu operation)
{
    setControlVisibility(index, operation, true);
}

// Takes source coordinates, whereas the overload with an index takes a view index.
void OperationsDelegate::showControl(int row, int column, Menu operation)
{
    if (QWidget* control = findOperationControl(row, column, operation))
        control->setVisible(true);
}

void OperationsDelegate::hideControl(const QModelIndex& index, Menu operation)
{
    setControlVisibility(index, operation, false);
}

void OperationsDelegate::hideControl(int row, int column, Menu operation)
{
    if (QWidget* control = findOperationControl(row, column, operation))
        control->setVisible(false);
}

void OperationsDelegate::setCheckBoxChecked(const QModelIndex& index, Menu operation, bool checked)
{
    // The cast yields null both for a missing control and for one that is not a check box, and
    // either way nothing happens.
    if (auto* checkBox = qobject_cast<QCheckBox*>(findOperationControl(index, operation)))
        checkBox->setChecked(checked);
}

} // namespace sarvik::client
