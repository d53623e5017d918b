// The user dialog's card and fingerprint panel as the operator meets it:
// cards and fingers read at the desk reader, typed or handed over as the
// reader hands them, and stored with the user.
#include "AddUserDialogFixture.h"
#include "ProgramHarness.h"

#include "injection/InjectorHelper.h"
#include "users/AddUserDialogVexa.h"

#include "helpers/CardHelper.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/common/IGetCardService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISerialPortService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/dto/FingerprintData.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/FingerprintTemplate.h"
#include "sarvik/db/User.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QtTest>

#include <algorithm>

using namespace sarvik;
using namespace ProgramHarness;
using namespace adduserdialog;

namespace {

// The dialog with a card reader that holds a typed number until it is added.
class TypedCardDialog : public client::AddUserDialogVexa
{
public:
    using AddUserDialogVexa::AddUserDialogVexa;
    bool typed = true;
    int addsStarted = 0;

protected:
    bool hasPendingCardNumber() override { return typed; }
    void addPendingCardNumber() override
    {
        ++addsStarted;
        typed = false;
    }
};

} // namespace

class tst_AddUserDialogCards : public QObject, public AddUserDialogFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { start(); }
    void cleanupTestCase() { stop(); }
    void init() { begin(); }
    void cleanup() { end(); }

    void cardsTakenAndGivenBack();
    void aCardTakenFromAnotherOwnerAndPutBackStaysHis();
    void fingerprintsFollowTheReader();
    void aFingerOnTheDeskReaderIsSavedWithTheUserOnce();
    void aTemporaryCardIsRecycledOnceTheUserIsSaved();
    void aTypedCardNumberIsAddedBeforeTheSave_data();
    void aTypedCardNumberIsAddedBeforeTheSave();
    void aCardReadInTheDialogIsSavedWithTheUser_data();
    void aCardReadInTheDialogIsSavedWithTheUser();
    void theCardPanelTakesClicksAndTyping();
};

// The card reader's slots, called as the reader calls them.
void tst_AddUserDialogCards::cardsTakenAndGivenBack()
{
    const int dan = storeUser(QStringLiteral("Dan"));
    const auto kept = storeCard(QStringLiteral("7001"), dan);
    const auto dropped = storeCard(QStringLiteral("7002"), dan);
    auto dialog = openDialog(Editor, dan);
    QVERIFY(dialog);
    auto* table = childOf<QTableView>(*dialog, "tableView");
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 2, Patience);
    QCOMPARE(dialog->getCardList().size(), 2);

    // A number already in the list is refused, even on another card.
    auto twin = std::make_shared<db::Card>();
    twin->setNumber(QStringLiteral("7001"));
    dialog->onCardSelected(twin);
    QCOMPARE(childOf<QLabel>(*dialog, "validationLabel")->text(),
             QStringLiteral("The card is already assigned to the current user."));
    QCOMPARE(dialog->getCardList().size(), 2);

    auto fresh = std::make_shared<db::Card>();
    fresh->setNumber(QStringLiteral("7003"));
    dialog->onCardSelected(fresh);
    QCOMPARE(dialog->getCardList().size(), 3);
    QCOMPARE(table->model()->rowCount(), 3);

    // Removing the selected rows takes them out of the table as well.
    table->selectionModel()->clear();
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (table->model()->index(row, 0).data().toString().contains(QStringLiteral("7002")))
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    dialog->onRemoveCard();
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(dialog->getCardList().size(), 2);

    // A card of the user taken out and read again stays his.
    const auto list = dialog->getCardList();
    const auto again = *std::find_if(list.cbegin(), list.cend(),
                                     [](const auto& card) { return card->getNumber() == QLatin1String("7001"); });
    dialog->onCardDeselected(again);
    QCOMPARE(dialog->getCardList().size(), 1);
    dialog->onCardSelected(again);
    QCOMPARE(dialog->getCardList().size(), 2);
    QVERIFY(save(*dialog));

    QTRY_COMPARE_WITH_TIMEOUT(storedIds(db::HandleType::CardUserRelation_CardsHandle, dan).size(), 2, Patience);
    QList<int> owned = storedIds(db::HandleType::CardUserRelation_CardsHandle, dan);
    QVERIFY(owned.contains(kept->getId()));
    QVERIFY(!owned.contains(dropped->getId()));
    // The dropped card is not deleted, only taken from its owner.
    const auto cards = screens.stored<db::Card>();
    QVERIFY(
        std::any_of(cards.cbegin(), cards.cend(), [&](const auto& card) { return card->getId() == dropped->getId(); }));
    const auto added = std::find_if(cards.cbegin(), cards.cend(),
                                    [](const auto& card) { return card->getNumber() == QLatin1String("7003"); });
    QVERIFY(added != cards.cend());
    QVERIFY(owned.contains((*added)->getId()));
    QVERIFY((*added)->getValidTo().isNull());
}

void tst_AddUserDialogCards::aCardTakenFromAnotherOwnerAndPutBackStaysHis()
{
    const int gil = storeUser(QStringLiteral("Gil"));
    const int hal = storeUser(QStringLiteral("Hal"));
    const auto halsCard = storeCard(QStringLiteral("8001"), hal);
    auto dialog = openDialog(Editor, gil);
    QVERIFY(dialog);
    const auto cards = facade<common::IUsersAPIService>();
    // The card as the reader would bring it: loaded with its owner.
    const auto held = resultOf(cards->getDataForEditUserDialog(
        hal, client::InjectorHelper::getInstance()->get<client::core::IAuthContext>()->getCallerContext()));
    QVERIFY(held);
    const auto card = held->get<db::Card>(halsCard->getId());
    QVERIFY(card);
    answer = QMessageBox::Ok;
    dialog->onCardSelected(card);
    QCOMPARE(dialog->getCardList().size(), 1);
    dialog->onCardDeselected(card);
    QVERIFY(dialog->getCardList().isEmpty());
    QVERIFY(save(*dialog));
    QTest::qWait(100);
    QCOMPARE(storedIds(db::HandleType::CardUserRelation_CardsHandle, hal), QList<int>{halsCard->getId()});
    QVERIFY(storedIds(db::HandleType::CardUserRelation_CardsHandle, gil).isEmpty());
    const auto stored = screens.stored<db::Card>();
    QVERIFY(std::any_of(stored.cbegin(), stored.cend(),
                        [&](const auto& each) { return each->getId() == halsCard->getId(); }));
}

void tst_AddUserDialogCards::fingerprintsFollowTheReader()
{
    const int ivy = storeUser(QStringLiteral("Ivy"));
    auto dialog = openDialog(Editor, ivy);
    QVERIFY(dialog);
    auto* table = childOf<QTableView>(*dialog, "tableView");
    auto kept = std::make_shared<common::FingerprintData>();
    kept->data_ = QByteArray("left thumb");
    auto dropped = std::make_shared<common::FingerprintData>();
    dropped->data_ = QByteArray("right thumb");
    dialog->onFingerprintSelected(kept);
    dialog->onFingerprintSelected(dropped);
    QCOMPARE(table->model()->rowCount(), 2);
    dialog->onFingerprintDeselected(dropped);
    QCOMPARE(table->model()->rowCount(), 1);
    QVERIFY(save(*dialog));
    QTRY_COMPARE_WITH_TIMEOUT(storedIds(db::HandleType::FingerprintUserRelation_FingerprintsHandle, ivy).size(), 1,
                              Patience);
    const auto templates = screens.stored<db::FingerprintTemplate>();
    QCOMPARE(templates.size(), 1);
    QCOMPARE(templates.first()->getData(), QString::fromLatin1(QByteArray("left thumb").toBase64()));
}

// A finger on the simulated desk reader: a failed scan is told, a good one
// becomes the user's row and template; the same finger is refused for the
// next user.
void tst_AddUserDialogCards::aFingerOnTheDeskReaderIsSavedWithTheUserOnce()
{
    auto& simulator = *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
    const QByteArray finger = backend::DeviceSimulator::fingerTemplate(QStringLiteral("Kim's left index"));
    const int kim = storeUser(QStringLiteral("Kim"));
    auto dialog = openDialog(Editor, kim);
    QVERIFY(dialog);
    auto* table = childOf<QTableView>(*dialog, "tableView");
    auto* told = childOf<QLabel>(*dialog, "cardNumberLabel");
    QVERIFY(readAtTheDesk(*dialog));
    QVERIFY(simulator.presentFinger(1, QByteArray()));
    QTRY_COMPARE_WITH_TIMEOUT(told->text(), QStringLiteral("Scan failed, try again."), Patience);
    QCOMPARE(table->model()->rowCount(), 0);
    QVERIFY(readAtTheDesk(*dialog));
    QVERIFY(simulator.presentFinger(1, finger));
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 1, Patience);
    QCOMPARE(told->text(), QStringLiteral("Fingerprint OK"));
    QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("Fingerprint"));
    QVERIFY(save(*dialog));
    QTRY_COMPARE_WITH_TIMEOUT(storedIds(db::HandleType::FingerprintUserRelation_FingerprintsHandle, kim).size(), 1,
                              Patience);
    const int stored = storedIds(db::HandleType::FingerprintUserRelation_FingerprintsHandle, kim).first();
    const auto templates = screens.stored<db::FingerprintTemplate>();
    const auto kept = std::find_if(templates.cbegin(), templates.cend(),
                                   [stored](const auto& each) { return each->getId() == stored; });
    QVERIFY(kept != templates.cend());
    QCOMPARE((*kept)->getData(), QString::fromLatin1(finger.toBase64()));
    dialog.reset();

    const int lou = storeUser(QStringLiteral("Lou"));
    dialog = openDialog(Editor, lou);
    QVERIFY(dialog);
    questions.asked.clear();
    QVERIFY(readAtTheDesk(*dialog));
    QVERIFY(simulator.presentFinger(1, finger));
    QTRY_COMPARE_WITH_TIMEOUT(questions.asked.size(), 1, Patience);
    QCOMPARE(questions.asked.first().text, QStringLiteral("This fingerprint has already been registered."));
    QCOMPARE(childOf<QLabel>(*dialog, "cardNumberLabel")->text(), QStringLiteral("Already exists"));
    QCOMPARE(childOf<QTableView>(*dialog, "tableView")->model()->rowCount(), 0);
}

// The recycling is asked for once, and only after the user was saved; its
// outcome is told either way.
void tst_AddUserDialogCards::aTemporaryCardIsRecycledOnceTheUserIsSaved()
{
    const int joe = storeUser(QStringLiteral("Joe"));
    storeCard(QStringLiteral("9001"), joe, db::CardTypeFunction::TemporaryCard);
    auto dialog = openDialog(Editor, joe);
    QVERIFY(dialog);
    auto* table = childOf<QTableView>(*dialog, "tableView");
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 1, Patience);
    dialog->onOperationCalled(client::uihelper::Menu::RecycleCard, table->model()->index(0, 4));
    QVERIFY(dialog->getCardList().isEmpty());
    questions.asked.clear();
    QVERIFY(save(*dialog));
    const auto recycleTold = [this] {
        return std::count_if(questions.asked.cbegin(), questions.asked.cend(),
                             [](const auto& question) { return question.title == QLatin1String("Recycle card"); });
    };
    QTRY_COMPARE_WITH_TIMEOUT(recycleTold(), 1, Patience);
    QTest::qWait(100);
    QCOMPARE(recycleTold(), 1);
}

void tst_AddUserDialogCards::aTypedCardNumberIsAddedBeforeTheSave_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("refused");
    QTest::newRow("added, then saved") << true << false;
    QTest::newRow("refused: stays open, and a later card waits for Save") << true << true;
    QTest::newRow("not added: saved without") << false << false;
}

// Yes adds the typed number first and saves once, when that card is in.
void tst_AddUserDialogCards::aTypedCardNumberIsAddedBeforeTheSave()
{
    QFETCH(bool, add);
    QFETCH(bool, refused);
    static int round = 0;
    const QString name = QStringLiteral("Kim%1").arg(QChar(u'a' + round++));
    const int userId = storeUser(name);
    const auto own = storeCard(QStringLiteral("91%1").arg(round, 2, 10, QLatin1Char('0')), userId);
    QVERIFY(openWindow(Editor));
    const QMap<QString, QVariant> args{{QStringLiteral("userId"), userId}};
    std::unique_ptr<TypedCardDialog> dialog(new TypedCardDialog(
        screens.bundle(), screens.tasks(), facade<common::IUploadFileService>(), facade<common::IUsersAPIService>(),
        facade<common::IMonitorAPIService>(), facade<common::IGetCardService>(),
        client::InjectorHelper::getInstance()->get<common::ISerialPortService>(), args));
    dialog->initialize();
    dialog->show();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isInitialized() && button(*dialog, QDialogButtonBox::Save)->isEnabled(), Patience);
    answer = add ? QMessageBox::Yes : QMessageBox::No;
    QTest::mouseClick(button(*dialog, QDialogButtonBox::Save), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(questions.asked.size(), 1, Patience);
    QCOMPARE(questions.asked.first().title, QStringLiteral("Cards under editing"));
    QCOMPARE(dialog->addsStarted, add ? 1 : 0);
    if (!add) {
        QTRY_COMPARE_WITH_TIMEOUT(dialog->result(), int(QDialog::Accepted), Patience);
        return;
    }
    QTest::qWait(50);
    QVERIFY(dialog->isVisible());
    if (refused) {
        auto twin = std::make_shared<db::Card>();
        twin->setNumber(own->getNumber());
        dialog->onCardSelected(twin);
        QCOMPARE(childOf<QLabel>(*dialog, "validationLabel")->text(),
                 QStringLiteral("The card is already assigned to the current user."));
    }
    auto fresh = std::make_shared<db::Card>();
    fresh->setNumber(QStringLiteral("92%1").arg(round, 2, 10, QLatin1Char('0')));
    dialog->onCardSelected(fresh);
    if (refused) {
        QTest::qWait(100);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(save(*dialog));
    }
    QTRY_COMPARE_WITH_TIMEOUT(dialog->result(), int(QDialog::Accepted), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(storedIds(db::HandleType::CardUserRelation_CardsHandle, userId).size(), 2, Patience);
}

void tst_AddUserDialogCards::aCardReadInTheDialogIsSavedWithTheUser_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("held to the desk reader") << QStringLiteral("desk");
    QTest::newRow("typed, added by Save") << QStringLiteral("typed");
    QTest::newRow("typed wrongly: no save waits for it") << QStringLiteral("wrong");
}

// The dialog's own card reader: what it reads becomes a card row and is
// stored with the user.
void tst_AddUserDialogCards::aCardReadInTheDialogIsSavedWithTheUser()
{
    QFETCH(QString, how);
    static int round = 0;
    const QString name = QStringLiteral("Lea%1").arg(QChar(u'a' + round++));
    const int userId = storeUser(name);
    const quint64 number = 93000 + round;
    auto dialog = openDialog(Editor, userId);
    QVERIFY(dialog);
    auto* readers = childOf<QComboBox>(*dialog, "readerComboBox");
    QVERIFY(readers);
    QTRY_VERIFY_WITH_TIMEOUT(readers->count() > 0, Patience);
    const auto readAtTheDesk = [&] {
        childOf<QRadioButton>(*dialog, "radioButtonReader")->setChecked(true);
        readers->setCurrentIndex(readers->findData(1));
        QTest::mouseClick(childOf<QPushButton>(*dialog, "readButton"), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !dialog->hasPendingManagedTask(); }, Patience));
        auto& simulator = *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->simulator();
        QVERIFY(simulator.presentCard(1, number));
        QTRY_COMPARE_WITH_TIMEOUT(dialog->getCardList().size(), 1, Patience);
    };
    if (how == QLatin1String("desk")) {
        readAtTheDesk();
        QVERIFY(save(*dialog));
    } else {
        childOf<QRadioButton>(*dialog, "radioButtonManual")->setChecked(true);
        auto* input = childOf<QLineEdit>(*dialog, "manualCardInput");
        const auto format = client::CardHelper::getFormatValues().first();
        auto* formats = childOf<QComboBox>(*dialog, "inputFormatComboBox");
        formats->setCurrentIndex(formats->findData(int(format)));
        const QString typed = how == QLatin1String("typed")
            ? client::CardHelper::formattedFromNumber(
                client::InjectorHelper::getInstance()->get<client::core::IAuthContext>(), format, number)
            : QStringLiteral("no number");
        QTest::keyClicks(input, typed);
        answer = QMessageBox::Yes;
        QTest::mouseClick(button(*dialog, QDialogButtonBox::Save), Qt::LeftButton);
        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.asked.first().text, QStringLiteral("Do you want to add the entered card number?"));
        if (how == QLatin1String("wrong")) {
            QCOMPARE(childOf<QLabel>(*dialog, "validationLabel")->text(), QStringLiteral("Invalid card format."));
            // A card read afterwards is only added; saving stays the operator's.
            input->clear();
            readAtTheDesk();
            QTest::qWait(100);
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
            QVERIFY(save(*dialog));
        }
        QTRY_COMPARE_WITH_TIMEOUT(dialog->result(), int(QDialog::Accepted), Patience);
    }
    QList<int> cards;
    QTRY_VERIFY_WITH_TIMEOUT((cards = storedIds(db::HandleType::CardUserRelation_CardsHandle, userId)).size() == 1,
                             Patience);
    QStringList numbers;
    for (const auto& card : screens.stored<db::Card>()) {
        if (cards.contains(card->getId()))
            numbers << card->getNumber();
    }
    QCOMPARE(numbers, QStringList{QString::number(number)});
}

// Clicked and typed into through the window, as a mouse and a keyboard do;
// the format box explains its entries.
void tst_AddUserDialogCards::theCardPanelTakesClicksAndTyping()
{
    const auto format = common::CardDisplayFormat::F2h10d4h10d;
    const quint64 number = (188u << 16) | 24911u;
    const bool opened = inNewUserDialogOfThePage([&](client::AddUserDialogVexa& dialog) {
        auto* manual = childOf<QRadioButton>(dialog, "radioButtonManual");
        auto* reader = childOf<QRadioButton>(dialog, "radioButtonReader");
        auto* formats = childOf<QComboBox>(dialog, "inputFormatComboBox");
        auto* input = childOf<QLineEdit>(dialog, "manualCardInput");
        QVERIFY(manual && reader && formats && input);
        auto* scroll = childOf<QScrollArea>(dialog, "scrollArea");
        scroll->ensureWidgetVisible(reader);
        clickAsTheMouse(reader);
        clickAsTheMouse(manual);
        QTRY_VERIFY(manual->isChecked());
        QTRY_VERIFY(input->isVisible());
        scroll->ensureWidgetVisible(input);

        QCOMPARE(formats->itemText(formats->findData(int(common::CardDisplayFormat::F6h10d))),
                 QStringLiteral("6h10d (0012345678)"));
        QCOMPARE(
            formats->itemData(formats->findData(int(common::CardDisplayFormat::F6h10d)), Qt::ToolTipRole).toString(),
            QStringLiteral("One decimal number of up to 10 digits: the card code's last 6 hexadecimal "
                           "digits. Example: 0012345678"));
        const int wanted = formats->findData(int(format));
        QCOMPARE(formats->itemText(wanted), QStringLiteral("2h10d4h10d (188,24910)"));
        QCOMPARE(formats->itemData(wanted, Qt::ToolTipRole).toString(),
                 QStringLiteral("Two decimal numbers separated by a comma: up to 3 digits for the card code's 2 "
                                "hexadecimal digits before its last 4 hexadecimal digits, then up to 5 digits "
                                "for those last 4 hexadecimal digits. Example: 188,24910"));
        for (int item = 0; item < formats->count(); ++item)
            QVERIFY2(!formats->itemData(item, Qt::ToolTipRole).toString().isEmpty(),
                     qPrintable(formats->itemText(item)));

        clickAsTheMouse(formats);
        QAbstractItemView* popup = formats->view();
        QTRY_VERIFY(popup->isVisible());
        popup->setCurrentIndex(popup->model()->index(wanted, 0));
        QTest::keyClick(popup, Qt::Key_Return);
        QTRY_VERIFY(!popup->isVisible());
        QCOMPARE(formats->currentData().toInt(), int(format));
        QCOMPARE(formats->toolTip(), formats->itemData(wanted, Qt::ToolTipRole).toString());

        clickAsTheMouse(input);
        QTRY_VERIFY(input->hasFocus());
        typeIntoWindow(&dialog, QStringLiteral("188,24911"));
        QCOMPARE(input->text(), QStringLiteral("188,24911"));

        retype(childOf<QLineEdit>(dialog, "firstName"), QStringLiteral("Mia"));
        retype(childOf<QLineEdit>(dialog, "lastName"), QStringLiteral("Moss"));
        answer = QMessageBox::Yes;
        QVERIFY(save(dialog));
        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.asked.first().text, QStringLiteral("Do you want to add the entered card number?"));
    });
    QVERIFY(opened);
    QVERIFY(!QTest::currentTestFailed());
    std::shared_ptr<db::User> mia;
    QTRY_VERIFY_WITH_TIMEOUT(mia = storedUser(QStringLiteral("Mia")), Patience);
    QList<int> cards;
    QTRY_VERIFY_WITH_TIMEOUT(
        (cards = storedIds(db::HandleType::CardUserRelation_CardsHandle, mia->getId())).size() == 1, Patience);
    for (const auto& card : screens.stored<db::Card>()) {
        if (card->getId() == cards.first())
            QCOMPARE(card->getNumber(), QString::number(number));
    }
}

QTEST_MAIN(tst_AddUserDialogCards)
#include "tst_AddUserDialogCards.moc"
