// The header comes first: through cereal's JSON header it makes rapidjson's
// assertions throw and sets the writing and parsing flags cereal's own
// archives use.
#include "qorb/serialization/JsonArchives.h"

#include <cereal/external/base64.hpp>

#include <rapidjson/error/en.h>

#include <cstdio>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <vector>

namespace qorb::serialization {

namespace {

// Appends to a std::string through a raw cursor; rapidjson reserves room
// before its unchecked writes (see the specialisations below).
class StringStream
{
public:
    using Ch = char;

    // Checked write. A fresh or emptied stream has two null cursors, which compare equal and so
    // lead to grow() as well.
    void Put(char c)
    {
        if (cursor_ == end_)
            grow(1);
        *cursor_++ = c;
    }
    // Has no bounds check: a Reserve() covering this character must have come before.
    void PutUnchecked(char c) { *cursor_++ = c; }
    void Reserve(std::size_t count)
    {
        if (std::size_t(end_ - cursor_) < count)
            grow(count);
    }
    // Part of rapidjson's stream interface; there is nothing to pass on.
    void Flush() {}

    const char* data() const { return text_.data(); }
    // Measures up to the cursor, since text_.size() also counts unused room. The empty test keeps
    // a null cursor out of the subtraction.
    std::size_t size() const { return text_.empty() ? 0 : std::size_t(cursor_ - text_.data()); }

    // Cuts off the unused room and hands the text out. With both cursors null, a later Put() grows
    // a new buffer instead of writing into the one given away.
    std::string take()
    {
        text_.resize(size());
        cursor_ = end_ = nullptr;
        return std::move(text_);
    }

private:
    // At least doubles the buffer, with a minimum of 4096: the first Put() makes 4096 characters,
    // a full 4096 becomes 8192 for one more character and 14096 for 10000 more. The used length is
    // taken before the resize, and both cursors are set anew after it because the storage may
    // move.
    void grow(std::size_t count)
    {
        const std::size_t used = size();
        text_.resize(std::max({text_.size() * 2, used + count, std::size_t(4096)}));
        cursor_ = &text_[0] + used;
        end_ = &text_[0] + text_.size();
    }

    // Sized to the whole room, not to the text written so far.
    std::string text_;
    // The next write position and the end of the room in text_, both null until the first growth.
    char* cursor_ = nullptr;
    char* end_ = nullptr;
};

} // namespace

} // namespace qorb::serialization

namespace rapidjson {

// Belongs together with PutUnsafe() below: the unchecked write relies on the room made here, while
// rapidjson's generic version reserves nothing. Both stand ahead of the writer's use because a
// specialisation must be declared before the generic template would be instantiated.
template <>
inline void PutReserve(qorb::serialization::StringStream& stream, size_t count)
{
    stream.Reserve(count);
}

template <>
inline void PutUnsafe(qorb::serialization::StringStream& stream, char c)
{
    stream.PutUnchecked(c);
}

} // namespace rapidjson

namespace qorb::serialization {

namespace {

using Writer = rapidjson::PrettyWriter<StringStream>;
static_assert(JsonOutputArchive::Options::kDefaultPrecision == Writer::kDefaultMaxDecimalPlaces,
              "the default precision is the writer's");

// In a Start state no bracket has been written yet. The delay lets makeArray() still turn a new
// node into an array.
enum class NodeType { StartObject, InObject, StartArray, InArray };

// The precision is enough for a long double to survive the way through text and back; integers are
// not affected by it.
template <typename T>
std::string streamedText(const T& value)
{
    std::stringstream ss;
    ss.precision(std::numeric_limits<long double>::max_digits10);
    ss << value;
    return ss.str();
}

} // namespace

// ---- output -----------------------------------------------------------------

struct JsonOutputArchive::Node
{
    NodeType type;
    // Counts only members that were given no name: unnamed, named, unnamed yields value0, the
    // given name, value1.
    std::uint32_t nameCounter;
};

// Working state of one output archive. The text collects in stream, from which takeString() hands
// it out or finish() copies it to target; with reference set, calls go to that archive instead,
// and writer and stream stay unused.
struct JsonOutputArchive::Sink
{
    explicit Sink(const Options& options) : writer(stream)
    {
        // Limits the digits after the decimal point, not the significant ones: with 3, 0.12345 is
        // written as 0.123.
        writer.SetMaxDecimalPlaces(options.precision_);
        writer.SetIndent(options.indentChar_, options.indentLength_);
        nodes.reserve(16);
        // The root begins as an unopened object, so makeArray() before the first value turns the
        // whole document into an array.
        nodes.push_back({NodeType::StartObject, 0});
    }

    // Declared before writer, which refers to it and is therefore destroyed first.
    StringStream stream;
    Writer writer;
    std::vector<Node> nodes;
    // Neither target nor reference is owned; a target must outlive the archive, whose destructor
    // may still write to it.
    std::ostream* target = nullptr;
    cereal::JSONOutputArchive* reference = nullptr;
    bool finished = false;
};

JsonOutputArchive::JsonOutputArchive(const Options& options)
    : OutputArchive<JsonOutputArchive>(this), sink_(std::make_unique<Sink>(options))
{
}

JsonOutputArchive::JsonOutputArchive(std::ostream& stream, const Options& options) : JsonOutputArchive(options)
{
    sink_->target = &stream;
}

// The options only set up the idle writer; the formatting is that of the referenced archive.
JsonOutputArchive::JsonOutputArchive(cereal::JSONOutputArchive& reference) : JsonOutputArchive(Options::Default())
{
    sink_->reference = &reference;
}

// Completes a document that was not taken before. Nothing may leave a noexcept destructor, hence
// the catch.
JsonOutputArchive::~JsonOutputArchive() noexcept
{
    try {
        finish();
    } catch (...) {
        // A document left broken by an earlier error stays broken.
    }
}

// The reference holds only until the next push or pop on the node stack.
JsonOutputArchive::Node& JsonOutputArchive::top()
{
    Q_ASSERT(!sink_->nodes.empty());
    return sink_->nodes.back();
}

void JsonOutputArchive::finish()
{
    if (sink_->finished)
        return;
    // Set before anything is written, so a finish that threw is not tried again by the destructor.
    sink_->finished = true;
    // The referenced archive closes its own document.
    if (sink_->reference)
        return;
    // As cereal's archive does when it is destroyed: the innermost open node
    // is closed, which is the document itself unless a write failed midway.
    switch (top().type) {
    case NodeType::InObject:
        sink_->writer.EndObject();
        break;
    case NodeType::InArray:
        sink_->writer.EndArray();
        break;
    // A node in a Start state has no bracket to close. An archive that received no value therefore
    // gives empty text.
    default:
        break;
    }
    if (sink_->target) {
        sink_->target->write(sink_->stream.data(), std::streamsize(sink_->stream.size()));
        // The text has been delivered, so its buffer is given up now.
        sink_->stream.take();
    }
}

// Ends the document, so it belongs after the last value and is called once: the text is moved out,
// not copied.
std::string JsonOutputArchive::takeString()
{
    if (sink_->reference || sink_->target)
        throw cereal::Exception("This JSON archive writes its document elsewhere");
    finish();
    return sink_->stream.take();
}

QByteArray JsonOutputArchive::takeByteArray()
{
    const std::string text = takeString();
    return QByteArray(text.data(), int(text.size()));
}

void JsonOutputArchive::saveBinaryValue(const void* data, std::size_t size, const char* name)
{
    if (sink_->reference) {
        // The name travels as an argument here, so a pending one is dropped.
        nextName_ = nullptr;
        sink_->reference->saveBinaryValue(data, size, name);
        return;
    }
    setNextName(name);
    writeName();
    saveValue(cereal::base64::encode(static_cast<const unsigned char*>(data), size));
}

// Writes the node's name into its parent, opening the parent if needed. The node's own bracket
// waits for its first value or for finishNode().
void JsonOutputArchive::startNode()
{
    // The pending name is handed over before the call that uses it, since the referenced archive
    // names values from its own state.
    if (sink_->reference) {
        sink_->reference->setNextName(nextName_);
        nextName_ = nullptr;
        sink_->reference->startNode();
        return;
    }
    writeName();
    sink_->nodes.push_back({NodeType::StartObject, 0});
}

void JsonOutputArchive::finishNode()
{
    if (sink_->reference) {
        sink_->reference->finishNode();
        return;
    }
    // The document itself is closed by finish() only.
    if (sink_->nodes.size() < 2)
        throw cereal::Exception("JSON output: a node was finished that was never started");
    // An empty node was never given a name's worth of content: open it now.
    Writer& w = sink_->writer;
    // An empty node falls through from its Start state and gives [] or {}; a node with content
    // only gets its closing bracket.
    switch (top().type) {
    case NodeType::StartArray:
        w.StartArray();
        [[fallthrough]];
    case NodeType::InArray:
        w.EndArray();
        break;
    case NodeType::StartObject:
        w.StartObject();
        [[fallthrough]];
    case NodeType::InObject:
        w.EndObject();
        break;
    }
    sink_->nodes.pop_back();
}

// Called before every value: opens the current node as an object or an array
// on its first value, and names the value inside objects ("value0", "value1",
// ... when no name was given).
void JsonOutputArchive::writeName()
{
    if (sink_->reference) {
        sink_->reference->setNextName(nextName_);
        nextName_ = nullptr;
        sink_->reference->writeName();
        return;
    }
    Node& node = top();
    Writer& w = sink_->writer;
    if (node.type == NodeType::StartArray) {
        w.StartArray();
        node.type = NodeType::InArray;
    } else if (node.type == NodeType::StartObject) {
        node.type = NodeType::InObject;
        w.StartObject();
    }
    // Array elements have no names, so neither the pending name nor the counter is touched.
    if (node.type == NodeType::InArray)
        return;
    if (nextName_) {
        w.String(nextName_);
        nextName_ = nullptr;
        return;
    }
    // Holds the longest generated name: "value4294967295" has 15 characters, plus the terminator.
    char name[16];
    const int length = std::snprintf(name, sizeof name, "value%u", unsigned(node.nameCounter++));
    w.String(name, rapidjson::SizeType(length));
}

// Belongs between startNode() and the node's first value. It only changes the state; writeName()
// or finishNode() writes the bracket.
void JsonOutputArchive::makeArray()
{
    if (sink_->reference)
        sink_->reference->makeArray();
    else
        top().type = NodeType::StartArray;
}

// Sends the value to the referenced archive or makes the given writer call. The text names a
// variable called value, so each function using it must call its parameter that. Neither branch
// writes a member name; writeName() has to come first.
#define QORB_JSON_SAVE(call)                                                                                           \
    if (sink_->reference)                                                                                              \
        sink_->reference->saveValue(value);                                                                            \
    else                                                                                                               \
        sink_->writer.call;

void JsonOutputArchive::saveValue(bool value)
{
    QORB_JSON_SAVE(Bool(value))
}

void JsonOutputArchive::saveValue(int value)
{
    QORB_JSON_SAVE(Int(value))
}

void JsonOutputArchive::saveValue(unsigned value)
{
    QORB_JSON_SAVE(Uint(value))
}

void JsonOutputArchive::saveValue(std::int64_t value)
{
    QORB_JSON_SAVE(Int64(value))
}

void JsonOutputArchive::saveValue(std::uint64_t value)
{
    QORB_JSON_SAVE(Uint64(value))
}

void JsonOutputArchive::saveValue(double value)
{
    QORB_JSON_SAVE(Double(value))
}

// Passes the length along, so text after an embedded NUL is written too.
void JsonOutputArchive::saveValue(const std::string& value)
{
    QORB_JSON_SAVE(String(value.c_str(), rapidjson::SizeType(value.size())))
}

// Ends at the first NUL, unlike the std::string overload.
void JsonOutputArchive::saveValue(const char* value)
{
    QORB_JSON_SAVE(String(value))
}

void JsonOutputArchive::saveValue(std::nullptr_t value){QORB_JSON_SAVE(Null())}

#undef QORB_JSON_SAVE

// The wide types have text forms, which the matching fromWideText() overloads read back.
std::string JsonOutputArchive::wideText(long long value)
{
    return streamedText(value);
}

std::string JsonOutputArchive::wideText(unsigned long long value)
{
    return streamedText(value);
}

std::string JsonOutputArchive::wideText(long double value)
{
    return streamedText(value);
}

// ---- input ------------------------------------------------------------------

// The position in one object or array, as cereal's reader keeps it.
class JsonInputArchive::Iterator
{
public:
    using Value = rapidjson::Value;
    using Member = Value::Member;

    // An empty range becomes Type::Empty in either constructor: name() is then null, while
    // search() and value() throw.
    Iterator(const Member* begin, const Member* end)
        : members_(begin), membersEnd_(end), size_(std::size_t(end - begin)), type_(size_ ? Type::Members : Type::Empty)
    {
    }
    Iterator(const Value* begin, const Value* end)
        : values_(begin), size_(std::size_t(end - begin)), type_(size_ ? Type::Values : Type::Empty)
    {
    }

    Iterator& operator++()
    {
        ++index_;
        return *this;
    }

    const Value& value() const
    {
        // After the last value has been read, index_ equals size_. That is a valid position, and
        // only a further read fails here.
        if (index_ >= size_)
            throw cereal::Exception("No more objects in input");
        return type_ == Type::Values ? values_[index_] : members_[index_].value;
    }

    // Null in arrays, in empty containers and past the last member, which makes the archive's
    // search() fall back to a full scan.
    const char* name() const
    {
        if (type_ == Type::Members && members_ + index_ != membersEnd_)
            return members_[index_].name.GetString();
        return nullptr;
    }

    // Scans from the first member, so members may be read in any order: in {"a":1,"b":2}, reading
    // b and then a moves the index to 1 and back to 0. Among equal names the scan finds the first.
    // Arrays have no names, so a name asked for there fails, and a failure leaves the position as
    // it was.
    void search(const char* name)
    {
        for (std::size_t i = 0; type_ == Type::Members && i < size_; ++i) {
            if (std::strcmp(name, members_[i].name.GetString()) == 0) {
                index_ = i;
                return;
            }
        }
        throw cereal::Exception("JSON Parsing failed - provided NVP (" + std::string(name) + ") not found");
    }

private:
    enum class Type { Values, Members, Empty };

    // These pointers lead into the parsed document, which must outlive the iterator and stay
    // unchanged.
    const Member* members_ = nullptr;
    const Member* membersEnd_ = nullptr;
    const Value* values_ = nullptr;
    std::size_t index_ = 0;
    std::size_t size_ = 0;
    // Initialised from size_, so it must stay declared after it.
    Type type_;
};

// The stack's entries point into json, so both live and die together. The bottom entry is the root
// object or array, the last one the innermost open node.
struct JsonInputArchive::Document
{
    rapidjson::Document json;
    std::vector<Iterator> stack;
};

namespace {

// MemberBegin() refuses a value that is no object, with rapidjson's text.
const rapidjson::Value::Member* membersOf(const rapidjson::Value& value, bool end)
{
    // Calling operator->() yields the plain pointer behind rapidjson's iterator; the end pointer
    // is only compared, not read through.
    return (end ? value.MemberEnd() : value.MemberBegin()).operator->();
}

} // namespace

JsonInputArchive::JsonInputArchive(const char* data, std::size_t size)
    : InputArchive<JsonInputArchive>(this), document_(std::make_unique<Document>())
{
    parse(data, size);
}

JsonInputArchive::JsonInputArchive(const std::string& json) : JsonInputArchive(json.data(), json.size()) {}

JsonInputArchive::JsonInputArchive(const QByteArray& json)
    : JsonInputArchive(json.constData(), std::size_t(json.size()))
{
}

JsonInputArchive::JsonInputArchive(std::istream& stream)
    : InputArchive<JsonInputArchive>(this), document_(std::make_unique<Document>())
{
    std::string text;
    // Reads the buffer directly until it delivers nothing more, which leaves the stream's state
    // flags alone. Without a buffer the text stays empty, and parse() rejects it.
    if (std::streambuf* buffer = stream.rdbuf()) {
        char chunk[16384];
        while (const std::streamsize read = buffer->sgetn(chunk, sizeof chunk))
            text.append(chunk, std::size_t(read));
    }
    // The local text may go afterwards, because this kind of parsing copies the strings the
    // document keeps.
    parse(text.data(), text.size());
}

JsonInputArchive::~JsonInputArchive() noexcept = default;

void JsonInputArchive::parse(const char* data, std::size_t size)
{
    // Iterative parsing: a deeply nested document cannot exhaust the stack.
    rapidjson::Document& json = document_->json;
    // The default flags are repeated because an explicit flag argument replaces them.
    json.Parse<rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag>(data, size);
    if (json.HasParseError()) {
        throw cereal::Exception("JSON parse error at offset " + std::to_string(json.GetErrorOffset()) + ": "
                                + rapidjson::GetParseError_En(json.GetParseError()));
    }
    document_->stack.reserve(16);
    // The root must be an array or an object; a single number or string is refused by membersOf().
    if (json.IsArray())
        document_->stack.emplace_back(json.Begin(), json.End());
    else
        document_->stack.emplace_back(membersOf(json, false), membersOf(json, true));
}

// A pending name that is not the current member's moves to that member, or
// fails when the current object has none of that name.
void JsonInputArchive::search()
{
    // Taken and cleared first, so a failed lookup leaves no stale name for the next value.
    const char* name = nextName_;
    nextName_ = nullptr;
    if (!name)
        return;
    Iterator& current = document_->stack.back();
    // Reading in document order costs one comparison; only a different name, or none, starts the
    // scan.
    const char* actual = current.name();
    if (!actual || std::strcmp(name, actual) != 0)
        current.search(name);
}

void JsonInputArchive::loadBinaryValue(void* data, std::size_t size, const char* name)
{
    nextName_ = name;
    std::string encoded;
    loadValue(encoded);
    const std::string decoded = cereal::base64::decode(encoded);
    // Checked before the copy: data has room for size bytes, and a shorter text would leave part
    // of it unset.
    if (size != decoded.size())
        throw cereal::Exception("Decoded binary data size does not match specified size");
    std::memcpy(data, decoded.data(), decoded.size());
    nextName_ = nullptr;
}

// Enters the current value without moving the parent past it. The parent advances only in
// finishNode(), and loadSize() depends on that.
void JsonInputArchive::startNode()
{
    search();
    std::vector<Iterator>& stack = document_->stack;
    // The root counts as one entry, so up to kMaxNesting nodes can be open below it. This also
    // bounds the depth of callers that recurse along the document.
    if (stack.size() > kMaxNesting)
        throw cereal::Exception("JSON input: nested deeper than " + std::to_string(kMaxNesting) + " levels");
    // Refers into the document, not into the stack, so it stays valid when emplace_back() moves
    // the entries.
    const rapidjson::Value& value = stack.back().value();
    if (value.IsArray())
        stack.emplace_back(value.Begin(), value.End());
    else
        stack.emplace_back(membersOf(value, false), membersOf(value, true));
}

void JsonInputArchive::finishNode()
{
    std::vector<Iterator>& stack = document_->stack;
    // The bottom entry is the root, which has no parent to advance and must remain.
    if (stack.size() < 2)
        throw cereal::Exception("JSON input: a node was finished that was never started");
    stack.pop_back();
    // Moves the parent past the finished node, even if part of its content was not read.
    ++stack.back();
}

// Null inside an array and after an object's last member; the text belongs to the document.
const char* JsonInputArchive::getNodeName() const
{
    return document_->stack.back().name();
}

// Gives the element count of the innermost open array. Below the root it is found through the
// parent, which still stands at that array: in {"a":[1,2,3]}, once a is entered, the parent's
// value is a and the size is 3. Size() refuses a value that is no array.
void JsonInputArchive::loadSize(cereal::size_type& size)
{
    const std::vector<Iterator>& stack = document_->stack;
    size = stack.size() == 1 ? document_->json.Size() : (stack.rbegin() + 1)->value().Size();
}

// Each reader checks the kind through rapidjson's own (throwing) accessors
// and moves on only once the value was taken.
#define QORB_JSON_LOAD(expression)                                                                                     \
    search();                                                                                                          \
    Iterator& current = document_->stack.back();                                                                       \
    const rapidjson::Value& json = current.value();                                                                    \
    expression;                                                                                                        \
    ++current;

void JsonInputArchive::loadValue(bool& val)
{
    QORB_JSON_LOAD(val = json.GetBool())
}

// Accepts integers within the 64-bit range only; a number with a fraction is refused, not rounded.
void JsonInputArchive::loadValue(std::int64_t& val)
{
    QORB_JSON_LOAD(val = json.GetInt64())
}

void JsonInputArchive::loadValue(std::uint64_t& val)
{
    QORB_JSON_LOAD(val = json.GetUint64())
}

void JsonInputArchive::loadValue(float& val)
{
    QORB_JSON_LOAD(val = static_cast<float>(json.GetDouble()))
}

// Takes JSON integers as well: 3 is read as 3.0.
void JsonInputArchive::loadValue(double& val)
{
    QORB_JSON_LOAD(val = json.GetDouble())
}

// The whole text, also past an escaped NUL character.
void JsonInputArchive::loadValue(std::string& val)
{
    QORB_JSON_LOAD(val.assign(json.GetString(), json.GetStringLength()))
}

// Stores nothing; it checks for null, throwing through the assertion if the value is of another
// kind, and moves on.
void JsonInputArchive::loadValue(std::nullptr_t&)
{
    QORB_JSON_LOAD(RAPIDJSON_ASSERT(json.IsNull()))
}

// An unsuitable or absent value throws, so the initial 0 is not returned in its place.
int JsonInputArchive::loadInt()
{
    int val = 0;
    QORB_JSON_LOAD(val = json.GetInt())
    return val;
}

unsigned JsonInputArchive::loadUint()
{
    unsigned val = 0;
    QORB_JSON_LOAD(val = json.GetUint())
    return val;
}

#undef QORB_JSON_LOAD

// Conversion stops at the first character that does not fit, so "12ab" gives 12. Text without a
// leading number throws std::invalid_argument and one out of range std::out_of_range, not cereal's
// exception.
void JsonInputArchive::fromWideText(const std::string& text, long long& value)
{
    value = std::stoll(text);
}

void JsonInputArchive::fromWideText(const std::string& text, unsigned long long& value)
{
    value = std::stoull(text);
}

void JsonInputArchive::fromWideText(const std::string& text, long double& value)
{
    value = std::stold(text);
}

} // namespace qorb::serialization
