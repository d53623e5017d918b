vexa_backend_test(tst_backend_bulk_read tst_BackendBulkRead.cpp)
# The end's deadline as the backend's waits read it
vexa_backend_unit_test(tst_shutdown_deadline tst_ShutdownDeadline.cpp)
