/*
 * Gives subclasses a tool bar whose buttons follow the editor component's open state and the inner
 * selection, and a warning icon on the areas view once the scope is Global. The button rules read
 * isEditing and two selection flags; the signals connected in initToolbar store those flags and
 * have the rules looked at again. The warning path runs from setAvailableZonesForGlobal through
 * refreshWarnings to addWarning, which installs the delegate.
 */
#include "masterdetail/DetailViewBase.h"

#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "delegates/IconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "widgets/EditorComponent.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/db/AccessZone.h"

#include <QAbstractItemView>
#include <QKeySequence>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <optional>

namespace sarvik::client {

namespace {

constexpr int AddId = 1;
constexpr int EditId = 4;
constexpr int DeleteId = 7;
// No button is registered under this id; it only picks the icon category while the Disable button
// offers enabling.
constexpr int ActivateId = 16;
constexpr int DisableId = 17;

} // namespace

DetailViewBase::DetailViewBase(Scope scope, bool editable, QWidget* parent)
    : QWidget(parent), editable(editable), scope(scope)
{
}

DetailViewBase::~DetailViewBase()
{
    // isEditing answers false while the children are taken down.
    initialized = false;
}

DetailViewBase::Scope DetailViewBase::getScope()
{
    return scope;
}

void DetailViewBase::setScope(const Scope& newScope)
{
    scope = newScope;
}

core::EntityModel* DetailViewBase::getTreeModel()
{
    return treeModel;
}

bool DetailViewBase::takesChanges() const
{
    // isEnabled is also false while a parent widget is disabled, so locking an enclosing view is
    // enough to refuse changes.
    return isEditing() && isEnabled();
}

bool DetailViewBase::isEditing() const
{
    // Until initialized is set the subclass may still be building its form, so the editor isn't
    // asked for. The cast is needed because getEditorComponent is not const.
    EditorComponent* editor = initialized ? const_cast<DetailViewBase*>(this)->getEditorComponent() : nullptr;
    return editor && editor->isEditorOpen();
}

bool DetailViewBase::isValidConfig()
{
    return true;
}

void DetailViewBase::populateModels() {}

QAbstractItemView* DetailViewBase::getAreasView()
{
    // With no areas view, addWarning installs nothing.
    return nullptr;
}

bool DetailViewBase::hasUnavailableArea(std::shared_ptr<db::Entity>)
{
    return false;
}

void DetailViewBase::initToolbar()
{
    if (!editable)
        return;
    smartToolBar = SmartToolBar::SmartToolBarFactory(getToolbarWrapper());
    using Rule = std::function<std::optional<QString>()>;
    // A rule returns the reason against using its button, or nullopt when there is none.
    const Rule editing = [this]() -> std::optional<QString> {
        if (!isEditing())
            return tr("Not editing");
        return std::nullopt;
    };
    // The editing rule is copied into the lambda because the local one ends with this function. It
    // is asked first, so a closed editor with nothing selected answers "Not editing".
    const Rule single = [this, editing]() -> std::optional<QString> {
        if (auto reason = editing())
            return reason;
        if (!singleSelected)
            return tr("Not exactly one item selected");
        return std::nullopt;
    };
    const Rule some = [this, editing]() -> std::optional<QString> {
        if (auto reason = editing())
            return reason;
        if (!hasSelection)
            return tr("No item selected");
        return std::nullopt;
    };
    const QString byId = QStringLiteral("byId");
    smartToolBar->addToolButton(
        AddId, tr("New"), [this] { onAddClicked(); }, editing, byId);
    smartToolBar->addToolButton(
        EditId, tr("Edit"), [this] { onEditClicked(); }, single, byId);
    smartToolBar->addToolButton(
        DeleteId, tr("Delete"), [this] { onRemoveClicked(); }, some, byId);
    smartToolBar->addAlternativeShortcut(DeleteId, QKeySequence(QKeySequence::Delete));
    smartToolBar->addToolButton(
        DisableId, tr("Disable"), [this] { onDisableClicked(); }, some, byId);

    // The one-argument signal can't express a multiple selection: false arrives as (false, false),
    // which blocks Delete and Disable too. For three selected rows a subclass has to emit (false,
    // true), which blocks Edit but leaves those two usable.
    connect(this, qOverload<bool>(&DetailViewBase::selectionChanged), this,
            [this](bool single) { Q_EMIT selectionChanged(single, single); });
    connect(this, qOverload<bool, bool>(&DetailViewBase::selectionChanged), this, [this](bool single, bool any) {
        // Both flags are stored before updateToolBar because the rules read them.
        singleSelected = single;
        hasSelection = any;
        smartToolBar->updateToolBar();
    });
    EditorComponent* editor = getEditorComponent();
    Q_ASSERT(editor);
    connect(editor, &EditorComponent::editingStarted, smartToolBar, &SmartToolBar::updateToolBar);
    connect(editor, &EditorComponent::editingFinished, smartToolBar, &SmartToolBar::updateToolBar);
    smartToolBar->updateToolBar();
}

void DetailViewBase::refreshDisableButton(bool showEnable)
{
    if (!editable || !smartToolBar)
        return;
    // The button keeps id 17 in both states, so the lookup also works while it reads "enable".
    QToolButton* button = smartToolBar->getToolButton(DisableId);
    if (!button)
        return;
    const QString text = showEnable ? tr("enable") : tr("disable");
    button->setText(text);
    button->setToolTip(text);
    // Button ids double as menu categories here: 16 when the button enables, 17 when it disables.
    const auto category = static_cast<uihelper::Menu>(showEnable ? ActivateId : DisableId);
    uihelper::setStyleProperty(button, "category", uihelper::getIconForMenu(category), true);
}

QString DetailViewBase::getWarningText() const
{
    return tr("Function scope warning: \nCannot use global and local functions on the same reader. \nGlobal "
              "function settings will be ignored.");
}

void DetailViewBase::setAvailableZonesForGlobal(const QSet<std::shared_ptr<db::AccessZone>>& zones)
{
    // The new set replaces the old one, and ids alone are kept, not the zones.
    availableZoneIdsForGlobal.clear();
    for (const auto& zone : zones)
        availableZoneIdsForGlobal.insert(zone->getId());
    refreshWarnings();
}

void DetailViewBase::refreshWarnings()
{
    // A set warningWidget marks the delegate as installed, so repeated calls don't add a second
    // one. It stays null when there was no areas view, and a later call tries again.
    if (scope == Global && !warningWidget)
        addWarning();
}

void DetailViewBase::addWarning()
{
    QAbstractItemView* areas = getAreasView();
    if (!areas)
        return;
    auto* icon =
        new core::IconDelegateWidget(QPixmap(QStringLiteral(":/images/worktime_icons/warning.png")), 24, 24, this);
    warningWidget = icon;
    // The rule looks at treeModel when it is called, not now. The icon shows only for areas that
    // the subclass's hasUnavailableArea reports; the base reports none.
    icon->setVisibilityRule([this](const QModelIndex& index) {
        return initialized && treeModel && hasUnavailableArea(treeModel->getEntity(index));
    });
    icon->setTooltip(getWarningText());
    QMap<core::WidgetStackerDelegate::Position, QList<core::DelegateWidget*>> stacks;
    stacks.insert(core::WidgetStackerDelegate::Left, {});
    stacks.insert(core::WidgetStackerDelegate::Right, {icon});
    auto* delegate = new core::WidgetStackerDelegate(stacks, this);
    delegate->setSizeHint(QSize(200, 42));
    areas->setItemDelegateForColumn(0, delegate);
    if (!treeModel)
        return;
    // The stacked widgets exist only in open editors: open one for every
    // row painted, once the painting is over.
    QPointer<QAbstractItemView> view(areas);
    QPointer<core::EntityModel> model(treeModel);
    connect(treeModel, &core::EntityModel::rowAccessed, areas, [view, model](QModelIndex parent, int row) {
        // The row may move or vanish before the timer fires: a persistent index follows a move and
        // turns invalid on removal. The guarded pointers cover deletion of the view or model in
        // between.
        const QPersistentModelIndex index = model->index(row, 0, parent);
        QTimer::singleShot(0, view, [view, model, index] {
            if (view && model && index.isValid())
                view->openPersistentEditor(index);
        });
    });
}

} // namespace sarvik::client
