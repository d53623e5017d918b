// The main window's scroll areas as a screen reader reads them: it asks for
// the count and then for each child by index, in separate calls, and a page
// change or a resize between them takes scroll bars, and their indices, away.
// Qt's face of a scroll area read such an index outside its list.
#include "ActiveAccessibility.h"
#include "ProgramScreens.h"

#include "session/IMainWindow.h"
#include "widgets/ScrollAreaAccessible.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QtTest>

#include <memory>

using namespace sarvik;

class tst_MainWindowScrollAreas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void aStaleIndexReadsNoChild_data();
    void aStaleIndexReadsNoChild();

private:
    fixtures::ScreenFixture screens;
    fixtures::ProgramScreens program{screens};
    std::unique_ptr<fixtures::ActiveAccessibility> accessibility;
};

void tst_MainWindowScrollAreas::initTestCase()
{
    accessibility = std::make_unique<fixtures::ActiveAccessibility>();
    QVERIFY(QAccessible::isActive());
    program.start();
}

void tst_MainWindowScrollAreas::cleanupTestCase()
{
    program.stop();
    accessibility.reset();
}

void tst_MainWindowScrollAreas::aStaleIndexReadsNoChild_data()
{
    QTest::addColumn<QString>("area");
    // The first page's least size, when it is made larger than its room.
    QTest::addColumn<QSize>("least");
    QTest::addColumn<QSize>("sizeBefore");
    QTest::addColumn<QSize>("sizeAfter");
    QTest::addColumn<bool>("pageChange");
    QTest::addColumn<int>("shownBefore");
    QTest::addColumn<int>("shownAfter");
    const QString page = QStringLiteral("pageScrollArea");
    const QSize large(1400, 1000);
    QTest::newRow("both bars, then a page without") << page << QSize(2000, 1500) << large << large << true << 3 << 1;
    QTest::newRow("one bar, then a page without") << page << QSize(0, 1500) << large << large << true << 2 << 1;
    QTest::newRow("both bars, then a larger window")
        << page << QSize(1000, 700) << QSize(900, 600) << large << false << 3 << 1;
    // As short as the window goes, the side menu scrolls.
    QTest::newRow("the side menu, then a taller window")
        << QStringLiteral("mainMenuScrollArea") << QSize() << QSize(1400, 1) << QSize(1400, 1400) << false << 2 << 1;
}

void tst_MainWindowScrollAreas::aStaleIndexReadsNoChild()
{
    QFETCH(QString, area);
    QFETCH(QSize, least);
    QFETCH(QSize, sizeBefore);
    QFETCH(QSize, sizeAfter);
    QFETCH(bool, pageChange);
    QFETCH(int, shownBefore);
    QFETCH(int, shownAfter);
    QVERIFY(program.openMainWindow(fixtures::Warden));
    QWidget* window = program.mainWindow()->widget();
    window->showNormal();
    window->resize(sizeBefore);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QWidget* page = program.openMenu(QStringLiteral("Settings"), QStringLiteral("Controllers"));
    QVERIFY(page);
    if (least.isValid())
        page->setMinimumSize(least);
    auto* scrollArea = window->findChild<QAbstractScrollArea*>(area);
    QVERIFY(scrollArea);

    // The window's own face, which checks the index.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(scrollArea);
    QVERIFY(dynamic_cast<client::ScrollAreaAccessible*>(face));
    QTRY_COMPARE(face->childCount(), shownBefore);
    QList<QAccessibleInterface*> read;
    for (int index = 0; index < shownBefore; ++index)
        read << face->child(index);

    if (pageChange)
        QVERIFY(program.openMenu(QStringLiteral("Access control"), QStringLiteral("Access groups")));
    window->resize(sizeAfter);
    QTRY_COMPARE(face->childCount(), shownAfter);
    for (int index = shownAfter; index < shownBefore; ++index) {
        QVERIFY2(!face->child(index), qPrintable(QStringLiteral("child %1").arg(index)));
        QCOMPARE(face->indexOfChild(read.at(index)), -1);
    }
    QCOMPARE(face->child(0)->object(), scrollArea->viewport());
    QCOMPARE(face->indexOfChild(read.first()), 0);
    program.closeMainWindow();
}

QTEST_MAIN(tst_MainWindowScrollAreas)
#include "tst_MainWindowScrollAreas.moc"
