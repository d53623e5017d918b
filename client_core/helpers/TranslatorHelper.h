#pragma once

#include "porvane_client_core_export.h"

#include <QString>

namespace sarvik::client {

// Text folding for searches that should not care about accents.
class PORVANE_CLIENT_CORE_EXPORT TranslatorHelper
{
public:
    TranslatorHelper() = delete;

    // Western European accented letters (and Æ, Œ, ß, µ, ¥) as plain Latin
    // letters, case kept; every other character, Central European letters
    // such as ő or ł included, as it is.
    static QString removeAccents(const QString& text);
};

} // namespace sarvik::client
