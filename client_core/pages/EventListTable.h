#pragma once

#include "openers/EventContextMenu.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>

#include <map>
#include <memory>
#include <optional>

class QAction;
class QPoint;
class QWidget;

namespace sarvik::common {
struct EventProjection;
} // namespace sarvik::common

namespace sarvik::db {
class Door;
class User;
class WorktimeTerminal;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;
class EventListTableModel;

namespace core {

class BasicDelegate;
class IconDelegateWidget;
class IMainWindow;
class SizeableTableView;

// The event list's table: its delegates and column widths, what the header
// sorts by, the shortcut that shows the hidden column, the entities behind
// the selected rows and their menu. Its texts translate in the page's context.
class EventListTable
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::core::AbstractEventListPage)

public:
    // The page parents the delegates and the shortcut's action.
    EventListTable(QWidget* page, SizeableTableView* table, EventListTableModel* eventModel,
                   std::shared_ptr<EntityManager> entityManager, std::shared_ptr<IMainWindow> mainWindow,
                   EventContextMenu::Services menuServices);

    // Delegates for columns 0 and 2 are the table's own; extra adds the others.
    void initTable(const QMap<int, BasicDelegate*>& extra);
    void onSectionClicked();
    void initHiddenColumnShortcut(QAction* hiddenColumnAction);
    IconDelegateWidget* createLocationIcon(const QString& icon, const QString& hoverIcon, const QString& invalidIcon);

    QList<std::shared_ptr<db::Door>> getSelectedDoors() const;
    QList<std::shared_ptr<db::WorktimeTerminal>> getSelectedTerminals() const;
    QList<std::shared_ptr<db::User>> getSelectedUsers() const;
    std::map<int, QString> getAcuMaps() const;
    void showContextMenu(const QPoint& position);

private:
    template <typename T>
    QList<std::shared_ptr<T>> selectedEntities(std::optional<int> sarvik::common::EventProjection::*field) const;
    QList<int> selectedRows() const;

    QWidget* page;
    SizeableTableView* table;
    EventListTableModel* eventModel;
    std::shared_ptr<EntityManager> entityManager;
    const EventContextMenu::Services menuServices;
    std::shared_ptr<IMainWindow> mainWindow;
};

} // namespace core
} // namespace sarvik::client
