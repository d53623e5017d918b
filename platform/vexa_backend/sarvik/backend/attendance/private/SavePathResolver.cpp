/*
 * Turns a save path pattern into an absolute file path below one folder, or into a refusal with
 * its reason. resolve does the whole check and creates nothing: it tests the path as text, then
 * follows what exists on disk and tests the real location again. validate and prepare both build
 * on it, so a rule added in resolve holds for the dialog's check and for the saving alike. prepare
 * is the one that makes folders.
 */
#include "sarvik/backend/attendance/private/SavePathResolver.h"

#include "sarvik/backend/settings/FolderSettingsCheck.h"
#include "sarvik/common/OwnerOnlyFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace sarvik::backend {

namespace {

bool isInsideFolder(const QString& path, const QString& folder)
{
    // The slash keeps /reports-old from passing as a part of /reports; a root folder already ends
    // in one.
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

// The deepest part of the path that exists (a dangling link counts), and the
// names below it.
QPair<QString, QStringList> existingPartOf(const QString& path)
{
    QString existing = path;
    QStringList missing;
    // With just /r on disk, /r/a/b.csv gives /r and the names a, b.csv. A dangling link has to
    // stop the climb: exists() is false for it, so it would otherwise pass as a missing name.
    while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
        const QFileInfo info(existing);
        missing.prepend(info.fileName());
        existing = info.path();
    }
    return {existing, missing};
}

} // namespace

// A value never brings a separator or a ".." of its own into the path.
QString SavePathResolver::safeValue(const QString& value)
{
    // Letters of other scripts count as \w through the Unicode option and stay. "A/B: x" becomes
    // "A_B_ x".
    static const QRegularExpression unsafe(QStringLiteral("[^\\w .@()+,-]"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    QString safe = value;
    safe.replace(unsafe, QStringLiteral("_"));
    // Dots are allowed characters, so a value of dots alone, such as "..", has to be caught
    // separately.
    if (safe.trimmed().isEmpty() || safe.count(QLatin1Char('.')) == safe.size())
        return QStringLiteral("_");
    return safe;
}

QString SavePathResolver::replaceMacros(const QString& pattern, const Values& values)
{
    return common::PathReplacement::replace(pattern, values, &SavePathResolver::safeValue);
}

SavePathResolver::Resolved SavePathResolver::resolve(const QString& folder, const QString& pattern,
                                                     const Values& values)
{
    if (folder.trimmed().isEmpty())
        return refused(tr("No folder is set for the automated reports."));
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    if (realFolder.isEmpty() || !QFileInfo(realFolder).isDir())
        return refused(tr("The automated report folder does not exist."));
    const QString path = QDir::fromNativeSeparators(replaceMacros(pattern.trimmed(), values));
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.contains(QChar::Null))
        return refused(tr("The save path names no file."));
    // Has to come before cleanPath, which would fold ".." away. Whole parts are compared, so
    // a..b.csv passes.
    if (path.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return refused(tr("The save path must not contain \"..\"."));
    const QString cleanFolder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString target = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : cleanFolder + QLatin1Char('/') + path);
    const QString outside = tr("The save path leads outside the automated report folder %1.").arg(cleanFolder);
    // An absolute pattern may be written with the folder as it is set or with its links resolved,
    // so both forms count as inside.
    if (!isInsideFolder(target, cleanFolder) && !isInsideFolder(target, realFolder))
        return refused(outside);
    // What exists decides where the file really goes.
    const auto [existing, missing] = existingPartOf(target);
    // Empty for a dangling link, which is refused because its real location cannot be told.
    const QString realExisting = QFileInfo(existing).canonicalFilePath();
    if (realExisting.isEmpty() || !isInsideFolder(realExisting, realFolder))
        return refused(outside);
    // The missing names go back below the real location: /srv/r with a and b.csv gives
    // /srv/r/a/b.csv.
    const QString real = QDir::cleanPath(realExisting + QLatin1Char('/') + missing.join(QLatin1Char('/')));
    if (real == realFolder || QFileInfo(real).isDir())
        return refused(tr("The save path names a folder, not a file."));
    if (missing.isEmpty() && !QFileInfo(realExisting).isFile())
        return refused(tr("The save path names something other than a file."));
    if (!missing.isEmpty() && !QFileInfo(realExisting).isDir())
        return refused(tr("A part of the save path is a file, not a folder."));
    return {real, QString()};
}

QPair<QString, bool> SavePathResolver::validate(const QString& folder, const QString& pattern, const QDate& today)
{
    // Both date values are today, and the translated words take the place of real names.
    const Resolved resolved = resolve(folder, pattern, {today, today, tr("User"), tr("Report")});
    if (!resolved.refusal.isEmpty())
        return {resolved.refusal, false};
    // The deepest folder that exists is the one that must take the file.
    QString existing = QFileInfo(resolved.path).path();
    // Ends at the report folder at the latest, since resolve has found that it exists.
    while (!QFileInfo::exists(existing))
        existing = QFileInfo(existing).path();
    if (!FolderSettingsCheck::isWritableFolder(existing))
        return {tr("The folder %1 cannot be written.").arg(existing), false};
    return {tr("The reports are saved as %1").arg(QDir::toNativeSeparators(resolved.path)), true};
}

SavePathResolver::Resolved SavePathResolver::prepare(const QString& folder, const QString& pattern,
                                                     const Values& values)
{
    const Resolved first = resolve(folder, pattern, values);
    if (!first.refusal.isEmpty())
        return first;
    if (!common::OwnerOnlyFiles::makePath(QFileInfo(first.path).path()))
        return refused(tr("The folder %1 cannot be made.").arg(QFileInfo(first.path).path()));
    // The second result is the one returned, so a refusal that arises after the folders are made
    // reaches the caller with its own reason.
    const Resolved again = resolve(folder, pattern, values);
    if (again.refusal.isEmpty() && again.path != first.path)
        return refused(tr("The save path changed while its folders were made."));
    return again;
}

} // namespace sarvik::backend
