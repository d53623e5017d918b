vexa_store_test(tst_store_schema tst_StoreSchema.cpp)
vexa_store_test(tst_store_queries tst_StoreQueries.cpp)
vexa_store_test(tst_store_transactions tst_StoreTransactions.cpp)
vexa_store_test(tst_store_statements tst_StoreStatements.cpp)
# Kills a child process in the middle of a save; about the SQLite file.
porvane_add_test(tst_store_crash SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_StoreCrash.cpp" LIBS vexa_backend_core
                 LABELS vexa_backend_core)
