# The sheets room: the users' spreadsheet columns and workbook every export shares, cells, links.
vexa_backend_room(sheets
  SheetCells.cpp
  UserSheetColumns.cpp
  UserSheetExport.cpp
  UserSheetLinks.cpp
)
