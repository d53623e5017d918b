vexa_store_test(tst_store_signals tst_StoreSignals.cpp)
vexa_store_test(tst_store_change_feed tst_StoreChangeFeed.cpp)
# Two processes on one SQLite file; the test starts its own peer.
porvane_add_test(tst_change_feed_processes SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_ChangeFeedProcesses.cpp"
                 LIBS vexa_backend_core LABELS vexa_backend_core)
