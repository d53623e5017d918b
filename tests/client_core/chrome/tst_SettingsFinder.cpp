// The settings finder: how page names score against typed text, which
// candidates the operator is offered, and what Return, a popup choice and
// the style keywords do, typed and clicked offscreen.
#include "FixedAuthContext.h"

#include "chrome/SettingsFinderWidget.h"
#include "chrome/SettingsFinderModel.h"
#include "chrome/SettingsFinderProxy.h"
#include "ui/MenuRegistry.h"

#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/ui/IPageBase.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QtTest>

using sarvik::client::SettingsFinderModel;
using sarvik::client::SettingsFinderProxy;
using sarvik::client::SettingsFinderWidget;

namespace {

// Empty on purpose: the type itself is the key that ties the sub menus registered below to their
// main menu.
struct FinderMenu
{
};
// Each N makes a type of its own, so typeid tells the six pages apart both when privileges are
// looked up and when a navigation request is checked.
template <int N>
class IFinderPage : public virtual sarvik::common::IPageBase
{
};
using IUsersPage = IFinderPage<0>;
using ILowerUsersPage = IFinderPage<1>;
using IBaPage = IFinderPage<2>;
using ITimeProfilesPage = IFinderPage<3>;
using ISecretPage = IFinderPage<4>;
using IHaegPage = IFinderPage<5>;

// One session for the whole run. initTestCase() writes the privileges into it, and every proxy and
// widget built later is handed the same pointer, so a test that changed them would change the
// tests after it.
std::shared_ptr<FixedAuthContext>& operatorSession()
{
    static auto session = std::make_shared<FixedAuthContext>();
    return session;
}

// The model's row of a title.
QModelIndex rowOf(const QAbstractItemModel& model, const QString& title)
{
    // The comparison counts case, which keeps the pages "Users" and "users" apart.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        if (index.data(SettingsFinderModel::TitleRole).toString() == title)
            return index;
    }
    // An invalid index has no data, and toInt() turns that into 0, the same number as the best
    // score. A score read through this helper therefore means something only for a registered
    // title.
    return {};
}

// The shown titles in row order, so comparing the list checks the filter and the sort together. It
// takes the finder's proxy as well as the model behind the completer's popup.
QStringList candidates(const QAbstractItemModel& proxy)
{
    QStringList titles;
    for (int row = 0; row < proxy.rowCount(); ++row)
        titles << proxy.index(row, 0).data().toString();
    return titles;
}

// The filter that was active before enableCoreDebug(), kept because installing one replaces the
// other. It is null until initTestCase() stores it.
QLoggingCategory::CategoryFilter defaultFilter = nullptr;

// The run environment silences debug messages; the style log lines are some.
void enableCoreDebug(QLoggingCategory* category)
{
    // installFilter() already runs the new filter over the known categories before it returns the
    // old one, so the pointer is still null during those first calls.
    if (defaultFilter)
        defaultFilter(category);
    // This comes after the default filter so that it has the last word. Without it the "[STYLE]"
    // lines would stay silent, and Qt Test fails a test whose announced message never arrives.
    if (qstrcmp(category->categoryName(), "porvane.core") == 0)
        category->setEnabled(QtDebugMsg, true);
}

} // namespace

// Qt Test runs the private slots in order, initTestCase() first, and calls a test once for each
// row of the slot with the same name and _data. The tests share the registered menu and the
// operator's session; models, proxies and widgets are made anew each time.
class SettingsFinderTest : public QObject
{
    Q_OBJECT

private slots:
    // Registers six pages and lets the operator read five of them. The tests build their models
    // and widgets on this menu, so it has to be complete before the first of them runs.
    void initTestCase()
    {
        defaultFilter = QLoggingCategory::installFilter(enableCoreDebug);
        using sarvik::client::core::MenuRegistry;
        MenuRegistry::registerMainMenu<FinderMenu>("Finder", ":/m/f.png", ":/m/f_d.png");
        MenuRegistry::registerSubMenu<FinderMenu, IUsersPage>("Users", ":/p/u.png", ":/p/u_s.png");
        MenuRegistry::registerSubMenu<FinderMenu, ILowerUsersPage>("users", ":/p/u.png", ":/p/u_s.png");
        MenuRegistry::registerSubMenu<FinderMenu, IBaPage>("ba", ":/p/b.png", ":/p/b_s.png");
        MenuRegistry::registerSubMenu<FinderMenu, ITimeProfilesPage>("Time profiles", ":/p/t.png", ":/p/t_s.png");
        MenuRegistry::registerSubMenu<FinderMenu, ISecretPage>("Secret users", ":/p/s.png", ":/p/s_s.png");
        MenuRegistry::registerSubMenu<FinderMenu, IHaegPage>("Haeg", ":/p/h.png", ":/p/h_s.png");
        // Everything but the secret page.
        auto& privileges = operatorSession()->privileges;
        // With the blanket right off, the single grants below decide. "Secret users" gets none,
        // which lets the tests tell a page that scores badly from one that is barred.
        privileges.hasAllPrivileges_ = false;
        for (const auto& page :
             {MenuRegistry::getSubMenuData(typeid(IUsersPage)), MenuRegistry::getSubMenuData(typeid(ILowerUsersPage)),
              MenuRegistry::getSubMenuData(typeid(IBaPage)), MenuRegistry::getSubMenuData(typeid(ITimeProfilesPage)),
              MenuRegistry::getSubMenuData(typeid(IHaegPage))})
            sarvik::common::grantPrivilege(privileges, page.privilege.getKey(),
                                           sarvik::db::AdminPrivilegeAccessLevel::ReadAccess);
    }

    // Scores: 0 is best; leading title characters are skipped free; case
    // counts; fewer than two matched characters never match.
    void scoresTypedTextAgainstPageNames_data()
    {
        // "score" is read from the model and "offered" from the proxy, so a row can expect a good
        // score and still no offer.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("score");
        QTest::addColumn<bool>("offered");
        QTest::newRow("tail of Users") << "sers"
                                       << "Users" << 0 << true;
        // Small u against capital U is the one difference; "sers" matches.
        QTest::newRow("case costs one") << "users"
                                        << "Users" << 1 << true;
        // Only the s is found, since u is not U. One match out of two typed characters is too
        // little for an offer.
        QTest::newRow("one matched character") << "us"
                                               << "Users" << 6 << false;
        // Two neighbours swapped count as one edit, not two; the next row adds one more for the
        // capital.
        QTest::newRow("transposed") << "usres"
                                    << "users" << 1 << true;
        QTest::newRow("transposed, capital") << "usres"
                                             << "Users" << 2 << true;
        // Only the title's leading characters are free. The two surplus typed ones cost 3
        // together, which is still within the limit.
        QTest::newRow("extra leading characters") << "xxusers"
                                                  << "users" << 3 << true;
        // The swap that costs one inside "usres" does not help here, where nothing else matches.
        QTest::newRow("transposition alone") << "ab"
                                             << "ba" << 6 << false;
        // t against T costs one and the swapped "em" another, 2 in all.
        QTest::newRow("typo within the limit") << "tiem"
                                               << "Time profiles" << 2 << true;
        // "Time " is skipped free, the missing o costs one, and the s left over at the end of the
        // title costs nothing.
        QTest::newRow("missing character") << "prfile"
                                           << "Time profiles" << 1 << true;
        QTest::newRow("exact part") << "profile"
                                    << "Time profiles" << 0 << true;
        // A single typed character is enough when it is found, unlike "us" and "ab", where one of
        // two is left unmatched.
        QTest::newRow("one character found") << "b"
                                             << "ba" << 0 << true;
        QTest::newRow("one character missing") << "z"
                                               << "ba" << 1000000 << false;
        // The score of 1, for the capital S, would be good enough for an offer, as with "users"
        // against "Users"; the missing privilege alone keeps the page out.
        QTest::newRow("page the operator may not open") << "secret"
                                                        << "Secret users" << 1 << false;
        // Typed accents fold as the accent table says: a ligature is two letters.
        QTest::newRow("ligature typed") << QStringLiteral("æ") << "Haeg" << 0 << true;
    }

    // Reads the score from the source model, not the proxy, so that pages the proxy filters out
    // can be checked too.
    void scoresTypedTextAgainstPageNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(int, score);
        QFETCH(bool, offered);
        QLineEdit edit;
        SettingsFinderModel model;
        SettingsFinderProxy proxy(operatorSession());
        proxy.setSourceModel(&model);
        proxy.sort(0);
        model.setAndConnectLineEdit(&edit);
        QTest::keyClicks(&edit, typed);
        // Scoring goes on after the keystrokes return. Without this wait the model could still
        // hold the scores of a shorter text.
        model.waitForScores();
        QCOMPARE(rowOf(model, title).data(SettingsFinderModel::ScoreRole).toInt(), score);
        QCOMPARE(candidates(proxy).contains(title), offered);
    }

    // Waits for candidates before clearing the field; otherwise the empty list at the end could
    // merely mean that scoring had not begun.
    void clearedFieldOffersNothing()
    {
        QLineEdit edit;
        SettingsFinderModel model;
        SettingsFinderProxy proxy(operatorSession());
        proxy.setSourceModel(&model);
        model.setAndConnectLineEdit(&edit);
        QTest::keyClicks(&edit, QStringLiteral("users"));
        QTRY_VERIFY(!candidates(proxy).isEmpty());
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTRY_COMPARE(candidates(proxy), QStringList());
    }

    // Keystrokes return before any scores are shown, the scoring running
    // meanwhile; a run of an older text is dropped, and only the last text's
    // scores are ever shown.
    void typingNeitherWaitsNorShowsOlderScores()
    {
        QLineEdit edit;
        SettingsFinderModel model;
        SettingsFinderProxy proxy(operatorSession());
        proxy.setSourceModel(&model);
        proxy.sort(0);
        model.setAndConnectLineEdit(&edit);
        // The pattern length shown at each reset tells which text the scores belong to: 6 is
        // "prfile", 5 would be "prfil" and 10 a full run of x.
        QList<int> shownLengths;
        connect(&model, &QAbstractItemModel::modelReset,
                [&] { shownLengths << model.index(0, 0).data(SettingsFinderModel::PatternLengthRole).toInt(); });
        // Forty keystrokes and four clears leave plenty of outdated scoring work behind before the
        // text that counts is typed.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClicks(&edit, QStringLiteral("xxxxxxxxxx"));
            edit.clear();
        }
        QTest::keyClicks(&edit, QStringLiteral("prfile"));
        // Has to stand before the QTRY below, which runs the event loop and so lets results
        // arrive.
        QCOMPARE(shownLengths, QList<int>());
        QTRY_COMPARE(candidates(proxy), QStringList{QStringLiteral("Time profiles")});
        QCOMPARE(rowOf(model, QStringLiteral("Time profiles")).data(SettingsFinderModel::ScoreRole).toInt(), 1);
        // The count on the next line would also hold for an empty list, 0 being equal to 0, so at
        // least one reset is demanded first.
        QVERIFY(!shownLengths.isEmpty());
        QCOMPARE(shownLengths.count(6), shownLengths.size());
    }

    // Return without touching the popup takes the best candidate and
    // empties the field; with no candidate it asks for nothing.
    void returnTakesTheBestCandidate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("requested");
        QTest::newRow("best match") << "prfiles" << true;
        QTest::newRow("no candidate") << "qqqqqq" << false;
        // The title is typed in full, so only the privilege can hold the page back, and neither
        // users page may step in for it.
        QTest::newRow("only a page the operator may not open") << "Secret users" << false;
    }

    // Return follows the last key without a wait, and the request is checked at once. The widget
    // must therefore settle the scores of the full text and emit within the key press itself.
    void returnTakesTheBestCandidate()
    {
        QFETCH(QString, typed);
        QFETCH(bool, requested);
        SettingsFinderWidget widget(operatorSession());
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        std::vector<std::type_index> navigation;
        connect(&widget, &SettingsFinderWidget::requestNavigation,
                [&navigation](std::type_index page) { navigation.push_back(page); });
        auto* input = widget.findChild<QLineEdit*>(QStringLiteral("settingsFinderInput"));
        input->setFocus();
        QTest::keyClicks(input, typed);
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(int(navigation.size()), requested ? 1 : 0);
        if (requested)
            QVERIFY(navigation.at(0) == typeid(ITimeProfilesPage));
        QCOMPARE(input->text(), QString());
    }

    // A choice from the popup asks for the chosen page, not the best one, and leaves text in the
    // field, where a plain Return empties it.
    void choosingFromThePopupKeepsTheField()
    {
        SettingsFinderWidget widget(operatorSession());
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        std::vector<std::type_index> navigation;
        connect(&widget, &SettingsFinderWidget::requestNavigation,
                [&navigation](std::type_index page) { navigation.push_back(page); });
        auto* input = widget.findChild<QLineEdit*>(QStringLiteral("settingsFinderInput"));
        input->setFocus();
        QTest::keyClicks(input, QStringLiteral("users"));
        QAbstractItemView* popup = input->completer()->popup();
        QTRY_VERIFY(popup->isVisible());
        // "users" scores 0 and "Users" 1, hence the order. "Secret users" contains the text as
        // well but is barred.
        QCOMPARE(candidates(*popup->model()), (QStringList{QStringLiteral("users"), QStringLiteral("Users")}));
        // The first Down reaches "users", the second "Users". Taking the second row shows that the
        // choice counts and not the best score.
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(int(navigation.size()), 1);
        QVERIFY(navigation.at(0) == typeid(IUsersPage));
        QVERIFY(!input->text().isEmpty());
    }

    // Exact keywords restyle the field; anything else leaves the style.
    void keywordsRestyleTheField_data()
    {
        // An empty "style" means the property stays unset, and an empty "logLine" that no message
        // is announced to Qt Test.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("kitty") << "kitty"
                               << "kitty"
                               << "[STYLE] Kitty";
        QTest::newRow("sleepy moon") << "sleepymoon"
                                     << "sleepymoon"
                                     << "[STYLE] Sleepy moon";
        QTest::newRow("normal") << "normal"
                                << "normal" << QString();
        QTest::newRow("capital K") << "Kitty" << QString() << QString();
        QTest::newRow("trailing space") << "kitty " << QString() << QString();
    }

    // The style is read after Return, so the test holds whether typing or Return applies it. No
    // row may navigate, and the field ends up empty in each.
    void keywordsRestyleTheField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, style);
        QFETCH(QString, logLine);
        SettingsFinderWidget widget(operatorSession());
        widget.show();
        std::vector<std::type_index> navigation;
        connect(&widget, &SettingsFinderWidget::requestNavigation,
                [&navigation](std::type_index page) { navigation.push_back(page); });
        auto* input = widget.findChild<QLineEdit*>(QStringLiteral("settingsFinderInput"));
        input->setFocus();
        // Must be announced before the typing that may trigger it.
        if (!logLine.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, logLine.toUtf8().constData());
        QTest::keyClicks(input, typed);
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(input->property("style").toString(), style);
        QCOMPARE(int(navigation.size()), 0);
        QCOMPARE(input->text(), QString());
    }
};

// The macro creates the application object that the widgets need. The moc file after it supplies
// the meta object of a Q_OBJECT class defined in a .cpp.
QTEST_MAIN(SettingsFinderTest)
#include "tst_SettingsFinder.moc"
