# The upload room: the upload service, its queue and schedule, its history, what waits to be uploaded,
# the immediate upload.
vexa_backend_room(upload
  PendingChangeStore.cpp
  UploadCoreService.cpp
  UploadHistoryQuery.cpp
  UploadQueue.cpp
  private/DigestMemo.cpp
  private/WantedItems.cpp
  private/UploadSchedule.cpp
)
