#include "documents/attestations/F_alsp.h"

#include <QComboBox>
#include <QLineEdit>

#include "datamodel/M_dm.h"
#include "documents/attestations/attestation_form.h"
#include "documents/attestations/attestation_import.h"
#include "platform/ui/dbcontrols.h"

namespace vel::attestations {

namespace {
QPointer<Talsp> gForm;
}  // namespace

Talsp::Talsp(model::Tdm& dm, Host host, QWidget* parent) : EntryForm(dm, alspSpec(), std::move(host), parent)
{
    gForm = this;
    addMethod(QStringLiteral("ActForm1"), [this] { ActForm1(); });
    addMethod(QStringLiteral("ComboScoliForm1"), [this] { ComboScoliForm1(); });
    if (auto* c = control<ui::DBLookupComboBox>(QStringLiteral("DBLookupComboBox1")))
        connect(c, &QComboBox::activated, this, [this] { ActForm1(); });

    // The two tests of this attestation are always the same: their names
    // are written beside the marks, never stored.
    const std::pair<const char*, const char*> tests[] = {{"Edit_proba0", "PROBA PRACTICĂ"},
                                                         {"Edit_proba3", "PROBA SCRISĂ"}};
    for (const auto& [name, text] : tests)
        if (auto* e = control<QLineEdit>(QString::fromLatin1(name))) {
            e->setText(QString::fromUtf8(text));
            e->setReadOnly(true);
        }
    // The months of the sessions; the delivery list's box shows the stored
    // session, so that it names the session the list is made for.
    const QStringList sessions = readColumn(this->dm().t_ses, QStringLiteral("luna"));
    for (const char* name : {"DBComboBox12", "sesiune_borderou"})
        if (auto* c = control<ui::DBComboBox>(QString::fromLatin1(name))) c->setItems(sessions);
    lockCompetences(*this);

    ComboScoliForm1();
    ActForm1();
}

Talsp::~Talsp()
{
    if (gForm == this) gForm = nullptr;
}

Talsp* openAlsp() { return gForm && !gForm->isReleased() ? gForm.data() : nullptr; }

void Talsp::ComboScoliForm1() { showRowSchools(*this, dm().t_alsp); }

void Talsp::ActForm1()
{
    showSecretary(*this, dm().t_alsp);
    showIssueDate(*this, dm().t_alsp);
}

void Talsp::MediaForm1() { storeAverage(dm().t_alsp, "nota proba0", "nota proba3"); }

void Talsp::Button67Click()
{
    recomputeAverages(*this, dm().t_alsp, [this] { MediaForm1(); });
}

void Talsp::Button5Click()
{
    const model::DocumentFamily& f = family();
    forms::runDocumentImport(*this, attestationImport(f.documentTable, f.membershipColumn, f.membershipCode),
                             attestationImportInstructions(), dm().t_alsp);
}

}  // namespace vel::attestations
