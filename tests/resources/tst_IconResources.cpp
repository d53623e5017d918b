// Every picture the sources name by a complete resource path, in code, forms
// and style sheets, is compiled in and can be read: a missing one shows as
// a blank button or label, with no warning at run time.
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString sourceDir = QStringLiteral(PORVANE_SOURCE_DIR);

// Resource path -> the first source file naming it. Names put together at
// run time (a "%1" or a folder prefix) are checked where they are built.
QMap<QString, QString> namedPictures()
{
    const QRegularExpression named(QStringLiteral(":/+(images/[^\"'()%<>\\\\\\s]+\\.(?:png|svg))"));
    QMap<QString, QString> pictures;
    for (const char* folder : {"client_core", "sarvik_client", "platform", "resources/qss"}) {
        QDirIterator it(
            sourceDir + QLatin1Char('/') + QLatin1String(folder),
            {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui"), QStringLiteral("*.qss")},
            QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", qPrintable(file.fileName()));
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = named.globalMatch(text); match.hasNext();) {
                const QString path = QStringLiteral(":/") + match.next().captured(1);
                if (!pictures.contains(path))
                    pictures.insert(path, file.fileName().mid(sourceDir.size() + 1));
            }
        }
    }
    return pictures;
}

} // namespace

class IconResourcesTest : public QObject
{
    Q_OBJECT

private slots:
    void namedPicturesAreCompiledIn_data()
    {
        QTest::addColumn<QString>("path");
        const QMap<QString, QString> pictures = namedPictures();
        // The scan itself works: it finds the hint bar's arrows.
        QVERIFY(pictures.contains(QStringLiteral(":/images/widgets/hint_next.svg")));
        for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
            QTest::newRow(qPrintable(it.key() + QLatin1String(" in ") + it.value())) << it.key();
    }

    void namedPicturesAreCompiledIn()
    {
        QFETCH(QString, path);
        QVERIFY(QFile::exists(path));
        QVERIFY(!QImage(path).isNull());
    }
};

QTEST_MAIN(IconResourcesTest)
#include "tst_IconResources.moc"
