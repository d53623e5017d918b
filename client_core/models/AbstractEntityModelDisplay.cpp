// How an entity looks in the entity lists: AbstractEntityModel::dataByEntity.

#include "models/AbstractEntityModel.h"

#include "helpers/WeekdayHelper.h"
#include "session/IAlertsManager.h"
#include "models/PseudoEntity.h"

#include "sarvik/common/CalendarIcon.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/DayType.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/HistoricEntity.h"
#include "sarvik/db/PatrolRoute.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_ReportGeneral.h"
#include "sarvik/db/Scenario.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/User.h"
#include "sarvik/db/VisitorCompany.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QObject>

#include <set>

namespace sarvik::client {

namespace {

using db::EntityType;
using EntityPtr = std::shared_ptr<db::Entity>;

// The fallback of displayText, returned both for a type without a case there and for an entity
// whose class does not match the type number it was passed with.
const QString unhandledText = QStringLiteral("Entity type not handled in AbstractEntityModel!");

// Builds a Qt resource path, so "blue-door" becomes ":/images/common-icons/blue-door.png". The
// name carries neither folder nor extension and must be Latin-1.
QString icon(const char* name)
{
    return QStringLiteral(":/images/common-icons/") + QLatin1String(name) + QStringLiteral(".png");
}

// Yields null when the entity is null or is not a T, so callers test the result instead of
// trusting the type number. The pointer is borrowed and lives only as long as the entity's
// shared_ptr keeps the object.
template <typename T>
const T* as(const EntityPtr& entity)
{
    return dynamic_cast<const T*>(entity.get());
}

// An entity counts as deleted once its valid-to date is set. Only the presence of the date is
// tested, not whether it has passed, and an entity that is not a HistoricEntity never counts as
// deleted.
bool isDeleted(const EntityPtr& entity)
{
    const auto* historic = as<db::HistoricEntity>(entity);
    return historic && historic->getHistoricValidTo().isValid();
}

// Gives an empty string for an entity that is not deleted, so callers can put it in front of the
// name without a test of their own. The trailing space is part of the mark.
QString leadingDeletedMark(const EntityPtr& entity)
{
    return isDeleted(entity) ? QObject::tr("[Deleted] ") : QString();
}

QString localized(const QString& text, const char* category)
{
    return common::Localizer::localize(text, QLatin1String(category));
}

// A built-in entity shows its localized name in parentheses.
QString builtInName(bool builtIn, const QString& name, const char* category)
{
    return builtIn ? QStringLiteral("(") + localized(name, category) + QStringLiteral(")") : name;
}

// True only when the whole chain is there: a stored filter, its general report part and a batch
// export flag set to true. A gap anywhere in it means an ordinary filter.
bool isBatchExport(const db::SavedFilter& filter)
{
    const auto stored = filter.getFilter();
    if (stored.isNull())
        return false;
    const auto general = stored->getReportGeneral();
    return !general.isNull() && general->getIsBatchExport().value_or(false);
}

bool isDisabledScenario(const EntityPtr& entity, EntityType type)
{
    const auto* scenario = type == EntityType::Scenario ? as<db::Scenario>(entity) : nullptr;
    return scenario && scenario->getIsDisabled();
}

// Each case casts to the class that belongs to the type and returns from inside the if. A failed
// cast breaks out of the switch to the fallback text, so a mismatched type and entity give a
// visible message and not a crash.
QString displayText(const EntityPtr& entity, EntityType type)
{
    switch (type) {
    case EntityType::PseudoEntity:
        if (const auto* pseudo = as<PseudoEntity>(entity))
            return pseudo->getText();
        break;
    case EntityType::ACU:
        if (const auto* acu = as<db::ACU>(entity))
            return acu->getName();
        break;
    case EntityType::AccessGroup:
        if (const auto* group = as<db::AccessGroup>(entity))
            return group->getName();
        break;
    case EntityType::AccessZone:
        if (const auto* zone = as<db::AccessZone>(entity))
            return zone->getName();
        break;
    case EntityType::ActivityCode:
        // Code 7 with the localized name "Lunch" reads "7 : Lunch". Sorting uses the code itself,
        // see sortKey.
        if (const auto* code = as<db::ActivityCode>(entity))
            return QStringLiteral("%1 : %2").arg(code->getCode()).arg(localized(code->getName(), "Activity"));
        break;
    case EntityType::AdminGroup:
        if (const auto* group = as<db::AdminGroup>(entity))
            return localized(group->getName(), "OperatorGroups");
        break;
    case EntityType::Department:
        if (const auto* department = as<db::Department>(entity))
            return leadingDeletedMark(entity) + department->getName();
        break;
    // Doors carry the deleted mark behind the name, unlike departments, readers, users and
    // terminals, which carry it in front.
    case EntityType::Door:
        if (const auto* door = as<db::Door>(entity))
            return localized(door->getName(), "Door name")
                + (isDeleted(entity) ? QObject::tr(" [Deleted]") : QString());
        break;
    case EntityType::DoorProfile:
        if (const auto* profile = as<db::DoorProfile>(entity))
            return builtInName(profile->getIsBuiltIn(), profile->getName(), "Door profiles");
        break;
    case EntityType::Reader:
        if (const auto* reader = as<db::Reader>(entity))
            return leadingDeletedMark(entity) + localized(reader->getDerivedName(), "Door name");
        break;
    case EntityType::TimeProfile:
        if (const auto* profile = as<db::TimeProfile>(entity))
            return builtInName(profile->getIsBuiltIn(), profile->getName(), "Time profiles");
        break;
    case EntityType::User:
        if (const auto* user = as<db::User>(entity))
            return leadingDeletedMark(entity) + user->getDisplayName();
        break;
    case EntityType::WorktimeShift:
        // The arg() overload with several strings fills all places in one pass, so a percent
        // sequence inside a localized name is not expanded again.
        if (const auto* shift = as<db::WorktimeShift>(entity))
            return QStringLiteral("%1[%2](%3)")
                .arg(localized(shift->getName(), "WorktimeProfile"), localized(shift->getCode(), "WorktimeProfile"),
                     QStringLiteral("missing data"));
        break;
    case EntityType::SavedFilter:
        if (const auto* filter = as<db::SavedFilter>(entity))
            return isBatchExport(*filter) ? QObject::tr("(Export) %1").arg(filter->getName()) : filter->getName();
        break;
    case EntityType::PatrolRoute:
        if (const auto* route = as<db::PatrolRoute>(entity))
            return route->getName();
        break;
    case EntityType::Scenario:
        if (const auto* scenario = as<db::Scenario>(entity))
            return scenario->getIsDisabled() ? QObject::tr("%1 (Disabled)").arg(scenario->getName())
                                             : scenario->getName();
        break;
    // Both group types share one class, and the text is worked out from the weekday mask rather
    // than read from a name.
    case EntityType::WorkTimelineGroup:
    case EntityType::OvertimeTimelineGroup:
        if (const auto* group = as<db::TimelineGroup>(entity))
            return WeekdayHelper::weekdaysToNotation(WeekdayHelper::weekdaysFromMask(unsigned(group->getWeekdays())),
                                                     {}, db::WeekdayType(-1));
        break;
    case EntityType::Camera:
        if (const auto* camera = as<db::Camera>(entity))
            return camera->getName();
        break;
    case EntityType::GuestType:
        if (const auto* guestType = as<db::GuestType>(entity))
            return builtInName(guestType->getIsBuiltIn(), guestType->getName(), "Guest types");
        break;
    case EntityType::DayType:
        if (const auto* dayType = as<db::DayType>(entity))
            return dayType->getName();
        break;
    case EntityType::WorktimeTerminal:
        if (const auto* terminal = as<db::WorktimeTerminal>(entity))
            return leadingDeletedMark(entity) + terminal->getName();
        break;
    case EntityType::VisitorCompany:
        if (const auto* company = as<db::VisitorCompany>(entity))
            return company->getName();
        break;
    default:
        break;
    }
    return unhandledText;
}

// The two tables run in parallel and are indexed by the door's kind, so they must keep the same
// order and length. Kind 2 gives "red-gate" with alerts and "blue-gate" without.
QString doorIconPath(const db::Door& door, core::IAlertsManager* alerts)
{
    static const char* const withAlerts[] = {"red-door", "red-bistable", "red-gate", "red-tripod", "red-barrier"};
    static const char* const withoutAlerts[] = {"blue-door", "blue-bistable", "blue-gate", "blue-tripod",
                                                "blue-barrier"};
    // Guards the table lookups below: a kind outside 0 to 4 gets the plain blue door, whatever its
    // alerts. A new kind needs an entry in both tables and a higher limit here.
    const int kind = int(door.getKind());
    if (kind < 0 || kind > 4)
        return icon("blue-door");
    // Without an alerts manager the door counts as having no alerts. The manager is asked on each
    // call, so the colour is as current as the last request for the icon.
    const bool alerted = alerts && alerts->hasAlertsOnDoor(door.getId());
    return icon(alerted ? withAlerts[kind] : withoutAlerts[kind]);
}

// Returns the path as a string, or an invalid QVariant for a type without an icon. Where a case
// looks into the entity, a failed cast falls back to a neutral result.
QVariant iconPath(const EntityPtr& entity, EntityType type, core::IAlertsManager* alerts)
{
    switch (type) {
    case EntityType::PseudoEntity:
        if (const auto* pseudo = as<PseudoEntity>(entity))
            return pseudo->getIcon();
        return {};
    case EntityType::ACU:
        return icon("blue-acu");
    case EntityType::AccessGroup:
        return icon("blue-group");
    case EntityType::AccessZone: {
        const auto* zone = as<db::AccessZone>(entity);
        return icon(zone && zone->getIsProtected() ? "blue-location_protected" : "blue-location");
    }
    case EntityType::ActivityCode:
    case EntityType::DoorProfile:
        return icon("blue-door");
    case EntityType::BagcheckConfig:
    case EntityType::BagcheckRuleCheckGroup:
    case EntityType::InterlockConfig:
    case EntityType::ParkingConfigACU:
    case EntityType::MulticardConfig:
    case EntityType::ParkingConfigGlobal:
    case EntityType::HeadcountAreaGlobal:
    case EntityType::HeadcountAreaACU:
        return icon("blue-worktime");
    case EntityType::Department:
    case EntityType::AntiPassbackConfig:
        return icon("blue-folder");
    case EntityType::Door: {
        const auto* door = as<db::Door>(entity);
        return door ? doorIconPath(*door, alerts) : icon("blue-door");
    }
    case EntityType::MulticardRuleGroupMinimum:
        return icon("blue-multicard");
    case EntityType::Reader: {
        const auto* reader = as<db::Reader>(entity);
        // A reader that fails the cast is given role 0, which ends at the neutral icon. Only -1
        // (exit) and 1 (entrance) have icons of their own.
        const int role = reader ? int(reader->getRole()) : 0;
        return icon(role == -1 ? "blue-reader-exit" : role == 1 ? "blue-reader-entrance" : "blue-reader");
    }
    case EntityType::User:
        return icon("blue-user");
    case EntityType::MasterlockConfigACU:
    case EntityType::MasterlockConfigGlobal:
    case EntityType::AntiPassbackAreaGlobal:
    case EntityType::AntiPassbackAreaACU:
        return icon("blue-area");
    case EntityType::SavedFilter: {
        const auto* filter = as<db::SavedFilter>(entity);
        return icon(filter && isBatchExport(*filter) ? "blue-type" : "blue-report");
    }
    case EntityType::Scenario:
    case EntityType::GuestType:
        return icon("blue-paper");
    case EntityType::Camera:
        return icon("blue-camera");
    case EntityType::DayType:
        return sarvik::common::CalendarIcon(std::dynamic_pointer_cast<db::DayType>(entity), false).toString();
    case EntityType::VideoRecorder:
        return icon("blue-video_recorder");
    case EntityType::WorktimeTerminal:
        return icon("terminal");
    default:
        return {};
    }
}

// Lists the type numbers that show an icon in views. iconPath knows more types than this set
// holds, so a type can answer IconPathRole and still have no decoration. A new type needs its
// number here before its icon appears.
bool hasDecoration(EntityType type)
{
    static const std::set<int> types{-10, 0, 1, 4, 5, 23, 24, 25, 53, 57, 63, 84, 108, 117, 136, 138, 152};
    return types.count(int(type)) > 0;
}

QVariant sortKey(const EntityPtr& entity, EntityType type)
{
    // The leading space puts pseudo entities ahead of names that start with a letter or digit when
    // keys are compared by code point.
    if (type == EntityType::PseudoEntity)
        return QString(QStringLiteral(" ") + displayText(entity, type));
    // Tested before deletion, so activity codes are ordered by the code alone and get no prefix.
    if (type == EntityType::ActivityCode) {
        if (const auto* code = as<db::ActivityCode>(entity))
            return code->getCode();
    }
    // The prefix is a capital omega, which follows the Latin letters by code point. A deleted user
    // Anna gets "Ω[Deleted] Anna" in the untranslated form and so lands after "Zoe".
    if (isDeleted(entity))
        return QString(QChar(0x03A9) + displayText(entity, type));
    return displayText(entity, type);
}

} // namespace

// Answers one role per call from the helpers above and keeps no state, so a row's look follows the
// entity's present values. An invalid QVariant means the role has nothing to say and the view uses
// its default.
QVariant AbstractEntityModel::dataByEntity(const EntityPtr& entity, db::EntityType type, int role,
                                           core::IAlertsManager* alerts)
{
    if (!entity)
        return {};
    // Deleted entities and disabled scenarios share one look: italic font and grey text, applied
    // by the font and foreground roles below.
    const bool greyed = isDeleted(entity) || isDisabledScenario(entity, type);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(entity, type);
    case Qt::DecorationRole:
        if (!hasDecoration(type))
            return {};
        // Goes back through IconPathRole so that icon and path cannot differ. The alerts manager
        // has to be passed on, or doors would lose their red icons here.
        return QIcon(dataByEntity(entity, type, IconPathRole, alerts).toString());
    case IconPathRole:
        return iconPath(entity, type, alerts);
    case Qt::FontRole:
        if (!greyed)
            return {};
        {
            // The block around the font is needed because a switch may not jump past an
            // initialised local to a later case label.
            QFont font;
            font.setItalic(true);
            return font;
        }
    case Qt::ForegroundRole:
        // Both branches are spelled as QVariant because the conditional operator needs a common
        // type. The invalid one leaves the text colour to the view.
        return greyed ? QVariant(QColor(128, 128, 128, 255)) : QVariant();
    case SorterRole:
        return sortKey(entity, type);
    default:
        return {};
    }
}

} // namespace sarvik::client
