// The shared conversions: bit arrays and JSON texts, emptying layouts,
// department paths built (also over a parent loop) and checked, status
// pictures, pending-change counts and the not-implemented warning.
#include "../widgets/TestServices.h"
#include "MessageBoxAnswers.h"

#include "entitymanager/EntityManager.h"
#include "helpers/Helper.h"
#include "models/AcuDelegates.h"
#include "selectors/DepartmentPath.h"

#include "sarvik/db/Department.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

using namespace sarvik;
using client::AcuDelegates;
using client::DepartmentPath;
using client::Helper;
using ChangeType = db::PendingChangeDataChangeType;
using Parameter = db::PendingChangeDataChangedParameter;

// Makes the list type known to Qt's meta-type system, which addColumn and QFETCH rely on to carry
// a test value. The macro specializes a global template, so it stands outside any namespace and
// before the first use of the type as a column.
Q_DECLARE_METATYPE(QList<db::PendingChangeDataChangeType>)

namespace {

// Bits in index order, "101" for 5.
QString bitsText(const QBitArray& bits)
{
    // Index 0 comes first, so the text reads from the lowest bit up, the reverse of usual binary
    // notation: 6 is "011" here, not "110". Expected texts in the rows below must be written that
    // way.
    QString text;
    for (int i = 0; i < bits.size(); ++i)
        text += bits.testBit(i) ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

QBitArray bitsOf(const QString& text)
{
    // The array gets its full size up front because setBit does not grow it. An empty text gives
    // an empty array, and any character other than '1' counts as a clear bit.
    QBitArray bits(text.size());
    for (int i = 0; i < text.size(); ++i)
        bits.setBit(i, text.at(i) == QLatin1Char('1'));
    return bits;
}

// Departments stored in a real manager, linked to their parents through it.
struct Departments
{
    std::shared_ptr<client::EntityManager> manager =
        std::make_shared<client::EntityManager>(std::make_shared<client::EntityManager>());
    // Keeps each department alive and makes a name stand for one object, so that a link written
    // twice, or a loop, meets the same department again.
    QMap<QString, std::shared_ptr<db::Department>> byName;

    // Has to happen before the first department is added, which holds because departments come in
    // only through named().
    Departments() { manager->setAsOwnerOfEntities(true); }

    // Returns the department of that name and creates it on first use, so links can be listed in
    // any order and a parent may be mentioned before its own link.
    std::shared_ptr<db::Department> named(const QString& name)
    {
        if (!byName.contains(name)) {
            // The id is taken before the insertion below, so the first department gets 1, the
            // second 2, and no two share an id in the manager.
            auto department = std::make_shared<db::Department>(true, nullptr, byName.size() + 1);
            department->setName(name);
            manager->add(int(db::Department::type), department);
            byName.insert(name, department);
        }
        return byName.value(name);
    }
};

} // namespace

// QtTest runs the private slots in the order of declaration. A slot ending in _data fills the
// table for the slot of the same name, which then runs once for each row; the two must agree on
// column names and types, or QFETCH fails at run time.
class HelperTest : public QObject
{
    Q_OBJECT

private slots:
    void intToBitArray_data();
    void intToBitArray();
    void bitArrayToInt_data();
    void bitArrayToInt();
    void json_data();
    void json();
    void clearLayout_data();
    void clearLayout();
    void departmentPath_data();
    void departmentPath();
    void validateDepartmentPath_data();
    void validateDepartmentPath();
    void communicationStatusIcon_data();
    void communicationStatusIcon();
    void countFilteredPendingChanges_data();
    void countFilteredPendingChanges();
    void notImplementedWarning();
};

// A size of 0 lets the conversion choose the length in whole bytes: 255 needs 8 bits, 256 needs
// 16, 65536 needs 24. Zero still gives one full byte.
void HelperTest::intToBitArray_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<uint>("size");
    QTest::addColumn<QString>("bits");
    QTest::newRow("255 fits 8 bits") << 255u << 0u << QStringLiteral("11111111");
    QTest::newRow("256 takes 16") << 256u << 0u << QStringLiteral("0000000010000000");
    QTest::newRow("65536 takes 24") << 65536u << 0u << QStringLiteral("000000000000000010000000");
    QTest::newRow("16777216 takes 32") << 16777216u << 0u << QStringLiteral("00000000000000000000000010000000");
    QTest::newRow("zero") << 0u << 0u << QStringLiteral("00000000");
    QTest::newRow("given size") << 5u << 3u << QStringLiteral("101");
    // The low bits survive: 6 has the bits 0, 1, 1 from the lowest up, and a size of 2 keeps "01",
    // dropping the bit worth 4.
    QTest::newRow("too small a size cuts") << 6u << 2u << QStringLiteral("01");
    // The bit position wraps at 32, so index 32 shows bit 0 again and index 33 shows bit 1. For
    // the value 1 that sets index 0 and index 32.
    QTest::newRow("beyond 32 bits repeats") << 1u << 34u << QStringLiteral("1000000000000000000000000000000010");
}

void HelperTest::intToBitArray()
{
    QFETCH(uint, value);
    QFETCH(uint, size);
    QFETCH(QString, bits);
    const QBitArray array = Helper::intToBitArray(value, size);
    QCOMPARE(bitsText(array), bits);
    // The expected text also decides what any() must say, so the zero row covers its false case
    // and the others its true case.
    QCOMPARE(Helper::any(array), bits.contains(QLatin1Char('1')));
}

void HelperTest::bitArrayToInt_data()
{
    QTest::addColumn<QString>("bits");
    QTest::addColumn<uint>("value");
    QTest::newRow("five") << QStringLiteral("101") << 5u;
    QTest::newRow("empty") << QString() << 0u;
    // Index 32 wraps onto bit 0, which is already set. The result stays at the largest 32-bit
    // value, so repeated bits are combined and not added.
    QTest::newRow("33 bits set") << QString(33, QLatin1Char('1')) << 4294967295u;
    // Only index 33 is set here, and 33 modulo 32 is 1, so the value is 2.
    QTest::newRow("bit 33 is bit 1") << QStringLiteral("0000000000000000000000000000000001") << 2u;
}

void HelperTest::bitArrayToInt()
{
    QFETCH(QString, bits);
    QFETCH(uint, value);
    QCOMPARE(Helper::bitarrayToInt(bitsOf(bits)), value);
}

// Each text is read both as an object and as an array, and at most one reading has content. The
// other gives the empty form, as do broken and empty texts, so callers get no separate sign of a
// parse failure.
void HelperTest::json_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("array");
    // The expected text has no blanks outside strings, which pins the compact output form, and the
    // accented letter checks that text outside ASCII survives the round trip unescaped.
    QTest::newRow("object") << QStringLiteral(" { \"a\" : 1, \"b\": [true, \"é\"] }")
                            << QStringLiteral("{\"a\":1,\"b\":[true,\"é\"]}") << QStringLiteral("[]");
    QTest::newRow("array") << QStringLiteral("[1, 2]") << QStringLiteral("{}") << QStringLiteral("[1,2]");
    QTest::newRow("no JSON") << QStringLiteral("{a:1") << QStringLiteral("{}") << QStringLiteral("[]");
    QTest::newRow("empty") << QString() << QStringLiteral("{}") << QStringLiteral("[]");
}

void HelperTest::json()
{
    QFETCH(QString, text);
    QFETCH(QString, object);
    QFETCH(QString, array);
    QCOMPARE(Helper::jsonToString(Helper::getJson(text)), object);
    QCOMPARE(Helper::jsonToString(Helper::getJsonArray(text)), array);
}

void HelperTest::clearLayout_data()
{
    QTest::addColumn<bool>("deleteWidgets");
    QTest::newRow("deleting") << true;
    QTest::newRow("detaching") << false;
}

void HelperTest::clearLayout()
{
    QFETCH(bool, deleteWidgets);
    QWidget host;
    // Giving the layout its host installs it there, so widgets added to it become children of the
    // host. That is what makes the parent checks after clearing meaningful.
    auto* layout = new QVBoxLayout(&host);
    // QPointer turns null once its object is destroyed, so the test can ask about deletion without
    // touching freed memory.
    QPointer<QLabel> own = new QLabel(QStringLiteral("own"));
    layout->addWidget(own);
    QPointer<QHBoxLayout> nested = new QHBoxLayout();
    QPointer<QLabel> inner = new QLabel(QStringLiteral("inner"));
    nested->addWidget(inner);
    // Adding the nested layout also moves its label under the host, though the label was put in
    // before the nested layout had any parent widget.
    layout->addLayout(nested);

    Helper::clearLayout(layout, deleteWidgets);

    QCOMPARE(layout->count(), 0);
    // No event loop runs between the call and this check, so the nested layout has to be deleted
    // at once and not through deleteLater. This holds in both modes; the flag matters only for the
    // widgets.
    QVERIFY(!nested);
    QCOMPARE(own.isNull(), deleteWidgets);
    // The nested layout's widgets are only ever detached.
    QVERIFY(inner);
    QVERIFY(!inner->parent());
    // A detached widget has no parent left to delete it, so the test has to do so itself.
    delete inner;
    if (own) {
        QVERIFY(!own->parent());
        delete own;
    }
}

void HelperTest::departmentPath_data()
{
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("path");
    QTest::newRow("top department") << QStringList() << QStringLiteral("Company") << QStringLiteral("Company");
    QTest::newRow("three levels") << QStringList{QStringLiteral("Support>IT"), QStringLiteral("IT>Company")}
                                  << QStringLiteral("Support") << QStringLiteral("Company/IT/Support");
    // The walk climbs from Sales to Field and stops when the next parent is Sales, already on the
    // path. Each department appears once and the one asked for stays last.
    QTest::newRow("parent loop") << QStringList{QStringLiteral("Sales>Field"), QStringLiteral("Field>Sales")}
                                 << QStringLiteral("Sales") << QStringLiteral("Field/Sales");
    // Here the department asked for is not part of the loop. The walk goes Desk, North, South and
    // must notice North coming back, so comparing only with the starting department would never
    // end.
    QTest::newRow("loop above") << QStringList{QStringLiteral("Desk>North"), QStringLiteral("North>South"),
                                               QStringLiteral("South>North")}
                                << QStringLiteral("Desk") << QStringLiteral("South/North/Desk");
}

void HelperTest::departmentPath()
{
    QFETCH(QStringList, links);
    QFETCH(QString, department);
    QFETCH(QString, path);
    Departments departments;
    for (const QString& link : links) {
        const QStringList names = link.split(QLatin1Char('>'));
        // The left name is the child and the right one its parent: "IT>Company" puts IT below
        // Company.
        departments.named(names[0])->setParent(departments.named(names[1]));
    }
    QCOMPARE(DepartmentPath::getDepartmentFullPath(departments.named(department)), path);
}

// The path is judged name by name between the slashes. A lone "-" means no department and passes,
// while a wholly empty text does not.
void HelperTest::validateDepartmentPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("valid");
    QTest::newRow("no department") << QStringLiteral("-") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("one name") << QStringLiteral("Company") << true;
    QTest::newRow("nested names") << QStringLiteral("Company/Sales Team/Field") << true;
    QTest::newRow("doubled separator") << QStringLiteral("Company//Field") << false;
    QTest::newRow("trailing separator") << QStringLiteral("Company/") << false;
    // Two characters are too few for a name, even when the parent's name is valid.
    QTest::newRow("name too short") << QStringLiteral("Company/IT") << false;
    // This row and the next stand on either side of the upper limit: 50 characters pass, 51 fail.
    QTest::newRow("50 characters") << QString(50, QLatin1Char('x')) << true;
    QTest::newRow("51 characters") << QStringLiteral("Company/") + QString(51, QLatin1Char('x')) << false;
    QTest::newRow("control character") << QStringLiteral("Com\npany") << false;
}

void HelperTest::validateDepartmentPath()
{
    QFETCH(QString, path);
    QFETCH(bool, valid);
    QCOMPARE(DepartmentPath::validateDepartmentFullPath(path), valid);
}

void HelperTest::communicationStatusIcon_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("circle");
    QTest::newRow("not yet determined") << 0 << QStringLiteral("gray");
    QTest::newRow("best effort") << 1 << QStringLiteral("yellow");
    QTest::newRow("reliable") << 2 << QStringLiteral("green");
    QTest::newRow("receive problems") << 3 << QStringLiteral("orange");
    QTest::newRow("transmit problems") << 4 << QStringLiteral("orange");
    QTest::newRow("offline") << 5 << QStringLiteral("red");
    QTest::newRow("heartbeat only") << 7 << QStringLiteral("red");
    QTest::newRow("detecting") << 8 << QStringLiteral("gray");
    // A number outside the known states falls back to gray, the same picture as for a state not
    // yet determined.
    QTest::newRow("negative") << -1 << QStringLiteral("gray");
}

void HelperTest::communicationStatusIcon()
{
    QFETCH(int, status);
    QFETCH(QString, circle);
    const QImage expected = QPixmap(QStringLiteral(":/images/controllers/%1Circle.png").arg(circle)).toImage();
    // Without this check a missing resource could go unnoticed, as two null images compare equal.
    QVERIFY(!expected.isNull());
    QCOMPARE(AcuDelegates::getIconForCommunicationStatus(db::DeviceCommunicationStatus(status)).toImage(), expected);
}

void HelperTest::countFilteredPendingChanges_data()
{
    QTest::addColumn<QList<ChangeType>>("types");
    QTest::addColumn<int>("count");
    // The result counts objects, not changes. Controller 1 has three additions and Controller 2
    // has one, which makes 2 and not 4.
    QTest::newRow("added: three of one object count once") << QList<ChangeType>{ChangeType::Added} << 2;
    // Door 4 joins the two controllers through its removal, giving 3. An object needs just one
    // change of any listed type.
    QTest::newRow("added or removed") << QList<ChangeType>{ChangeType::Added, ChangeType::Removed} << 3;
    QTest::newRow("a type nobody has") << QList<ChangeType>{ChangeType::Restored} << 0;
    QTest::newRow("no types") << QList<ChangeType>() << 0;
}

void HelperTest::countFilteredPendingChanges()
{
    QFETCH(QList<ChangeType>, types);
    QFETCH(int, count);
    // Door 5 has an entry without changes and must not count under any filter; Controller 2 mixes
    // two types, so its first change alone does not decide.
    const Helper::PendingChanges changes{
        {QStringLiteral("Controller 1"),
         {{ChangeType::Added, Parameter::NetworkSettings},
          {ChangeType::Added, Parameter::BasicSettings},
          {ChangeType::Added, Parameter::AlertSettings}}},
        {QStringLiteral("Controller 2"),
         {{ChangeType::Modified, Parameter::DoorConfiguration}, {ChangeType::Added, Parameter::AlertSettings}}},
        {QStringLiteral("Door 4"), {{ChangeType::Removed, Parameter::None}}},
        {QStringLiteral("Door 5"), {}},
    };
    QCOMPARE(Helper::countFilteredPendingChanges(changes, types), count);
    QCOMPARE(Helper::countFilteredPendingChanges({}, types), 0);
}

void HelperTest::notImplementedWarning()
{
    auto mainWindow = std::make_shared<fixtures::TestMainWindow>();
    {
        // Has to exist before the warning is shown, since it answers the box with Ok and records
        // what was asked. The inner block ends it before the main window goes away.
        fixtures::MessageBoxAnswers answers(QMessageBox::Ok);
        Helper::showNotImplementedNotification(*mainWindow, QStringLiteral("Export"));
        QCOMPARE(answers.asked.size(), 1);
        const auto& box = answers.asked.first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.parent, &mainWindow->window);
        QCOMPARE(box.title, QStringLiteral("Not implemented"));
        // The feature's name is appended after the fixed sentence, separated by one space.
        QCOMPARE(box.text, QStringLiteral("This is not implemented yet Export"));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.defaultButton, QMessageBox::NoButton);
    }
}

// Supplies main() with an application object, which the widgets and pixmaps above require. The moc
// output is included after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(HelperTest)
#include "tst_Helper.moc"
