#pragma once

#include "settings/GlobalSettingsTab.h"

namespace sarvik::client {

// The controller settings of this product line: no bruteforce protection and
// no pass-through detection on screen. Their hidden widgets keep the loaded
// values, so a save leaves them as stored.
class GlobalSettingsTabVexa : public GlobalSettingsTab
{
    Q_OBJECT

public:
    using GlobalSettingsTab::GlobalSettingsTab;
    ~GlobalSettingsTabVexa() override;

    void initUi() override;
};

} // namespace sarvik::client
