/*
 * Takes over the subject list of a picked student for the student open in the register editor. The
 * OK handler turns the picked CNP into the name of a grades table, passes that table and the
 * editor's own through actualizare_matricol, and leaves the copying to copySubjects.
 */
#include "F_importmaterii.h"

#include "copiere.h"
#include "datamodel/M_dm.h"
#include "datamodel/cnp.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "platform/data/errors.h"
#include "platform/ui/msgbox.h"
#include "registru.h"
#include "stocare.h"

namespace vel::reg {

namespace {


}  // namespace

Timportmaterii::Timportmaterii(model::Tdm& dm, QWidget* parent)
    : forms::StudentPicker(dm,
                           {.objectName = QStringLiteral("importmaterii"),
                            .caption = QStringLiteral("Selectare materii"),
                            .filter = QStringLiteral("FM=true"),
                            .onClose = model::PickFilter::KeepText},
                           parent)
{
}

void Timportmaterii::OKBtnClick()
{
    const std::optional<QString> cnp = pickedCnp(QStringLiteral("Nu aţi selectat niciun elev."));
    if (!cnp) return;
    DocumentCodeDuringCopy cod;
    const QString alesa = model::isCnpShape(*cnp) ? model::gradesTableName(*cnp) : QString();
    // A malformed CNP leaves the name empty, so it ends in the same message as a missing table,
    // before either table is touched.
    if (alesa.isEmpty() || !dm_.foimatricole.tableExists(alesa)) {
        ui::MsgBox::information(this, {}, QStringLiteral("Elevului selectat i s-a şters foaia matricolă."));
        return;
    }
    const QString curenta = dm_.t_matricol.tableName();
    actualizare_matricol(dm_, alesa);
    actualizare_matricol(dm_, curenta);
    try {
        // The third argument is true only for the mode "adaugare_cu_stergere"; any other mode text
        // gives false.
        copySubjects(dm_, alesa, registru().mod_copiere_materii == QLatin1String("adaugare_cu_stergere"));
    } catch (const data::Abort&) {
        // An Abort gets the plain message; other exceptions also show their error text.
        ui::MsgBox::warning(this, {}, QStringLiteral("Disciplinele nu s-au copiat. Foaia matricolă a rămas cum era."));
    } catch (const std::exception& e) {
        ui::MsgBox::warning(this, {}, QStringLiteral("Disciplinele nu s-au copiat: ") + errorMessageText(e) +
                                          QStringLiteral("\nFoaia matricolă a rămas cum era."));
    }
}

}  // namespace vel::reg
