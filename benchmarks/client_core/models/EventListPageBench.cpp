#include "TablesBench.h"

#include <cstdio>

bool runEventListPageBench()
{
    std::fprintf(stderr, "runEventListPageBench: not written yet\n");
    return false;
}
