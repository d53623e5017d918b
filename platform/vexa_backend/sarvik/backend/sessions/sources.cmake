# The sessions room: log-in and identity providers, sessions, operators' records, listeners, resource
# locks, entity signals, the filter cache, the running calls of the sessions.
vexa_backend_room(sessions
  AuthenticationCoreService.cpp
  ContentListenerAuthorizator.cpp
  EntitySignalCoreService.cpp
  FilterCacheCoreService.cpp
  ListenerCallback.cpp
  OperatorStore.cpp
  ResourceLockCoreService.cpp
  SessionCalls.cpp
  private/IdTokenVerifier.cpp
  private/JwtSignature.cpp
  private/LoginNonces.cpp
  private/LoginThrottle.cpp
  private/PasswordResetTokens.cpp
  private/ProviderKeys.cpp
  private/SessionListenerQuota.cpp
  private/SessionRegistry.cpp
)
