#pragma once

#include "sarvik/db/SettingsDataKey.h"

#include <QMap>
#include <QString>
#include <QVariant>

namespace sarvik::backend {

// The settings that never leave the backend in clear: the controller
// password digest (0), the threatcode (10) and the supercode (11). A stored
// one is served as Mask, none as "".
class MaskedSettings
{
public:
    using Values = QMap<db::SettingsDataKey, QVariant>;

    static const QString Mask;

    static bool isMasked(db::SettingsDataKey key);
    // The value as callers may see it.
    static QVariant masked(db::SettingsDataKey key, const QVariant& value);
    static Values masked(Values values);
};

} // namespace sarvik::backend
