/*
 * Matches company names loosely against a line edit. Each change of the text rebuilds a pattern
 * and then announces that the rows must be filtered again.
 */
#include "models/filters/VisitorCompanyIsSearchedFilter.h"

#include "sarvik/db/VisitorCompany.h"

#include <QLineEdit>

namespace sarvik::client::core {

VisitorCompanyIsSearchedFilter::VisitorCompanyIsSearchedFilter(QLineEdit* lineEdit, QObject* parent)
    : EntityModelFilter(parent), lineEdit(lineEdit)
{
    if (!lineEdit)
        return;
    // Qt calls the slots in the order they were connected. Swapped, the rows would be filtered
    // with the pattern of the previous text.
    connect(lineEdit, &QLineEdit::textChanged, this, &VisitorCompanyIsSearchedFilter::setRegex);
    connect(lineEdit, &QLineEdit::textChanged, this, &EntityModelFilter::invalidated);
    Q_EMIT invalidated();
}

// "abc" becomes .*a.*b.*c.*; each typed character stands for itself, so a
// dot or a bracket in the text is searched for, not interpreted.
void VisitorCompanyIsSearchedFilter::setRegex(const QString& text)
{
    // The empty first and last parts put .* at both ends as well, which exactMatch() needs because
    // it must cover the whole name: "bc" then finds "Abacus".
    QStringList parts{QString()};
    for (const QChar c : text)
        parts << QRegExp::escape(QString(c));
    parts << QString();
    pattern = QRegExp(parts.join(QStringLiteral(".*")), Qt::CaseInsensitive, QRegExp::RegExp);
}

bool VisitorCompanyIsSearchedFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    if (!lineEdit || lineEdit->text().isEmpty())
        return true;
    const auto* company = dynamic_cast<const db::VisitorCompany*>(entity.get());
    return !company || pattern.exactMatch(company->getName());
}

bool VisitorCompanyIsSearchedFilter::isFilterEmpty()
{
    return false;
}

} // namespace sarvik::client::core
