#pragma once

#include "porvane_client_core_export.h"

#include <QObject>
#include <QSet>

#include <memory>

namespace sarvik::db {
class Entity;
}

namespace sarvik::client::core {

// Decides which entity rows of an EntityModel are shown. Auxiliary rows are
// never asked about.
class PORVANE_CLIENT_CORE_EXPORT EntityModelFilter : public QObject
{
    Q_OBJECT

public:
    explicit EntityModelFilter(QObject* parent = nullptr);

    virtual bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) = 0;
    virtual bool isFilterEmpty() = 0;
    // Asked while invalidated() is handled: the change only took entities
    // away from those that pass, so rows hidden before stay hidden.
    virtual bool narrowedOnly() const { return false; }
    // The entities that pass, when the filter holds them as a set and lets
    // no other through; none otherwise. A level of many rows that a few
    // entities narrow picks them out instead of asking every row.
    virtual const QSet<const db::Entity*>* passingEntities() const { return nullptr; }

Q_SIGNALS:
    // The criteria changed.
    void invalidated();
};

} // namespace sarvik::client::core
