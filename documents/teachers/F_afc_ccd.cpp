/*
 * Describes one entry form as data and keeps track of its open instance. afcSpec fills in the
 * shared training-house design, the constructor hands the result to the base form and records
 * itself in gForm, and openAfc reads gForm back. Both Excel imports can be started from the spec's
 * buttons or from Button21Click and Button22Click, which call the same functions.
 */
#include "documents/teachers/F_afc_ccd.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/teachers/R_adevccd.h"
#include "documents/teachers/afc_import.h"
#include "documents/teachers/training_house_form.h"

namespace vel::teachers {

namespace {
// A QPointer becomes null when its form is destroyed, so openAfc cannot return a dangling address.
QPointer<Tafc_ccd> gForm;

workbook::ExportColumn column(const char* caption, const char* field)
{
    return {QString::fromUtf8(caption), QString::fromUtf8(field), true};
}
forms::ButtonSpec importButton(const char* name, const char* caption, void (*run)(forms::EntryForm&))
{
    forms::ButtonSpec b;
    b.name = QString::fromLatin1(name);
    b.caption = QString::fromUtf8(caption);
    b.hint = QStringLiteral("Importă notele de examen din Excel");
    b.click = run;
    return b;
}
}  // namespace

forms::EntryFormSpec afcSpec()
{
    // Designated initialisers must stay in the order in which the struct declares its members.
    return trainingHouseSpec({
        .code = "afc",
        .caption = "Atestat de formare continua - Casa Corpului Didactic",
        .settings = "afc",
        .table = &model::Tdm::t_afc_ccd,
        .tableName = "afc_ccd",
        .registration = "Numar inregistrare",
        .number = "Numar",
        .blankGroup = "Date diplomă",
        .director = "Directorul",
        .bold = "Bifati daca doriti tiparirea cu caractere ingrosate",
        .registrationNumbering = true,
        .decisionPage = true,
        .directorHint = "Directorul acestui cursant pentru intreaga grupa",
        .exportColumns = {column("Nr. decizie", "decizie"), column("Data decizie", "data decizie"),
                          column("Durata", "durata")},
        .attestation = [](forms::EntryForm& f) { f.previewLayout(documents::teachers::CreareAdevAfc(f.dm(), scoala_noastra), QStringLiteral("Adeverinţă"), QStringLiteral("Adeverinta.pdf")); },
        .imports = {importButton("Button21", "Import Excel", runAfcImport),
                    importButton("Button22", "Import Excel (format regional)", runAfcRegionalImport)},
    });
}

Tafc_ccd::Tafc_ccd(model::Tdm& dm, Host host, QWidget* parent) : EntryForm(dm, afcSpec(), std::move(host), parent)
{
    gForm = this;
}

Tafc_ccd::~Tafc_ccd()
{
    // If a second form was created meanwhile, gForm points to that one and must survive the end of
    // the first.
    if (gForm == this) gForm = nullptr;
}

void Tafc_ccd::Button21Click() { runAfcImport(*this); }
void Tafc_ccd::Button22Click() { runAfcRegionalImport(*this); }

// A form that is released but not yet destroyed counts as closed.
Tafc_ccd* openAfc() { return gForm && !gForm->isReleased() ? gForm.data() : nullptr; }

}  // namespace vel::teachers
