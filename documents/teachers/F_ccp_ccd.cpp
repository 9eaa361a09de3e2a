#include "documents/teachers/F_ccp_ccd.h"

#include "datamodel/M_dm.h"
#include "documents/teachers/training_house_form.h"

namespace vel::teachers {

namespace {
QPointer<Tccp_ccd> gForm;
}  // namespace

forms::EntryFormSpec ccpSpec()
{
    return trainingHouseSpec({
        .code = "ccp",
        .caption = "Certificat de competente profesionale - Casa Corpului Didactic",
        .settings = "ccd",
        .table = &model::Tdm::t_ccp_ccd,
        .tableName = "ccp_ccd",
        .registration = "Număr înregistrare",
        .number = "Număr",
        .blankGroup = "Date diploma",
        .director = "Director",
        .bold = "Bifaţi dacă doriţi tipărirea cu caractere îngroşate",
        .registrationNumbering = false,
        .decisionPage = false,
        .directorHint = nullptr,
        .exportColumns = {},
        .attestation = [](forms::EntryForm& f) { f.runCommand(QStringLiteral("CreareAdevCcd"), QStringLiteral("Adeverinţă")); },
        .imports = {},
    });
}

Tccp_ccd::Tccp_ccd(model::Tdm& dm, Host host, QWidget* parent) : EntryForm(dm, ccpSpec(), std::move(host), parent)
{
    gForm = this;
}

Tccp_ccd::~Tccp_ccd()
{
    if (gForm == this) gForm = nullptr;
}

Tccp_ccd* openCcp() { return gForm && !gForm->isReleased() ? gForm.data() : nullptr; }

}  // namespace vel::teachers
