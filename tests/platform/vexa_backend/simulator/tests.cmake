vexa_backend_unit_test(tst_backend_simulator tst_BackendSimulator.cpp)
vexa_backend_unit_test(tst_backend_device_network tst_BackendDeviceNetwork.cpp)
# Cards, and codes at the keypads, decided by a controller from what it received
vexa_backend_test(tst_backend_card_decisions tst_BackendCardDecisions.cpp CardDecisionFixture.cpp)
vexa_backend_test(tst_backend_keypad_decisions tst_BackendKeypadDecisions.cpp CardDecisionFixture.cpp)
vexa_backend_test(tst_backend_door_rules tst_BackendDoorRules.cpp)
# Live traffic: scenarios, the event sink, event collection and the demo
vexa_backend_test(tst_backend_live_traffic tst_BackendLiveTraffic.cpp)
target_compile_definitions(tst_backend_live_traffic INTERFACE
  EXAMPLE_SCENARIO="${CMAKE_SOURCE_DIR}/docs/example-scenario.json")
# porvane_sim's socket to the simulated devices, and the command itself
vexa_backend_test(tst_backend_sim_control tst_BackendSimControl.cpp SimControlPeer.cpp)
add_dependencies(tst_backend_sim_control porvane_sim)
# porvane_sim while the PostgreSQL server is out of reach or ended its connections
vexa_backend_test(tst_backend_sim_control_outage tst_BackendSimControlOutage.cpp SimControlPeer.cpp)
