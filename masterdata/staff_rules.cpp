#include "staff_rules.h"

#include "students/cnp.h"

namespace vel::masterdata {

QString staffFullName(const QString& name, const QString& it, const QString& pren)
{
    return name + QLatin1Char(' ') + it + QLatin1Char(' ') + pren;
}

StaffCnpOutcome checkStaffCnp(const QString& text)
{
    StaffCnpOutcome out;
    const students::CnpCheck c = students::checkCnp(text, students::Century::FromFirstDigit);
    if (c.empty || c.nonDigit) {
        students::CnpCheck digits;
        digits.nonDigit = true;
        out.message = digits.message();
        return out;  // nothing was derived: the birth date stays as it is
    }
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
