/*
 * Runs the real handler's save, folder and image paths with the dialogs themselves replaced by
 * scripted answers, so no window waits for a user. Each test queues answers, calls the handler,
 * then compares both the result and what the dialogs were asked. Warnings are caught in the same
 * way by a message box fixture. The tests share one temporary folder for their files and, through
 * QSettings, the remembered image folder, so tests that depend on that setting write it first.
 */
#include "session/FileDialogHandler.h"

#include "MessageBoxAnswers.h"

#include <QtTest>

using sarvik::client::core::FileDialogHandler;
using FileType = sarvik::common::FileResult::FileType;

// Lets the enum travel through the test tables by QVariant. It has to stand at global scope and
// before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(FileType)

namespace {

// Answers the handler's dialogs from a list, and keeps what each asked.
class AnsweringHandler : public FileDialogHandler
{
public:
    struct Asked
    {
        QString kind;
        QString caption;
        QString dir;
        QString filter;
        QFileDialog::Options options;
    };

    using FileDialogHandler::getSaveFileName;

    // An override hides the base's other overloads of the same name, which the tests call by file
    // type or extension; the using declaration above brings them back.
    QString getSaveFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter, QString*,
                            QFileDialog::Options options) override
    {
        return answer({"save", caption, dir, filter, options});
    }
    QString getOpenFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter, QString*,
                            QFileDialog::Options options) override
    {
        return answer({"open", caption, dir, filter, options});
    }
    QString getExistingDirectory(QWidget*, const QString& caption, const QString& dir,
                                 QFileDialog::Options options) override
    {
        // A folder dialog has no filter, so an empty one is recorded.
        return answer({"folder", caption, dir, QString(), options});
    }

    QStringList answers;
    QList<Asked> asked;

private:
    // Records the question first, then takes the next answer from the front. With none left it
    // returns a null string, which is what a cancelled Qt dialog gives; a test that wants a cancel
    // can simply queue nothing.
    QString answer(const Asked& question)
    {
        asked << question;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// Where the dialogs open: a folder that exists, or a save dialog would take
// the missing folder's name for the file's.
QString documents()
{
    // value(0) gives an empty string if the platform names no documents folder; that is no
    // directory either, so home is used.
    const QString folder = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

} // namespace

class FileDialogHandlerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        // On Unix, QSettings keeps its files under this folder, so the user's own settings stay
        // untouched. It must be set before the first QSettings is made.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath("config")));
        // A QSettings made without arguments finds its store by these two names. The tests and the
        // handler meet in the same store through them.
        QCoreApplication::setOrganizationName("Quessel Solutions");
        QCoreApplication::setApplicationName("Vexa");
    }

    void typedSaveDialog_data()
    {
        QTest::addColumn<FileType>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("filter");

        QTest::newRow("extension added") << FileType::Xlsx << "report"
                                         << "report.xlsx"
                                         << "Save Excel Document"
                                         << "*.xlsx";
        // The extension is compared without regard to case, so XLSX counts as present and the name
        // stays as typed.
        QTest::newRow("extension in other case kept") << FileType::Xlsx << "report.XLSX"
                                                      << "report.XLSX"
                                                      << "Save Excel Document"
                                                      << "*.xlsx";
        // A different extension is neither replaced nor accepted: .pdf goes after .txt.
        QTest::newRow("pdf") << FileType::Pdf << "a.txt"
                             << "a.txt.pdf"
                             << "Save PDF Document"
                             << "*.pdf";
        QTest::newRow("data file") << FileType::Dat << "x"
                                   << "x.dat"
                                   << "Save Data File"
                                   << "*.dat";
        QTest::newRow("cancelled") << FileType::Csv << ""
                                   << ""
                                   << "Save CSV Document"
                                   << "*.csv";
        // A value outside the enum has no extension or description. Just the fixed parts remain:
        // the dot, "Save " and "*.".
        QTest::newRow("unknown type") << FileType(99) << "n"
                                      << "n."
                                      << "Save "
                                      << "*.";
    }
    void typedSaveDialog()
    {
        QFETCH(FileType, type);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(QString, caption);
        QFETCH(QString, filter);
        AnsweringHandler handler;
        handler.answers << typed;
        QCOMPARE(handler.getSaveFileName(type, nullptr, "sales"), expected);
        QCOMPARE(handler.asked.size(), 1);
        QCOMPARE(handler.asked[0].kind, QString("save"));
        QCOMPARE(handler.asked[0].caption, caption);
        QCOMPARE(handler.asked[0].filter, filter);
        // mid(1) drops the asterisk: "*.xlsx" becomes ".xlsx", so the dialog is expected to
        // suggest sales.xlsx in the documents folder.
        QCOMPARE(handler.asked[0].dir, documents() + QDir::separator() + "sales" + filter.mid(1));
    }

    // The folder type goes to the directory dialog instead of the save dialog. Neither the
    // suggested name nor the answer gets an extension.
    void folderTypeAsksForAFolder()
    {
        AnsweringHandler handler;
        handler.answers << "/some/where";
        QCOMPARE(handler.getSaveFileName(FileType::Folder, nullptr, "out"), QString("/some/where"));
        QCOMPARE(handler.asked.size(), 1);
        QCOMPARE(handler.asked[0].kind, QString("folder"));
        QCOMPARE(handler.asked[0].caption, QString("Save "));
        QCOMPARE(handler.asked[0].dir, documents() + QDir::separator() + "out");
        QCOMPARE(handler.asked[0].options, QFileDialog::Options(QFileDialog::ShowDirsOnly));
    }

    void anyExtensionDialog()
    {
        AnsweringHandler handler;
        // Two answers for two calls: the first lacks the extension and gets it, the second has it
        // in capitals and stays as it is.
        handler.answers << "list"
                        << "list.CSV";
        QCOMPARE(handler.getSaveFileName(nullptr, QString("csv"), QString()), QString("list.csv"));
        QCOMPARE(handler.getSaveFileName(nullptr, QString("csv"), QString("Export")), QString("list.CSV"));
        QCOMPARE(handler.asked[0].caption, QString("Save document"));
        QCOMPARE(handler.asked[0].filter, QString("*.csv"));
        // Without a suggested name the dialog starts in the folder itself, with no separator or
        // extension added.
        QCOMPARE(handler.asked[0].dir, documents());
        QVERIFY(QFileInfo(handler.asked[0].dir).isDir());
        QCOMPARE(handler.asked[1].caption, QString("Export"));
    }

    // Checking that a name can be written must neither empty an existing
    // file nor leave a new one behind: the export writes it later, whole.
    void writableNameIsLeftAlone_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("existing file") << true;
        QTest::newRow("new file") << false;
    }
    void writableNameIsLeftAlone()
    {
        QFETCH(bool, exists);
        // Each row has its own name, so the file written for one cannot make the other's exist.
        const QString name = folder.filePath(exists ? "kept.xlsx" : "new.xlsx");
        if (exists) {
            // The inner scope closes the file, which flushes it, before the handler looks at it.
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("earlier export");
        }
        AnsweringHandler handler;
        QCOMPARE(handler.getSaveFileName(FileType::Xlsx, name), name);
        // A name that can be written is returned straight away, with no dialog.
        QVERIFY(handler.asked.isEmpty());
        QCOMPARE(QFileInfo::exists(name), exists);
        if (exists) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("earlier export"));
        }
    }

    void unwritableNameWarnsAndAsksAgain()
    {
        // The parent folders do not exist, so opening the file for writing fails.
        const QString unwritable = folder.filePath("missing/folder/out.pdf");
        const QString writable = folder.filePath("out.pdf");
        fixtures::MessageBoxAnswers boxes(QMessageBox::Ok);
        AnsweringHandler handler;
        // The passed name fails: warning, dialog. The first answer lies in a missing folder too:
        // second warning, second dialog. The second answer can be written and ends the loop, which
        // makes two boxes and two questions.
        handler.answers << folder.filePath("missing/again.pdf") << writable;
        QCOMPARE(handler.getSaveFileName(FileType::Pdf, unwritable), writable);
        QCOMPARE(boxes.asked.size(), 2);
        QCOMPARE(boxes.asked[0].title, QString("Error"));
        QCOMPARE(boxes.asked[0].text, QString("Unable to open the selected file. Try another location or file."));
        QCOMPARE(handler.asked.size(), 2);
        // Both dialogs suggest the name first passed in, not the answer that failed in between.
        for (const auto& asked : qAsConst(handler.asked))
            QCOMPARE(asked.dir, documents() + QDir::separator() + unwritable + ".pdf");
        QVERIFY(!QFileInfo::exists(writable));
    }

    // An empty name goes to the dialog without a warning first, and a cancel there ends the asking
    // instead of starting another round.
    void emptyNameAsksFirstAndCancelGivesEmpty()
    {
        AnsweringHandler handler;
        QCOMPARE(handler.getSaveFileName(FileType::Zip, QString()), QString());
        QCOMPARE(handler.asked.size(), 1);
        QCOMPARE(handler.asked[0].dir, documents());
    }

    void loadImage_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QString>("rememberedFolder");
        const QString picture = folder.filePath("pictures/pic.png");
        // The remembered folder keeps its trailing slash.
        QTest::newRow("image") << picture << true << folder.filePath("pictures") + "/";
        // A bare name has no folder part, so home is remembered, even though the image does not
        // load.
        QTest::newRow("name without folder") << "pic.png" << false << QDir::homePath();
        QTest::newRow("cancelled") << "" << false << "unchanged";
    }
    void loadImage()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, loads);
        QFETCH(QString, rememberedFolder);
        // mkpath also succeeds when the folder is already there, so the rows can repeat this.
        QDir().mkpath(folder.filePath("pictures"));
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(folder.filePath("pictures/pic.png")));
        // A marker written anew for each row: finding it afterwards shows that the handler stored
        // nothing.
        QSettings().setValue("image_dir", "unchanged");

        fixtures::MessageBoxAnswers boxes(QMessageBox::Ok);
        AnsweringHandler handler;
        handler.answers << chosen;
        QString path;
        const QImage loaded = handler.loadImageFromFilesystem(nullptr, path);
        // The path is handed back even when the image cannot be loaded.
        QCOMPARE(path, chosen);
        QCOMPARE(!loaded.isNull(), loads);
        QCOMPARE(QSettings().value("image_dir").toString(), rememberedFolder);
        // "unchanged" names no folder, so the dialog starts at home.
        QCOMPARE(handler.asked.value(0).dir, QDir::homePath());
        // value(0) gives an empty record if no dialog was opened, so the comparison fails instead
        // of an index assertion stopping the run.
        QCOMPARE(handler.asked.value(0).filter, QString("Images (*.jpg *.jpeg *.png *.bmp)"));
        // One warning if a file was chosen and did not load; a cancel stays silent.
        QCOMPARE(boxes.asked.size(), !chosen.isEmpty() && !loads ? 1 : 0);
        if (!boxes.asked.isEmpty())
            QCOMPARE(boxes.asked[0].text, "Cannot load " + chosen + ".");
    }

    void largeImagesAreDecodedSmaller_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("loaded");
        QTest::newRow("a camera's photo stays whole") << QSize(4000, 3000) << QSize(4000, 3000);
        QTest::newRow("wider than the limit") << QSize(8192, 1024) << QSize(4096, 512);
        // The longer side comes down to 4096 and the other follows in proportion, rounded down:
        // 600 * 4096 / 6000 = 409.6, so 409.
        QTest::newRow("taller than the limit") << QSize(600, 6000) << QSize(409, 4096);
    }
    void largeImagesAreDecodedSmaller()
    {
        QFETCH(QSize, stored);
        QFETCH(QSize, loaded);
        // One byte a pixel keeps the big samples small in memory: 12 MB for 4000 by 3000.
        QImage image(stored, QImage::Format_Grayscale8);
        image.fill(Qt::gray);
        const QString path = folder.filePath(QStringLiteral("large.png"));
        QVERIFY(image.save(path));
        AnsweringHandler handler;
        handler.answers << path;
        QString chosen;
        QCOMPARE(handler.loadImageFromFilesystem(nullptr, chosen).size(), loaded);
    }

    void imageDialogStartsInTheRememberedFolder()
    {
        // This folder exists, so the dialog opens there, unlike the marker in loadImage(), which
        // falls back to home.
        QSettings().setValue("image_dir", folder.path());
        AnsweringHandler handler;
        QString path;
        handler.loadImageFromFilesystem(nullptr, path);
        QCOMPARE(handler.asked.value(0).dir, folder.path());
    }

private:
    // Lives as long as the test object and is then deleted with its contents. Files stay from one
    // test to the next, so a test that expects a name to be absent needs one no other test writes.
    QTemporaryDir folder;
};

// Message boxes are widgets and need a full QApplication, which the guiless main would not create.
QTEST_MAIN(FileDialogHandlerTest)
#include "tst_FileDialogHandler.moc"
