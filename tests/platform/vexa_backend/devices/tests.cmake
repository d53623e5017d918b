vexa_backend_test(tst_backend_card_reading tst_BackendCardReading.cpp)
vexa_backend_test(tst_backend_remote_doors tst_BackendRemoteDoors.cpp)
# Plate readers: the recognizers, their sockets and their reads
vexa_backend_test(tst_backend_plate_readers tst_BackendPlateReaders.cpp)
# Device tools: the password and clock commands, the terminals' socket
vexa_backend_test(tst_backend_device_tools tst_BackendDeviceTools.cpp)
# What the controllers report: AUX relays and inputs, tamper, the power supply, battery tests
vexa_backend_test(tst_backend_device_state tst_BackendDeviceState.cpp)
# The names of the event codes the simulated controllers leave
vexa_backend_unit_test(tst_backend_event_names tst_BackendEventNames.cpp)
# What the controllers report while the store takes no writes waits with them
vexa_backend_test(tst_backend_events_wait tst_BackendEventsWait.cpp)
