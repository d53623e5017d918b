#pragma once

#include "sarvik/common/Privilege.h"

#include <QHash>
#include <QString>

namespace sarvik::client::core {

// One page of a main menu: its untranslated name, the button images, the
// privilege guarding the page and the label of each of its access levels.
struct SubmenuData
{
    QString name;
    QString icon;
    QString selectedIcon;
    sarvik::common::Privilege privilege;
    QHash<int, QString> accessLevelNames;
};

} // namespace sarvik::client::core
