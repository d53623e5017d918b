#pragma once

#include "vexa_common_export.h"

#include "sarvik/db/SavedPage.h"

#include <QString>

#include <functional>
#include <optional>
#include <typeindex>

namespace sarvik::common {

// A page to open again: its interface type and its saved state (history
// entries, saved filters, dashboard shortcuts).
struct VEXA_COMMON_EXPORT PageShortcut
{
    // Maps a stored page type key to the page interface; the type of void
    // for a key nobody registered.
    using TypeResolver = std::function<std::type_index(const QString&)>;

    PageShortcut(std::type_index pageType, sarvik::db::SavedPage savedPage);

    // The shortcut of a saved page, typed through its stored page type; no
    // value when the page carries no type or the resolver does not know it.
    static std::optional<PageShortcut> fromState(const sarvik::db::SavedPage& savedPage, const TypeResolver& resolver);

    std::type_index pageType;
    sarvik::db::SavedPage savedPage;
};

} // namespace sarvik::common
