# Bag checks: the page's service and the simulated controllers' checks
vexa_backend_test(tst_backend_bag_check tst_BackendBagCheck.cpp)
vexa_backend_test(tst_backend_visitors tst_BackendVisitors.cpp)
