#pragma once

#include "sarvik/db/SettingsDataKey.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace sarvik::backend {

class StoreEntityService;

// The records every database needs: those of the compiled-in seed.json and
// one settings row per settings key, holding the key's default (for the
// upload folder, a folder of the program's made for it). Applying it
// adds what is missing, found by each record's natural key, and never
// changes what is there, so it runs at every start.
class FirstRunSeed
{
public:
    static void apply(StoreEntityService& store);
    // The same from another document; throws std::runtime_error when the
    // document names an unknown type or field.
    static void apply(StoreEntityService& store, const QByteArray& seedJson);
    // Whether a setting still holds what a new installation starts with.
    static bool isFirstValue(db::SettingsDataKey key, const std::optional<QString>& value);
};

} // namespace sarvik::backend
