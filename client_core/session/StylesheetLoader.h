#pragma once

#include "porvane_client_core_export.h"
#include "session/IStylesheetLoader.h"

#include <QFile>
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
// variants are added, each file once per rebuild.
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
    // (path opened, text with a line end added), or two null strings.
    QPair<QString, QString> readStyleSheet(const QString& basePath, const QString& name, const QString& localDir);
    // Resources, and the data folder's two style-sheet folders.
    static bool isStyleSheetPath(const QString& path);
    static bool openStyleSheet(QFile& file, const QString& path);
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
