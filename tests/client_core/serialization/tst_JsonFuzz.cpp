// Mutated documents of every registered type, fed to its readers and to the
// variant envelope for a bounded time: no crash, no hang, and every failure an
// exception that says what is wrong. PORVANE_FUZZ_SECONDS sets the time
// (default 3), PORVANE_FUZZ_SEED the seed (printed at the start).
#include "JsonTestSupport.h"
#include "RegistrySupport.h"

#include "serialization/VariantJson.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <regex>
#include <thread>
#include <typeinfo>

using namespace jsontest;

namespace {

struct Seed
{
    std::string typeName;
    std::string document;
    bool envelope; // read through the envelope, else through the type's own readers
};

// Values of every JSON kind and the texts the readers treat specially.
const char* const kTokens[] = {
    "0",
    "-1",
    "65536",
    "4294967296",
    "-2147483649",
    "1.5",
    "1e400",
    "\"\"",
    "\"x\"",
    "\"<NULL>\"",
    "\"5\"",
    "\"2024-02-30\"",
    "\"2021-03-05T14:07:09+14:00\"",
    "\"None|Any|\"",
    "\"{00000000-0000-0000-0000-000000000000}\"",
    "true",
    "null",
    "{}",
    "[]",
    "{\"a\": 1}",
    "[1, \"a\", {}]",
    "{\"type\": \"int\", \"value\": \"1\"}",
    "{\"type\": \"QVariantList\", \"value\": [{\"type\": \"float\", \"value\": 1}]}",
    "{\"type\": \"sarvik::common::XlsxExportTheme\", \"null\": true}",
    "{\"polymorphic_id\": 2147483649, \"polymorphic_name\": \"no::Such\", \"ptr_wrapper\": {\"id\": 2147483649}}",
};
const char kPunctuation[] = "{}[]\":,\\ -.0123456789eE";

class Mutator
{
public:
    explicit Mutator(unsigned seed) : random(seed) {}

    std::string mutate(std::string text)
    {
        const int steps = 1 + int(pick(3));
        for (int i = 0; i < steps; ++i)
            text = once(text);
        return text;
    }

private:
    size_t pick(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(random) : 0; }

    std::string once(std::string text)
    {
        if (text.empty())
            return kTokens[pick(std::size(kTokens))];
        const size_t at = pick(text.size());
        switch (pick(6)) {
        case 0: // one character of the JSON grammar, or any byte
            text[at] = pick(4) ? kPunctuation[pick(sizeof kPunctuation - 1)] : char(pick(256));
            return text;
        case 1: // a piece gone
            return text.erase(at, 1 + pick(16));
        case 2: // a piece twice
            return text.insert(pick(text.size()), text.substr(at, 1 + pick(64)));
        case 3: // cut short
            return text.substr(0, at);
        default: // a value of another kind in place of one
            return replaceValue(text);
        }
    }

    std::string replaceValue(const std::string& text)
    {
        static const std::regex value("\"(?:[^\"\\\\]|\\\\.)*\"|-?\\d+(?:\\.\\d+)?|true|false|null|\\{\\}|\\[\\]");
        std::vector<std::pair<size_t, size_t>> spans;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), value); it != std::sregex_iterator(); ++it)
            spans.emplace_back(size_t(it->position()), size_t(it->length()));
        if (spans.empty())
            return text;
        const auto [at, length] = spans[pick(spans.size())];
        return text.substr(0, at) + kTokens[pick(std::size(kTokens))] + text.substr(at + length);
    }

    std::mt19937 random;
};

// An exception a reader may end with: the archive's, the envelope's, or the
// entity model's refusal of a text.
bool isClearFailure(const std::exception& e)
{
    const bool expectedKind = dynamic_cast<const cereal::Exception*>(&e)
        || dynamic_cast<const std::invalid_argument*>(&e) || typeid(e) == typeid(std::runtime_error);
    return expectedKind && std::strlen(e.what()) > 0;
}

std::vector<Seed> seeds()
{
    std::vector<Seed> result;
    for (const std::string& name : registeredNames()) {
        const Sample sample = sampleFor(name);
        if (!sample.value.isValid())
            continue; // the round-trip test names it
        result.push_back({name, writeTyped(name, sample.value), false});
        result.push_back({name, valueJson(sample.value), true});
    }
    return result;
}

// Reads the document the way its seed's readers do; what was read must be
// writable again.
void readAll(const Seed& seed, const std::string& document)
{
    if (seed.envelope) {
        QVariant read;
        readValueJson(document, read);
        valueJson(read);
        return;
    }
    QVariant typed = defaultVariant(seed.typeName);
    readTyped(seed.typeName, document, typed);
    writeTyped(seed.typeName, typed);
    QVariant variant;
    readVariant(seed.typeName, document, variant);
    writeVariant(seed.typeName, variant);
}

int envInt(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

class JsonFuzzTest : public QObject
{
    Q_OBJECT

private slots:
    void readersSurviveMutatedDocuments();
};

void JsonFuzzTest::readersSurviveMutatedDocuments()
{
    const std::vector<Seed> all = seeds();
    QVERIFY(!all.empty());
    const unsigned seed = unsigned(envInt("PORVANE_FUZZ_SEED", int(std::random_device()() & 0x7fffffff)));
    const auto budget = std::chrono::seconds(envInt("PORVANE_FUZZ_SECONDS", 3));
    qInfo("fuzzing %zu documents for %lld s, seed %u", all.size(), qlonglong(budget.count()), seed);

    // A read that never ends shows as no progress: say which and stop.
    std::atomic<quint64> progress{0};
    std::atomic<bool> done{false};
    std::string current;
    std::thread watchdog([&] {
        quint64 seen = ~quint64(0);
        while (!done) {
            for (int i = 0; i < 100 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (done)
                break;
            if (progress == seen) {
                std::cerr << "A read did not end within 10 s: " << current << std::endl;
                std::abort();
            }
            seen = progress;
        }
    });

    Mutator mutator(seed);
    const auto end = std::chrono::steady_clock::now() + budget;
    quint64 failures = 0;
    QString unclear;
    while (std::chrono::steady_clock::now() < end && unclear.isEmpty()) {
        for (const Seed& s : all) {
            const std::string document = mutator.mutate(s.document);
            current = s.typeName + (s.envelope ? " (envelope): " : ": ") + document;
            try {
                readAll(s, document);
            } catch (const std::exception& e) {
                ++failures;
                if (!isClearFailure(e)) {
                    unclear = QStringLiteral("%1 threw %2 (%3)")
                                  .arg(QString::fromStdString(current), QString::fromLatin1(typeid(e).name()),
                                       QString::fromUtf8(e.what()));
                    break;
                }
            }
            ++progress;
        }
    }
    done = true;
    watchdog.join();
    qInfo("%llu mutated documents read, %llu refused", qulonglong(progress.load()), qulonglong(failures));
    QVERIFY2(unclear.isEmpty(), qPrintable(unclear));
    QVERIFY(failures > 0 && failures < progress);
}

QTEST_GUILESS_MAIN(JsonFuzzTest)

#include "tst_JsonFuzz.moc"
