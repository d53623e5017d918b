/*
 * Stands in for the operator's preference store with a hash in memory and puts it into the process
 * injector. Tests fill the hash to prepare a preference and read the list of writes to see what a
 * widget saved.
 */
#pragma once

#include "TestServices.h"

#include "session/IAdminPreferenceCache.h"

#include <QHash>
#include <QPair>
#include <QString>

#include <memory>

// The operator's preferences as the widget tests need them: what is stored,
// and every write.
class FakePreferenceCache : public sarvik::client::core::IAdminPreferenceCache
{
public:
    using Key = QPair<QString, int>;

    QString viewPreference(const QString& view, sarvik::db::ViewPreferencePreferenceType type) const override
    {
        // An unknown key gives a null string and adds no entry.
        return stored.value({view, int(type)});
    }
    void setViewPreference(const QString& view, sarvik::db::ViewPreferencePreferenceType type,
                           const QString& value) override
    {
        stored.insert({view, int(type)}, value);
        // Every call is logged, even one that repeats a value, while entries a test puts into the
        // hash directly do not show up here.
        writes.append(value);
    }

    QHash<Key, QString> stored;
    QStringList writes;
};

// A container that serves only the fake preference cache.
inline std::shared_ptr<FakePreferenceCache> installPreferenceCache()
{
    auto cache = std::make_shared<FakePreferenceCache>();
    // Set before the injector is built, since the provider hands out whatever this slot holds.
    fixtures::Given<sarvik::client::core::IAdminPreferenceCache>::instance = cache;
    sarvik::client::InjectorHelper::resetInstance();
    sarvik::client::InjectorHelper::getInstance([] {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder& binder) {
            fixtures::bindGiven<sarvik::client::core::IAdminPreferenceCache>(binder);
        });
        return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    });
    return cache;
}
