#pragma once

// The two halves of tables_bench; each prints its "ratio" line and answers
// whether both sides did the same, non-empty work.
bool runMonitoringMergeBench();
bool runEventListPageBench();
