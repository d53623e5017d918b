#pragma once

#include <QString>

namespace sarvik::client::core {

// One main menu: its untranslated name and the button images.
struct MainMenuData
{
    QString name;
    QString icon;
    QString disabledIcon;
};

} // namespace sarvik::client::core
