// The in-memory JSON archives against cereal's own: the same documents through
// every path of cereal's dispatch, the same values read back, and clear
// failures on broken input.
#include "qorb/serialization/JsonArchives.h"

#include <cereal/archives/json.hpp>
#include <cereal/types/base_class.hpp>
#include <cereal/types/map.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/optional.hpp>
#include <cereal/types/polymorphic.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

#include <QtTest>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>

using qorb::serialization::JsonInputArchive;
using qorb::serialization::JsonOutputArchive;

namespace archivecases {

// The virtual destructor makes the type polymorphic, which cereal needs to find the real type
// behind a shared_ptr<Shape>.
struct Shape
{
    virtual ~Shape() = default;
    int id = 0;
    template <class A>
    void serialize(A& ar)
    {
        ar(CEREAL_NVP(id));
    }
};

struct Circle : Shape
{
    double radius = 0;
    template <class A>
    void serialize(A& ar)
    {
        // The base part gets a node of its own. As it has no name it is called "value0", so a
        // circle reads {"value0": {"id": 1}, "radius": 1.5}.
        ar(cereal::base_class<Shape>(this), CEREAL_NVP(radius));
    }
};

struct Square : Shape
{
    int side = 0;
    template <class A>
    void serialize(A& ar)
    {
        ar(cereal::base_class<Shape>(this), CEREAL_NVP(side));
    }
};

} // namespace archivecases

// These macros open namespace cereal, so they must stand at global scope, which is why
// archivecases is closed here and opened again below. They bind the types to the archives whose
// headers come before them. The text in the document is the macro's argument, for example
// "archivecases::Circle".
CEREAL_REGISTER_TYPE(archivecases::Circle)
CEREAL_REGISTER_TYPE(archivecases::Square)
CEREAL_REGISTER_POLYMORPHIC_RELATION(archivecases::Shape, archivecases::Circle)
CEREAL_REGISTER_POLYMORPHIC_RELATION(archivecases::Shape, archivecases::Square)

namespace archivecases {

// Every number type cereal's JSON archives tell apart; long long and long
// double travel as text.
struct Scalars
{
    int i = 0;
    unsigned u = 0;
    bool b = false;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    // Where std::int64_t is plain long, this is a type of its own and is written in quotes. The
    // broken row "number for a long long text" looks for exactly that quoted form.
    long long ll = 0;
    unsigned long long ull = 0;
    long double ld = 0;
    float f = 0;
    char c = 0;
    short s = 0;
    unsigned char uc = 0;

    static Scalars sample()
    {
        // The values follow the order of the fields, so a new field needs its value at the same
        // place. The limits catch a reader that narrows or changes the sign; 1.25 and 0.5 are
        // exact in binary, so == holds after a round trip. The broken rows search for some of
        // these numbers as text.
        return {std::numeric_limits<int>::min(),
                std::numeric_limits<unsigned>::max(),
                true,
                std::numeric_limits<std::int64_t>::min(),
                std::numeric_limits<std::uint64_t>::max(),
                -1234567890123456789LL,
                18446744073709551615ULL,
                1.25L,
                0.5f,
                'x',
                -300,
                200};
    }
    bool operator==(const Scalars& o) const
    {
        return i == o.i && u == o.u && b == o.b && i64 == o.i64 && u64 == o.u64 && ll == o.ll && ull == o.ull
            && ld == o.ld && f == o.f && c == o.c && s == o.s && uc == o.uc;
    }
    template <class A>
    void serialize(A& ar)
    {
        ar(CEREAL_NVP(i), CEREAL_NVP(u), CEREAL_NVP(b), CEREAL_NVP(i64), CEREAL_NVP(u64), CEREAL_NVP(ll),
           CEREAL_NVP(ull), CEREAL_NVP(ld), CEREAL_NVP(f), CEREAL_NVP(c), CEREAL_NVP(s), CEREAL_NVP(uc));
    }
};

// Values without names are called "value0", "value1", ... per node.
struct Unnamed
{
    int a = 0;
    std::string b;
    std::vector<int> c;

    static Unnamed sample() { return {7, "seven", {7, 77}}; }
    bool operator==(const Unnamed& o) const { return a == o.a && b == o.b && c == o.c; }
    template <class A>
    void serialize(A& ar)
    {
        // No names are given, so the node holds "value0": 7, "value1": "seven" and "value2": [7,
        // 77], and reading depends on the order alone.
        ar(a, b, c);
    }
};

struct Texts
{
    std::vector<std::string> texts;

    static Texts sample()
    {
        // Covers an empty text, characters with short escapes, control characters without one,
        // UTF-8 sequences of two, three and four bytes, and one text of 5000 characters. NUL is
        // left to textsKeepAnEscapedNul, because cereal's reader would not return it.
        return {{"plain", "", "quote \" backslash \\ slash /", "\n\t\r\b\f", "\x01\x1f\x7f",
                 "\xc3\xbc \xe2\x82\xac \xf0\x9f\x98\x80", std::string(5000, 'y')}};
    }
    bool operator==(const Texts& o) const { return texts == o.texts; }
    template <class A>
    void serialize(A& ar)
    {
        ar(CEREAL_NVP(texts));
    }
};

struct Doubles
{
    std::vector<double> values;

    static Doubles sample()
    {
        // Picked for what digits can lose: 5e-324 is the smallest double above zero, and
        // 123456789012345678 is beyond 2^53 and is held as 123456789012345680. NaN and the
        // infinities are not standard JSON, so both sides must agree on how to spell them.
        return {{0.1, 1.0 / 3, -0.0, 2.5, 1e300, 5e-324, 123456789012345678.0, std::numeric_limits<double>::quiet_NaN(),
                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}};
    }
    // Bit for bit, so that NaN and -0.0 count.
    bool operator==(const Doubles& o) const
    {
        // The sizes are compared first, so memcmp cannot read past the shorter vector.
        return values.size() == o.values.size()
            && std::memcmp(values.data(), o.values.data(), values.size() * sizeof(double)) == 0;
    }
    template <class A>
    void serialize(A& ar)
    {
        ar(CEREAL_NVP(values));
    }
};

// Has no members but still takes a node, so it is written as an empty object and counts as an
// element in a vector.
struct Empty
{
    bool operator==(const Empty&) const { return true; }
    template <class A>
    void serialize(A&)
    {
    }
};

struct Containers
{
    std::vector<int> none;
    std::vector<int> ints;
    std::vector<std::vector<std::string>> nested;
    std::map<std::string, int> byName;
    std::map<int, std::string> byNumber;
    std::optional<int> some;
    std::optional<int> nothing;
    Empty empty;
    std::vector<Empty> empties;

    static Containers sample()
    {
        // Each kind appears both empty and filled. A map becomes an array of key and value
        // objects, and an optional becomes an object with a "nullopt" flag, followed by "data" if
        // it holds a value. Broken rows rely on "none" being [] and on "some" starting with a
        // brace.
        return {{}, {1, -2, 3}, {{"a"}, {}, {"b", "c"}}, {{"one", 1}, {"two", 2}}, {{3, "three"}}, 4, {}, {}, {{}, {}}};
    }
    bool operator==(const Containers& o) const
    {
        // Two Empty objects are always equal, so for empties only the count can differ, and the
        // member empty is left out.
        return none == o.none && ints == o.ints && nested == o.nested && byName == o.byName && byNumber == o.byNumber
            && some == o.some && nothing == o.nothing && empties.size() == o.empties.size();
    }
    template <class A>
    void serialize(A& ar)
    {
        ar(CEREAL_NVP(none), CEREAL_NVP(ints), CEREAL_NVP(nested), CEREAL_NVP(byName), CEREAL_NVP(byNumber),
           CEREAL_NVP(some), CEREAL_NVP(nothing), CEREAL_NVP(empty), CEREAL_NVP(empties));
    }
};

// Shared objects are written once and numbered; polymorphic ones carry
// their registered name the first time.
struct Pointers
{
    std::shared_ptr<int> first, again, none;
    std::unique_ptr<int> owned;
    std::shared_ptr<Shape> circle, sameCircle, square, noShape;

    static Pointers sample()
    {
        Pointers p;
        // Both pointers share one int, so the second is written as a number that refers to the
        // first.
        p.first = p.again = std::make_shared<int>(5);
        p.owned = std::make_unique<int>(6);
        auto circle = std::make_shared<Circle>();
        circle->id = 1;
        circle->radius = 1.5;
        p.circle = p.sameCircle = circle;
        auto square = std::make_shared<Square>();
        square->id = 2;
        square->side = 3;
        p.square = square;
        return p;
    }
    // The left side must hold first and owned, as they are dereferenced without a check; the
    // pointers in o are tested before use. Comparing o.again with o.first compares addresses, so
    // two equal copies would fail. The shapes in o are held against the numbers from sample(), so
    // a change there needs one here too.
    bool operator==(const Pointers& o) const
    {
        const auto c = std::dynamic_pointer_cast<Circle>(o.circle);
        const auto s = std::dynamic_pointer_cast<Square>(o.square);
        return o.first && *o.first == *first && o.again == o.first && !o.none && o.owned && *o.owned == *owned && c
            && c->id == 1 && c->radius == 1.5 && o.sameCircle == o.circle && s && s->id == 2 && s->side == 3
            && !o.noShape;
    }
    template <class A>
    void serialize(A& ar)
    {
        ar(CEREAL_NVP(first), CEREAL_NVP(again), CEREAL_NVP(none), CEREAL_NVP(owned), CEREAL_NVP(circle),
           CEREAL_NVP(sameCircle), CEREAL_NVP(square), CEREAL_NVP(noShape));
    }
};

// The node calls the entity JSON makes by hand, binary values and a deep
// nest of nodes.
struct Nodes
{
    std::vector<int> list;
    std::vector<std::string> memberNames;
    std::vector<unsigned char> blob;
    int depth = 0;

    // The document holds "size": 5 for the five blob bytes, which the broken row "binary of
    // another size" turns into 6. 300 is the number of nodes put inside each other.
    static Nodes sample() { return {{1, 2, 3}, {"first", "second"}, {0, 1, 2, 250, 255}, 300}; }
    bool operator==(const Nodes& o) const
    {
        return list == o.list && memberNames == o.memberNames && blob == o.blob && depth == o.depth;
    }

    template <class A>
    void save(A& ar) const
    {
        ar.setNextName("list");
        ar.startNode();
        // Has to come before the first value, since a node is an object unless told otherwise.
        ar.makeArray();
        for (int value : list) {
            // An array element gets no name, but in cereal's writer this call also writes the
            // opening bracket before the first element, so it cannot be left out.
            ar.writeName();
            ar.saveValue(value);
        }
        ar.finishNode();
        ar.setNextName("emptyList");
        ar.startNode();
        ar.makeArray();
        // No value came before, so finishing the node has to write both brackets itself.
        ar.finishNode();
        ar.setNextName("members");
        ar.startNode();
        // Here the names are the data: the node becomes {"first": true, "second": true}, and load
        // collects the names again.
        for (const auto& name : memberNames) {
            ar.setNextName(name.c_str());
            ar.writeName();
            ar.saveValue(true);
        }
        ar.finishNode();
        // The size goes in front as a member of its own, because the reader needs a buffer of the
        // right length before it decodes the text.
        ar(cereal::make_nvp("size", blob.size()));
        ar.saveBinaryValue(blob.data(), blob.size(), "blob");
        // Every level is opened inside the one before, so "depth" lands in the innermost node and
        // as many finishNode calls must follow.
        for (int i = 0; i < depth; ++i) {
            ar.setNextName("level");
            ar.startNode();
        }
        ar(cereal::make_nvp("depth", depth));
        for (int i = 0; i < depth; ++i)
            ar.finishNode();
    }

    template <class A>
    void load(A& ar)
    {
        ar.setNextName("list");
        ar.startNode();
        cereal::size_type size = 0;
        // Asked after startNode, it gives the number of elements in the node just entered.
        ar.loadSize(size);
        list.resize(size);
        for (int& value : list)
            ar.loadValue(value);
        ar.finishNode();
        ar.setNextName("emptyList");
        ar.startNode();
        ar.loadSize(size);
        ar.finishNode();
        ar.setNextName("members");
        ar.startNode();
        memberNames.clear();
        // The name is null once the last member has been read, which ends the loop. loadValue is
        // what moves on to the next member; without it the same name would come back forever.
        while (const char* name = ar.getNodeName()) {
            memberNames.push_back(name);
            bool flag = false;
            ar.loadValue(flag);
        }
        ar.finishNode();
        std::size_t blobSize = 0;
        ar(cereal::make_nvp("size", blobSize));
        // loadBinaryValue fills memory the caller provides and throws if the decoded length
        // differs: with "size" changed to 6, the five decoded bytes are refused.
        blob.resize(blobSize);
        ar.loadBinaryValue(blob.data(), blob.size(), "blob");
        int levels = 0;
        // Goes down without setting a name, as the current member is the one wanted. It stops in
        // the innermost node, whose first member is "depth". The null check must come before
        // strcmp.
        while (ar.getNodeName() && std::strcmp(ar.getNodeName(), "level") == 0) {
            ar.startNode();
            ++levels;
        }
        ar(cereal::make_nvp("depth", depth));
        // Closes the nodes that were really opened, not the number the document claims; the two
        // are compared afterwards.
        for (int i = 0; i < levels; ++i)
            ar.finishNode();
        if (levels != depth)
            throw cereal::Exception("depth differs");
    }
};

} // namespace archivecases

using namespace archivecases;

namespace {

// A format both archives can be given.
struct Format
{
    const char* name;
    int precision;
    char indentChar;
    unsigned indent;
    // False if the format drops digits. checkCase then compares the readers with each other but
    // not with the sample.
    bool fullPrecision;

    // The two Options types are unrelated, so ours() and theirs() must pass on the same three
    // values for the documents to be comparable.
    JsonOutputArchive::Options ours() const
    {
        return JsonOutputArchive::Options(precision, JsonOutputArchive::Options::IndentChar(indentChar), indent);
    }
    cereal::JSONOutputArchive::Options theirs() const
    {
        return cereal::JSONOutputArchive::Options(precision, cereal::JSONOutputArchive::Options::IndentChar(indentChar),
                                                  indent);
    }
};

// The first entry is also the format of document(), whose text the broken rows search and replace.
const Format kFormats[] = {
    {"indented", JsonOutputArchive::Options::kDefaultPrecision, ' ', 4, true},
    {"no indent", JsonOutputArchive::Options::kDefaultPrecision, ' ', 0, true},
    {"tabs, 3 decimals", 3, '\t', 1, false},
};

template <class C>
QByteArray writtenByCereal(const C& value, const Format& format)
{
    // cereal's writer adds the closing brace in its destructor, so the archive has to go out of
    // scope before the stream is read.
    std::ostringstream out;
    {
        cereal::JSONOutputArchive ar(out, format.theirs());
        ar(value);
    }
    return QByteArray::fromStdString(out.str());
}

template <class C>
C readByCereal(const QByteArray& json)
{
    std::istringstream in(json.toStdString());
    cereal::JSONInputArchive ar(in);
    C value;
    ar(value);
    return value;
}

// The value is passed without a name, so it is looked for as "value0" in the root. C must be
// default constructible.
template <class C>
C readByOurs(const QByteArray& json)
{
    JsonInputArchive ar(json);
    C value;
    ar(value);
    return value;
}

// Uses the reader's stream constructor, which has to give the same value as reading from the
// bytes.
template <class C>
C readByOursFromStream(const QByteArray& json)
{
    std::istringstream in(json.toStdString());
    JsonInputArchive ar(in);
    C value;
    ar(value);
    return value;
}

// Ours into its buffer, into a stream and through cereal's writer all give
// cereal's document; it reads back the same with both readers.
template <class C>
void checkCase(const Format& format)
{
    const C sample = C::sample();
    const QByteArray expected = writtenByCereal(sample, format);
    // Keeps two nearly empty documents from passing as equal.
    QVERIFY(expected.size() > 20);

    JsonOutputArchive buffered(format.ours());
    buffered(sample);
    // Takes the finished document while the archive still exists, unlike the two stream variants
    // below, which are read after their scope has ended.
    QCOMPARE(buffered.takeByteArray(), expected);

    std::ostringstream streamed;
    {
        JsonOutputArchive ar(streamed, format.ours());
        ar(sample);
    }
    QCOMPARE(QByteArray::fromStdString(streamed.str()), expected);

    std::ostringstream forwarded;
    {
        // The order matters: locals are destroyed in reverse, so our archive ends while cereal's
        // still exists, and cereal's then closes the document.
        cereal::JSONOutputArchive reference(forwarded, format.theirs());
        JsonOutputArchive ar(reference);
        ar(sample);
    }
    QCOMPARE(QByteArray::fromStdString(forwarded.str()), expected);

    // cereal's reading is the yardstick, because a sample written with three decimals does not
    // come back whole: 1.0 / 3 returns as 0.333.
    const C theirs = readByCereal<C>(expected);
    QVERIFY(readByOurs<C>(expected) == theirs);
    QVERIFY(readByOursFromStream<C>(expected) == theirs);
    if (format.fullPrecision)
        QVERIFY(theirs == sample);
}

struct Case
{
    const char* name;
    // An instance of checkCase, so that types with nothing in common fit into one table. A new
    // type needs sample(), operator== and serialization functions.
    void (*check)(const Format&);
};

const Case kCases[] = {
    {"scalars", &checkCase<Scalars>},     {"unnamed values", &checkCase<Unnamed>}, {"texts", &checkCase<Texts>},
    {"doubles", &checkCase<Doubles>},     {"containers", &checkCase<Containers>},  {"pointers", &checkCase<Pointers>},
    {"nodes by hand", &checkCase<Nodes>},
};

template <class C>
QByteArray document()
{
    // Written by cereal, so the reader's rows do not depend on our writer.
    return writtenByCereal(C::sample(), kFormats[0]);
}

QByteArray replaced(QByteArray json, const QByteArray& from, const QByteArray& to)
{
    // Without a match the document would stay intact and the row would only report that it loaded.
    // In debug builds the assertion points at the search text instead. Every occurrence is
    // replaced.
    Q_ASSERT(json.contains(from));
    return json.replace(from, to);
}

enum class Reader { Open, Scalars, Unnamed, Containers, Nodes };

void read(Reader reader, const QByteArray& json)
{
    switch (reader) {
    case Reader::Open:
        // The constructor parses, so a temporary is enough. The braces are needed: with
        // parentheses the line would declare a new variable called json.
        JsonInputArchive{json};
        return;
    case Reader::Scalars:
        readByOurs<Scalars>(json);
        return;
    case Reader::Unnamed:
        readByOurs<Unnamed>(json);
        return;
    case Reader::Containers:
        readByOurs<Containers>(json);
        return;
    case Reader::Nodes:
        readByOurs<Nodes>(json);
        return;
    }
}

} // namespace

// Lets a Reader be a test data column. The macro has to stand outside any namespace and after the
// enum.
Q_DECLARE_METATYPE(Reader)

class JsonArchivesTest : public QObject
{
    Q_OBJECT

private slots:
    void sameDocumentsAsCereal_data();
    void sameDocumentsAsCereal();
    void brokenDocumentsFailClearly_data();
    void brokenDocumentsFailClearly();
    void everyCutOfADocumentFails();
    void textsKeepAnEscapedNul();
    void documentIsHandedOverOnce();
    void unbalancedNodesAreRefused();
};

void JsonArchivesTest::sameDocumentsAsCereal_data()
{
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<int>("formatIndex");
    // Seven cases in three formats give 21 rows, named like "scalars, no indent". Only indices go
    // into the columns, so the structs need no metatype.
    for (int c = 0; c < int(std::size(kCases)); ++c) {
        for (int f = 0; f < int(std::size(kFormats)); ++f)
            QTest::addRow("%s, %s", kCases[c].name, kFormats[f].name) << c << f;
    }
}

void JsonArchivesTest::sameDocumentsAsCereal()
{
    QFETCH(int, caseIndex);
    QFETCH(int, formatIndex);
    // A failed check returns from checkCase only, so nothing that relies on its success may follow
    // here.
    kCases[caseIndex].check(kFormats[formatIndex]);
}

void JsonArchivesTest::brokenDocumentsFailClearly_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QString>("message");

    const QByteArray scalars = document<Scalars>();
    const QByteArray containers = document<Containers>();
    QTest::newRow("empty") << QByteArray() << Reader::Open << "parse error at offset 0: The document is empty.";
    QTest::newRow("cut inside a member") << QByteArray(R"({"value0": {"i": )") << Reader::Open
                                         << "parse error at offset";
    // Offset 8 is the quote that opens "b", the first character that cannot follow the 1.
    QTest::newRow("missing comma") << QByteArray(R"({"a": 1 "b": 2})") << Reader::Open << "parse error at offset 8";
    QTest::newRow("garbage after the document") << QByteArray(R"({"a": 1} x)") << Reader::Open << "parse error";
    QTest::newRow("not json") << QByteArray("user: anna") << Reader::Open << "parse error";
    QTest::newRow("a text alone") << QByteArray(R"("text")") << Reader::Open << "IsObject()";
    // A parser that calls itself for every bracket would run out of stack here; the row wants an
    // exception.
    QTest::newRow("deeply nested and cut") << QByteArray(1000000, '[') << Reader::Open << "parse error";
    // The brackets match, so parsing succeeds and the failure comes only when Scalars asks for
    // "i".
    QTest::newRow("deeply nested") << QByteArray(1000000, '[') + QByteArray(1000000, ']') << Reader::Scalars
                                   << "provided NVP (i) not found";
    QTest::newRow("text for an int") << replaced(scalars, R"("i": -2147483648)", R"("i": "1")") << Reader::Scalars
                                     << "kIntFlag";
    // One below the smallest int, so a reader that wraps around would return a number instead of
    // failing.
    QTest::newRow("int out of range") << replaced(scalars, R"("i": -2147483648)", R"("i": -2147483649)")
                                      << Reader::Scalars << "kIntFlag";
    QTest::newRow("fraction for an int") << replaced(scalars, R"("i": -2147483648)", R"("i": 1.5)") << Reader::Scalars
                                         << "kIntFlag";
    QTest::newRow("negative for an unsigned")
        << replaced(scalars, R"("u": 4294967295)", R"("u": -1)") << Reader::Scalars << "kUintFlag";
    QTest::newRow("number for a boolean")
        << replaced(scalars, R"("b": true)", R"("b": 1)") << Reader::Scalars << "IsBool()";
    QTest::newRow("number for a long long text")
        << replaced(scalars, R"("ll": "-1234567890123456789")", R"("ll": 5)") << Reader::Scalars << "IsString()";
    QTest::newRow("object for an array") << replaced(containers, R"("none": [])", R"("none": {})") << Reader::Containers
                                         << "IsArray()";
    // "i" does exist, but one level deeper, inside the array's element; the lookup must not go
    // down to it.
    QTest::newRow("array for an object") << QByteArray(R"({"value0": [{"i": 1}]})") << Reader::Scalars
                                         << "provided NVP (i) not found";
    // The comma goes too, so the rest is still valid JSON and only the lookup can fail.
    QTest::newRow("missing member") << replaced(scalars, R"("i": -2147483648,)", "") << Reader::Scalars
                                    << "provided NVP (i) not found";
    // The 7 is read into a, and nothing is left when b asks for the next value.
    QTest::newRow("fewer values than read")
        << QByteArray(R"({"value0": {"value0": 7}})") << Reader::Unnamed << "No more objects in input";
    // The old object is kept under the name "x", so the document still parses.
    QTest::newRow("null for a pointer") << replaced(containers, R"("some": {)", R"("some": null, "x": {)")
                                        << Reader::Containers << "IsObject()";
    QTest::newRow("binary of another size")
        << replaced(document<Nodes>(), R"("size": 5)", R"("size": 6)") << Reader::Nodes
        << "Decoded binary data size does not match specified size";
}

void JsonArchivesTest::brokenDocumentsFailClearly()
{
    QFETCH(QByteArray, json);
    QFETCH(Reader, reader);
    QFETCH(QString, message);
    try {
        read(reader, json);
        QFAIL("a broken document must not load");
    } catch (const cereal::Exception& e) {
        // Looks for a part only, as the full message may hold more around it. An exception of
        // another type is not caught here and fails the test.
        QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
    }
}

void JsonArchivesTest::everyCutOfADocumentFails()
{
    const QByteArray json = document<Containers>();
    // Shows first that the whole document loads; otherwise the failures below would prove nothing.
    // The last cut leaves out just the closing brace.
    QVERIFY(readByOurs<Containers>(json) == Containers::sample());
    for (int cut = 0; cut < json.size(); ++cut)
        QVERIFY_EXCEPTION_THROWN(readByOurs<Containers>(json.left(cut)), cereal::Exception);
}

// cereal's reader stops a text at its first NUL character.
void JsonArchivesTest::textsKeepAnEscapedNul()
{
    // The length is given because a constructor without it would stop at the NUL and leave "a".
    const std::string text("a\0b", 3);
    JsonOutputArchive out;
    out(cereal::make_nvp("text", text));
    const QByteArray json = out.takeByteArray();
    QVERIFY2(json.contains(R"("a\u0000b")"), json.constData());
    JsonInputArchive in(json);
    std::string back;
    in(cereal::make_nvp("text", back));
    QCOMPARE(back.size(), std::size_t(3));
    QVERIFY(back == text);
}

void JsonArchivesTest::documentIsHandedOverOnce()
{
    JsonOutputArchive ar(JsonOutputArchive::Options::NoIndent());
    ar(cereal::make_nvp("n", 1));
    const std::string json = ar.takeString();
    // No indent still means line breaks, just without spaces in front.
    QCOMPARE(QByteArray::fromStdString(json), QByteArray("{\n\"n\": 1\n}"));
    // Once the document has been taken, the archive must refuse values rather than drop them.
    QVERIFY_EXCEPTION_THROWN(ar(cereal::make_nvp("m", 2)), cereal::Exception);

    JsonOutputArchive nothing;
    QVERIFY(nothing.takeString().empty()); // as cereal: no value, no document

    std::ostringstream out;
    JsonOutputArchive streamed(out);
    // What is written goes to the stream, so there is no buffer to hand over.
    QVERIFY_EXCEPTION_THROWN(streamed.takeString(), cereal::Exception);
}

void JsonArchivesTest::unbalancedNodesAreRefused()
{
    JsonOutputArchive out;
    out(cereal::make_nvp("n", 1));
    // The only node still open is the root, which the caller did not start and may not finish. The
    // reader has the same rule.
    QVERIFY_EXCEPTION_THROWN(out.finishNode(), cereal::Exception);
    JsonInputArchive in(QByteArray(R"({"n": 1})"));
    QVERIFY_EXCEPTION_THROWN(in.finishNode(), cereal::Exception);
}

// The test class is declared in a .cpp file, so its moc output has to be included at the end.
QTEST_MAIN(JsonArchivesTest)
#include "tst_JsonArchives.moc"
