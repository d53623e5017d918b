#pragma once

#include "porvane_client_core_export.h"
#include "session/ITypedClientCoreService.h"
#include "session/details/IPersonTrackingOpenerMeta.h"

#include <QMap>
#include <QString>

namespace sarvik::client::core {

// Opens person-tracking windows, one per user: at once, or again later when
// the user's location appears or changes. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT IPersonTrackingOpener
    : public ITypedClientCoreService<IPersonTrackingOpener, details::IPersonTrackingOpenerMeta>
{
public:
    ~IPersonTrackingOpener() override;

    // User id -> name; asks first when there are two or more.
    virtual void openForUsers(QMap<int, QString> users) = 0;
    // Opens the user's window once a last location is linked to the user. A
    // user already waiting keeps the earlier request.
    virtual void reopenIfUserHasLocation(int userId, const QString& userName) = 0;
    // Opens the user's window once that last-location record is updated.
    virtual void reopenIfUserLocationChanged(int userId, const QString& userName, int locationId) = 0;
    // The user's window is open: the waiting request is dropped.
    virtual void userTrackingOpened(int userId) = 0;
};

} // namespace sarvik::client::core
