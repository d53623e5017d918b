// Compiles the precompiled Qt header that tests and benchmarks reuse.
