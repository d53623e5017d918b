#pragma once

#include "StoreSeeding.h"

#include "sarvik/db/Entity.h"
#include "sarvik/db/HandleType.h"
#include "sarvik/db/Relation.h"

#include <QMap>
#include <QString>

#include <functional>
#include <memory>

namespace sarvik::backend {
class StoreEntityService;
}

// The records a test stores one at a time on a backend's store and names, so
// that its installation, its cases and their data rows speak of "Main",
// "reader A" or "1001": each stored at once, linked, changed and read back
// by its name.
class NamedRecords
{
public:
    // Forgets the names and takes the store of a new backend.
    void use(sarvik::backend::StoreEntityService& store);
    // Forgets the names, before the backend goes.
    void forget();

    // A new T, filled and stored.
    template <typename T>
    std::shared_ptr<T> stored(const std::function<void(T&)>& fill = {})
    {
        return fixtures::storedNew<T>(*store, fill);
    }
    // The same, kept under the name.
    template <typename T>
    std::shared_ptr<T> stored(const QString& name, const std::function<void(T&)>& fill = {})
    {
        auto entity = stored<T>(fill);
        keep(name, entity);
        return entity;
    }
    void keep(const QString& name, std::shared_ptr<sarvik::db::Entity> entity);
    template <typename T = sarvik::db::Entity>
    std::shared_ptr<T> record(const QString& name) const
    {
        return std::static_pointer_cast<T>(records.value(name));
    }
    int id(const QString& name) const;

    void link(sarvik::db::HandleType handle, const std::shared_ptr<sarvik::db::Entity>& owner,
              const std::shared_ptr<sarvik::db::Entity>& related,
              std::shared_ptr<sarvik::db::Relation> relation = nullptr);
    // Of the named records; a name never kept fails the test.
    void link(sarvik::db::HandleType handle, const QString& owner, const QString& related,
              std::shared_ptr<sarvik::db::Relation> relation = nullptr);
    void relink(sarvik::db::HandleType handle, const QString& owner, const QString& from, const QString& to);

    // The named record, changed and stored as a copy that takes its place.
    template <typename T>
    void edit(const QString& name, const std::function<void(T&)>& change)
    {
        auto entity = std::static_pointer_cast<T>(required(name)->clone());
        change(*entity);
        update(name, entity);
    }

    sarvik::backend::StoreEntityService* store = nullptr;

private:
    void update(const QString& name, const std::shared_ptr<sarvik::db::Entity>& entity);
    std::shared_ptr<sarvik::db::Entity> required(const QString& name) const;

    QMap<QString, std::shared_ptr<sarvik::db::Entity>> records;
};
