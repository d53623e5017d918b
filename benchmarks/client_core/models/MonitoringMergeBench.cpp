#include "TablesBench.h"

#include <cstdio>

bool runMonitoringMergeBench()
{
    std::fprintf(stderr, "runMonitoringMergeBench: not written yet\n");
    return false;
}
