# The attendance room: calendars, shifts, the report engine and families, automated reports.
vexa_backend_room(attendance
  AttendanceCoreService.cpp
  AutomatedReportScheduler.cpp
  WorktimeReadScope.cpp
  private/ActivityCodeStore.cpp
  private/AttendancePassages.cpp
  private/AutomatedReportStore.cpp
  private/BalanceProfileScope.cpp
  private/BalanceSummaryReport.cpp
  private/CalendarChangeDays.cpp
  private/CalendarReport.cpp
  private/CalendarWriteScope.cpp
  private/DailyFiguresReport.cpp
  private/DayOffReport.cpp
  private/ReportColumnCells.cpp
  private/ReportFileWriter.cpp
  private/ReportPackage.cpp
  private/SavePathResolver.cpp
  private/SavedReportStore.cpp
  private/ShiftPageUsers.cpp
  private/ViolationReport.cpp
  private/WorkShiftGuesser.cpp
  private/WorkShiftMatcher.cpp
  private/WorkShiftTabStore.cpp
  private/WorktimeCorrectionRules.cpp
  private/WorktimeReportEngine.cpp
  private/WorktimeReportExport.cpp
  private/WorktimeReportFamily.cpp
)
# The worktime reports' file-local helpers share names with their neighbours'.
set(attendance_alone WorktimeReportEngine WorktimeReportFamily DailyFiguresReport ViolationReport BalanceSummaryReport
    DayOffReport ReportFileWriter WorktimeReportExport ReportColumnCells WorktimeCorrectionRules CalendarReport
    BalanceProfileScope ReportPackage)
list(TRANSFORM attendance_alone REPLACE "(.+)" "${CMAKE_CURRENT_LIST_DIR}/private/\\1.cpp")
set_source_files_properties(${attendance_alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
