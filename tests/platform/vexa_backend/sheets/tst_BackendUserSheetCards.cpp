// The cards a users' spreadsheet hands out are stored with a status, as the
// user dialog's are: the card list, its state filter and the doors read it.

#include "BackendFixture.h"
#include "XlsxPackages.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusState.h"

#include <QtTest>

using namespace sarvik;
using db::EntityType;
using db::HandleType;
using E = common::EntityQueryMethod;

namespace {

// One sheet of inline texts, the first row its header.
QByteArray sheetOf(const QList<QStringList>& rows)
{
    // Counting starts at 0 in the list and at 1 in the sheet, so rows[1][2] becomes row 2, column
    // 3.
    QString xml;
    for (int r = 0; r < rows.size(); ++r) {
        xml += QStringLiteral("<row r=\"%1\">").arg(r + 1);
        for (int c = 0; c < rows[r].size(); ++c) {
            // An empty text gets no cell, so the cells after it keep their column only through the
            // name each one carries. Both texts go in through one arg call, so a percent sign in a
            // cell is not taken for a placeholder.
            if (!rows[r][c].isEmpty())
                xml += QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>")
                           .arg(backend::XlsxDocument::cellName(r + 1, c + 1), rows[r][c].toHtmlEscaped());
        }
        xml += QStringLiteral("</row>");
    }
    return xlsxpackages::packageOf(xml.toUtf8());
}

} // namespace

// Each data row imports a sheet with one user, then reads the outcome straight from the store. The
// rows share one backend, so they need card numbers of their own.
class tst_BackendUserSheetCards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void anImportedCardIsStoredActive_data();
    void anImportedCardIsStoredActive();

private:
    backend::StoreEntityService& store() const { return *fixture->runtime().store(); }
    int cardNumbered(const QString& number) const
    {
        // An exact match on the number. The 0 for "not found" is what the test checks before it
        // asks for a state.
        const auto card = store().getOne(
            EntityType::Card, common::Predicate(common::Predicate::Equal, db::Card::Number, number), E::Current);
        return card ? card->getId() : 0;
    }
    // The card's status state, 0 when it has none.
    int stateOf(int card) const
    {
        // The answer is keyed by card id, and a card missing from it reads as an empty list.
        const auto found = store().getRelationsOf(HandleType::CardStatusRelation_StatusHandle, {card},
                                                  common::RelationQueryMethod::Current, E::Current);
        if (found.value(card).isEmpty())
            return 0;
        return int(std::static_pointer_cast<db::CardStatus>(found.value(card).first().first)->getState());
    }

    // Lives from initTestCase to cleanupTestCase; store() dereferences it and works only in
    // between.
    std::unique_ptr<BackendFixture> fixture;
};

void tst_BackendUserSheetCards::initTestCase()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
}

void tst_BackendUserSheetCards::cleanupTestCase()
{
    fixture.reset();
}

void tst_BackendUserSheetCards::anImportedCardIsStoredActive_data()
{
    // The cells begin at the first name; the test puts an empty Id in front.
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("number");
    QTest::newRow("a new user's card") << QStringList{"Ann", "Able", "7101"} << "7101";
    // Looking up 7202 shows that the number after the semicolon becomes a card too.
    QTest::newRow("the second of two") << QStringList{"Bob", "Baker", "7201; 7202"} << "7202";
}

void tst_BackendUserSheetCards::anImportedCardIsStoredActive()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, number);
    const auto users = fixture->runtime().get<common::IUsersAPIService>();
    const QByteArray sheet =
        sheetOf({{"Id", "First name", "Last name", "Card numbers"}, QStringList{QString()} + cells});
    BackendFixture::run(users->importUsers(sheet, {}, fixture->operatorContext()));
    const int card = cardNumbered(number);
    // Stopping at 0 keeps "no card was stored" apart from "stored without the Active state".
    QVERIFY(card);
    QCOMPARE(stateOf(card), int(db::CardStatusState::Active));
}

QTEST_GUILESS_MAIN(tst_BackendUserSheetCards)
#include "tst_BackendUserSheetCards.moc"
