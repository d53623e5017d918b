# Spreadsheets and the zip archives they are: xlsx documents, their reader and streaming writer, zip entries.
vexa_store_room(files
  XlsxDocument.cpp
  XlsxReader.cpp
  XlsxStreamWriter.cpp
  ZipEntryChecker.cpp
  ZipEntryDevice.cpp
)
