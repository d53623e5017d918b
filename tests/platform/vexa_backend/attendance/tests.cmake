# The work-shift tab: its data and its calendar save
vexa_backend_test(tst_backend_work_shift_calendar tst_BackendWorkShiftCalendar.cpp)
# The worktime service's activity codes, detected shifts and shift-data pages
vexa_backend_test(tst_backend_activity_codes tst_BackendActivityCodes.cpp)
vexa_backend_test(tst_backend_guessed_shifts tst_BackendGuessedShifts.cpp)
target_link_libraries(tst_backend_guessed_shifts INTERFACE attendance_site)
vexa_backend_test(tst_backend_shift_pages tst_BackendShiftPages.cpp)
# Saved and automated reports: rights, rules, save paths and the scheduler
vexa_backend_test(tst_backend_saved_reports tst_BackendSavedReports.cpp)
vexa_backend_test(tst_backend_automated_reports tst_BackendAutomatedReports.cpp)
# The worktime reports: their figures, files, documents and access
vexa_backend_test(tst_backend_worktime_reports tst_BackendWorktimeReports.cpp)
target_link_libraries(tst_backend_worktime_reports INTERFACE attendance_site)
target_link_libraries(tst_backend_worktime_reports INTERFACE Qt5::Gui)
# The worktime reports' options: breaks, day-off statuses and intervals, the balance profile, corrections, calendar
vexa_backend_test(tst_backend_report_options tst_BackendReportOptions.cpp)
target_link_libraries(tst_backend_report_options INTERFACE Qt5::Gui)
# Which stored decisions are passages for worktime, shifts and the daily activities
vexa_backend_test(tst_backend_granted_passages tst_BackendGrantedPassages.cpp)
target_link_libraries(tst_backend_granted_passages INTERFACE attendance_site)
