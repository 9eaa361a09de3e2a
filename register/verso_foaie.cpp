/*
 * Fits the grades pages of a loaded template to the current student by changing the items and
 * bands of the layout in memory. ActMatricolVerso_FR is the way in: it checks the template, sets
 * fonts, signatures and headings, then has layOutGradesTable size, fill and place the table. The
 * steps talk to one another through registru(): sheetFiltering has already stored there the ticked
 * slots and the equivalence texts, and stabilesc_latimile adds the widths that later steps read.
 * The school-years cursor must therefore still hold the filtered rows of that same selection. Most
 * steps skip an item the template lacks, so the steps can serve templates that differ in detail.
 */
#include "verso_foaie.h"

#include <algorithm>

#include "F_matricol.h"
#include "campuri_foaie.h"
#include "datamodel/M_dm.h"
#include "platform/data/errors.h"
#include "printing/template_memos.h"
#include "printing/text_helpers.h"
#include "registru.h"

namespace vel::reg {

const TableFields kCampuriFoaie{"col_fm_set", "col_fm", "rand_fm_set", "rand_fm", "obs_c_fm", "echivalat", true};
// The null equivalence column makes setez_latimea_coloanelor leave the cell heights alone and
// layOutGradesTable skip merge_cells. The final false keeps the A3 shift off even when the class
// of the student has "A3v1" as its transcript format.
const TableFields kCampuriAdeverinta{"col_adev_set", "col_adev", "rand_adev_set", "rand_adev", "obs_c_adev", nullptr,
                                      false};

namespace {

// Slots are numbered from 1 and index the arrays of registru() directly, so those arrays need room
// up to index 13 and element 0 goes unused here.
constexpr int kSloturi = 13;

// No padding here: slot("An", 3) gives "An3", while equivalenceCell(3) gives "a03".
QString slot(const char* prefix, int k) { return QString::fromLatin1(prefix) + QString::number(k); }
// The equivalence cells carry two digits: "a01" … "a13".
QString equivalenceCell(int k) { return QStringLiteral("a%1").arg(k, 2, 10, QLatin1Char('0')); }

report::Item* celula(report::Layout& tpl, const QString& name) { return tpl.textItem(name); }

// The band of that name when it is of that kind.
report::Band* bandNamed(report::Layout& tpl, const char* name, report::BandKind kind)
{
    report::Band* b = tpl.band(QString::fromLatin1(name));
    return b && b->kind == kind ? b : nullptr;
}

// The band that holds an item, or nullptr (an item of the page itself).
const report::Band* bandWith(report::Layout& tpl, const report::Item* it)
{
    // Items are matched by address, so the pointer must come from this very layout; an item of a
    // copied template would never be found.
    for (report::DesignPage& p : tpl.pages())
        for (report::Band& b : p.bands)
            for (const report::Item& i : b.items)
                if (&i == it) return &b;
    return nullptr;
}

// The class of the last printed study year: the last row the print's year
// selection kept.
QString lastYearClass(data::Table& ani)
{
    if (!ani.active() || ani.isEmpty()) return {};
    // The cursor goes back to the first row afterwards, because the pages are still to be prepared
    // from it.
    ani.last();
    const QString c = textField(ani, "Clasa");
    ani.first();
    return c;
}

// The count is of the filtered rows, thus of the ticked years; a closed table counts as no years.
int printedYears(data::Table& ani) { return ani.active() ? ani.recordCount() : 0; }

// A manual size is a class setting of "modi" with a value above zero: an
// empty or zero value would give columns or rows of no size at all.
bool manual(data::DataSet& clasa, const char* mod, const char* value)
{
    return textField(clasa, mod) == QLatin1String("modi") && numericField(clasa, value) > 0;
}

}  // namespace

// The order matters when several are missing, since checkTemplate names the first one it fails to
// find.
const QStringList& requiredObjects()
{
    static const QStringList kObiecte = {QStringLiteral("MasterData1"), QStringLiteral("ANI_TITLE"),
                                         QStringLiteral("LL1"),         QStringLiteral("ReportTitle1"),
                                         QStringLiteral("Child3"),      QStringLiteral("Overlay1")};
    return kObiecte;
}

void checkTemplate(report::Layout& tpl, const QStringList& obiecte)
{
    using report::BandKind;
    // A band of the right name but another kind counts as missing. Names outside this list are
    // looked up as text items, as happens with "ANI_TITLE" and "LL1".
    const std::pair<const char*, BandKind> benzi[] = {{"MasterData1", BandKind::Detail},
                                                      {"ReportTitle1", BandKind::Title},
                                                      {"Child3", BandKind::Child},
                                                      {"Overlay1", BandKind::Overlay}};
    QString lipsa;
    for (const QString& name : obiecte) {
        bool are = false;
        bool eBanda = false;
        for (const auto& [b, kind] : benzi)
            if (name == QLatin1String(b)) {
                eBanda = true;
                are = bandNamed(tpl, b, kind) != nullptr;
            }
        if (!eBanda) are = tpl.textItem(name) != nullptr;
        if (!are) {
            lipsa = name;
            break;
        }
    }
    if (!lipsa.isEmpty())
        throw data::DataError(QStringLiteral("Şablonul „%1” nu are obiectul „%2”, fără de care tabelul notelor nu se "
                                             "poate aşeza.")
                                  .arg(tpl.name(), lipsa));
}

// The width is that of the page between its margins, not a width stored in the band. It is 0 when
// no page has a detail band "MasterData1".
double bandWidth(report::Layout& tpl)
{
    for (report::DesignPage& p : tpl.pages())
        if (report::Band* b = p.band(QStringLiteral("MasterData1")); b && b->kind == report::BandKind::Detail)
            return p.setup.size().width() - p.setup.marginLeft - p.setup.marginRight;
    return 0;
}

// The result is the width of one year column in eighteenths of the table. Four years get 2.0 each,
// so 8 of 18 go to years and 10 to the subject; eight years get 1.5 each, 12 of 18; thirteen get
// 1.0 each, which leaves 5 for the subject.
float columnFactor(int n)
{
    if (n < 3) return 3.0f;
    if (n < 5) return 2.0f;
    if (n < 9) return 1.5f;
    if (n < 11) return 1.2f;
    return 1.0f;
}

QString averageInWords(double medie) { return printing::NotaInLitere(printing::Mark::fromDouble(medie)); }

// ------------------------------------------------------------------ texts

void dim_font_ani(report::Layout& tpl, Tmatricol& f)
{
    printing::TemplateMemos m(tpl);
    const double size = numericField(f.dm().t_diverse, "dim note");
    for (const char* prefix : {"L", "LL", "An"})
        for (int k = 1; k <= kSloturi; ++k) m.font_size(slot(prefix, k), size);
}

void afisare_medie_finala(report::Layout& tpl, Tmatricol& f)
{
    model::Tdm& dm = f.dm();
    printing::TemplateMemos m(tpl);
    // Both texts are emptied first, so the template's own text does not remain when the average is
    // switched off or the print ends in another class.
    m.text(QStringLiteral("media_text"), {});
    m.text(QStringLiteral("media"), {});
    if (!boolField(dm.t_diverse, "med_fm")) return;
    struct SchoolCycle {
        const char* clasa;
        const char* eticheta;
        const char* medie;
    };
    // The last printed class must equal one of these exactly: a print that ends with "XI" shows no
    // average. "XII" and "XIII" read the same field and differ in the label.
    static const SchoolCycle kCicluri[] = {{"VIII", "Media V-VIII:", "med58"},
                                     {"XII", "Media IX-XII:", "med913"},
                                     {"XIII", "Media IX-XIII:", "med913"}};
    const QString ultima = lastYearClass(dm.t_matricol_a);
    for (const SchoolCycle& c : kCicluri) {
        if (ultima != QLatin1String(c.clasa)) continue;
        m.text(QStringLiteral("media_text"), QString::fromUtf8(c.eticheta));
        m.text(QStringLiteral("media"), averageInWords(numericField(dm.t_elevi, c.medie)));
    }
}

void text_punctul_b(report::Layout& tpl, Tmatricol& f)
{
    struct Titles {
        QStringList tipuri;
        const char *punctB, *discipline, *ani;
    };
    // The types are compared letter for letter, diacritics included, and none stands in two
    // groups. A type found in no group leaves the template's headings as they were.
    static const Titles kTitluri[] = {
        {{QStringLiteral("pentru clasele I-IV"), QStringLiteral("pentru clasele V-VIII"),
          QStringLiteral("pentru clasele I-VIII")},
         "b) Situaţia şcolară pe discipline de învăţământ şi ani de studii",
         "DISCIPLINELE DE ÎNVĂŢĂMÂNT",
         "MEDIA PE ANI DE STUDII"},
        {{QStringLiteral("pentru clasele IX-XII (XIII)")},
         "b) Situaţia şcolară pe discipline de învăţământ şi ani de studii",
         "DISCIPLINA DE ÎNVĂŢĂMÂNT",
         "MEDIA PE ANI DE STUDII"},
        {{QStringLiteral("pentru absolvenţii şcolii de arte şi meserii"),
          QStringLiteral("pentru absolvenţii anului de completare"),
          QStringLiteral("pentru absolvenţii şcolii postliceale"), QStringLiteral("pentru absolvenţii şcolii de maiştri"),
          QStringLiteral("pentru absolvenţii şcolii profesionale"), QStringLiteral("pentru absolvenţii şcolii de ucenici")},
         "b) Situaţia şcolară pe discipline/module de învăţământ şi ani de studii",
         "DISCIPLINELE/MODULELE DE ÎNVĂŢĂMÂNT",
         "MEDIA PE ANI DE STUDII"},
    };
    const QString tip = textField(f.dm().t_diverse, "tip fm");
    printing::TemplateMemos m(tpl);
    for (const Titles& t : kTitluri) {
        if (!t.tipuri.contains(tip)) continue;
        m.text(QStringLiteral("memo_b"), QString::fromUtf8(t.punctB));
        m.text(QStringLiteral("discipline_title"), QString::fromUtf8(t.discipline));
        m.text(QStringLiteral("discipline_header"), QString::fromUtf8(t.discipline));
        m.text(QStringLiteral("ani_title"), QString::fromUtf8(t.ani));
        m.text(QStringLiteral("ani_header"), QString::fromUtf8(t.ani));
    }
}

// Acts when "dirsec fm" is off, while secretar_sef acts when it is on, so for one print just one
// of the two changes the template.
void director_secretar(report::Layout& tpl, Tmatricol& f)
{
    if (boolField(f.dm().t_diverse, "dirsec fm")) return;
    printing::TemplateMemos m(tpl);
    m.visible_nu(QStringLiteral("director"));
    m.visible_nu(QStringLiteral("secretar"));
}

void secretar_sef(report::Layout& tpl, Tmatricol& f)
{
    model::Tdm& dm = f.dm();
    if (!boolField(dm.t_diverse, "dirsec fm")) return;
    const bool sef = boolField(dm.t_diverse, "secr");
    printing::TemplateMemos(tpl).text(QStringLiteral("secretar_label"),
                                      sef ? QStringLiteral("SECRETAR-ŞEF,") : QStringLiteral("SECRETAR,"));
    if (report::Item* s = celula(tpl, QStringLiteral("secretar"))) {
        // The item is rebound rather than given a text, so the name is read when the pages are
        // prepared; both data set names must be among those sheetLinks binds.
        s->dataSet = sef ? QStringLiteral("diversebis") : QStringLiteral("diverse");
        s->field = sef ? QStringLiteral("secretar_sef") : QStringLiteral("secretar");
    }
}

void fontsAndSignatures(report::Layout& tpl, Tmatricol& f)
{
    printing::TemplateMemos(tpl).font_size(QStringLiteral("disc"), numericField(f.dm().t_diverse, "dim materii"));
    dim_font_ani(tpl, f);
    director_secretar(tpl, f);
    secretar_sef(tpl, f);
}

// ------------------------------------------------------------------ the table

void stabilesc_latimile(report::Layout& tpl, Tmatricol& f, const TableFields& c)
{
    // Example with a band 720 wide and four years: the factor 2.0 gives columns of 720 * 2 / 18 =
    // 80, the years take 320 and the subject keeps 400.
    model::Tdm& dm = f.dm();
    Registru& r = registru();
    const int n = printedYears(dm.t_matricol_a);
    float factor = columnFactor(n);
    if (bandNamed(tpl, "MasterData1", report::BandKind::Detail)) {
        const float w = float(bandWidth(tpl));
        r.latime_tabel = w;
        // The class setting is in tenths of a table centimetre: 25 becomes a factor of 2.5, so 100
        // on a band of 720. With eight years that would need 800, and the limit below brings each
        // column down to 90.
        if (manual(dm.t_clase, c.latimeMod, c.latime)) factor = float(numericField(dm.t_clase, c.latime)) * 0.1f;
        float an = w * factor / 18.0f;
        // The year columns never reach past the band: the subject column
        // keeps what they leave, never less than nothing.
        if (n > 0 && float(n) * an > w) an = w / float(n);
        r.latime_coloana_an = an;
        // The clamp also catches float rounding, where n times w / n may come out slightly above w
        // and would leave a negative subject width.
        r.latime_disciplina = std::clamp(w - float(n) * an, 0.0f, w);
    }
    const double disciplina = r.latime_disciplina, ani = double(n) * r.latime_coloana_an;
    for (const char* name : {"discipline_header", "DISCIPLINE_TITLE", "disc"})
        if (report::Item* it = celula(tpl, QString::fromLatin1(name))) it->width = disciplina;
    // The heads over the year columns stand over them, from the subject
    // column's edge; over a year or two their text takes two lines, smaller
    // where it must, rather than lose its last words.
    for (const char* name : {"ani_header", "ANI_TITLE"})
        if (report::Item* it = celula(tpl, QString::fromLatin1(name))) {
            it->width = ani;
            it->left = disciplina;
            it->enabled = ani > 0;
            printing::TemplateMemos(tpl).fit(QString::fromLatin1(name), 6);
        }
}

// Unticked slots are kept at zero width instead of being removed, which lets setez_pozitia_left
// run through all thirteen and still put the printed columns side by side.
void setez_latimea_coloanelor(report::Layout& tpl, Tmatricol& f, const TableFields& c)
{
    const Registru& r = registru();
    for (int k = 1; k <= kSloturi; ++k) {
        const bool tiparit = r.ani_tiparire[size_t(k)] == 1;
        const double latime = tiparit ? double(r.latime_coloana_an) : 0.0;
        // A column of no width prints nothing: neither its grade nor its
        // frame, nor an equivalence of a year not printed.
        for (const QString& name : {slot("L", k), slot("LL", k), slot("An", k), equivalenceCell(k)})
            if (report::Item* it = celula(tpl, name)) {
                it->width = latime;
                it->enabled = tiparit;
            }
        // Unlike the column and row settings, this value is not in tenths: 5 on a table 720 wide
        // gives a height of 5 * 720 / 18 = 200.
        if (!tiparit || !c.echivalat) continue;
        if (report::Item* e = celula(tpl, equivalenceCell(k)))
            e->height = double(float(numericField(f.dm().t_clase, c.echivalat)) * r.latime_tabel / 18.0f);
    }
}

// Has to run before setez_textele_cap_tabel and merge_cells, which write into these same items;
// called later it would wipe the class names and the equivalences.
void setez_textul_coloanelor(report::Layout& tpl)
{
    printing::TemplateMemos m(tpl);
    for (const char* prefix : {"L", "LL", "An"})
        for (int k = 1; k <= kSloturi; ++k) m.text(slot(prefix, k), {});
    for (int k = 1; k <= kSloturi; ++k) m.text(equivalenceCell(k), {});
}

void setez_textele_cap_tabel(report::Layout& tpl, Tmatricol& f)
{
    Registru& r = registru();
    data::Table& ani = f.dm().t_matricol_a;
    if (ani.active()) ani.first();
    // In a class run the names of the previous student's years would otherwise stay in slots this
    // student does not print.
    r.clase_ani.fill(QString());
    // One row is taken per ticked slot, since the cursor holds just the ticked rows in slot order.
    // With slots 2 and 5 ticked, the first row names slot 2 and the second names slot 5. Advancing
    // the cursor for unticked slots too would shift the names.
    for (int k = 1; k <= kSloturi; ++k) {
        if (r.ani_tiparire[size_t(k)] != 1) continue;
        if (ani.active() && !ani.eof()) {
            r.clase_ani[size_t(k)] = textField(ani, "Clasa");
            ani.next();
        }
    }
    for (int k = 1; k <= kSloturi; ++k)
        if (report::Item* an = celula(tpl, slot("An", k))) {
            if (r.ani_tiparire[size_t(k)] != 0) {
                // A printed cell grows with its row, so its frame still reaches the bottom when a
                // long subject name takes several lines.
                an->stretch = report::Stretch::BandHeight;
            } else {
                an->gapX = 0;
                an->stretch = report::Stretch::None;
            }
        }
    printing::TemplateMemos m(tpl);
    for (int k = 1; k <= kSloturi; ++k) {
        m.text(slot("L", k), r.clase_ani[size_t(k)]);
        m.text(slot("LL", k), r.clase_ani[size_t(k)]);
    }
}

// Must follow setez_textele_cap_tabel, whose stretching of the "An" cells it takes back. The
// setting is in tenths: 6 on a band of 720 gives 0.6 * 720 / 18 = 24. Without a manual height the
// template's height and stretching stay.
void stabilesc_inaltimea_randului(report::Layout& tpl, Tmatricol& f, const TableFields& c)
{
    data::Table& clasa = f.dm().t_clase;
    if (!manual(clasa, c.inaltimeMod, c.inaltime)) return;
    report::Band* md = bandNamed(tpl, "MasterData1", report::BandKind::Detail);
    if (!md) return;
    Registru& r = registru();
    r.inaltime_rand = float(numericField(clasa, c.inaltime)) * 0.1f * float(bandWidth(tpl)) / 18.0f;
    // The band and its cells all stop growing together; a cell left stretching could outgrow the
    // fixed row.
    md->stretch = false;
    md->height = r.inaltime_rand;
    QStringList cells{QStringLiteral("disc")};
    for (int k = 1; k <= kSloturi; ++k) cells << slot("An", k);
    for (const QString& name : cells)
        if (report::Item* it = celula(tpl, name)) {
            it->stretch = report::Stretch::None;
            it->height = r.inaltime_rand;
        }
}

void setez_pozitia_left(report::Layout& tpl, Tmatricol& f, const TableFields& c)
{
    const Registru& r = registru();
    const bool a3 = c.foaieA3 && textField(f.dm().t_diverse, "format fm") == QLatin1String("A3v1");
    // The four passes place the two head rows, the grades and the equivalence cells by the same
    // rule, so that they line up column by column.
    for (int row = 0; row < 4; ++row) {
        auto name = [row](int k) {
            switch (row) {
            case 0: return slot("L", k);
            case 1: return slot("LL", k);
            case 2: return slot("An", k);
            default: return equivalenceCell(k);
            }
        };
        if (report::Item* first = celula(tpl, name(1))) {
            first->left = r.latime_disciplina;
            // On the A3 sheet the first head row stands over the right half,
            // 21 table centimetres further on.
            if (row == 0 && a3 && bandNamed(tpl, "MasterData1", report::BandKind::Detail))
                first->left = bandWidth(tpl) * 21 / 18 + r.latime_disciplina;
        }
        // Each cell starts where its left neighbour ends. With slots 2 and 5 printed, a subject
        // column of 400 and year columns of 80, slots 1 and 2 both start at 400, and slots 3, 4
        // and 5 at 480. The widths must be final before this. Where a cell is missing, the next
        // one keeps its template position and the chain goes on from there.
        for (int k = 1; k < kSloturi; ++k) {
            report::Item* a = celula(tpl, name(k));
            report::Item* b = celula(tpl, name(k + 1));
            if (a && b) b->left = a->left + a->width;
        }
    }
    // The head row the L cells belong to goes with them: its subject head and
    // its "MEDIA PE ANI DE STUDII" stand over the right half too, so that the
    // half reads as one table head instead of year names alone.
    if (a3 && celula(tpl, QStringLiteral("L1")) && bandNamed(tpl, "MasterData1", report::BandKind::Detail)) {
        // On a band of 720 the shift is 840, so with a subject column of 400 the year head starts
        // at 1240. This replaces the position stabilesc_latimile gave "ani_header", hence the
        // order of the two steps.
        const double shift = bandWidth(tpl) * 21 / 18;
        if (report::Item* h = celula(tpl, QStringLiteral("discipline_header"))) h->left = shift;
        if (report::Item* h = celula(tpl, QStringLiteral("ani_header"))) h->left = shift + r.latime_disciplina;
    }
}

void merge_cells(report::Layout& tpl)
{
    const Registru& r = registru();
    report::Band* overlay = bandNamed(tpl, "Overlay1", report::BandKind::Overlay);
    const report::Item* titlu = celula(tpl, QStringLiteral("ANI_TITLE"));
    const report::Item* ll1 = celula(tpl, QStringLiteral("LL1"));
    report::Band* title = bandNamed(tpl, "ReportTitle1", report::BandKind::Title);
    // The depth of the table head, where the grade rows begin. It stays 0 unless both bands and
    // both items are found.
    float h = 0;
    if (title && bandNamed(tpl, "Child3", report::BandKind::Child) && titlu && ll1)
        h = float(title->height) + float(titlu->height) + float(ll1->height);
    if (overlay) overlay->top = h;
    // The texts cover all of the student's years, ticked or not. The cell of an unticked year may
    // be filled here too, but it stays disabled by setez_latimea_coloanelor.
    for (int k = 1; k <= kSloturi; ++k) {
        const QString& text = r.echivalari[size_t(k)];
        if (text.isEmpty()) continue;
        report::Item* an = celula(tpl, slot("An", k));
        report::Item* e = celula(tpl, equivalenceCell(k));
        if (!an || !e) continue;
        // The grade cell gives up its field and frame so that the equivalence text has the column
        // to itself, without grades or row lines showing through.
        an->field.clear();
        an->frameSides = report::FrameNone;
        // At the depth of the table's head on the page: inside the overlay,
        // which stands there already, at its own top.
        const report::Band* in = bandWith(tpl, e);
        e->top = in == overlay && overlay ? 0.0 : double(h);
        e->text = text;
        e->visible = true;
    }
}

// Runs last because it copies the final positions of the "An" cells. A year without an equivalence
// gets zero width, so its empty cell does not cover the grades beneath.
void setez_latimea_coloanelor_echivalat(report::Layout& tpl)
{
    const Registru& r = registru();
    for (int k = 1; k <= kSloturi; ++k) {
        report::Item* an = celula(tpl, slot("An", k));
        report::Item* e = celula(tpl, equivalenceCell(k));
        if (!an || !e) continue;
        e->left = an->left;
        e->width = r.echivalari[size_t(k)].isEmpty() ? 0.0 : double(r.latime_coloana_an);
    }
}

void layOutGradesTable(report::Layout& tpl, Tmatricol& f, const TableFields& c)
{
    // The order is binding: widths are worked out, then given to the cells; old texts are cleared
    // before new ones are set; positions come after the widths they add up; merge_cells comes
    // after the clearing, which would erase its texts.
    stabilesc_latimile(tpl, f, c);
    setez_latimea_coloanelor(tpl, f, c);
    setez_textul_coloanelor(tpl);
    setez_textele_cap_tabel(tpl, f);
    stabilesc_inaltimea_randului(tpl, f, c);
    setez_pozitia_left(tpl, f, c);
    // The observations of point c) on a page of their own when the class
    // asks for it; otherwise as the template has them.
    if (boolField(f.dm().t_clase, c.observatii))
        if (report::Band* b = bandNamed(tpl, "ReportSummary1", report::BandKind::Summary)) b->startNewPage = true;
    if (c.echivalat) merge_cells(tpl);
}

void ActMatricolVerso_FR(report::Layout& tpl, Tmatricol& f)
{
    // Checked before this fill changes anything. When it throws, a one-student run warns and still
    // previews the pages, while the class run lists the student as failed and adds no pages for
    // him.
    checkTemplate(tpl);
    fontsAndSignatures(tpl, f);
    afisare_medie_finala(tpl, f);
    text_punctul_b(tpl, f);
    layOutGradesTable(tpl, f, kCampuriFoaie);
    setez_latimea_coloanelor_echivalat(tpl);
}

}  // namespace vel::reg
