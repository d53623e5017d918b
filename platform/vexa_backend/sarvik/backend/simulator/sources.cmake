# The simulator room: the simulated devices: the simulator and its parts (readers, sockets,
# controllers, device tools), porvane_sim's control server, plate readers, cameras, the serial port,
# live traffic and scenarios.
vexa_backend_room(simulator
  DeviceSimulator.cpp
  LiveTraffic.cpp
  SimControlServer.cpp
  SimPlateReaders.cpp
  SimulatedCameraFrames.cpp
  SimulatedDevices.cpp
  SimulatedSerialPortService.cpp
  private/BagcheckStates.cpp
  private/DoorRuleStates.cpp
  private/ScenarioInstallation.cpp
  private/ScenarioRunner.cpp
  private/SimControlCommands.cpp
  private/SimController.cpp
  private/SimControllers.cpp
  private/SimDeviceTools.cpp
  private/SimReaders.cpp
  private/SimScenario.cpp
  private/SimSchedule.cpp
  private/SimServerSockets.cpp
)
