#pragma once

#include "qorb_serialization_export.h"

// cereal's own JSON archives come along: the reference for ours, their
// exception types, and rapidjson's throwing assertions for every includer.
#include <cereal/archives/json.hpp>

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <type_traits>

namespace qorb::serialization {

// cereal's JSON archives without its standard-stream wrappers, which move one
// character at a time: the writer fills an in-memory buffer, the reader parses
// the document from memory. The documents are byte for byte those of
// cereal::JSONOutputArchive, and both archives take the same calls (names,
// nodes, sizes, minimal forms, pointers); a document is complete once the
// output archive is finished or destroyed.
class QORB_SERIALIZATION_EXPORT JsonOutputArchive : public cereal::OutputArchive<JsonOutputArchive>,
                                                    public cereal::traits::TextArchive
{
public:
    class Options
    {
    public:
        // The writer's default: as many decimals as a double needs.
        static constexpr int kDefaultPrecision = 324;

        enum class IndentChar : char { space = ' ', tab = '\t', newline = '\n', carriage_return = '\r' };

        static Options Default() { return Options(); }
        static Options NoIndent() { return Options(kDefaultPrecision, IndentChar::space, 0); }

        explicit Options(int precision = kDefaultPrecision, IndentChar indentChar = IndentChar::space,
                         unsigned int indentLength = 4)
            : precision_(precision), indentChar_(static_cast<char>(indentChar)), indentLength_(indentLength)
        {
        }

    private:
        friend class JsonOutputArchive;
        int precision_;
        char indentChar_;
        unsigned int indentLength_;
    };

    // Into the archive's own buffer; see takeString and takeByteArray.
    explicit JsonOutputArchive(const Options& options = Options::Default());
    // The document goes to the stream when the archive is finished or destroyed.
    explicit JsonOutputArchive(std::ostream& stream, const Options& options = Options::Default());
    // Every call is handed on to cereal's own writer, so that tests can set
    // the two archives' documents side by side.
    explicit JsonOutputArchive(cereal::JSONOutputArchive& reference);
    ~JsonOutputArchive() noexcept;

    // Closes the document, after which writes are refused; a stream given
    // receives it now. The take functions close it too and hand it over.
    void finish();
    std::string takeString();
    QByteArray takeByteArray();

    void saveBinaryValue(const void* data, std::size_t size, const char* name = nullptr);

    void startNode();
    void finishNode();
    void setNextName(const char* name) { nextName_ = name; }
    void writeName();
    void makeArray();

    void saveValue(bool b);
    void saveValue(int i);
    void saveValue(unsigned u);
    void saveValue(std::int64_t i64);
    void saveValue(std::uint64_t u64);
    void saveValue(double d);
    void saveValue(const std::string& s);
    void saveValue(const char* s);
    void saveValue(std::nullptr_t);

    // long and unsigned long where they are not the 64-bit types.
    template <class T,
              cereal::traits::EnableIf<std::is_same<T, long>::value, !std::is_same<T, int>::value,
                                       !std::is_same<T, std::int64_t>::value> = cereal::traits::sfinae>
    void saveValue(T t)
    {
        if constexpr (sizeof(T) == sizeof(std::int32_t))
            saveValue(static_cast<std::int32_t>(t));
        else
            saveValue(static_cast<std::int64_t>(t));
    }
    template <class T,
              cereal::traits::EnableIf<std::is_same<T, unsigned long>::value, !std::is_same<T, unsigned>::value,
                                       !std::is_same<T, std::uint64_t>::value> = cereal::traits::sfinae>
    void saveValue(T t)
    {
        if constexpr (sizeof(T) == sizeof(std::uint32_t))
            saveValue(static_cast<std::uint32_t>(t));
        else
            saveValue(static_cast<std::uint64_t>(t));
    }

    // long long, unsigned long long and long double travel as text.
    template <class T,
              cereal::traits::EnableIf<
                  std::is_arithmetic<T>::value, !std::is_same<T, long>::value, !std::is_same<T, unsigned long>::value,
                  !std::is_same<T, std::int64_t>::value, !std::is_same<T, std::uint64_t>::value,
                  (sizeof(T) >= sizeof(long double) || sizeof(T) >= sizeof(long long))> = cereal::traits::sfinae>
    void saveValue(const T& t)
    {
        saveValue(wideText(t));
    }

private:
    struct Sink;
    struct Node;

    static std::string wideText(long long value);
    static std::string wideText(unsigned long long value);
    static std::string wideText(long double value);
    Node& top();

    std::unique_ptr<Sink> sink_;
    const char* nextName_ = nullptr;
};

// Every reader of records, variants and data sets descends through
// startNode, so the bound on open nodes keeps a deeply nested document from
// exhausting the stack: deeper, startNode fails with "JSON input: nested
// deeper than 512 levels". A variant takes two levels (its envelope and its
// list or map); the deepest sample of the registered records nests 12.
class QORB_SERIALIZATION_EXPORT JsonInputArchive : public cereal::InputArchive<JsonInputArchive>,
                                                   public cereal::traits::TextArchive
{
public:
    static constexpr std::size_t kMaxNesting = 512;

    // The whole rest of the stream is read at once.
    explicit JsonInputArchive(std::istream& stream);
    JsonInputArchive(const char* data, std::size_t size);
    explicit JsonInputArchive(const std::string& json);
    explicit JsonInputArchive(const QByteArray& json);
    ~JsonInputArchive() noexcept;

    void loadBinaryValue(void* data, std::size_t size, const char* name = nullptr);

    void startNode();
    void finishNode();
    const char* getNodeName() const;
    void setNextName(const char* name) { nextName_ = name; }
    void loadSize(cereal::size_type& size);

    void loadValue(bool& val);
    void loadValue(std::int64_t& val);
    void loadValue(std::uint64_t& val);
    void loadValue(float& val);
    void loadValue(double& val);
    void loadValue(std::string& val);
    void loadValue(std::nullptr_t&);

    // Smaller integers are read as int or unsigned and cast, as cereal does.
    template <
        class T,
        cereal::traits::EnableIf<std::is_signed<T>::value, sizeof(T) < sizeof(std::int64_t)> = cereal::traits::sfinae>
    void loadValue(T& val)
    {
        val = static_cast<T>(loadInt());
    }
    template <class T,
              cereal::traits::EnableIf<std::is_unsigned<T>::value, sizeof(T) < sizeof(std::uint64_t),
                                       !std::is_same<bool, T>::value> = cereal::traits::sfinae>
    void loadValue(T& val)
    {
        val = static_cast<T>(loadUint());
    }

    template <class T>
    typename std::enable_if<std::is_same<T, long>::value && sizeof(T) >= sizeof(std::int64_t)
                                && !std::is_same<T, std::int64_t>::value,
                            void>::type
    loadValue(T& t)
    {
        std::int64_t value = 0;
        loadValue(value);
        t = static_cast<T>(value);
    }
    template <class T>
    typename std::enable_if<std::is_same<T, unsigned long>::value && sizeof(T) >= sizeof(std::uint64_t)
                                && !std::is_same<T, std::uint64_t>::value,
                            void>::type
    loadValue(T& t)
    {
        std::uint64_t value = 0;
        loadValue(value);
        t = static_cast<T>(value);
    }

    // long long, unsigned long long and long double are read from their text.
    template <class T,
              cereal::traits::EnableIf<
                  std::is_arithmetic<T>::value, !std::is_same<T, long>::value, !std::is_same<T, unsigned long>::value,
                  !std::is_same<T, std::int64_t>::value, !std::is_same<T, std::uint64_t>::value,
                  (sizeof(T) >= sizeof(long double) || sizeof(T) >= sizeof(long long))> = cereal::traits::sfinae>
    void loadValue(T& val)
    {
        std::string text;
        loadValue(text);
        fromWideText(text, val);
    }

private:
    struct Document;
    class Iterator;

    void parse(const char* data, std::size_t size);
    void search();
    int loadInt();
    unsigned loadUint();
    static void fromWideText(const std::string& text, long long& value);
    static void fromWideText(const std::string& text, unsigned long long& value);
    static void fromWideText(const std::string& text, long double& value);

    std::unique_ptr<Document> document_;
    const char* nextName_ = nullptr;
};

// One JSON value of its own (arithmetic, strings, null): the output archive
// names it before it is written.
template <class T>
struct isJsonValue : std::is_arithmetic<T>
{
};
template <>
struct isJsonValue<std::nullptr_t> : std::true_type
{
};
template <class CharT, class Traits, class Alloc>
struct isJsonValue<std::basic_string<CharT, Traits, Alloc>> : std::true_type
{
};

// Names, deferred data and sizes start no node of their own.
template <class T>
struct isJsonDirective : std::false_type
{
};
template <class T>
struct isJsonDirective<cereal::NameValuePair<T>> : std::true_type
{
};
template <class T>
struct isJsonDirective<cereal::DeferredData<T>> : std::true_type
{
};
template <class T>
struct isJsonDirective<cereal::SizeTag<T>> : std::true_type
{
};

// Everything else is a node, unless a minimal form makes it one JSON value.
// What starts no node takes cereal's own empty prologue and epilogue, but for
// the two output prologues below.
template <class T, template <class, class> class HasMinimal, class Archive>
constexpr bool isJsonNode = !isJsonValue<T>::value && !isJsonDirective<T>::value
    && !cereal::traits::has_minimal_base_class_serialization<T, HasMinimal, Archive>::value
    && !HasMinimal<T, Archive>::value;
template <class T>
constexpr bool isJsonOutputNode = isJsonNode<T, cereal::traits::has_minimal_output_serialization, JsonOutputArchive>;
template <class T>
constexpr bool isJsonInputNode = isJsonNode<T, cereal::traits::has_minimal_input_serialization, JsonInputArchive>;

template <class T, std::enable_if_t<isJsonOutputNode<T>, int> = 0>
void prologue(JsonOutputArchive& ar, const T&)
{
    ar.startNode();
}
template <class T, std::enable_if_t<isJsonInputNode<T>, int> = 0>
void prologue(JsonInputArchive& ar, const T&)
{
    ar.startNode();
}
template <class T, std::enable_if_t<isJsonOutputNode<T>, int> = 0>
void epilogue(JsonOutputArchive& ar, const T&)
{
    ar.finishNode();
}
template <class T, std::enable_if_t<isJsonInputNode<T>, int> = 0>
void epilogue(JsonInputArchive& ar, const T&)
{
    ar.finishNode();
}

template <class T, std::enable_if_t<isJsonValue<T>::value, int> = 0>
void prologue(JsonOutputArchive& ar, const T&)
{
    ar.writeName();
}

// A size tag makes the current node an array.
template <class T>
void prologue(JsonOutputArchive& ar, const cereal::SizeTag<T>&)
{
    ar.makeArray();
}

template <class T>
void CEREAL_SAVE_FUNCTION_NAME(JsonOutputArchive& ar, const cereal::NameValuePair<T>& t)
{
    ar.setNextName(t.name);
    ar(t.value);
}
template <class T>
void CEREAL_LOAD_FUNCTION_NAME(JsonInputArchive& ar, cereal::NameValuePair<T>& t)
{
    ar.setNextName(t.name);
    ar(t.value);
}

inline void CEREAL_SAVE_FUNCTION_NAME(JsonOutputArchive& ar, const std::nullptr_t& t)
{
    ar.saveValue(t);
}
inline void CEREAL_LOAD_FUNCTION_NAME(JsonInputArchive& ar, std::nullptr_t& t)
{
    ar.loadValue(t);
}

template <class T, cereal::traits::EnableIf<std::is_arithmetic<T>::value> = cereal::traits::sfinae>
void CEREAL_SAVE_FUNCTION_NAME(JsonOutputArchive& ar, const T& t)
{
    ar.saveValue(t);
}
template <class T, cereal::traits::EnableIf<std::is_arithmetic<T>::value> = cereal::traits::sfinae>
void CEREAL_LOAD_FUNCTION_NAME(JsonInputArchive& ar, T& t)
{
    ar.loadValue(t);
}

template <class CharT, class Traits, class Alloc>
void CEREAL_SAVE_FUNCTION_NAME(JsonOutputArchive& ar, const std::basic_string<CharT, Traits, Alloc>& str)
{
    ar.saveValue(str);
}
template <class CharT, class Traits, class Alloc>
void CEREAL_LOAD_FUNCTION_NAME(JsonInputArchive& ar, std::basic_string<CharT, Traits, Alloc>& str)
{
    ar.loadValue(str);
}

template <class T>
void CEREAL_SAVE_FUNCTION_NAME(JsonOutputArchive&, const cereal::SizeTag<T>&)
{
}
template <class T>
void CEREAL_LOAD_FUNCTION_NAME(JsonInputArchive& ar, cereal::SizeTag<T>& st)
{
    ar.loadSize(st.size);
}

} // namespace qorb::serialization

// Polymorphic pointers registered with CEREAL_REGISTER_TYPE after this
// header get bindings for these archives too.
CEREAL_REGISTER_ARCHIVE(qorb::serialization::JsonOutputArchive)
CEREAL_REGISTER_ARCHIVE(qorb::serialization::JsonInputArchive)
CEREAL_SETUP_ARCHIVE_TRAITS(qorb::serialization::JsonInputArchive, qorb::serialization::JsonOutputArchive)
