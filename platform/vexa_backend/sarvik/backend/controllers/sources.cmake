# The controllers room: the controllers page's stores: the controller store, datasheet, code settings
# and operation log, the configuration a controller received, the configuration readers.
vexa_backend_room(controllers
  ControllerCodeSettings.cpp
  ControllerConfigurationReader.cpp
  ControllerDatasheetReader.cpp
  ControllerOperationLog.cpp
  ControllerRulesReader.cpp
  ControllerScope.cpp
  ControllerStore.cpp
  KeypadCodes.cpp
  ReceivedConfigurationStore.cpp
  private/ControllerRowQuery.cpp
)
