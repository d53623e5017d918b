#pragma once

// The screen fixture checks with QtTest's macros, so a store benchmark's
// rounds run as a test function and its ratio lines come after.

#include "BenchStores.h"

#include <QObject>
#include <QtTest>

#include <functional>
#include <utility>

namespace bench {

class StoresBenchTest : public QObject
{
    Q_OBJECT

public:
    explicit StoresBenchTest(std::function<bool()> rounds) : rounds(std::move(rounds)) {}

private slots:
    void measureStores();

private:
    std::function<bool()> rounds;
};

// The SQLite figures of measureStores, none when a check failed.
template <typename Measure, typename Print>
auto measureStoresAsTest(int argc, char** argv, Measure measure, Print print) -> decltype(measure())
{
    decltype(measure()) sqlite;
    StoresBenchTest test([&] {
        sqlite = measureStores(measure, print);
        return sqlite.has_value();
    });
    if (QTest::qExec(&test, argc, argv) != 0)
        return {};
    return sqlite;
}

} // namespace bench
