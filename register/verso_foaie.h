#pragma once
// The transcript's grades pages: the texts around the grades table (the
// year heads' sizes, the final average, the titles of point b), the
// signatures) and the table's layout for the student being printed: only
// the printed study years have columns, closed up from the subject column,
// as wide as their number (or the class's manual width) asks, headed by
// their classes; a fixed row height when the class asks for it; a year
// recognised by equivalence prints its text in its column instead of its
// grades. The data themselves come from the template's own bindings.
//
// Every object is found by name in the loaded template (without regard to
// case); one that is absent, or of another kind, is skipped, except the
// few the table cannot be laid out without, which refuse the template.

#include <QString>
#include <QStringList>

#include "platform/report/layout.h"

namespace vel::reg {

class Tmatricol;

// The settings that lay out a grades table: the transcript's ("fm") and the
// certificate of studies' ("adev") have their own class fields.
struct TableFields {
    const char* latimeMod;    // "modi": manual year-column width
    const char* latime;       // that width, in mm
    const char* inaltimeMod;  // "modi": fixed row height
    const char* inaltime;     // that height, in mm
    const char* observatii;   // true: the observations ("ReportSummary1") begin a page
    const char* echivalat;    // height of an equivalence text, in cm; nullptr: no equivalences printed
    bool foaieA3;             // the first head row follows the A3 model of "format fm"
};
extern const TableFields kCampuriFoaie, kCampuriAdeverinta;

// The objects the transcript's grades table needs; a template without one
// of `obiecte` is refused by a data::DataError naming it.
const QStringList& requiredObjects();
void checkTemplate(report::Layout& tpl, const QStringList& obiecte = requiredObjects());

// The width W of the band "MasterData1": the printable width of its page.
double bandWidth(report::Layout& tpl);

// The automatic year-column width, in eighteenths of the band, for n
// printed years.
float columnFactor(int n);

// "10 (zece)", "9,50 (nouă 50%)": the final average as the page writes it.
QString averageInWords(double medie);

// The texts around the table.
void dim_font_ani(report::Layout& tpl, Tmatricol& f);
void afisare_medie_finala(report::Layout& tpl, Tmatricol& f);
void text_punctul_b(report::Layout& tpl, Tmatricol& f);
void director_secretar(report::Layout& tpl, Tmatricol& f);
void secretar_sef(report::Layout& tpl, Tmatricol& f);
// The font sizes of the subject column and of the year cells, then the
// signatures (director_secretar, secretar_sef).
void fontsAndSignatures(report::Layout& tpl, Tmatricol& f);

// The table's layout, in this order; the layout values and the classes of
// the printed slots are kept by the register (registru()).
void stabilesc_latimile(report::Layout& tpl, Tmatricol& f, const TableFields& c = kCampuriFoaie);
void setez_latimea_coloanelor(report::Layout& tpl, Tmatricol& f, const TableFields& c = kCampuriFoaie);
void setez_textul_coloanelor(report::Layout& tpl);
void setez_textele_cap_tabel(report::Layout& tpl, Tmatricol& f);
void stabilesc_inaltimea_randului(report::Layout& tpl, Tmatricol& f, const TableFields& c = kCampuriFoaie);
void setez_pozitia_left(report::Layout& tpl, Tmatricol& f, const TableFields& c = kCampuriFoaie);
void merge_cells(report::Layout& tpl);
void setez_latimea_coloanelor_echivalat(report::Layout& tpl);
// The layout steps in their order: the widths, the texts and heads, the row
// height, the left edges, the observations' page break and (when the
// document prints them) the equivalences.
void layOutGradesTable(report::Layout& tpl, Tmatricol& f, const TableFields& c);

// The whole fill of the grades pages; one fill under both names. Throws
// data::DataError for a template that lacks a required object (nothing of
// it changed then).
void ActMatricolVerso_FR(report::Layout& tpl, Tmatricol& f);
inline void ActMatricolVerso_A3_FR(report::Layout& tpl, Tmatricol& f) { ActMatricolVerso_FR(tpl, f); }

}  // namespace vel::reg
