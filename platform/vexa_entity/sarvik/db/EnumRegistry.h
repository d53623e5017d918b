#pragma once

#include "vexa_entity_export.h"

#include <QList>
#include <QPair>
#include <QString>

namespace sarvik::db {

// Every generated enumeration with its values and text conversions, for
// code that handles enumerations generically.
class VEXA_ENTITY_EXPORT EnumRegistry
{
public:
    struct Entry
    {
        QString name;
        int enumType;
        bool flags;
        QList<QPair<int, QString>> values;
        QString (*toText)(int value);
        int (*fromText)(const QString& text);
        int (*fromInt)(int value);
        QString (*description)(int value);
        int (*metaTypeId)();
    };

    static const QList<Entry>& entries();
    static const Entry* find(const QString& name);
};

} // namespace sarvik::db
