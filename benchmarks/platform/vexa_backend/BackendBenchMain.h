#pragma once

// The main of a backend benchmark that times ours against one baseline on
// both stores: each store's medians printed, the SQLite ratio last.

#include "BenchStores.h"
#include "BenchTiming.h"

#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/db/ModelDescriptors.h"

#include <QCoreApplication>

#include <cstdio>

namespace bench {

// name is the ratio's, baseline what the other side does; 1 when SQLite
// was not measured.
template <typename Measure>
int runBackendBench(int argc, char** argv, const char* name, const char* baseline, Measure measure)
{
    prepareEnvironment();
    QCoreApplication app(argc, argv);
    sarvik::db::ModelDescriptors::staticInit();
    sarvik::common::registerMetaTypes();
    const auto sqlite = measureStores(measure, [&](const char* store, const Medians& m) {
        std::printf("%s %s: ours %.1f ms, %s %.1f ms (%.2f)\n", store, name, m.ours, baseline, m.baseline,
                    m.ours / m.baseline);
    });
    if (!sqlite) {
        std::fprintf(stderr, "%s: SQLite was not measured\n", name);
        return 1;
    }
    std::printf("ratio %s %.2f\n", name, sqlite->ours / sqlite->baseline);
    return 0;
}

} // namespace bench
