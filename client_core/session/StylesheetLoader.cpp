/*
 * Joins a list of style sheets into one string and announces it through the signal object. Both
 * public rebuilds go through rebuild(), which takes either the embedded resources or the data
 * folder. loadStyleSheets() reads each listed name with readStyleSheet() and runs the text through
 * a preprocessor, which gets the same reader as a callback. Files on disk must lie in the
 * style-sheet folders. Files read are noted in loadedFiles, from which initStylesheetWatcher()
 * takes its paths, so a rebuild has to come first.
 */
#include "session/StylesheetLoader.h"

#include "CoreLogging.h"
#include "session/StylesheetPreprocessor.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace sarvik::client::core {

namespace {

const QString qssFolder = QStringLiteral("/qss/");

QSize primaryScreenSize()
{
    // Without a GUI application there is no screen to ask; the result is then an invalid QSize.
    const QScreen* screen =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->geometry().size() : QSize();
}

} // namespace

const QString StylesheetLoader::contextPrefix = QStringLiteral("vexa_only");

// The sheets are joined in this order, and between equally specific rules Qt lets the later one
// win, so moving a name can change the look.
const QStringList StylesheetLoader::defaultStyleSheetList = {
    QStringLiteral("stylesheet.qss"), QStringLiteral("tabs.qss"),
    QStringLiteral("toolbars.qss"),   QStringLiteral("tables.qss"),
    QStringLiteral("dialogs.qss"),    QStringLiteral("login.qss"),
    QStringLiteral("common.qss"),     QStringLiteral("mainwindow_common.qss"),
    QStringLiteral("mainwindow.qss"), QStringLiteral("widgets.qss"),
};

StylesheetLoader::StylesheetLoader() : styleSheets(defaultStyleSheetList) {}

StylesheetLoader::~StylesheetLoader() = default;

void StylesheetLoader::initStyleSheets()
{
    rebuild(StyleSheetLocation::Resources);
}

void StylesheetLoader::globalRefresh()
{
    rebuild(StyleSheetLocation::FileSystem);
}

void StylesheetLoader::registerStylesheet(const QString& name)
{
    // Goes after the defaults, so its rules can override theirs. A name registered twice is read
    // twice and needs two unregisterStylesheet() calls, as each removes one occurrence.
    styleSheets.append(name);
}

void StylesheetLoader::unregisterStylesheet(const QString& name)
{
    styleSheets.removeOne(name);
}

void StylesheetLoader::initStylesheetWatcher()
{
    for (const QString& path : qAsConst(loadedFiles)) {
        // The watcher does not take a path that does not exist at this moment.
        fileWatcher.addPath(path);
        qCDebug(lcPorvaneCore) << "[STYLE]"
                               << "init style whatcher on " << path;
    }
    qCDebug(lcPorvaneCore) << "[STYLE]"
                           << "init style wather on contexted files";
    for (const QString& path : qAsConst(loadedFiles)) {
        fileWatcher.addPath(insertContextToPath(path));
        qCDebug(lcPorvaneCore) << "[STYLE]"
                               << "init style whatcher on " << path;
    }
    connect(
        &fileWatcher, &QFileSystemWatcher::fileChanged, this,
        [this](const QString& path) {
            qCDebug(lcPorvaneCore) << "[STYLE]"
                                   << "\nQss File Changed: " << path << "\n";
            static_cast<IStylesheetLoader*>(this)->globalRefresh();
        },
        Qt::UniqueConnection);
}

QString StylesheetLoader::dataFolderBase()
{
    // Ends in a slash through qssFolder, which the prefix test in isInsideStyleFolders() relies
    // on.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Quessel Solutions/Vexa") + qssFolder;
}

QString StylesheetLoader::insertContextToPath(QString path)
{
    // Turns "/d/qss/tabs.qss" into "/d/vexa_only/qss/tabs.qss". A path without "/qss/" comes back
    // unchanged.
    return path.replace(qssFolder, QLatin1Char('/') + contextPrefix + qssFolder);
}

void StylesheetLoader::rebuild(StyleSheetLocation location)
{
    // Listeners get start, sheet and end in this order; the files are read after the start signal.
    emit signalObject()->globalRefreshStart();
    emit signalObject()->setApplicationStylesheet(loadStyleSheets(location));
    emit signalObject()->globalRefreshEnd();
}

QString StylesheetLoader::loadStyleSheets(StyleSheetLocation location)
{
    // Variables of an earlier build must not leak into this one.
    styleSheetVariables.clear();
    const QString base = getPathBaseForLocation(location);
    StylesheetPreprocessor preprocessor(
        styleSheetVariables,
        [this, &base](const QString& name, const QString& localDir) { return readStyleSheet(base, name, localDir); },
        StylesheetPreprocessor::trueTermsForScreen(primaryScreenSize()),
        StylesheetPreprocessor::parseColourScheme(QSettings().value(QStringLiteral("COLOR_SCHEME")).toString()));

    QString result;
    const auto append = [&](const QString& folder, const QString& name) {
        const auto [path, text] = readStyleSheet(folder, name, QString());
        // A null path means nothing was read; an empty file still has a path and is processed.
        if (!path.isNull())
            result += preprocessor.process(path, text);
    };
    for (const QString& name : qAsConst(styleSheets))
        append(base, name);
    // The data folder's "vexa_only" variants override what came before; a
    // missing variant is the usual case, not worth a warning.
    if (location == StyleSheetLocation::FileSystem) {
        const QString contextBase = insertContextToPath(base);
        for (const QString& name : qAsConst(styleSheets)) {
            if (QFileInfo::exists(buildPath(contextBase, name)))
                append(contextBase, name);
        }
    }
    // A sheet cut at the bound would end inside a rule; the built-in sheets
    // at least look as shipped.
    if (preprocessor.outputLimitReached() && location == StyleSheetLocation::FileSystem) {
        qCWarning(lcPorvaneCore) << "[STYLE] Using the built-in style sheets instead of those in" << base;
        // Recurses at most once, since the nested call's location is Resources. It also clears the
        // variables that the discarded sheets left.
        return loadStyleSheets(StyleSheetLocation::Resources);
    }
    return result;
}

bool StylesheetLoader::isInsideStyleFolders(const QFileInfo& file)
{
    QStringList folders;
    for (const QString& folder : {dataFolderBase(), insertContextToPath(dataFolderBase())}) {
        folders << folder;
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        // A missing folder has an empty canonical path; with the slash added it would match every
        // absolute path. The slash itself keeps "/d/qss" from matching "/d/qss2/a.qss".
        if (!canonical.isEmpty())
            folders << canonical + QLatin1Char('/');
    }
    const auto inside = [&folders](const QString& path) {
        return std::any_of(folders.cbegin(), folders.cend(),
                           [&path](const QString& folder) { return path.startsWith(folder); });
    };
    const QString written = QDir::cleanPath(file.filePath());
    const QString resolved = file.canonicalFilePath(); // empty for a missing file
    // Both forms count: "/d/qss/../x.qss" fails as "/d/x.qss", and a link inside the folder fails
    // by its target. A missing file is judged by its written path alone, so the caller can go on
    // to the next candidate.
    if (inside(written) && (resolved.isEmpty() || inside(resolved)))
        return true;
    qCWarning(lcPorvaneCore) << "[STYLE] Refused a style sheet outside the style-sheet folders:" << file.filePath()
                             << "leads to" << (resolved.isEmpty() ? written : resolved);
    return false;
}

QPair<QString, QString> StylesheetLoader::readStyleSheet(const QString& basePath, const QString& name,
                                                         const QString& localDir)
{
    // Names starting with a colon are Qt resources and are exempt, though Qt regards them as
    // absolute.
    if (!name.startsWith(QLatin1Char(':')) && QDir::isAbsolutePath(name)) {
        qCWarning(lcPorvaneCore) << "[STYLE] Refused a style sheet named by an absolute path:" << name;
        return {};
    }
    const QString local = localDir.isEmpty() ? QString() : buildPath(localDir, name);
    const QString path = buildPath(basePath, name);
    const QString context = insertContextToPath(path);
    QStringList candidates{path, context};
    if (!local.isNull())
        candidates.prepend(local);
    // The local and base paths coincide when the sheet asking lies in the base folder; the first
    // of equal entries stays, so the order remains local, base, variant.
    candidates.removeDuplicates();
    for (const QString& candidate : qAsConst(candidates)) {
        const bool resource = candidate.startsWith(QLatin1Char(':'));
        const QFileInfo info(candidate);
        // Gives up the name entirely instead of trying the remaining candidates.
        if (!resource && !isInsideStyleFolders(info))
            return {};
        QFile file(candidate);
        if ((!resource && !info.isFile()) || !file.open(QIODevice::ReadOnly))
            continue;
        if (candidate == context && candidate != path && candidate != local)
            qCWarning(lcPorvaneCore) << "[STYLE]"
                                     << "File were only present on contexted path: " << file.fileName();
        // The added line break keeps an unfinished last line from running into the next sheet.
        const QString text = QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
        loadedFiles.insert(file.fileName());
        // Noted even if the variant was not read, so that the watcher can cover it as well.
        loadedFiles.insert(insertContextToPath(file.fileName()));
        return {resource ? candidate : info.canonicalFilePath(), text};
    }
    qCWarning(lcPorvaneCore) << "[STYLE]"
                             << "Skipping stylesheet file - unable to open: " << path;
    return {};
}

QString StylesheetLoader::buildPath(const QString& dir, const QString& name)
{
    // Resource names ignore the folder. Otherwise exactly one slash joins the parts: "a" and "a/"
    // with "b" both give "a/b".
    if (name.startsWith(QLatin1Char(':')))
        return name;
    return dir.endsWith(QLatin1Char('/')) ? QString(dir + name) : QString(dir + QLatin1Char('/') + name);
}

QString StylesheetLoader::getPathBaseForLocation(StyleSheetLocation location)
{
    // The resource base contains "/qss/" too, so insertContextToPath() works on both locations.
    return location == StyleSheetLocation::Resources ? QStringLiteral(":/qss/") : dataFolderBase();
}

} // namespace sarvik::client::core
