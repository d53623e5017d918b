#pragma once

#include "session/ISettingsCache.h"

#include <QMap>

#include <stdexcept>

// System settings in memory, for tests of the components that read them.
class FakeSettingsCache : public sarvik::client::core::ISettingsCache
{
public:
    QVariant getValue(sarvik::db::SettingsDataKey key) const override
    {
        if (!values.contains(key))
            throw std::runtime_error("Unknown setting key or access denied");
        return values.value(key);
    }
    bool hasKey(sarvik::db::SettingsDataKey key) const override { return values.contains(key); }

    QMap<sarvik::db::SettingsDataKey, QVariant> values;
};
