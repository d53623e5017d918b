vexa_backend_unit_test(tst_backend_shutdown tst_BackendShutdown.cpp)
vexa_backend_unit_test(tst_backend_release_history tst_BackendReleaseHistory.cpp)
vexa_backend_test(tst_backend_lifecycle tst_BackendLifecycle.cpp)
vexa_backend_test(tst_backend_store_runtime tst_BackendStoreRuntime.cpp)
vexa_backend_test(tst_backend_main_window tst_BackendMainWindow.cpp)
# Database page: backup and restore of the database in use
vexa_backend_test(tst_backend_database_backup tst_BackendDatabaseBackup.cpp)
# Killed in the middle of photo saves, map picture saves and backups: what is left, and what tidies it
vexa_backend_test(tst_backend_interrupted_work tst_BackendInterruptedWork.cpp)
target_link_libraries(tst_backend_interrupted_work INTERFACE Qt5::GuiPrivate)
# The end's joins within what is left of its deadline: a thread still busy then is not waited for
vexa_backend_test(tst_backend_end tst_BackendEnd.cpp)
