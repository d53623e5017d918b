vexa_backend_test(tst_backend_benchmark tst_BackendBenchmark.cpp)
# -- benchmarks: the stress tests --
vexa_backend_test(tst_backend_stress_tests tst_BackendStressTests.cpp)
