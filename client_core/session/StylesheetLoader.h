#pragma once

#include "porvane_client_core_export.h"
#include "session/IStylesheetLoader.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QStringList>

namespace sarvik::client::core {

// Reads the style sheets from the embedded resources (":/qss/") or from the
// "qss" folder of the program's data folder, never from anywhere else on
// disk. A file that exists only in the "vexa_only" variant of a folder is
// read from there; after the data folder's files, their "vexa_only"
// variants are added, each file once per rebuild. A rebuild from the data
// folder whose output grows beyond the preprocessor's bound gives the
// built-in sheets instead.
class PORVANE_CLIENT_CORE_EXPORT StylesheetLoader : public QObject, public IStylesheetLoader
{
public:
    static const QString contextPrefix;
    static const QStringList defaultStyleSheetList;

    StylesheetLoader();
    ~StylesheetLoader() override;

    void initStyleSheets() override;
    void initStylesheetWatcher() override;
    void registerStylesheet(const QString& name) override;
    void unregisterStylesheet(const QString& name) override;
    void globalRefresh() override;

    // <GenericDataLocation>/Quessel Solutions/Vexa/qss/
    static QString dataFolderBase();
    // The path with every "/qss/" turned into "/vexa_only/qss/".
    static QString insertContextToPath(QString path);

private:
    enum class StyleSheetLocation { Resources = 0, FileSystem = 1 };

    void rebuild(StyleSheetLocation location);
    QString loadStyleSheets(StyleSheetLocation location);
    // (the file's path, symlinks resolved, or the resource path; its text
    // with a line end added), or two null strings: none found, or refused
    // because it lies outside the style-sheet folders or is named by an
    // absolute path.
    QPair<QString, QString> readStyleSheet(const QString& basePath, const QString& name, const QString& localDir);
    // False, after a warning, for a file on disk outside the data folder's
    // two style-sheet folders, checked as written and with symlinks resolved,
    // so that neither ".." nor a link leads out of them.
    static bool isInsideStyleFolders(const QFileInfo& file);
    static QString buildPath(const QString& dir, const QString& name);
    static QString getPathBaseForLocation(StyleSheetLocation location);

    QStringList styleSheets;
    QFileSystemWatcher fileWatcher;
    // Every path a read recorded, with its "vexa_only" variant.
    QSet<QString> loadedFiles;
    // The preprocessor's variables; emptied at the start of every rebuild.
    QMap<QString, QString> styleSheetVariables;
};

} // namespace sarvik::client::core
