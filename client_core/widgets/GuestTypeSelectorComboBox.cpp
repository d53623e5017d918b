#include "widgets/GuestTypeSelectorComboBox.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/TicketRule.h"

#include <algorithm>

namespace sarvik::client {

const QString GuestTypeSelectorComboBox::DefaultGuestTypeSettingsKey = QStringLiteral("defaultGuestType");

GuestTypeSelectorComboBox::GuestTypeSelectorComboBox(QWidget* parent) : QComboBox(parent) {}

GuestTypeSelectorComboBox::~GuestTypeSelectorComboBox() = default;

QString GuestTypeSelectorComboBox::makeTypeComboBoxData(const std::shared_ptr<db::GuestType>& guestType,
                                                        const std::shared_ptr<db::TicketRule>& rule)
{
    return QStringLiteral("%1:%2")
        .arg(guestType->getId())
        .arg(rule ? QString::number(rule->getId()) : QStringLiteral("-"));
}

GuestTypeSelectorComboBox::Choice GuestTypeSelectorComboBox::decodeTypeComboBoxData(const QString& data,
                                                                                    common::IEntityService& service)
{
    const QStringList parts = data.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return {};
    const auto current = common::EntityQueryMethod::Current;
    const auto guestType =
        std::dynamic_pointer_cast<db::GuestType>(service.getById(db::EntityType::GuestType, parts[0].toInt(), current));
    const auto rule = parts[1] == QLatin1String("-") ? nullptr
                                                     : std::dynamic_pointer_cast<db::TicketRule>(service.getById(
                                                         db::EntityType::TicketRule, parts[1].toInt(), current));
    return {guestType, rule};
}

void GuestTypeSelectorComboBox::appendGuestTypeItems(QComboBox& box, const std::shared_ptr<db::GuestType>& guestType)
{
    const QString name = common::Localizer::localize(guestType->getName(), QStringLiteral("Guest types"));
    auto rules = guestType->getTicketRules();
    if (rules.isEmpty()) {
        box.addItem(QIcon(), name, makeTypeComboBoxData(guestType, nullptr));
        return;
    }
    std::stable_sort(rules.begin(), rules.end(),
                     [](const auto& a, const auto& b) { return a->getEntryLimit() < b->getEntryLimit(); });
    for (const auto& rule : qAsConst(rules))
        box.addItem(QIcon(), name + QStringLiteral(" (%1)").arg(rule->getEntryLimit()),
                    makeTypeComboBoxData(guestType, rule));
}

std::shared_ptr<db::TicketRule>
GuestTypeSelectorComboBox::firstTicketRule(const std::shared_ptr<db::GuestType>& guestType)
{
    const auto rules = guestType->getTicketRules();
    const auto first = std::min_element(rules.cbegin(), rules.cend(),
                                        [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    return first == rules.cend() ? nullptr : *first;
}

void GuestTypeSelectorComboBox::initVisitoryTypes(std::shared_ptr<EntityManager> manager, bool includeBuiltIn)
{
    entityManager = std::move(manager);
    for (const auto& guestType : entityManager->getAll<db::GuestType>(common::EntityQueryMethod::Current)) {
        if (guestType->getIsBuiltIn() && !includeBuiltIn)
            continue;
        appendGuestTypeItems(*this, guestType);
    }
    if (count() == 0)
        emit noValidGuestTypes();
    const int defaultId = settings.value(DefaultGuestTypeSettingsKey, 0).toInt();
    if (const auto preferred = entityManager->getById<db::GuestType>(defaultId, common::EntityQueryMethod::Current)) {
        const int found = findData(makeTypeComboBoxData(preferred, firstTicketRule(preferred)), Qt::UserRole,
                                   Qt::MatchExactly | Qt::MatchCaseSensitive);
        setCurrentIndex(found >= 0 ? found : 0);
    } else if (count() > 0) {
        setCurrentIndex(0);
    }
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        emit selectedGuestTypeChanged(getSelectedGuestType());
        if (shouldAutoSave)
            saveCurrentGuestTypeAsDefault();
    });
}

GuestTypeSelectorComboBox::Choice GuestTypeSelectorComboBox::currentChoice() const
{
    if (!entityManager || currentIndex() < 0)
        return {};
    return decodeTypeComboBoxData(currentData(Qt::UserRole).toString(), *entityManager);
}

std::shared_ptr<db::GuestType> GuestTypeSelectorComboBox::getSelectedGuestType() const
{
    return currentChoice().first;
}

std::shared_ptr<db::TicketRule> GuestTypeSelectorComboBox::getSelectedTicketRule() const
{
    return currentChoice().second;
}

void GuestTypeSelectorComboBox::setSelectedGuestType(const std::shared_ptr<db::GuestType>& guestType,
                                                     const std::shared_ptr<db::TicketRule>& rule)
{
    if (!guestType)
        return;
    setCurrentIndex(
        findData(makeTypeComboBoxData(guestType, rule), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void GuestTypeSelectorComboBox::saveCurrentGuestTypeAsDefault()
{
    if (const auto guestType = getSelectedGuestType())
        settings.setValue(DefaultGuestTypeSettingsKey, guestType->getId());
}

void GuestTypeSelectorComboBox::setShouldAutoSave(bool autoSave)
{
    shouldAutoSave = autoSave;
}

bool GuestTypeSelectorComboBox::getShouldAutoSave() const
{
    return shouldAutoSave;
}

} // namespace sarvik::client
