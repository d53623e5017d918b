/*
 * Gives code that asks the injector for IAdminPreferenceCache an in-memory store instead of a real
 * one. installPreferenceCache makes a new store, resets the injector, builds one whose provider
 * hands out that store, and returns it, so that a test can preset values and read back what was
 * written. The store sits in a static member, so a later call replaces it.
 */
#pragma once

#include "injection/InjectorHelper.h"
#include "session/IAdminPreferenceCache.h"

#include "sauce/Binder.h"
#include "sauce/InjectorBuilder.h"
#include "sauce/internal/NullLockFactory.h"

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
        // A view and type never stored give an empty string.
        return stored.value({view, int(type)});
    }
    void setViewPreference(const QString& view, sarvik::db::ViewPreferencePreferenceType type,
                           const QString& value) override
    {
        stored.insert({view, int(type)}, value);
        // Unlike the hash, the list keeps repeated and overwritten values, in order.
        writes.append(value);
    }

    QHash<Key, QString> stored;
    QStringList writes;
};

struct GivenPreferenceCache : sauce::Provider<sarvik::client::core::IAdminPreferenceCache>
{
    static std::shared_ptr<FakePreferenceCache> instance;
    std::shared_ptr<sarvik::client::core::IAdminPreferenceCache> get() override { return instance; }
};
inline std::shared_ptr<FakePreferenceCache> GivenPreferenceCache::instance;

// A container that serves only the fake preference cache.
inline std::shared_ptr<FakePreferenceCache> installPreferenceCache()
{
    // Set before the injector is built, as the provider would otherwise hand out null.
    GivenPreferenceCache::instance = std::make_shared<FakePreferenceCache>();
    sarvik::client::InjectorHelper::resetInstance();
    sarvik::client::InjectorHelper::getInstance([] {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder& binder) {
            binder.bind<sarvik::client::core::IAdminPreferenceCache>()
                .in<sauce::SingletonScope>()
                .toProvider<GivenPreferenceCache()>();
        });
        return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    });
    return GivenPreferenceCache::instance;
}
