// The log-in window as a screen reader reads it, with accessibility on: the
// word at the caret at the end of the typed name, every object of the log-in
// page and of the connection selector at and outside its ends, and a saved
// connection's ✓ and ×, found, named, pressed and reached by the keys.
#include "ActiveAccessibility.h"
#include "LoginSite.h"
#include "LoginWindowProbe.h"
#include "ReaderQuestions.h"

#include "login/RecentDatabasesItem.h"
#include "ui_VexaLoginDialog.h"
#include "widgets/AccessibleFactories.h"

#include "sarvik/common/DatabaseHelper.h"

#include <QAccessible>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace sarvik;
using common::DatabaseHelper;
using common::DatabaseNode;
using common::DatabaseType;

class tst_LoginWindowReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void aReaderAsksEveryEndOfTheWindow();
    void aSavedConnectionsButtonsAreReadAndReachedByTheKeys();

private:
    // A saved connection of that name, with an empty file behind it.
    void saveEntry(const QString& name);

    LoginSite site;
    QLocale::Language language = QLocale::English;
    std::unique_ptr<LoginWindowProbe> window;
    std::unique_ptr<fixtures::ActiveAccessibility> accessibility;
};

void tst_LoginWindowReader::initTestCase()
{
    // As the program's application does, before any window.
    client::AccessibleFactories::install();
    accessibility = std::make_unique<fixtures::ActiveAccessibility>();
    QVERIFY(site.home.isValid());
    if (const QString missing = site.open(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
}

void tst_LoginWindowReader::cleanupTestCase()
{
    window.reset();
    accessibility.reset();
    QVERIFY(site.close());
}

void tst_LoginWindowReader::init()
{
    for (const DatabaseNode& saved : DatabaseHelper::getRecentDatabaseConnections())
        DatabaseHelper::deleteDatabaseConnection(saved);
    window = std::make_unique<LoginWindowProbe>(&language);
}

void tst_LoginWindowReader::cleanup()
{
    window.reset();
}

void tst_LoginWindowReader::saveEntry(const QString& name)
{
    const QString path = site.home.filePath(name + QStringLiteral(".db3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    DatabaseNode node;
    node.type_ = DatabaseType::SQLite3;
    node.connectionMode_ = common::ConnectionMode::None;
    node.name_ = name;
    node.path_ = path;
    DatabaseHelper::persistDatabaseConnection(node);
}

// A screen reader speaks the word at the caret after every typed character:
// at the end of the name, Qt's walk never came back.
void tst_LoginWindowReader::aReaderAsksEveryEndOfTheWindow()
{
    saveEntry(QStringLiteral("theta"));
    window->loadRecentDatabases();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QString keeper = QStringLiteral("keeper");
    QTest::keyClicks(window->form()->tfUserName, keeper);
    QAccessibleInterface* name = QAccessible::queryAccessibleInterface(window->form()->tfUserName);
    QVERIFY(name && name->textInterface());
    int start = -1;
    int end = -1;
    QString word;
    {
        const fixtures::Watchdog watchdog(std::chrono::seconds(20));
        word = name->textInterface()->textAtOffset(keeper.size(), QAccessible::WordBoundary, &start, &end);
    }
    QCOMPARE(word, keeper);
    QCOMPARE(start, 0);
    QCOMPARE(end, keeper.size());

    fixtures::ReaderQuestions reader;
    reader.askAll(QAccessible::queryAccessibleInterface(window.get()));
    window->switchToDatabaseSelector();
    reader.askAll(QAccessible::queryAccessibleInterface(window.get()));
    QVERIFY2(reader.wrong.isEmpty(), qPrintable(reader.wrong.join(QLatin1Char('\n'))));
    QVERIFY(reader.roles.contains(QAccessible::EditableText));
}

// A saved connection's ✓ and × stand in its row's widget, which Qt's face of
// the list leaves out: a reader finds them after the rows, named, presses the
// ✓, and the keys reach both.
void tst_LoginWindowReader::aSavedConnectionsButtonsAreReadAndReachedByTheKeys()
{
    saveEntry(QStringLiteral("iota"));
    window->loadRecentDatabases();
    window->switchToDatabaseSelector();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QListWidget* list = window->form()->recentDatabasesList;
    auto* row = qobject_cast<client::RecentDatabasesItem*>(
        list->itemWidget(list->item(window->recentRowNamed(QStringLiteral("iota")))));
    QVERIFY(row);
    auto* connectButton = row->findChild<QPushButton*>(QStringLiteral("selectDbItemButton"));
    auto* removeButton = row->findChild<QPushButton*>(QStringLiteral("removeDbItemButton"));

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    QAccessibleInterface* rowFace = nullptr;
    for (int index = 0; index < face->childCount() && !rowFace; ++index) {
        QAccessibleInterface* child = face->child(index);
        if (child && child->object() == row)
            rowFace = child;
    }
    QVERIFY(rowFace);
    QVERIFY2(rowFace->text(QAccessible::Name).startsWith(QStringLiteral("iota")),
             qPrintable(rowFace->text(QAccessible::Name)));
    QStringList names;
    QAccessibleInterface* connectFace = nullptr;
    for (int index = 0; index < rowFace->childCount(); ++index) {
        QAccessibleInterface* child = rowFace->child(index);
        names << child->text(QAccessible::Name);
        if (child->object() == connectButton)
            connectFace = child;
    }
    QVERIFY2(names.contains(QStringLiteral("Connect to iota")) && names.contains(QStringLiteral("Remove iota")),
             qPrintable(names.join(QLatin1Char(','))));

    QSet<QWidget*> reached;
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    for (int press = 0; press < 40 && !(reached.contains(connectButton) && reached.contains(removeButton)); ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    QVERIFY(reached.contains(connectButton));
    QVERIFY(reached.contains(removeButton));

    QSignalSpy selected(window.get(), &client::AbstractLoginDialog::databaseSelected);
    QVERIFY(connectFace && connectFace->actionInterface());
    connectFace->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(selected.count(), 1);
    QCOMPARE(window->getCurrentDatabase().name_, QStringLiteral("iota"));
}

QTEST_MAIN(tst_LoginWindowReader)
#include "tst_LoginWindowReader.moc"
