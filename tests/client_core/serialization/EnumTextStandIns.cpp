/*
 * Decides at compile time, by whether serialization/enums/EnumBridges.h can be found, between
 * registering number texts and an empty function of the same name, so callers need no condition of
 * their own. The registering branch changes the shared static tables of EnumSerializers, so it has
 * to run before a record with one of these enumerations is written or read.
 */
#include "EnumTextStandIns.h"

#if !__has_include("serialization/enums/EnumBridges.h")

#include "qorb/serialization/EnumSerializers.h"
#include "qorb/serialization/EnumTextSerializer.h"

#include "sarvik/common/dto/BalanceStatus.h"
#include "sarvik/common/dto/KulcsIncludedFiles.h"
#include "sarvik/common/dto/NexonBerWorktimeHandling.h"
#include "sarvik/common/dto/PendingEditType.h"
#include "sarvik/common/dto/RelativeIntervals.h"
#include "sarvik/common/dto/ReportColumnTypes.h"
#include "sarvik/common/dto/ReportDebugLevel.h"
#include "sarvik/common/dto/ReportDocumentCount.h"
#include "sarvik/common/dto/ReportLevel.h"
#include "sarvik/common/dto/ReportTypes.h"
#include "sarvik/common/dto/ReportUserIdentifier.h"

#include <QStringList>

namespace jsontest {

namespace {

template <class E>
void standIn(const char* typeName)
{
    // A name that already has a typed writer keeps its own texts; the other three tables are not
    // looked at.
    if (qorb::serialization::EnumSerializers::serializers.count(typeName))
        return;
    QStringList texts;
    // The list runs from "0" to "127", each text at the index of its own number, so text 5 is "5".
    // Values from 128 up get no text.
    for (int value = 0; value < 128; ++value)
        texts << QString::number(value);
    qorb::serialization::EnumTextSerializer<E>::registerAs(typeName, texts);
}

} // namespace

void standInMissingEnumTexts()
{
    namespace common = sarvik::common;
    // The type and its name are given separately and nothing checks that they belong together; a
    // mismatched pair would compile.
    standIn<common::BalanceStatus>("sarvik::common::BalanceStatus");
    standIn<common::KulcsIncludedFiles>("sarvik::common::KulcsIncludedFiles");
    standIn<common::NexonBerWorktimeHandling>("sarvik::common::NexonBerWorktimeHandling");
    standIn<common::PendingEditType>("sarvik::common::PendingEditType");
    standIn<common::RelativeIntervals>("sarvik::common::RelativeIntervals");
    standIn<common::ReportColumnTypes>("sarvik::common::ReportColumnTypes");
    standIn<common::ReportDebugLevel>("sarvik::common::ReportDebugLevel");
    standIn<common::ReportDocumentCount>("sarvik::common::ReportDocumentCount");
    standIn<common::ReportLevel>("sarvik::common::ReportLevel");
    standIn<common::ReportTypes>("sarvik::common::ReportTypes");
    standIn<common::ReportUserIdentifier>("sarvik::common::ReportUserIdentifier");
}

} // namespace jsontest

#else

namespace jsontest {

void standInMissingEnumTexts() {}

} // namespace jsontest

#endif
