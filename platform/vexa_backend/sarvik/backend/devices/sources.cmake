# The devices room: the device gateway and what its callers share: the controllers' configuration and
# access decisions, the door, AUX relay and device commands, the recorders of what the devices report
# and the intake of their events, card reading, the terminals, the plate readers' gateway and store,
# the reader defaults, the clocks.
vexa_backend_room(devices
  AccessDecider.cpp
  AccessEventRecorder.cpp
  AuxRelayCommands.cpp
  ControllerConfiguration.cpp
  DeviceCommands.cpp
  DeviceEventIntake.cpp
  DeviceGateway.cpp
  DeviceRuntime.cpp
  DeviceStateRecorder.cpp
  DeviceStateStore.cpp
  DeviceWriter.cpp
  EventCollector.cpp
  EventMarks.cpp
  GetCardCoreService.cpp
  HeldCards.cpp
  ListeningSockets.cpp
  LiveEventSink.cpp
  PlateReadRecorder.cpp
  PlateReaderStore.cpp
  ReaderDefaults.cpp
  RealTimeClock.cpp
  RemoteDoorCommands.cpp
  SimClock.cpp
  TerminalAPICoreService.cpp
  private/ManualClock.cpp
)
# Every simulated card read is decided here: compiled alone, so that what its
# unit neighbours do with the configuration's hashes does not change what the
# compiler inlines into the decisions.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/AccessDecider.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
