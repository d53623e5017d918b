/*
 * Defines the columns of the operators' sheet in one table that ties a heading to a field, a width
 * and a setter for parsed values. Headings are stored in English and translated only when asked
 * for, so the table can be built once and shared by all languages. Cell kinds and boolean words
 * are mapped onto those of the users' sheet, which lets the same parsing serve both.
 */
#include "sarvik/backend/settings/private/OperatorSheetColumns.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/Administrator.h"

#include <QCoreApplication>

namespace sarvik::backend {

using common::Localizer;
using db::Administrator;

namespace {

QString translatedOperatorColumn(const QString& text, const QString& context, const QString& language)
{
    return Localizer::tran(text, context,
                           Localizer::getTranslatorsForLanguage(Localizer::getLocaleForLanguageKey(language)));
}

// Turns a member setter into a plain function that fits the set pointer of a column. A QVariant
// that cannot be converted to T yields a default value, such as an empty string or false.
template <typename T, void (Administrator::*Setter)(const T&)>
void setAs(Administrator& admin, const QVariant& value)
{
    (admin.*Setter)(value.value<T>());
}

} // namespace

// Must stay equal to the context spelled out in the table's QT_TRANSLATE_NOOP entries, which need
// a literal; otherwise the headings are looked up where they were not registered.
const QString OperatorSheetColumns::Context = QStringLiteral("OperatorSpreadsheet");

const QList<OperatorSheetColumns::Column>& OperatorSheetColumns::all()
{
    // The macro only marks the text for translation and leaves the English literal in place. The
    // Group entry stops after its width, so its setter stays null and must be checked before a
    // call; its Id field merely fills the slot.
    static const QList<Column> columns{
        {QT_TRANSLATE_NOOP("OperatorSpreadsheet", "Username"), Kind::Username, Administrator::Username, 20,
         setAs<QString, &Administrator::setUsername>},
        {QT_TRANSLATE_NOOP("OperatorSpreadsheet", "Full name"), Kind::Text, Administrator::FullName, 26,
         setAs<QString, &Administrator::setFullName>},
        {QT_TRANSLATE_NOOP("OperatorSpreadsheet", "Group"), Kind::Group, Administrator::Id, 22},
        {QT_TRANSLATE_NOOP("OperatorSpreadsheet", "E-mail"), Kind::Text, Administrator::Email, 28,
         setAs<QString, &Administrator::setEmail>},
        {QT_TRANSLATE_NOOP("OperatorSpreadsheet", "Phone"), Kind::Text, Administrator::Phone, 16,
         setAs<QString, &Administrator::setPhone>},
        {QT_TRANSLATE_NOOP("OperatorSpreadsheet", "External ID"), Kind::Text, Administrator::ExternalId, 16,
         setAs<QString, &Administrator::setExternalId>},
        {QT_TRANSLATE_NOOP("OperatorSpreadsheet", "LDAP identifier"), Kind::Text, Administrator::LdapIdentifier, 24,
         setAs<QString, &Administrator::setLdapIdentifier>},
        {QT_TRANSLATE_NOOP("OperatorSpreadsheet", "Active"), Kind::Boolean, Administrator::IsActive, 8,
         setAs<bool, &Administrator::setIsActive>},
        {QT_TRANSLATE_NOOP("OperatorSpreadsheet", "Must change password"), Kind::Boolean,
         Administrator::MustChangePassword, 12, setAs<bool, &Administrator::setMustChangePassword>},
    };
    return columns;
}

QString OperatorSheetColumns::headerIn(const Column& column, const QString& language)
{
    // Headings are read as Latin-1, so the literals in the table have to stay within it.
    return translatedOperatorColumn(QString::fromLatin1(column.header), Context, language);
}

UserSheetColumns::Column OperatorSheetColumns::asUserColumn(const Column& column)
{
    // Username and Group have no counterpart here and become plain text, so whatever is special
    // about them has to be handled by the caller.
    const auto kind = column.kind == Kind::Boolean ? UserSheetColumns::Kind::Boolean : UserSheetColumns::Kind::Text;
    return UserSheetColumns::Column{column.header, kind, column.field, {}, UserSheetColumns::Needs::Nothing,
                                    column.width};
}

QString OperatorSheetColumns::booleanText(bool value, const QString& language)
{
    // The users' sheet's words, which the boolean parsing knows.
    return translatedOperatorColumn(value ? QStringLiteral("Yes") : QStringLiteral("No"), UserSheetColumns::Context,
                                    language);
}

} // namespace sarvik::backend
