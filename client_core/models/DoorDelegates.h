#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityTableColumn.h"

#include <memory>

namespace sarvik::client {

class EntityManager;

// Ready-made, configured columns of door tables: each factory binds its
// texts and switches into the column function. Rows that are not doors are
// empty in every column. Sides: direction 1 is inside (in), -1 outside (out);
// a zone on direction 0 is on both sides.
class PORVANE_CLIENT_CORE_EXPORT DoorDelegates
{
public:
    DoorDelegates() = delete;

    using Row = AbstractEntityModel::InnerStructure;

    // The flag is kept for callers; both values give the same column. The
    // icon is red while the alerts manager has alerts on the door.
    static EntityTableColumn doorName(bool unused, std::shared_ptr<core::IAlertsManager> alerts = nullptr);
    static EntityTableColumn doorInsideCamera(const QString& header, const QString& emptyText, bool withIcon);
    static EntityTableColumn doorOutsideCamera(const QString& header, const QString& emptyText, bool withIcon);
    // "Yes" or "No" for whether the side's camera is shown on alerts.
    static EntityTableColumn doorCameraShowOnAlert(bool outside, const QString& header, bool showValue);
    static EntityTableColumn doorInReader(const QString& header, const QString& emptyText, bool withIcon);
    static EntityTableColumn doorOutReader(const QString& header, const QString& emptyText, bool withIcon);
    // With checkReaders, a side without a zone whose readers imply one shows
    // the implied text.
    static EntityTableColumn doorInsideZone(const QString& header, const QString& notSetText, bool checkReaders,
                                            const QString& impliedText, bool withIcon);
    static EntityTableColumn doorOutsideZone(const QString& header, const QString& notSetText, bool checkReaders,
                                             const QString& impliedText, bool withIcon);

    // The door profile in force now and the end of its assignment; the page
    // binds the manager that holds the built-in profiles.
    static QVariant profileColumnDelegate(const std::shared_ptr<EntityManager>& manager, const Row& row, int role);
    static QVariant profileValidToColumnDelegate(const std::shared_ptr<EntityManager>& manager, const Row& row,
                                                 int role);

private:
    static QVariant cameraColumnDelegate(const Row& row, bool alertMode, bool inside, int role,
                                         const QString& emptyText, bool withIcon, bool alertValueShown);
    static QVariant readerColumnDelegate(const Row& row, bool inSide, int role, const QString& emptyText,
                                         bool withIcon);
    static QVariant zoneColumnDelegate(const Row& row, bool inside, int role, const QString& notSetText,
                                       bool checkReaders, const QString& impliedText, bool withIcon);
};

} // namespace sarvik::client
