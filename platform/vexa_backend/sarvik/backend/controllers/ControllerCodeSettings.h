#pragma once

#include "sarvik/db/SettingsDataKey.h"

#include <QMap>
#include <QString>
#include <QVariant>

namespace sarvik::backend {

class SettingsValueStore;

// The threatcode and the supercode open doors: they never leave the backend
// in clear (MaskedSettings serves them). Written codes are
// empty or 6 to 8 digits, and the two codes differ unless both are empty, so
// the mask itself can never be stored.
class ControllerCodeSettings
{
public:
    using Values = QMap<db::SettingsDataKey, QVariant>;

    static bool isCode(db::SettingsDataKey key);
    // Throws APIException(InvalidData) with the reason; the codes not written
    // are taken from the store.
    static void check(const Values& written, const SettingsValueStore& store);
};

} // namespace sarvik::backend
