// The one user card of the process: how it is filled and placed, its photo
// (always the shown user's), that it goes with the main window, the
// hovering icon and the icon delegate.
#include "TestServices.h"

#include "entitymanager/EntityManager.h"
#include "models/CustomRoles.h"
#include "widgets/ImageLabel.h"
#include "widgets/UserCard.h"
#include "widgets/UserCardDelegate.h"
#include "widgets/UserCardIcon.h"

#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/ManagedCompany.h"
#include "sarvik/db/User.h"

#include <QBuffer>
#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

using namespace sarvik;
using client::ImageLabel;
using client::UserCard;
using client::UserCardDelegate;
using client::UserCardIcon;
using fixtures::FakeUploadFileService;

namespace {

// The helpers below take a card by pointer or shared pointer.
const UserCard* cardOf(const std::shared_ptr<UserCard>& card)
{
    return card.get();
}

// The raw pointer form serves the card that visibleCard finds, since that one comes without a
// shared pointer.
const UserCard* cardOf(const UserCard* card)
{
    return card;
}

// Encodes a 20 by 20 picture of one colour in memory, so a card has to decode real image bytes.
// JPEG is lossy: the colour read back can differ slightly from the one given, which is why shows
// compares with a tolerance.
QByteArray jpeg(const QColor& color)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device that is open for writing; the buffer then writes straight into
    // bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

template <typename Card>
QImage photoOf(const Card& card)
{
    // The label is looked up by object name, so renaming photoLabel in the card breaks every photo
    // check here.
    const UserCard* shown = cardOf(card);
    return shown->findChild<ImageLabel*>(QStringLiteral("photoLabel"))->getImage().toImage();
}

// The photo's colour, near enough for a JPEG.
template <typename Card>
bool shows(const Card& card, const QColor& color)
{
    const QImage photo = photoOf(card);
    // No picture yet counts as no match, so a QTRY_VERIFY around this can keep polling while the
    // photo is still being fetched.
    if (photo.isNull())
        return false;
    const QColor shown = photo.pixelColor(photo.width() / 2, photo.height() / 2);
    // Each channel may be off by at most 29. For Qt::red (255, 0, 0) a centre pixel of (254, 0, 0)
    // passes, while a blue photo misses by 255 in the red channel.
    return qAbs(shown.red() - color.red()) < 30 && qAbs(shown.green() - color.green()) < 30
        && qAbs(shown.blue() - color.blue()) < 30;
}

// Unlike shows, this is an exact comparison of size and pixels. Both pictures are brought to one
// format first, because QImage treats images of different formats as unequal.
template <typename Card>
bool showsBlank(const Card& card)
{
    const QImage blank = QImage(QStringLiteral(":/images/blank_user.png")).convertToFormat(QImage::Format_ARGB32);
    // A resource that did not load gives a null image, which would equal the null image of an
    // empty label; the first condition keeps that from counting as a match.
    return !blank.isNull() && photoOf(card).convertToFormat(QImage::Format_ARGB32) == blank;
}

template <typename Card>
QString textOf(const Card& card, const char* name)
{
    const UserCard* shown = cardOf(card);
    return shown->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// isVisible is true only if the label and all its parents are visible, so a true answer also needs
// the card itself to be on screen.
template <typename Card>
bool isShown(const Card& card, const char* name)
{
    const UserCard* filled = cardOf(card);
    return filled->findChild<QLabel*>(QString::fromLatin1(name))->isVisible();
}

// Searches the top level windows, because a card shown through an icon is never handed to the
// test. Gives null when there is no card and also when the card exists but is hidden.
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
    // Qt Test runs init before and cleanup after each test function, and around each row of a
    // data-driven one. Some tests also call them by hand to rebuild everything halfway.
    void init();
    void cleanup();
    void fillRules_data();
    void fillRules();
    void oneCardFollowsThePointer();
    void filledFromAUser();
    void hidingWithoutCardDoesNothing();
    void goesWithTheMainWindow();
    void noCardWithoutServices();
    void photoFollowsTheUser();
    void lateEarlierPhotoIsDropped();
    void missingOrFailedPhotoShowsBlank_data();
    void missingOrFailedPhotoShowsBlank();
    void iconShowsTheCardAfterResting();
    void delegateGivesIconsOnlyToUserCells();
    void delegateIconShowsTheRowsUser();

private:
    std::shared_ptr<fixtures::TestMainWindow> mainWindow;
    // The fake is handed to the card and kept here as well, so a test can set photos, hold or fail
    // requests and read the calls made.
    std::shared_ptr<FakeUploadFileService> files;
};

void UserCardTest::init()
{
    mainWindow = std::make_shared<fixtures::TestMainWindow>();
    fixtures::installServices(mainWindow);
    // The task service comes from the injector, so installServices has to run before this.
    files = std::make_shared<FakeUploadFileService>(
        client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>());
    fixtures::Given<common::IUploadFileService>::instance = files;
    // Comes last because it passes on the task service, the fake and the window made above. Given
    // holds the same fake, so calls made through either end up in one log.
    UserCard::setServices({fixtures::Given<qorb::common::AsyncTaskService>::instance, files, mainWindow->widget()});
}

void UserCardTest::cleanup()
{
    // Has to come before the services are removed, so that a photo request held at the gate can
    // end first. One permit is released for each held user: one for heldUsers {1}, zero for an
    // empty set.
    files->photoGate.release(files->heldUsers.size()); // nothing stays blocked
    fixtures::removeServices();
    mainWindow.reset(); // drops the card with the window
    files.reset();
}

void UserCardTest::fillRules_data()
{
    QTest::addColumn<QStringList>("given"); // access group, department, company
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("companyShown");
    QTest::newRow("all given") << QStringList{"Staff", "Sales", "Acme"} << QStringList{"Staff", "Sales", "Acme"}
                               << true;
    // Empty texts are treated in two ways: access group and department fall back to a bracketed
    // placeholder, while an empty company stays empty and its label is hidden.
    QTest::newRow("none given") << QStringList{"", "", ""} << QStringList{"[No access group]", "[No department]", ""}
                                << false;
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
    QCOMPARE(isShown(card, "companyLabel"), companyShown);
    QVERIFY(card->isVisible());
}

void UserCardTest::oneCardFollowsThePointer()
{
    QCursor::setPos(400, 300);
    const auto first = UserCard::showUserCard(1, "Ann", "Staff", "Sales", "Acme");
    QCursor::setPos(200, 500);
    const auto second = UserCard::showUserCard(2, "Bob", "", "Support", "");
    // The same object is filled again, so Ann's texts must all give way; her company label has to
    // disappear because Bob has no company.
    QCOMPARE(second, first);
    QCOMPARE(textOf(second, "userNameLabel"), QStringLiteral("Bob"));
    QCOMPARE(textOf(second, "depLabel"), QStringLiteral("Support"));
    QVERIFY(!isShown(second, "companyLabel"));
    // With the pointer at (200, 500) the left edge is 200 + 24 = 224 and the top is 500 - 129 / 2
    // = 500 - 64 = 436: the card stands to the right of the pointer, centred on its height.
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
    // Only the access group is left unset, which is why the card shows the placeholder for it.
    user->setDepartment(department);
    user->setManagedCompany(company);

    const auto card = UserCard::showUserCard(user);
    QCOMPARE(textOf(card, "userNameLabel"), QStringLiteral("Ann Smith"));
    QCOMPARE(textOf(card, "depLabel"), QStringLiteral("Sales"));
    QCOMPARE(textOf(card, "accessGroupLabel"), QStringLiteral("[No access group]"));
    QCOMPARE(textOf(card, "companyLabel"), QStringLiteral("Acme"));

    // A null user leaves the card as it was: card still points to the same object, and Ann's name
    // is still on it.
    UserCard::showUserCard(std::shared_ptr<db::User>());
    QCOMPARE(textOf(card, "userNameLabel"), QStringLiteral("Ann Smith"));
}

void UserCardTest::hidingWithoutCardDoesNothing()
{
    // No card has been made since init, so this call meets the empty state; showing a card
    // afterwards proves that the call left nothing behind that prevents it.
    UserCard::hideUserCard();
    const auto card = UserCard::showUserCard(1, "Ann", "", "", "");
    QVERIFY(card->isVisible());
}

void UserCardTest::goesWithTheMainWindow()
{
    // A weak pointer is needed here: a shared one would keep the card alive by itself and the
    // expiry check after cleanup could not hold.
    std::weak_ptr<UserCard> first = UserCard::showUserCard(1, "Ann", "", "", "");
    QVERIFY(!first.expired());
    // Called by hand to destroy the main window in mid-test. init has to follow, because Qt Test
    // calls cleanup once more at the end and that uses files.
    cleanup();
    QVERIFY(first.expired());

    init();
    const auto second = UserCard::showUserCard(2, "Bob", "", "", "");
    QCOMPARE(textOf(second, "userNameLabel"), QStringLiteral("Bob"));
    QVERIFY(second != first.lock());
}

void UserCardTest::noCardWithoutServices()
{
    UserCard::setServices({});
    QVERIFY(!UserCard::showUserCard(1, "Ann", "", "", ""));
    QVERIFY(!visibleCard());

    // Services the program let go of count as none.
    init();
    // This time setServices is not called with an empty set; the owners just let go. mainWindow
    // still lives, so the refusal comes from the lost services and not from a lost window.
    fixtures::removeServices();
    files.reset();
    QVERIFY(!UserCard::showUserCard(2, "Bob", "", "", ""));
    QVERIFY(!visibleCard());
    // cleanup uses files, which was reset above, so the fixture must be whole again before the
    // test returns.
    init();
}

void UserCardTest::photoFollowsTheUser()
{
    files->userImages.insert(1, jpeg(Qt::red));
    files->userImages.insert(2, jpeg(Qt::blue));
    const auto card = UserCard::showUserCard(1, "Ann", "", "", "");
    QVERIFY(card->findChild<QWidget*>("imageContainer")->isVisible());
    // The photo arrives asynchronously, so the colour is polled for instead of being checked once.
    QTRY_VERIFY(shows(card, Qt::red));

    UserCard::showUserCard(2, "Bob", "", "", "");
    QTRY_VERIFY(shows(card, Qt::blue));

    // Id 0 starts no request: the blank picture is there at once, without polling, and the log
    // still holds just the two calls for ids 1 and 2.
    UserCard::showUserCard(0, "Cid", "", "", "");
    QVERIFY(showsBlank(card));
    QCOMPARE(files->takeCalls(), (QStringList{"GetUserImage", "GetUserImage"}));
}

void UserCardTest::lateEarlierPhotoIsDropped()
{
    files->userImages.insert(1, jpeg(Qt::red));
    files->userImages.insert(2, jpeg(Qt::blue));
    // Holds the answer for user 1 at photoGate, which fixes the order: Ann is asked for, Bob is
    // asked for, Bob's photo comes, Ann's comes last.
    files->heldUsers.insert(1);
    const auto card = UserCard::showUserCard(1, "Ann", "", "", "");
    QTRY_COMPARE(files->seenCalls().size(), 1); // Ann's photo is on its way
    UserCard::showUserCard(2, "Bob", "", "", "");
    QTRY_VERIFY(shows(card, Qt::blue));

    files->photoGate.release();
    QTest::qWait(200); // time for Ann's photo to arrive late
    // A card that took every photo as it came would have turned red by now; the answer has to be
    // matched with the user shown.
    QVERIFY(shows(card, Qt::blue));
    QCOMPARE(textOf(card, "userNameLabel"), QStringLiteral("Bob"));
    // Both requests were made, so Ann's photo was dropped on arrival and not left unasked.
    // seenCalls above did not empty the log.
    QCOMPARE(files->takeCalls(), (QStringList{"GetUserImage", "GetUserImage"}));
}

void UserCardTest::missingOrFailedPhotoShowsBlank_data()
{
    QTest::addColumn<QByteArray>("photo");
    QTest::addColumn<bool>("fails");
    QTest::newRow("no photo") << QByteArray() << false;
    QTest::newRow("not a picture") << QByteArray("GIF89a") << false;
    // The photo itself is a valid red one, so a failure that went unnoticed would show up as red
    // instead of blank.
    QTest::newRow("service fails") << jpeg(Qt::red) << true;
}

void UserCardTest::missingOrFailedPhotoShowsBlank()
{
    QFETCH(QByteArray, photo);
    QFETCH(bool, fails);
    files->userImages.insert(4, photo);
    if (fails)
        files->failing << QStringLiteral("GetUserImage");
    const auto card = UserCard::showUserCard(4, "Dee", "", "", "");
    // Waiting for the request first makes sure that the blank picture is not checked before the
    // service was even asked.
    QTRY_COMPARE(files->seenCalls(), QStringList{"GetUserImage"});
    QTRY_VERIFY(showsBlank(card));
}

void UserCardTest::iconShowsTheCardAfterResting()
{
    UserCardIcon icon(3, "Cid", "Guests", "Lobby", "");
    QCOMPARE(icon.size(), QSize(16, 16));
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);

    QCoreApplication::sendEvent(&icon, &enter);
    // Leaving after half the delay must cancel the card. The full delay waited afterwards is long
    // enough for a card that was not cancelled to appear.
    QTest::qWait(UserCardIcon::hoverDelayMs / 2);
    QCoreApplication::sendEvent(&icon, &leave);
    QTest::qWait(UserCardIcon::hoverDelayMs);
    QVERIFY(!visibleCard());

    QCoreApplication::sendEvent(&icon, &enter);
    QTRY_VERIFY(visibleCard());
    QCOMPARE(visibleCard()->findChild<QLabel*>("userNameLabel")->text(), QStringLiteral("Cid"));
    QCOMPARE(visibleCard()->findChild<QLabel*>("depLabel")->text(), QStringLiteral("Lobby"));
    QCoreApplication::sendEvent(&icon, &leave);
    // Showing waits for the delay, but hiding does not: the card must be gone as soon as the leave
    // event was handled.
    QVERIFY(!visibleCard());
}

void UserCardTest::delegateGivesIconsOnlyToUserCells()
{
    QStandardItemModel model(2, 1);
    // Only row 1 gets a user id; row 0 stands for a cell without a user and must get no editor.
    model.setData(model.index(1, 0), 5, UserCardDelegate::userCardRole);
    model.setData(model.index(1, 0), "Dee");
    UserCardDelegate delegate;
    QWidget parent;
    QVERIFY(!delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
    QWidget* editor = delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(1, 0));
    QVERIFY(editor);
    // The parent passed in owns the editor and deletes it with itself, so the test deletes
    // nothing.
    QCOMPARE(editor->parentWidget(), &parent);
    QVERIFY(editor->findChild<UserCardIcon*>());

    int fetched = 0;
    // Gives id 10 for row 1, where the model holds 5. An editor appears with either id, so it is
    // the count that shows the function was asked, and asked once.
    delegate.setFetchUserID([&fetched](QWidget*, const QStyleOptionViewItem&, const QModelIndex& index) {
        ++fetched;
        return index.row() * 10;
    });
    QVERIFY(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(1, 0)));
    QCOMPARE(fetched, 1);
}

void UserCardTest::delegateIconShowsTheRowsUser()
{
    QStandardItemModel model(1, 1);
    const QModelIndex cell = model.index(0, 0);
    model.setData(cell, 5, UserCardDelegate::userCardRole);
    // The cell's text and the name for the card differ on purpose: the card must show "Dee Lane"
    // from the name role, not the longer display text.
    model.setData(cell, "Dee Lane (visitor)");
    model.setData(cell, "Dee Lane", client::UserCardNameRole);
    model.setData(cell, "Guests", client::UserCardAccessGroupRole);
    model.setData(cell, "Lobby", client::UserCardDepartmentRole);
    model.setData(cell, "Acme", client::UserCardCompanyRole);
    // Only user 5 has a photo, so green on the card shows that the id stored in the cell reached
    // the photo request.
    files->userImages.insert(5, jpeg(Qt::green));
    UserCardDelegate delegate;
    QWidget parent;
    auto* icon = delegate.createEditor(&parent, QStyleOptionViewItem(), cell)->findChild<UserCardIcon*>();
    QVERIFY(icon);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(icon, &enter);
    QTRY_VERIFY(visibleCard());
    UserCard* card = visibleCard();
    QCOMPARE(textOf(card, "userNameLabel"), QStringLiteral("Dee Lane"));
    QCOMPARE(textOf(card, "accessGroupLabel"), QStringLiteral("Guests"));
    QCOMPARE(textOf(card, "depLabel"), QStringLiteral("Lobby"));
    QCOMPARE(textOf(card, "companyLabel"), QStringLiteral("Acme"));
    QTRY_VERIFY(shows(card, Qt::green));
    QCOMPARE(files->takeCalls().first(), QStringLiteral("GetUserImage"));
}

// Creates the QApplication that widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(UserCardTest)
#include "tst_UserCard.moc"
