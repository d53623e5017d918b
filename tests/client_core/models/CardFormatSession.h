#pragma once

#include "FakePreferenceCache.h"
#include "FakeSettingsCache.h"
#include "FixedAuthContext.h"

namespace cardformat {

// A logged-in operator, the settings with the 6h8d default card format and
// the preferences, as the card-showing tables are given them. The operator
// may see card numbers unless the test takes the privilege away. No injector
// is installed: the tables use only what they are given.
struct Session
{
    std::shared_ptr<FixedAuthContext> auth = std::make_shared<FixedAuthContext>();
    std::shared_ptr<FakeSettingsCache> settings = std::make_shared<FakeSettingsCache>();
    std::shared_ptr<FakePreferenceCache> preferences = std::make_shared<FakePreferenceCache>();

    Session()
    {
        settings->values[sarvik::db::SettingsDataKey::DefaultCardDisplayFormat] =
            int(sarvik::common::CardDisplayFormat::F6h8d);
    }
};

} // namespace cardformat
