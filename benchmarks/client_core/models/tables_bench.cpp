/*
 * Runs both benchmarks even when the first fails; either failure returns 1.
 */
#include "TablesBench.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool merge = runMonitoringMergeBench();
    const bool page = runEventListPageBench();
    return merge && page ? 0 : 1;
}
