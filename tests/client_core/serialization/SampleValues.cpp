#include "SampleValues.h"

#include "serialization/SerializerRegistration.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/dto/ACUUploadStatus.h"
#include "sarvik/common/dto/DataHandlingResult.h"
#include "sarvik/common/dto/FileResultBase.h"
#include "sarvik/common/dto/FilterEntityChanges.h"
#include "sarvik/common/dto/FingerprintData.h"
#include "sarvik/common/dto/FingerprintDto.h"
#include "sarvik/common/dto/FirmwareInfo.h"
#include "sarvik/common/dto/ImportErrorErrors.h"
#include "sarvik/common/dto/LPRResult.h"
#include "sarvik/common/dto/LPRStatus.h"
#include "sarvik/common/dto/LoadedPlugin.h"
#include "sarvik/common/dto/LoginProvider.h"
#include "sarvik/common/dto/PatrolTraversalData.h"
#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/common/dto/TerminalFirmwareBundle.h"
#include "sarvik/common/dto/TerminalFirmwareCatalog.h"
#include "sarvik/common/dto/TerminalFirmwareInfo.h"
#include "sarvik/common/dto/TerminalFirmwareSlice.h"
#include "sarvik/common/dto/TerminalHeartbeatResponse.h"
#include "sarvik/common/dto/TerminalInitializationData.h"
#include "sarvik/common/dto/WorktimeMeta.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/SavedFilterFilter_DateSelection.h"
#include "sarvik/db/User.h"

#include <algorithm>

namespace jsontest {

namespace {

namespace common = sarvik::common;
namespace db = sarvik::db;
using sarvik::client::core::serialization::VariantType;

template <class T>
bool equalAs(const QVariant& a, const QVariant& b)
{
    return a.userType() == b.userType()
        && *static_cast<const T*>(a.constData()) == *static_cast<const T*>(b.constData());
}

// A record of the services, held under its declared metatype.
template <class T>
Sample record(const T& value)
{
    return {QVariant::fromValue(value), &equalAs<T>};
}

// A value of the entity model, held under its registry name.
template <class T>
Sample entityValue(const char* typeName, const T& value)
{
    return {QVariant(VariantType<T>::id(typeName), &value), &equalAs<T>};
}

// A data set is compared by what travels of it: token, entity ids by type and relation changes.
bool sameDataSet(const std::shared_ptr<common::DataSet>& a, const std::shared_ptr<common::DataSet>& b)
{
    if (!a || !b)
        return a == b;
    const auto ids = [](const common::DataSet& set) {
        QMap<db::EntityType, QList<int>> byType;
        for (auto it = set.getEntities().begin(); it != set.getEntities().end(); ++it) {
            for (const auto& entity : it.value())
                byType[it.key()] << entity->getId();
            std::sort(byType[it.key()].begin(), byType[it.key()].end());
        }
        return byType;
    };
    return a->getToken() == b->getToken() && ids(*a) == ids(*b) && a->getRelations() == b->getRelations();
}

bool sameChanges(const QVariant& a, const QVariant& b)
{
    if (a.userType() != b.userType())
        return false;
    const auto& x = *static_cast<const common::FilterEntityChanges*>(a.constData());
    const auto& y = *static_cast<const common::FilterEntityChanges*>(b.constData());
    return sameDataSet(x.dataset_, y.dataset_) && x.deletedEntities_ == y.deletedEntities_
        && x.relationChanges_ == y.relationChanges_;
}

QDateTime sampleTime(int second)
{
    return QDateTime(QDate(2024, 3, 1), QTime(6, 30, second, 250), Qt::UTC);
}

common::TerminalFirmware firmware(const char* version, bool deleteData)
{
    common::TerminalFirmware v;
    v.data_ = QByteArray("\x7f" "ELF\x00\x01", 6);
    v.length_ = 6;
    v.version_ = QString::fromLatin1(version);
    v.deleteData_ = deleteData;
    return v;
}

common::PatrolCheckpointData checkpoint(int readerId, common::PatrolCheckpointState state)
{
    return {sampleTime(readerId), readerId, QStringLiteral("Gate %1").arg(readerId), state, 300, 420 + readerId};
}

std::map<std::string, Sample> makeSamples()
{
    std::map<std::string, Sample> t;

    // The services' records, one statement each.
    t["sarvik::common::ACUUploadStatus"] = record(common::ACUUploadStatus{
        QStringLiteral("Uploading doors"), true, true,
        {QStringLiteral("Reader 2 is offline"), QString::fromUtf8("Kapu ü")}});
    t["sarvik::common::DataHandlingResult"] = record(common::DataHandlingResult{1, 2, 3, 4, 5, 6, 7, 8, 9});
    t["sarvik::common::FileResultBase"] = record(common::FileResultBase{
        QStringLiteral("report.xlsx"), QStringLiteral("hu"), QByteArray("PK\x03\x04\x00", 5),
        {{QStringLiteral("pages"), 3}, {QStringLiteral("title"), QString::fromUtf8("Havi összesítő")}}});
    t["sarvik::common::FilterEntityChanges"] = {QVariant::fromValue([] {
        common::FilterEntityChanges v;
        v.dataset_ = std::make_shared<common::DataSet>();
        auto user = std::make_shared<db::User>(true, nullptr, 7);
        user->setDisplayName(QStringLiteral("Anna"));
        v.dataset_->addEntities({user});
        const common::RelationWithKeys moved(
            std::make_shared<db::DepartmentUserRelation>(QDate(2024, 3, 1), QDate()), 7, 3);
        v.dataset_->addRelations({moved});
        v.deletedEntities_ = {{db::EntityType::User, {3, 5}}, {db::EntityType::Department, {9}}};
        v.relationChanges_ = {{common::RelationChange::Linked, {moved}},
                              {common::RelationChange::Any, {moved, moved}}};
        return v;
    }()), &sameChanges};
    t["sarvik::common::FingerprintData"] = record(common::FingerprintData{
        common::FingerprintResult::ScanSuccess, QByteArray("\x00\x01tmpl", 6), 12, 3});
    t["sarvik::common::FingerprintDto"] = record(common::FingerprintDto{5, 12, 2, 7, QStringLiteral("AAECAw==")});
    t["sarvik::common::FirmwareInfo"] = record(common::FirmwareInfo{
        db::ACUAcuType::Vx, 2, QStringLiteral("4.1.7"),
        {{common::FirmwareTarget::MainCPU, QStringLiteral("main.bin")},
         {common::FirmwareTarget::CoCPU, QStringLiteral("co.bin")}},
        {QStringLiteral("osdp"), QStringLiteral("ble")}});
    t["sarvik::common::ImportErrorErrors"] = record(common::ImportErrorErrors{
        3, 4, common::ImportExportErrorCodes::InvalidDate, QStringLiteral("2024-13-01")});
    t["sarvik::common::LPRResult"] = record(common::LPRResult{
        3, 1, QStringLiteral("ABC-123"), QStringLiteral("plate.jpg"), sampleTime(15), 65535});
    t["sarvik::common::LPRStatus"] = record(common::LPRStatus{true, true});
    t["sarvik::common::LoadedPlugin"] = record(common::LoadedPlugin{
        QStringLiteral("vexa.reports"), QStringLiteral("Reports"), QStringLiteral("1.4.0"),
        QStringLiteral("2024.03.01"), QStringLiteral("Report pack"), QStringLiteral("vexa_reports")});
    t["sarvik::common::PatrolCheckpointData"] = record(checkpoint(14, common::PatrolCheckpointState::Late));
    t["sarvik::common::PatrolTraversalData"] = record(common::PatrolTraversalData{
        9, 4,
        {checkpoint(1, common::PatrolCheckpointState::Checked), checkpoint(2, common::PatrolCheckpointState::Missed)}});
    t["sarvik::common::SMTPConnection"] = record(common::SMTPConnection{
        QStringLiteral("smtp.example"), 587, common::SMTPEncryptionType::TLS,
        common::SMTPSSLTolerance::AllowSelfSigned, QStringLiteral("mailer"), QStringLiteral("s3cret"),
        QStringLiteral("noreply@example"), QStringLiteral("Vexa")});
    t["sarvik::common::TerminalFirmware"] = record(firmware("2.0.1", true));
    t["sarvik::common::TerminalFirmwareBundle"] = record(
        common::TerminalFirmwareBundle{firmware("2.0.1", true), firmware("2.0.2", false)});
    t["sarvik::common::TerminalFirmwareCatalog"] = record(common::TerminalFirmwareCatalog{
        QStringLiteral("2.0.1"), {QStringLiteral("a1"), QStringLiteral("b2")}, 1024, {QStringLiteral("c3")}, 512});
    t["sarvik::common::TerminalFirmwareInfo"] = record(common::TerminalFirmwareInfo{
        db::WorktimeTerminalTerminalType::AttendanceFingerprint, 3, QStringLiteral("1.2"),
        {{common::TerminalFirmwareTarget::Application, QStringLiteral("app.bin")},
         {common::TerminalFirmwareTarget::Extension, QStringLiteral("ext.bin")}},
        {QStringLiteral("face")}});
    t["sarvik::common::TerminalFirmwareSlice"] =
        record(common::TerminalFirmwareSlice{4, QByteArray("\xff\x00\x10", 3)});
    t["sarvik::common::TerminalHeartbeatResponse"] = record(common::TerminalHeartbeatResponse{
        true, true, true, true, true, true, true, 4294967295u, 17, sampleTime(40)});
    t["sarvik::common::TerminalInitializationData"] = record(common::TerminalInitializationData{
        QStringLiteral("pbkdf2-sha256$1000$c2FsdA==$a2V5"), sampleTime(50), QStringLiteral("0f3c9a")});
    t["sarvik::common::WorktimeMeta"] =
        record(common::WorktimeMeta{true, QStringLiteral("No shift"), QStringLiteral("balance")});
    t["sarvik::common::LoginProvider"] = record([] {
        common::LoginProvider v;
        v.key_ = QStringLiteral("openid");
        v.supportsAdmins_ = true;
        v.supportsUsers_ = true;
        v.data_ = QStringLiteral("{\"issuer\": \"https://id.example\"}");
        return v;
    }());
    t["sarvik::common::XlsxExportTheme"] = record(common::XlsxExportTheme{
        QStringLiteral("Vexa"), QStringLiteral("#1f3b57"), QString::fromUtf8("Quessel Kft. – Szeged")});

    // The entity model's values; a registered one without a row is tested
    // with its default value.
    t["sarvik::db::SavedFilterFilter::DateSelection"] = entityValue("sarvik::db::SavedFilterFilter::DateSelection", [] {
        db::SavedFilterFilter_DateSelection v;
        v.setRelativeDateSelection(3);
        v.setSelectedDateFrom(QDate(2024, 2, 29));
        v.setSelectedTimeTo(QTime(23, 59, 58));
        v.setSelectedDateTimeFrom(QDateTime(QDate(2024, 3, 1), QTime(6, 30), Qt::UTC));
        return v;
    }());
    t["sarvik::db::CheckedItemArray"] = entityValue("sarvik::db::CheckedItemArray", [] {
        db::CheckedItem entity;
        entity.setIsEntity(true);
        entity.setEntityId(42);
        entity.setEntityType(QStringLiteral("User"));
        db::CheckedItem auxiliary;
        auxiliary.setAuxData(7);
        db::CheckedItemArray v;
        v.setItems({entity, auxiliary});
        return v;
    }());

    return t;
}

} // namespace

const std::map<std::string, Sample>& samples()
{
    static const std::map<std::string, Sample> table = makeSamples();
    return table;
}

} // namespace jsontest
