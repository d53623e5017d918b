// The card history dialog in the program: opened from the users page's
// "Card history" for the selected user and, for a card, through the
// program's row as the card list opens it; judged by its header and rows.
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "users/CardHistoryDialog.h"
#include "users/UsersAndDepartmentsPage.h"

#include "ui/UIFactory.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/SizeableTableView.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/ICardHistoryDialog.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardIssuerRelation.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/User.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace sarvik;
using common::DataSet;
using common::RelationWithKeys;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// The page at full access, no right to see card numbers.
const QString& Clerk = fixtures::Clerk;
// Signs in with the same page level as Clerk plus ViewCardNumbers, so a case run under both names
// differs by that one right.
const QString NumberViewer = QStringLiteral("numbers");
constexpr int Patience = 10000;

QString pageKey()
{
    return common::Privilege::of<common::IUsersAndDepartmentsPage>().getKey();
}

QDateTime at(int month)
{
    return QDateTime(QDate(2024, month, 1), QTime(9, 0));
}

// Every row as "cell|cell|...", with " *" when bold.
QStringList shownRows(const QAbstractItemModel* model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        // The font of the first column stands for the whole row. A model that gives no font for
        // this role answers with an invalid variant, which counts as not bold.
        const QVariant font = model->index(row, 0).data(Qt::FontRole);
        // An empty cell keeps its separator. A bold row whose seventh cell is empty therefore ends
        // in "User card| *", which the expected rows rely on.
        rows << cells.join(QLatin1Char('|')) + (font.isValid() && font.value<QFont>().bold() ? " *" : "");
    }
    return rows;
}

// Carries what was read out of the dialog, because the dialog is closed before the test compares
// anything. The callback and the test share it through a shared_ptr; read is set after header and
// rows are filled, so a test that sees it true can use both.
struct Shown
{
    bool read = false;
    QString header;
    QStringList rows;
};

} // namespace

class tst_CardHistoryDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void fromTheUsersPage_data();
    void fromTheUsersPage();
    void ofACard_data();
    void ofACard();

private:
    // The next history dialog's header and rows once it is loaded (pictured
    // under the name given); OK closes it.
    void readNextDialog(const std::shared_ptr<Shown>& shown, const QString& picture = QString());
    QWidget* context() const { return program.mainWindow()->widget(); }

    // Stands before program, which is built from it: members are constructed in the order of
    // declaration and destroyed in reverse.
    fixtures::ScreenFixture screens{{{pageKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    int card = 0;
};

// Card 3003 went from Vera to Walt; the clerk handed it to Walt.
void tst_CardHistoryDialog::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    screens.addOperator(NumberViewer,
                        {{pageKey(), int(Level::FullAccess)},
                         {common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers).getKey(), 1}});
    backend::StoreEntityService& store = screens.store();
    // The pointer passed in is empty and serves as a type tag: element_type yields T, T::type
    // tells the store what to create, and the cast gives back the concrete type. The cast is
    // unchecked, so it holds as long as T::type names T itself.
    const auto make = [&store](auto typed) {
        using T = typename decltype(typed)::element_type;
        return std::static_pointer_cast<T>(store.create(T::type));
    };
    auto vera = make(std::shared_ptr<db::User>());
    vera->setDisplayName(QStringLiteral("Vera"));
    vera->setIsActive(true);
    auto walt = make(std::shared_ptr<db::User>());
    walt->setDisplayName(QStringLiteral("Walt"));
    walt->setIsActive(true);
    auto cardEntity = make(std::shared_ptr<db::Card>());
    cardEntity->setNumber(QStringLiteral("3003"));
    auto type = make(std::shared_ptr<db::CardType>());
    type->setKind(db::CardTypeKind::Card);
    type->setFunction(db::CardTypeFunction::UserCard);
    auto active = make(std::shared_ptr<db::CardStatus>());
    active->setState(db::CardStatusState::Active);
    // The issuer is an administrator the store already holds, so it is looked up by user name and
    // not created. Its id goes into the issuer relation below, hence the check for null first.
    const auto clerk = store.getOne(db::EntityType::Administrator,
                                    common::Predicate(common::Predicate::Equal, db::Administrator::Username, Clerk),
                                    common::EntityQueryMethod::Current);
    QVERIFY(clerk);
    // Stamps a relation with its period and hands it back, so it can be built inside the list
    // below. Without a second date the end is a null QDateTime, an open period, which the dialog
    // shows as an empty second cell, as in "2024.03.01. 09:00||Walt".
    const auto span = [](auto relation, const QDateTime& from, const QDateTime& to = {}) {
        relation->setHistoricValidFrom(from);
        relation->setHistoricValidTo(to);
        return relation;
    };
    auto set = std::make_shared<DataSet>();
    set->addEntities({vera, walt}, DataSet::createdTag + db::User::typeName);
    set->addEntities({cardEntity}, DataSet::createdTag + db::Card::typeName);
    set->addEntities({type}, DataSet::createdTag + db::CardType::typeName);
    set->addEntities({active}, DataSet::createdTag + db::CardStatus::typeName);
    // The id from before saving. The relations refer to the card by it, and the answer of
    // persistDataSet is looked up by it to find the stored id.
    const int id = cardEntity->getId();
    // The order of the two keys depends on the relation: CardUserRelation takes the user first and
    // the card second, the other three take the card first. Both keys are plain ids, so a swap
    // would compile and link the wrong entities.
    set->addRelations(
        {RelationWithKeys(span(std::make_shared<db::CardUserRelation>(), at(2), at(3)), vera->getId(), id),
         RelationWithKeys(span(std::make_shared<db::CardUserRelation>(), at(3)), walt->getId(), id),
         RelationWithKeys(span(std::make_shared<db::CardStatusRelation>(), at(2)), id, active->getId()),
         RelationWithKeys(span(std::make_shared<db::CardCardTypeRelation>(), at(2)), id, type->getId()),
         RelationWithKeys(span(std::make_shared<db::CardIssuerRelation>(), at(3)), id, clerk->getId())},
        DataSet::createdTag);
    card = store.persistDataSet(set).value(db::EntityType::Card).value(id);
}

void tst_CardHistoryDialog::cleanupTestCase()
{
    program.stop();
}

// Qt Test calls this after each data row, failed ones included, so the next row opens a main
// window for its own operator.
void tst_CardHistoryDialog::cleanup()
{
    program.closeMainWindow();
}

void tst_CardHistoryDialog::readNextDialog(const std::shared_ptr<Shown>& shown, const QString& picture)
{
    // Has to be set up before the dialog opens. The first callback reads and closes the dialog,
    // the second tells when it is ready for that.
    inNextDialog<client::CardHistoryDialog>(
        [shown, picture](client::CardHistoryDialog& dialog) {
            if (!picture.isEmpty())
                takeScreenPicture(&dialog, picture);
            auto* header = dialog.findChild<QLabel*>(QStringLiteral("headerLabel"));
            auto* table = dialog.findChild<client::core::SizeableTableView*>(QStringLiteral("tableView"));
            auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QVERIFY(header && table && box);
            shown->header = header->text();
            shown->rows = shownRows(table->model());
            shown->read = true;
            QCOMPARE(table->getTableName(), QStringLiteral("CardHistoryDialog"));
            // OK closes it; a dialog that stays fails the test instead of blocking it.
            const QPointer<client::CardHistoryDialog> alive(&dialog);
            QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
            // A dialog that deletes itself on closing turns the QPointer null, one that is kept is
            // merely hidden, so either counts as closed.
            if (!QTest::qWaitFor([alive] { return !alive || !alive->isVisible(); }, Patience)) {
                // The pointer is still set here, since a null one would have ended the wait with
                // success. reject() ends a running exec(), which would otherwise hold the test.
                alive->reject();
                QFAIL("OK did not close the dialog");
            }
        },
        [](client::CardHistoryDialog& dialog) {
            auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            // A click on a disabled OK button does nothing, so the dialog is not ready until the
            // button is enabled.
            return dialog.isInitialized() && box && box->button(QDialogButtonBox::Ok)->isEnabled();
        });
}

void tst_CardHistoryDialog::fromTheUsersPage_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QString>("number");
    // The stored number 3003 is padded to ten digits for the operator who may see it; the other
    // one gets asterisks in its place.
    QTest::newRow("numbers withheld") << Clerk << "********";
    QTest::newRow("numbers shown") << NumberViewer << "0000003003";
}

// Vera's own span only; the card was active then, so the row is bold.
void tst_CardHistoryDialog::fromTheUsersPage()
{
    QFETCH(QString, operatorName);
    QFETCH(QString, number);
    auto* page = program.openLoadedPage<client::UsersAndDepartmentsPage>(operatorName, QStringLiteral("Users"),
                                                                         QStringLiteral("Users and departments"));
    QVERIFY(page);
    // Shown, as the operator meets it; its widgets show in a later turn.
    QWidget* frame = program.mainWindow()->widget();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QWidget*>(QStringLiteral("bgFrame"))->isVisible(), Patience);
    auto* members = page->findChild<QTableView*>(QStringLiteral("members"));
    QVERIFY(members);
    int row = -1;
    for (int candidate = 0; candidate < members->model()->rowCount(); ++candidate) {
        // Column 1 is matched against the display name. With several matches the last one would
        // win; with none, row stays -1 and the check below stops the test.
        if (members->model()->index(candidate, 1).data().toString() == QLatin1String("Vera"))
            row = candidate;
    }
    QVERIFY(row >= 0);
    members->selectRow(row);
    auto* more =
        page->findChild<QFrame*>(QStringLiteral("tableToolbarWrapper"))->findChild<client::AdditionalToolButton*>();
    QVERIFY(more);
    QAction* history = nullptr;
    for (QAction* action : more->getPopupMenuActions()) {
        if (action->text() == QLatin1String("Card history"))
            history = action;
    }
    QVERIFY(history);

    const auto shown = std::make_shared<Shown>();
    readNextDialog(shown);
    // The operator opens the additional operations and picks the entry.
    const auto previous = client::AdditionalToolButton::setMenuRunner(
        [history](QMenu&, const QPoint&) { return history->isEnabled() ? history : nullptr; });
    // mouseClick delivers its events before it returns, so the runner that picks the entry in
    // place of a shown menu is needed for this call alone and the previous one goes back right
    // after.
    QTest::mouseClick(more, Qt::LeftButton);
    client::AdditionalToolButton::setMenuRunner(previous);
    // Opened once the page has no edits pending, in a later turn.
    QTRY_VERIFY_WITH_TIMEOUT(shown->read, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QCOMPARE(shown->header, QStringLiteral("Card history of user Vera"));
    // Cells are start, end, number, state, kind, function and issuer. The issuer is empty because
    // its relation begins on 1 March, when Vera's period ends.
    QCOMPARE(
        shown->rows,
        QStringList{QStringLiteral("2024.02.01. 09:00|2024.03.01. 09:00|%1|Active|Card|User card| *").arg(number)});
}

void tst_CardHistoryDialog::ofACard_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("header");
    QTest::newRow("numbers withheld") << Clerk << true << "History of card ********";
    QTest::newRow("numbers shown") << NumberViewer << true << "History of card 0000003003";
    QTest::newRow("a card the store does not hold") << NumberViewer << false << "History of card";
}

// Both holders, newest first, bold where the holder changed; the issuer is
// the clerk from Walt's hand-out on.
void tst_CardHistoryDialog::ofACard()
{
    QFETCH(QString, operatorName);
    QFETCH(bool, stored);
    QFETCH(QString, header);
    QVERIFY(program.openMainWindow(operatorName));
    const auto shown = std::make_shared<Shown>();
    readNextDialog(shown, stored && operatorName == NumberViewer ? QStringLiteral("card-history-dialog") : QString());
    // An id 1000 above the stored one belongs to no card here, which is the case of the header
    // without a number and an empty table.
    client::UIFactory::openDialog<common::ICardHistoryDialog>(
        context(), {db::EntityType::Card, stored ? card : card + 1000}, [](common::ICardHistoryDialog* dialog) {
            dialog->dialog()->setModal(true);
            // exec() blocks until the callback set up above clicks OK; without readNextDialog()
            // called first nothing here would end it.
            dialog->dialog()->exec();
        });
    QTRY_VERIFY_WITH_TIMEOUT(shown->read, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QCOMPARE(shown->header, header);
    const QStringList rows{QStringLiteral("2024.03.01. 09:00||Walt|Active|Card|User card|%1 *").arg(Clerk),
                           QStringLiteral("2024.02.01. 09:00|2024.03.01. 09:00|Vera|Active|Card|User card| *")};
    QCOMPARE(shown->rows, stored ? rows : QStringList());
}

QTEST_MAIN(tst_CardHistoryDialog)
#include "tst_CardHistoryDialog.moc"
