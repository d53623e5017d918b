/*
 * Turns a saved page into a shortcut that pairs its state with the interface type its stored key
 * resolves to.
 */
#include "sarvik/common/ui/PageShortcut.h"

#include <utility>

namespace sarvik::common {

PageShortcut::PageShortcut(std::type_index pageType, sarvik::db::SavedPage savedPage)
    : pageType(pageType), savedPage(std::move(savedPage))
{
}

std::optional<PageShortcut> PageShortcut::fromState(const sarvik::db::SavedPage& savedPage,
                                                    const TypeResolver& resolver)
{
    const std::optional<QString> key = savedPage.getPageType();
    // A missing or empty key returns here, so the resolver is called only with text.
    if (!key || key->isEmpty())
        return std::nullopt;
    const std::type_index type = resolver(*key);
    if (type == std::type_index(typeid(void)))
        return std::nullopt;
    return PageShortcut(type, savedPage);
}

} // namespace sarvik::common
