/*
 * Checks the translation files of the source tree and the compiled ones in the resources. Two
 * tests parse the .ts files through readMessages(): one runs the update script into a temporary
 * directory and compares the keys of both sides, the other wants each message finished. The other
 * two load compiled .qm files into a QTranslator and look at a button's tooltip and at a counted
 * text.
 */
#include "changecheck/RevertButtonForLineEdit.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString translationsDir = QStringLiteral(PORVANE_SOURCE_DIR "/resources/translations");
const QStringList translationFiles = {QStringLiteral("porvane_en.ts"), QStringLiteral("porvane_hu.ts"),
                                      QStringLiteral("porvane_pl.ts")};

struct Message
{
    QString context;
    QString source;
    // False when the translation is marked unfinished or holds no text.
    bool finished;
};

// Goes through the XML once and remembers the last name and source seen, so a translation is filed
// under the context and source read before it. A file that can't be opened or parsed ends the test
// program through qFatal(), so callers get no partial list.
QList<Message> readMessages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // A message's translation follows its source.
            const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            // Counted messages keep their forms in child elements, on which readElementText()
            // would raise an error by default. The type attribute is read first because this call
            // moves past the element.
            const bool empty = xml.readElementText(QXmlStreamReader::IncludeChildElements).isEmpty();
            messages.append({context, source, !unfinished && !empty});
        }
    }
    // atEnd() is also true after a parse error, so the loop alone can't tell a broken file from a
    // finished one.
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return messages;
}

// The context belongs to the key, so the same source text in two contexts counts twice.
QSet<QString> keys(const QList<Message>& messages)
{
    QSet<QString> result;
    for (const Message& message : messages)
        result.insert(message.context + QLatin1String(": ") + message.source);
    return result;
}

} // namespace

class TranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    // The update script run into a copy must find nothing new.
    void everySourceTextIsInTheFiles()
    {
        QTemporaryDir copy;
        QVERIFY(copy.isValid());
        QProcess update;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LUPDATE"), QStringLiteral(PORVANE_LUPDATE));
        update.setProcessEnvironment(environment);
        update.start(
            QStringLiteral("bash"),
            {QStringLiteral(PORVANE_SOURCE_DIR "/scripts/translations.sh"), QStringLiteral("--into"), copy.path()});
        QVERIFY(update.waitForFinished(60000));
        QVERIFY2(update.exitCode() == 0, update.readAllStandardError().constData());

        for (const QString& name : translationFiles) {
            // Subtracts one way only: with A and B in the copy and B and C in the tree, A is
            // reported and C is not.
            const QSet<QString> missing = keys(readMessages(copy.filePath(name)))
                                              .subtract(keys(readMessages(translationsDir + QLatin1Char('/') + name)));
            QVERIFY2(missing.isEmpty(),
                     qPrintable(name + QLatin1String(" lacks (run scripts/translations.sh): ")
                                + QStringList(missing.values()).join(QLatin1String("; "))));
        }
    }

    void everyTextIsTranslated()
    {
        for (const QString& name : translationFiles) {
            const QList<Message> messages = readMessages(translationsDir + QLatin1Char('/') + name);
            // An empty list would let the loop below pass without checking a message.
            QVERIFY(!messages.isEmpty());
            for (const Message& message : messages)
                QVERIFY2(message.finished, qPrintable(name + QLatin1String(" leaves untranslated: ") + message.source));
        }
    }

    void libraryCarriesCompiledTranslations_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("revertText");
        QTest::newRow("Hungarian") << "hu" << QStringLiteral("Változtatások visszavonása");
        QTest::newRow("Polish") << "pl" << QStringLiteral("Cofnij zmiany");
    }

    void libraryCarriesCompiledTranslations()
    {
        QFETCH(QString, language);
        QFETCH(QString, revertText);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/porvane_%1.qm").arg(language)));
        // Installed just while the button is built, and removed before QCOMPARE, which leaves the
        // function on failure.
        QCoreApplication::installTranslator(&translator);
        QLineEdit edit;
        sarvik::client::RevertButtonForLineEdit button(&edit);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(button.toolTip(), revertText);
    }

    // English reads its source texts, but a counted one takes its form from the file.
    void englishCountsInTheirForm_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "(0 items)";
        QTest::newRow("one") << 1 << "(1 item)";
        QTest::newRow("two") << 2 << "(2 items)";
    }

    void englishCountsInTheirForm()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/porvane_en.qm")));
        // Asked directly, the translator picks the form but leaves %n in it, so the number is put
        // in here: for 1, "(%n item)" becomes "(1 item)".
        QCOMPARE(translator.translate("sarvik::client::core::EntitySelector", "(%n item(s))", nullptr, count)
                     .replace(QLatin1String("%n"), QString::number(count)),
                 text);
    }
};

QTEST_MAIN(TranslationsTest)
#include "tst_Translations.moc"
