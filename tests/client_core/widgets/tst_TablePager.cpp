// The pager strip read and clicked as the operator sees it, and the proxy
// that shows one page of a model.
#include "TestServices.h"

#include "widgets/TablePager.h"
#include "widgets/TablePagerProxyModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using sarvik::client::TablePager;
using sarvik::client::TablePagerProxyModel;
using Limit = std::optional<QPair<int, int>>;

// Lets QVariant carry the pair, which addColumn and QFETCH need for a column of this type.
// Wherever a Limit appears below, first is the page size and second the zero-based offset of the
// page's first item.
Q_DECLARE_METATYPE(Limit)

namespace {

// connectPreference gets this key in configured(), and tests put a stored size into the cache
// under the same key. If the two differed, the pager would not find the size that a test stored.
const QString Key = QStringLiteral("CardListPage");

// Reads the layout in its own order, so an expected list also checks the order on screen. Spacers
// have no widget and are skipped. The layout must exist and hold only labels and buttons, as
// whatever is not a label is read as a button.
QStringList texts(TablePager& pager, const char* layoutName)
{
    QStringList out;
    auto* layout = pager.findChild<QHBoxLayout*>(QLatin1String(layoutName));
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget* widget = layout->itemAt(i)->widget())
            out << (qobject_cast<QLabel*>(widget) ? qobject_cast<QLabel*>(widget)->text()
                                                  : qobject_cast<QPushButton*>(widget)->text());
    }
    return out;
}

// Gives the text whether or not the label is visible. The object names are shared with the pager,
// so renaming a widget there means renaming it here.
QString label(TablePager& pager, const char* name)
{
    return pager.findChild<QLabel*>(QLatin1String(name))->text();
}

// isVisibleTo() tells whether the widget would be seen once the pager is, so the answer does not
// depend on the window having reached the screen yet.
bool shown(TablePager& pager, const char* name)
{
    return pager.findChild<QWidget*>(QLatin1String(name))->isVisibleTo(&pager);
}

// The count as the strip reads it, before the page sizes.
QString countText(TablePager& pager)
{
    QStringList parts;
    // The order of the names is the order in which the parts are read. Hidden and empty labels are
    // left out, so that the join puts exactly one space between the parts that show.
    for (const char* name : {"itemCountLabel", "label_6", "itemsLabel"}) {
        const auto* part = pager.findChild<QLabel*>(QLatin1String(name));
        if (part->isVisibleTo(&pager) && !part->text().isEmpty())
            parts << part->text();
    }
    return parts.join(QLatin1Char(' '));
}

// Finds the button by the size in its object name and gives null if there is none, so callers ask
// only for sizes that are on offer.
QPushButton* pageSizeButton(TablePager& pager, int size)
{
    return pager.findChild<QPushButton*>(QStringLiteral("pageSizeButton%1").arg(size));
}

// Finds the button by its text among those before and after the current page. Null means the page
// is not beside the current one: from page 4, page 6 is found and page 9 is not.
QPushButton* neighbourButton(TablePager& pager, int page)
{
    for (const char* layoutName : {"prevNeighbourLayout", "nextNeighbourLayout"}) {
        auto* layout = pager.findChild<QHBoxLayout*>(QLatin1String(layoutName));
        for (int i = 0; i < layout->count(); ++i) {
            // A spacer gives a null widget, and qobject_cast of null is null again, so the check
            // below passes over it.
            auto* button = qobject_cast<QPushButton*>(layout->itemAt(i)->widget());
            if (button && button->text() == QString::number(page))
                return button;
        }
    }
    return nullptr;
}

// A pager as the pages set it up: 10 to 5000 per page, bound to a preference.
std::unique_ptr<TablePager> configured(std::shared_ptr<FakePreferenceCache> preferences, int items)
{
    auto pager = std::make_unique<TablePager>(std::move(preferences));
    pager->setMinPageSize(10);
    pager->setMaxPageSize(5000);
    // A test that needs a stored size must put it into the cache before it calls configured(),
    // because the pager is bound to the preference here. With nothing stored, the tests count on
    // 50 per page.
    pager->connectPreference(Key);
    pager->setItemCount(items);
    pager->show();
    return pager;
}

} // namespace

// QtTest calls init() before each test function and again before each data row, so a size stored
// or written in one row cannot reach the next. Each test builds its own pager on that fresh cache.
class tst_TablePager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void anEmptyPagerShowsPageOneFromOffsetZero_data();
    void anEmptyPagerShowsPageOneFromOffsetZero();
    void countIsWordedForItsNumber_data();
    void countIsWordedForItsNumber();
    void pageSizesOffered_data();
    void pageSizesOffered();
    void stripAroundThePage_data();
    void stripAroundThePage();
    void clickingAPageSizeKeepsTheFirstItemInViewAndStoresIt();
    void clickingANeighbourShowsItsPage();
    void aStripNarrowerThanItsRowTakesASecondRow();
    void shrinkingTheCountFallsBackToAPageThatExists();
    void storedPreference_data();
    void storedPreference();
    void limitIsTheWindowOfThePageOnScreen_data();
    void limitIsTheWindowOfThePageOnScreen();
    void contractViolationsThrow();
    void proxyShowsOnePage();

private:
    // Shared with the pager: the test keeps its own hold on the cache, to look at what was written
    // while the pager lives.
    std::shared_ptr<FakePreferenceCache> preferences;
};

void tst_TablePager::init()
{
    // No injector: the pager keeps its page size in the cache it is given.
    preferences = std::make_shared<FakePreferenceCache>();
}

// An empty pager shows its one page, which starts at offset 0 with a size
// in force: every caller asks for that window, never a negative offset,
// whatever page was shown before. before: the page of 120 items shown
// before emptying (0: never filled); told: whether emptying tells the move.
void tst_TablePager::anEmptyPagerShowsPageOneFromOffsetZero_data()
{
    // Emptying is told only if the offset moves. Page 3 at 50 per page starts at offset 100 and
    // falls to 0, so it is told; page 1 already starts at 0, so it is not, although its last index
    // also changes.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("before");
    QTest::addColumn<Limit>("limit");
    QTest::addColumn<bool>("told");
    QTest::newRow("never filled") << "50" << 0 << Limit(qMakePair(50, 0)) << false;
    QTest::newRow("emptied on page 1") << "50" << 1 << Limit(qMakePair(50, 0)) << false;
    QTest::newRow("emptied on page 3") << "50" << 3 << Limit(qMakePair(50, 0)) << true;
    // The wished size is replaced by one on offer before the offset is worked out: 5 becomes 10,
    // so page 3 starts at 20. Below, 75 becomes 100 and page 2 starts at 100, while 9999 becomes
    // 5000.
    QTest::newRow("wish below the smallest, emptied on page 3") << "5" << 3 << Limit(qMakePair(10, 0)) << true;
    QTest::newRow("wish between sizes, emptied on page 2") << "75" << 2 << Limit(qMakePair(100, 0)) << true;
    QTest::newRow("wish above every size") << "9999" << 1 << Limit(qMakePair(5000, 0)) << false;
}

void tst_TablePager::anEmptyPagerShowsPageOneFromOffsetZero()
{
    QFETCH(QString, stored);
    QFETCH(int, before);
    QFETCH(Limit, limit);
    QFETCH(bool, told);
    preferences->stored.insert({Key, 2}, stored);
    const auto pager = configured(preferences, before > 0 ? 120 : 0);
    // The value 0 stands for a pager that was never filled. It must not reach setCurrentPage(),
    // which throws for page 0.
    if (before > 0)
        pager->setCurrentPage(before);
    // The spies are made after the page is chosen, so they count only what emptying the pager
    // tells.
    QSignalSpy pageChanged(pager.get(), &TablePager::currentPageChanged);
    QSignalSpy sizeChanged(pager.get(), &TablePager::currentPageSizeChanged);
    pager->setItemCount(0);
    QCOMPARE(pageChanged.count(), told ? 1 : 0);
    if (told)
        QCOMPARE(pageChanged.first(), (QList<QVariant>{0, -1}));
    // The page size in force stays the same, although the strip now shows a lone 0 in place of the
    // sizes.
    QCOMPARE(sizeChanged.count(), 0);

    QCOMPARE(countText(*pager), QStringLiteral("0 items"));
    QCOMPARE(texts(*pager, "pageSizeLayout"), QStringList{QStringLiteral("0")});
    QCOMPARE(label(*pager, "fromToLabel"), QStringLiteral("0"));
    QCOMPARE(label(*pager, "currentLabel"), QStringLiteral("1"));
    for (const char* name : {"prevButton", "nextButton", "firstButton", "lastButton", "firstDots", "lastDots"})
        QVERIFY2(!shown(*pager, name), name);
    QCOMPARE(pager->getPages(), 1);
    QCOMPARE(pager->getCurrentPage(), 1);
    QCOMPARE(Limit(pager->getLimit()), limit);
    QCOMPARE(pager->getCurrentIndexMin(), 0);
    // The last index is one less than the first, so the window from 0 to -1 holds no row. The
    // signal carries the same pair.
    QCOMPARE(pager->getCurrentIndexMax(), -1);

    // Asked for its first page again, as a new filter does, it tells that
    // empty window; a later page does not exist.
    pageChanged.clear();
    // Unlike setCurrentPage(), a hint for a page past the end does not throw: the pager stays on
    // page 1 and tells its window again. Both calls are therefore heard, which makes two signals.
    pager->hintCurrentPage(1);
    pager->hintCurrentPage(3);
    QCOMPARE(pageChanged.count(), 2);
    for (const auto& arguments : qAsConst(pageChanged))
        QCOMPARE(arguments, (QList<QVariant>{0, -1}));
    QCOMPARE(pager->getCurrentPage(), 1);
    QCOMPARE(label(*pager, "fromToLabel"), QStringLiteral("0"));

    // Items come: the first page of them, in the same window.
    pageChanged.clear();
    pager->setItemCount(30);
    QCOMPARE(pageChanged.count(), 1);
    // Only the start is compared, because the end depends on the size in force: 30 items end at
    // index 29 with 50 per page, but at 9 with 10 per page.
    QCOMPARE(pageChanged.first().first().toInt(), 0);
    QCOMPARE(pager->getCurrentPage(), 1);
    QCOMPARE(pager->getLimit().second, 0);
    QCOMPARE(sizeChanged.count(), 0);
}

// A plug-in may still give a plain word, which follows the count as it is.
void tst_TablePager::countIsWordedForItsNumber_data()
{
    // An empty word stands for the pager's own wording, where only the number 1 takes the
    // singular. The number is written without a thousands separator, as in 1234.
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("itemText");
    QTest::newRow("none") << 0 << ""
                          << "0 items"
                          << "0 items";
    QTest::newRow("one") << 1 << ""
                         << "1 item"
                         << "1 item";
    QTest::newRow("two") << 2 << ""
                         << "2 items"
                         << "2 items";
    QTest::newRow("many") << 1234 << ""
                          << "1234 items"
                          << "1234 items";
    // A given word is never bent to fit the number, hence "1 users". getItemText() then gives the
    // word alone, while with the pager's own wording it gives the number too.
    QTest::newRow("a word, none") << 0 << "users"
                                  << "0 users"
                                  << "users";
    QTest::newRow("a word, one") << 1 << "users"
                                 << "1 users"
                                 << "users";
    QTest::newRow("a word, many") << 1234 << "users"
                                  << "1234 users"
                                  << "users";
}

void tst_TablePager::countIsWordedForItsNumber()
{
    QFETCH(int, items);
    QFETCH(QString, word);
    QFETCH(QString, text);
    QFETCH(QString, itemText);
    const auto pager = configured(preferences, items);
    // With an empty word setItemText() is not called at all, so what is read is the wording the
    // pager starts with.
    if (!word.isEmpty())
        pager->setItemText(word);
    QCOMPARE(countText(*pager), text);
    QCOMPARE(pager->getItemText(), itemText);
}

void tst_TablePager::pageSizesOffered_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("items");
    QTest::addColumn<QStringList>("sizes");
    // The sizes that follow any minimum up to 25 when there are 100000 items, more than the
    // largest page can hold. The minimum itself comes first, even if it is an unusual size such as
    // 25.
    const QStringList all{"50", "100", "500", "1000", "5000"};
    QTest::newRow("default minimum") << 25 << 100000 << QStringList{"25"} + all;
    QTest::newRow("minimum 10") << 10 << 100000 << QStringList{"10"} + all;
    QTest::newRow("minimum 1") << 1 << 100000 << QStringList{"1", "5", "10"} + all;
    // 100 is too small for 120 items and 500 holds them all, so the list ends with 500; 1000 and
    // 5000 would show the same single page.
    QTest::newRow("stops at the first that holds all") << 10 << 120 << QStringList{"10", "50", "100", "500"};
    QTest::newRow("minimum above maximum") << 6000 << 100 << QStringList();
}

void tst_TablePager::pageSizesOffered()
{
    QFETCH(int, minimum);
    QFETCH(int, items);
    QFETCH(QStringList, sizes);
    // Built directly and not through configured(), which would fix the minimum at 10. It is never
    // shown, which is enough here because the texts are read from the layout.
    TablePager pager(preferences);
    pager.setMinPageSize(minimum);
    pager.setItemCount(items);
    QCOMPARE(texts(pager, "pageSizeLayout"), sizes);
    // With no preference bound, 50 is the chosen size and is drawn bold. The check is skipped
    // where 50 is not offered, since there is no button to ask.
    if (sizes.contains(QStringLiteral("50")))
        QCOMPARE(pageSizeButton(pager, 50)->property("type").toString(), QStringLiteral("boldlink"));
}

void tst_TablePager::stripAroundThePage_data()
{
    // 1234 items at 50 per page make 25 pages, the last with 34 items. Dots stand for pages left
    // out: page 4 shows 2 and 3 next to the first page, so nothing is missing, while page 5 shows
    // 3 and 4 and leaves out page 2.
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("firstDots");
    QTest::addColumn<bool>("lastDots");
    QTest::addColumn<QString>("range");
    QTest::newRow("page 4") << 4 << QStringList{"2", "3"} << QStringList{"5", "6"} << false << true << "151-200";
    QTest::newRow("page 5") << 5 << QStringList{"3", "4"} << QStringList{"6", "7"} << true << true << "201-250";
    QTest::newRow("first page") << 1 << QStringList() << QStringList{"2", "3"} << false << true << "1-50";
    QTest::newRow("last page") << 25 << QStringList{"23", "24"} << QStringList() << true << false << "1201-1234";
}

void tst_TablePager::stripAroundThePage()
{
    QFETCH(int, page);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(bool, firstDots);
    QFETCH(bool, lastDots);
    QFETCH(QString, range);
    const auto pager = configured(preferences, 1234);
    QSignalSpy pageChanged(pager.get(), &TablePager::currentPageChanged);
    pager->setCurrentPage(page);

    QCOMPARE(texts(*pager, "prevNeighbourLayout"), before);
    QCOMPARE(texts(*pager, "nextNeighbourLayout"), after);
    QCOMPARE(shown(*pager, "firstDots"), firstDots);
    QCOMPARE(shown(*pager, "lastDots"), lastDots);
    QCOMPARE(shown(*pager, "firstButton"), page > 1);
    QCOMPARE(shown(*pager, "prevButton"), page > 1);
    QCOMPARE(shown(*pager, "lastButton"), page < 25);
    QCOMPARE(shown(*pager, "nextButton"), page < 25);
    QCOMPARE(label(*pager, "currentLabel"), QString::number(page));
    QCOMPARE(label(*pager, "fromToLabel"), range);
    // Holds for page 1 as well: choosing the page that is already on screen still tells its
    // window, once.
    QCOMPARE(pageChanged.count(), 1);
    // The signal counts items from 0, the label from 1. Page 4 is told as 150 to 199 and reads
    // "151-200"; the last page is cut at the count, 1200 to 1233.
    QCOMPARE(pageChanged.first().at(0).toInt(), (page - 1) * 50);
    QCOMPARE(pageChanged.first().at(1).toInt(), std::min(page * 50, 1234) - 1);
}

void tst_TablePager::clickingAPageSizeKeepsTheFirstItemInViewAndStoresIt()
{
    const auto pager = configured(preferences, 1234);
    pager->setCurrentPage(3);
    // Moving to another page is not a choice of page size, so nothing may have been written so
    // far.
    QVERIFY(preferences->writes.isEmpty());

    QTest::mouseClick(pageSizeButton(*pager, 100), Qt::LeftButton);
    QCOMPARE(pager->getCurrentPageSize(), 100);
    QCOMPARE(pager->getDesiredPageSize(), 100);
    // Page 3 at 50 per page begins with the item at index 100. At 100 per page that item opens
    // page 2, so the page number changes to keep it in view.
    QCOMPARE(pager->getCurrentPage(), 2);
    QCOMPARE(label(*pager, "fromToLabel"), QStringLiteral("101-200"));
    // Both buttons are looked up again after the click and not kept from before, so the check also
    // holds if the click replaced them.
    QCOMPARE(pageSizeButton(*pager, 100)->property("type").toString(), QStringLiteral("boldlink"));
    QCOMPARE(pageSizeButton(*pager, 50)->property("type").toString(), QStringLiteral("blacklink"));
    QCOMPARE(preferences->writes, QStringList{QStringLiteral("100")});

    // A rebuild chooses again, but is no choice of the operator's.
    pager->setItemCount(2000);
    QCOMPARE(preferences->writes.size(), 1);
}

void tst_TablePager::clickingANeighbourShowsItsPage()
{
    const auto pager = configured(preferences, 1234);
    pager->setCurrentPage(4);
    QTest::mouseClick(neighbourButton(*pager, 6), Qt::LeftButton);
    // Runs the event loop until the page is 6, so a neighbour's click may take effect a little
    // later. The last and previous buttons below must act at once, as QCOMPARE does not wait.
    QTRY_COMPARE(pager->getCurrentPage(), 6);
    QTest::mouseClick(pager->findChild<QPushButton*>(QStringLiteral("lastButton")), Qt::LeftButton);
    QCOMPARE(pager->getCurrentPage(), 25);
    QTest::mouseClick(pager->findChild<QPushButton*>(QStringLiteral("prevButton")), Qt::LeftButton);
    QCOMPARE(pager->getCurrentPage(), 24);
}

// The page buttons go to a second row, below the count, with the previous
// and next buttons; every text stays whole. Wide enough again, one row.
void tst_TablePager::aStripNarrowerThanItsRowTakesASecondRow()
{
    const auto pager = configured(preferences, 1234);
    // Page 12 of 25 has neighbours, dots and end buttons on both sides, so the row is at its
    // fullest.
    pager->setCurrentPage(12);
    QTRY_VERIFY(neighbourButton(*pager, 14) && neighbourButton(*pager, 14)->isVisible());
    auto* count = pager->findChild<QLabel*>(QStringLiteral("itemCountLabel"));
    QList<QWidget*> navigation;
    for (const char* name : {"prevButton", "label_4", "firstButton", "currentLabel", "lastButton", "nextButton"})
        navigation << pager->findChild<QWidget*>(QLatin1String(name));
    // Counts a widget as being in the second row if it lies lower than the count label. The set
    // shows a split at once: {1} or {2} means that all of them share a row, {1, 2} that the
    // navigation was torn apart.
    const auto rowsOfTheNavigation = [&] {
        QSet<int> rows;
        for (const QWidget* widget : navigation)
            rows << (widget->y() > count->y() ? 2 : 1);
        return rows;
    };
    // Collects the texts that do not fit: a label whose text is wider than its contents, a button
    // narrower than its size hint. Returning the texts and not a flag makes a failed comparison
    // name them.
    const auto cut = [&pager] {
        QStringList found;
        for (const QLabel* label : pager->findChildren<QLabel*>()) {
            if (label->isVisible()
                && label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
                found << label->text();
        }
        for (const QPushButton* button : pager->findChildren<QPushButton*>()) {
            if (button->isVisible() && button->sizeHint().width() > button->width())
                found << button->text();
        }
        return found;
    };
    pager->resize(3000, pager->height());
    QTRY_COMPARE(rowsOfTheNavigation(), QSet<int>{1});
    // Must be read while everything is in one row, because it is then the least width which that
    // row needs. The test relies on this limit: at exactly this width one row remains, and one
    // pixel less makes two.
    const int oneRow = pager->minimumSizeHint().width();
    pager->resize(oneRow, pager->height());
    // A window may take its new size later than the call, so the width is awaited before the rows
    // are compared without waiting.
    QTRY_COMPARE(pager->width(), oneRow);
    QCOMPARE(rowsOfTheNavigation(), QSet<int>{1});
    QCOMPARE(cut(), QStringList());

    pager->resize(oneRow - 1, pager->height());
    QTRY_COMPARE(rowsOfTheNavigation(), QSet<int>{2});
    QTRY_COMPARE(cut(), QStringList());
    // Paging on keeps the rows: the strip is as narrow as before.
    QTest::mouseClick(neighbourButton(*pager, 14), Qt::LeftButton);
    QTRY_COMPARE(pager->getCurrentPage(), 14);
    QTRY_COMPARE(cut(), QStringList());

    // The limit was measured on page 12 and page 14 is on screen now, so the width is set clearly
    // above it and not exactly at it.
    pager->resize(oneRow + 100, pager->height());
    QTRY_COMPARE(rowsOfTheNavigation(), QSet<int>{1});
    QCOMPARE(cut(), QStringList());
}

void tst_TablePager::shrinkingTheCountFallsBackToAPageThatExists()
{
    const auto pager = configured(preferences, 1000);
    // 1000 items make 20 pages of 50, so page 10 exists. With 30 items only one page is left, and
    // the pager must move there by itself and hide all the ways to other pages.
    pager->setCurrentPage(10);
    pager->setItemCount(30);
    QCOMPARE(pager->getPages(), 1);
    QCOMPARE(pager->getCurrentPage(), 1);
    QCOMPARE(label(*pager, "fromToLabel"), QStringLiteral("1-30"));
    for (const char* name : {"prevButton", "nextButton", "firstButton", "lastButton", "firstDots", "lastDots"})
        QVERIFY2(!shown(*pager, name), name);
}

void tst_TablePager::storedPreference_data()
{
    // The desired size is what the preference asks for, the size in force is the one used. Text
    // that is not a positive number counts as 50; 75 is kept as a wish but served by the next
    // larger size, 100; 9999 is served by the largest, 5000.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("desired");
    QTest::addColumn<int>("inForce");
    QTest::newRow("zero") << "0" << 50 << 50;
    QTest::newRow("negative") << "-20" << 50 << 50;
    QTest::newRow("not a number") << "many" << 50 << 50;
    QTest::newRow("between two sizes") << "75" << 75 << 100;
    QTest::newRow("above every size") << "9999" << 9999 << 5000;
}

void tst_TablePager::storedPreference()
{
    QFETCH(QString, stored);
    QFETCH(int, desired);
    QFETCH(int, inForce);
    preferences->stored.insert({Key, 2}, stored);
    const auto pager = configured(preferences, 120);
    QCOMPARE(pager->getDesiredPageSize(), desired);
    QCOMPARE(pager->getCurrentPageSize(), inForce);
    // Replacing an unusable or unoffered value must not write it back, so the stored text stays as
    // it was.
    QVERIFY(preferences->writes.isEmpty());
}

void tst_TablePager::limitIsTheWindowOfThePageOnScreen_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("page");
    QTest::addColumn<Limit>("limit");
    // The offset is the number of pages before this one times the size in force, not the wished
    // size: a wish of 5 is served as 10, so page 3 starts at 2 * 10 = 20.
    QTest::newRow("offered size") << "50" << 2 << Limit(qMakePair(50, 50));
    QTest::newRow("wish below the smallest") << "5" << 3 << Limit(qMakePair(10, 20));
    QTest::newRow("wish between sizes") << "75" << 2 << Limit(qMakePair(100, 100));
    QTest::newRow("wish above every size") << "9999" << 1 << Limit(qMakePair(5000, 0));
}

void tst_TablePager::limitIsTheWindowOfThePageOnScreen()
{
    QFETCH(QString, stored);
    QFETCH(int, page);
    QFETCH(Limit, limit);
    preferences->stored.insert({Key, 2}, stored);
    // Enough items to fill every page tried here, even one of 5000. The last comparison needs
    // that, as it expects the window to end at offset + size - 1, for example 50 + 50 - 1 = 99.
    const auto pager = configured(preferences, 12000);
    pager->setCurrentPage(page);
    QCOMPARE(Limit(pager->getLimit()), limit);
    // The window fetched is the one shown.
    QCOMPARE(pager->getLimit().second, pager->getCurrentIndexMin());
    QCOMPARE(pager->getLimit().second + pager->getLimit().first - 1, pager->getCurrentIndexMax());
}

void tst_TablePager::contractViolationsThrow()
{
    const auto pager = configured(preferences, 120);
    // Gives the text of the error thrown, or a null string if the call returns normally, so a call
    // that wrongly succeeds fails the comparison. An exception of a type not derived from
    // runtime_error passes through.
    const auto message = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const std::runtime_error& error) {
            return QString::fromUtf8(error.what());
        }
        return QString();
    };
    const QString outOfRange = QStringLiteral("tablePager: page out of range");
    QCOMPARE(message([&] { pager->setCurrentPage(0); }), outOfRange);
    // 120 items at 50 per page make three pages, so 4 is the first page number past the end.
    QCOMPARE(message([&] { pager->setCurrentPage(4); }), outOfRange);
    QCOMPARE(message([&] { pager->setBase(1); }), QStringLiteral("base is less than 2"));
    QCOMPARE(message([&] { pager->setMinPageSize(0); }), QStringLiteral("0 or negative minimum page size"));
    QCOMPARE(message([&] { pager->setStepsInPeriod(0); }), QStringLiteral("0 or negative steps in period"));
    // setStepsInPeriod() refuses a step count equal to the base of 10, not just one above it.
    // setBase(), tried further down, lets an equal one stand.
    QCOMPARE(message([&] { pager->setStepsInPeriod(10); }), QStringLiteral("steps ion period greather then base"));
    // The refused calls must leave no trace: page and base are still those from before.
    QCOMPARE(pager->getCurrentPage(), 1);
    QCOMPARE(pager->getBase(), 10);
    // getPageOfItem() counts items from 0, so index 49 is the fiftieth item and the last on page
    // 1.
    QCOMPARE(pager->getPageOfItem(49), 1);
    QCOMPARE(pager->getPageOfItem(50), 2);

    // A smaller base drops a step count above it, and an equal one stays.
    pager->setStepsInPeriod(5);
    pager->setBase(3);
    QCOMPARE(pager->getStepsInPeriod(), 1);
    // The base has to go up before 3 steps are set, since with a base of 3 setStepsInPeriod(3)
    // would throw.
    pager->setBase(10);
    pager->setStepsInPeriod(3);
    pager->setBase(3);
    QCOMPARE(pager->getStepsInPeriod(), 3);
}

void tst_TablePager::proxyShowsOnePage()
{
    QStandardItemModel source;
    // The numbers are padded to three digits, so that sorting them as text gives the order of the
    // numbers. The model takes ownership of each item.
    for (int row = 0; row < 120; ++row)
        source.appendRow(new QStandardItem(QStringLiteral("%1").arg(row, 3, 10, QLatin1Char('0'))));
    TablePagerProxyModel proxy;
    proxy.setSourceModel(&source);
    // Without a pager the proxy leaves every row in.
    QCOMPARE(proxy.rowCount(), 120);

    const auto pager = configured(preferences, 0);
    proxy.setTablePager(pager.get());
    // Connecting the two hands the source's row count to the pager, which was set up with 0 items.
    QCOMPARE(pager->getItemCount(), 120);
    QCOMPARE(proxy.rowCount(), 50);
    pager->setCurrentPage(3);
    QCOMPARE(proxy.rowCount(), 20);
    QCOMPARE(proxy.index(0, 0).data().toString(), QStringLiteral("100"));

    // Sorting sorts the rows of the page, not the table.
    proxy.sort(0, Qt::DescendingOrder);
    // Page 3 holds the rows 100 to 119, so 119 comes to the top. Had the whole table been sorted
    // downwards, page 3 would begin with 019.
    QCOMPARE(proxy.index(0, 0).data().toString(), QStringLiteral("119"));

    // Rows added to the source reach the pager with the next layout change.
    source.appendRow(new QStandardItem(QStringLiteral("120")));
    proxy.sort(0, Qt::AscendingOrder);
    QCOMPARE(pager->getItemCount(), 121);

    // A window from -1 to -1 means no rows, not a missing limit that would let all of them
    // through.
    proxy.changePage(-1, -1);
    QCOMPARE(proxy.rowCount(), 0);
}

QTEST_MAIN(tst_TablePager)
#include "tst_TablePager.moc"
