/*
 * Checks installApplicationFonts in either kind of build: whether the font files are among the Qt
 * resources decides if the application font must become Montserrat or stay as it was, with an
 * empty family returned.
 */
#include "registration/ApplicationFonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

using sarvik::client::installApplicationFonts;

// Runs against whichever build this is: with Montserrat compiled in, or
// without it.
class tst_ApplicationFonts : public QObject
{
    Q_OBJECT

private slots:
    void montserratWhenBundled()
    {
        const QFont before = QApplication::font();
        const QString family = installApplicationFonts(*qApp);
        const bool bundled = QFile::exists(QStringLiteral(":/fonts/Montserrat-Regular.ttf"));
        // Both files are bundled or neither is; one alone would fit neither branch below.
        QCOMPARE(bundled, QFile::exists(QStringLiteral(":/fonts/Montserrat-Bold.ttf")));
        if (!bundled) {
            QVERIFY(family.isEmpty());
            QCOMPARE(QApplication::font(), before);
            return;
        }
        QCOMPARE(family, QStringLiteral("Montserrat"));
        QCOMPARE(QApplication::font().family(), family);
        // QFont repeats the family it was asked for, while QFontInfo names the font really
        // matched, so a silent fallback shows up here.
        QCOMPARE(QFontInfo(QApplication::font()).family(), family);
        QFont bold = QApplication::font();
        bold.setBold(true);
        QCOMPARE(QFontInfo(bold).family(), family);
        QVERIFY(QFontInfo(bold).bold());
        // The two styles are the regular and the bold file.
        QCOMPARE(QFontDatabase().styles(family).size(), 2);
    }
};

QTEST_MAIN(tst_ApplicationFonts)
#include "tst_ApplicationFonts.moc"
