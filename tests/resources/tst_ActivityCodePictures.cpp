// The activity-code pictograms: each one reads in every colour scheme under
// the path a code stores, and a background picks the scheme drawn on it.
#include "sarvik/common/ActivityCodeIcon.h"

#include <QImage>
#include <QSet>
#include <QtTest>

using sarvik::common::ActivityCodeIcon;

class ActivityCodePicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyPictogramReadsInEveryScheme()
    {
        QSet<QString> paths;
        for (const auto scheme : {ActivityCodeIcon::Stored, ActivityCodeIcon::Dark, ActivityCodeIcon::Light}) {
            const auto icons = ActivityCodeIcon::getAllAvailable(scheme);
            QCOMPARE(icons.size(), 12);
            for (const auto& icon : icons) {
                // Loading the image proves that the path exists and that its content can be
                // decoded; the path is printed on failure.
                QVERIFY2(!QImage(icon.path()).isNull(), qPrintable(icon.path()));
                QCOMPARE(icon.colorScheme(), scheme);
                paths.insert(icon.path());
            }
        }
        // 12 pictograms in 3 schemes make 36 paths. The set drops duplicates, so a lower count
        // would mean that two of them share a picture.
        QCOMPARE(paths.size(), 36);
    }

    void theBackgroundPicksTheScheme_data()
    {
        QTest::addColumn<QColor>("background");
        // Held as int, which Qt's test data columns accept without a meta-type declaration for the
        // enum.
        QTest::addColumn<int>("scheme");
        QTest::newRow("white") << QColor(Qt::white) << int(ActivityCodeIcon::Dark);
        // The two greys pin the limit: 129 still counts as a light background and gets the dark
        // pictogram, 128 gets the light one.
        QTest::newRow("grey 129") << QColor(129, 129, 129) << int(ActivityCodeIcon::Dark);
        QTest::newRow("grey 128") << QColor(128, 128, 128) << int(ActivityCodeIcon::Light);
        QTest::newRow("dark blue") << QColor(0, 0, 200) << int(ActivityCodeIcon::Light);
    }
    void theBackgroundPicksTheScheme()
    {
        QFETCH(QColor, background);
        QFETCH(int, scheme);
        QCOMPARE(int(ActivityCodeIcon::colorSchemeForBackground(background)), scheme);
    }
};

QTEST_MAIN(ActivityCodePicturesTest)
#include "tst_ActivityCodePictures.moc"
