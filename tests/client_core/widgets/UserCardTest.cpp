// The one user card of the process: how it is filled and placed, that it
// goes with the main window, the hovering icon and the icon delegate.
#include "TestServices.h"

#include "entitymanager/EntityManager.h"
#include "widgets/UserCard.h"
#include "widgets/UserCardDelegate.h"
#include "widgets/UserCardIcon.h"

#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/ManagedCompany.h"
#include "sarvik/db/User.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

using namespace sarvik;
using client::UserCard;
using client::UserCardDelegate;
using client::UserCardIcon;

namespace {

// The name must be the object name of a label somewhere below the card, since the result of
// findChild is used without a check.
QString textOf(const std::shared_ptr<UserCard>& card, const char* name)
{
    return card->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// isVisible is true only if the label and all its parents are shown, so a false answer says
// something about the label only while the card itself is on screen.
bool shown(const std::shared_ptr<UserCard>& card, const char* name)
{
    return card->findChild<QLabel*>(QString::fromLatin1(name))->isVisible();
}

// Searches the application's top-level windows, because the icon test gets no pointer to the card
// the icon opens. A hidden card counts as none, so null means either no card or a hidden one.
UserCard* visibleCard()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* card = qobject_cast<UserCard*>(top); card && card->isVisible())
            return card;
    return nullptr;
}

} // namespace

class UserCardTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fillRules_data();
    void fillRules();
    void oneCardFollowsThePointer();
    void filledFromAUser();
    void hidingWithoutCardDoesNothing();
    void goesWithTheMainWindow();
    void iconShowsTheCardAfterResting();
    void delegateGivesIconsOnlyToUserCells();

private:
    std::shared_ptr<fixtures::TestMainWindow> mainWindow;
};

void UserCardTest::init()
{
    // QtTest calls this before each test and each data row, so every case starts with a new window
    // and new services.
    mainWindow = std::make_shared<fixtures::TestMainWindow>();
    fixtures::installServices(mainWindow);
}

void UserCardTest::cleanup()
{
    // Drops the fixture's own reference last. goesWithTheMainWindow counts on the card being gone
    // as soon as this returns.
    fixtures::removeServices();
    mainWindow.reset(); // drops the card with the window
}

void UserCardTest::fillRules_data()
{
    QTest::addColumn<QStringList>("given"); // access group, department, company
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("companyShown");
    QTest::newRow("all given") << QStringList{"Staff", "Sales", "Acme"} << QStringList{"Staff", "Sales", "Acme"}
                               << true;
    // An empty access group or department is replaced by a bracketed text, while an empty company
    // has no such text and its label is hidden.
    QTest::newRow("none given") << QStringList{"", "", ""}
                                << QStringList{"[No access group]", "[No department]", ""} << false;
}

void UserCardTest::fillRules()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, shown);
    QFETCH(bool, companyShown);
    const auto card = UserCard::showUserCard(7, "Ann Smith", given[0], given[1], given[2]);
    QCOMPARE(textOf(card, "userNameLabel"), QStringLiteral("Ann Smith"));
    QCOMPARE(textOf(card, "accessGroupLabel"), shown[0]);
    QCOMPARE(textOf(card, "depLabel"), shown[1]);
    QCOMPARE(textOf(card, "companyLabel"), shown[2]);
    // The leading :: picks the helper function, which the list fetched above under the same name
    // hides.
    QCOMPARE(::shown(card, "companyLabel"), companyShown);
    QVERIFY(card->isVisible());
}

void UserCardTest::oneCardFollowsThePointer()
{
    QCursor::setPos(400, 300);
    const auto first = UserCard::showUserCard(1, "Ann", "Staff", "Sales", "Acme");
    // The pointer moves between the two calls, so the position checked below can only come from
    // the second one.
    QCursor::setPos(200, 500);
    const auto second = UserCard::showUserCard(2, "Bob", "", "Support", "");
    QCOMPARE(second, first);
    QCOMPARE(textOf(second, "userNameLabel"), QStringLiteral("Bob"));
    QCOMPARE(textOf(second, "depLabel"), QStringLiteral("Support"));
    // The company of the first call must not linger: the same card is refilled, and an empty
    // company hides the label again.
    QVERIFY(!shown(second, "companyLabel"));
    // The card stands 24 pixels right of the pointer and is centred on it vertically: with the
    // pointer at (200, 500) and a height of 129, left is 224 and top is 500 - 64 = 436. The
    // pointer is read back, so the check also holds where the platform puts it elsewhere.
    QCOMPARE(second->geometry().left(), QCursor::pos().x() + 24);
    QCOMPARE(second->geometry().top(), QCursor::pos().y() - second->height() / 2);
    QCOMPARE(second->size(), QSize(288, 129));

    UserCard::hideUserCard();
    QVERIFY(!second->isVisible());
}

void UserCardTest::filledFromAUser()
{
    auto manager = std::make_shared<client::EntityManager>();
    auto user = std::make_shared<db::User>(true, manager, 1);
    user->setDisplayName("Ann Smith");
    auto department = std::make_shared<db::Department>(true, manager, 2);
    department->setName("Sales");
    auto company = std::make_shared<db::ManagedCompany>(true, manager, 3);
    company->setName("Acme");
    manager->add(int(db::EntityType::User), user);
    manager->add(int(db::EntityType::Department), department);
    manager->add(int(db::EntityType::ManagedCompany), company);
    user->setDepartment(department);
    user->setManagedCompany(company);

    // The user was given no access group, and a missing relation must read like the empty string
    // in fillRules.
    const auto card = UserCard::showUserCard(user);
    QCOMPARE(textOf(card, "userNameLabel"), QStringLiteral("Ann Smith"));
    QCOMPARE(textOf(card, "depLabel"), QStringLiteral("Sales"));
    QCOMPARE(textOf(card, "accessGroupLabel"), QStringLiteral("[No access group]"));
    QCOMPARE(textOf(card, "companyLabel"), QStringLiteral("Acme"));

    // A null user leaves the card as it was, so the name from the call before is still there.
    UserCard::showUserCard(std::shared_ptr<db::User>());
    QCOMPARE(textOf(card, "userNameLabel"), QStringLiteral("Ann Smith"));
}

void UserCardTest::hidingWithoutCardDoesNothing()
{
    // init has just made a new window and no card was asked for yet. The call must neither fail
    // nor keep the next card from showing.
    UserCard::hideUserCard();
    const auto card = UserCard::showUserCard(1, "Ann", "", "", "");
    QVERIFY(card->isVisible());
}

void UserCardTest::goesWithTheMainWindow()
{
    // Only a weak pointer is kept, since a shared one would itself keep the card alive. That it
    // has not expired on the next line shows that something else owns the card.
    std::weak_ptr<UserCard> first = UserCard::showUserCard(1, "Ann", "", "", "");
    QVERIFY(!first.expired());
    // Called by hand to end the window in mid-test. The init below sets everything up again, so
    // that QtTest's own cleanup after the test has something to take down.
    cleanup();
    QVERIFY(first.expired());

    init();
    const auto second = UserCard::showUserCard(2, "Bob", "", "", "");
    QCOMPARE(textOf(second, "userNameLabel"), QStringLiteral("Bob"));
    QVERIFY(second != first.lock());
}

void UserCardTest::iconShowsTheCardAfterResting()
{
    UserCardIcon icon(3, "Cid", "Guests", "Lobby", "");
    QCOMPARE(icon.size(), QSize(16, 16));
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);

    // Enter and leave are sent straight to the icon, so the test does not hang on where the real
    // pointer is.
    QCoreApplication::sendEvent(&icon, &enter);
    QTest::qWait(UserCardIcon::hoverDelayMs / 2);
    QCoreApplication::sendEvent(&icon, &leave);
    // By now one and a half delays have passed since the enter event, so a card that leaving had
    // failed to cancel would be visible.
    QTest::qWait(UserCardIcon::hoverDelayMs);
    QVERIFY(!visibleCard());

    QCoreApplication::sendEvent(&icon, &enter);
    // Polls while events are processed, which the hover delay needs to run out. Leaving hides the
    // card at once, so the last check does not wait.
    QTRY_VERIFY(visibleCard());
    QCOMPARE(visibleCard()->findChild<QLabel*>("userNameLabel")->text(), QStringLiteral("Cid"));
    QCOMPARE(visibleCard()->findChild<QLabel*>("depLabel")->text(), QStringLiteral("Lobby"));
    QCoreApplication::sendEvent(&icon, &leave);
    QVERIFY(!visibleCard());
}

void UserCardTest::delegateGivesIconsOnlyToUserCells()
{
    QStandardItemModel model(2, 1);
    // Only row 1 gets a user id under the role, so row 0 stands for a cell without a user.
    model.setData(model.index(1, 0), 5, UserCardDelegate::userCardRole);
    model.setData(model.index(1, 0), "Dee");
    UserCardDelegate delegate;
    QWidget parent;
    QVERIFY(!delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
    QWidget* editor = delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(1, 0));
    QVERIFY(editor);
    QCOMPARE(editor->parentWidget(), &parent);
    // findChild does not consider the editor itself, so the icon has to sit inside a containing
    // widget.
    QVERIFY(editor->findChild<UserCardIcon*>());

    int fetched = 0;
    // Row 1 holds 5 under the role while this function would return 10 for it. The counter shows
    // that the function is asked, and just once for one editor.
    delegate.setFetchUserID([&fetched](QWidget*, const QStyleOptionViewItem&, const QModelIndex& index) {
        ++fetched;
        return index.row() * 10;
    });
    QVERIFY(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(1, 0)));
    QCOMPARE(fetched, 1);
}

QTEST_MAIN(UserCardTest)
#include "UserCardTest.moc"
