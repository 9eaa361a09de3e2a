// The certificate supplement of the level-5 form: the qualification
// certificates' tab "Supliment" under the level-5 form's names, and the
// copy of a supplement from another student ("Importă Europass").
#include "documents/level5/spl_supplement.h"

#include "datamodel/M_dm.h"
#include "documents/level5/F_spl.h"
#include "documents/level5/spl_parts.h"

namespace vel::level5 {

using forms::EntryForm;

// The lambda fills the description once, on the first call, and later calls return the same static
// object. declareSupplement and buildSupplementTabs both take it from here, so the controls
// declared in the specification and those wired on the built form go by the same names.
const qualification::SupplementTab& cal5SupplementTab()
{
    static const qualification::SupplementTab t = [] {
        qualification::SupplementTab s;
        // Only the address is stored, so the object cal5Supplement() returns has to live as long
        // as this static description.
        s.rows = &qualification::cal5Supplement();
        s.source = &model::Tdm::ds_cal5_supliment;
        s.diacritics = false;
        // The two names written with a blank, "dim ocupatii" and "dim baza", are not among the
        // keys of the controls list below.
        s.keepDiacritics = {QStringLiteral("titlu"), QStringLiteral("titlu_tradus"), QStringLiteral("dim ocupatii"),
                            QStringLiteral("dim baza")};
        // The key on the left and the control on the right need not resemble each other:
        // "abilitati_cheie" is shown in DBMemo_aptitudini. Change one side without the other and
        // the pair no longer joins them.
        s.controls = {{"seria", "DBEdit_seria"},
                      {"nr", "DBEdit_nr"},
                      {"titlu", "DBMemo_titlu"},
                      {"titlu_tradus", "DBMemo_titlu_tradus"},
                      {"abilitati_cheie", "DBMemo_aptitudini"},
                      {"ocupatii", "DBMemo_ocupatii"},
                      {"institutia", "DBMemo_institutia"},
                      {"nivelul", "DBMemo_nivelul"},
                      {"acces", "DBMemo_acces"},
                      {"autoritatea", "DBMemo_autoritatea"},
                      {"grila", "DBMemo_grila"},
                      {"acorduri", "DBMemo_acorduri"},
                      {"baza_legala", "DBMemo_baza"},
                      {"obtinere", "DBMemo_obtinere"},
                      {"procent1", "DBEdit_procent1"},
                      {"procent2", "DBEdit_procent2"},
                      {"procent3", "DBEdit_procent3"},
                      {"durata1", "DBEdit_durata1"},
                      {"durata2", "DBEdit_durata2"},
                      {"durata3", "DBEdit_durata3"},
                      {"durata_totala", "DBEdit_durata_totala"},
                      {"conditii_admitere", "DBMemo_conditii"},
                      {"informatii_suplimentare", "DBMemo_informatii"}};
        // The keys repeat those of the controls list. Five controls have no entry here: procent2,
        // procent3, durata2, durata3 and durata_totala.
        s.copyButtons = {{"seria", "Button35"},        {"nr", "Button50"},          {"titlu", "Button33"},
                         {"titlu_tradus", "Button34"}, {"abilitati_cheie", "Button36"}, {"ocupatii", "Button37"},
                         {"institutia", "Button38"},   {"nivelul", "Button41"},     {"acces", "Button42"},
                         {"autoritatea", "Button43"},  {"grila", "Button44"},       {"acorduri", "Button45"},
                         {"baza_legala", "Button46"},  {"obtinere", "Button49"},    {"procent1", "Button47"},
                         {"durata1", "Button48"},      {"conditii_admitere", "Button51"},
                         {"informatii_suplimentare", "Button52"}};
        s.sizesButton = QStringLiteral("Button62");
        s.breaksButton = QStringLiteral("Button63");
        s.groupCopyHint = QString::fromUtf8("Copiază la întreaga clasă");
        s.takeNumbers = QStringLiteral("Button56");
        s.upDowns = {QStringLiteral("UpDown29"), QStringLiteral("UpDown42"), QStringLiteral("UpDown43")};
        s.currentPrint = QStringLiteral("Button53");
        s.wholePrint = QStringLiteral("Button55");
        s.printWord = QStringLiteral("Imprimare");
        return s;
    }();
    return t;
}

void vizualizare_cal5_supliment_FR(report::Layout& tpl, model::Tdm& dm, bool wholeClass)
{
    // The print gets the same row description as the tab's s.rows, so both work from one
    // definition of the level-5 rows.
    qualification::vizualizare_supliment_FR(tpl, dm, qualification::cal5Supplement(), wholeClass);
}

// Works on the specification, before a form exists. The import button joins the form's own button
// list, not the tab's.
void declareSupplement(forms::TabSpec& tab, forms::EntryFormSpec& form)
{
    qualification::declareSupplementTab(tab, cal5SupplementTab());
    form.buttons << forms::ButtonSpec{QStringLiteral("Button66"), QString::fromUtf8("Importă Europass"),
                                      QStringLiteral("Importa datele supliment de la alt elev"), [](EntryForm& f) {
                                          f.runCommand(QStringLiteral("Timportsuplimente"),
                                                       QString::fromUtf8("Importă Europass"));
                                      }};
}

// The counterpart of declareSupplement for the built form, with the same description passed to
// both.
void buildSupplementTabs(Tspl& form) { qualification::buildSupplementTab(form, cal5SupplementTab()); }

}  // namespace vel::level5
