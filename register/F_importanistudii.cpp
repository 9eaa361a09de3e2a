/*
 * Lets the user pick another student and copies that student's school years to the current one.
 * The base picker supplies the choice; OKBtnClick() turns the picked CNP into a table name, rules
 * out a missing table and the student's own, and only then calls copySchoolYears(). Refusals and
 * failures end in a message, a successful copy in none.
 */
#include "F_importanistudii.h"

#include "copiere.h"
#include "datamodel/M_dm.h"
#include "datamodel/cnp.h"
#include "datamodel/templates.h"
#include "platform/data/errors.h"
#include "platform/ui/msgbox.h"
#include "registru.h"

namespace vel::reg {

Timportanistudii::Timportanistudii(model::Tdm& dm, QWidget* parent)
    : forms::StudentPicker(dm,
                           {.objectName = QStringLiteral("importanistudii"),
                            .caption = QStringLiteral("Selectare anistudii"),
                            .filter = QStringLiteral("FM=true"),
                            .onClose = model::PickFilter::ClearText},
                           parent)
{
}

void Timportanistudii::OKBtnClick()
{
    const std::optional<QString> cnp = pickedCnp(QStringLiteral("Nu ati selectat nici un elev."));
    if (!cnp) return;
    // A named object rather than a temporary, so that it lives to the end of the method, through
    // the copy and the early returns alike.
    DocumentCodeDuringCopy cod;
    // A CNP of the wrong shape gives an empty name, which takes the same message as a table that
    // does not exist.
    const QString alesa = model::isCnpShape(*cnp) ? model::schoolYearsTableName(*cnp) : QString();
    if (alesa.isEmpty() || !dm_.foimatricole.tableExists(alesa)) {
        ui::MsgBox::information(this, {}, QStringLiteral("Elevul de la care doriti sa copiati nu are foaie matricola."));
        return;
    }
    // The source must differ from the current student's own table; names that differ only in case
    // count as the same one.
    if (alesa.compare(dm_.t_matricol_a.tableName(), Qt::CaseInsensitive) == 0) {
        ui::MsgBox::information(this, {}, QStringLiteral("Aţi ales chiar elevul curent: anii lui de studiu rămân "
                                                         "aşa cum sunt."));
        return;
    }
    try {
        // False means that the picked student has no school years to copy, which is reported as an
        // outcome and not as an error.
        if (!copySchoolYears(dm_, alesa))
            ui::MsgBox::information(this, {}, QStringLiteral("Elevul selectat nu are ani de studiu în foaia matricolă: "
                                                             "anii acestui elev rămân aşa cum sunt."));
    } catch (const data::Abort&) {
        // An abort is reported without a reason, while other exceptions add their own text.
        ui::MsgBox::information(this, {}, QStringLiteral("Nu se pot copia anii de studiu.\nAnii de studiu ai acestui "
                                                         "elev au rămas cum erau."));
    } catch (const std::exception& e) {
        ui::MsgBox::information(this, {}, QStringLiteral("Nu se pot copia anii de studiu.\n") + errorMessageText(e) +
                                              QStringLiteral("\nAnii de studiu ai acestui elev au rămas cum erau."));
    }
}

}  // namespace vel::reg
