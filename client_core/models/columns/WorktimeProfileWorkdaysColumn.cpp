/*
 * Describes a profile's workday rule: a translated name of the setting, followed by the weekdays
 * or the cycle lengths where the setting has them. The weekday text depends on the first day of
 * the week from the settings, and a failure to get it is logged and answered with a second attempt
 * that starts from Monday.
 */
#include "models/columns/WorktimeProfileWorkdaysColumn.h"

#include "CoreLogging.h"
#include "entitymanager/EntityManager.h"
#include "helpers/WeekdayHelper.h"
#include "models/columns/EnumDescription.h"

#include "sarvik/db/WorktimeProfile.h"

#include <QCoreApplication>
#include <QDebug>

#include <stdexcept>

namespace sarvik::client::core {

namespace {

// The week starts where the settings say; a cell is painted even when they
// cannot be read (a failed load), then from Monday.
QString workdayNotation(unsigned mask, const std::shared_ptr<EntityManager>& manager)
{
    // An exception derived from std::exception ends here, so it does not leave data() while a view
    // is asking for the cell.
    try {
        return WeekdayHelper::weekdaysToNotation(WeekdayHelper::weekdaysFromMask(mask), manager,
                                                 WeekdayHelper::fromSettings);
    } catch (const std::exception& error) {
        qCWarning(lcPorvaneCore) << "Workdays shown from Monday; first day of the week unknown:" << error.what();
    }
    QList<db::WeekdayType> days;
    // The days are collected in week order and not in mask order: a mask with Sunday and Tuesday
    // gives Tuesday, then Sunday.
    for (const auto day : WeekdayHelper::getAllPossibleWeekdaysInOrder(db::WeekdayType::Monday)) {
        if (WeekdayHelper::isWeekdayInMask(day, mask))
            days << day;
    }
    // Monday is passed in place of fromSettings, as the first day from the settings is what the
    // first attempt relied on. This call is outside the try block, so an exception from it reaches
    // the caller.
    return WeekdayHelper::weekdaysToNotation(days, manager, db::WeekdayType::Monday);
}

} // namespace

WorktimeProfileWorkdaysColumn::WorktimeProfileWorkdaysColumn(std::shared_ptr<EntityManager> manager, QObject* parent)
    : EntityModelColumn(tr("Workdays"), parent), manager_(std::move(manager))
{
}

QVariant WorktimeProfileWorkdaysColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto profile = std::dynamic_pointer_cast<db::WorktimeProfile>(entity);
    if (!profile || role != Qt::DisplayRole)
        return {};
    const auto settings = profile->getWorkdaySettings();
    const QString description = translatedDescription(settings);
    switch (settings) {
    case db::WorktimeProfileWorkdaySettings::ProfileWorkdays: {
        const QString days = workdayNotation(static_cast<unsigned>(profile->getWorkdayMask()), manager_);
        return QStringLiteral("%1: %2").arg(description, days);
    }
    case db::WorktimeProfileWorkdaySettings::Periodic:
        // Four workdays and two rest days end in "[W:4 R:2]". The last argument of translate()
        // tells this text apart from equal ones in the same context and is part of the lookup.
        return QCoreApplication::translate("QObject", "%1 [W:%2 R:%3]", "WorktimeProfilesDelegate")
            .arg(description, QString::number(profile->getPeriodWorkdays()),
                 QString::number(profile->getPeriodRestdays()));
    default:
        return description;
    }
}

} // namespace sarvik::client::core
