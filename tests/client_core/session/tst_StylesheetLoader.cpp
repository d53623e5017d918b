#include "session/StylesheetLoader.h"

#include <QtTest>

#include <functional>

using sarvik::client::core::StylesheetLoader;

namespace {

void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The warnings logged while call runs.
QStringList warningsOf(const std::function<void()>& call)
{
    static QStringList* caught = nullptr;
    QStringList warnings;
    caught = &warnings;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg)
                *caught << text;
        });
    call();
    qInstallMessageHandler(previous);
    caught = nullptr;
    return warnings;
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
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("\\[STYLE\\] File were only present on contexted path:  "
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

    // Only files inside the data folder's style-sheet folders are read, each
    // once per rebuild; whatever leads elsewhere is refused and adds nothing.
    void includesStayInsideAndAreTakenOnce_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("links"); // "<link in qss/>=<target>"
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("warning");

        const QString base = StylesheetLoader::dataFolderBase();
        const QString secret = home.filePath("secret.qss");
        const QString outside = "\\[STYLE\\] Refused a style sheet outside the style-sheet folders: ";
        QTest::newRow("relative escape") << "$include <" + QDir(base).relativeFilePath(secret) + ">ok" << QStringList()
                                         << "ok\n"
                                         << outside;
        QTest::newRow("relative escape to a missing file")
            << "$include <../../../etc/none.qss>ok" << QStringList() << "ok\n"
            << outside;
        QTest::newRow("absolute path") << "$include <" + secret + ">ok" << QStringList() << "ok\n"
                                       << "\\[STYLE\\] Refused a style sheet named by an absolute path: ";
        QTest::newRow("symlink out") << "$include <out.qss>ok" << QStringList{"out.qss=" + secret} << "ok\n" << outside;
        QTest::newRow("symlinked folder out")
            << "$include <far/secret.qss>ok" << QStringList{"far=" + home.path()} << "ok\n"
            << outside;
        QTest::newRow("symlink that stays inside")
            << "$include <alias.qss>ok" << QStringList{"alias.qss=" + base + "parts/real.qss"} << "R{}\nok\n"
            << "";
        QTest::newRow("duplicate include")
            << "$include <p.qss>$include <./parts/../p.qss>ok" << QStringList() << "P{}\nok\n"
            << "";
        QTest::newRow("duplicate through a symlink")
            << "$include <p.qss>$include <alias.qss>ok" << QStringList{"alias.qss=" + base + "p.qss"} << "P{}\nok\n"
            << "";
        QTest::newRow("include cycle") << "$include <cycle.qss>ok" << QStringList() << "C{}\nok\n"
                                       << "";
        // Without the once-per-rebuild rule 30 levels of double includes give 2^30 copies.
        QTest::newRow("doubling chain") << "$include <d0.qss>ok" << QStringList()
                                        << "D{}\n" + QString(29, '\n') + "ok\n"
                                        << "";
    }
    void includesStayInsideAndAreTakenOnce()
    {
        QFETCH(QString, sheet);
        QFETCH(QStringList, links);
        QFETCH(QString, expected);
        QFETCH(QString, warning);
        const QString base = StylesheetLoader::dataFolderBase();
        write(home.filePath("secret.qss"), "SECRET{}");
        write(base + "stylesheet.qss", sheet.toUtf8());
        write(base + "p.qss", "P{}");
        write(base + "parts/real.qss", "R{}");
        write(base + "cycle.qss", "$include <stylesheet.qss>C{}");
        for (int i = 0; i < 30; ++i)
            write(base + QString("d%1.qss").arg(i),
                  i == 29 ? "D{}" : QString("$include <d%1.qss>$include <d%1.qss>").arg(i + 1).toUtf8());
        for (const QString& link : links)
            QVERIFY(QFile::link(link.section('=', 1), base + link.section('=', 0, 0)));

        StylesheetLoader loader;
        for (const QString& name : StylesheetLoader::defaultStyleSheetList)
            loader.unregisterStylesheet(name);
        loader.registerStylesheet("stylesheet.qss");
        Recorder recorder(loader);
        const QStringList warnings = warningsOf([&] { loader.globalRefresh(); });
        QCOMPARE(recorder.sheets.value(0), expected);
        QCOMPARE(warnings.size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty())
            QVERIFY2(QRegularExpression("^" + warning).match(warnings.first()).hasMatch(),
                     qPrintable(warnings.first()));
        QVERIFY(!recorder.sheets.value(0).contains("SECRET"));
    }

    // A rebuild from the data folder that grows beyond the output bound gives
    // the built-in sheets rather than a sheet cut inside a rule.
    void oversizedDataFolderSheetsGiveTheBuiltInOnes()
    {
        StylesheetLoader loader;
        Recorder recorder(loader);
        loader.initStyleSheets();
        const QString builtIn = recorder.sheets.value(0);
        QVERIFY(!builtIn.isEmpty());

        // 1,000 characters referenced 10,000 times: about 10 million from 40 KB on disk.
        write(StylesheetLoader::dataFolderBase() + "stylesheet.qss",
              "$define big " + QByteArray(1000, 'x') + "\n" + QByteArray("$<big>").repeated(10000));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("the style sheets grow beyond 8388608 characters"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Using the built-in style sheets instead"));
        loader.globalRefresh();
        QCOMPARE(recorder.sheets.size(), 2);
        QCOMPARE(recorder.sheets.value(1), builtIn);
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
#include "tst_StylesheetLoader.moc"
