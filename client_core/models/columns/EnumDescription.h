#pragma once

#include "sarvik/db/EnumSupport.h"

#include <QCoreApplication>
#include <QString>

#include <stdexcept>

namespace sarvik::client::core {

// An enumeration value as the user reads it: its description translated in
// the context "Enum: " and the enumeration's name, or in the context given.
// A number the enumeration does not know shows as that number, so a cell never
// throws over a value stored by a newer program.
template <typename E>
QString translatedDescription(E value, const QString& context = QString())
{
    const QString name = context.isEmpty() ? QStringLiteral("Enum: ") + db::getEnumTypeName<E>() : context;
    try {
        return QCoreApplication::translate(name.toUtf8().constData(), getDescription(value).toStdString().c_str());
    } catch (const std::invalid_argument&) {
        return QString::number(static_cast<int>(value));
    }
}

} // namespace sarvik::client::core
