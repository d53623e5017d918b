#include "accesscontrol/ChangeReloader.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/IEntitySignalService.h"

#include <QTimer>

#include <utility>

namespace sarvik::client {

ChangeReloader::ChangeReloader(QObject* owner, std::function<void()> reload) : owner(owner), reload(std::move(reload))
{
    Q_ASSERT(this->owner && this->reload);
}

void ChangeReloader::listen(common::IEntitySignalService& service, common::CallbackHolder* holder,
                            const QList<db::EntityType>& entities, const QList<db::RelationType>& relations)
{
    const auto entitiesChanged = common::Callback<QMap<db::EntityType, QList<int>>>::create(
        holder, [this](QMap<db::EntityType, QList<int>>) { changed(); }, holder->provideContext());
    const auto relationsChanged = common::Callback<QMap<db::RelationType, QList<QPair<int, int>>>>::create(
        holder, [this](QMap<db::RelationType, QList<QPair<int, int>>>) { changed(); }, holder->provideContext());
    service.listenMultipleEntities(entitiesChanged, entities, common::EntityChange::AnyCompleted)->runUnmanaged();
    service.listenMultipleRelations(relationsChanged, relations, common::RelationChange::Any)->runUnmanaged();
}

void ChangeReloader::changed()
{
    if (reloading)
        reloadAgain = true;
    else
        reload();
}

std::function<void()> ChangeReloader::started()
{
    reloading = true;
    return [this] {
        reloading = false;
        if (std::exchange(reloadAgain, false))
            QTimer::singleShot(0, owner, reload);
    };
}

} // namespace sarvik::client
