#pragma once

#include "vexa_common_export.h"

#include <QDate>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>

namespace sarvik::db {
class User;
}

namespace sarvik::common {

// The placeholders an automated report's save path may hold, and their
// replacement for one report: the subject user, the subject date and the
// file name some payroll exports give their files.
class VEXA_COMMON_EXPORT PathReplacement
{
public:
    enum class PathStringMacros : int {
        SubjectDate = 1,
        SubjectYear = 2,
        SubjectMonth = 3,
        SubjectDay = 4,
        SubjectUser = 5,
        CreationDate = 6,
        NexonBerPrefix = 1000,
        AbacusBerName = 1001,
    };

    struct StringMacro
    {
        QString macro;
        // Untranslated; translated in LocalizationContext.
        QString description;
    };

    static constexpr const char* LocalizationContext = "PathStringMacros";

    // What one report puts in place of the macros.
    struct Values
    {
        QDate subjectDate;
        QDate creationDate;
        QString userName;
        QString fileName; // stands for the two export-specific macros
    };

    static const QMap<PathStringMacros, StringMacro>& PathStringReplacement();
    // Every macro of the path replaced by its value, each value passed
    // through clean first when one is given.
    static QString replace(const QString& path, const Values& values,
                           const std::function<QString(const QString&)>& clean = {});
    // Every macro of the path replaced; a missing user or date leaves its
    // macros empty. The creation date is today.
    static QString replacePathString(const QString& path, const std::shared_ptr<db::User>& user, const QDate& date,
                                     const QString& fileName);
};

} // namespace sarvik::common
