#include "documents/attestations/F_acl.h"

#include <QComboBox>

#include "datamodel/M_dm.h"
#include "documents/attestations/attestation_form.h"
#include "documents/attestations/attestation_import.h"
#include "platform/ui/dbcontrols.h"

namespace vel::attestations {

namespace {
QPointer<Tacl> gForm;
}  // namespace

Tacl::Tacl(model::Tdm& dm, Host host, QWidget* parent) : EntryForm(dm, aclSpec(), std::move(host), parent)
{
    gForm = this;
    addMethod(QStringLiteral("ActForm1"), [this] { ActForm1(); });
    addMethod(QStringLiteral("ComboScoliForm1"), [this] { ComboScoliForm1(); });
    if (auto* c = control<ui::DBLookupComboBox>(QStringLiteral("DBLookupComboBox1")))
        connect(c, &QComboBox::activated, this, [this] { ActForm1(); });

    // The test names: the four of this attestation, then those of "probe".
    if (auto* c = control<ui::DBComboBox>(QStringLiteral("DBComboBox3")))
        c->setItems(QStringList{QStringLiteral("ELABORARE PROIECT"), QStringLiteral("PREZENTARE PROIECT"),
                                QStringLiteral("SUSŢINERE LECŢIE"), QStringLiteral("ECHIVALARE IX-XII")} +
                    readColumn(this->dm().t_probe, QStringLiteral("Nume proba")));
    // The months of the sessions; the delivery list's box shows the stored
    // session, so that it names the session the list is made for.
    const QStringList sessions = readColumn(this->dm().t_ses, QStringLiteral("luna"));
    for (const char* name : {"DBComboBox12", "sesiune_borderou"})
        if (auto* c = control<ui::DBComboBox>(QString::fromLatin1(name))) c->setItems(sessions);
    // The exam-data copy of the other attestation has nothing to copy here.
    if (QWidget* b = control(QStringLiteral("Button12"))) b->setEnabled(false);
    lockCompetences(*this);

    ComboScoliForm1();
    ActForm1();
}

Tacl::~Tacl()
{
    if (gForm == this) gForm = nullptr;
}

Tacl* openAcl() { return gForm && !gForm->isReleased() ? gForm.data() : nullptr; }

void Tacl::ComboScoliForm1() { showRowSchools(*this, dm().t_acl); }

void Tacl::ActForm1() { showSecretary(*this, dm().t_acl); }

void Tacl::MediaForm1()
{
    data::DataSet& row = dm().t_acl;
    if (!row.active() || !row.editing()) return;
    row.fieldByName(QStringLiteral("media")).setAsFloat(row.fieldByName(QStringLiteral("nota proba1")).asFloat());
}

void Tacl::Button5Click()
{
    const model::DocumentFamily& f = family();
    forms::runDocumentImport(*this, attestationImport(f.documentTable, f.membershipColumn, f.membershipCode),
                             attestationImportInstructions(), dm().t_acl);
}

}  // namespace vel::attestations
