#pragma once

#include "sarvik/db/EntityType.h"
#include "sarvik/db/RelationType.h"

#include <QList>

#include <functional>

class QObject;

namespace sarvik::common {
class CallbackHolder;
class IEntitySignalService;
} // namespace sarvik::common

namespace sarvik::client {

// Reloads its owner whenever entities or relations of some types change
// anywhere, the owner's own saves included, one reload at a time: a change
// told while a reload runs asks for one more, on a later turn once that
// reload's other continuations have run.
class ChangeReloader
{
public:
    // reload: the owner's revert, which starts a reload.
    ChangeReloader(QObject* owner, std::function<void()> reload);

    // Listens through the holder's callbacks, which end with the holder.
    void listen(common::IEntitySignalService& service, common::CallbackHolder* holder,
                const QList<db::EntityType>& entities, const QList<db::RelationType>& relations);
    // A change: reloads now, or after the running reload.
    void changed();
    // Marks a reload running; the call returned ends it, however it ended.
    std::function<void()> started();

private:
    QObject* const owner;
    const std::function<void()> reload;
    bool reloading = false;
    bool reloadAgain = false;
};

} // namespace sarvik::client
