/*
 * Puts the current student's row and the school's settings into a fresh layout, item by item, and
 * hands that layout back inside the fill result. The registration number, its date and the school
 * name come from the caller's context; the rest is read from the datasets where their cursors
 * stand. Marks are first copied in bulk from a table of item and field names, and some of those
 * items are then overwritten with a ruled blank, so the order of the two steps matters.
 */
#include "documents/admission/R_adevtu.h"

#include "datamodel/M_dm.h"
#include "documents/admission/paper_fields.h"
#include "printing/blanks.h"

namespace vel::admission {

using paper::flag;
using paper::text;

namespace {

// Replaces a mark that does not apply to the student, so the item shows a ruled line.
const QString kNone = QStringLiteral("_____________");

QString mark(data::DataSet& ds, const char* field) { return paper::markText(ds, field, printing::Ten::Upper); }

}  // namespace

report::Layout Tadevtu() { return printing::documentLayout(QStringLiteral("admission"), QStringLiteral("Tadevtu")); }

// No row is searched for here: the cursor of t_elevi must already stand on the wanted student.
printing::FillResult CreareAdevTu(model::Tdm& dm, const AdevTuContext& ctx)
{
    printing::FillResult r;
    r.layout = std::make_unique<report::Layout>(Tadevtu());
    report::Layout& l = *r.layout;
    auto set = [&](const char* name, const QString& t) { l.at(QString::fromLatin1(name)).text = t; };
    data::DataSet &s = dm.t_elevi, &settings = dm.t_diverse;

    set("QRLabel1", text(settings, "minister"));
    set("scoala", ctx.ourSchool);
    set("loc", text(settings, "loc scoala") + QStringLiteral(", ") + text(settings, "jud scoala"));
    set("QRDBText1", text(settings, "adr scoala"));
    set("QRDBText3", text(settings, "sirues"));
    set("QRDBText2", text(settings, "tel"));
    set("QRDBText4", text(settings, "director"));
    set("QRDBText5", text(settings, "secretar"));
    set("l4", text(s, "ignume"));
    set("l8", text(s, "ignume"));

    // The code adds no blank between the forms elevul, Elevul and al and the name after them, so
    // these forms must bring their own.
    const paper::Gender g = paper::Gender::of(text(s, "sex"));
    // Either value is enough to replace the layout's own line; with both empty the item is left
    // untouched. Number "125" and date "10.06.2022" give "Nr. 125 din 10.06.2022".
    if (!ctx.nr.isEmpty() || !ctx.data.isEmpty())
        set("QRLabel21", QStringLiteral("Nr. ") + ctx.nr + QStringLiteral(" din ") + ctx.data);

    const QString name = text(s, "nume elev");
    set("text1", QStringLiteral("    Prin prezenta, se adevereşte că ") + g.elevul + name + QStringLiteral(", ") +
                     QStringLiteral("având C.N.P. ") + text(s, "cnp") + QStringLiteral(", ") + g.nascut +
                     QStringLiteral(" la data de ") + text(s, "data nastere") + QStringLiteral(", ") +
                     QStringLiteral("în localitatea ") + text(s, "loc nastere") + QStringLiteral(", ") +
                     QStringLiteral("judeţul ") + text(s, "jud nastere") + QStringLiteral(", ") + g.fiul +
                     QStringLiteral(" lui ") + text(s, "tata") + QStringLiteral(" şi ") + g.al + text(s, "mama") +
                     QStringLiteral(", a absolvit clasa a VIII-a în anul ") + paper::endYear(text(settings, "sesiune")) +
                     QLatin1Char('.'));
    set("text2", QStringLiteral("    ") + g.Elevul + name + QStringLiteral(" a susţinut în clasa a VII-a Tezele cu subiect unic") +
                     QStringLiteral(", iar în clasa a VIII-a Evaluarea naţională") +
                     QStringLiteral(", obţinând următoarele rezultate:"));

    const QString mother = flag(s, "m8check")
                               ? QStringLiteral("LIMBA ŞI LITERATURA MATERNĂ (") + text(s, "m8nume") + QLatin1Char(')')
                               : QStringLiteral("LIMBA ŞI LITERATURA MATERNĂ");
    for (const char* n : {"l1", "l5"}) set(n, QStringLiteral("LIMBA ŞI LITERATURA ROMÂNĂ"));
    for (const char* n : {"l2", "l6"}) set(n, mother);
    for (const char* n : {"l3", "l7"}) set(n, QStringLiteral("MATEMATICĂ"));

    // The left name is the layout item, the right one the field of t_elevi. They need not agree:
    // ma9 takes medadmlic and m8 takes ig28.
    static const std::pair<const char*, const char*> marks[] = {
        {"n1", "rom17"}, {"n2", "m17"},  {"n3", "mat17"}, {"n5", "rom27"},     {"m5", "rom28"},
        {"n6", "m27"},   {"m6", "m28"},  {"n7", "mat27"}, {"m7", "mat28"},     {"med7", "med7"},
        {"med8", "med8"}, {"med58", "med58"}, {"ma9", "medadmlic"}, {"m8", "ig28"}, {"med78", "med78"},
    };
    for (const auto& [item, field] : marks) set(item, mark(s, field));
    // The two checks act separately: with m7check off and m8check on, n2 and n6 are ruled while m6
    // keeps its mark. Both must follow the loop above, which would otherwise put the marks back.
    if (!flag(s, "m7check")) {
        set("n2", kNone);
        set("n6", kNone);
    }
    if (!flag(s, "m8check")) set("m6", kNone);
    set("n4", kNone);
    set("n8", kNone);
    return r;
}

}  // namespace vel::admission
