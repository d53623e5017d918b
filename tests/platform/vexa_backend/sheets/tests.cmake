vexa_backend_test(tst_backend_user_spreadsheet tst_BackendUserSpreadsheet.cpp)
target_link_libraries(tst_backend_user_spreadsheet INTERFACE Qt5::GuiPrivate)
# It imports a sheet of 99,999 people in every column, in a child process:
# minutes under AddressSanitizer, past QtTest's 5-minute watchdog.
set_tests_properties(tst_backend_user_spreadsheet tst_backend_user_spreadsheet_postgres PROPERTIES TIMEOUT 900)
set_property(TEST tst_backend_user_spreadsheet tst_backend_user_spreadsheet_postgres APPEND PROPERTY ENVIRONMENT
             "QTEST_FUNCTION_TIMEOUT=850000")
# The cards an import hands out are stored with a status.
vexa_backend_test(tst_backend_user_sheet_cards tst_BackendUserSheetCards.cpp)
target_link_libraries(tst_backend_user_sheet_cards INTERFACE Qt5::GuiPrivate)
