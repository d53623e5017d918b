#include "helpers/LPRHelper.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QRegularExpression>

namespace sarvik::client {

namespace {

QString normalized(const QString& plate)
{
    static const QRegularExpression separators(QStringLiteral("[- ]"));
    return plate.toUpper().remove(separators);
}

} // namespace

QVariant LPRHelper::getLicensePlateWarning(const QString& prefix, const QString& expected, const QString& recognized)
{
    if (expected.isEmpty() || recognized.isEmpty() || normalized(expected) == normalized(recognized))
        return {};
    if (recognized == QLatin1String("-"))
        return QString(prefix + QStringLiteral(" - ") + QCoreApplication::translate("LPR", "Recognition failed"));
    return QString(prefix + QStringLiteral(" - ")
                   + QCoreApplication::translate("LPR", "Recognized: %1").arg(recognized));
}

QVariant LPRHelper::getLicensePlateWarning(const QString& prefix, const std::optional<QString>& expected,
                                           const std::optional<QString>& recognized)
{
    return getLicensePlateWarning(prefix, expected.value_or(QString()), recognized.value_or(QString()));
}

QVariant LPRHelper::getLicensePlateWarning(const QModelIndex& index, const QString& expected, const QString& recognized)
{
    return getLicensePlateWarning(getPrefixFromIndex(index), expected, recognized);
}

QVariant LPRHelper::getLicensePlateWarning(const QModelIndex& index, const std::optional<QString>& expected,
                                           const std::optional<QString>& recognized)
{
    return getLicensePlateWarning(getPrefixFromIndex(index), expected, recognized);
}

QString LPRHelper::getPrefixFromIndex(const QModelIndex& index)
{
    return index.model() ? index.model()->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString()
                         : QString();
}

} // namespace sarvik::client
