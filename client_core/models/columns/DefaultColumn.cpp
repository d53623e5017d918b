#include "models/columns/DefaultColumn.h"

#include "entitymanager/EntityManager.h"
#include "helpers/BagcheckProbability.h"
#include "helpers/WeekdayHelper.h"
#include "helpers/readerhelper.h"
#include "models/CustomRoles.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AbstractDataHandlingRule.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/ActivityCodeAssignment.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/AntiPassbackAreaAbstract.h"
#include "sarvik/db/AutomatedReportLogEntry.h"
#include "sarvik/db/AutomatedReportRule.h"
#include "sarvik/db/BagcheckConfig.h"
#include "sarvik/db/BagcheckRuleCheckGroup.h"
#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/Brenoa_Category.h"
#include "sarvik/db/Brenoa_CostCenter.h"
#include "sarvik/db/Brenoa_Line.h"
#include "sarvik/db/Brenoa_Wage.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/Dramell_Company.h"
#include "sarvik/db/EmailLogEntry.h"
#include "sarvik/db/EmailNotificationRule.h"
#include "sarvik/db/EvacuationArea.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/HeadcountAreaAbstract.h"
#include "sarvik/db/HistoricEntity.h"
#include "sarvik/db/InterlockConfig.h"
#include "sarvik/db/Kivrana_DelegacyCategory.h"
#include "sarvik/db/MasterlockConfigAbstract.h"
#include "sarvik/db/MulticardConfig.h"
#include "sarvik/db/MulticardRuleGroupMinimum.h"
#include "sarvik/db/Ostrel_Line.h"
#include "sarvik/db/OvertimeType.h"
#include "sarvik/db/PatrolRoute.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/RecordingRule.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_ReportGeneral.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/Truck_VehicleGroup.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarLocking.h"
#include "sarvik/db/VideoRecorder.h"
#include "sarvik/db/VisitorCompany.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/WorktimeTerminal.h"
#include "sarvik/db/Zentop_Project.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QCoreApplication>
#include <QHash>
#include <QIcon>
#include <QThread>

namespace sarvik::client::core {

using common::Localizer;
using db::EntityType;

namespace {

template <typename T>
std::shared_ptr<T> as(const std::shared_ptr<db::Entity>& entity)
{
    // Callers switch on getType(), which names the entity's own class.
    return std::static_pointer_cast<T>(entity);
}

int typeOf(const std::shared_ptr<db::Entity>& entity)
{
    return static_cast<int>(entity->getType());
}

bool isHistoricEnded(const std::shared_ptr<db::Entity>& entity)
{
    const auto historic = std::dynamic_pointer_cast<db::HistoricEntity>(entity);
    return historic && !historic->getHistoricValidTo().isNull();
}

// "[temporarily disabled]" for a disabled object; its text then reads "name mark".
QString disabledMark(bool disabled)
{
    return disabled ? "[" + QObject::tr("temporarily disabled") + "]" : QString();
}

QString nameWithMark(const QString& name, bool disabled)
{
    return QStringLiteral("%1 %2").arg(name, disabledMark(disabled));
}

QString builtIn(const QString& name, const QString& context)
{
    return "(" + Localizer::localize(name, context) + ")";
}

bool isBatchExportFilter(const db::SavedFilter& savedFilter)
{
    const auto filter = savedFilter.getFilter();
    if (!filter)
        return false;
    const auto general = filter->getReportGeneral();
    return general && general->getIsBatchExport().value_or(false);
}

// The day after the closing date at the latest closing time among the
// profile's shifts (00:00 when none closes later).
QDateTime lastShiftEnd(const db::BalancePeriod& period, const db::WorktimeProfile& profile)
{
    QTime latest(0, 0);
    for (const auto& shift : profile.getShifts()) {
        if (shift && shift->getClosingTime() > latest)
            latest = shift->getClosingTime();
    }
    return QDateTime(period.getClosingDate().addDays(1), latest);
}

QString calendarLockingUserName(const db::UserCalendarLocking& locking)
{
    const auto calendar = locking.getUserCalendar();
    const auto user = calendar ? calendar->getUser() : nullptr;
    return user ? user->getDisplayName() : QString();
}

// The disabled flag of the configuration objects that are drawn in italics.
std::optional<bool> configurationDisabled(const std::shared_ptr<db::Entity>& entity)
{
    switch (typeOf(entity)) {
    case 13:
        return as<db::BagcheckConfig>(entity)->getIsDisabled();
    case 15: {
        const auto config = as<db::BagcheckRuleCheckGroup>(entity)->getConfig();
        return config ? std::optional<bool>(config->getIsDisabled()) : std::nullopt;
    }
    case 38:
        return as<db::InterlockConfig>(entity)->getIsDisabled();
    case 40:
    case 70:
    case 99:
        return as<db::MasterlockConfigAbstract>(entity)->getIsDisabled();
    case 47: {
        const auto config = as<db::MulticardRuleGroupMinimum>(entity)->getConfig();
        return config ? std::optional<bool>(config->getIsDisabled()) : std::nullopt;
    }
    case 83:
        return as<db::MulticardConfig>(entity)->getIsDisabled();
    case 119:
    case 120:
    case 122:
        return as<db::AntiPassbackAreaAbstract>(entity)->getIsDisabled();
    case 123:
    case 124:
    case 126:
        return as<db::HeadcountAreaAbstract>(entity)->getIsDisabled();
    default:
        return std::nullopt;
    }
}

QString iconFileName(const std::shared_ptr<db::Entity>& entity)
{
    switch (typeOf(entity)) {
    case 0:
        return QStringLiteral("blue-acu.png");
    case 1:
        return QStringLiteral("blue-group.png");
    case 4:
        return as<db::AccessZone>(entity)->getIsProtected() ? QStringLiteral("blue-location_protected.png")
                                                            : QStringLiteral("blue-location.png");
    case 13:
    case 15:
    case 38:
    case 40:
    case 70:
    case 99:
    case 47:
    case 71:
    case 83:
    case 100:
    case 102:
    case 119:
    case 120:
    case 122:
    case 124:
    case 126:
        return QStringLiteral("blue-area.png");
    case 23:
        return as<db::Department>(entity)->getResponsibleUserCount() < 1
            ? QStringLiteral("blue-folder.png")
            : QStringLiteral("blue-folder-responsible.png");
    case 24:
        switch (as<db::Door>(entity)->getKind()) {
        case db::DoorKind::Bistable:
            return QStringLiteral("blue-bistable.png");
        case db::DoorKind::Gate:
            return QStringLiteral("blue-gate.png");
        case db::DoorKind::Tripod:
            return QStringLiteral("blue-tripod.png");
        case db::DoorKind::Barrier:
            return QStringLiteral("blue-barrier.png");
        default:
            return QStringLiteral("blue-door.png");
        }
    case 53: {
        const auto reader = as<db::Reader>(entity);
        const auto door = reader->getDoor();
        if (door && door->getIsUsableByVehicle())
            return QStringLiteral("blue-barrier.png");
        switch (reader->getRole()) {
        case db::ReaderRole::Exit:
            return QStringLiteral("blue-reader-exit.png");
        case db::ReaderRole::Entrance:
            return QStringLiteral("blue-reader-entrance.png");
        default:
            return QStringLiteral("blue-reader.png");
        }
    }
    case 63:
        return as<db::User>(entity)->getIsGuest() ? QStringLiteral("blue-guest.png") : QStringLiteral("blue-user.png");
    case 84:
        return isBatchExportFilter(*as<db::SavedFilter>(entity)) ? QStringLiteral("blue-type.png")
                                                                 : QStringLiteral("blue-report.png");
    case 117:
        return QStringLiteral("blue-camera.png");
    case 136:
    case 143:
    case 155:
    case 187:
        return QStringLiteral("blue-paper.png");
    case 142:
        return QStringLiteral("blue-video_recorder.png");
    case 144:
        return QStringLiteral("blue-fire.png");
    case 146:
    case 243:
    case 244:
        return QStringLiteral("vehicle.png");
    case 147:
    case 184:
    case 185:
        return QStringLiteral("blue-report.png");
    case 152:
        return QStringLiteral("terminal.png");
    case 156:
        return QStringLiteral("blue-guest.png");
    case 157:
        return QStringLiteral("blue-user.png");
    case 170:
        return QStringLiteral("vehiclegroup.png");
    default:
        return QString();
    }
}

} // namespace

const QString DefaultColumn::NoAccessGroupUserRelationDataAvailable =
    QStringLiteral("NoAccessGroupUserRelationDataAvailable");
const QString DefaultColumn::NoDepartmentUserRelationDataAvailable =
    QStringLiteral("NoDepartmentUserRelationDataAvailable");
const QString DefaultColumn::NoPatrolRouteReaderRelationDataAvailable =
    QStringLiteral("NoPatrolRouteReaderRelationDataAvailable");

DefaultColumn::DefaultColumn(const QString& header, Mode mode, QObject* parent)
    : EntityModelColumn(header, parent), mode(mode)
{
}

DefaultColumn::~DefaultColumn() = default;

QVariant DefaultColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (!entity)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString(deletedPrefix(entity) + getDataForDisplayRole(entity).toString());
    case Qt::ToolTipRole:
        if (mode != WithToolTip)
            return {};
        return QString(deletedPrefix(entity) + getDataForTooltipRole(entity).toString());
    case Qt::DecorationRole:
        return getDataForDecorationRole(entity);
    case Qt::FontRole:
        return getDataForFontRole(entity);
    case Qt::ForegroundRole:
        if (isHistoricEnded(entity))
            return QColor(128, 128, 128, 255);
        return {};
    case SorterRole:
        return getDataForSorterRole(entity);
    case SearchNamesRole:
        return typeOf(entity) == 53 ? QVariant(readerhelper::getSearchNames(as<db::Reader>(entity))) : QVariant();
    default:
        return {};
    }
}

QString DefaultColumn::deletedPrefix(const std::shared_ptr<db::Entity>& entity) const
{
    return entity->isRemoved() ? tr("[Deleted] ") : QString();
}

QVariant DefaultColumn::getDataForDisplayRole(const std::shared_ptr<db::Entity>& entity)
{
    switch (typeOf(entity)) {
    case 0:
        return as<db::ACU>(entity)->getName();
    case 1: {
        const auto group = as<db::AccessGroup>(entity);
        if (group->getUserData() == NoAccessGroupUserRelationDataAvailable)
            return group->getName();
        return QString(group->getName() + tr(" (%1)").arg(group->getUserCount()));
    }
    case 4:
        return as<db::AccessZone>(entity)->getName();
    case 5: {
        const auto code = as<db::ActivityCode>(entity);
        return QStringLiteral("%1 (%2)")
            .arg(Localizer::localize(code->getName(), QStringLiteral("Activity")))
            .arg(code->getCode());
    }
    case 6:
        return Localizer::localize(as<db::AdminGroup>(entity)->getName(), QStringLiteral("OperatorGroups"));
    case 9: {
        // The first operator is made without a full name.
        const auto admin = as<db::Administrator>(entity);
        return admin->getFullName().isEmpty() ? admin->getUsername() : admin->getFullName();
    }
    case 13:
        return as<db::BagcheckConfig>(entity)->getName();
    case 15: {
        const auto rule = as<db::BagcheckRuleCheckGroup>(entity);
        const auto config = rule->getConfig();
        if (!config)
            return tr("Unknown entity type");
        return QStringLiteral("%1 (%2) %3")
            .arg(rule->getName(), BagcheckProbability(rule).toString(), disabledMark(config->getIsDisabled()));
    }
    case 23:
        return as<db::Department>(entity)->getName();
    case 24:
        return Localizer::localize(as<db::Door>(entity)->getName(), QStringLiteral("Door name"));
    case 25: {
        const auto profile = as<db::DoorProfile>(entity);
        return profile->getIsBuiltIn() ? builtIn(profile->getName(), QStringLiteral("Door profiles"))
                                       : profile->getName();
    }
    case 38: {
        const auto config = as<db::InterlockConfig>(entity);
        return nameWithMark(config->getName(), config->getIsDisabled());
    }
    case 40:
    case 70:
    case 99: {
        const auto config = as<db::MasterlockConfigAbstract>(entity);
        return nameWithMark(config->getName(), config->getIsDisabled());
    }
    case 119:
    case 120:
    case 122: {
        const auto area = as<db::AntiPassbackAreaAbstract>(entity);
        return nameWithMark(area->getName(), area->getIsDisabled());
    }
    case 123:
    case 124:
    case 126: {
        const auto area = as<db::HeadcountAreaAbstract>(entity);
        return nameWithMark(area->getName(), area->getIsDisabled());
    }
    case 47: {
        const auto rule = as<db::MulticardRuleGroupMinimum>(entity);
        const auto config = rule->getConfig();
        if (!config)
            return tr("Unknown entity type");
        return QStringLiteral("%1 (min: %2) %3")
            .arg(rule->getName(), QString::number(rule->getMinimum()), disabledMark(config->getIsDisabled()));
    }
    case 53:
        return Localizer::localize(readerhelper::getName(as<db::Reader>(entity)), QStringLiteral("Door name"));
    case 57: {
        const auto profile = as<db::TimeProfile>(entity);
        return profile->getIsBuiltIn() ? builtIn(profile->getName(), QStringLiteral("Time profiles"))
                                       : profile->getName();
    }
    case 63:
        return Localizer::localize(as<db::User>(entity)->getDisplayName(), QStringLiteral("Display name"));
    case 72:
        return Localizer::localize(as<db::DayOffType>(entity)->getName(), QStringLiteral("Calendar"));
    case 73:
        return Localizer::localize(as<db::OvertimeType>(entity)->getName(), QStringLiteral("Overtime"));
    case 77:
        return Localizer::localize(as<db::WorktimeProfile>(entity)->getName(), QStringLiteral("WorktimeProfile"));
    case 78:
        return Localizer::localize(as<db::WorktimeShift>(entity)->getName(), QStringLiteral("WorktimeProfile"));
    case 84: {
        const auto savedFilter = as<db::SavedFilter>(entity);
        if (isBatchExportFilter(*savedFilter))
            return QObject::tr("(Export) %1").arg(savedFilter->getName());
        return savedFilter->getName();
    }
    case 102: {
        const auto route = as<db::PatrolRoute>(entity);
        if (route->getUserData() == NoPatrolRouteReaderRelationDataAvailable)
            return route->getName();
        return QObject::tr("%1 (%2 stops)").arg(route->getName()).arg(route->getReaderCount());
    }
    case 115:
    case 116: {
        const auto group = as<db::TimelineGroup>(entity);
        const auto manager = std::dynamic_pointer_cast<EntityManager>(group->getService());
        return WeekdayHelper::weekdaysToNotation(WeekdayHelper::weekdaysFromMask(unsigned(group->getWeekdays())),
                                                 manager, db::WeekdayType(-1));
    }
    case 117:
        return as<db::Camera>(entity)->getName();
    case 142:
        return as<db::VideoRecorder>(entity)->getName();
    case 143:
        return as<db::RecordingRule>(entity)->getName();
    case 152:
        return as<db::WorktimeTerminal>(entity)->getName();
    case 136: {
        const auto guestType = as<db::GuestType>(entity);
        return guestType->getIsBuiltIn() ? builtIn(guestType->getName(), QStringLiteral("Guest types"))
                                         : guestType->getName();
    }
    case 144:
        return Localizer::localize(as<db::EvacuationArea>(entity)->getName(), QStringLiteral("Evacuation"));
    case 146: {
        const auto truck = as<db::Truck_Truck>(entity);
        return truck->getIsGuest() ? QString(tr("(visitor) ") + truck->getLicensePlate()) : truck->getLicensePlate();
    }
    case 147: {
        const auto rule = as<db::AutomatedReportRule>(entity);
        const QString mark = rule->getIsDisabled() ? "[" + QObject::tr("disabled") + "]" : QString();
        return QStringLiteral("%1 %2").arg(rule->getName(), mark);
    }
    case 148: {
        const auto assignment = as<db::ActivityCodeAssignment>(entity);
        if (const auto reader = assignment->getReader(common::EntityQueryMethod::All))
            return getDataForDisplayRole(reader);
        if (const auto zone = assignment->getZone())
            return getDataForDisplayRole(zone);
        return tr("Unknown entity type");
    }
    case 155:
    case 156:
    case 157:
    case 184:
    case 185:
        return Localizer::localize(as<db::AbstractDataHandlingRule>(entity)->getName(),
                                   QStringLiteral("Data handling rules"));
    case 170: {
        const auto group = as<db::Truck_VehicleGroup>(entity);
        if (group->getUserData() == NoAccessGroupUserRelationDataAvailable)
            return group->getName();
        return QString(group->getName() + tr(" (%1)").arg(group->getTruckCount()));
    }
    case 173: {
        const auto entry = as<db::AutomatedReportLogEntry>(entity);
        return entry->getAutomatedReportRule() ? entry->getSubject() : QStringLiteral("missing report rule");
    }
    case 174: {
        const auto entry = as<db::EmailLogEntry>(entity);
        if (const auto recipient = entry->getRecipientAdmin(common::EntityQueryMethod::All))
            return QStringLiteral("%1 - %2").arg(DefaultColumn::data(recipient, Qt::DisplayRole).toString(),
                                                 entry->getRecipientEmail());
        return entry->getRecipientEmail();
    }
    case 187:
        return Localizer::localize(as<db::EmailNotificationRule>(entity)->getName(),
                                   QStringLiteral("EmailNotificationRule"));
    case 195: {
        const auto period = as<db::BalancePeriod>(entity);
        const auto profile = period->getWorktimeProfile();
        if (!profile)
            return {};
        return QStringLiteral("%1%2 (%3)")
            .arg(period->getClosingDate().toString(common::DateTimeFormats::defaultDateFormat),
                 period->getClosingOrigin() != db::Origination::Automatic ? QStringLiteral("*") : QString(),
                 lastShiftEnd(*period, *profile).toString(common::DateTimeFormats::defaultDateTimeFormat));
    }
    case 200: {
        const auto locking = as<db::UserCalendarLocking>(entity);
        return QStringLiteral("%1 - %2").arg(
            calendarLockingUserName(*locking),
            Localizer::getCurrentLocale().toString(locking->getFromDate(), QStringLiteral("yyyy MMMM")));
    }
    case 203:
        return as<db::Dramell_Company>(entity)->getName();
    case 214:
        return as<db::Brenoa_Category>(entity)->getName();
    case 218:
        return as<db::Brenoa_Wage>(entity)->getName();
    case 271:
        return as<db::Ostrel_Line>(entity)->getName();
    case 216: {
        const auto costCenter = as<db::Brenoa_CostCenter>(entity);
        return QStringLiteral("%1 (%2)").arg(costCenter->getName()).arg(costCenter->getWeight());
    }
    case 217: {
        const auto line = as<db::Brenoa_Line>(entity);
        return QStringLiteral("%1 (%2)").arg(line->getName()).arg(line->getWeight());
    }
    case 228:
    case 267:
        return as<db::VisitorCompany>(entity)->getName();
    case 232: {
        const auto category = as<db::Kivrana_DelegacyCategory>(entity);
        const QString pavoskeId = category->getPavoskeId().value_or(QString());
        return QStringLiteral("%1 (%2)").arg(category->getName(),
                                             pavoskeId.isEmpty() ? tr("Pavoske id not set") : pavoskeId);
    }
    case 243:
        return Localizer::localize(as<db::AbstractDataHandlingRule>(entity)->getName(),
                                   QStringLiteral("UnusedVehicleDataHandlingRule"));
    case 244:
        return Localizer::localize(as<db::AbstractDataHandlingRule>(entity)->getName(),
                                   QStringLiteral("VehicleHistoryDataHandlingRule"));
    case 273: {
        const auto project = as<db::Zentop_Project>(entity);
        return project->getIsActive() ? project->getName() : tr("%1 (inactive)").arg(project->getName());
    }
    default:
        return tr("Unknown entity type");
    }
}

QVariant DefaultColumn::getDataForDecorationRole(const std::shared_ptr<db::Entity>& entity)
{
    const QString fileName = iconFileName(entity);
    if (fileName.isEmpty())
        return {};
    // One icon object per file: a QIcon keeps the pixmaps it rendered, so
    // painting thousands of rows draws each SVG once per size.
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    static QHash<QString, QIcon> icons;
    auto found = icons.find(fileName);
    if (found == icons.end())
        found = icons.insert(fileName, QIcon(QStringLiteral(":/images/common-icons/") + fileName));
    return *found;
}

QVariant DefaultColumn::getDataForFontRole(const std::shared_ptr<db::Entity>& entity)
{
    QFont font;
    if (isHistoricEnded(entity) || configurationDisabled(entity).value_or(false))
        font.setItalic(true);
    return font;
}

QVariant DefaultColumn::getDataForSorterRole(const std::shared_ptr<db::Entity>& entity)
{
    if (typeOf(entity) == 200) {
        const auto locking = as<db::UserCalendarLocking>(entity);
        return QStringLiteral("%1 - %2").arg(locking->getFromDate().toString(QStringLiteral("yyyy.MM")),
                                             calendarLockingUserName(*locking));
    }
    return getDataForDisplayRole(entity);
}

QVariant DefaultColumn::getDataForTooltipRole(const std::shared_ptr<db::Entity>& entity)
{
    if (typeOf(entity) != 195)
        return getDataForDisplayRole(entity);
    const auto period = as<db::BalancePeriod>(entity);
    const auto profile = period->getWorktimeProfile();
    if (!profile)
        return QString();
    const QString origin = period->getClosingOrigin() != db::Origination::Automatic
        ? tr("manual - this closing is added manually, and independent from the profile rules.")
        : tr("automatic - automatically generated by the rules of the profile.");
    return tr("%1\n%2\nLast shift ends: %3")
        .arg(period->getClosingDate().toString(common::DateTimeFormats::defaultDateFormat), origin,
             lastShiftEnd(*period, *profile).toString(common::DateTimeFormats::defaultDateTimeFormat));
}

} // namespace sarvik::client::core
