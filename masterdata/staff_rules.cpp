#include "staff_rules.h"

#include "datamodel/cnp.h"

namespace vel::masterdata {

QString staffFullName(const QString& name, const QString& it, const QString& pren)
{
    return name + QLatin1Char(' ') + it + QLatin1Char(' ') + pren;
}

StaffCnpOutcome checkStaffCnp(const QString& text)
{
    StaffCnpOutcome out;
    // The staff editor's own texts for the first two checks, digits before
    // length; the shared module's stricter rules follow.
    if (!model::isCnpShape(text)) {
        bool digits = !text.isEmpty();
        for (const QChar ch : text) digits = digits && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        out.message = digits ? QStringLiteral("Lungimea CNP trebuie sa fie de 13 caractere.\n")
                             : QStringLiteral("CNP trebuie sa contina doar cifre.");
        return out;  // nothing was derived: the birth date stays as it is
    }
    const model::CnpCheck c = model::checkCnp(text, model::Century::FromFirstDigit);
    if (!c.ok()) {
        out.message = c.message();
        if (c.birthText) out.birthDate = QString();
        return out;
    }
    out.accepted = true;
    out.sex = c.sex.value_or(QString());
    out.birthDate = c.birthText.value_or(QString());
    return out;
}

}  // namespace vel::masterdata
