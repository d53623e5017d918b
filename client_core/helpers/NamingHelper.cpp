#include "helpers/NamingHelper.h"

#include <QRegularExpression>

namespace sarvik::client {

namespace {

QString initialOf(const QString& name)
{
    return name.isEmpty() ? QString() : name.left(1) + QLatin1Char('.');
}

} // namespace

QString NamingHelper::getUserNameInFormat(const QString& firstName, const QString& lastName, const QString& format)
{
    const QString first = firstName.trimmed();
    const QString last = lastName.trimmed();
    QString name;
    if (format == QLatin1String("Firstname L."))
        name = first + QLatin1Char(' ') + initialOf(last);
    else if (format == QLatin1String("F. Lastname"))
        name = initialOf(first) + QLatin1Char(' ') + last;
    else if (format == QLatin1String("Lastname Firstname"))
        name = last + QLatin1Char(' ') + first;
    else if (format == QLatin1String("Lastname, Firstname"))
        name = first.isEmpty() || last.isEmpty() ? QString(last + first) : QString(last + QStringLiteral(", ") + first);
    else if (format == QLatin1String("Lastname"))
        name = last;
    else
        name = first + QLatin1Char(' ') + last;
    return name.trimmed();
}

QString NamingHelper::followGeneratedName(const QString& shown, const QString& generated, QString& lastGenerated)
{
    if (shown.isEmpty()) {
        lastGenerated = generated;
        return generated;
    }
    if (lastGenerated.isEmpty() || !shown.contains(lastGenerated))
        return shown;
    QString replaced = shown;
    replaced.replace(replaced.indexOf(lastGenerated), lastGenerated.size(), generated);
    lastGenerated = generated;
    return replaced;
}

QString NamingHelper::standardizeLicensePlate(const QString& plate)
{
    QString standard = plate.toUpper();
    standard.remove(QRegularExpression(QStringLiteral("[\\s-]")));
    return standard;
}

} // namespace sarvik::client
