/*
 * Builds the attestation by writing the student's data into named items and into numbered cells of
 * one grid. The student comes from t_elevi, the graduation year from t_gim and the school from
 * t_diverse, with t_diversebis deciding whether the secretary's name is printed. The graduation
 * year is used twice: as it stands in the first paragraph, and through examSchoolYear in the
 * second. A year that cannot be converted brings up a message but does not stop the fill.
 */
#include "documents/admission/R_adevtu_vr.h"

#include "datamodel/M_dm.h"
#include "documents/admission/paper_fields.h"
#include "platform/report/grid.h"
#include "platform/ui/msgbox.h"
#include "printing/blanks.h"

namespace vel::admission {

using paper::flag;
using paper::text;

namespace {

const QString kGrid = QStringLiteral("VRGrid1");

QString mark(data::DataSet& ds, const char* field) { return paper::markText(ds, field, printing::Ten::Upper); }

}  // namespace

report::Layout Tadevtu_vr() { return printing::documentLayout(QStringLiteral("admission"), QStringLiteral("Tadevtu_vr")); }

// Only the first half is computed; the second is the trimmed input itself. The number is not
// checked for range, so "22" gives "21-22".
std::optional<QString> examSchoolYear(const QString& graduationYear)
{
    bool ok = false;
    const int year = graduationYear.trimmed().toInt(&ok);
    // An empty text fails the conversion too, so a student without a graduation year ends here.
    if (!ok) return std::nullopt;
    return QString::number(year - 1) + QLatin1Char('-') + graduationYear.trimmed();
}

// The cursors of t_elevi and t_gim must both belong to the same student before the call, since
// nothing here matches one to the other.
printing::FillResult CreareAdevTuVr(model::Tdm& dm, const AdevTuContext& ctx)
{
    printing::FillResult r;
    r.layout = std::make_unique<report::Layout>(Tadevtu_vr());
    report::Layout& l = *r.layout;
    auto set = [&](const char* name, const QString& t) { l.at(QString::fromLatin1(name)).text = t; };
    // Cells are addressed by one running index, not by row and column. Those not written below,
    // such as 5, 6, 11 and 12, keep what the layout holds, so a change to the grid's shape means
    // renumbering these calls.
    auto cell = [&](int index, const QString& t) { report::gridCellAt(l, kGrid, index).text = t; };
    data::DataSet &s = dm.t_elevi, &settings = dm.t_diverse, &bis = dm.t_diversebis;

    set("QRLabel1", text(settings, "minister"));
    set("scoala", ctx.ourSchool);
    set("loc", text(settings, "loc scoala") + QStringLiteral(", ") + text(settings, "jud scoala"));
    set("QRDBText1", text(settings, "adr scoala"));
    set("QRDBText2", text(settings, "tel"));

    const paper::Gender g = paper::Gender::of(text(s, "sex"));

    // The design's blank number line gives way to the number and date.
    set("QRLabel21", QString());
    set("nr", text(s, "unic"));
    set("data", ctx.nr.isEmpty() && ctx.data.isEmpty() ? QString() : QStringLiteral(" / ") + ctx.data);

    const QString name = text(s, "nume elev"), year = text(dm.t_gim, "an_abs");
    set("text1", QStringLiteral("Prin prezenta, se adevereşte că ") + g.elevul + name + QStringLiteral(", ") +
                     QStringLiteral("având C.N.P. ") + text(s, "cnp") + QStringLiteral(", ") + g.nascut +
                     QStringLiteral(" la data de ") + text(s, "data nastere") + QStringLiteral(", ") +
                     QStringLiteral("în localitatea ") + text(s, "loc nastere") + QStringLiteral(", ") +
                     QStringLiteral("judeţul ") + text(s, "jud nastere") + QStringLiteral(", ") + text(s, "tara") +
                     QStringLiteral(", ") + g.fiul + QStringLiteral(" lui ") + text(s, "tata") + QStringLiteral(" şi ") +
                     g.al + text(s, "mama") + QStringLiteral(", a absolvit clasa a VIII-a în anul ") + year +
                     QLatin1Char('.'));
    // The result stays optional up to the paragraph below, where value_or turns a failed
    // conversion into empty text; reading it directly would be undefined behaviour in that case.
    const std::optional<QString> schoolYear = examSchoolYear(year);
    if (!schoolYear)
        ui::MsgBox::information(nullptr, QString(), QStringLiteral("Verificati daca ati introdus corect anul absolvirii."));
    set("text2", g.Elevul + name + QStringLiteral(" a susţinut examenul de Evaluare naţională în anul şcolar ") +
                     schoolYear.value_or(QString()) + QStringLiteral(", obţinând următoarele rezultate:"));

    // One flag governs both the caption in cell 4 and the mark in cell 8, so the two cannot
    // disagree.
    const bool mother = flag(s, "m8check");
    cell(4, mother ? QStringLiteral("LIMBA ŞI LITERATURA MATERNĂ (") + text(s, "m8nume") + QLatin1Char(')')
                   : QStringLiteral("LIMBA ŞI LITERATURA MATERNĂ"));
    cell(7, mark(s, "rom28"));
    // With the flag off m28 is not read at all, so a mark left in that field is not printed.
    cell(8, mother ? mark(s, "m28") : QStringLiteral("------------------------"));
    cell(9, mark(s, "mat28"));
    cell(10, mark(s, "med8"));
    cell(13, mark(s, "med58"));
    cell(14, mark(s, "medadmlic"));

    set("VRLabel2", flag(settings, "cif_da_nu") ? QStringLiteral("CIF: ") + text(settings, "cif")
                                                : QStringLiteral("Cod SIRUES: ") + text(settings, "sirues"));

    set("QRDBText4", text(settings, "director"));
    // The title is printed in every case, the name only when nume_borderou is set; otherwise its
    // item is emptied.
    const paper::Secretary sec = paper::Secretary::of(dm);
    set("VRLabel5", sec.title);
    set("QRDBText5", flag(bis, "nume_borderou") ? sec.name : QString());
    return r;
}

}  // namespace vel::admission
