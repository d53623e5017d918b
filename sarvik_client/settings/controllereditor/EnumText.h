#pragma once

#include "sarvik/db/EnumSupport.h"

#include <QCoreApplication>
#include <QString>

namespace sarvik::client {

// The entity library's text of an enumeration value, translated in the context "Enum: <type>".
template <typename E>
QString enumText(E value)
{
    // Unqualified, so that the enumeration's own overload is found where the template is used.
    const QByteArray context = (QStringLiteral("Enum: ") + db::getEnumTypeName<E>()).toUtf8();
    return QCoreApplication::translate(context.constData(), getDescription(value).toUtf8().constData());
}

} // namespace sarvik::client
