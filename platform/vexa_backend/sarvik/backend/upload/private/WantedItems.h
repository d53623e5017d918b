#pragma once

#include "sarvik/backend/controllers/ControllerScope.h"
#include "sarvik/backend/upload/PendingItem.h"

#include <QChar>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

namespace sarvik::backend {

// What the store asks each controller to hold, item by item (users and
// cards, groups, profiles, settings, door rules), each with its parameters'
// digests: hand-written reads of the store's current records, which the
// pending changes compare with what the controllers received.
class WantedItems
{
public:
    using Layout = ControllerScope::Layout;
    using Privileges = ControllerScope::Privileges;
    // The parameters of an item and their digests; what is not set has none.
    using State = QMap<int, QString>;
    struct Desired
    {
        QString key;
        State state;
        // Nothing to send while the controller lacks it: a card that may not pass.
        bool needless = false;
    };
    // Items per controller as the store asks them.
    using Wanted = QHash<int, QHash<PendingItem, Desired>>;
    // A card's validity digest starts with this when the card may not pass.
    static constexpr QChar invalidMark = QLatin1Char('x');

    explicit WantedItems(QSqlDatabase db);

    // For the controllers acus, whose doors and readers the layout holds.
    Wanted read(const Layout& layout, const Privileges& privileges, const QSet<int>& acus, const QDateTime& now) const;

private:
    QSqlDatabase _db;
};

} // namespace sarvik::backend
