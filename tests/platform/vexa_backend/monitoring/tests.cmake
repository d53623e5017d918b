vexa_backend_test(tst_backend_person_locations tst_BackendPersonLocations.cpp)
# The dashboard notifications
vexa_backend_test(tst_backend_dashboard_notifications tst_BackendDashboardNotifications.cpp)
# The monitoring dock's data and event queries
vexa_backend_test(tst_backend_monitoring_events tst_BackendMonitoringEvents.cpp)
# Doors and maps: the floor maps and the door list
vexa_backend_test(tst_backend_doors_and_maps tst_BackendDoorsAndMaps.cpp)
# The door datasheet's privilege pages
vexa_backend_test(tst_backend_door_privileges tst_BackendDoorPrivileges.cpp)
# The event list: the cameras an operator may view
vexa_backend_test(tst_backend_viewable_cameras tst_BackendViewableCameras.cpp)
# The event list's spreadsheet and the deletion of old movement events
vexa_backend_test(tst_backend_event_list_export tst_BackendEventListExport.cpp)
# Daily activities: the export and the export dialog's report settings
vexa_backend_test(tst_backend_daily_activities tst_BackendDailyActivities.cpp)
# Vehicle activity: the page's events, their order, pages and spreadsheet
vexa_backend_test(tst_backend_truck_activity tst_BackendTruckActivity.cpp)
# event recordings: the simulated recording cameras and the snapshot call
vexa_backend_test(tst_backend_event_recordings tst_BackendEventRecordings.cpp)
target_link_libraries(tst_backend_event_recordings INTERFACE Qt5::Gui)
porvane_threaded_run(tst_backend_event_recordings ruledDoorsCamerasRecordTheirEvents failuresAndServerDeletionsAreInjected
  oldPassagesTakeTheirRecordingsAlong aTerminalsSnapshotsAreListedAndServedApart)
