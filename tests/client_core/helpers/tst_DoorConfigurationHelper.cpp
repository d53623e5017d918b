// The door modes that door-profile editors offer: their order, colours,
// codes and names, and the look-up by code.
#include "helpers/DoorConfigurationHelper.h"

#include "sarvik/common/ACUHelper.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

using sarvik::client::DoorConfigurationHelper;
using Operation = sarvik::db::DoorTimelineOperation;
using sarvik::common::ACUHelper;

namespace {

// Answers one source text of the door-operation context.
class OperationTranslator : public QTranslator
{
public:
    // Context and source must both match exactly. In other cases the null string tells Qt that
    // this translator has no answer, and the source text is used.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return QLatin1String(context) == QLatin1String("Enum: DoorTimelineOperation")
                && QLatin1String(source) == QLatin1String("Manager -> Open")
            ? QStringLiteral("Vezető -> Nyitva")
            : QString();
    }
};

} // namespace

// Compares the static mode list with a table written out by hand, then checks the look-up by code
// for known and unknown codes, and when a name is translated.
class DoorConfigurationHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void modesInEditorOrder_data();
    void modesInEditorOrder();
    void lookUpByCode();
    void unknownCodeGivesANeutralMode_data();
    void unknownCodeGivesANeutralMode();
    void namesAreTranslatedWhenAsked();
};

void DoorConfigurationHelperTest::modesInEditorOrder_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("color");
    QTest::addColumn<bool>("firstCard");
    // The position in this list is the expected position in the editor. The second half repeats
    // the order of the first with operation numbers 10 higher: 0, 2, 1, 3, 4, 5 and then 10, 12,
    // 11, 13, 14, 15.
    const QList<std::tuple<int, const char*, bool>> expected = {
        {0, "#ffff40", false}, {2, "#ff4040", false}, {1, "#40ff40", false}, {3, "#40ffff", false},
        {4, "#c040ff", false}, {5, "#4040ff", false}, {10, "#c0c060", true}, {12, "#c06060", true},
        {11, "#60c060", true}, {13, "#60c0c0", true}, {14, "#c060c0", true}, {15, "#6060c0", true},
    };
    for (int i = 0; i < expected.size(); ++i) {
        const auto& [operation, color, firstCard] = expected[i];
        QTest::addRow("%d: operation %d", i, operation) << i << operation << QString::fromLatin1(color) << firstCard;
    }
}

void DoorConfigurationHelperTest::modesInEditorOrder()
{
    QFETCH(int, index);
    QFETCH(int, operation);
    QFETCH(QString, color);
    QFETCH(bool, firstCard);
    const auto& modes = DoorConfigurationHelper::DoorModes;
    // Checked in every row, so a mode added to the list without a row in the table fails the test.
    QCOMPARE(modes.size(), 12);
    const auto& mode = modes.at(index);
    const auto op = static_cast<Operation>(operation);
    QCOMPARE(mode.getColor().name(), color);
    // QColor::name() leaves the alpha out of its #rrggbb text, so opacity needs its own check.
    QCOMPARE(mode.getColor().alpha(), 255);
    QCOMPARE(mode.getCode(), ACUHelper::doorOperationToMode(op));
    QCOMPARE(int(mode.getOperation()), operation);
    QCOMPARE(mode.getName(), sarvik::db::getDescription(op));
    QCOMPARE(mode.isFirstCardOperation(), firstCard);
}

void DoorConfigurationHelperTest::lookUpByCode()
{
    // The code is computed through ACUHelper and not written as a number. The colour 192, 192, 96
    // is the #c0c060 of operation 10 in the table above.
    const int code = ACUHelper::doorOperationToMode(Operation::ManagerControlled);
    const auto mode = DoorConfigurationHelper::getModeByCode(code);
    QCOMPARE(mode.getColor(), QColor(192, 192, 96));
    QCOMPARE(mode.getName(), sarvik::db::getDescription(Operation::ManagerControlled));
    QCOMPARE(mode.getCode(), code);
    // A copy: the list keeps its entry.
    QCOMPARE(DoorConfigurationHelper::getModeByCode(ACUHelper::doorOperationToMode(Operation::Closed)).getColor(),
             DoorConfigurationHelper::DoorModes.at(1).getColor());
}

void DoorConfigurationHelperTest::unknownCodeGivesANeutralMode_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("between the groups") << 7;
    QTest::newRow("past the last") << 16;
    QTest::newRow("negative") << -1;
}

// Stored profiles and controllers may carry a code this program does not
// know: painting them must not fail.
void DoorConfigurationHelperTest::unknownCodeGivesANeutralMode()
{
    QFETCH(int, code);
    const auto mode = DoorConfigurationHelper::getModeByCode(code);
    // The unknown code is kept and its decimal text serves as the name: 7 gives the name "7".
    QCOMPARE(mode.getCode(), code);
    QCOMPARE(mode.getName(), QString::number(code));
    // Saturation 0 means a grey. The loop below also requires that no known mode has this same
    // colour, so an unknown code cannot be mistaken for a known one.
    QCOMPARE(mode.getColor().saturation(), 0);
    QVERIFY(!mode.isFirstCardOperation());
    for (const auto& known : DoorConfigurationHelper::DoorModes)
        QVERIFY(known.getColor() != mode.getColor());
}

void DoorConfigurationHelperTest::namesAreTranslatedWhenAsked()
{
    // Made before the translator is installed. The name changes with installing and removing it,
    // which shows that getName() translates at each call and does not keep the text from
    // construction.
    const DoorConfigurationHelper::DoorMode mode(Operation::ManagerOpen, Qt::green);
    OperationTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QCOMPARE(mode.getName(), QStringLiteral("Vezető -> Nyitva"));
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(mode.getName(), QStringLiteral("Manager -> Open"));
    // Built from its parts, a mode keeps them as given.
    const DoorConfigurationHelper::DoorMode given(QStringLiteral("Custom"), 99, QColor(1, 2, 3));
    // This constructor gets no operation to translate or derive a code from, so the name, code and
    // colour come back unchanged.
    QCOMPARE(given.getName(), QStringLiteral("Custom"));
    QCOMPARE(given.getCode(), 99);
    QCOMPARE(given.getColor(), QColor(1, 2, 3));
}

// QColor needs no window system, so these tests run without a GUI application.
QTEST_GUILESS_MAIN(DoorConfigurationHelperTest)
#include "tst_DoorConfigurationHelper.moc"
