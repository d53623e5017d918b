/*
 * Sets up the event table and turns its selected rows into what the context menu works on.
 * initTable joins the view and the event model through delegates, column widths and the sort
 * signal, and header clicks become ordering modes of the model. For the menu, the selected rows
 * are read back from the event model, and the ids found there are resolved to entities by the
 * entity manager. The view and the event model are plain pointers used without a check, so both
 * must outlive this object's work.
 */
#include "pages/EventListTable.h"

#include "entitymanager/EntityManager.h"
#include "helpers/EventHelper.h"
#include "selectors/CodependentFilters.h"
#include "setup/tablehelper.h"
#include "pages/EventListTableModel.h"
#include "delegates/BasicDelegate.h"
#include "delegates/IconDelegateWidget.h"
#include "delegates/UserCardIconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "session/IMainWindow.h"
#include "widgets/SizeableTableView.h"

#include "sarvik/db/Door.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"
#include "delegates/RowIconDelegates.h"
#include "setup/EntityTable.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace sarvik::client::core {

using Method = common::EntityQueryMethod;

namespace {

// These roles must agree with those the event model answers to, as they are passed to it as bare
// numbers.
constexpr int LocationToolTipRole = 320;
constexpr int LocationTextRole = 321;
constexpr int LicensePlateRole = 273;
// Positions in the event model. The code below also uses columns 0, 2, 4 and 5 by number, so
// moving a column means changing both.
constexpr int TimeColumn = 1;
constexpr int CardNumberColumn = 3;

} // namespace

EventListTable::EventListTable(QWidget* page, SizeableTableView* table, EventListTableModel* eventModel,
                               std::shared_ptr<EntityManager> entityManager, std::shared_ptr<IMainWindow> mainWindow,
                               EventContextMenu::Services menuServices)
    : page(page), table(table), eventModel(eventModel), entityManager(std::move(entityManager)),
      menuServices(std::move(menuServices)), mainWindow(std::move(mainWindow))
{
}

void EventListTable::initTable(const QMap<int, BasicDelegate*>& extra)
{
    auto* vehicle = new IconDelegateWidget(QPixmap(QStringLiteral(":/images/common-icons/vehicle.png")), 24, 24, page);
    vehicle->setTooltipRole(LicensePlateRole);
    // Captures the model pointer and not this object, so the rule depends on the model alone. A
    // plate that is present but empty counts as none; either of the two plates is enough to show
    // the icon.
    vehicle->setVisibilityRule([eventModel = eventModel](const QModelIndex& index) {
        const auto event = eventModel->getEventData(index);
        return (event.vehiclePlate && !event.vehiclePlate->isEmpty())
            || (event.recognizedPlate && !event.recognizedPlate->isEmpty());
    });
    auto* userDelegate =
        new WidgetStackerDelegate({{WidgetStackerDelegate::Left,
                                    {new UserCardIconDelegateWidget(UserCardIconDelegateWidget::ModelType(1), page)}},
                                   {WidgetStackerDelegate::Right, {vehicle}}},
                                  page);
    userDelegate->setMargin(3);
    auto* descriptionDelegate =
        RowIconDelegates::createRightStackedWidgetDelegate(RowIconDelegates::createInfoIconDelegateWidget(page), page);
    descriptionDelegate->setSizeHint(QSize(200, 42));
    // The key is the column: the description goes to 0, the user with the card and vehicle icons
    // to 2.
    QMap<int, BasicDelegate*> delegates{{0, descriptionDelegate}, {2, userDelegate}};
    // The page's own delegates fill free columns and do not replace these: one for column 4 is
    // added, one for column 2 is left out.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        if (!delegates.contains(it.key()))
            delegates.insert(it.key(), it.value());

    uihelper::initEntityTable(eventModel, table, delegates, true);
    QHeaderView* header = table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft);
    header->setCascadingSectionResizes(true);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    table->setSortingEnabled(true);
    // Has to follow setSortingEnabled, which turns the indicator on. The header still keeps the
    // section and order, and onSectionClicked reads them.
    header->setSortIndicatorShown(false);
    QObject::connect(table, &SizeableTableView::sortRequested, eventModel, &TableModelBase::setSortIndicator);
    // The time and the card number take the width they are written in and the
    // text columns share the rest, so that all five fit at the usual window
    // sizes; a wider minimum section would push the location past the edge.
    table->setContentSizedColumns({TimeColumn, CardNumberColumn});
    table->setTableName(QStringLiteral("AbstractEventListPage"), {1, 1, 1, 1, 1, 0.5f}, true);
    // The main window is optional; without it the table works unregistered.
    if (mainWindow)
        mainWindow->registerSizeableTable(table);
}

// What the header sorts by: the card column by card, the time column (and
// any other but 0, 2 and 4) by time.
void EventListTable::onSectionClicked()
{
    // The section and direction come from the header's sort indicator, so it must already reflect
    // the click when this runs.
    const QHeaderView* header = table->horizontalHeader();
    const int section = header->sortIndicatorSection();
    if (section == 0 || section == 2 || section == 4)
        return;
    const auto mode = section == CardNumberColumn ? EventListTableModel::OrderByCard : EventListTableModel::OrderByTime;
    eventModel->setOrderingMode(mode, header->sortIndicatorOrder());
}

void EventListTable::initHiddenColumnShortcut(QAction* hiddenColumnAction)
{
    hiddenColumnAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)});
    // A shortcut works for an action that belongs to a widget. On the main window's widget it is
    // reached from wherever the focus is in that window.
    if (mainWindow && mainWindow->widget())
        mainWindow->widget()->addAction(hiddenColumnAction);
    QObject::connect(hiddenColumnAction, &QAction::triggered, page, [table = table, eventModel = eventModel] {
        // Column 5 exists only in models with more than five columns. Leaving a visible column
        // alone also keeps a second key press from halving column 4 again.
        if (eventModel->columnCount() <= 5 || !table->isColumnHidden(5))
            return;
        table->showColumn(5);
        // Column 4 gives up half its width to make room: 300 pixels become 150.
        table->setColumnWidth(4, table->columnWidth(4) / 2);
    });
}

IconDelegateWidget* EventListTable::createLocationIcon(const QString& icon, const QString& hoverIcon,
                                                       const QString& invalidIcon)
{
    auto* widget = new IconDelegateWidget(QPixmap(icon), QPixmap(hoverIcon), 18, 18, page);
    widget->setInvalidIcon(QPixmap(invalidIcon));
    // Two roles decide the look: an empty tooltip hides the icon, while a tooltip without a
    // location text shows it as invalid.
    widget->setVisibilityRule(
        [](const QModelIndex& index) { return !index.data(LocationToolTipRole).toString().isEmpty(); });
    widget->setIsIndexValidRule(
        [](const QModelIndex& index) { return !index.data(LocationTextRole).toString().isEmpty(); });
    widget->setTooltipRole(LocationToolTipRole);
    QObject::connect(widget, &IconDelegateWidget::clicked, page, [](const QModelIndex& index) {
        const QVariant text = index.data(LocationTextRole);
        // A row without a value for the location leaves the clipboard as it is.
        if (!text.isNull())
            QGuiApplication::clipboard()->setText(text.toString());
    });
    return widget;
}

QList<int> EventListTable::selectedRows() const
{
    QList<int> rows;
    // A view without a model has no selection model, which gives an empty list. selectedRows
    // yields one index per fully selected row, so no row is counted once per column.
    if (const QItemSelectionModel* selection = table->selectionModel())
        for (const QModelIndex& index : selection->selectedRows(0))
            rows << index.row();
    return rows;
}

// Resolves one id field of the selected events to entities of type T. The three getters below
// differ in the field and the type alone.
template <typename T>
QList<std::shared_ptr<T>>
EventListTable::selectedEntities(std::optional<int> sarvik::common::EventProjection::*field) const
{
    QList<std::shared_ptr<T>> found;
    for (const int row : selectedRows()) {
        const auto event = eventModel->getEventData(eventModel->index(row, 0));
        const std::optional<int> id = event.*field;
        // Not all events carry the id; an absent one and one that is not positive are skipped.
        if (!id || *id <= 0)
            continue;
        // The cast gives null when nothing is found or the entity is of another type.
        const auto entity = std::dynamic_pointer_cast<T>(entityManager->getById(T::type, *id, Method::All));
        // Several events at one door should give it once. The comparison is by pointer, so it
        // relies on the manager returning the same object for the same id.
        if (entity && !found.contains(entity))
            found << entity;
    }
    return found;
}

QList<std::shared_ptr<db::Door>> EventListTable::getSelectedDoors() const
{
    return selectedEntities<db::Door>(&common::EventProjection::doorId);
}

QList<std::shared_ptr<db::WorktimeTerminal>> EventListTable::getSelectedTerminals() const
{
    return selectedEntities<db::WorktimeTerminal>(&common::EventProjection::terminalId);
}

QList<std::shared_ptr<db::User>> EventListTable::getSelectedUsers() const
{
    return selectedEntities<db::User>(&common::EventProjection::userId);
}

std::map<int, QString> EventListTable::getAcuMaps() const
{
    // Ordered by controller id. emplace keeps the first name met, so five selected rows of
    // controller 4 give one entry.
    std::map<int, QString> controllers;
    for (const int row : selectedRows()) {
        const auto event = eventModel->getEventData(eventModel->index(row, 0));
        // A controller without a name is told by its id.
        if (event.controllerId && *event.controllerId > 0)
            controllers.emplace(*event.controllerId, event.controllerName.value_or(QString()));
    }
    return controllers;
}

void EventListTable::showContextMenu(const QPoint& position)
{
    const QModelIndex index = table->indexAt(position);
    QString cardNumber, location;
    // A click below the last row has no valid index: both texts stay empty, and the menu still
    // opens for the selected rows.
    if (index.isValid()) {
        // The card number is read from its own column whichever cell was clicked, the location
        // from the clicked cell itself.
        cardNumber = eventModel->index(index.row(), CardNumberColumn).data(Qt::DisplayRole).toString();
        location = index.data(LocationTextRole).toString();
    }
    // The entities come from the whole selection, the two texts from the clicked row. The position
    // is relative to the viewport, not to the table with its header, so the viewport converts it.
    EventContextMenu::showContextMenu(menuServices, getSelectedDoors(), getSelectedUsers(), getSelectedTerminals(),
                                      getAcuMaps(), table->viewport()->mapToGlobal(position), cardNumber, false,
                                      location);
}

} // namespace sarvik::client::core
