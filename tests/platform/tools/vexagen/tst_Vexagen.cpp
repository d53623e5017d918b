// The schema parser and the generator's file handling.
#include "FileWriter.h"
#include "ModelGenerator.h"
#include "ModelIndex.h"
#include "SchemaParser.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace vexagen;

// Runs small schema texts through SchemaParser and checks the errors, the parsed definitions or
// the files that ModelGenerator writes from them. The steps build on each other: parseText() per
// file, one resolve() after the last, then a ModelIndex over the schema, which the generator
// reads. The tests share no state; each builds its own parser, and the generator test works in a
// temporary directory.
class VexagenTest : public QObject
{
    Q_OBJECT

private slots:
    void reportsBrokenLines_data();
    void reportsBrokenLines();
    void readsEveryConstruct();
    void resolvesAcrossFilesInAnyOrder();
    void writesOnlyChangedFiles();
};

namespace {

// Clashes between generated names are looked for only in a schema that parsed and resolved without
// errors. A row that expects such a clash must therefore be valid in every other respect.
QStringList errorsOf(const QString& text)
{
    SchemaParser parser;
    parser.parseText(text, QStringLiteral("t.schema"), QStringLiteral("t"));
    parser.resolve();
    QStringList errors = parser.errors();
    if (errors.isEmpty())
        errors = ModelIndex(parser.schema()).checkNames();
    return errors;
}

} // namespace

void VexagenTest::reportsBrokenLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    // Adds nothing to the text, so line numbers in the messages count from the row's own first
    // line.
    const auto row = [](const char* name, const char* text, const char* error) {
        QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(error);
    };
    row("unknown keyword", "thing A 1", "t.schema:1: unknown keyword 'thing'");
    row("member outside a block", "# c\n  field A int", "t.schema:2: member line outside a block");
    row("number expected", "entity A x", "t.schema:1: entity type number expected, found 'x'");
    row("unknown scalar type", "entity A 1\n  field B float", "t.schema:2: unknown type 'float'");
    row("unterminated text", "enum E 1\n  V 1 \"abc", "t.schema:2: unterminated quoted text");
    // The side lacks its multiplicity in brackets, such as [*] or [1].
    row("broken side", "entity A 1\nrelation R 1 first=A.Bs second=A", "t.schema:2: invalid relation side 'A.Bs'");
    row("side missing", "entity A 1\nrelation R 1 first=A.Bs[*]", "t.schema:2: relation needs first= and second=");
    row("unknown enum", "entity A 1\n  field K enum:Nope", "t.schema:2: unknown enum 'Nope'");
    row("unknown complex", "complex C\n  list L complex:Nope", "t.schema:2: unknown complex 'Nope'");
    row("unknown parent", "entity A 1 : Nope", "t.schema:1: unknown parent entity 'Nope'");
    row("unknown relation end", "entity A 1\nrelation R 1 first=A.Bs[*] second=B.A[1]",
        "t.schema:2: unknown entity 'B' in relation 'R'");
    // Entities and enums share one set of names. The numbers 1 and 2 differ, so the name alone
    // causes the error.
    row("name declared twice", "entity A 1\nenum A 2", "t.schema:2: 'A' already declared at t.schema:1");
    row("entity number twice", "entity A 1\nentity B 1", "t.schema:2: entity type number 1 already used by 'A'");
    // The relation numbers differ and only the explicit handles are equal.
    row("handle twice",
        "entity A 1\nrelation R 1 handle=7 first=A.Xs[*] second=A.Y[1]\nrelation S 2 handle=7 first=A.Zs[*] "
        "second=A.W[1]",
        "t.schema:3: handle 7 already used by 'R'");
    row("field twice", "entity A 1\n  field F int\n  field F bool", "t.schema:3: field 'F' declared twice in 'A'");
    // The field is declared in the parent A, yet the error belongs to the line in B that repeats
    // it.
    row("inherited field again", "entity A 1\n  field F int\nentity B 2 : A\n  field F int",
        "t.schema:4: field 'F' declared twice in 'B'");
    // The field name is taken here because the entity is historic.
    row("base field declared", "entity A 1 historic\n  field HistoricValidTo QDateTime",
        "t.schema:2: field 'HistoricValidTo' comes from the base class");
    row("enum value twice", "enum E 1\n  V 1\n  V 2", "t.schema:3: value 'V' already declared in enum 'E'");
    row("unknown enum default", "enum E 1\n  V 1\nentity A 1\n  field K enum:E default=W",
        "t.schema:4: unknown value 'W' of enum 'E'");
    row("historic under plain parent", "entity A 1\nentity B 2 historic : A",
        "t.schema:2: historic entity 'B' derives from non-historic 'A'");
    row("model twice", "model version 1\nmodel version 2", "t.schema:2: model version declared more than once");
    row("same role on both sides", "entity A 1\nentity B 2\nrelation R 1 first=A.Xs[*] second=B.Xs[1]",
        "t.schema:3: both sides of 'R' use the role 'Xs'");
    // The field would get the getter getType(), which the entity base class already has. Clashes
    // like this are reported at the entity's line, not at the field's.
    row("field clashes with a base method", "entity A 1\n  field Type int",
        "t.schema:1: 'A::getType' comes from both the entity base class and field Type");
    // Item[1] gives the accessor getOneItem. Items[*] is shortened to the singular Item for its
    // own single accessor and arrives at the same name.
    row("accessor clash",
        "entity A 1\nentity B 2\nrelation R 1 first=A.Item[1] second=B.As[*]\nrelation S 2 first=A.Items[*] "
        "second=B.Bs[*]",
        "t.schema:1: 'A::getOneItem' comes from both role R.Item and role S.Items");
}

void VexagenTest::reportsBrokenLines()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    const QStringList errors = errorsOf(text);
    QVERIFY2(errors.contains(error), qPrintable(errors.join(QLatin1Char('\n'))));
}

// One text with each form of line, followed by checks of what the parser made of it. Some results
// are derived rather than written in the text, above all handles and singular names.
void VexagenTest::readsEveryConstruct()
{
    SchemaParser parser;
    parser.parseText(
        QStringLiteral(
            "model version 4   # trailing comment\n"
            "entity Door 24 historic\n"
            "  field Name QString? default=\"a # b \\\"c\\\"\" column=door_name json=label\n"
            "entity Reader 53\n"
            "relation DoorReaderRelation 57 first=Door.Readers[*] second=Reader.Door[1]\n"
            "relation UserCustomActivityRelation 58 handle=59 first=Door.CustomActivities[*] second=Reader.Owner[1]\n"
            "relation DoorSiblingRelation 60 first=Door.Children[*:Child] second=Door.Parent[1]\n"
            "enum DoorKind 20 flags\n"
            "  Bistable 1 \"Bistable \\\\ door\"\n"
            "  Monostable 2 default=QString:\"x y\"\n"),
        QStringLiteral("t.schema"), QStringLiteral("t"));
    QVERIFY2(parser.resolve(), qPrintable(parser.errors().join(QLatin1Char('\n'))));
    const Schema& s = parser.schema();
    QCOMPARE(s.modelVersion, 4);
    const FieldDef& name = s.entities.first().fields.first();
    // Inside quotes the '#' is part of the text and starts no comment, and an escaped quote loses
    // its backslash.
    QCOMPARE(name.defaultLiteral, QStringLiteral("a # b \"c\""));
    QVERIFY(name.type.optional);
    QCOMPARE(name.column, QStringLiteral("door_name"));
    QCOMPARE(name.json, QStringLiteral("label"));
    QVERIFY(s.entities.first().historic);
    // Without handle= the handle is the relation number plus 1000: 57 becomes 1057. The next
    // relation sets handle=59, and its number 58 plays no part.
    QCOMPARE(s.relations.at(0).handle, 1057);
    QCOMPARE(s.relations.at(0).first.singular, QStringLiteral("Reader"));
    QCOMPARE(s.relations.at(1).handle, 59);
    // The singular is formed by dropping the final 's' and nothing cleverer, so CustomActivities
    // becomes CustomActivitie. A better word has to be given in the brackets, as [*:Child] does
    // for Children.
    QCOMPARE(s.relations.at(1).first.singular, QStringLiteral("CustomActivitie"));
    QCOMPARE(s.relations.at(2).first.singular, QStringLiteral("Child"));
    QVERIFY(!s.relations.at(0).second.many);
    QVERIFY(s.enums.first().flags);
    // The four backslashes in this C++ source are two in the schema text, which the parser reads
    // as one.
    QCOMPARE(s.enums.first().values.first().description, QStringLiteral("Bistable \\ door"));
    // The text in front of the colon in default= becomes the type, the quoted part the value.
    QCOMPARE(s.enums.first().values.last().defaultType, QStringLiteral("QString"));
    QCOMPARE(s.enums.first().values.last().defaultLiteral, QStringLiteral("x y"));

    const ModelIndex index(s);
    const auto roles = index.roles(s.entities.first());
    QCOMPARE(roles.first().handleName, QStringLiteral("DoorReaderRelation_ReadersHandle"));
    // Reader is the second side of the relation, and from that side the handle is negative: 1057
    // becomes -1057.
    QCOMPARE(index.roles(s.entities.last()).first().handle, -1057);
}

// The first file names a parent, an enum and a complex type that come only in later files.
// References are looked up in resolve(), so it must be called once, after the last file.
void VexagenTest::resolvesAcrossFilesInAnyOrder()
{
    SchemaParser parser;
    parser.parseText(QStringLiteral("entity B 2 : A\n  field K enum:E\n  field L complex:C"),
                     QStringLiteral("b.schema"), QStringLiteral("b"));
    parser.parseText(QStringLiteral("entity A 1\ncomplex C\n  member M int?"), QStringLiteral("a.schema"),
                     QStringLiteral("a"));
    parser.parseText(QStringLiteral("enum E 3\n  V 0"), QStringLiteral("e.schema"), QStringLiteral("enums_a"));
    QVERIFY2(parser.resolve(), qPrintable(parser.errors().join(QLatin1Char('\n'))));
    // Domains keep the order of parsing and take the name passed in, not the file name: e.schema
    // is listed as enums_a.
    QCOMPARE(parser.schema().domains,
             (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("enums_a")}));
}

void VexagenTest::writesOnlyChangedFiles()
{
    QTemporaryDir dir;
    // Returns the number of files written, or -1 if resolving or generating fails, so that a
    // failure cannot be mistaken for an unchanged run.
    const auto generate = [&](const QString& schema) {
        SchemaParser parser;
        parser.parseText(schema, QStringLiteral("m.schema"), QStringLiteral("m"));
        parser.parseText(QStringLiteral("enum E 1\n  V 0"), QStringLiteral("e.schema"), QStringLiteral("enums_m"));
        if (!parser.resolve())
            return -1;
        ModelIndex index(parser.schema());
        FileWriter writer(dir.path());
        return ModelGenerator(index, writer).run() ? writer.writtenCount() : -1;
    };
    const QString base = QStringLiteral("model version 1\nentity A 1\n  field F int\nentity B 2\n");
    QVERIFY(generate(base) > 10);
    const QString enumHeader = dir.filePath(QStringLiteral("sarvik/db/E.h"));
    const QString bHeader = dir.filePath(QStringLiteral("sarvik/db/B.h"));
    const QDateTime enumTime = QFileInfo(enumHeader).lastModified();
    // Lets the file time move on, so that rewriting the enum header would give it a visibly later
    // time.
    QTest::qWait(20);

    QCOMPARE(generate(base), 0);
    // One new field touches the class header, its domain source and the tables only.
    QCOMPARE(generate(base + QStringLiteral("  field G QString?\n")), 3);
    QCOMPARE(QFileInfo(enumHeader).lastModified(), enumTime);
    // A class that left the schema leaves no header behind.
    QVERIFY(generate(QStringLiteral("model version 1\nentity A 1\n  field F int\n")) > 0);
    QVERIFY(!QFileInfo::exists(bHeader));
}

QTEST_MAIN(VexagenTest)
#include "tst_Vexagen.moc"
