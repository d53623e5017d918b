#include "helpers/ClientWorktimeHelper.h"

#include <QObject>

namespace sarvik::client {

namespace {

QList<int> thresholdsFor(int unit)
{
    if (unit <= 5)
        return {4, 3, 2, 1};
    if (unit <= 10)
        return {8, 6, 5, 4, 2};
    QList<int> thresholds;
    for (int minutes = unit - 5; minutes > 0; minutes -= 5)
        thresholds.append(minutes);
    return thresholds;
}

} // namespace

QList<QPair<QString, int>> ClientWorktimeHelper::getWorktimeRoundingChoices()
{
    return {{QObject::tr("1 min"), 1},    {QObject::tr("5 mins"), 5},   {QObject::tr("10 mins"), 10},
            {QObject::tr("15 mins"), 15}, {QObject::tr("20 mins"), 20}, {QObject::tr("30 mins"), 30},
            {QObject::tr("1 hours"), 60}};
}

QList<QPair<QString, int>> ClientWorktimeHelper::getRoundUpChoices(int unit)
{
    if (unit == 1)
        return {};
    QList<QPair<QString, int>> choices{{QObject::tr("Always round down"), unit}};
    for (const int minutes : thresholdsFor(unit))
        choices.append({QObject::tr("Round up from %1 mins").arg(minutes), minutes});
    choices.append({QObject::tr("Always round up"), 0});
    return choices;
}

} // namespace sarvik::client
