/*
 * Wires up one entry window that serves two document families and works on the data module's
 * shared cursors t_form and t_i_form1. The constructor publishes the row handlers by name, fills
 * the pick lists and shows the current row; the handlers then pass t_form to helpers shared with
 * the other attestation forms. Because the cursors outlive the window, a failed opening, a close
 * and the destructor each put them back on "form".
 */
#include "documents/attestations/F_form1.h"

#include <QComboBox>
#include <cmath>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/attestations/attestation_form.h"
#include "documents/attestations/attestation_import.h"
#include "platform/ui/dbcontrols.h"
#include "printing/text_helpers.h"

namespace vel::attestations {

namespace {

QPointer<Tform1> gForm;

}  // namespace

Tform1::Tform1(model::Tdm& dm, const QString& code, Host host, QWidget* parent)
    : EntryForm(dm, form1Spec(code), std::move(host), parent)
{
    gForm = this;
    // Nothing below runs after a failed opening: no handler is published and no list filled.
    if (openFailed()) {
        pointDocumentTables(QStringLiteral("form"));
        return;
    }
    addMethod(QStringLiteral("ActForm1"), [this] { ActForm1(); });
    addMethod(QStringLiteral("ComboScoliForm1"), [this] { ComboScoliForm1(); });
    addMethod(QStringLiteral("Form1Comp"), [this] { Form1Comp(); });
    if (auto* c = control<ui::DBLookupComboBox>(QStringLiteral("DBLookupComboBox1")))
        connect(c, &QComboBox::activated, this, [this] { ActForm1(); });

    // The constructor parameter dm hides the method of that name, hence this->dm().
    const QStringList tests = readColumn(this->dm().t_probe, QStringLiteral("Nume proba"));
    if (auto* c = control<ui::DBComboBox>(QStringLiteral("DBComboBox3")))
        c->setItems(QStringList{QStringLiteral(
                        "PROBĂ PRACTICĂ: SISTEME DE GESTIUNE A BAZELOR DE DATE, PROGRAMARE C++, SISTEME DE "
                        "OPERARE/ABILITĂŢI DE TEHNOREDACTARE, CALCUL TABELAR/PREZENTĂRI POWERPOINT")} +
                    tests);
    if (auto* c = control<ui::DBComboBox>(QStringLiteral("DBComboBox2")))
        c->setItems(QStringList{QStringLiteral("PROIECT: PREZENTAREA ŞI MOTIVAREA TEORETICĂ A UNUI PRODUS SOFT")} + tests);
    const QStringList sessions = readColumn(this->dm().t_ses, QStringLiteral("luna"));
    for (const char* name : {"DBComboBox12", "sesiune_borderou"})
        if (auto* c = control<ui::DBComboBox>(QString::fromLatin1(name))) c->setItems(sessions);

    Form1Comp();
    ComboScoliForm1();
    ActForm1();
}

Tform1::~Tform1()
{
    // Covers destruction without a close; after a close it changes nothing, as tables already on
    // "form" are skipped.
    pointDocumentTables(QStringLiteral("form"));
    // Only the form still registered clears the pointer, so a newer one stays reachable.
    if (gForm == this) gForm = nullptr;
}

Tform1* openForm1() { return gForm && !gForm->isReleased() ? gForm.data() : nullptr; }

void Tform1::pointDocumentTables(const QString& table)
{
    for (data::Table* t : {&dm().t_form, &dm().t_i_form1}) {
        // A table already on the wanted name keeps its open state; one that is renamed is left
        // closed.
        if (t->tableName() == table) continue;
        t->close();
        t->setTableName(table);
    }
}

void Tform1::formClose(ui::CloseAction& action)
{
    // The close handling comes first, while the cursors still stand on this family's table.
    FormClose(action);
    // The level-5 certificates and the first attestation work on "form".
    pointDocumentTables(QStringLiteral("form"));
}

void Tform1::ComboScoliForm1() { showRowSchools(*this, dm().t_form); }

void Tform1::ActForm1()
{
    showSecretary(*this, dm().t_form);
    showIssueDate(*this, dm().t_form);
}

void Tform1::Form1Comp()
{
    // The attestation's print-position and font panels are its own tabs, shown
    // for both codes; nothing else to show.
}

void Tform1::MediaForm1() { storeAverage(dm().t_form, "nota proba1", "nota proba2"); }

void Tform1::Button67Click()
{
    // The callback applies the same averaging rule as for a single row.
    recomputeAverages(*this, dm().t_form, [this] { MediaForm1(); });
}

void Tform1::Button5Click()
{
    const model::DocumentFamily& f = family();
    // The table name comes from the cursor itself, so the import targets the table t_form is on
    // now.
    forms::runDocumentImport(*this,
                             attestationImport(dm().t_form.tableName(), f.membershipColumn, f.membershipCode),
                             attestationImportInstructions(), dm().t_form);
}

bool Tform1::secondTest() const { return isTicked(QStringLiteral("DBCheckBox2")); }
bool Tform1::thirdTest() const { return isTicked(QStringLiteral("DBCheckBox3")); }

}  // namespace vel::attestations
