// Every accessible object of the main window's pages read as a screen reader
// and Qt's bridge read it, with accessibility on: the indexes, offsets, rows
// and columns at and just outside each range, in every tab of the page. A
// question that never returned, or a cell the bridge read and found none,
// ended the program.
#include "ActiveAccessibility.h"
#include "ProgramScreens.h"
#include "ReaderQuestions.h"

#include "session/IMainWindow.h"

#include <QAccessible>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace sarvik;

class tst_MainWindowReaderQuestions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyObjectOfThePageAnswers_data();
    void everyObjectOfThePageAnswers();

private:
    // Reads the whole window, once for each tab of each tab widget shown.
    void askEveryTab(QWidget* window, fixtures::ReaderQuestions& reader);

    fixtures::ScreenFixture screens;
    fixtures::ProgramScreens program{screens};
    std::unique_ptr<fixtures::ActiveAccessibility> accessibility;
};

void tst_MainWindowReaderQuestions::initTestCase()
{
    accessibility = std::make_unique<fixtures::ActiveAccessibility>();
    QVERIFY(QAccessible::isActive());
    program.start();
}

void tst_MainWindowReaderQuestions::cleanupTestCase()
{
    program.stop();
    accessibility.reset();
}

void tst_MainWindowReaderQuestions::everyObjectOfThePageAnswers_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::newRow("controllers") << QStringLiteral("Settings") << QStringLiteral("Controllers");
    QTest::newRow("dashboard") << QStringLiteral("Monitor") << QStringLiteral("Dashboard");
    QTest::newRow("operators") << QStringLiteral("Settings") << QStringLiteral("Operators");
    QTest::newRow("system settings") << QStringLiteral("Settings") << QStringLiteral("System settings");
    QTest::newRow("users and departments") << QStringLiteral("Users") << QStringLiteral("Users and departments");
    QTest::newRow("card list") << QStringLiteral("Users") << QStringLiteral("Card list");
    QTest::newRow("event list") << QStringLiteral("Monitor") << QStringLiteral("Event list");
    QTest::newRow("access groups") << QStringLiteral("Access control") << QStringLiteral("Access groups");
}

void tst_MainWindowReaderQuestions::askEveryTab(QWidget* window, fixtures::ReaderQuestions& reader)
{
    reader.askAll(QAccessible::queryAccessibleInterface(window));
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (!tabs->isTabEnabled(tab))
                continue;
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            reader.askAll(QAccessible::queryAccessibleInterface(tabs->currentWidget()));
        }
    }
}

void tst_MainWindowReaderQuestions::everyObjectOfThePageAnswers()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    common::IPageBase* page =
        program.openLoadedPage(fixtures::Warden, menu, item, [](common::IPageBase*) { return true; });
    QVERIFY(page);
    QWidget* window = program.mainWindow()->widget();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    fixtures::ReaderQuestions reader;
    askEveryTab(window, reader);
    QVERIFY2(reader.wrong.isEmpty(), qPrintable(reader.wrong.join(QLatin1Char('\n'))));
    // The page's own fields and lists were read, not only the window's frame.
    QVERIFY(reader.read > 50);
    QVERIFY(reader.roles.contains(QAccessible::PushButton) || reader.roles.contains(QAccessible::Button));
    program.closeMainWindow();
}

QTEST_MAIN(tst_MainWindowReaderQuestions)
#include "tst_MainWindowReaderQuestions.moc"
