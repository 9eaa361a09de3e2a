/*
 * Supplies the certificate's variant of the shared training-house form, without imports, extra
 * export columns or a decision page, and keeps the latest instance in gForm for openCcp.
 */
#include "documents/teachers/F_ccp_ccd.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/teachers/R_adevccd.h"
#include "documents/teachers/training_house_form.h"

namespace vel::teachers {

namespace {
QPointer<Tccp_ccd> gForm;
}  // namespace

forms::EntryFormSpec ccpSpec()
{
    // The settings key is "ccd", not the family code "ccp"; the sizes and offsets of the
    // certificate's front are read from fields that begin with "ccd" as well.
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
        .attestation = [](forms::EntryForm& f) { f.previewLayout(documents::teachers::CreareAdevCcd(f.dm(), scoala_noastra), QStringLiteral("Adeverinţă"), QStringLiteral("Adeverinta.pdf")); },
        .imports = {},
    });
}

Tccp_ccd::Tccp_ccd(model::Tdm& dm, Host host, QWidget* parent) : EntryForm(dm, ccpSpec(), std::move(host), parent)
{
    gForm = this;
}

Tccp_ccd::~Tccp_ccd()
{
    // Cleared only by the instance that set it last, so an older form closing late leaves a newer
    // one reachable.
    if (gForm == this) gForm = nullptr;
}

Tccp_ccd* openCcp() { return gForm && !gForm->isReleased() ? gForm.data() : nullptr; }

}  // namespace vel::teachers
