// What a screen reader reads of a scroll area: its viewport, then each scroll
// bar and the corner widget while they show. Qt's own face read an index from
// before a bar went without a check, outside its list.
#include "ActiveAccessibility.h"

#include "widgets/AccessibleFactories.h"
#include "widgets/ScrollAreaAccessible.h"

#include <QAccessible>
#include <QGraphicsView>
#include <QLabel>
#include <QListView>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QtTest>

#include <memory>

using sarvik::client::AccessibleFactories;
using sarvik::client::ScrollAreaAccessible;

namespace {

// A scroll area of the program's own making, with no face of its own.
class PlainScrollArea : public QAbstractScrollArea
{
    Q_OBJECT
};

// Turns a row's text into a widget owned by the caller. An unlisted text gives null, which the
// tests use without a check, so a new kind in the rows needs a branch here.
std::unique_ptr<QAbstractScrollArea> make(const QString& kind)
{
    if (kind == QLatin1String("scroll area"))
        return std::make_unique<QScrollArea>();
    if (kind == QLatin1String("graphics view"))
        return std::make_unique<QGraphicsView>();
    // The class has its own name through Q_OBJECT. QAccessible looks for a face by class name and
    // moves up to the base class when it finds none, and this kind covers that route.
    if (kind == QLatin1String("own scroll area"))
        return std::make_unique<PlainScrollArea>();
    if (kind == QLatin1String("table"))
        return std::make_unique<QTableView>();
    if (kind == QLatin1String("tree"))
        return std::make_unique<QTreeView>();
    if (kind == QLatin1String("list"))
        return std::make_unique<QListView>();
    if (kind == QLatin1String("text edit"))
        return std::make_unique<QTextEdit>();
    if (kind == QLatin1String("plain text edit"))
        return std::make_unique<QPlainTextEdit>();
    if (kind == QLatin1String("windows"))
        return std::make_unique<QMdiArea>();
    return nullptr;
}

} // namespace

// One test checks which face each kind of scroll area gets, the other that the face's list of
// children follows the bars and the corner as they go. Both ask QAccessible for the face, as a
// screen reader would.
class tst_ScrollAreaAccessible : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachKindKeepsTheFaceOfItsKind_data();
    void eachKindKeepsTheFaceOfItsKind();
    void aBarThatGoesTakesItsIndexAlong_data();
    void aBarThatGoesTakesItsIndexAlong();

private:
    // Held as a member, so it lasts through all the tests and not just through initTestCase.
    std::unique_ptr<fixtures::ActiveAccessibility> accessibility;
};

void tst_ScrollAreaAccessible::initTestCase()
{
    accessibility = std::make_unique<fixtures::ActiveAccessibility>();
    QVERIFY(QAccessible::isActive());
    // Comes before any face is asked for, because Qt keeps the face it first made for an object
    // and would not ask a factory again.
    AccessibleFactories::install();
}

void tst_ScrollAreaAccessible::eachKindKeepsTheFaceOfItsKind_data()
{
    // "checked" says whether the face must be the ScrollAreaAccessible; both answers are tested,
    // so a factory that takes too many classes fails too.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("role");
    QTest::newRow("scroll area") << "scroll area" << true << int(QAccessible::Client);
    QTest::newRow("graphics view") << "graphics view" << true << int(QAccessible::Client);
    QTest::newRow("own scroll area") << "own scroll area" << true << int(QAccessible::Client);
    // Qt's faces of these read their rows, text and windows; none reads the
    // scroll area's list.
    QTest::newRow("table") << "table" << false << int(QAccessible::Table);
    QTest::newRow("tree") << "tree" << false << int(QAccessible::Tree);
    QTest::newRow("list") << "list" << false << int(QAccessible::List);
    QTest::newRow("text edit") << "text edit" << false << int(QAccessible::EditableText);
    QTest::newRow("plain text edit") << "plain text edit" << false << int(QAccessible::EditableText);
    QTest::newRow("windows") << "windows" << false << int(QAccessible::LayeredPane);
}

void tst_ScrollAreaAccessible::eachKindKeepsTheFaceOfItsKind()
{
    QFETCH(QString, kind);
    QFETCH(bool, checked);
    QFETCH(int, role);
    const std::unique_ptr<QAbstractScrollArea> area = make(kind);
    area->show();
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    // Qt's cache owns the face, so it is not deleted here.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(area.get());
    QVERIFY(face);
    // Comparing the cast with "checked" also proves the negative: a table must not get this face.
    QCOMPARE(dynamic_cast<ScrollAreaAccessible*>(face) != nullptr, checked);
    QCOMPARE(int(face->role()), role);
}

void tst_ScrollAreaAccessible::aBarThatGoesTakesItsIndexAlong_data()
{
    // The viewport always counts, so the rows start with 4, 2, 2 and 3 children.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("corner");
    QTest::newRow("scroll area, both bars and the corner") << "scroll area" << true << true << true;
    QTest::newRow("scroll area, the horizontal bar") << "scroll area" << true << false << false;
    QTest::newRow("scroll area, the vertical bar") << "scroll area" << false << true << false;
    QTest::newRow("graphics view, both bars") << "graphics view" << true << true << false;
}

// Every call that walks the children reads one list; an index the change
// took away reads no child, and the bars' faces are no longer found in it.
void tst_ScrollAreaAccessible::aBarThatGoesTakesItsIndexAlong()
{
    QFETCH(QString, kind);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    QFETCH(bool, corner);
    const std::unique_ptr<QAbstractScrollArea> area = make(kind);
    // Always on or always off, so whether a bar shows does not depend on the content or the size.
    area->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the label. Only the row with both bars has one, as the
    // corner lies where they meet.
    if (corner)
        area->setCornerWidget(new QLabel(QStringLiteral("corner")));
    area->resize(200, 150);
    area->show();
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    // The expected children in the order of their indexes: viewport, horizontal bar, vertical bar,
    // corner.
    QWidgetList shown{area->viewport()};
    // Qt puts each bar in a container widget, and the container, not the bar, is the scroll area's
    // direct child.
    if (horizontal)
        shown << area->horizontalScrollBar()->parentWidget();
    if (vertical)
        shown << area->verticalScrollBar()->parentWidget();
    if (corner)
        shown << area->cornerWidget();

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(area.get());
    QVERIFY(dynamic_cast<ScrollAreaAccessible*>(face));
    // Retries, because the layout may settle only after more events have been handled.
    QTRY_COMPARE(face->childCount(), shown.size());
    QList<QAccessibleInterface*> children;
    for (int index = 0; index < shown.size(); ++index) {
        QAccessibleInterface* child = face->child(index);
        QVERIFY(child);
        QCOMPARE(child->object(), shown.at(index));
        // Index to child and back must agree, and so must the child's parent and the hit test
        // below.
        QCOMPARE(face->indexOfChild(child), index);
        QCOMPARE(child->parent(), face);
        // The rectangle is in screen coordinates, which childAt expects too, so its centre must
        // lead back to the same child.
        const QPoint centre = child->rect().center();
        QCOMPARE(face->childAt(centre.x(), centre.y()), child);
        // Kept so that the faces can be looked up again after their widgets are hidden.
        children << child;
    }
    QVERIFY(!face->child(-1));

    // Hides the bars without deleting them, so the faces collected above can still be used.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (corner)
        area->cornerWidget()->hide();
    QTRY_COMPARE(face->childCount(), 1);
    // Starts at 1, since the viewport keeps index 0. With both bars and the corner, indexes 1, 2
    // and 3 must each read no child, and the old faces must give -1.
    for (int index = 1; index < shown.size(); ++index) {
        QVERIFY2(!face->child(index), qPrintable(QStringLiteral("index %1").arg(index)));
        QCOMPARE(face->indexOfChild(children.at(index)), -1);
    }
    QCOMPARE(face->child(0)->object(), area->viewport());
    QCOMPARE(face->indexOfChild(children.first()), 0);
}

// Provides main with an application object; the moc output below serves both Q_OBJECT classes
// defined in this source file.
QTEST_MAIN(tst_ScrollAreaAccessible)
#include "tst_ScrollAreaAccessible.moc"
