#pragma once

#include "sarvik/common/ui/IPublishCardDialog.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <memory>

class QObject;

namespace qorb::common {
class AsyncTask;
class AsyncTaskService;
} // namespace qorb::common

namespace sarvik::common {
class IMonitorAPIService;
class IUsersAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class GuestType;
class User;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

namespace core {
class IAuthContext;
}

// Loading the publish card dialog: the person and the catalogues for a
// temporary card or a visitor, the escorts, the guest types the dialog's
// filter keeps, and the copy of the catalogues kept under later loads.
class PublishCardLoading
{
public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;
    using PublishContext = common::IPublishCardDialog::PublishContext;
    using GuestTypeFilter = common::IPublishCardDialog::GuestTypeFilter;

    struct Services
    {
        // The loads continue only while it lives.
        QObject* dialog;
        std::shared_ptr<qorb::common::AsyncTaskService> taskService;
        std::shared_ptr<common::IMonitorAPIService> monitorService;
        std::shared_ptr<common::IUsersAPIService> usersService;
        std::shared_ptr<core::IAuthContext> authContext;
        // Loaded into, and the copy of its catalogues.
        std::shared_ptr<EntityManager> entityManager;
        std::shared_ptr<EntityManager> loadedData;
        // The dialog's filter, as it is when the data come.
        const GuestTypeFilter& guestTypeFilter;
    };
    // The dialog's members that the load fills in.
    struct Loaded
    {
        std::shared_ptr<db::User>& user;
        std::shared_ptr<db::GuestType>& loadedGuestType;
        // Display name and user id of each escort.
        QList<QPair<QStringList, int>>& escorts;
    };

    explicit PublishCardLoading(Services services);

    // The person of the id comes with the catalogues; none below 1.
    TaskPtr load(PublishContext context, int userId, Loaded loaded) const;
    static void filterGuestTypes(EntityManager& entityManager, const GuestTypeFilter& filter);

private:
    TaskPtr forTemporary(int userId, Loaded loaded) const;
    TaskPtr forVisitor(int userId, Loaded loaded) const;

    const Services services;
};

} // namespace sarvik::client
