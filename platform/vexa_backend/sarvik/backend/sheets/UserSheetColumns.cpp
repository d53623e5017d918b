#include "sarvik/backend/sheets/UserSheetColumns.h"

#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/User.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sarvik::backend {

using common::ExportFormats;
using common::Localizer;
using db::User;
using Column = UserSheetColumns::Column;
using Kind = UserSheetColumns::Kind;

namespace {

const QString DefaultDateTimePattern = QStringLiteral("yyyy.MM.dd. hh:mm:ss");
const QString DefaultDatePattern = QStringLiteral("yyyy.MM.dd.");
const QString DefaultSeparator = QStringLiteral("; ");
const QString GenderContext = QStringLiteral("Enum: UserGender");
const char* const YesWord = QT_TRANSLATE_NOOP("UserSpreadsheet", "Yes");
const char* const NoWord = QT_TRANSLATE_NOOP("UserSpreadsheet", "No");
// Integers a double holds exactly.
constexpr double ExactIntegers = 9007199254740992.0;

template <typename T, void (User::*Setter)(const T&)>
void setAs(User& user, const QVariant& value)
{
    (user.*Setter)(value.value<T>());
}

Column text(const char* header, common::Field field, void (*set)(User&, const QVariant&), double width = 16)
{
    return Column{header, Kind::Text, field, set, UserSheetColumns::Needs::Nothing, width};
}

const QList<Column>& allColumns()
{
    using N = UserSheetColumns::Needs;
    static const QList<Column> columns{
        {QT_TRANSLATE_NOOP("UserSpreadsheet", "Id"), Kind::Id, User::Id, {}, N::Nothing, 8},
        {QT_TRANSLATE_NOOP("UserSpreadsheet", "User ID"), Kind::Integer, User::UserId, setAs<int, &User::setUserId>,
         N::Nothing, 10},
        text(QT_TRANSLATE_NOOP("UserSpreadsheet", "First name"), User::FirstName, setAs<QString, &User::setFirstName>,
             20),
        text(QT_TRANSLATE_NOOP("UserSpreadsheet", "Last name"), User::LastName, setAs<QString, &User::setLastName>, 20),
        text(QT_TRANSLATE_NOOP("UserSpreadsheet", "Display name"), User::DisplayName,
             setAs<QString, &User::setDisplayName>, 24),
        text(QT_TRANSLATE_NOOP("UserSpreadsheet", "E-mail"), User::Email, setAs<QString, &User::setEmail>, 28),
        text(QT_TRANSLATE_NOOP("UserSpreadsheet", "External id"), User::ExternalId,
             setAs<QString, &User::setExternalId>),
        {QT_TRANSLATE_NOOP("UserSpreadsheet", "Department"), Kind::Department, User::Id, {}, N::Nothing, 28},
        text(QT_TRANSLATE_NOOP("UserSpreadsheet", "Job title"), User::JobTitle, setAs<QString, &User::setJobTitle>),
        text(QT_TRANSLATE_NOOP("UserSpreadsheet", "Phone"), User::Phone, setAs<QString, &User::setPhone>),
        {QT_TRANSLATE_NOOP("UserSpreadsheet", "PIN"), Kind::Text, User::Pin, setAs<QString, &User::setPin>,
         N::ViewUserPin, 10},
        {QT_TRANSLATE_NOOP("UserSpreadsheet", "Card numbers"), Kind::Cards, User::Id, {}, N::ViewCardNumbers, 24},
        {QT_TRANSLATE_NOOP("UserSpreadsheet", "Valid from"), Kind::DateTime, User::ValidFrom,
         setAs<QDateTime, &User::setValidFrom>, N::Nothing, 20},
        {QT_TRANSLATE_NOOP("UserSpreadsheet", "Valid to"), Kind::DateTime, User::ValidTo,
         setAs<QDateTime, &User::setValidTo>, N::Nothing, 20},
        {QT_TRANSLATE_NOOP("UserSpreadsheet", "Active"), Kind::Boolean, User::IsActive, setAs<bool, &User::setIsActive>,
         N::Nothing, 8},
        {QT_TRANSLATE_NOOP("UserSpreadsheet", "Watched"), Kind::Boolean, User::IsWatched,
         setAs<bool, &User::setIsWatched>, N::Nothing, 8},
        {QT_TRANSLATE_NOOP("UserSpreadsheet", "Handicapped"), Kind::Boolean, User::IsHandicapped,
         setAs<bool, &User::setIsHandicapped>, N::Nothing, 8},
        {QT_TRANSLATE_NOOP("UserSpreadsheet", "Gender"), Kind::Gender, User::Gender,
         [](User& user, const QVariant& value) { user.setGender(db::intToUserGender(value.toInt())); }, N::Nothing, 10},
        {QT_TRANSLATE_NOOP("UserSpreadsheet", "Birthday"), Kind::Date, User::BirthDay, setAs<QDate, &User::setBirthDay>,
         N::Nothing, 12},
        text(QT_TRANSLATE_NOOP("UserSpreadsheet", "Language"), User::Language, setAs<QString, &User::setLanguage>, 10),
        text(QT_TRANSLATE_NOOP("UserSpreadsheet", "Nationality"), User::Nationality,
             setAs<QString, &User::setNationality>),
        text(QT_TRANSLATE_NOOP("UserSpreadsheet", "Address"), User::Address, setAs<QString, &User::setAddress>, 30),
        text(QT_TRANSLATE_NOOP("UserSpreadsheet", "Tax number"), User::TaxNumber, setAs<QString, &User::setTaxNumber>),
        text(QT_TRANSLATE_NOOP("UserSpreadsheet", "Identity card number"), User::IdentityCardNumber,
             setAs<QString, &User::setIdentityCardNumber>),
        text(QT_TRANSLATE_NOOP("UserSpreadsheet", "Employee number"), User::EmployeeNumber,
             setAs<QString, &User::setEmployeeNumber>),
        text(QT_TRANSLATE_NOOP("UserSpreadsheet", "Profession category number"), User::ProfessionCategoryNumber,
             setAs<QString, &User::setProfessionCategoryNumber>),
        text(QT_TRANSLATE_NOOP("UserSpreadsheet", "Qualification"), User::Qualification,
             setAs<QString, &User::setQualification>),
        text(QT_TRANSLATE_NOOP("UserSpreadsheet", "Office"), User::Office, setAs<QString, &User::setOffice>),
        text(QT_TRANSLATE_NOOP("UserSpreadsheet", "Room"), User::Room, setAs<QString, &User::setRoom>, 10),
    };
    return columns;
}

QString translated(const QString& text, const QString& context, const QString& language)
{
    return Localizer::tran(text, context,
                           Localizer::getTranslatorsForLanguage(Localizer::getLocaleForLanguageKey(language)));
}

// A whole number held by a number cell or written as text.
std::optional<qint64> wholeNumber(const QVariant& cell)
{
    if (cell.userType() == QMetaType::Double) {
        const double value = cell.toDouble();
        if (value != std::floor(value) || std::fabs(value) >= ExactIntegers)
            return std::nullopt;
        return qint64(value);
    }
    bool ok = false;
    const qint64 value = cell.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<QVariant> integer(const QVariant& cell, qint64 lowest)
{
    const auto value = wholeNumber(cell);
    if (!value || *value < lowest || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return QVariant(int(*value));
}

std::optional<QVariant> text(const QVariant& cell)
{
    const auto given = UserSheetColumns::textOf(cell);
    return given ? std::optional<QVariant>(*given) : std::nullopt;
}

std::optional<QVariant> boolean(const QVariant& cell)
{
    if (cell.userType() == QMetaType::Bool)
        return cell;
    if (cell.userType() == QMetaType::Double && (cell.toDouble() == 0 || cell.toDouble() == 1))
        return QVariant(cell.toDouble() == 1);
    const QString word = cell.toString().trimmed();
    // The untranslated words first: a sheet's cells mostly hold them, and a
    // translation is a look-up per language.
    for (const bool value : {true, false}) {
        const QStringList words{value ? QStringLiteral("true") : QStringLiteral("false"),
                                value ? QStringLiteral("1") : QStringLiteral("0"),
                                QString::fromLatin1(value ? YesWord : NoWord)};
        if (words.contains(word, Qt::CaseInsensitive))
            return QVariant(value);
    }
    for (const bool value : {true, false}) {
        for (const QString& language : UserSheetColumns::languages()) {
            if (QString::compare(
                    word,
                    translated(QString::fromLatin1(value ? YesWord : NoWord), UserSheetColumns::Context, language),
                    Qt::CaseInsensitive)
                == 0)
                return QVariant(value);
        }
    }
    return std::nullopt;
}

std::optional<QVariant> dateTime(const QVariant& cell, const ExportFormats& formats, bool date1904)
{
    QDateTime time;
    if (cell.userType() == QMetaType::Double) {
        time = XlsxDocument::dateTimeOf(cell.toDouble(), date1904);
    } else {
        const QString given = cell.toString().trimmed();
        for (const QString& pattern :
             {UserSheetColumns::dateTimePattern(formats), UserSheetColumns::datePattern(formats)}) {
            time = QDateTime::fromString(given, pattern);
            if (time.isValid())
                break;
        }
        if (!time.isValid())
            time = QDateTime::fromString(given, Qt::ISODateWithMs);
    }
    return time.isValid() ? std::optional<QVariant>(time) : std::nullopt;
}

std::optional<QVariant> date(const QVariant& cell, const ExportFormats& formats, bool date1904)
{
    QDate day;
    if (cell.userType() == QMetaType::Double) {
        day = XlsxDocument::dateTimeOf(cell.toDouble(), date1904).date();
    } else {
        const QString given = cell.toString().trimmed();
        day = QDate::fromString(given, UserSheetColumns::datePattern(formats));
        if (!day.isValid())
            day = QDate::fromString(given, Qt::ISODate);
    }
    return day.isValid() ? std::optional<QVariant>(day) : std::nullopt;
}

std::optional<QVariant> gender(const QVariant& cell)
{
    if (cell.userType() == QMetaType::Double) {
        const auto number = wholeNumber(cell);
        for (const auto value : db::getAllUserGenderValues()) {
            if (number && *number == int(value))
                return QVariant(int(value));
        }
        return std::nullopt;
    }
    const QString word = cell.toString().trimmed();
    for (const auto value : db::getAllUserGenderValues()) {
        QStringList words{db::toString(value)};
        for (const QString& language : UserSheetColumns::languages())
            words << translated(db::getDescription(value), GenderContext, language);
        if (words.contains(word, Qt::CaseInsensitive))
            return QVariant(int(value));
    }
    return std::nullopt;
}

} // namespace

const QString UserSheetColumns::Context = QStringLiteral("UserSpreadsheet");

QList<Column> UserSheetColumns::visibleTo(const Viewer& viewer)
{
    QList<Column> visible;
    for (const Column& column : allColumns()) {
        if ((column.needs == Needs::ViewCardNumbers && !viewer.cardNumbers)
            || (column.needs == Needs::ViewUserPin && !viewer.pin))
            continue;
        visible << column;
    }
    return visible;
}

QString UserSheetColumns::headerIn(const Column& column, const QString& language)
{
    return translated(QString::fromLatin1(column.header), Context, language);
}

QStringList UserSheetColumns::languages()
{
    return {Localizer::english, Localizer::hungarian, Localizer::polish};
}

QString UserSheetColumns::exportLanguage(const ExportFormats& formats)
{
    if (formats.language.isEmpty() || formats.language == Localizer::detectLanguage)
        return Localizer::getLanguageKeyForCurrentLocale();
    return Localizer::sanitizeLanguageKey(formats.language);
}

QVariant UserSheetColumns::cellValue(const Column& column, const User& user, const QString& language)
{
    const QVariant stored = storedValue(column, user);
    switch (column.kind) {
    case Kind::Integer:
        return user.getFieldValue(column.field).isNull() ? QVariant() : stored;
    case Kind::Gender:
        return translated(db::getDescription(db::intToUserGender(stored.toInt())), GenderContext, language);
    default:
        return stored;
    }
}

QVariant UserSheetColumns::storedValue(const Column& column, const User& user)
{
    Q_ASSERT(column.isField());
    const QVariant raw = user.getFieldValue(column.field);
    switch (column.kind) {
    case Kind::Text:
        return raw.toString();
    case Kind::Integer:
    case Kind::Gender:
        return raw.toInt();
    case Kind::Boolean:
        return raw.toBool();
    case Kind::DateTime:
        return raw.toDateTime();
    case Kind::Date:
        return raw.toDate();
    default:
        return raw;
    }
}

std::optional<QVariant> UserSheetColumns::parse(const Column& column, const QVariant& cell,
                                                const ExportFormats& formats, bool date1904)
{
    using Parsed = std::optional<QVariant>;
    const bool empty = !cell.isValid() || (cell.userType() == QMetaType::QString && cell.toString().isEmpty());
    switch (column.kind) {
    case Kind::Id:
        return empty ? Parsed(QVariant()) : integer(cell, 1);
    case Kind::Text:
        return empty ? Parsed(QString()) : text(cell);
    case Kind::Integer:
        return empty ? Parsed(0) : integer(cell, std::numeric_limits<int>::min());
    case Kind::Boolean:
        return empty ? Parsed(QVariant()) : boolean(cell);
    case Kind::DateTime:
        return empty ? Parsed(QDateTime()) : dateTime(cell, formats, date1904);
    case Kind::Date:
        return empty ? Parsed(QDate()) : date(cell, formats, date1904);
    case Kind::Gender:
        return empty ? Parsed(int(db::UserGender::Unknown)) : gender(cell);
    default:
        Q_ASSERT_X(false, "UserSheetColumns::parse", "department and card cells are read by the import");
        return std::nullopt;
    }
}

std::optional<QString> UserSheetColumns::textOf(const QVariant& cell)
{
    if (cell.userType() == QMetaType::QString)
        return cell.toString();
    if (cell.userType() != QMetaType::Double)
        return std::nullopt; // a boolean is no text
    const auto number = wholeNumber(cell);
    return number ? QString::number(*number) : QString::number(cell.toDouble(), 'g', 15);
}

bool UserSheetColumns::sameValue(const Column& column, const QVariant& a, const QVariant& b)
{
    if (column.kind == Kind::DateTime) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x.isValid() == y.isValid() && (!x.isValid() || x.toMSecsSinceEpoch() == y.toMSecsSinceEpoch());
    }
    return a == b;
}

QString UserSheetColumns::dateTimePattern(const ExportFormats& formats)
{
    return formats.dateFormat.trimmed().isEmpty() ? DefaultDateTimePattern : formats.dateFormat;
}

QString UserSheetColumns::datePattern(const ExportFormats& formats)
{
    const QString pattern = dateTimePattern(formats);
    const int time = pattern.indexOf(QRegularExpression(QStringLiteral("[hH]")));
    const QString day = (time < 0 ? pattern : pattern.left(time)).trimmed();
    return day.isEmpty() ? DefaultDatePattern : day;
}

QString UserSheetColumns::cardSeparator(const ExportFormats& formats)
{
    const QString trimmed = formats.separator.trimmed();
    const bool usable =
        !trimmed.isEmpty() && std::none_of(trimmed.begin(), trimmed.end(), [](const QChar c) { return c.isDigit(); });
    return usable ? formats.separator : DefaultSeparator;
}

} // namespace sarvik::backend
