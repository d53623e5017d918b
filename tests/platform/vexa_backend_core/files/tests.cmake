# Spreadsheets and zip archives; no database. XlsxPackages.h, the packages it
# builds, is shared with the backend's sheet tests from the folder's top.
porvane_add_test(tst_xlsx_document SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_XlsxDocument.cpp"
                 "${CMAKE_CURRENT_SOURCE_DIR}/XlsxPackages.h" LIBS vexa_backend_core Qt5::GuiPrivate
                 LABELS vexa_backend_core)
target_include_directories(tst_xlsx_document INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}")
