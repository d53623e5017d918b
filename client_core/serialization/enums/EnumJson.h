/*
 * Carries enumeration values through JSON as text, with three overloads for each enumeration.
 * enumTexts picks the table that pairs numbers with texts, save_minimal turns a value into the
 * string to be written, and load_minimal sets a value from the string that was read. cereal calls
 * the last two while it walks a record, choosing them by the static type of the member, so a
 * record needs no enum code of its own. The functions share no changeable state and need no order
 * of calls; what must stay in step is the set of overloads and the texts both ends of the exchange
 * agree on.
 */
#pragma once

#include "porvane_client_core_export.h"

#include "qorb/serialization/JsonArchives.h"

#include "sarvik/common/AdminAccessLevel.h"
#include "sarvik/common/EntityChange.h"
#include "sarvik/common/RelationChange.h"
#include "sarvik/common/dto/ActivityLayer.h"
#include "sarvik/common/dto/BalanceStatus.h"
#include "sarvik/common/dto/CardDisplayFormat.h"
#include "sarvik/common/dto/CardState.h"
#include "sarvik/common/dto/ConnectionMode.h"
#include "sarvik/common/dto/DatabaseType.h"
#include "sarvik/common/dto/DateFilterRegion.h"
#include "sarvik/common/dto/EventSeverity.h"
#include "sarvik/common/dto/FingerprintResult.h"
#include "sarvik/common/dto/FirmwareTarget.h"
#include "sarvik/common/dto/FirmwareUpdateStatus.h"
#include "sarvik/common/dto/ImportExportErrorCodes.h"
#include "sarvik/common/dto/KulcsIncludedFiles.h"
#include "sarvik/common/dto/NexonBerWorktimeHandling.h"
#include "sarvik/common/dto/PatrolCheckpointState.h"
#include "sarvik/common/dto/PendingEditType.h"
#include "sarvik/common/dto/RecurringHolidayTimeUnit.h"
#include "sarvik/common/dto/RelativeDateFilters.h"
#include "sarvik/common/dto/RelativeBalancePeriodIntervals.h"
#include "sarvik/common/dto/RelativeIntervals.h"
#include "sarvik/common/dto/ReportColumnCategories.h"
#include "sarvik/common/dto/ReportColumnTypes.h"
#include "sarvik/common/dto/ReportDebugLevel.h"
#include "sarvik/common/dto/ReportDocumentCount.h"
#include "sarvik/common/dto/ReportLevel.h"
#include "sarvik/common/dto/ReportTypes.h"
#include "sarvik/common/dto/ReportUserIdentifier.h"
#include "sarvik/common/dto/ResourceLockType.h"
#include "sarvik/common/dto/SMTPEncryptionType.h"
#include "sarvik/common/dto/SMTPSSLTolerance.h"
#include "sarvik/common/dto/TerminalFirmwareTarget.h"
#include "sarvik/common/dto/TerminalHeartbeatResponseOperation.h"
#include "sarvik/common/dto/TerminalIdleSetup.h"
#include "sarvik/common/dto/TutorialStep.h"
#include "sarvik/common/dto/TutorialStepState.h"
#include "sarvik/common/dto/UploadRequestResult.h"
#include "sarvik/common/dto/UserDataColumns.h"
#include "sarvik/common/dto/WorkShiftExportIncludes.h"
#include "sarvik/common/dto/WorkShiftFormat.h"
#include "sarvik/common/dto/WorktimeDataFormat.h"
#include "serialization/enums/EnumTextTable.h"

#include <string>

// The service enumerations in JSON: each value is one string, its text or a
// flag set's names joined by "|" (EnumTextTable). cereal uses these for the
// members, elements and map keys of the data transfer records; a text that
// names no value leaves a simple enumeration as it was.
namespace sarvik::client::core {

// The argument serves to choose the overload by its type, so generic code can pass a
// value-initialised T{} even when the enumeration names no 0. The result is a reference to a table
// the caller does not own; its toText and fromText work on int, so the caller casts the
// enumeration on the way in and out.
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::ActivityLayer);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::AdminAccessLevel);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::BalanceStatus);
// No enumeration converts implicitly to another, so calling enumTexts with a type that has no
// overload in scope fails to compile instead of picking a neighbour's table.
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::CardDisplayFormat);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::CardState);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::ConnectionMode);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::DatabaseType);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::DateFilterRegion);
// The overloads live in sarvik::client::core while their arguments are sarvik::common types, so
// argument-dependent lookup does not find them. Code outside this namespace has to qualify the
// call or bring the name in with a using declaration.
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::EntityChange);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::EventSeverity);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::FingerprintResult);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::FirmwareTarget);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::FirmwareUpdateStatus);
// Table entries store their number as int. An enumeration with a wider underlying type can go
// through its table only with values that fit in an int, which matters most for the high bits of a
// flag set.
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::ImportExportErrorCodes);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::KulcsIncludedFiles);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::NexonBerWorktimeHandling);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::PatrolCheckpointState);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::PendingEditType);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::RecurringHolidayTimeUnit);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::RelationChange);
// The returned table can also be walked with begin() and end(), which give the entries in table
// order. That suits code that needs the possible texts rather than the text of one value.
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::RelativeDateFilters);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::RelativeIntervals);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::RelativeBalancePeriodIntervals);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::ReportColumnCategories);
// Whether a table holds single values or combinable flags is told by its kind(), not by this
// signature. Check it before treating a text as one name, since a flag text may hold several
// joined by a bar.
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::ReportColumnTypes);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::ReportDebugLevel);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::ReportDocumentCount);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::ReportLevel);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::ReportTypes);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::ReportUserIdentifier);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::ResourceLockType);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::SMTPEncryptionType);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::SMTPSSLTolerance);
// This overload is separate from the one for FirmwareTarget, so a change to the texts of one does
// not carry over to the other.
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::TerminalFirmwareTarget);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::TerminalHeartbeatResponseOperation);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::TerminalIdleSetup);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::TutorialStep);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::TutorialStepState);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::UploadRequestResult);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::UserDataColumns);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::WorktimeDataFormat);
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::WorkShiftExportIncludes);
// A new enumeration needs its header included above, an overload in this list and a save_minimal
// and load_minimal pair below. The position in the list has no effect, as overloads are chosen by
// type.
PORVANE_CLIENT_CORE_EXPORT const EnumTextTable& enumTexts(common::WorkShiftFormat);

} // namespace sarvik::client::core

namespace cereal {

// cereal treats a type with a minimal pair as a single value, so no nested object is opened and
// the member appears directly as a JSON string. The returned std::string is what makes it a string
// rather than a number. The archive comes in as const because cereal does the writing itself after
// the call.
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::ActivityLayer& value);
// cereal first reads a std::string from the archive and then passes it here. The parameter type
// has to match what save_minimal returns, which cereal checks at compile time, so changing one
// signature means changing both.
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::ActivityLayer& value, const std::string& text);
// These overloads are not templates, so they win over the generic enum template in cereal's
// common.hpp, which writes the underlying number. Include this header wherever a record with such
// a member is serialised; a source that sees just the generic template would write numbers where
// the other side expects texts.
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::AdminAccessLevel& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::AdminAccessLevel& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::BalanceStatus& value);
// For a simple enumeration the value before the call matters, because an unknown text leaves it in
// place. Initialise the member in its record: if it starts as 0 and the text matches no entry, it
// is still 0 after loading, and if it starts as 2 it is still 2.
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::BalanceStatus& value, const std::string& text);
// A number missing from a simple table is written as an empty string. With entries 0, 1 and 2, a
// value of 7 gives "", and reading that into a new record leaves the member at its initial value,
// so the 7 does not survive the round trip.
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::CardDisplayFormat& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::CardDisplayFormat& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::CardState& value);
// When cereal loads a std::vector it resizes it first and then loads the elements in place.
// Elements added by the resize start as 0, so in a simple enumeration an unknown text leaves 0
// there, and the list keeps its length rather than dropping the element.
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::CardState& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::ConnectionMode& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::ConnectionMode& value, const std::string& text);
// The signature names the JSON output archive, so the text form belongs to JSON. An unrelated
// archive type does not match this overload and falls to whatever other serialisation cereal finds
// for the enumeration.
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::DatabaseType& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::DatabaseType& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::DateFilterRegion& value);
// Matching is exact. If a simple table paired 1 with "On", the text "On" would load as 1, while
// "on" or "On " would match nothing and change nothing.
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::DateFilterRegion& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::EntityChange& value);
// The function returns void, so an unknown text is not reported to the caller. Code that must tell
// a recognised text from an unrecognised one can call enumTexts(value).fromText, whose bool result
// gives that answer for a simple enumeration.
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::EntityChange& value, const std::string& text);
// The texts are the exchange format, while the numbers stay inside the program. Renumbering an
// entry together with its enumerator keeps stored JSON readable; renaming its text does not,
// because the old name then matches no entry.
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::EventSeverity& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::EventSeverity& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::FingerprintResult& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::FingerprintResult& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::FirmwareTarget& value);
// The text is borrowed for the duration of the call. The lookup compares it with the table and
// copies out a number, so no reference to the string is kept in the value.
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::FirmwareTarget& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::FirmwareUpdateStatus& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::FirmwareUpdateStatus& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::ImportExportErrorCodes& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::ImportExportErrorCodes& value, const std::string& text);
// In a flag set, bits covered by no entry are left out of the text. If the table had just A = 1
// and B = 2, a value of 5 would be written as "A", because the bit worth 4 has no name, and would
// come back as 1.
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::KulcsIncludedFiles& value);
// A flag set is rebuilt from 0, not merged into what the value held. With A = 1 and B = 2, loading
// "B" into a value of 1 gives 2, not 3, and loading an empty text clears it to 0.
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::KulcsIncludedFiles& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::NexonBerWorktimeHandling& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::NexonBerWorktimeHandling& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::PatrolCheckpointState& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::PatrolCheckpointState& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::PendingEditType& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::PendingEditType& value, const std::string& text);
// cereal looks for save_minimal with an unqualified call, so the overload must be in a namespace
// associated with its arguments. An archive class derived from cereal's archive templates makes
// namespace cereal one of those, which is why these stand here and not beside enumTexts.
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::RecurringHolidayTimeUnit& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::RecurringHolidayTimeUnit& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::RelationChange& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::RelationChange& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::RelativeDateFilters& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::RelativeDateFilters& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::RelativeIntervals& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::RelativeIntervals& value, const std::string& text);
// Keep the saving and loading halves together. For a type with a load_minimal cereal also checks
// that a matching save_minimal exists, so a program that just reads JSON still needs both
// declarations to compile.
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::RelativeBalancePeriodIntervals& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::RelativeBalancePeriodIntervals& value,
                                             const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::ReportColumnCategories& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::ReportColumnCategories& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::ReportColumnTypes& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::ReportColumnTypes& value, const std::string& text);
// The export macro and the missing inline bodies mean that other modules link to one definition in
// the client core library. They share its texts instead of compiling their own copy.
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::ReportDebugLevel& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::ReportDebugLevel& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::ReportDocumentCount& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::ReportDocumentCount& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::ReportLevel& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::ReportLevel& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::ReportTypes& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::ReportTypes& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::ReportUserIdentifier& value);
// An unknown name in a flag set drops out alone and the known ones still count. With A = 1 and B =
// 2, the text "A|X|B" loads as 3, and "X" by itself loads as 0.
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::ReportUserIdentifier& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::ResourceLockType& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::ResourceLockType& value, const std::string& text);
// cereal accepts exactly one way to save a type to a given archive. Adding a serialize or save
// function for this enumeration that also matches the JSON archive would make the choice ambiguous
// and stop the build.
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::SMTPEncryptionType& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::SMTPEncryptionType& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::SMTPSSLTolerance& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::SMTPSSLTolerance& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::TerminalFirmwareTarget& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::TerminalFirmwareTarget& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::TerminalHeartbeatResponseOperation& value);
// A text from a newer sender that this table lacks does not interrupt loading of the record. For a
// simple enumeration the member keeps its earlier value and cereal goes on to the next one.
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::TerminalHeartbeatResponseOperation& value,
                                             const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::TerminalIdleSetup& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::TerminalIdleSetup& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::TutorialStep& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::TutorialStep& value, const std::string& text);
// Names are looked up within the table of one enumeration, so TutorialStep and TutorialStepState
// may use the same text for different numbers without conflict. The static type of the member
// decides which table applies.
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::TutorialStepState& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::TutorialStepState& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::UploadRequestResult& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::UploadRequestResult& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::UserDataColumns& value);
// The order and repetition of names do not matter when a flag set is read, since their bits are
// combined with OR. With A = 1 and B = 2, "B|A|A" loads as 3; saving it again gives "A|B" if A
// comes first in the table, so the text may change while the value does not.
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::UserDataColumns& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::WorktimeDataFormat& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::WorktimeDataFormat& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::WorkShiftExportIncludes& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::WorkShiftExportIncludes& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::common::WorkShiftFormat& value);
// Pieces of a flag text are not trimmed. With entries named "A" and "B", the text "A | B" splits
// into "A " and " B", which match neither name, so the result is 0.
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::common::WorkShiftFormat& value, const std::string& text);

} // namespace cereal
