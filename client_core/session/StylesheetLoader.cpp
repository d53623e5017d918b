#include "session/StylesheetLoader.h"

#include "session/StylesheetPreprocessor.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

namespace sarvik::client::core {

namespace {

const QString qssFolder = QStringLiteral("/qss/");

QSize primaryScreenSize()
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    return screen ? screen->geometry().size() : QSize();
}

} // namespace

const QString StylesheetLoader::contextPrefix = QStringLiteral("vexa_only");

const QStringList StylesheetLoader::defaultStyleSheetList = {
    QStringLiteral("stylesheet.qss"), QStringLiteral("tabs.qss"),   QStringLiteral("toolbars.qss"),
    QStringLiteral("tables.qss"),     QStringLiteral("dialogs.qss"), QStringLiteral("login.qss"),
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
    styleSheets.append(name);
}

void StylesheetLoader::unregisterStylesheet(const QString& name)
{
    styleSheets.removeOne(name);
}

void StylesheetLoader::initStylesheetWatcher()
{
    for (const QString& path : qAsConst(loadedFiles)) {
        fileWatcher.addPath(path);
        qDebug() << "[STYLE]" << "init style whatcher on " << path;
    }
    qDebug() << "[STYLE]" << "init style wather on contexted files";
    for (const QString& path : qAsConst(loadedFiles)) {
        fileWatcher.addPath(insertContextToPath(path));
        qDebug() << "[STYLE]" << "init style whatcher on " << path;
    }
    connect(&fileWatcher, &QFileSystemWatcher::fileChanged, this,
            [this](const QString& path) {
                qDebug() << "[STYLE]" << "\nQss File Changed: " << path << "\n";
                static_cast<IStylesheetLoader*>(this)->globalRefresh();
            },
            Qt::UniqueConnection);
}

QString StylesheetLoader::dataFolderBase()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Quessel Solutions/Vexa") + qssFolder;
}

QString StylesheetLoader::insertContextToPath(QString path)
{
    return path.replace(qssFolder, QLatin1Char('/') + contextPrefix + qssFolder);
}

void StylesheetLoader::rebuild(StyleSheetLocation location)
{
    emit signalObject()->globalRefreshStart();
    emit signalObject()->setApplicationStylesheet(loadStyleSheets(location));
    emit signalObject()->globalRefreshEnd();
}

QString StylesheetLoader::loadStyleSheets(StyleSheetLocation location)
{
    styleSheetVariables.clear();
    const QString base = getPathBaseForLocation(location);
    StylesheetPreprocessor preprocessor(
        styleSheetVariables,
        [this, &base](const QString& name, const QString& localDir) { return readStyleSheet(base, name, localDir); },
        StylesheetPreprocessor::trueTermsForScreen(primaryScreenSize()),
        StylesheetPreprocessor::parseColourScheme(QSettings().value(QStringLiteral("COLOR_SCHEME")).toString()));

    QString result;
    QSet<QString> read;
    const auto append = [&](const QString& folder, const QString& name) {
        const auto [path, text] = readStyleSheet(folder, name, QString());
        if (path.isNull() || read.contains(path))
            return;
        read.insert(path);
        result += preprocessor.process(path, text);
    };
    for (const QString& name : qAsConst(styleSheets))
        append(base, name);
    // The data folder's "vexa_only" variants override what came before; a
    // missing variant is the usual case, not worth a warning.
    if (location == StyleSheetLocation::FileSystem) {
        const QString contextBase = insertContextToPath(base);
        for (const QString& name : qAsConst(styleSheets)) {
            const QString path = buildPath(contextBase, name);
            if (!read.contains(path) && QFileInfo::exists(path))
                append(contextBase, name);
        }
    }
    return result;
}

bool StylesheetLoader::isStyleSheetPath(const QString& path)
{
    if (path.startsWith(QLatin1Char(':')))
        return true;
    const QString clean = QDir::cleanPath(path);
    const QString base = dataFolderBase();
    return clean.startsWith(base) || clean.startsWith(insertContextToPath(base));
}

bool StylesheetLoader::openStyleSheet(QFile& file, const QString& path)
{
    file.setFileName(path);
    if (isStyleSheetPath(path))
        return file.open(QIODevice::ReadOnly);
    qWarning() << "[STYLE] Refused a style sheet outside the style-sheet folders:" << path;
    return false;
}

QPair<QString, QString> StylesheetLoader::readStyleSheet(const QString& basePath, const QString& name,
                                                          const QString& localDir)
{
    QFile file;
    const QString path = buildPath(basePath, name);
    const bool opened = (!localDir.isEmpty() && openStyleSheet(file, buildPath(localDir, name)))
        || openStyleSheet(file, path);
    if (!opened && openStyleSheet(file, insertContextToPath(path)))
        qWarning() << "[STYLE]" << "File were only present on contexted path: " << file.fileName();
    if (!file.isOpen()) {
        qWarning() << "[STYLE]" << "Skipping stylesheet file - unable to open: " << path;
        return {};
    }
    const QString text = QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
    loadedFiles.insert(file.fileName());
    loadedFiles.insert(insertContextToPath(file.fileName()));
    return {file.fileName(), text};
}

QString StylesheetLoader::buildPath(const QString& dir, const QString& name)
{
    if (name.startsWith(QLatin1Char(':')))
        return name;
    return dir.endsWith(QLatin1Char('/')) ? QString(dir + name) : QString(dir + QLatin1Char('/') + name);
}

QString StylesheetLoader::getPathBaseForLocation(StyleSheetLocation location)
{
    return location == StyleSheetLocation::Resources ? QStringLiteral(":/qss/") : dataFolderBase();
}

} // namespace sarvik::client::core
