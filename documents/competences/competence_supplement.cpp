/*
 * Builds the two sides of the supplement that goes with each competence certificate, and previews
 * or prints them. A menu command opens the certificate's form and calls showSupplement, which
 * picks the member's fill function from one table of sides, then shows the result or sends it to
 * the printer. The shared front fill writes the current student, the certificate's row, the school
 * and the commission into a fresh layout, while the back is the plain design. The front relies on
 * the data module's tables standing on the right student and certificate row when it is called.
 */
#include "competence_supplement.h"

#include "R_ccdf_supliment.h"
#include "R_ccdv_supliment.h"
#include "R_ccl1f_supliment.h"
#include "R_ccl1v_supliment.h"
#include "R_ccl2f_supliment.h"
#include "R_ccl2v_supliment.h"
#include "R_ccl3f_supliment.h"
#include "R_ccl3v_supliment.h"
#include "competence_form.h"
#include "competence_front.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/dataset.h"
#include "platform/data/errors.h"
#include "platform/report/print_dialog.h"
#include "platform/ui/msgbox.h"
#include "printing/blanks.h"
#include "printing/fill.h"
#include "printing/template_memos.h"
#include "printing/text_rules.h"

namespace vel::competences {

using namespace printing;
using fields::flag;
using fields::text;

namespace {

// What differs between the members when a side is chosen. The row is a pointer to a member of the
// data module, so the same entry works with whichever module the form passes.
struct SupplementSides {
    Member member;
    const char* command;  // the forms' suffix: "Ccl1"
    const char* front;    // the layouts
    const char* back;
    data::Table model::Tdm::*row;
    FillResult (*fillFront)(model::Tdm&, const SupplementContext&);
    FillResult (*fillBack)();
};

// The entries must stay in the order of the Member enum, because sidesOf uses the enum's value as
// the index and does not look at the member field.
const SupplementSides kSides[] = {
    {Member::Ccl1, "Ccl1", "Tccl1f_supliment", "Tccl1v_supliment", &model::Tdm::t_ccl1, CreareSuplimentCcl1F,
     CreareSuplimentCcl1V},
    {Member::Ccl2, "Ccl2", "Tccl2f_supliment", "Tccl2v_supliment", &model::Tdm::t_ccl2, CreareSuplimentCcl2F,
     CreareSuplimentCcl2V},
    {Member::Ccl3, "Ccl3", "Tccl3f_supliment", "Tccl3v_supliment", &model::Tdm::t_ccl3, CreareSuplimentCcl3F,
     CreareSuplimentCcl3V},
    {Member::Ccd, "Ccd", "Tccdf_supliment", "Tccdv_supliment", &model::Tdm::t_ccd, CreareSuplimentCcdF,
     CreareSuplimentCcdV},
};

const SupplementSides& sidesOf(Member m) { return kSides[int(m)]; }

// A level word is read as the fronts read it: without regard to case, and
// printed in capitals, so that a row prints one level on every document.
bool isOneOf(const QString& value, std::initializer_list<const char*> words)
{
    // Both sides go through upperRo, so the words listed and the stored value are compared under
    // the same Romanian capitals: "începător" matches "ÎNCEPĂTOR".
    const QString upper = upperRo(value);
    for (const char* w : words)
        if (upper == upperRo(QString::fromUtf8(w))) return true;
    return false;
}

// The student's school as chapter I names it: ours from the settings,
// another from its row of the schools table. A school that is neither keeps
// its name alone: no seat or code of some other school is printed for it.
struct StudentSchool {
    QString name, address, locality, county, code;
};

StudentSchool studentSchool(model::Tdm& dm, const QString& name, const QString& ourSchool, const Settings& settings)
{
    // The same setting chooses the caption and the length of the code line at the end of the front
    // fill. The two must switch together, or a fiscal code would be printed under the SIRUES
    // caption.
    const bool fiscal = settings.flag(QStringLiteral("cif_da_nu"));
    const School found = findSchool(name, ourSchool, settings, &dm.t_scoli);
    StudentSchool s{name, {}, {}, {}, {}};
    // Only the name is set at this point, so an unknown school prints with an empty address,
    // locality, county and code.
    if (!found.found) return s;
    s.locality = found.locality;
    s.county = found.county;
    if (found.ours) {
        s.address = settings.text(QStringLiteral("adr scoala"));
        s.code = settings.text(fiscal ? QStringLiteral("cif") : QStringLiteral("sirues"));
    } else {
        // The scan stops on the school's row.
        s.address = text(dm.t_scoli, "adr scoala");
        // This has to be read before anything else moves in the schools table, since it takes the
        // row that findSchool stopped on.
        s.code = text(dm.t_scoli, fiscal ? "cif" : "sirues");
    }
    return s;
}

const char* const kChapterTwo = "CAPITOLUL  II:  Nivelul de competenţă obţinut: ";

}  // namespace

// Loads the design by its name in the "competences" group; the fills write into the layout
// returned here.
report::Layout supplementDesign(Member m, Side side)
{
    const SupplementSides& s = sidesOf(m);
    return documentLayout(QStringLiteral("competences"), QString::fromLatin1(side == Side::Front ? s.front : s.back));
}

// "mediu" becomes "UTILIZATOR MEDIU". Values outside the three words, such as "A2" or "-", pass
// unchanged, which lets the five skill levels of Ccl3 use the same function.
QString supplementLevelText(const QString& level)
{
    return isOneOf(level, {"MEDIU", "AVANSAT", "EXPERIMENTAT"}) ? QStringLiteral("UTILIZATOR ") + upperRo(level) : level;
}

// Only MEDIU takes "DE NIVEL"; the other three known words follow "UTILIZATOR " directly. Anything
// else, "-" included, is printed as stored.
QString digitalSupplementLevelText(const QString& level)
{
    if (isOneOf(level, {"MEDIU"})) return QStringLiteral("UTILIZATOR DE NIVEL ") + upperRo(level);
    if (isOneOf(level, {"AVANSAT", "EXPERIMENTAT", "ÎNCEPĂTOR"})) return QStringLiteral("UTILIZATOR ") + upperRo(level);
    return level;
}

// Spreads a code over a fixed number of places. A longer code is cut at count, while a shorter one
// keeps the separators of its missing places: "123" with a count of 5 gives "1 2 3" and two
// trailing spaces.
QString spacedCode(const QString& code, int count)
{
    QString out;
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += QLatin1Char(' ');
        out += code.mid(i, 1);
    }
    return out;
}

// Composes the whole sentence with the series, number, issuer, date and registration number. A
// missing series, number or registration number becomes a line of underscores to be filled in by
// hand.
QString supplementSeriesText(data::DataSet& row, const QString& issuingText)
{
    auto orLine = [&](const char* field, const char* line) {
        const QString v = text(row, field);
        return v.isEmpty() ? QString::fromLatin1(line) : v;
    };
    QString s = QStringLiteral("Seria ") + orLine("serie diploma", "____") + QStringLiteral(", numărul ") +
                orLine("nr diploma", "____________") + QStringLiteral(", eliberat de ") + issuingText +
                QStringLiteral(", ");
    // The row's "data" flag decides for the date as a whole: when on, year, month and day are
    // printed as stored; when off, all three become lines to write on, whatever the row holds.
    if (flag(row, "data"))
        s += QStringLiteral("în anul ") + text(row, "an elib") + QStringLiteral(", luna ") + text(row, "luna elib") +
             QStringLiteral(", ziua ") + text(row, "zi elib");
    else
        s += QStringLiteral("în anul ________, luna ____, ziua ____");
    return s + QStringLiteral(", cu numărul ") + orLine("nr inreg", "________") + QLatin1Char('.');
}

FillResult fillSupplementFront(model::Tdm& dm, Member m, const SupplementContext& context)
{
    FillResult r;
    r.layout = std::make_unique<report::Layout>(supplementDesign(m, Side::Front));
    report::Layout& l = *r.layout;
    // A text longer than its item (a secretary's long official name, say)
    // takes a smaller size where it would lose a line or break a word: the
    // supplement has no font settings a school could set instead.
    auto set = [&](const QString& name, const QString& t) {
        // The text must be in place before fitToItem runs, as the fitting measures the item with
        // it.
        report::Item& it = l.at(name);
        it.text = t;
        printing::fitToItem(it);
    };
    // The settings, the school searches and the commission below all read these tables, so they
    // are opened first; a table already open is left as it is.
    for (data::Table* t : {&dm.t_diverse, &dm.t_diversebis, &dm.t_scoli, &dm.t_comisii})
        if (!t->active()) t->open();
    // The member selects the certificate's own table; the student is the current row of the
    // students' table.
    data::DataSet &row = dm.*sidesOf(m).row, &student = dm.t_elevi;
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);

    // The issuer, worded with its locality and county as the settings ask.
    const QString issuing =
        certificateSchoolText(context.issuingSchool, context.ourSchool, settings, &dm.t_scoli, {});
    const StudentSchool school = studentSchool(dm, text(row, "sc abs"), context.ourSchool, settings);

    set(QStringLiteral("minister"), settings.text(QStringLiteral("minister")));
    if (m == Member::Ccl3)
        set(QStringLiteral("la"), QStringLiteral("La CERTIFICATUL DE COMPETENŢE LINGVISTICE ÎN LIMBA ") + text(row, "moderna"));
    // Only the mother-tongue design gets this line, just as only Ccl3 gets the one above; the
    // other members skip both items.
    if (m == Member::Ccl2) set(QStringLiteral("limba"), QStringLiteral("ÎN LIMBA MATERNĂ - ") + text(row, "materna"));
    set(QStringLiteral("seria"), supplementSeriesText(row, issuing));

    // Chapter I: the school and the student.
    set(QStringLiteral("scoala"), school.name);
    set(QStringLiteral("sediu"), QStringLiteral("Sediul: ") + school.address + QStringLiteral(", ") + school.locality +
                                     QStringLiteral(", ") + school.county +
                                     (m == Member::Ccl1 ? QString() : QStringLiteral(".")));
    set(QStringLiteral("nume"), text(student, "nume elev"));
    const QString cnp = text(student, "cnp");
    // One character for each of the items c1 to c13. With a CNP shorter than 13 the remaining
    // items are set to empty text.
    for (int i = 0; i < 13; ++i) set(QStringLiteral("c%1").arg(i + 1), cnp.mid(i, 1));
    set(QStringLiteral("locul"), text(student, "data nastere") + QStringLiteral(", ") + text(student, "loc nastere") +
                                     QStringLiteral(", ") + text(student, "jud nastere"));
    set(QStringLiteral("domiciliu"), text(student, "domiciliu1"));
    set(QStringLiteral("nationalitate"), text(student, "nationalitate"));

    // Chapter II: the levels obtained.
    const QString chapter = QString::fromUtf8(kChapterTwo);
    // Each member words chapter II in its own items: Ccl3 lists five levels, while the other three
    // put one level into a sentence starting with the chapter's title.
    switch (m) {
    case Member::Ccl3:
        for (int i = 1; i <= 5; ++i) {
            // The name serves both as the row's field and as the layout's item, niv1 to niv5. It
            // is kept in a variable so that the pointer passed to text stays valid during the
            // call.
            const QByteArray field = "niv" + QByteArray::number(i);
            set(QString::fromLatin1(field), supplementLevelText(text(row, field.constData())));
        }
        break;
    case Member::Ccl1:
        set(QStringLiteral("cap21"), chapter + supplementLevelText(text(row, "nivel1")) + QLatin1Char(','));
        break;
    case Member::Ccl2:
        set(QStringLiteral("cap21"), chapter + supplementLevelText(text(row, "nivel2")) + QStringLiteral(", conform Grilei "));
        set(QStringLiteral("cap22"), QStringLiteral("Descriptorilor de Competenţe de Comunicare Orală în Limba Maternă - ") +
                                         text(row, "materna") + QStringLiteral(" (descrierea"));
        // Ccl2 has a single level, already printed in the sentence above, so its five skill items
        // are emptied.
        for (int i = 1; i <= 5; ++i) set(QStringLiteral("niv%1").arg(i), QString());
        break;
    case Member::Ccd:
        // The digital sentence goes whole into cap21, so the three items for its continuation are
        // emptied and do not print their design text beside it.
        for (const char* n : {"cap22", "cap23", "cap24"}) set(QString::fromLatin1(n), QString());
        set(QStringLiteral("cap21"),
            chapter + digitalSupplementLevelText(text(row, "nivel4")) + QStringLiteral(", respectiv un număr de ") +
                text(row, "puncte") + QStringLiteral(" din 100 puncte posibile, conform \"") +
                QStringLiteral("  Metodologiei de organizare şi desfăşurare a examenului de bacalaureat - 2011\"") +
                QStringLiteral("  Anexa 2 la O.M.E.C.T.S. nr. 4799/31.08.2010 (descrierea competenţelor se găseşte "
                               "în CAPITOLUL III, pe verso)."));
        break;
    }

    // The code line and the signatures.
    set(QStringLiteral("sirues"), settings.flag(QStringLiteral("cif_da_nu"))
                                      ? QStringLiteral("CIF: ") + spacedCode(school.code, 10)
                                      : QStringLiteral("Cod SIRUES: ") + spacedCode(school.code, 9));
    // The president and the secretary come from the commission found for this certificate's row.
    // The secretary's title below depends on the "secr" setting alone.
    const Commission commission = commissionOf(row, dm.t_comisii);
    set(QStringLiteral("pres"), commission.president);
    set(QStringLiteral("secr"), commission.secretary);
    set(QStringLiteral("VRLabel9"), settings.flag(QStringLiteral("secr")) ? QStringLiteral("SECRETAR-ŞEF,")
                                                                          : QStringLiteral("SECRETAR,"));
    return r;
}

// The back carries no data, so the design is returned as loaded and no table needs to be open.
FillResult supplementBack(Member m)
{
    FillResult r;
    r.layout = std::make_unique<report::Layout>(supplementDesign(m, Side::Back));
    return r;
}

// The side is filled again on each call, so preview and print both show the data as it stands at
// that moment.
void showSupplement(Tcompetence& form, Side side, SupplementOutput output)
{
    const SupplementSides& s = sidesOf(form.info().member);
    const FillResult r =
        side == Side::Front ? s.fillFront(form.dm(), {scoala_noastra, form.issuingSchool()}) : s.fillBack();
    // One name serves the preview's PDF and the print job: for the code "ccl1" the front is
    // "supliment_ccl1_fata".
    const QString name = QStringLiteral("supliment_") + QString::fromLatin1(form.info().code) +
                         (side == Side::Front ? QStringLiteral("_fata") : QStringLiteral("_verso"));
    if (output == SupplementOutput::Preview) {
        form.previewLayout(r, QStringLiteral("Vizualizare"), name + QStringLiteral(".pdf"),
                           forms::EntryForm::PreviewIn::Window);
        return;
    }
    // Only preparing and printing are covered here: a data error from them is shown as a warning
    // over the form. One raised during the fill above passes on to the caller.
    try {
        report::printWithDialog(report::prepare(*r.layout, r.bindings), name, &form);
    } catch (const data::DataError& e) {
        ui::MsgBox::warning(&form, QStringLiteral("Operatie esuata: Tiparire raport."), e.message());
    }
}

// Gives one preview and one print command for each side of each certificate, 16 in all, in the
// order of the table of sides.
QList<SupplementCommand> supplementCommands()
{
    QList<SupplementCommand> out;
    for (const SupplementSides& s : kSides) {
        const QString suffix = QString::fromLatin1(s.command), code = suffix.toLower();
        const std::pair<const char*, Side> sides[] = {{"Fata", Side::Front}, {"Verso", Side::Back}};
        for (const auto& [word, side] : sides) {
            // Side and suffix make up the names, for example "CreareSuplimentFataCcl1" for the
            // preview and "TiparireSuplimentFataCcl1" for printing.
            const QString what = QStringLiteral("Supliment") + QString::fromLatin1(word) + suffix;
            // The code and side are captured by value because the commands outlive this loop. The
            // form is opened only when a command runs, and if none comes back nothing is shown or
            // printed.
            auto run = [code, side = side](SupplementOutput o) {
                if (Tcompetence* f = openCompetenceForm(code)) showSupplement(*f, side, o);
            };
            out << SupplementCommand{QStringLiteral("Creare") + what, [run] { run(SupplementOutput::Preview); }}
                << SupplementCommand{QStringLiteral("Tiparire") + what, [run] { run(SupplementOutput::Print); }};
        }
    }
    return out;
}

}  // namespace vel::competences
