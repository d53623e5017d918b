vexa_backend_test(tst_backend_card_reading tst_BackendCardReading.cpp)
vexa_backend_test(tst_backend_remote_doors tst_BackendRemoteDoors.cpp)
porvane_threaded_run(tst_backend_remote_doors commandsReachTheControllerAndAreStored theControllerKeepsItsDoorsAndTheirState)
# Plate readers: the recognizers, their sockets and their reads
vexa_backend_test(tst_backend_plate_readers tst_BackendPlateReaders.cpp)
porvane_threaded_run(tst_backend_plate_readers aDeadDataSocketStaysDeadUntilReconnect
  plateReadsBecomeEventsAtTheChannelsReaders removalEndsTheRecognizerWithItsChannels)
# Device tools: the password and clock commands, the terminals' socket
vexa_backend_test(tst_backend_device_tools tst_BackendDeviceTools.cpp)
porvane_threaded_run(tst_backend_device_tools thePasswordReachesEveryActiveInitialisedDevice
  theControllersPageHearsOnlyThePasswordVerdict theConfirmationsAreStoredTogetherBeforeTheyAreTold
  aReportNotStoredIsNotToldAsSet aHandOverConfirmsItsAnsweringDevicesTogether)
# What the controllers report: AUX relays and inputs, tamper, the power supply, battery tests
vexa_backend_test(tst_backend_device_state tst_BackendDeviceState.cpp)
porvane_threaded_run(tst_backend_device_state tampersAndInputsReachTheStatus telemetryReachesThePowerSupply
  aScenarioPowerSupplyIsCollected scheduledTestsBecomeBatteryTests aSilentControllerReportsItsTestLater
  doorsFollowTheirControllersCommunication aDoorsFirstStatusIsOneRowWhicheverWriterComesFirst
  aDoorWithTwoStatusesTakesResultsOnItsFirst)
# A controller operation's end stored on the device writer, never on the thread of the clock
vexa_backend_test(tst_backend_operation_steps tst_BackendOperationSteps.cpp)
# The names of the event codes the simulated controllers leave
vexa_backend_unit_test(tst_backend_event_names tst_BackendEventNames.cpp)
# What the controllers report while the store takes no writes waits with them
vexa_backend_test(tst_backend_events_wait tst_BackendEventsWait.cpp DeviceEvents.cpp)
# Events of one controller from several threads, collections taking turns, the end of the program
vexa_backend_test(tst_backend_event_order tst_BackendEventOrder.cpp DeviceEvents.cpp)
# Another database chosen while what the devices reported for the first waits
vexa_backend_test(tst_backend_database_switch tst_BackendDatabaseSwitch.cpp DeviceEvents.cpp)
# The device writer: its order, its stop and what it logs lost
vexa_backend_unit_test(tst_device_writer tst_DeviceWriter.cpp)
# The device writer's session ended by the PostgreSQL server, on a server of the test's own
vexa_backend_postgres_test(tst_backend_events_after_the_link_drops tst_BackendEventsAfterTheLinkDrops.cpp DeviceEvents.cpp
  OwnServer.cpp ServerAdministrator.cpp)
target_compile_definitions(tst_backend_events_after_the_link_drops INTERFACE
  PGSERVER_SCRIPT="${CMAKE_SOURCE_DIR}/scripts/pgserver.sh")
# A reset controller's upload kept due while the store refuses its writes or the link drops, made once it is back
vexa_backend_test(tst_backend_reset_upload tst_BackendResetUpload.cpp DeviceEvents.cpp OwnServer.cpp
  ServerAdministrator.cpp)
target_compile_definitions(tst_backend_reset_upload INTERFACE PGSERVER_SCRIPT="${CMAKE_SOURCE_DIR}/scripts/pgserver.sh")
target_link_libraries(tst_backend_reset_upload INTERFACE attendance_site)
# The device side before it takes the controllers' events
vexa_backend_unit_test(tst_device_runtime tst_DeviceRuntime.cpp)
