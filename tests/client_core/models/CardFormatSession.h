#pragma once

#include "FakePreferenceCache.h"
#include "FakeSettingsCache.h"
#include "FixedAuthContext.h"

#include "injection/InjectorHelper.h"

#include "sauce/Binder.h"
#include "sauce/InjectorBuilder.h"
#include "sauce/internal/NullLockFactory.h"

namespace cardformat {

template <typename T>
struct Given : sauce::Provider<T>
{
    static inline std::shared_ptr<T> instance;
    std::shared_ptr<T> get() override { return instance; }
};

// A logged-in operator, the settings with the 6h8d default card format and
// the preferences, as the card-showing tables fetch them. The operator may
// see card numbers unless the test takes the privilege away.
struct Session
{
    std::shared_ptr<FixedAuthContext> auth = std::make_shared<FixedAuthContext>();
    std::shared_ptr<FakeSettingsCache> settings = std::make_shared<FakeSettingsCache>();
    std::shared_ptr<FakePreferenceCache> preferences = std::make_shared<FakePreferenceCache>();

    Session()
    {
        settings->values[sarvik::db::SettingsDataKey::DefaultCardDisplayFormat] =
            int(sarvik::common::CardDisplayFormat::F6h8d);
        Given<sarvik::client::core::IAuthContext>::instance = auth;
        Given<sarvik::client::core::ISettingsCache>::instance = settings;
        Given<sarvik::client::core::IAdminPreferenceCache>::instance = preferences;
        sarvik::client::InjectorHelper::resetInstance();
        sarvik::client::InjectorHelper::getInstance([] {
            sauce::InjectorBuilder builder;
            builder.apply([](sauce::Binder& binder) {
                bind<sarvik::client::core::IAuthContext>(binder);
                bind<sarvik::client::core::ISettingsCache>(binder);
                bind<sarvik::client::core::IAdminPreferenceCache>(binder);
            });
            return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
        });
    }
    ~Session() { sarvik::client::InjectorHelper::resetInstance(); }

    template <typename T>
    static void bind(sauce::Binder& binder)
    {
        binder.bind<T>().template in<sauce::NoScope>().template toProvider<Given<T>()>();
    }
};

} // namespace cardformat
