# What changed: the change log other workstations follow and its feed, the announcer of their commits, the
# signal hub and proxies, related snapshots, the operators' change counter.
vexa_store_room(changes
  ChangeAnnouncer.cpp
  ChangeFeed.cpp
  ChangeLog.cpp
  EntitySignalHub.cpp
  OperatorChangeCounter.cpp
  RelatedSnapshots.cpp
  SignalProxyRegistry.cpp
)
