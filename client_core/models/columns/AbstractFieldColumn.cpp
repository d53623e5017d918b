/*
 * Turns one field of an entity into what a table cell shows, guided by the column's display
 * object. data() branches on the role: displayData() reads the raw value through displayRoleData()
 * and formats it by displayType, while check state and background are derived from the same raw
 * value. The sorter role reuses the display result except for booleans and empty dates. A custom
 * display bypasses the raw value, and its function answers the display, decoration, tooltip and
 * value id roles itself. displayType and the display object must agree, since displayAs() casts on
 * the strength of that type.
 */
#include "models/columns/AbstractFieldColumn.h"

#include "helpers/CardHelper.h"
#include "helpers/WeekdayHelper.h"
#include "models/CustomRoles.h"
#include "session/IAuthContext.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/Localizer.h"

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QHostAddress>

namespace sarvik::client::core {

namespace {

// Puts empty dates behind every real date when keys compare as strings.
const QString emptyDateSortPrefix = QStringLiteral("\u03A9");

} // namespace

AbstractFieldColumn::NumericWithSuffixDisplay::NumericWithSuffixDisplay(const QString& suffix) : suffix(suffix) {}

AbstractFieldColumn::CardNumberDisplay::CardNumberDisplay(common::CardDisplayFormat format) : format(format) {}

AbstractFieldColumn::EnumDisplayBase::~EnumDisplayBase() = default;

AbstractFieldColumn::LocalizedStringDisplay::LocalizedStringDisplay(const QString& context) : context(context) {}

AbstractFieldColumn::StringDisplayWithPlacholder::StringDisplayWithPlacholder(const QString& placeholder)
    : placeholder(placeholder)
{
}

AbstractFieldColumn::BooleanDisplay::BooleanDisplay(const QString& trueText, const QString& falseText,
                                                    const QString& trueIconPath, const QString& falseIconPath)
    : trueText(trueText), falseText(falseText), trueIcon(trueIconPath), falseIcon(falseIconPath)
{
}

AbstractFieldColumn::DateTimeDisplay::DateTimeDisplay()
    : DateTimeDisplay(common::DateTimeFormats::defaultDateTimeFormat, QString())
{
}

AbstractFieldColumn::DateTimeDisplay::DateTimeDisplay(const QString& format, const QString& emptyText)
    : format(format), emptyText(emptyText)
{
}

AbstractFieldColumn::DateDisplay::DateDisplay() : DateDisplay(common::DateTimeFormats::defaultDateFormat, QString()) {}

AbstractFieldColumn::DateDisplay::DateDisplay(const QString& format, const QString& emptyText)
    : format(format), emptyText(emptyText)
{
}

AbstractFieldColumn::TimeDisplay::TimeDisplay(const QString& emptyText)
    : format(common::DateTimeFormats::defaultTimeFormat), emptyText(emptyText)
{
}

// With this form the text for a missing time is computed from the entity; timeText() prefers the
// function to emptyText.
AbstractFieldColumn::TimeDisplay::TimeDisplay(TextFunction textFunction)
    : format(common::DateTimeFormats::defaultTimeFormat), textFunction(std::move(textFunction))
{
}

AbstractFieldColumn::RangeNameOrNumberDisplay::RangeNameOrNumberDisplay(Range range, const QString& name)
    : range(range), name(name)
{
}

bool AbstractFieldColumn::RangeNameOrNumberDisplay::holds(int value) const
{
    // Limits are exclusive in all three kinds of range: Between with lower 0 and upper 10 holds 1
    // to 9.
    if (const auto* lessThan = std::get_if<LessThan>(&range))
        return value < lessThan->limit;
    if (const auto* greaterThan = std::get_if<GreaterThan>(&range))
        return value > greaterThan->limit;
    // std::get throws if the variant holds another alternative, so a further kind of range needs
    // its own branch above.
    const auto& between = std::get<Between>(range);
    return between.lower < value && value < between.upper;
}

AbstractFieldColumn::WeekdaysDisplay::WeekdaysDisplay(std::shared_ptr<EntityManager> entityManager,
                                                      db::WeekdayType firstDay)
    : entityManager(std::move(entityManager)), firstDay(firstDay)
{
}

AbstractFieldColumn::CustomDisplay::CustomDisplay(Function function) : function(std::move(function)) {}

AbstractFieldColumn::~AbstractFieldColumn() = default;

template <typename Display>
const Display& AbstractFieldColumn::displayAs() const
{
    // The assert is gone in release builds, where a wrong Display would make the cast below
    // undefined behaviour. Call this just where displayType is known to match.
    Q_ASSERT(displayType == Display::Type);
    return *static_cast<const Display*>(display.get());
}

bool AbstractFieldColumn::isNumeric() const
{
    // True for plain numbers alone; numbers with a suffix, card numbers and named ranges do not
    // count.
    return displayType == NumericType;
}

void AbstractFieldColumn::setAuthContext(std::shared_ptr<IAuthContext> context)
{
    authContext = std::move(context);
}

QVariant AbstractFieldColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        return displayData(entity);
    case Qt::DecorationRole:
        return decorationData(entity);
    case Qt::ToolTipRole:
    case ValueIdRole:
        // The role is passed on, so one function serves both roles and has to tell them apart.
        if (displayType == CustomType)
            return displayAs<CustomDisplay>().function(entity, role);
        return {};
    case Qt::BackgroundRole:
        // fromRgb() ignores the alpha bits, so the fill is opaque and agrees with the six-digit
        // text of the display role.
        if (displayType == ColorType)
            return QColor::fromRgb(QRgb(displayRoleData(entity).toInt()));
        return {};
    case Qt::CheckStateRole:
        if (displayType == BooleanType)
            return int(displayRoleData(entity).toBool() ? Qt::Checked : Qt::Unchecked);
        return {};
    case SorterRole:
        return sorterData(entity);
    default:
        return {};
    }
}

QVariant AbstractFieldColumn::displayData(const std::shared_ptr<db::Entity>& entity)
{
    // Comes before displayRoleData() so that the function works from the entity and no raw value
    // is read.
    if (displayType == CustomType)
        return displayAs<CustomDisplay>().function(entity, Qt::DisplayRole);
    const QVariant value = displayRoleData(entity);
    switch (displayType) {
    case NumericType:
    case StringType:
        return value;
    case NumericWithSuffixType:
        // Both texts go into a single arg() call, so a place marker inside the value is not
        // replaced in turn: 40 with the suffix "%" gives "40%".
        return QStringLiteral("%1%2").arg(value.toString(), displayAs<NumericWithSuffixDisplay>().suffix);
    case CardNumberType:
        // Until setAuthContext() has supplied a context, a fixed mask stands in for the number and
        // does not show its length.
        if (!authContext)
            return QStringLiteral("********");
        return CardHelper::formattedFromNumber(authContext, displayAs<CardNumberDisplay>().format, value.toULongLong());
    case EnumType:
        return displayAs<EnumDisplayBase>().text(value.toInt());
    case LocalizedStringType:
        return common::Localizer::localize(value.toString(), displayAs<LocalizedStringDisplay>().context);
    case StringWithPlaceholderType: {
        const QString text = value.toString();
        return text.isEmpty() ? displayAs<StringDisplayWithPlacholder>().placeholder : text;
    }
    case BooleanType: {
        const auto& booleanDisplay = displayAs<BooleanDisplay>();
        return value.toBool() ? booleanDisplay.trueText : booleanDisplay.falseText;
    }
    case DateTimeType: {
        const auto& dateTimeDisplay = displayAs<DateTimeDisplay>();
        const QDateTime dateTime = value.toDateTime();
        return dateTime.isNull() ? dateTimeDisplay.emptyText : dateTime.toString(dateTimeDisplay.format);
    }
    case DateType: {
        const auto& dateDisplay = displayAs<DateDisplay>();
        const QDate date = value.toDate();
        return date.isValid() ? date.toString(dateDisplay.format) : dateDisplay.emptyText;
    }
    case TimeType:
        return timeText(value, entity);
    case RangeNameOrNumberType: {
        const auto& rangeDisplay = displayAs<RangeNameOrNumberDisplay>();
        const int number = value.toInt();
        // A number outside the range stays an int in the variant. With LessThan 1 and the name
        // "None", 0 shows as "None" and 5 as 5.
        return rangeDisplay.holds(number) ? QVariant(rangeDisplay.name) : QVariant(number);
    }
    case IpAddressType:
        // An address with its top bit set arrives as a negative int; the cast to quint32 keeps the
        // bit pattern and so the right octets.
        return QHostAddress(quint32(value.toInt())).toString();
    case WeekdaysType: {
        const auto& weekdaysDisplay = displayAs<WeekdaysDisplay>();
        // Tests whether the type converts, not what the value is: an invalid variant gives the
        // empty text, while a mask of 0 goes on to be formatted.
        if (!value.canConvert<int>())
            return weekdaysDisplay.emptyText;
        return WeekdayHelper::weekdaysToNotation(WeekdayHelper::weekdaysFromMask(unsigned(value.toInt())),
                                                 weekdaysDisplay.entityManager, weekdaysDisplay.firstDay);
    }
    case ColorType:
        // The mask drops the alpha byte and the format pads to six digits, so 255 becomes
        // "#0000FF".
        return QString::asprintf("#%06X", uint(value.toInt()) & 0xFFFFFFu);
    case CustomType:
        break;
    }
    return {};
}

QVariant AbstractFieldColumn::timeText(const QVariant& value, const std::shared_ptr<db::Entity>& entity) const
{
    const auto& timeDisplay = displayAs<TimeDisplay>();
    // Integers land here too, because they convert to neither a date-time nor a time; the test
    // below separates them from missing values.
    if (value.toDateTime().isNull() && value.toTime().isNull()) {
        if (value.canConvert<int>()) {
            // Minutes after midnight; outside the day there is no time to show.
            const qint64 msecs = qint64(value.toInt()) * 60000;
            // 510 minutes are 30,600,000 ms and show as half past eight. 1440 minutes reach
            // 86,400,000 ms, fall outside the day and give an empty string. The 64-bit product
            // cannot overflow for any int.
            const bool inDay = msecs >= 0 && msecs < 24 * 60 * 60000;
            return (inDay ? QTime::fromMSecsSinceStartOfDay(int(msecs)) : QTime()).toString(timeDisplay.format);
        }
        if (timeDisplay.textFunction)
            return timeDisplay.textFunction(entity);
        return timeDisplay.emptyText;
    }
    if (value.toTime().isNull())
        return value.toDateTime().toString(timeDisplay.format);
    return value.toTime().toString(timeDisplay.format);
}

QVariant AbstractFieldColumn::decorationData(const std::shared_ptr<db::Entity>& entity)
{
    if (displayType == BooleanType) {
        const auto& booleanDisplay = displayAs<BooleanDisplay>();
        return displayRoleData(entity).toBool() ? booleanDisplay.trueIcon : booleanDisplay.falseIcon;
    }
    if (displayType == CustomType)
        return displayAs<CustomDisplay>().function(entity, Qt::DecorationRole);
    // The remaining display types share one icon for the whole column. A null icon is answered
    // with an empty variant, so the view sees no decoration at all.
    if (icon.isNull())
        return {};
    return icon;
}

QVariant AbstractFieldColumn::sorterData(const std::shared_ptr<db::Entity>& entity)
{
    // Sorts on the flag itself, which keeps the order independent of the configured true and false
    // texts.
    if (displayType == BooleanType)
        return displayRoleData(entity).toBool();
    if ((displayType == DateType || displayType == DateTimeType) && !displayRoleData(entity).toDate().isValid())
        return QString(emptyDateSortPrefix + data(entity, Qt::DisplayRole).toString());
    // Everything else sorts on the display result: plain numbers on the raw value, formatted types
    // on their text.
    return data(entity, Qt::DisplayRole);
}

} // namespace sarvik::client::core
