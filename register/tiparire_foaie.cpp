#include "tiparire_foaie.h"

#include <optional>

#include "F_matricol.h"
#include "adeverinta_studii.h"
#include "F_matricol_date_generale.h"
#include "F_matricol_echivalari.h"
#include "campuri_foaie.h"
#include "F_matricol_tiparire.h"
#include "datamodel/M_dm.h"
#include "datamodel/cnp.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "deschidere.h"
#include "fata_foaie.h"
#include "platform/data/errors.h"
#include "platform/report/preview.h"
#include "platform/ui/builders.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/inputbox.h"
#include "platform/ui/msgbox.h"
#include "printing/blanks.h"
#include "printing/whole_class.h"
#include "registru.h"
#include "stocare.h"
#include "verso_foaie.h"

namespace vel::reg {

const QString kEsecFiltrare = QStringLiteral("Operatie esuata: Filtrare ani pentru tiparire.");
const QString kEsecIncarcare = QStringLiteral("Operatie esuata: Incarcare raport FR3.");
const QString kEsecPagina1 = QStringLiteral("Operatie esuata: Generare pagina 1.");
const QString kEsecPagini2 = QStringLiteral("Operatie esuata: Generare pagini 2, 3 etc.");
const QString kEsecPrevizualizare = QStringLiteral("Operatie esuata: Previzualizare raport.");

namespace {

const QString kNiciunAn = QStringLiteral("Nu aţi bifat niciun an şcolar pentru tipărire.");

QString yearFieldName(int k) { return QStringLiteral("an%1_b").arg(k, 2, 10, QLatin1Char('0')); }

// The filter of the ticked school years, by their classes as the rows hold
// them (an apostrophe doubled, so that a class stays one quoted literal).
QString classesFilter(const QStringList& clase)
{
    QStringList terms;
    for (QString c : clase) terms << QStringLiteral("clasa = '") + c.replace(QLatin1Char('\''), QStringLiteral("''")) +
                                         QLatin1Char('\'');
    return terms.join(QStringLiteral(" or "));
}

QString positionFilter(const char* field, const QList<qint64>& values)
{
    QStringList terms;
    for (qint64 v : values) terms << QStringLiteral("%1 = %2").arg(QLatin1String(field)).arg(v);
    return terms.join(QStringLiteral(" or "));
}

// The ticked rows by what they hold, for a user who may not number them:
// each row's class with every other text it holds (an empty one is left
// out: it may be stored as no value at all).
QString contentFilter(data::Table& ani, const QList<qint64>& pozitii)
{
    static const char* const kCampuri[] = {"Clasa", "An scolar", "Scoala", "Profil", "Nr matricol",
                                           "Forma inv", "pagina", "matricol", "volum"};
    QStringList terms;
    int k = 0;
    for (ani.first(); !ani.eof(); ani.next()) {
        if (!pozitii.contains(++k)) continue;
        QStringList parts;
        for (const char* sheetField : kCampuri) {
            QString v = textField(ani, sheetField);
            if (v.isEmpty()) continue;
            parts << QStringLiteral("\"%1\" = '%2'").arg(QLatin1String(sheetField), v.replace(QLatin1Char('\''), QStringLiteral("''")));
        }
        if (!parts.isEmpty()) terms << QLatin1Char('(') + parts.join(QStringLiteral(" and ")) + QLatin1Char(')');
    }
    return terms.join(QStringLiteral(" or "));
}

// The rows of the filter, read once: a new filter or one turned on reads
// them itself; a cursor that holds this filter already reads them again.
void applyFilter(data::Table& t, const QString& filter)
{
    const bool acelasi = t.filtered() && t.filter() == filter;
    t.setFilter(filter);
    t.setFiltered(true);
    if (acelasi) t.refresh();
}

// Whether every row's "an" is its position (as the opening numbers them).
bool numberedYears(data::Table& ani)
{
    int n = 0;
    for (ani.first(); !ani.eof(); ani.next()) {
        data::Field& an = ani.fieldByName(QStringLiteral("an"));
        if (an.isNull() || an.asInteger() != ++n) return false;
    }
    return true;
}

void pointTo(data::Table& t, const QString& name)
{
    if (t.tableName() == name) return;
    t.close();
    t.setTableName(name);
}

// One step of the one-student run: its failure is warned about under the
// step's title; false then.
bool stepOf(Tmatricol& f, const QString& title, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const data::Abort&) {
        return false;
    } catch (const std::exception& e) {
        ui::MsgBox::warning(&f, title, errorMessageText(e));
        return false;
    }
}

}  // namespace

bool yearsByNumber(data::Table& ani)
{
    // The filter of positions: "an = 2 or an = 5".
    return ani.active() && ani.filtered() && ani.filter().startsWith(QStringLiteral("an = "));
}

namespace {

const SheetFill& fillByFormat(const QString& format)
{
    return format == QLatin1String("A3v1") ? sheetFill().a3 : sheetFill().a4;
}

// The five steps of a one-student run, each warned about under its own
// title: the selection, the template, its front and back fills, the
// preparation with the preview. A failed selection or load stops the run
// there (nothing is previewed); the cursors show every row again however
// the run ends.
void printOneStudent(Tmatricol& f, const std::function<void()>& selectie, const QString& sablon,
                     const SheetFill& umplere, const QString& titlu, const QString& fisier)
{
    model::Tdm& dm = f.dm();
    struct Lift {
        model::Tdm& dm;
        ~Lift() { liftFilters(dm); }
    } lift{dm};

    if (!stepOf(f, kEsecFiltrare, selectie)) return;
    report::Layout tpl;
    if (!stepOf(f, kEsecIncarcare, [&] { tpl = printing::loadInstalledTemplate(sablon); })) return;
    stepOf(f, kEsecPagina1, [&] {
        if (umplere.fata) umplere.fata(tpl, f);
    });
    stepOf(f, kEsecPagini2, [&] {
        if (umplere.verso) umplere.verso(tpl, f);
    });
    stepOf(f, kEsecPrevizualizare, [&] {
        const report::PreparedReport pages = report::prepare(tpl, sheetLinks(dm));
        sheetPreview(f, pages, titlu, fisier);
    });
}

}  // namespace

SheetFills defaultFill()
{
    SheetFills u;
    u.a4.fata = ActMatricolFata_FR;
    u.a4.verso = ActMatricolVerso_FR;
    u.a3.fata = ActMatricolFata_A3_FR;
    u.a3.verso = ActMatricolVerso_A3_FR;
    u.adev.fata = ActAdeverintaFata_FR;
    u.adev.verso = ActAdeverintaVerso_FR;
    return u;
}

SheetFills& sheetFill()
{
    static SheetFills fills = defaultFill();
    return fills;
}

QString sheetTemplate(const QString& format)
{
    if (format == QLatin1String("A4v1")) return QStringLiteral("r_matricol_FR.fr3");
    if (format == QLatin1String("A3v1")) return QStringLiteral("r_matricol_A3_FR.fr3");
    return {};
}

QString noTemplateMessage(const QString& format)
{
    const QString ales = format.trimmed().isEmpty() ? QStringLiteral("nu este ales niciun format al foii matricole")
                                                    : QStringLiteral("formatul „%1” nu are şablon de tipărire").arg(format);
    return QStringLiteral("Foaia matricolă nu se tipăreşte: ") + ales +
           QStringLiteral(".\nAlegeţi „Model 1 (A4 pe 2 pagini)” sau „Model 2 (A3 pe 4 pagini)” la „Format foaia "
                          "matricolă” şi tipăriţi din nou.");
}

report::Bindings sheetLinks(model::Tdm& dm)
{
    report::Bindings b;
    b.add(QStringLiteral("elevi"), &dm.t_elevi)
        .add(QStringLiteral("elevi1"), &dm.t_elevi1)
        .add(QStringLiteral("diverse"), &dm.t_diverse)
        .add(QStringLiteral("diversebis"), &dm.t_diversebis)
        .add(QStringLiteral("matricol"), &dm.t_matricol)
        .add(QStringLiteral("matricol_a"), &dm.t_matricol_a);
    return b;
}

void liftFilters(model::Tdm& dm)
{
    for (data::Table* t : {&dm.t_matricol_a, &dm.t_matricol}) {
        try {
            if (!t->active()) continue;
            t->checkBrowseMode();
            if (t->filter().isEmpty() && !t->filtered()) continue;
            // Turned off first, the filter's rows are read once, all of
            // them, from the first.
            if (t->filtered()) {
                t->setFiltered(false);
                t->setFilter({});
            } else {
                t->setFilter({});
                t->refresh();
            }
        } catch (const std::exception&) {
            // The cursor keeps its list; the next print starts over.
        }
    }
}

void sheetFiltering(Tmatricol& f, bool clasa)
{
    model::Tdm& dm = f.dm();
    Registru& r = registru();
    r.ani_tiparire.fill(0);
    r.echivalari.fill(QString());
    data::Table& ani = dm.t_matricol_a;
    data::Table& note = dm.t_matricol;
    if (!ani.active() || !note.active())
        throw data::DataError(QStringLiteral("Tabelele foii matricole ale elevului nu sunt deschise."));
    ani.checkBrowseMode();
    note.checkBrowseMode();
    const bool scrie = !f.isViewOnly();
    auto* pagina = f.pagina<RegisterSheetPage>();

    // Box k stands for the k-th row: shown (the student has that row) and
    // ticked in the settings.
    liftFilters(dm);
    QStringList clase;
    QList<qint64> pozitii;
    int k = 0;
    for (ani.first(); !ani.eof() && k < kAniTiparire; ani.next()) {
        ++k;
        const bool aratata = pagina && !pagina->ani[k - 1]->isHidden();
        data::Field* bifat = dm.t_diverse.active() ? dm.t_diverse.findField(yearFieldName(k)) : nullptr;
        if (!aratata || !bifat || !bifat->asBoolean()) continue;
        r.ani_tiparire[size_t(k)] = 1;
        clase << textField(ani, "Clasa");
        pozitii << k;
    }
    // The equivalences as their tab shows them: the edits of the student's
    // years, with the texts of the row that holds them.
    if (onEquivalencesRow(ani))
        for (int an = 1; an <= k; ++an) {
            const QByteArray sheetField = QStringLiteral("echiv_%1").arg(an, 2, 10, QLatin1Char('0')).toLatin1();
            r.echivalari[size_t(an)] = textField(ani, sheetField.constData());
        }
    if (pozitii.isEmpty()) throw data::DataError(kNiciunAn);

    // The classes select the ticked rows unless a class stands in another
    // row too (a repeated year, a row after the 13th): then the rows are
    // taken by their place, as "an" numbers them.
    applyFilter(ani, classesFilter(clase));
    if (ani.recordCount() != pozitii.size()) {
        ani.setFiltered(false);
        ani.refresh();
        bool numerotati = numberedYears(ani);
        if (!numerotati && scrie) {
            numberYears(ani);
            numerotati = true;
        }
        if (numerotati) applyFilter(ani, positionFilter("an", pozitii));
        else applyFilter(ani, contentFilter(ani, pozitii));
    }
    ani.first();

    // The school-years grid's widths (and for the class run the grades
    // grid's columns) over the years kept.
    if (auto* g = f.pagina<GeneralDataPage>()) {
        if (clasa) {
            g->TabSheet1Hide_clasa();
        } else {
            r.mod_matricol = QStringLiteral("viz");
            struct Back {
                ~Back() { registru().mod_matricol.clear(); }
            } back;
            g->TabSheet1Hide();
        }
    }

    // The subjects: numbered 1, 2, 3 … in "materie", those not marked "x"
    // kept. A user who may only view stores no number: the rows are kept by
    // their codes.
    note.setFilter({});
    note.setFiltered(false);
    note.refresh();
    // Rows numbered already (every print after the first) are not written:
    // no transaction is opened for them.
    auto numerotate = [&] {
        int i = 0;
        for (note.first(); !note.eof(); note.next()) {
            const data::Field& m = note.fieldByName(QStringLiteral("materie"));
            if (m.isNull() || m.asInteger() != ++i) return false;
        }
        return true;
    };
    if (scrie && !numerotate()) {
        model::RegisterState& stare = r.stare;
        const bool was = stare.matrice_in_lucru;
        stare.matrice_in_lucru = true;  // numbering is no typed grade: the grade hooks stay out
        struct Back {
            model::RegisterState& s;
            bool was;
            ~Back() { s.matrice_in_lucru = was; }
        } back{stare, was};
        note.database()->transaction([&] {
            int i = 0;
            for (note.first(); !note.eof(); note.next()) {
                data::Field& m = note.fieldByName(QStringLiteral("materie"));
                ++i;
                if (!m.isNull() && m.asInteger() == i) continue;
                note.edit();
                m.setAsInteger(i);
                note.post();
            }
        });
    }
    QList<qint64> tiparite;
    int i = 0;
    for (note.first(); !note.eof(); note.next()) {
        ++i;
        const QString tip = textField(note, "tip");
        if (tip == QLatin1String("x") || tip == QLatin1String("X")) continue;
        tiparite << (scrie ? i : note.fieldByName(QStringLiteral("cod")).asInteger());
    }
    applyFilter(note, positionFilter(scrie ? "materie" : "cod", tiparite));
    note.first();
}

bool nameEditing(Tmatricol& f, report::PageItem& item)
{
    if (item.kind != report::ItemKind::Memo) return false;
    if (item.name != QLatin1String("nume1") && item.name != QLatin1String("nume2")) return false;
    const QString now = ui::InputBox::get(&f, QStringLiteral("Editare"), QStringLiteral("Modificati textul"), item.text);
    if (now == item.text) return false;
    report::retext(item, now);
    return true;
}

void sheetPreview(Tmatricol& f, const report::PreparedReport& pages, const QString& titlu,
                         const QString& fisier)
{
    if (report::previewHook) {
        report::previewHook(pages);
        return;
    }
    report::PreviewDialog dlg(pages, printing::blankPicturesFolder(), &f);
    dlg.setTitle(titlu);
    dlg.setDefaultFileName(fisier);
    dlg.setErrorHandler([&f](const QString& t) { ui::MsgBox::warning(&f, kEsecPrevizualizare, t); });
    dlg.pane().setClickHandler([&f](report::PageItem& item) { return nameEditing(f, item); });
    dlg.exec();
}

// The template of the transcript's model; for a model that has none, the
// user is told why nothing prints and how to choose one.
QString pickedTemplate(Tmatricol& f, const QString& format)
{
    const QString sablon = sheetTemplate(format);
    if (sablon.isEmpty())
        ui::MsgBox::information(&f, {}, noTemplateMessage(format));
    return sablon;
}

void printStudent(Tmatricol& f)
{
    const QString format = textField(f.dm().t_diverse, "format fm");
    const QString sablon = pickedTemplate(f, format);
    if (sablon.isEmpty()) return;
    printOneStudent(f, [&] { f.filtrare(); }, sablon, fillByFormat(format), QStringLiteral("Foaie matricolă"),
                    QStringLiteral("foaie_matricola.pdf"));
}

void printCertificate(Tmatricol& f)
{
    printOneStudent(f, [&] { f.filtrare_adev(); }, kSablonAdeverinta, sheetFill().adev,
                    QStringLiteral("Adeverinţă de studii"), QStringLiteral("adeverinta_studii.pdf"));
}

void printClass(Tmatricol& f)
{
    model::Tdm& dm = f.dm();
    const QString format = textField(dm.t_diverse, "format fm");
    const QString sablon = pickedTemplate(f, format);
    if (sablon.isEmpty()) return;
    const SheetFill& umplere = fillByFormat(format);
    data::Table& elevi = dm.t_elevi;
    data::Table& ani = dm.t_matricol_a;
    data::Table& note = dm.t_matricol;
    if (!elevi.active() || elevi.isEmpty()) {
        ui::MsgBox::information(&f, {}, QStringLiteral("Clasa nu are niciun elev."));
        return;
    }
    const QString aniCurent = ani.tableName(), noteCurent = note.tableName();
    const bool vizualizare = f.isViewOnly();
    ui::finishEdit(ani);
    ui::finishEdit(note);

    report::PreparedReport pages;
    QStringList esuati;
    std::optional<report::Layout> sablonClasa;
    // The editor's lists of grades and years are pointed at every student of
    // the run: they show the student who was current again once, at the
    // end, instead of being drawn for every student.
    struct Quiet {
        data::DataSet &ani, &note;
        Quiet(data::DataSet& a, data::DataSet& n) : ani(a), note(n)
        {
            ani.disableControls();
            note.disableControls();
        }
        ~Quiet()
        {
            ani.enableControls();
            note.enableControls();
        }
    };
    std::optional<Quiet> liniste(std::in_place, ani, note);
    auto elev = [&] {
        const QString cnp = textField(elevi, "cnp");
        if (!model::isCnpShape(cnp)) return;  // names no table of the register
        const QString numeAni = model::schoolYearsTableName(cnp), numeNote = model::gradesTableName(cnp);
        if (!dm.foimatricole.tableExists(numeAni) || !dm.foimatricole.tableExists(numeNote)) return;
        try {
            pointTo(ani, numeAni);
            pointTo(note, numeNote);
            if (!vizualizare) {
                actualizare_matricol_a(dm, numeAni);
                actualizare_matricol(dm, numeNote);
            }
            // A table opened here has just been read.
            for (data::Table* t : {&ani, &note}) {
                if (!t->active()) t->open();
                else t->refresh();
            }
            f.casute_rand_coloane();
            f.act_ani();
            f.act_echiv();
            f.filtrare_clasa();
            // The template is read from its file once for the class; each
            // student's pages are filled on a copy of it.
            if (!sablonClasa) {
                report::Layout citit = printing::loadInstalledTemplate(sablon);
                if (format == QLatin1String("A4v1"))
                    for (const char* footer : {"PageFooter1", "PageFooter2"})
                        if (report::Band* b = citit.band(QString::fromLatin1(footer))) b->visible = false;
                sablonClasa = std::move(citit);
            }
            report::Layout tpl = *sablonClasa;
            if (umplere.fata) umplere.fata(tpl, f);
            if (umplere.verso) umplere.verso(tpl, f);
            report::prepareAppend(pages, tpl, sheetLinks(dm));
        } catch (const std::exception& e) {
            esuati << textField(elevi, "Nume elev") + QStringLiteral(": ") + errorMessageText(e);
        }
        liftFilters(dm);
    };
    try {
        // The window always closes and the list goes back to its student.
        ui::walkWithProgress(elevi, printing::wholeClassLabels(QStringLiteral("Generare foi matricole")), elev);
    } catch (const std::exception& e) {
        esuati << errorMessageText(e);
    }

    // The student who was current, his tables, their print filters and the
    // tabs come back, whatever happened.
    try {
        pointTo(ani, aniCurent);
        pointTo(note, noteCurent);
        for (data::Table* t : {&ani, &note}) {
            if (!t->active()) t->open();
            t->refresh();
        }
        if (auto* g = f.pagina<GeneralDataPage>(); g && g->DBGrid1) g->DBGrid1->viewport()->update();
        // The tabs first, over all of the student's years (the year boxes
        // and the equivalences describe his rows, not the printed ones),
        // then his print filters.
        f.TabSheet3Show_varianta();
        try {
            f.filtrare();
        } catch (const std::exception&) {
            // No year ticked: the student's tables stay unfiltered.
        }
    } catch (const std::exception&) {
    }
    liniste.reset();

    if (!esuati.isEmpty())
        ui::MsgBox::warning(&f, kEsecPagini2,
                            QStringLiteral("Foaia matricolă nu s-a putut genera pentru:\n") + esuati.join(QLatin1Char('\n')));
    if (pages.empty()) {
        ui::MsgBox::information(&f, {}, QStringLiteral("Nu s-a generat nicio foaie matricolă."));
        return;
    }
    try {
        sheetPreview(f, pages);
    } catch (const std::exception& e) {
        ui::MsgBox::warning(&f, kEsecPrevizualizare, errorMessageText(e));
    }
}

// ------------------------------------------------------------------ the editor's own

void Tmatricol::filtrare() { sheetFiltering(*this, false); }

void Tmatricol::filtrare_clasa() { sheetFiltering(*this, true); }

void Tmatricol::filtrare_adev() { sheetFiltering(*this, false); }

void Tmatricol::Button38Click() { printStudent(*this); }

void Tmatricol::Button39Click() { printClass(*this); }

void Tmatricol::Button14Click() { printCertificate(*this); }

bool Tmatricol::frxReport1ClickObject(report::PageItem& item) { return nameEditing(*this, item); }

}  // namespace vel::reg
