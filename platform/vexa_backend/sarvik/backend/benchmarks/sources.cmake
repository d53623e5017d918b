# The benchmarks room: the benchmark service and the guest and event stress tests.
vexa_backend_room(benchmarks
  BenchmarkAuthorizator.cpp
  BenchmarkCoreService.cpp
  StressTestRuns.cpp
)
