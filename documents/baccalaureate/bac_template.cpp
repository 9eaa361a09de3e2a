/*
 * Fills the baccalaureate diploma, front and back, and the delivery list from the open records,
 * then previews the pages. A form command gathers options, the preview asks bacTemplatePages for
 * pages, and that hands a fresh template copy per student to the two fill functions, which blank
 * their memos before setting text, size and visibility. The fills read the datasets shared in Tdm
 * where they currently stand, so the student must be positioned first; a whole-class run does this
 * by walking t_elevi. A data error during a fill drops the pages and comes back with the student's
 * name. The delivery list runs on one template bound to q_bord.
 */
#include "bac_template.h"

#include <optional>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "deliverylists/family_rules.h"
#include "formbase/entry_form.h"
#include "documents/baccalaureate/R_bacf.h"
#include "documents/baccalaureate/R_bacv.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "platform/report/preview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/progress.h"
#include "printing/blanks.h"
#include "printing/fill.h"
#include "printing/template_memos.h"
#include "printing/text_helpers.h"
#include "printing/whole_class.h"

namespace vel::documents::baccalaureate {

namespace {

using detail::flag;
using detail::text;
using printing::TemplateMemos;

const QString kPreviewCaption = QStringLiteral("Operaţie eşuată: Previzualizare raport.");
const QString kGenitiveMissing =
    QStringLiteral("Pentru ŞCOALA ABSOLVITĂ nu aţi introdus varianta de GENITIV în secţiunea ALTE ŞCOLI!");

// An empty option falls back to the model's default root, so callers may leave installationRoot
// unset.
QString root(const QString& installationRoot)
{
    return installationRoot.isEmpty() ? model::defaultInstallationRoot() : installationRoot;
}

// A font-size setting of either record (an empty one keeps the template's size).
void size(TemplateMemos& m, const printing::Settings& s, const char* memo, const char* field)
{
    m.font_size(QString::fromUtf8(memo), s.number(QString::fromUtf8(field)));
}

// Diploma memos come in pairs: "_s" on the stub and "_d" on the body. Writing both from one value
// keeps the two halves of the diploma in agreement.
void both(TemplateMemos& m, const QString& base, const QString& value)
{
    m.text(base + QStringLiteral("_s"), value);
    m.text(base + QStringLiteral("_d"), value);
}

// The front accepts three codes, while bac_verso_FR accepts only "bac" and "bac2"; a new code has
// to be considered in both places.
bool frontCode(const QString& code)
{
    return code == QLatin1String("bac") || code == QLatin1String("bac1") || code == QLatin1String("bac2");
}

using printing::isBucharest;

// A fiscal-code row's strike-through: from box 1 over the leading boxes the
// code leaves empty; a full code leaves it at width 0.
void strikeEmptyBoxes(TemplateMemos& m, const QString& lineName, const QString& boxPattern)
{
    // A template without this line is accepted and simply gets no strike-through.
    report::Item* line = m.line(lineName);
    if (!line) return;
    // The width is reset before the search, so a code that fills its boxes ends with no visible
    // stroke whatever width the template holds.
    line->width = 0;
    report::Layout& tpl = m.layout();
    if (const report::Item* first = tpl.textItem(boxPattern.arg(1))) line->left = first->left;
    // The search runs from the right and stops at the last empty box. Codes are right-aligned, so
    // the boxes before it are empty too: with boxes 1 and 2 empty, k stops at 2 and the line
    // becomes two boxes wide. This counts on boxes of equal width placed without gaps.
    for (int k = 10; k >= 1; --k) {
        const report::Item* box = tpl.textItem(boxPattern.arg(k));
        if (box && box->text.isEmpty()) {
            line->width = k * box->width;
            break;
        }
    }
}

// A value counts as missing when it is empty, one to four blanks or "-".
bool missingValue(const QString& v)
{
    if (v == QLatin1String("-")) return true;
    // An empty string passes because zero blanks equal zero length. Four blanks count as missing,
    // five do not, and "- " with a trailing blank is a value.
    return v.size() <= 4 && v.count(QLatin1Char(' ')) == v.size();
}

// Joins the level's wording and the recognition text with " - ". Without a recognition the wording
// stands alone, so no dangling dash is printed.
QString oralWording(const QString& level, const QString& recognised)
{
    const QString t = detail::levelWording(level);
    return recognised.isEmpty() ? t : t + QStringLiteral(" - ") + recognised;
}

}  // namespace

QString bacFrontTemplate(const QString& code)
{
    // Only "bac2" has a front of its own; "bac" and "bac1" share the standard one.
    return code == QLatin1String("bac2") ? kBacFrenchFrontTemplate : kBacFrontTemplate;
}

// Names the front memos that bac_fata_FR makes bold or plain and then empties. A memo added to the
// template but not to this list keeps the template's own style and text unless the fill sets them
// explicitly. The list is built on the first call and reused afterwards.
const QStringList& bacFrontStyledMemos()
{
    static const QStringList list = [] {
        QStringList out;
        // Adds base_s and base_d, plus a "_continuare" name for each side given. For example,
        // pair("sc_abs", {"_s"}) yields sc_abs_s, sc_abs_d and sc_abs_s_continuare.
        auto pair = [&](const char* base, std::initializer_list<const char*> continued = {}) {
            out << QLatin1String(base) + QStringLiteral("_s") << QLatin1String(base) + QStringLiteral("_d");
            for (const char* side : continued)
                out << QLatin1String(base) + QLatin1String(side) + QStringLiteral("_continuare");
        };
        pair("dl");
        pair("nume", {"_s", "_d"});
        pair("abs");
        pair("sc_abs", {"_s"});
        out << QStringLiteral("ros") << QStringLiteral("rod");
        // The box memos carry the number before the side letter and no underscore, as in s1s and
        // s1d, so pair() cannot build their names.
        for (int k = 1; k <= 10; ++k) out << QStringLiteral("s%1s").arg(k) << QStringLiteral("s%1d").arg(k);
        pair("loc1", {"_d"});
        pair("jud1", {"_d"});
        pair("filiera");
        pair("profil", {"_s", "_d"});
        pair("spec");
        pair("an");
        for (int k = 1; k <= 13; ++k) out << QStringLiteral("c%1s").arg(k) << QStringLiteral("c%1d").arg(k);
        pair("sc_elib", {"_s", "_d"});
        pair("sesiune");
        pair("an1");
        pair("sc_org", {"_s", "_d"});
        pair("loc2");
        pair("jud2");
        pair("dir", {"_s"});
        pair("nr");
        pair("an2");
        pair("luna", {"_s"});
        pair("zi");
        return out;
    }();
    return list;
}

// The back's counterpart of the front list: bac_verso_FR styles and empties exactly these names
// before filling. The niv1 to niv5 entries must keep matching the field names, because the fill
// uses one string for both.
const QStringList& bacBackMemos()
{
    static const QStringList list = [] {
        QStringList out;
        for (const char* base : {"scoala", "loc", "jud", "sesiune", "an", "notarom_oral", "notamaterna_oral", "romana",
                                 "materna_oral", "moderna", "echivalat", "niv1", "niv2", "niv3", "niv4", "niv5",
                                 "lingv1", "nivel", "puncte", "digi1", "digitale", "notarom", "notamaterna", "notaec",
                                 "notaed", "media", "materna_scris", "ec", "ed", "lingv2", "digi2", "pres", "secr",
                                 "obs"})
            out << QLatin1String(base) + QStringLiteral("_s") << QLatin1String(base) + QStringLiteral("_d");
        return out;
    }();
    return list;
}

// ---------------------------------------------------------------- front

void bac_fata_FR(report::Layout& tpl, model::Tdm& dm, const BacTemplateOptions& o)
{
    // Any other code returns before the records are opened or the template is touched.
    if (!frontCode(o.code)) return;
    detail::openForFill(dm);
    TemplateMemos m(tpl);
    const printing::Settings settings(&dm.t_diverse, &dm.t_diversebis);
    data::DataSet& student = dm.t_elevi;
    data::DataSet& row = dm.t_bac;
    data::DataSet& cls = dm.t_clase;

    // The CNP not to be printed: neither row of boxes shows it.
    const bool cnpShown = text(student, "cnpdanu") != QLatin1String("NU");
    for (int k = 1; k <= 13; ++k)
        for (const QString& n : {QStringLiteral("c%1s").arg(k), QStringLiteral("c%1d").arg(k)})
            cnpShown ? m.visible_da(n) : m.visible_nu(n);

    // Bold is set or removed explicitly on every listed memo, so the setting decides and not the
    // style saved in the template. The back has a separate setting, "bold bac".
    const bool bold = settings.flag(QStringLiteral("boldf bac"));
    for (const QString& n : bacFrontStyledMemos()) bold ? m.bold_da(n) : m.bold_nu(n);
    // Emptying comes before filling, so a listed memo that gets no value below prints blank and
    // not the template's own text. Moving this loop further down would erase the diploma.
    for (const QString& n : bacFrontStyledMemos()) m.text(n, QString());

    const QString sex = text(student, "Sex");
    both(m, QStringLiteral("dl"), printing::honorific(sex, flag(student, "cas")));
    both(m, QStringLiteral("abs"), printing::graduateEnding(sex));
    both(m, QStringLiteral("nume"), text(student, "Nume elev"));
    size(m, settings, "nume_s", "bac nume s");
    size(m, settings, "nume_d", "nume bac f");
    // A continuation prints in its memo's size, so that the rest of a name
    // does not change its letters.
    size(m, settings, "nume_s_continuare", "bac nume s");
    size(m, settings, "nume_d_continuare", "nume bac f");

    size(m, settings, "sc_abs_s", "B sc abs s");
    size(m, settings, "sc_abs_s_continuare", "B sc abs s");
    size(m, settings, "sc_abs_d", "B sc abs d");
    size(m, settings, "loc1_s", "bacf_loc0_s");
    size(m, settings, "loc1_d", "bacf_loc0_d");
    size(m, settings, "loc1_d_continuare", "bacf_loc0_d");
    size(m, settings, "jud1_s", "bacf_jud0_s");
    size(m, settings, "jud1_d", "bacf_jud0_d");
    size(m, settings, "jud1_d_continuare", "bacf_jud0_d");

    // The graduated school; a code no school has prints none of it.
    const printing::School graduated = printing::findSchoolByCode(
        detail::number(row, "cod scoala absolvita"), o.ourSchool, o.ourGenitive, settings, &dm.t_scoli);
    // Starts from the school found; our own school's genitive is replaced below by the one passed
    // in the options.
    QString genitive = graduated.genitive;
    // The message does not stop the fill: the school memos stay empty and the page is still
    // produced. It is raised only for another school that was found, so neither an unknown code
    // nor our own school triggers it.
    if (graduated.found && !graduated.ours && genitive.isEmpty()) ui::MsgBox::message(kGenitiveMissing);
    if (graduated.ours) genitive = o.ourGenitive;
    // The continuation memo receives the same full text as its main memo; nothing is split here.
    for (const char* n : {"sc_abs_s", "sc_abs_s_continuare", "sc_abs_d"}) m.text(QLatin1String(n), genitive);
    for (const char* n : {"loc1_s", "loc1_d", "loc1_d_continuare"}) m.text(QLatin1String(n), graduated.locality);
    both(m, QStringLiteral("jud1"), graduated.county);

    const QString ro = settings.flag(QStringLiteral("ro")) ? QStringLiteral("RO") : QString();
    m.text(QStringLiteral("ros"), ro);
    m.text(QStringLiteral("rod"), ro);
    // At most ten characters are kept, one for each box, so a longer code loses its end.
    const QString code = graduated.fiscalCode.left(10);
    for (int k = 1; k <= 10; ++k) {
        // Aligns the code to the right. With the eight characters "12345678", box 3 gives position
        // 1 and prints 1, box 10 gives position 8 and prints 8, while boxes 1 and 2 give -1 and 0
        // and stay empty. An empty code leaves ten empty boxes.
        const int pos = int(code.size()) - 10 + k;  // from 1
        const QString c = pos >= 1 ? QString(code[pos - 1]) : QString();
        m.text(QStringLiteral("s%1s").arg(k), c);
        m.text(QStringLiteral("s%1d").arg(k), c);
    }
    // Must follow the loop above, because the stroke's length is worked out from the box texts
    // just written. For the eight-character code it covers boxes 1 and 2; for an empty code it
    // covers the whole row.
    strikeEmptyBoxes(m, QStringLiteral("linia_cif_s"), QStringLiteral("s%1s"));
    strikeEmptyBoxes(m, QStringLiteral("linia_cif_d"), QStringLiteral("s%1d"));

    both(m, QStringLiteral("filiera"), text(cls, "Filiera"));
    both(m, QStringLiteral("profil"), text(cls, "Profil"));
    both(m, QStringLiteral("spec"), text(cls, "Specializare"));
    size(m, settings, "filiera_s", "B fil s");
    size(m, settings, "filiera_d", "B fil d");
    size(m, settings, "profil_s", "B pr s");
    size(m, settings, "profil_d", "B pr d");
    size(m, settings, "profil_s_continuare", "B pr s");
    size(m, settings, "profil_d_continuare", "B pr d");
    size(m, settings, "spec_s", "B sp s");
    size(m, settings, "spec_d", "B sp d");
    both(m, QStringLiteral("an"), text(student, "An abs"));

    const QString cnp = text(student, "Cnp");
    for (int k = 1; k <= 13; ++k) {
        // The number is aligned to the left, unlike the fiscal code: a short one leaves the last
        // boxes empty, and characters after the thirteenth are dropped. The boxes are filled even
        // when hidden above, since visibility alone decides whether they show.
        const QString c = k <= cnp.size() ? QString(cnp[k - 1]) : QString();
        m.text(QStringLiteral("c%1s").arg(k), c);
        m.text(QStringLiteral("c%1d").arg(k), c);
    }

    // The issuing school with its locality and county; a code no school has
    // prints nothing of it.
    const printing::School issuing = printing::findSchoolByCode(detail::number(row, "cod scoala elib"), o.ourSchool,
                                                                o.ourGenitive, settings, &dm.t_scoli);
    // The combined school text is built only for a school that was found, so an unknown code
    // cannot leave separators or fixed words on the diploma.
    const QString issuingText = issuing.found ? issuingSchoolText(issuing, settings) : QString();
    for (const char* n : {"sc_elib_s", "sc_elib_s_continuare", "sc_elib_d", "sc_elib_d_continuare"})
        m.text(QLatin1String(n), issuingText);
    size(m, settings, "sc_elib_s", "bac_sc_elib_s");
    size(m, settings, "sc_elib_s_continuare", "bac_sc_elib_s");
    size(m, settings, "sc_elib_d", "bac_sc_elib_d");
    size(m, settings, "sc_elib_d_continuare", "bac_sc_elib_d");

    both(m, QStringLiteral("sesiune"), text(row, "Sesiune examen"));
    size(m, settings, "sesiune_d", "B ses d");
    both(m, QStringLiteral("an1"), printing::twoDigitYear(text(row, "An examen")));

    const printing::School exam = printing::findSchoolByCode(detail::number(row, "cod scoala examen"), o.ourSchool,
                                                             o.ourGenitive, settings, &dm.t_scoli);
    for (const char* n : {"sc_org_s", "sc_org_s_continuare", "sc_org_d", "sc_org_d_continuare"})
        m.text(QLatin1String(n), exam.name);
    both(m, QStringLiteral("loc2"), exam.locality);
    both(m, QStringLiteral("jud2"), exam.county);
    size(m, settings, "sc_org_s", "B sc ex s");
    size(m, settings, "sc_org_s_continuare", "B sc ex s");
    size(m, settings, "sc_org_d", "B sc ex d");
    size(m, settings, "sc_org_d_continuare", "B sc ex d");
    size(m, settings, "loc2_s", "bacf_loc_s");
    size(m, settings, "loc2_d", "bac f loc d");
    size(m, settings, "jud2_s", "bacf_jud_s");
    size(m, settings, "jud2_d", "bacf_jud_d");

    // The president of the student's own commission.
    both(m, QStringLiteral("dir"), detail::commissionOf(dm).president);
    both(m, QStringLiteral("nr"), text(row, "nr inreg"));
    both(m, QStringLiteral("an2"), printing::twoDigitYear(text(row, "An elib")));
    both(m, QStringLiteral("luna"), text(row, "Luna elib"));
    both(m, QStringLiteral("zi"), text(row, "Zi elib"));
    // The date texts are already written at this point; only their visibility changes. Both sides
    // are hidden together so that stub and body agree. The year, month and day then remain to be
    // written in by hand.
    if (!o.context.printIssueDate)
        for (const char* n : {"an2_s", "an2_d", "luna_s", "luna_d", "zi_s", "zi_d"}) m.visible_nu(QLatin1String(n));
}

// ---------------------------------------------------------------- back

void bac_verso_FR(report::Layout& tpl, model::Tdm& dm, const BacTemplateOptions& o)
{
    // "bac1" passes the front's check but not this one, so this function writes nothing for it.
    if (o.code != QLatin1String("bac") && o.code != QLatin1String("bac2")) return;
    detail::openForFill(dm);
    TemplateMemos m(tpl);
    const printing::Settings settings(&dm.t_diverse, &dm.t_diversebis);
    data::DataSet& row = dm.t_bac;

    const bool bold = settings.flag(QStringLiteral("bold bac"));
    for (const QString& n : bacBackMemos()) bold ? m.bold_da(n) : m.bold_nu(n);
    for (const QString& n : bacBackMemos()) m.text(n, QString());

    // Writes one value to both sides and, where setting names are given, sizes each side from its
    // own setting. A null name leaves that side's size as the template has it.
    auto pair = [&](const char* base, const QString& value, const char* stubSize = nullptr,
                    const char* bodySize = nullptr) {
        const QString b = QString::fromUtf8(base);
        both(m, b, value);
        if (stubSize) m.font_size(b + QStringLiteral("_s"), settings.number(QString::fromUtf8(stubSize)));
        if (bodySize) m.font_size(b + QStringLiteral("_d"), settings.number(QString::fromUtf8(bodySize)));
    };

    // The genitive is passed empty because the back uses only the school's name, locality and
    // county.
    const printing::School exam = printing::findSchoolByCode(detail::number(row, "cod scoala examen"), o.ourSchool,
                                                             QString(), settings, &dm.t_scoli);
    const QString languageExam = text(row, "examen_limba");
    const QString points = text(dm.t_ccd, "puncte");
    const QString recognisedDigital = text(dm.t_ccd, "recunoscut");
    QString languageLine = text(dm.t_ccl3, "moderna");
    // The suffix is added to whatever language text there is, so with the setting on and no
    // language recorded the line still names the DELF diploma.
    if (settings.flag(QStringLiteral("delf"))) languageLine += QStringLiteral(" / DIPLOMĂ DELF B2");
    // Reads a test's name from the diploma row and adds " - scris" when the matching flag is set,
    // so a written test is told apart from others of the same name.
    auto testName = [&](const char* name, const char* written) {
        QString t = text(row, name);
        if (flag(row, written)) t += QStringLiteral(" - scris");
        return t;
    };
    auto mark = [&](const char* field) { return printing::NotaInLitere(detail::mark(row, field)); };
    const detail::Commission commission = detail::commissionOf(dm);

    pair("scoala", exam.name, "b sc s", "b sc d");
    pair("loc", exam.locality);
    pair("jud", exam.county);
    pair("sesiune", text(row, "Sesiune examen"), "b ses1 v", "b ses v");
    pair("an", printing::twoDigitYear(text(row, "An examen")));
    pair("notarom_oral", oralWording(text(dm.t_ccl1, "nivel1"), text(dm.t_ccl1, "recunoscut")), "b rom s", "b rom d");
    pair("notamaterna_oral", oralWording(text(dm.t_ccl2, "nivel2"), text(dm.t_ccl2, "recunoscut")), "b mat s",
         "b mat d");
    // The text is empty on purpose of the call: romana, like echivalat and digitale below, only
    // gets its font sizes here.
    pair("romana", QString(), "b echiv s", "b echiv d");
    pair("materna_oral", text(dm.t_ccl2, "materna"));
    pair("moderna", text(dm.t_ccl3, "moderna"));
    pair("echivalat", QString(), "b echiv s", "b echiv d");
    for (int k = 1; k <= 5; ++k) {
        // The byte array needs a name of its own: constData() points into it, and the same
        // characters serve as memo base and as field name throughout the call.
        const QByteArray f = QStringLiteral("niv%1").arg(k).toLatin1();
        pair(f.constData(), text(dm.t_ccl3, f.constData()));
    }
    // A language exam entered on the diploma row takes precedence over the recognition from
    // t_ccl3. The level on the next line prints only in the exam case, so a recognised certificate
    // shows its text without a level.
    pair("lingv1", languageExam.isEmpty() ? text(dm.t_ccl3, "recunoscut") : languageExam, "b exam s", "b exam d");
    pair("nivel", languageExam.isEmpty() ? QString() : text(dm.t_ccl3, "nivel3"));
    // The unit is added only to a real value, so a student without points does not get the bare
    // word "PUNCTE".
    pair("puncte", points.isEmpty() ? QString() : points + QStringLiteral(" PUNCTE"));
    // The order is the reverse of the language line: here the recognition wins and the exam text
    // from the row is the fallback.
    pair("digi1", recognisedDigital.isEmpty() ? text(row, "examen_digitale") : recognisedDigital, "b dig s",
         "b dig d");
    pair("digitale", QString(), "b echiv s", "b echiv d");
    pair("notarom", mark("Nota rom scris"));
    pair("notamaterna", mark("Nota materna scris"));
    pair("notaec", mark("Nota proba4"));
    pair("notaed", mark("Nota proba5"));
    pair("media", mark("Media bac"));
    pair("materna_scris", text(dm.t_ccl2, "materna"), "b disc s", "b disc d");
    pair("ec", testName("nume proba4", "scrisd"), "b disc s", "b disc d");
    pair("ed", testName("nume proba5", "scrise"), "b disc s", "b disc d");
    pair("lingv2", languageLine, "bac limba digi s", "bac limba digi d");
    pair("digi2", digitalCompetenceLine(text(dm.t_ccd, "nivel4"), recognisedDigital), "bac limba digi s",
         "bac limba digi d");
    pair("pres", commission.president);
    pair("secr", commission.secretary);
    pair("obs", QString());

    // The lines of what the student has not.
    auto show = [&](const QString& base) {
        for (const char* side : {"_s", "_d"})
            if (report::Item* l = m.line(base + QLatin1String(side))) l->visible = true, l->enabled = true;
    };
    if (missingValue(text(dm.t_ccl2, "materna"))) show(QStringLiteral("linia_materna"));
    if (missingValue(text(dm.t_ccl2, "nivel2"))) show(QStringLiteral("linia_materna_calif"));
    for (int k = 1; k <= 5; ++k)
        if (missingValue(text(dm.t_ccl3, QStringLiteral("niv%1").arg(k).toLatin1().constData())))
            show(QStringLiteral("linia_niv%1").arg(k));
}

// ---------------------------------------------------------------- runs

report::PreparedReport bacTemplatePages(model::Tdm& dm, const BacTemplateOptions& options, BacSides sides,
                                        BacTemplateFailure* failure)
{
    report::PreparedReport pages;
    // "2" prints the whole class and "1" the current student. Any other value returns an empty
    // report before a template is loaded.
    const bool whole = options.cine == QLatin1String("2");
    if (!whole && options.cine != QLatin1String("1")) return pages;
    const QString folder = root(options.installationRoot);
    // Read once and checked before any page; every student gets a fresh copy,
    // so nothing one fill sets carries over to the next.
    std::optional<report::Layout> front, back;
    if (sides != BacSides::Back) {
        try {
            front = printing::loadInstalledTemplate(folder, bacFrontTemplate(options.code));
        } catch (const report::ReportError& e) {
            // Never the standard front, or none, between the French backs.
            if (options.code != QLatin1String("bac2")) throw;
            throw report::ReportError(
                QStringLiteral("Faţa diplomei de bacalaureat bilingv nu se poate tipări: ") + e.message());
        }
    }
    // The back is the same template for every code, including "bac2", so its load error needs no
    // special wording.
    if (sides != BacSides::Front) back = printing::loadInstalledTemplate(folder, kBacBackTemplate);

    // Adds one student's pages, front before back, so a two-sided class run gives front and back
    // of the first student, then of the second, and so on. This order matters for double-sided
    // printing.
    auto student = [&](const BacTemplateOptions& o) {
        if (front) {
            report::Layout tpl = *front;
            bac_fata_FR(tpl, dm, o);
            report::prepareAppend(pages, tpl);
        }
        if (back) {
            report::Layout tpl = *back;
            bac_verso_FR(tpl, dm, o);
            report::prepareAppend(pages, tpl);
        }
    };
    // Ends a run on a failed student. Without a place to report to, it throws; otherwise it
    // records the failure and discards the pages already prepared, so a class is never returned
    // half done.
    auto stopped = [&](const BacTemplateFailure& f) {
        if (!failure) throw data::DataError(QStringLiteral("Elevul %1: %2").arg(f.student, f.message));
        *failure = f;
        pages = {};
    };
    if (!whole) {
        try {
            student(options);
        } catch (const data::DataError& e) {
            // A single-student run does not move the list, so the name can still be read after the
            // failure.
            stopped({text(dm.t_elevi, "Nume elev"), e.message()});
        }
        return pages;
    }
    try {
        ui::walkWithProgress(dm.t_elevi, printing::wholeClassLabels(), [&] {
            // Each student's own issue-date choice, as his row holds it.
            BacTemplateOptions o = options;
            // The caller's context holds for a single student only; in a class run it is replaced
            // on a copy for each row, leaving the shared options unchanged.
            o.context = bacPrintContextOfRow(dm);
            try {
                student(o);
            } catch (const data::DataError& e) {
                // Named here, before the walk puts the list back on its student.
                throw BacTemplateFailure{text(dm.t_elevi, "Nume elev"), e.message()};
            }
        });
    } catch (const BacTemplateFailure& f) {
        // Without a failure argument this throws again as a DataError; otherwise the emptied
        // report is returned below.
        stopped(f);
    }
    return pages;
}

void bacTemplatePreview(model::Tdm& dm, const BacTemplateOptions& options, BacSides sides, QWidget* parent,
                        const std::function<void(const report::PreparedReport&)>& show)
{
    // The same check as in bacTemplatePages, repeated so that an unset choice ends silently and is
    // not reported as an empty list.
    if (options.cine != QLatin1String("1") && options.cine != QLatin1String("2")) return;
    BacTemplateFailure failure;
    report::PreparedReport pages;
    bool failed = false;
    try {
        pages = bacTemplatePages(dm, options, sides, &failure);
        // Either text is enough to mark a failure, since a student may have no name and an error
        // may have no message.
        failed = !failure.message.isEmpty() || !failure.student.isEmpty();
    } catch (const data::DataError& e) {
        // Only a template that cannot be read gets this far.
        ui::MsgBox::warning(parent, kPreviewCaption, e.message());
        return;
    }
    // Tested before the empty report, because a failed run also returns no pages and would
    // otherwise be announced as a list without students.
    if (failed) {
        ui::MsgBox::warning(parent, kPreviewCaption,
                            QStringLiteral("Elevul %1: %2").arg(failure.student, failure.message));
        return;
    }
    if (pages.empty()) {
        ui::MsgBox::information(parent, QString(), QStringLiteral("Lista nu are niciun elev."));
        return;
    }
    try {
        // A supplied callback takes the pages in place of the preview window; the checks above
        // apply in both cases.
        if (show) {
            show(pages);
        } else {
            report::showPreview(pages, printing::blankPicturesFolder(root(options.installationRoot)),
                                QStringLiteral("Diplomă de bacalaureat"), parent,
                                [parent](const QString& t) { ui::MsgBox::warning(parent, kPreviewCaption, t); },
                                QStringLiteral("BAC_.pdf"));
        }
    } catch (const data::DataError& e) {
        ui::MsgBox::warning(parent, kPreviewCaption, e.message());
    }
}

// ---------------------------------------------------------------- delivery list

namespace {

// A text setting, or the run of underscores written in by hand.
QString orBlank(data::DataSet& ds, const char* field, int underscores)
{
    const QString v = text(ds, field);
    return v.isEmpty() ? QString(underscores, QLatin1Char('_')) : v;
}

}  // namespace

QString deliveryListHandOver(model::Tdm& dm)
{
    // The family's sentence, with lines to write in where a counter is empty.
    const deliverylists::FamilyRule& rule = *deliverylists::familyRule(QStringLiteral("bac"));
    return deliverylists::handOverSentence(isBucharest(text(dm.t_diverse, "loc scoala")), rule.nounPhrase,
                                           deliverylists::readCounters(dm.t_diversebis, rule),
                                           {QStringLiteral("____"), QString(10, QLatin1Char('_'))});
}

void ActBorderou_FR(report::Layout& tpl, model::Tdm& dm, const DeliveryListOptions& o)
{
    detail::openForFill(dm);
    TemplateMemos m(tpl);
    data::DataSet& d = dm.t_diverse;
    data::DataSet& b = dm.t_diversebis;
    // This flag changes both the printed title and the source of the name: the chief secretary's
    // comes from t_diversebis, the ordinary secretary's from t_diverse.
    const bool chief = flag(d, "secr");
    const bool names = flag(b, "nume_borderou");

    m.text(QStringLiteral("minister"), text(d, "minister"));
    m.text(QStringLiteral("scoala"), o.ourSchool);
    m.text(QStringLiteral("adresa"), text(d, "adr scoala"));
    // The label prints even without a number, followed by 11 underscores to write on. The
    // registration number and date below work the same way with 4 and 10.
    m.text(QStringLiteral("telefon"), QStringLiteral("Tel. ") + orBlank(d, "tel", 11));
    m.text(QStringLiteral("numar"), QStringLiteral("Nr. ") + orBlank(d, "bacnr", 4) + QStringLiteral(" din ") +
                                        orBlank(d, "bacdata", 10));
    m.text(QStringLiteral("secretar"), chief ? QStringLiteral("Secretar-şef,") : QStringLiteral("Secretar,"));
    // With names switched off the memos are emptied explicitly, so the template's own text does
    // not show under the titles.
    m.text(QStringLiteral("nume_director"), names ? text(d, "director") : QString());
    m.text(QStringLiteral("nume_secretar"),
           names ? (chief ? text(b, "secretar_sef") : text(d, "secretar")) : QString());
    m.text(QStringLiteral("responsabil_text"), isBucharest(text(d, "loc scoala")) ? QStringLiteral("Responsabil IŞMB:")
                                                                                   : QStringLiteral("Responsabil IŞJ:"));
    m.text(QStringLiteral("responsabil"), orBlank(b, "responsabil_bac", 20));

    // For other codes these three memos are not touched and keep the wording of the template.
    // There is no general emptying here as there is on the diplomas.
    const bool standard = o.code == QLatin1String("bac");
    if (standard) {
        m.text(QStringLiteral("continut"), QStringLiteral("Diplome de bacalaureat"));
        m.text(QStringLiteral("data_timbru"), QStringLiteral("Data: ") + orBlank(b, "data_timbru_bac", 10));
        m.text(QStringLiteral("sum"), deliveryListHandOver(dm));
    }

    // The family's diplomas of the session, those without a blank's number too.
    const deliverylists::FamilyRule& rule =
        *deliverylists::familyRule(o.code == QLatin1String("bac2") ? o.code : QStringLiteral("bac"));
    deliverylists::ListFilter filter;
    filter.session = o.session;
    filter.appeal = o.appeal;
    deliverylists::openListQuery(dm.q_bord, dm.datele2000, rule, filter, deliverylists::Presence::Any);
}

report::PreparedReport deliveryListPages(model::Tdm& dm, const DeliveryListOptions& options)
{
    report::Layout tpl = printing::loadInstalledTemplate(root(options.installationRoot), kBacListTemplate);
    // Must run before the report is prepared: it sets the fixed texts and also opens q_bord, whose
    // rows the report reads through the binding below.
    ActBorderou_FR(tpl, dm, options);
    report::Bindings bindings;
    bindings.add(QStringLiteral("q_bord"), &dm.q_bord);
    return report::prepare(tpl, bindings);
}

void deliveryListPreview(model::Tdm& dm, const DeliveryListOptions& options, QWidget* parent,
                         const std::function<void(const report::PreparedReport&)>& show)
{
    try {
        // Filling and showing share one try block, so a template, query or preview error ends in
        // the same warning. A session without diplomas gets no separate message here.
        const report::PreparedReport pages = deliveryListPages(dm, options);
        if (show) show(pages);
        else
            report::showPreview(pages, printing::blankPicturesFolder(root(options.installationRoot)),
                                QStringLiteral("Borderou diplome de bacalaureat"), parent,
                                [parent](const QString& t) { ui::MsgBox::warning(parent, kPreviewCaption, t); },
                                QStringLiteral("BORDEROU_BAC.pdf"));
    } catch (const data::DataError& e) {
        ui::MsgBox::warning(parent, kPreviewCaption, e.message());
    }
}

// ---------------------------------------------------------------- the form's commands

void bacTemplateCommand(forms::EntryForm& form, BacSides sides)
{
    model::Tdm& dm = form.dm();
    BacTemplateOptions o;
    o.code = form.spec().familyCode;
    o.cine = text(dm.t_diversebis, "bac_cine");
    // The issue-date choice comes from the form's check box, so a single diploma follows what is
    // on screen; a class run reads it from each row.
    o.context = BacPrintContext{form.isTicked(QStringLiteral("DBCheckBox2"))};
    o.ourSchool = scoala_noastra;
    o.ourGenitive = scoala_noastra_genitiv;
    o.installationRoot = folder_program;  // the program's folder, where its templates are
    // Walking the list would store the row being edited, or lose it.
    if (o.cine == QLatin1String("2") && form.anyEditing()) {
        ui::MsgBox::message(QStringLiteral("Salvaţi sau anulaţi modificările înainte de tipărirea întregii clase."));
        return;
    }
    bacTemplatePreview(dm, o, sides, &form);
}

void bacDeliveryListCommand(forms::EntryForm& form, int appeal)
{
    model::Tdm& dm = form.dm();
    DeliveryListOptions o;
    o.code = form.spec().familyCode;
    o.session = form.shownText(QStringLiteral("sesiune_borderou"));
    // The session shown on the form comes first; the stored one is used only when that box is
    // empty.
    if (o.session.isEmpty()) o.session = text(dm.t_diversebis, "sesiune_bac");
    o.appeal = appeal;
    o.ourSchool = scoala_noastra;
    o.installationRoot = folder_program;
    deliveryListPreview(dm, o, &form);
}

}  // namespace vel::documents::baccalaureate
