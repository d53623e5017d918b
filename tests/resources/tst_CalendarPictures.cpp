// The calendar pictures: every day status, day type and moved day that the
// calendars name shows a picture in each of its forms, and every picture of
// the set is there under the .png name of images/calendar_icons/ that cells
// and menus put together from a stored icon name, plain and "_req" for a
// pending request; the lock patterns tile a locked day's background.
#include "calendar/CompanyCalendarModel.h"

#include "sarvik/common/CalendarIcon.h"
#include "sarvik/db/DayStatusIcons.h"
#include "sarvik/db/DayType.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QtTest>

using namespace sarvik;
using common::CalendarIcon;

namespace {

const QString calendarFolder = QStringLiteral(":/images/calendar/");

QString aliasOf(const QString& name)
{
    return QStringLiteral(":/images/calendar_icons/%1.png").arg(name);
}

} // namespace

class CalendarPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void namedPicturesShow_data();
    void namedPicturesShow();
    void everyPictureHasItsFormsAndAlias();
    void lockPatternsTile();
};

void CalendarPicturesTest::namedPicturesShow_data()
{
    QTest::addColumn<QString>("path");
    for (const auto status : db::getAllDayStatusIconsValues()) {
        for (int request : {0, 1}) {
            for (int greyed : {0, 1}) {
                QTest::addRow("%s request %d greyed %d", qPrintable(db::toString(status)), request, greyed)
                    << CalendarIcon(status, request, greyed, nullptr).toString();
            }
        }
    }
    const auto dayType = std::make_shared<db::DayType>(true, nullptr, 1);
    for (bool greyed : {false, true})
        QTest::addRow("day type greyed %d", greyed) << CalendarIcon(dayType, greyed).toString();
    QTest::newRow("moved day") << aliasOf(client::CompanyCalendarModel::swapDateIconName);
    QTest::newRow("day type of the company calendar") << aliasOf(CalendarIcon::dayTypeIconName);
}

void CalendarPicturesTest::namedPicturesShow()
{
    QFETCH(QString, path);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QVERIFY2(!QImage(path).isNull(), qPrintable(path));
}

// A day-off type may name any picture of the set; its cells ask for the .png
// name, with "_req" while its request is pending.
void CalendarPicturesTest::everyPictureHasItsFormsAndAlias()
{
    const QStringList files = QDir(calendarFolder).entryList({QStringLiteral("*.svg")}, QDir::Files);
    QStringList plain;
    for (const QString& file : files) {
        const QString name = file.chopped(4);
        if (!name.endsWith(QLatin1String("_greyed")) && !name.endsWith(QLatin1String("_req")))
            plain << name;
    }
    QVERIFY(plain.contains(QStringLiteral("holiday")));
    for (const QString& name : plain) {
        for (const char* form : {"", "_req", "_greyed", "_req_greyed"}) {
            const QString formName = name + QLatin1String(form);
            QVERIFY2(files.contains(formName + QLatin1String(".svg")), qPrintable(formName));
            const QImage viaAlias(aliasOf(formName));
            QVERIFY2(!viaAlias.isNull(), qPrintable(aliasOf(formName)));
            QCOMPARE(viaAlias, QImage(calendarFolder + formName + QLatin1String(".svg")));
        }
        QCOMPARE(CalendarIcon(name, false).toString(), calendarFolder + name + QLatin1String(".svg"));
    }
    QCOMPARE(QDir(QStringLiteral(":/images/calendar_icons/")).entryList(QDir::Files).size(), files.size());
}

void CalendarPicturesTest::lockPatternsTile()
{
    for (const char* path : {":/images/lock_bg_g.png", ":/images/lock_bg_w.png"}) {
        const QPixmap tile(QString::fromLatin1(path));
        QVERIFY2(!tile.isNull(), path);
        QVERIFY(tile.width() >= 4 && tile.width() == tile.height());
    }
    QVERIFY(QImage(QStringLiteral(":/images/lock_bg_g.png")) != QImage(QStringLiteral(":/images/lock_bg_w.png")));
}

QTEST_MAIN(CalendarPicturesTest)
#include "tst_CalendarPictures.moc"
