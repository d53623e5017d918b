/*
 * Makes closures that trim a value, check it against the chosen type and hand back a translated
 * message or nothing.
 */
#include "sarvik/common/ValidationCatalog.h"

#include <QCoreApplication>

namespace sarvik::common {

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("sarvik::common::ValidationCatalog", text);
}

} // namespace

ValidationCatalog::Check ValidationCatalog::getValidator(ValidationType type)
{
    return [type](const QVariantList& values) -> std::optional<QString> {
        // value() gives an invalid variant past the list's end, so a missing flag reads as false
        // and a missing value as empty text.
        const bool required = values.value(0).toBool();
        const QString text = values.value(1).toString().trimmed();
        if (text.isEmpty())
            return required ? std::optional<QString>(translated("A value is required.")) : std::nullopt;
        if (type == ValidationType::Name3To50 && (text.size() < 3 || text.size() > 50))
            return translated("A name must be 3 to 50 characters long.");
        return std::nullopt;
    };
}

} // namespace sarvik::common
