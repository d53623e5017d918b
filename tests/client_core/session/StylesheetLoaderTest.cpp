#include "session/StylesheetLoader.h"

#include <QtTest>

using sarvik::client::core::StylesheetLoader;

namespace {

void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The texts a loader hands to the application, and the order of its signals.
struct Recorder
{
    explicit Recorder(StylesheetLoader& loader)
    {
        auto* meta = loader.signalObject();
        QObject::connect(meta, &sarvik::client::core::details::IStylesheetLoaderMeta::globalRefreshStart,
                         [this] { events << "start"; });
        QObject::connect(meta, &sarvik::client::core::details::IStylesheetLoaderMeta::setApplicationStylesheet,
                         [this](const QString& text) {
                             events << "sheet";
                             sheets << text;
                         });
        QObject::connect(meta, &sarvik::client::core::details::IStylesheetLoaderMeta::globalRefreshEnd,
                         [this] { events << "end"; });
    }
    QStringList events;
    QStringList sheets;
};

} // namespace

class StylesheetLoaderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
        QCoreApplication::setOrganizationName("Quessel Solutions");
        QCoreApplication::setApplicationName("Vexa");
    }

    void init()
    {
        QDir(home.filePath("data")).removeRecursively();
        QSettings().clear();
    }

    void resourcesBuildOneSheetInListOrder()
    {
        QSettings().setValue("COLOR_SCHEME", "c: green");
        StylesheetLoader loader;
        loader.registerStylesheet("extra.qss");
        loader.unregisterStylesheet("tabs.qss");
        Recorder recorder(loader);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\\[STYLE\\] File were only present on contexted path:  "
                                                              "\":/vexa_only/qss/login.qss\""));
        loader.initStyleSheets();
        QCOMPARE(recorder.events, QStringList({"start", "sheet", "end"}));
        // palette.qss defines c, overridden by the operator's colour scheme;
        // login.qss exists only under the context folder.
        QCOMPARE(recorder.sheets.value(0), QString("\nA{c:green}\nL{}\nE{}\n"));
    }

    // Files on disk come from the program's data folder only, each once: a
    // file's context variant follows the plain files, and a file that exists
    // only as a context variant is not taken twice.
    void dataFolderFilesAreReadOnce()
    {
        const QString base = StylesheetLoader::dataFolderBase();
        QVERIFY(base.startsWith(home.filePath("data") + "/Quessel Solutions/Vexa/"));
        write(base + "stylesheet.qss", "S{}");
        write(StylesheetLoader::insertContextToPath(base) + "stylesheet.qss", "V{}");
        write(StylesheetLoader::insertContextToPath(base) + "tabs.qss", "W{}");
        StylesheetLoader loader;
        Recorder recorder(loader);
        loader.globalRefresh();
        QCOMPARE(recorder.events, QStringList({"start", "sheet", "end"}));
        QCOMPARE(recorder.sheets.value(0), QString("S{}\nW{}\nV{}\n"));
    }

    void includesStayInsideTheStyleFolders()
    {
        const QString base = StylesheetLoader::dataFolderBase();
        write(base + "../secret.qss", "SECRET");
        write(base + "stylesheet.qss", "$include <../secret.qss>ok");
        StylesheetLoader loader;
        Recorder recorder(loader);
        loader.globalRefresh();
        QCOMPARE(recorder.sheets.value(0), QString("ok\n"));
    }

    void changedFileRebuildsFromTheDataFolder()
    {
        const QString file = StylesheetLoader::dataFolderBase() + "stylesheet.qss";
        write(file, "old{}");
        StylesheetLoader loader;
        Recorder recorder(loader);
        loader.globalRefresh();
        loader.initStylesheetWatcher();
        write(file, "new{}");
        QTRY_COMPARE(recorder.sheets.last(), QString("new{}\n"));
    }

    void answersAsItsInterface()
    {
        const StylesheetLoader loader;
        QVERIFY(loader.getServiceType() == typeid(sarvik::client::core::IStylesheetLoader));
        QCOMPARE(loader.getMeta(), loader.signalObject());
    }

private:
    QTemporaryDir home;
};

QTEST_GUILESS_MAIN(StylesheetLoaderTest)
#include "StylesheetLoaderTest.moc"
