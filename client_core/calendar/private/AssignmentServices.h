#pragma once

#include <QList>

#include <memory>

class QWidget;

namespace sarvik::common {
class CalendarLockingHandler;
}

namespace sarvik::client {

namespace core {
class IAuthContext;
class ISettingsCache;
} // namespace core

class AssignmentHandler;
class AssignmentManager;
class EntityManager;
class IAssignmentDataProvider;

// What the assignment manager's parts work with; the manager hands it to
// each part it makes.
struct AssignmentServices
{
    // Whose signals the parts emit: it parents the dialogs and is given to
    // the custom handlers.
    AssignmentManager& manager;
    // Parents the menus and the messages.
    QWidget* parentWidget;
    // Where every calendar change is made.
    std::shared_ptr<EntityManager> entityManager;
    std::shared_ptr<core::ISettingsCache> settingsCache;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<common::CalendarLockingHandler> lockingHandler;
    // The current assignments of a user-day; may be null.
    IAssignmentDataProvider* dataProvider;
    // The custom handlers, in registration order.
    QList<AssignmentHandler*> handlers;
};

} // namespace sarvik::client
