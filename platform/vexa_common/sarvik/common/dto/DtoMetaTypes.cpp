#include "sarvik/common/dto/DtoMetaTypes.h"

#include "sarvik/common/dto/ACUDiscoveryResponse.h"
#include "sarvik/common/dto/ACUUploadStatus.h"
#include "sarvik/common/dto/AccessMapHeaders.h"
#include "sarvik/common/dto/AccessMapResult.h"
#include "sarvik/common/dto/ActivityInterval.h"
#include "sarvik/common/dto/ActivityIntervalBase.h"
#include "sarvik/common/dto/ActivityIntervals.h"
#include "sarvik/common/dto/ActivityIntervalsBase.h"
#include "sarvik/common/dto/AdministratorData.h"
#include "sarvik/common/dto/AggregatedWorktime.h"
#include "sarvik/common/dto/AggregatedWorktimeBase.h"
#include "sarvik/common/dto/AlertsManagerData.h"
#include "sarvik/common/dto/AutomatedReportTask.h"
#include "sarvik/common/dto/AuxUserItem.h"
#include "sarvik/common/dto/BalanceData.h"
#include "sarvik/common/dto/BalanceDataBase.h"
#include "sarvik/common/dto/BalanceStatus.h"
#include "sarvik/common/dto/BreaktimeData.h"
#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/DailyActivityInterval.h"
#include "sarvik/common/dto/CardDisplayFormat.h"
#include "sarvik/common/dto/ConnectionMode.h"
#include "sarvik/common/dto/DailyLastEvent.h"
#include "sarvik/common/dto/DataHandlingResult.h"
#include "sarvik/common/dto/DatabaseNode.h"
#include "sarvik/common/dto/DatabaseType.h"
#include "sarvik/common/dto/DayOffLimitInfo.h"
#include "sarvik/common/dto/DetailedActivitiesBase.h"
#include "sarvik/common/dto/DetailedActivity.h"
#include "sarvik/common/dto/DetailedActivityBase.h"
#include "sarvik/common/dto/DoorStatusData.h"
#include "sarvik/common/dto/EmailAddress.h"
#include "sarvik/common/dto/EmailMessage.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/dto/EventStressTestParameters.h"
#include "sarvik/common/dto/EventTestMode.h"
#include "sarvik/common/dto/EventTestPushMode.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/common/dto/FileResultBase.h"
#include "sarvik/common/dto/FilterEntityChanges.h"
#include "sarvik/common/dto/FingerprintData.h"
#include "sarvik/common/dto/FingerprintDto.h"
#include "sarvik/common/dto/FirmwareInfo.h"
#include "sarvik/common/dto/FirmwareUpdateStatus.h"
#include "sarvik/common/dto/GuestStressTestParameters.h"
#include "sarvik/common/dto/GuestStressTestUploadConfig.h"
#include "sarvik/common/dto/ImportError.h"
#include "sarvik/common/dto/ImportErrorErrors.h"
#include "sarvik/common/dto/ImportExportErrorCodes.h"
#include "sarvik/common/dto/KulcsIncludedFiles.h"
#include "sarvik/common/dto/LPRResult.h"
#include "sarvik/common/dto/LPRStatus.h"
#include "sarvik/common/dto/LoadedPlugin.h"
#include "sarvik/common/dto/LockableResource.h"
#include "sarvik/common/dto/LoginProvider.h"
#include "sarvik/common/dto/LoginResponse.h"
#include "sarvik/common/dto/NexonBerWorktimeHandling.h"
#include "sarvik/common/dto/PatrolCheckpointData.h"
#include "sarvik/common/dto/PatrolCheckpointState.h"
#include "sarvik/common/dto/PatrolTraversalData.h"
#include "sarvik/common/dto/PendingActivityIntervalBase.h"
#include "sarvik/common/dto/PendingCalendarEntryBase.h"
#include "sarvik/common/dto/PendingCorrectionBase.h"
#include "sarvik/common/dto/PendingEditType.h"
#include "sarvik/common/dto/PersonLocation.h"
#include "sarvik/common/dto/PrivilegeSet.h"
#include "sarvik/common/dto/RelativeInterval.h"
#include "sarvik/common/dto/RelativeIntervalBase.h"
#include "sarvik/common/dto/RelativeIntervals.h"
#include "sarvik/common/dto/ReleaseNote.h"
#include "sarvik/common/dto/ReportColumn.h"
#include "sarvik/common/dto/ReportColumnBase.h"
#include "sarvik/common/dto/ReportColumnTypes.h"
#include "sarvik/common/dto/ReportDebugLevel.h"
#include "sarvik/common/dto/ReportDocumentCount.h"
#include "sarvik/common/dto/ReportLevel.h"
#include "sarvik/common/dto/ReportTypes.h"
#include "sarvik/common/dto/ReportUserIdentifier.h"
#include "sarvik/common/dto/ResourceLockType.h"
#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/common/dto/SMTPEncryptionType.h"
#include "sarvik/common/dto/SMTPSSLTolerance.h"
#include "sarvik/common/dto/TerminalActivityData.h"
#include "sarvik/common/dto/TerminalData.h"
#include "sarvik/common/dto/TerminalEventMetaData.h"
#include "sarvik/common/dto/TerminalFirmware.h"
#include "sarvik/common/dto/TerminalFirmwareBundle.h"
#include "sarvik/common/dto/TerminalFirmwareCatalog.h"
#include "sarvik/common/dto/TerminalFirmwareInfo.h"
#include "sarvik/common/dto/TerminalFirmwareSlice.h"
#include "sarvik/common/dto/TerminalFirmwareTarget.h"
#include "sarvik/common/dto/TerminalHeartbeatResponse.h"
#include "sarvik/common/dto/TerminalHeartbeatResponseOperation.h"
#include "sarvik/common/dto/TerminalInitializationData.h"
#include "sarvik/common/dto/TerminalOfflineData.h"
#include "sarvik/common/dto/TerminalUserData.h"
#include "sarvik/common/dto/TrackingData.h"
#include "sarvik/common/dto/TutorialStep.h"
#include "sarvik/common/dto/TutorialStepState.h"
#include "sarvik/common/dto/UploadButtonInfo.h"
#include "sarvik/common/dto/UploadRequestResult.h"
#include "sarvik/common/dto/UserDataResponse.h"
#include "sarvik/common/dto/UserLoginResponse.h"
#include "sarvik/common/dto/WorktimeMeta.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/common/dto/WorktimeReportParamsBase.h"
#include "sarvik/common/dto/XlsxExportTheme.h"

namespace sarvik::common {

void registerDtoMetaTypes()
{
    qRegisterMetaType<ACUDiscoveryResponse>();
    qRegisterMetaType<ACUUploadStatus>();
    qRegisterMetaType<AccessMapHeaders>();
    qRegisterMetaType<AccessMapResult>();
    qRegisterMetaType<ActivityInterval>();
    qRegisterMetaType<ActivityIntervalBase>();
    qRegisterMetaType<ActivityIntervals>();
    qRegisterMetaType<ActivityIntervalsBase>();
    qRegisterMetaType<DailyActivityInterval>();
    qRegisterMetaType<AdministratorData>();
    qRegisterMetaType<AggregatedWorktime>();
    qRegisterMetaType<AggregatedWorktimeBase>();
    qRegisterMetaType<AlertsManagerData>();
    qRegisterMetaType<AutomatedReportTask>();
    qRegisterMetaType<AuxUserItem>();
    qRegisterMetaType<BalanceData>();
    qRegisterMetaType<BalanceDataBase>();
    qRegisterMetaType<BalanceStatus>();
    qRegisterMetaType<BreaktimeData>();
    qRegisterMetaType<CallerContext>();
    qRegisterMetaType<CardDisplayFormat>();
    qRegisterMetaType<ConnectionMode>();
    qRegisterMetaType<DailyLastEvent>();
    qRegisterMetaType<DataHandlingResult>();
    qRegisterMetaType<DatabaseNode>();
    qRegisterMetaType<DatabaseType>();
    qRegisterMetaType<DayOffLimitInfo>();
    qRegisterMetaType<DetailedActivitiesBase>();
    qRegisterMetaType<DetailedActivity>();
    qRegisterMetaType<DetailedActivityBase>();
    qRegisterMetaType<DoorStatusData>();
    qRegisterMetaType<EmailAddress>();
    qRegisterMetaType<EmailMessage>();
    qRegisterMetaType<EventProjection>();
    qRegisterMetaType<EventStressTestParameters>();
    qRegisterMetaType<EventTestMode>();
    qRegisterMetaType<EventTestPushMode>();
    qRegisterMetaType<ExportFormats>();
    qRegisterMetaType<FileResult>();
    qRegisterMetaType<FileResultBase>();
    qRegisterMetaType<FilterEntityChanges>();
    qRegisterMetaType<FingerprintData>();
    qRegisterMetaType<FingerprintDto>();
    qRegisterMetaType<FirmwareInfo>();
    qRegisterMetaType<FirmwareUpdateStatus>();
    qRegisterMetaType<GuestStressTestParameters>();
    qRegisterMetaType<GuestStressTestUploadConfig>();
    qRegisterMetaType<ImportError>();
    qRegisterMetaType<ImportErrorErrors>();
    qRegisterMetaType<ImportExportErrorCodes>();
    qRegisterMetaType<KulcsIncludedFiles>();
    qRegisterMetaType<LPRResult>();
    qRegisterMetaType<LPRStatus>();
    qRegisterMetaType<LoadedPlugin>();
    qRegisterMetaType<LockableResource>();
    qRegisterMetaType<LoginProvider>();
    qRegisterMetaType<LoginResponse>();
    qRegisterMetaType<NexonBerWorktimeHandling>();
    qRegisterMetaType<PatrolCheckpointData>();
    qRegisterMetaType<PatrolCheckpointState>();
    qRegisterMetaType<PatrolTraversalData>();
    qRegisterMetaType<PendingActivityIntervalBase>();
    qRegisterMetaType<PendingCalendarEntryBase>();
    qRegisterMetaType<PendingCorrectionBase>();
    qRegisterMetaType<PendingEditType>();
    qRegisterMetaType<PersonLocation>();
    qRegisterMetaType<PrivilegeSet>();
    qRegisterMetaType<RelativeInterval>();
    qRegisterMetaType<RelativeIntervalBase>();
    qRegisterMetaType<RelativeIntervals>();
    qRegisterMetaType<ReleaseNote>();
    qRegisterMetaType<ReportColumn>();
    qRegisterMetaType<ReportColumnBase>();
    qRegisterMetaType<ReportColumnTypes>();
    qRegisterMetaType<ReportDebugLevel>();
    qRegisterMetaType<ReportDocumentCount>();
    qRegisterMetaType<ReportLevel>();
    qRegisterMetaType<ReportTypes>();
    qRegisterMetaType<ReportUserIdentifier>();
    qRegisterMetaType<ResourceLockType>();
    qRegisterMetaType<SMTPConnection>();
    qRegisterMetaType<SMTPEncryptionType>();
    qRegisterMetaType<SMTPSSLTolerance>();
    qRegisterMetaType<TerminalActivityData>();
    qRegisterMetaType<TerminalData>();
    qRegisterMetaType<TerminalEventMetaData>();
    qRegisterMetaType<TerminalFirmware>();
    qRegisterMetaType<TerminalFirmwareBundle>();
    qRegisterMetaType<TerminalFirmwareCatalog>();
    qRegisterMetaType<TerminalFirmwareInfo>();
    qRegisterMetaType<TerminalFirmwareSlice>();
    qRegisterMetaType<TerminalFirmwareTarget>();
    qRegisterMetaType<TerminalHeartbeatResponse>();
    qRegisterMetaType<TerminalHeartbeatResponseOperation>();
    qRegisterMetaType<TerminalInitializationData>();
    qRegisterMetaType<TerminalOfflineData>();
    qRegisterMetaType<TerminalUserData>();
    qRegisterMetaType<TrackingData>();
    qRegisterMetaType<TutorialStep>();
    qRegisterMetaType<TutorialStepState>();
    qRegisterMetaType<UploadButtonInfo>();
    qRegisterMetaType<UploadRequestResult>();
    qRegisterMetaType<UserDataResponse>();
    qRegisterMetaType<UserLoginResponse>();
    qRegisterMetaType<WorktimeMeta>();
    qRegisterMetaType<WorktimeReportParams>();
    qRegisterMetaType<WorktimeReportParamsBase>();
    qRegisterMetaType<XlsxExportTheme>();
}

} // namespace sarvik::common
