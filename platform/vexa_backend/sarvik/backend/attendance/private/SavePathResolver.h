#pragma once

#include "sarvik/common/PathReplacement.h"

#include <QCoreApplication>
#include <QDate>
#include <QMap>
#include <QPair>
#include <QString>

namespace sarvik::backend {

// The save path of an automated report: its macros replaced, their values
// cut to safe file names, and the file it
// names confined to the automated report folder. A path is relative to the
// folder, or absolute inside it; ".." is never allowed, and the part of the
// path that exists must not lead out of the folder through a symbolic link.
class SavePathResolver
{
    Q_DECLARE_TR_FUNCTIONS(SavePathResolver)

public:
    using Values = common::PathReplacement::Values;

    struct Resolved
    {
        QString path; // absolute, below the folder's real path; empty when refused
        QString refusal; // why the path cannot be used; empty when it can
    };

    static QString replaceMacros(const QString& pattern, const Values& values);
    // The file the pattern names for the values; folders missing below the
    // folder are allowed (the writer makes them).
    static Resolved resolve(const QString& folder, const QString& pattern, const Values& values);
    // The check the automated report dialog asks for: (text, usable), with
    // today's values in place of the macros.
    static QPair<QString, bool> validate(const QString& folder, const QString& pattern, const QDate& today);
    // Makes the missing folders of a resolved path and resolves it again, so
    // that a link put in place meanwhile is still caught.
    static Resolved prepare(const QString& folder, const QString& pattern, const Values& values);

private:
    static QString safeValue(const QString& value);
    static Resolved refused(const QString& reason) { return {QString(), reason}; }
};

} // namespace sarvik::backend
