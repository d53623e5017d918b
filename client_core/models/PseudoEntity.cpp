/*
 * Implements list entries that pass as entities but have no stored record, carrying a text, an
 * icon, a tag and a checkable flag. The create overloads forward to constructors that end in one
 * common constructor; the variant without an id draws one from a shared counter. Operations that
 * would change storage throw, so code handling mixed lists has to sort these entries out first.
 */
#include "models/PseudoEntity.h"

#include "sarvik/db/FieldTable.h"

#include <stdexcept>
#include <string>

namespace sarvik::client {

namespace {

// Built on first use, so it is ready even for an entry created during static initialization, and
// it lives until the program ends, so references to it stay valid.
const sarvik::db::FieldTable& noFields()
{
    static const sarvik::db::FieldTable table;
    return table;
}

} // namespace

const int PseudoEntity::baseId = -100;
// Counts downwards: the first entry without an id gets -100, the next -101. Ids are not handed
// back, and an id passed in explicitly is not checked against the pool.
int PseudoEntity::pseudoIdPool = PseudoEntity::baseId;
const sarvik::db::EntityType PseudoEntity::type = static_cast<sarvik::db::EntityType>(-10);
// The same number as in type, as a plain int; the two have to be changed together.
const int PseudoEntity::typeId = -10;
QString PseudoEntity::typeName = QStringLiteral("PseudoEntity");

PseudoEntity::PseudoEntity(const QString& text, int tag) : PseudoEntity(pseudoIdPool--, text, QString(), true, tag) {}

PseudoEntity::PseudoEntity(int id, const QString& text, const QString& icon, bool checkable, int tag)
    : Entity(false, nullptr, id, noFields()), text(text), tag(tag), checkable(checkable), icon(icon)
{
}

PseudoEntity::PseudoEntity(int id, const QString& text, int tag) : PseudoEntity(id, text, QString(), true, tag) {}

PseudoEntity::PseudoEntity(int id, const QString& text, bool checkable, int tag)
    : PseudoEntity(id, text, QString(), checkable, tag)
{
}

// Copying, and so clone(), does not draw a new id from the pool.
PseudoEntity::PseudoEntity(const PseudoEntity& other) = default;

PseudoEntity::~PseudoEntity() = default;

std::shared_ptr<PseudoEntity> PseudoEntity::create(const QString& text, int tag)
{
    return std::make_shared<PseudoEntity>(text, tag);
}

std::shared_ptr<PseudoEntity> PseudoEntity::create(int id, const QString& text, const QString& icon, bool checkable,
                                                   int tag)
{
    return std::make_shared<PseudoEntity>(id, text, icon, checkable, tag);
}

std::shared_ptr<PseudoEntity> PseudoEntity::create(int id, const QString& text, int tag)
{
    return std::make_shared<PseudoEntity>(id, text, tag);
}

std::shared_ptr<PseudoEntity> PseudoEntity::create(int id, const QString& text, bool checkable, int tag)
{
    return std::make_shared<PseudoEntity>(id, text, checkable, tag);
}

// A null entity gives false. To recognize any entry of this class, compare getType() instead,
// since one with id -100 is not matched here.
bool PseudoEntity::isPseudoEntity(std::shared_ptr<sarvik::db::Entity> entity)
{
    // Only the entries given the id -1 on purpose ("none" rows); pooled ids
    // do not count. The type check keeps a stored entity with that id out.
    return entity && entity->getType() == type && entity->getId() == -1;
}

sarvik::db::EntityType PseudoEntity::getType() const
{
    return type;
}

QString PseudoEntity::getTypeName() const
{
    return typeName;
}

std::shared_ptr<sarvik::db::Entity> PseudoEntity::clone() const
{
    return std::make_shared<PseudoEntity>(*this);
}

bool PseudoEntity::isInstanceOf(sarvik::db::EntityType entityType) const
{
    return entityType == type;
}

QString PseudoEntity::getText() const
{
    return text;
}

void PseudoEntity::setText(const QString& text)
{
    this->text = text;
}

QString PseudoEntity::getIcon() const
{
    return icon;
}

void PseudoEntity::setIcon(const QString& icon)
{
    this->icon = icon;
}

int PseudoEntity::getTag()
{
    return tag;
}

void PseudoEntity::setTag(int tag)
{
    this->tag = tag;
}

bool PseudoEntity::isCheckable()
{
    return checkable;
}

void PseudoEntity::setChekable(bool checkable)
{
    this->checkable = checkable;
}

// This and the next three operations never return normally; refuse() throws with the name of the
// operation.
void PseudoEntity::persist()
{
    refuse("persist");
}

void PseudoEntity::update()
{
    refuse("update");
}

void PseudoEntity::remove()
{
    refuse("remove");
}

void PseudoEntity::revert()
{
    refuse("revert");
}

// The text goes into the message so that the entry can be told apart in a log; it is converted to
// UTF-8 to keep characters beyond ASCII.
void PseudoEntity::refuse(const char* operation) const
{
    throw std::runtime_error(std::string("Calling ") + operation
                             + " on PseudoEntity with text: " + text.toUtf8().toStdString());
}

} // namespace sarvik::client
