/*
 * Fills in the bracketed macros of a report's save path. One table gives each macro its text and
 * description, and replace() builds a second map from the same enum keys to the values of one
 * report. It then walks that map and substitutes each macro's text in a copy of the path.
 * replacePathString gathers those values from a user, a date and a file name, and passes no
 * cleaning function.
 */
#include "sarvik/common/PathReplacement.h"

#include "sarvik/db/User.h"

#include <QtGlobal>

namespace sarvik::common {

const QMap<PathReplacement::PathStringMacros, PathReplacement::StringMacro>& PathReplacement::PathStringReplacement()
{
    using M = PathStringMacros;
    // Every key that replace() uses must have an entry here. A missing one would look up as an
    // empty macro text, which QString::replace matches between all characters of the path.
    static const QMap<M, StringMacro> table{
        {M::SubjectDate,
         {QStringLiteral("[DATE]"),
          QStringLiteral(QT_TRANSLATE_NOOP("PathStringMacros", "The subject date of the report"))}},
        {M::SubjectYear,
         {QStringLiteral("[YEAR]"),
          QStringLiteral(QT_TRANSLATE_NOOP("PathStringMacros", "The subject year of the report"))}},
        {M::SubjectMonth,
         {QStringLiteral("[MONTH]"),
          QStringLiteral(QT_TRANSLATE_NOOP("PathStringMacros", "The subject month of the report"))}},
        {M::SubjectDay,
         {QStringLiteral("[DAY]"),
          QStringLiteral(QT_TRANSLATE_NOOP("PathStringMacros", "The subject day of the report"))}},
        {M::SubjectUser,
         {QStringLiteral("[USER]"),
          QStringLiteral(QT_TRANSLATE_NOOP("PathStringMacros", "The name of the subject user"))}},
        {M::CreationDate,
         {QStringLiteral("[CREATED]"),
          QStringLiteral(QT_TRANSLATE_NOOP("PathStringMacros", "Date of the report's creation"))}},
        {M::NexonBerPrefix,
         {QStringLiteral("[NEXONBER_PREFIX]"),
          QStringLiteral(QT_TRANSLATE_NOOP("PathStringMacros", "The prefix of the NexonBer file"))}},
        {M::AbacusBerName,
         {QStringLiteral("[ABACUSBER_NAME]"),
          QStringLiteral(QT_TRANSLATE_NOOP("PathStringMacros", "The name of the AbacusBer file"))}},
    };
    return table;
}

QString PathReplacement::replace(const QString& path, const Values& values,
                                 const std::function<QString(const QString&)>& clean)
{
    using M = PathStringMacros;
    const QString dateFormat = QStringLiteral("yyyy-MM-dd");
    const QDate& date = values.subjectDate;
    // For 5 March 2024 the subject values are "2024-03-05", "2024", "03" and "05"; month and day
    // keep their leading zero. An invalid date formats as an empty text.
    const QMap<M, QString> replacements{
        {M::SubjectDate, date.toString(dateFormat)},
        {M::SubjectYear, date.toString(QStringLiteral("yyyy"))},
        {M::SubjectMonth, date.toString(QStringLiteral("MM"))},
        {M::SubjectDay, date.toString(QStringLiteral("dd"))},
        {M::SubjectUser, values.userName},
        {M::CreationDate, values.creationDate.toString(dateFormat)},
        {M::NexonBerPrefix, values.fileName},
        {M::AbacusBerName, values.fileName},
    };
    QString replaced = path;
    // Only the values go through clean, not the path, so the path's own folder separators are kept
    // even if clean removes them from a user name. All occurrences of a macro are replaced, and
    // the match is case-sensitive.
    for (auto it = replacements.cbegin(); it != replacements.cend(); ++it)
        replaced.replace(PathStringReplacement().value(it.key()).macro, clean ? clean(it.value()) : it.value());
    return replaced;
}

QString PathReplacement::replacePathString(const QString& path, const std::shared_ptr<db::User>& user,
                                           const QDate& date, const QString& fileName)
{
    // The values are given in the order of the fields of Values: subject date, creation date, user
    // name, file name.
    return replace(path, {date, QDate::currentDate(), user ? user->getDisplayName() : QString(), fileName});
}

} // namespace sarvik::common
