#include "models/columns/WorktimeProfileWorkdaysColumn.h"

#include "entitymanager/EntityManager.h"
#include "helpers/WeekdayHelper.h"

#include "sarvik/db/WorktimeProfile.h"

#include <QCoreApplication>

namespace sarvik::client::core {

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
    const QString description =
        QCoreApplication::translate("Enum: WorktimeProfileWorkdaySettings", db::getDescription(settings).toUtf8().constData());
    switch (settings) {
    case db::WorktimeProfileWorkdaySettings::ProfileWorkdays: {
        const auto days = WeekdayHelper::weekdaysFromMask(static_cast<unsigned>(profile->getWorkdayMask()));
        const QString notation = WeekdayHelper::weekdaysToNotation(days, manager_, WeekdayHelper::fromSettings);
        return QStringLiteral("%1: %2").arg(description, notation);
    }
    case db::WorktimeProfileWorkdaySettings::Periodic:
        return QCoreApplication::translate("QObject", "%1 [W:%2 R:%3]", "WorktimeProfilesDelegate")
            .arg(description, QString::number(profile->getPeriodWorkdays()),
                 QString::number(profile->getPeriodRestdays()));
    default:
        return description;
    }
}

} // namespace sarvik::client::core
