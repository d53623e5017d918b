// The hint bar over a page: which hints show, paging, acknowledging for the
// session and for good, and how it sits in its layout.
#include "TestServices.h"

#include "widgets/InfoBar.h"

#include "sarvik/common/ui/IAboutPage.h"
#include "sarvik/common/ui/IAccessMapPage.h"
#include "sarvik/common/ui/IAntiPassbackPage.h"
#include "sarvik/common/ui/IDashboardPage.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/common/ui/ITimeProfilePage.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using sarvik::client::InfoBar;
using sarvik::common::IDashboardPage;
using PreferenceType = sarvik::db::ViewPreferencePreferenceType;

namespace {

// A hint key is the page's type name, an underscore and the sub key, which is empty here.
const QString dashboardKey = QStringLiteral("sarvik::common::IDashboardPage_");

} // namespace

// The tests drive a real InfoBar through its buttons and read it back through its labels. What it
// records goes to two fakes: the main window for the session's acknowledgements and the preference
// cache for the lasting ones.
class InfoBarTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void pagesWithoutHintsGetNoBar();
    void hintsAreChosenByPageAndSubKey();
    void accessPagesHintTheirOwnTexts_data();
    void accessPagesHintTheirOwnTexts();
    void pagingStaysWithinTheHints();
    void arrowsShowIconsAndHaveNames();
    void longHintsWrapInsideANarrowPage();
    void acknowledgingWalksThroughTheHints();
    void notAgainIsKeptForTheOperator();
    void gridLayoutLosesTheBarWhenDone();
    void otherLayoutsAreRefused();

private:
    InfoBar* barOn(QWidget& page);
    // Looks the label up by its object name, so the names in the tests must match those set on the
    // bar's widgets. The result of findChild is used unchecked.
    QString text(InfoBar* bar, const char* label) { return bar->findChild<QLabel*>(label)->text(); }
    // Sends a real mouse click rather than calling a slot, so a disabled button ignores it just as
    // it would for an operator.
    void click(InfoBar* bar, const char* button)
    {
        QTest::mouseClick(bar->findChild<QPushButton*>(button), Qt::LeftButton);
    }

    std::shared_ptr<fixtures::TestMainWindow> mainWindow;
    std::shared_ptr<FakePreferenceCache> preferences;
};

// A new window and cache for each test function and data row, so hints acknowledged in one can't
// be missing in the next.
void InfoBarTest::init()
{
    // The fake window is handed the bar's own key function, and the tests look up its
    // acknowledgements under keys of that form.
    mainWindow = std::make_shared<fixtures::TestMainWindow>(&InfoBar::getInfoBarKey);
    preferences = std::make_shared<FakePreferenceCache>();
}

// Gives the page a vertical layout with some content and asks for a dashboard bar above it. The
// page must not have a layout yet, and the result is null when there is no hint left to show.
InfoBar* InfoBarTest::barOn(QWidget& page)
{
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(new QLabel(QStringLiteral("content")));
    return InfoBar::createFor<IDashboardPage>(preferences, mainWindow, layout, &page);
}

void InfoBarTest::pagesWithoutHintsGetNoBar()
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);

    QVERIFY(!InfoBar::shouldShow(*mainWindow, typeid(sarvik::common::IAboutPage), QString()));
    // The about page has no hints, so no bar is made, and the layout must be left without a stray
    // entry.
    QVERIFY(!InfoBar::createFor<sarvik::common::IAboutPage>(preferences, mainWindow, layout, &page));
    QCOMPARE(layout->count(), 0);

    // Hints dismissed in an earlier session come back through the window.
    for (int index : {0, 1, 2})
        mainWindow->acknowledgeInfo(dashboardKey, index);
    // The dashboard has the hints 0, 1 and 2. With all three acknowledged it counts as a page
    // without hints.
    QVERIFY(!InfoBar::shouldShow(*mainWindow, typeid(IDashboardPage), QString()));
    QVERIFY(!InfoBar::createFor<IDashboardPage>(preferences, mainWindow, layout, &page));
    QVERIFY(!page.findChild<InfoBar*>());
}

void InfoBarTest::hintsAreChosenByPageAndSubKey()
{
    const auto hints = InfoBar::getInfoText(typeid(IDashboardPage), QString());
    QCOMPARE(hints.size(), 3);
    QCOMPARE(hints[0].index, 0);
    // The first dashboard hint is orange and the last one blue; the paging test relies on this
    // difference for its colours and icons.
    QCOMPARE(hints[0].colorOption, InfoBar::Orange);
    QCOMPARE(hints[0].text, QStringLiteral("Welcome! Messages appearing here will help you with getting started."));
    QCOMPARE(hints[2].index, 2);
    QCOMPARE(hints[2].colorOption, InfoBar::Blue);

    // A sub key without its own entry gets the page's.
    const auto other = InfoBar::getInfoText(typeid(IDashboardPage), QStringLiteral("Company"));
    QCOMPARE(other.size(), 3);
    QCOMPARE(other[1].text, hints[1].text);
    // The texts fall back to the page's, but the key keeps the sub key, so it differs from the
    // plain dashboard key.
    QCOMPARE(InfoBar::getInfoBarKey(typeid(IDashboardPage), QStringLiteral("Company")),
             QStringLiteral("sarvik::common::IDashboardPage_Company"));
}

void InfoBarTest::accessPagesHintTheirOwnTexts_data()
{
    // Pages are named by strings here and turned into types in the test body, which keeps the
    // columns to types that QtTest can store.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("subKey");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("access map")
        << "IAccessMapPage"
        << "default"
        << QStringList{"The access map provides an overview of all priviliges in the system.",
                       "After pressing the \"edit\" button, the access map can be edited by right clicking on the "
                       "cells."};
    QTest::newRow("time profiles") << "ITimeProfilePage"
                                   << "default"
                                   << QStringList{"Time profiles define when users can access specific locations.",
                                                  "A privilege consist of a subject, a location and a time profile."};
    QTest::newRow("door profiles") << "IDoorProfilePage"
                                   << "default"
                                   << QStringList{
                                          "Door profiles define the daily operation of the doors.",
                                          "You can specify several timelines for different weekdays and periods."};
    QTest::newRow("anti-passback")
        << "IAntiPassbackPage"
        << "default"
        << QStringList{"Anti-passback is used to prevent the users to pass back their cards, or neglect card reading.",
                       "Anti-passback violations can generate alerts, or the user can be blocked optionally.",
                       "It is also possible to suspend a violating user for a few minutes.",
                       "Users or groups can be marked as exceptions, thus no violation will be reported."};
    // The same page with another sub key that does have an entry of its own: two controller hints
    // instead of the four general ones.
    QTest::newRow("anti-passback controllers")
        << "IAntiPassbackPage"
        << "Controllers"
        << QStringList{"Here you can set up controller-level settings.",
                       "Areas are defined using the readers of the same controller."};
}

// As the pages ask for them, every hint blue and numbered from 1.
void InfoBarTest::accessPagesHintTheirOwnTexts()
{
    QFETCH(QString, page);
    QFETCH(QString, subKey);
    QFETCH(QStringList, texts);
    // std::type_index has no default constructor, so value() below needs an explicit fallback. A
    // page name that isn't in the map gives typeid(void).
    const QMap<QString, std::type_index> pages{{"IAccessMapPage", typeid(sarvik::common::IAccessMapPage)},
                                               {"ITimeProfilePage", typeid(sarvik::common::ITimeProfilePage)},
                                               {"IDoorProfilePage", typeid(sarvik::common::IDoorProfilePage)},
                                               {"IAntiPassbackPage", typeid(sarvik::common::IAntiPassbackPage)}};
    QStringList shown;
    // These pages number their hints from 1, unlike the dashboard, which starts at 0.
    int index = 1;
    for (const auto& hint : InfoBar::getInfoText(pages.value(page, typeid(void)), subKey)) {
        QCOMPARE(hint.index, index++);
        QCOMPARE(hint.colorOption, InfoBar::Blue);
        shown << hint.text;
    }
    // Also catches an empty result, for which the loop above would check nothing.
    QCOMPARE(shown, texts);
}

void InfoBarTest::pagingStaysWithinTheHints()
{
    QWidget page;
    InfoBar* bar = barOn(page);
    QVERIFY(bar);
    // The bar goes in above the content that was already in the layout.
    QCOMPARE(qobject_cast<QVBoxLayout*>(page.layout())->indexOf(bar), 0);
    auto* previous = bar->findChild<QPushButton*>("previousButton");
    auto* next = bar->findChild<QPushButton*>("nextButton");
    QCOMPARE(text(bar, "navigationLabel"), QStringLiteral("1/3"));
    QCOMPARE(bar->property("colorOption").toString(), QStringLiteral("orange"));
    // Kept as an image because QPixmap has no equality comparison; it is compared with the blue
    // hint's icon further down.
    const QImage warning = bar->findChild<QLabel*>("iconLabel")->pixmap(Qt::ReturnByValue).toImage();
    QVERIFY(!warning.isNull());
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());

    click(bar, "nextButton");
    click(bar, "nextButton");
    QCOMPARE(text(bar, "navigationLabel"), QStringLiteral("3/3"));
    QCOMPARE(text(bar, "contentLabel"), QStringLiteral("You can customize your dashboard using the button above."));
    // The buttons carry the colour as well as the bar, so they have to follow each change of hint.
    QCOMPARE(bar->findChild<QPushButton*>("nextButton")->property("colorOption").toString(), QStringLiteral("blue"));
    const QImage info = bar->findChild<QLabel*>("iconLabel")->pixmap(Qt::ReturnByValue).toImage();
    QVERIFY(!info.isNull());
    QVERIFY(info != warning);
    // At the last hint the way forward is closed and the way back open, the reverse of the start.
    QVERIFY(!next->isEnabled());
    QVERIFY(previous->isEnabled());
    // A click on the disabled button must neither wrap round to the first hint nor run past the
    // end.
    click(bar, "nextButton");
    QCOMPARE(text(bar, "navigationLabel"), QStringLiteral("3/3"));
}

void InfoBarTest::arrowsShowIconsAndHaveNames()
{
    QWidget page;
    InfoBar* bar = barOn(page);
    for (const auto& [name, accessible] :
         {std::pair{"previousButton", "Previous hint"}, std::pair{"nextButton", "Next hint"}}) {
        auto* button = bar->findChild<QPushButton*>(name);
        // The arrows have no text, so the accessible name and the tool tip are what tells them
        // apart in words. The button name is passed along to show which one failed.
        QVERIFY2(button->text().isEmpty(), name);
        // An icon that could not be loaded would give a null pixmap here.
        QVERIFY2(!button->icon().pixmap(16, 16).isNull(), name);
        QCOMPARE(button->accessibleName(), QString::fromLatin1(accessible));
        QCOMPARE(button->toolTip(), QString::fromLatin1(accessible));
    }
}

// The buttons keep their whole text however long the hint is.
void InfoBarTest::longHintsWrapInsideANarrowPage()
{
    QWidget page;
    InfoBar* bar = barOn(page);
    // The fixed size keeps the long hint from widening the page, so the text has to wrap instead
    // of pushing the buttons out.
    page.setFixedSize(600, 200);
    page.show();
    // Positions and sizes are read below, and the layout has settled them only once the window is
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(text(bar, "contentLabel"),
             QStringLiteral("Welcome! Messages appearing here will help you with getting started."));
    for (const char* name : {"acknowledgedButton", "notAgainButton"}) {
        auto* button = bar->findChild<QPushButton*>(name);
        // Mapped to page coordinates, since a widget's own position is relative to its direct
        // parent.
        const QRect shown(button->mapTo(&page, QPoint()), button->size());
        QVERIFY2(page.rect().contains(shown), name);
        // At less than the size hint's width the button's text could be cut off, even with the
        // button itself inside the page.
        QVERIFY2(button->width() >= button->sizeHint().width(), name);
    }
}

void InfoBarTest::acknowledgingWalksThroughTheHints()
{
    QWidget page;
    InfoBar* bar = barOn(page);
    // Shown so that the check for a hidden bar at the end means something: on a page never shown,
    // isVisible would be false anyway.
    page.show();
    QSignalSpy dismissed(bar, &InfoBar::dismissed);

    click(bar, "acknowledgedButton");
    // The acknowledged hint leaves the list and the next one takes its place, so "1/3" becomes
    // "1/2" and not "2/3".
    QCOMPARE(text(bar, "navigationLabel"), QStringLiteral("1/2"));
    QCOMPARE(bar->property("colorOption").toString(), QStringLiteral("blue"));
    QCOMPARE(mainWindow->acknowledged.value(dashboardKey), QList<int>{0});

    click(bar, "acknowledgedButton");
    click(bar, "acknowledgedButton");
    // Sent once, after the last hint, and not for each hint acknowledged.
    QCOMPARE(dismissed.count(), 1);
    // The bar is still read after the click that finished it, so it must not be deleted within
    // that click.
    QVERIFY(!bar->isVisible());
    QCOMPARE(mainWindow->acknowledged.value(dashboardKey), (QList<int>{0, 1, 2}));
    // Plain acknowledging lasts for the session and must leave the stored preferences untouched.
    QVERIFY(preferences->stored.isEmpty());
    QVERIFY(!InfoBar::shouldShow(*mainWindow, typeid(IDashboardPage), QString()));
}

void InfoBarTest::notAgainIsKeptForTheOperator()
{
    // With hint 0 gone, the bar opens on hint 1. The stored value can then show that hint indexes
    // are kept, not positions in the bar.
    mainWindow->acknowledgeInfo(dashboardKey, 0);
    QWidget page;
    InfoBar* bar = barOn(page);
    QCOMPARE(text(bar, "navigationLabel"), QStringLiteral("1/2"));

    click(bar, "notAgainButton");
    QCOMPARE(preferences->viewPreference(dashboardKey, PreferenceType::InfoBar), QStringLiteral("1"));
    click(bar, "notAgainButton");
    // Indexes are collected in one comma-separated value. Hint 0 is not in it, because it was
    // acknowledged without "not again".
    QCOMPARE(preferences->viewPreference(dashboardKey, PreferenceType::InfoBar), QStringLiteral("1,2"));
    // "Not again" also acknowledges the hint for the running session, so both records have to be
    // made.
    QCOMPARE(mainWindow->acknowledged.value(dashboardKey), (QList<int>{0, 1, 2}));
}

void InfoBarTest::gridLayoutLosesTheBarWhenDone()
{
    // Leaves hint 2 alone, so that a single click finishes the bar.
    mainWindow->acknowledgeInfo(dashboardKey, 0);
    mainWindow->acknowledgeInfo(dashboardKey, 1);
    QWidget page;
    auto* grid = new QGridLayout(&page);

    // For a grid the call returns null even though a bar is made at row 2, column 1, so the bar is
    // looked up among the page's children.
    QVERIFY(!InfoBar::createFor<IDashboardPage>(preferences, mainWindow, grid, &page, QString(), 2, 1));
    auto* bar = page.findChild<InfoBar*>();
    QVERIFY(bar);
    QCOMPARE(grid->itemAtPosition(2, 1)->widget(), bar);

    click(bar, "acknowledgedButton");
    // The cell must be empty right after the click; hiding the bar alone would leave its item in
    // the grid.
    QVERIFY(!grid->itemAtPosition(2, 1));
    QCOMPARE(grid->indexOf(bar), -1);
}

void InfoBarTest::otherLayoutsAreRefused()
{
    QWidget page;
    // A horizontal layout is neither of the two kinds used above, the vertical box and the grid.
    // It is answered with an exception, not with a null pointer, which already stands for other
    // outcomes.
    auto* row = new QHBoxLayout(&page);
    QVERIFY_EXCEPTION_THROWN(InfoBar::createFor<IDashboardPage>(preferences, mainWindow, row, &page),
                             std::runtime_error);
}

QTEST_MAIN(InfoBarTest)
#include "tst_InfoBar.moc"
