/*
 * Fills the sections of the printed portfolio. Each fill starts from its own copy of an embedded
 * XML layout, rewinds and binds the chapter cursors that section prints, then writes texts, font
 * sizes and column widths into the copy. Nearly all values pass through field(), so an incomplete
 * record gives blank texts or the design's own measures instead of an error. The chapter cursors
 * are bound by address and pagini() reads through them later, so the data module has to outlive
 * the section.
 */
#include "R_port_vr.h"

#include <QFile>
#include <QHash>

#include "capitole.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "pagini_text.h"
#include "platform/report/errors.h"

namespace vel::port {

namespace {

const QString kGrid1 = QStringLiteral("VRGrid1"), kGrid2 = QStringLiteral("VRGrid2");

// Returns by value, so a fill can change texts, fonts and widths while the cached design stays as
// it was read.
report::TableLayout design(const QString& name)
{
    // Read once: every fill works on a fresh copy.
    static QHash<QString, report::TableLayout> designs;
    auto it = designs.find(name);
    if (it == designs.end()) {
        QFile f(QStringLiteral(":/portfolio/layouts/%1.xml").arg(name));
        // The throw comes before the insert, so a failed read leaves nothing cached and the next
        // call tries again.
        if (!f.open(QIODevice::ReadOnly))
            throw report::ReportError(QStringLiteral("Macheta „%1” lipseşte din program.").arg(name));
        it = designs.insert(name, report::readTableLayoutXml(f.readAll(), name + QStringLiteral(".xml")));
    }
    return *it;
}

// A field of the current row; a closed cursor, one on no row or a field it
// lacks read empty.
data::Field* field(data::DataSet& ds, const char* name)
{
    if (!ds.active() || ds.isEmpty()) return nullptr;
    data::Field* f = ds.findField(QString::fromLatin1(name));
    // Null is folded into the same answer as a missing field, so callers test one pointer only.
    return f && !f->isNull() ? f : nullptr;
}

QString text(data::DataSet& ds, const char* name)
{
    data::Field* f = field(ds, name);
    return f ? f->asString() : QString();
}

// An unset flag reads as false: without "porto_doua_pagini" the third section goes on one page.
bool flag(data::DataSet& ds, const char* name)
{
    data::Field* f = field(ds, name);
    return f && f->asBoolean();
}

// A size or width of the settings; nothing when empty or not above zero.
std::optional<double> measure(data::DataSet& ds, const char* name)
{
    data::Field* f = field(ds, name);
    if (!f || f->asFloat() <= 0) return std::nullopt;
    return f->asFloat();
}

// The chapter's cursor on its first row, and bound for the table that prints it.
void chapter(model::Tdm& dm, PortfolioSection& s, int n)
{
    // Editing may have left the cursor on any row. A closed one is not opened here but is still
    // bound.
    data::Table& t = chapterCursor(dm, n);
    if (t.active()) t.first();
    s.bindings.add(QStringLiteral("cap%1").arg(n), &t);
}

// The data cells' fonts and the columns' widths of a table from the settings,
// column by column; those left unset keep the design's. Widths that add up
// to more than the table's place on the page are narrowed alike, so that the
// table ends where its place does instead of running past the print area.
void columnSettings(report::Table& t, data::DataSet& settings, std::initializer_list<const char*> fonts,
                    std::initializer_list<const char*> widths)
{
    // Cells are numbered with the header first, so with four header cells the first data cell is
    // number 4.
    const int first = int(t.header.size());
    int c = 0;
    for (const char* f : fonts) {
        if (const auto size = measure(settings, f)) t.cell(first + c).font.size = *size;
        // Counted even when the setting is empty, so that the later settings stay on their own
        // columns.
        ++c;
    }
    c = 0;
    for (const char* w : widths) {
        if (const auto mm = measure(settings, w)) t.setColumnWidth(c, *mm);
        ++c;
    }
    // A table without an area has no known place; room is then 0 and the widths are left alone.
    const double room = t.areas.empty() ? 0 : t.areas.front().rect.width();
    if (room > 0 && t.width() > room + 0.01) {
        // Taken once before the loop, because t.width() changes with every column set. Columns of
        // 100, 100, 50 and 50 in a room of 270 give 0.9, so they become 90, 90, 45 and 45.
        const double factor = room / t.width();
        for (int k = 0; k < int(t.columns.size()); ++k) t.setColumnWidth(k, t.columns[size_t(k)] * factor);
    }
}

void set(report::TableLayout& l, const char* item, const QString& t) { l.layout.at(QString::fromLatin1(item)).text = t; }

// Shared by the one-page and two-page forms, which differ only in the design passed in; both
// designs must therefore carry the same item and table names.
PortfolioSection section3(model::Tdm& dm, report::TableLayout design)
{
    PortfolioSection s{std::move(design), {}};
    chapter(dm, s, 5);
    data::DataSet& settings = dm.t_diverse;
    set(s.layout, "director", text(settings, "director"));
    set(s.layout, "sec", text(settings, "secretar"));
    set(s.layout, "dir", text(dm.t_clase, "dir"));
    columnSettings(s.layout.tableAt(kGrid1), settings, {"port compe", "port context", "port dovezi", "port persoane"},
                   {"port compecol", "port contextcol", "port dovezicol", "port persoanecol"});
    report::Item& alte = s.layout.layout.at(QStringLiteral("VRLabel3"));
    alte.text = text(dm.t_elevi, "alte");
    // This size comes from the second settings record, unlike the column settings above.
    if (const auto size = measure(dm.t_diversebis, "font_porto_6")) alte.font.size = *size;
    return s;
}

}  // namespace

report::PreparedReport PortfolioSection::pagini() const
{
    return report::prepare(report::layTables(layout, bindings), bindings);
}

report::TableLayout Tport1_vr() { return design(QStringLiteral("Tport1_vr")); }
report::TableLayout Tport2_vr() { return design(QStringLiteral("Tport2_vr")); }
report::TableLayout Tport3_vr() { return design(QStringLiteral("Tport3_vr")); }
report::TableLayout Tport31_vr() { return design(QStringLiteral("Tport31_vr")); }

// The section is built in a local, so when the birth sentence throws, the caller gets no
// half-filled section; only the chapter II cursor has moved.
PortfolioSection CrearePort1Vr(model::Tdm& dm)
{
    PortfolioSection s{Tport1_vr(), {}};
    chapter(dm, s, 2);
    data::DataSet &settings = dm.t_diverse, &elev = dm.t_elevi;
    report::TableLayout& l = s.layout;
    // One size serves all the data cells of this table, and its column widths stay the design's.
    if (const auto size = measure(settings, "font_porto_2")) {
        report::Table& t = l.tableAt(kGrid1);
        for (size_t c = 0; c < t.row.size(); ++c) t.row[c].font.size = *size;
    }
    set(l, "minister", text(settings, "minister"));
    set(l, "scoala", scoala_noastra);
    // Both codes print in the same item. Only the CIF case rewrites the caption, and since the
    // layout is a fresh copy, the design's caption is back at the next fill.
    if (flag(settings, "cif_da_nu")) {
        set(l, "sirues", spacedOutCode(text(settings, "cif"), 10));
        report::Item& caption = l.layout.at(QStringLiteral("VRLabel3"));
        caption.text = QStringLiteral("CIF:   ");
        caption.align = report::HAlign::Right;
    } else {
        set(l, "sirues", spacedOutCode(text(settings, "sirues"), 9));
    }
    set(l, "cnp", text(elev, "cnpdanu") == QLatin1String("NU") ? QString() : spacedOutCode(text(elev, "cnp"), 13));
    set(l, "sediu", text(settings, "Adr scoala") + QStringLiteral(", ") + text(settings, "Loc scoala") +
                        QStringLiteral(", ") + text(settings, "Jud scoala"));
    set(l, "QRDBText3", text(elev, "nume elev"));
    set(l, "nastere", birthSentence(text(elev, "Data nastere"), text(elev, "Loc nastere"), text(elev, "Jud nastere"),
                                  text(elev, "nume elev")));
    set(l, "national", text(elev, "nationalitate"));
    set(l, "domiciliu", text(elev, "domiciliu1"));
    // A student without a portfolio date passes an invalid QDate on to portfolioNumber.
    data::Field* date = field(elev, "data_porto");
    set(l, "Nr", portfolioNumber(text(elev, "unic"), date ? date->asDateTime().date() : QDate()));
    return s;
}

PortfolioSection CrearePort2Vr(model::Tdm& dm)
{
    PortfolioSection s{Tport2_vr(), {}};
    chapter(dm, s, 3);
    chapter(dm, s, 4);
    // Only the second grid takes settings; the first keeps the design's fonts and widths.
    columnSettings(s.layout.tableAt(kGrid2), dm.t_diverse, {"port cal", "port comp", "port cert"},
                   {"port calcol", "port compcol", "port certcol"});
    return s;
}

PortfolioSection CrearePort3Vr(model::Tdm& dm) { return section3(dm, Tport3_vr()); }
PortfolioSection CrearePort31Vr(model::Tdm& dm) { return section3(dm, Tport31_vr()); }

PortfolioSection buildPortfolio(model::Tdm& dm, int sectiune)
{
    switch (sectiune) {
    case 1: return CrearePort1Vr(dm);
    case 2: return CrearePort2Vr(dm);
    // Any number other than 1 and 2 ends here, so callers must keep to 1 … 3.
    default: return flag(dm.t_diverse, "porto_doua_pagini") ? CrearePort31Vr(dm) : CrearePort3Vr(dm);
    }
}

}  // namespace vel::port
