// The navigation history and its back/forward control: what the two lists
// keep, what each step hands out, and what the control shows and asks for.
#include "TestComponents.h"

#include "chrome/HistoryNavigationWidget.h"
#include "chrome/NavigationHistory.h"
#include "ui/MenuRegistry.h"
#include "widgets/ClickableLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using sarvik::client::HistoryNavigationWidget;
using sarvik::client::NavigationHistory;
using sarvik::common::PageShortcut;

namespace {

// An empty tag: only its type is used, as the registry's key for the main menu.
struct HistoryMenu
{
};
class ICardListPage : public virtual sarvik::common::IPageBase
{
};
class ILongNamedPage : public virtual sarvik::common::IPageBase
{
};

// A page of any type whose saved state is the text it holds now.
class StatePage : public fixtures::TestPage
{
public:
    // The type is passed in, so one class can stand for a page of any registered interface.
    StatePage(std::type_index type, QString state) : type(type), state(std::move(state)) {}

    std::type_index interfaceType() const override { return type; }
    // Reads the text at the moment of the call. A test can therefore change state afterwards and
    // see whether the history kept a snapshot or asks the page again.
    sarvik::db::SavedPage serialize() override
    {
        sarvik::db::SavedPage page;
        page.setName(state);
        return page;
    }

    std::type_index type;
    QString state;
};

// Without a type the page counts as the fixture's own page type, which is enough where a test
// looks only at the order of entries.
std::shared_ptr<StatePage> page(QString state, std::type_index type = typeid(fixtures::ITestPage))
{
    return std::make_shared<StatePage>(type, std::move(state));
}

QString stateOf(const std::optional<PageShortcut>& entry)
{
    return entry ? entry->savedPage.getName().value_or(QString()) : QStringLiteral("<none>");
}

} // namespace

class NavigationHistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        using sarvik::client::core::MenuRegistry;
        // The control takes the names it shows from the registry, so "Card list" here is the text
        // controlNamesThePageBehindBack expects.
        MenuRegistry::registerMainMenu<HistoryMenu>("History", ":/m/h.png", ":/m/h_d.png");
        MenuRegistry::registerSubMenu<HistoryMenu, ICardListPage>("Card list", ":/p/c.png", ":/p/c_s.png");
        MenuRegistry::registerSubMenu<HistoryMenu, ILongNamedPage>(
            "A page whose name is far too long for the history control", ":/p/l.png", ":/p/l_s.png");
    }

    // The back list keeps the 20 most recent pages; each back step moves
    // one entry to the forward list, so neither ever holds more.
    void keepsTheTwentyMostRecentPages()
    {
        NavigationHistory history;
        // Registers "0" to "20", one page more than fits, so "0" falls out. Going back then yields
        // "20" first and "1" last.
        for (int i = 0; i < 21; ++i)
            history.registerNewNavigation(page(QString::number(i)));
        const auto current = page(QStringLiteral("current"));
        QStringList back;
        // Ends when the back list is empty and the step returns nothing. Each step also puts the
        // current page on the forward list, which is what the second loop counts.
        while (const auto entry = history.popBackNavigation(current))
            back << stateOf(entry);
        QCOMPARE(back.size(), NavigationHistory::MaxHistorySize);
        QCOMPARE(back.first(), QStringLiteral("20"));
        QCOMPARE(back.last(), QStringLiteral("1"));
        int forward = 0;
        while (history.popForwardNavigation(current))
            ++forward;
        QCOMPARE(forward, NavigationHistory::MaxHistorySize);
    }

    // Back from C after A and B: B comes back, C goes forward with the state
    // it had then, A stays behind; forward returns C; a new page then clears
    // the forward list.
    void walksBackAndForward()
    {
        NavigationHistory history;
        QSignalSpy changed(&history, &NavigationHistory::historyChanged);
        // C is never registered: it plays the page on show, which the history learns of only when
        // a step passes it in.
        const auto a = page(QStringLiteral("A")), b = page(QStringLiteral("B")), c = page(QStringLiteral("C"));
        history.registerNewNavigation(a);
        history.registerNewNavigation(b);
        QCOMPARE(changed.count(), 2);

        QCOMPARE(stateOf(history.popBackNavigation(c)), QStringLiteral("B"));
        // Changed after the step has stored C. The forward entry must still read "C", so the state
        // is saved at the step and not when the entry is read.
        c->state = QStringLiteral("C later");
        QCOMPARE(stateOf(history.getForwardPage()), QStringLiteral("C"));
        // Looking at an entry doesn't remove it: A is still there for a later step.
        QCOMPARE(stateOf(history.getLastPage()), QStringLiteral("A"));

        // Now B is the page on show, so it moves to the back list on top of A while C is handed
        // out.
        QCOMPARE(stateOf(history.popForwardNavigation(b)), QStringLiteral("C"));
        QCOMPARE(stateOf(history.getLastPage()), QStringLiteral("B"));
        QVERIFY(!history.hasForwardPage());
        QCOMPARE(changed.count(), 2); // the steps themselves announce nothing

        // Fills the forward list again, so that the registration of D has something to clear.
        QCOMPARE(stateOf(history.popBackNavigation(c)), QStringLiteral("B"));
        QVERIFY(history.hasForwardPage());
        history.registerNewNavigation(page(QStringLiteral("D")));
        QVERIFY(!history.hasForwardPage());
    }

    void emptyPagesAndEmptyListsChangeNothing()
    {
        NavigationHistory history;
        QSignalSpy changed(&history, &NavigationHistory::historyChanged);
        // A null page is ignored: no entry is made and no signal is sent.
        history.registerNewNavigation(nullptr);
        QCOMPARE(changed.count(), 0);
        const auto current = page(QStringLiteral("current"));
        // With nothing to go back to, the current page must not be put on the forward list either.
        // If it were, the forward step after this would hand it out.
        QVERIFY(!history.popBackNavigation(current));
        QVERIFY(!history.popForwardNavigation(current));
        QVERIFY(!history.hasLastPage());
        QVERIFY(!history.hasForwardPage());
    }

    void lastPageArgsFindsTheMostRecentOfItsType()
    {
        NavigationHistory history;
        history.registerNewNavigation(page(QStringLiteral("cards, first"), typeid(ICardListPage)));
        history.registerNewNavigation(page(QStringLiteral("cards, again"), typeid(ICardListPage)));
        history.registerNewNavigation(page(QStringLiteral("other")));
        // The search runs from the newest entry backwards and passes over "other", which has a
        // different type. Of the two card lists it returns the later one.
        QCOMPARE(stateOf(history.getLastPageArgs(typeid(ICardListPage))), QStringLiteral("cards, again"));
        // The type is registered in the menu but was never visited, so there is no entry to
        // return.
        QVERIFY(!history.getLastPageArgs(typeid(ILongNamedPage)));
    }

    // One entry "Card list": the control names it; going back (here by a
    // click on the name) asks for it and leaves only "forward".
    void controlNamesThePageBehindBack()
    {
        const auto history = std::make_shared<NavigationHistory>();
        HistoryNavigationWidget widget(history);
        widget.resize(400, 44);
        widget.show();
        std::vector<PageShortcut> requested;
        connect(&widget, &HistoryNavigationWidget::requestNavigation,
                [&requested](const PageShortcut& entry) { requested.push_back(entry); });
        // Held in a variable for the whole test because the control itself doesn't keep its page
        // alive. The control passes it to the history on each step.
        const auto current = page(QStringLiteral("dashboard"));
        widget.setCurrentPage(current);
        // Registered after the control was built, so the texts below are right only if the control
        // follows the history's changes.
        history->registerNewNavigation(page(QStringLiteral("cards"), typeid(ICardListPage)));

        auto* backTo = widget.findChild<QLabel*>(QStringLiteral("backToLabel"));
        auto* name = widget.findChild<sarvik::common::ClickableLabel*>(QStringLiteral("backToMenuPointLabel"));
        auto* back = widget.findChild<QPushButton*>(QStringLiteral("historyBackButton"));
        auto* forward = widget.findChild<QPushButton*>(QStringLiteral("historyForwardButton"));
        QCOMPARE(backTo->text(), QStringLiteral("Back to"));
        QCOMPARE(name->text(), QStringLiteral("Card list"));
        QVERIFY(back->isEnabled());
        QVERIFY(!forward->isEnabled());
        // A null pixmap would mean that the image could not be loaded, so each button is checked
        // in both its enabled and its disabled look.
        for (QPushButton* button : {back, forward}) {
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
                QVERIFY(!button->icon().pixmap(button->iconSize(), mode).isNull());
        }

        QTest::mouseClick(name, Qt::LeftButton);
        QCOMPARE(requested.size(), std::size_t(1));
        QVERIFY(requested.front().pageType == typeid(ICardListPage));
        QCOMPARE(stateOf(requested.front()), QStringLiteral("cards"));
        // Nothing is left to go back to, so the label drops the "to" and the name is emptied.
        QCOMPARE(backTo->text(), QStringLiteral("Back"));
        QCOMPARE(name->text(), QString());
        QVERIFY(!back->isEnabled());
        QVERIFY(forward->isEnabled());

        // The click on the name stored the dashboard as the forward entry, so that is what comes
        // back. The test never sets a new current page, so the dashboard is also what this step
        // puts on the back list, which enables the back button again.
        QTest::mouseClick(forward, Qt::LeftButton);
        QCOMPARE(requested.size(), std::size_t(2));
        QCOMPARE(stateOf(requested.back()), QStringLiteral("dashboard"));
        QVERIFY(back->isEnabled());
        QVERIFY(!forward->isEnabled());
    }

    void longNameIsElidedWithTheWholeNameAsToolTip()
    {
        const auto history = std::make_shared<NavigationHistory>();
        HistoryNavigationWidget widget(history);
        widget.resize(150, 44);
        widget.show();
        // The text is cut to the width the label really has, so the window must be laid out before
        // the name arrives.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        history->registerNewNavigation(page(QStringLiteral("long"), typeid(ILongNamedPage)));
        auto* name = widget.findChild<QLabel*>(QStringLiteral("backToMenuPointLabel"));
        const QString whole = QStringLiteral("A page whose name is far too long for the history control");
        // The character 0x2026 is the ellipsis. Without it, the rest must be an unchanged
        // beginning of the whole name.
        QVERIFY(name->text().endsWith(QChar(0x2026)));
        QVERIFY(whole.startsWith(name->text().chopped(1)));
        QCOMPARE(name->toolTip(), whole);
    }

    void controlDoesNotKeepThePageAlive()
    {
        HistoryNavigationWidget widget(std::make_shared<NavigationHistory>());
        auto current = page(QStringLiteral("gone soon"));
        widget.setCurrentPage(current);
        QCOMPARE(widget.getCurrentPage(), std::shared_ptr<sarvik::common::IPageBase>(current));
        // Releases the last owner of the page. The shared pointers made for the comparison above
        // are gone once that statement ends, so the control must now report no page.
        current.reset();
        QVERIFY(!widget.getCurrentPage());
    }
};

QTEST_MAIN(NavigationHistoryTest)
#include "tst_NavigationHistory.moc"
