#pragma once

#include "porvane_client_core_export.h"

#include "calendar/AssignmentManager.h"

#include <QObject>

namespace sarvik::client {

// A plug-in's own assignment operations: its menu entries, the data types of
// their keys, what they do and what a reset of a user-day removes of its
// data. A child of the manager it is made for.
class PORVANE_CLIENT_CORE_EXPORT AssignmentHandler : public QObject
{
    Q_OBJECT

public:
    explicit AssignmentHandler(AssignmentManager* manager);
    ~AssignmentHandler() override;

    // Each action's data is a key the handler recognises.
    virtual void addMenuEntries(QMenu* menu, const AssignmentManager::UserDateMap& selection,
                                AssignmentManager::AssignmentElements elements,
                                std::shared_ptr<core::IAuthContext> authContext) = 0;
    // Never called by the manager.
    virtual void reservedOperation() = 0;
    // The handler's data type of the key, or NoType when it is not its own.
    virtual int dataTypeForKey(const QString& data) = 0;
    // True when the action is handled: the later handlers are not asked.
    virtual bool execute(AssignmentManager* manager, QList<AssignmentManager::EntryData> entries,
                         std::shared_ptr<EntityManager> entityManager) = 0;
    virtual void reset(std::shared_ptr<db::User> user, const QDate& date, const AssignmentManager::EntrySet& keep) = 0;

protected:
    AssignmentManager* manager_;
    QWidget* parentWidget_;
};

} // namespace sarvik::client
