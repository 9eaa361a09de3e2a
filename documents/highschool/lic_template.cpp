#include "lic_template.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "platform/report/preview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/progress.h"
#include "printing/blanks.h"
#include "printing/fill.h"
#include "printing/template_memos.h"
#include "printing/whole_class.h"
#include "datamodel/templates.h"

namespace vel::highschool {

namespace {

using printing::TemplateMemos;

const QString kLoadCaption = QStringLiteral("Operatie esuata: Incarcare raport FR3.");
const QString kPreviewCaption = QStringLiteral("Operaţie eşuată: Previzualizare raport.");

// A field of the current row; nothing when the cursor has no row (a student
// without a diploma row yet).
using printing::fields::text;
using printing::fields::flag;

double number(data::DataSet& ds, const char* field)
{
    if (!ds.active() || ds.isEmpty()) return 0;
    data::Field& f = ds.fieldByName(QLatin1String(field));
    return f.isNull() ? 0 : f.asFloat();
}

// Both sides of one datum: "<base>_s" on the stub and "<base>_d" on the body.
void both(TemplateMemos& m, const QString& base, const QString& value)
{
    m.text(base + QStringLiteral("_s"), value);
    m.text(base + QStringLiteral("_d"), value);
}

// A school by the name the row holds, ours from the settings.
printing::School school(model::Tdm& dm, const QString& name, bool* found = nullptr)
{
    const printing::School s =
        printing::findSchool(name, scoala_noastra, printing::Settings(&dm.t_diverse, &dm.t_diversebis), &dm.t_scoli);
    if (found) *found = s.found;
    return s;
}

// The list of issuing schools as the form fills it: ours, then the table's.
QStringList defaultIssuingSchools(model::Tdm& dm)
{
    QStringList out{scoala_noastra};
    data::Table& t = dm.t_scoli;
    if (!t.active()) return out;
    const data::Bookmark keep = t.bookmark();
    for (t.first(); !t.eof(); t.next()) out << t.fieldByName(QStringLiteral("nume scoala")).asString();
    if (keep.valid() && t.bookmarkValid(keep)) t.gotoBookmark(keep);
    return out;
}

// Every memo the fill writes, and the continuations that carry their rest.
QStringList writtenMemos()
{
    QStringList out;
    for (const char* base : {"dl", "abs", "al", "an", "nume", "sc_abs", "loc1", "jud1", "sc_elib", "ro", "filiera",
                             "profil", "spec", "dir", "secr", "nr", "an2", "luna", "zi"}) {
        const QString b = QLatin1String(base);
        if (b == QLatin1String("ro")) {
            out << QStringLiteral("ros") << QStringLiteral("rod");
            continue;
        }
        out << b + QStringLiteral("_s") << b + QStringLiteral("_d");
    }
    for (int k = 1; k <= 10; ++k) out << QStringLiteral("s%1s").arg(k) << QStringLiteral("s%1d").arg(k);
    for (int k = 1; k <= 13; ++k) out << QStringLiteral("c%1s").arg(k) << QStringLiteral("c%1d").arg(k);
    for (const char* base : {"nume", "sc_abs", "sc_elib", "spec", "dir", "secr", "luna"})
        for (const char* side : {"_s", "_d"})
            out << QLatin1String(base) + QLatin1String(side) + QStringLiteral("_continuare");
    return out;
}

}  // namespace

void licFrontFR(report::Layout& tpl, model::Tdm& dm, const LicTemplateOptions& options)
{
    TemplateMemos m(tpl);
    data::Table& elev = dm.t_elevi;
    data::Table& clasa = dm.t_clase;
    data::Table& lic = dm.t_lic;
    data::Table& d = dm.t_diverse;
    data::Table& bis = dm.t_diversebis;

    // 1. The CNP boxes print unless the CNP is not to be printed.
    const bool cnpPrinted = text(elev, "cnpdanu") != QLatin1String("NU");
    for (int k = 1; k <= 13; ++k)
        for (const QString& n : {QStringLiteral("c%1s").arg(k), QStringLiteral("c%1d").arg(k)})
            cnpPrinted ? m.print_da(n) : m.print_nu(n);

    // 2. Bold on or off for everything the fill writes.
    const bool bold = flag(d, "boldf lic");
    for (const QString& n : writtenMemos()) bold ? m.bold_da(n) : m.bold_nu(n);

    // 3. Honorific, "absolvent(ă)", year of graduation and name.
    const QString sex = text(elev, "Sex");
    QString honorific = QStringLiteral("omnului");
    if (sex != QLatin1String("M")) honorific = flag(elev, "cas") ? QStringLiteral("oamnei") : QStringLiteral("omnişoarei");
    both(m, QStringLiteral("dl"), honorific);
    both(m, QStringLiteral("abs"), sex == QLatin1String("M") ? QString() : QStringLiteral("ă"));
    both(m, QStringLiteral("al"), QString());
    both(m, QStringLiteral("an"), text(elev, "An abs"));
    both(m, QStringLiteral("nume"), text(elev, "Nume elev"));
    m.font_size(QStringLiteral("nume_s"), number(d, "l nume s"));
    m.font_size(QStringLiteral("nume_d"), number(d, "lic_nume_d"));
    // A long name keeps to its line on both sides: the body's one line ends
    // where the blank's next row begins; the stub's goes on in its
    // continuation, which must hold the rest.
    m.fit(QStringLiteral("nume_d"), 6);
    m.fitFlow(QStringLiteral("nume_s"), 6);

    // 4. Sizes of the graduated school and of the issuing-school text.
    m.font_size(QStringLiteral("sc_abs_s"), number(d, "L sc abs s"));
    m.font_size(QStringLiteral("sc_abs_d"), number(d, "L sc abs d"));
    m.font_size(QStringLiteral("sc_elib_s"), number(bis, "Lic_sc_elib_s"));
    m.font_size(QStringLiteral("sc_elib_d"), number(bis, "Lic_sc_elib_d"));

    // 5, 6. The issuing school, as the form's list shows the stored name.
    QString issuing = text(lic, "sc_elib");
    const QStringList items = options.issuingSchools.isEmpty() ? defaultIssuingSchools(dm) : options.issuingSchools;
    if (!items.contains(issuing)) issuing.clear();
    printing::School elib = school(dm, issuing);
    elib.name = issuing;
    both(m, QStringLiteral("sc_elib"),
         printing::schoolTextOwnKinds(elib, printing::Settings(&dm.t_diverse, &dm.t_diversebis)));

    // 7. The graduated school's fiscal code, right-aligned in ten boxes.
    const QString graduated = text(lic, "sc abs");
    bool found = false;
    const printing::School abs = school(dm, graduated, &found);
    const QString code = abs.fiscalCode;
    const QString ro = flag(d, "ro") ? QStringLiteral("RO") : QString();
    m.text(QStringLiteral("ros"), ro);
    m.text(QStringLiteral("rod"), ro);
    for (int k = 1; k <= 10; ++k) {
        const int pos = int(code.size()) - 10 + k;  // from 1
        const QString c = pos >= 1 ? QString(code[pos - 1]) : QString();
        m.text(QStringLiteral("s%1s").arg(k), c);
        m.text(QStringLiteral("s%1d").arg(k), c);
    }

    // 8. Sizes of the locality and the county.
    m.font_size(QStringLiteral("loc1_s"), number(bis, "lic loc s"));
    m.font_size(QStringLiteral("loc1_d"), number(d, "lic loc d"));
    m.font_size(QStringLiteral("jud1_s"), number(d, "Lic jud s"));
    m.font_size(QStringLiteral("jud1_d"), number(bis, "Lic jud d"));

    // 9. The graduated school, its locality and county.
    both(m, QStringLiteral("sc_abs"), found ? abs.name : QString());
    both(m, QStringLiteral("loc1"), found ? abs.locality : QString());
    both(m, QStringLiteral("jud1"), found ? abs.county : QString());

    // 10. Track, profile and specialisation of the class.
    both(m, QStringLiteral("filiera"), text(clasa, "Filiera"));
    both(m, QStringLiteral("profil"), text(clasa, "Profil"));
    both(m, QStringLiteral("spec"), text(clasa, "Specializare"));
    m.font_size(QStringLiteral("filiera_s"), number(d, "L fil s"));
    m.font_size(QStringLiteral("filiera_d"), number(d, "L fil d"));
    m.font_size(QStringLiteral("profil_s"), number(d, "L pr s"));
    m.font_size(QStringLiteral("profil_d"), number(d, "L pr d"));
    m.font_size(QStringLiteral("spec_s"), number(d, "L sp s"));
    m.font_size(QStringLiteral("spec_d"), number(d, "L sp d"));

    // 11. The CNP, one character per box.
    const QString cnp = text(elev, "Cnp");
    for (int k = 1; k <= 13; ++k) {
        const QString c = k <= cnp.size() ? QString(cnp[k - 1]) : QString();
        m.text(QStringLiteral("c%1s").arg(k), c);
        m.text(QStringLiteral("c%1d").arg(k), c);
    }

    // 12. Director and secretary of the issuing school.
    both(m, QStringLiteral("dir"), elib.director);
    m.font_size(QStringLiteral("dir_s"), number(bis, "lic_dir_s"));
    m.font_size(QStringLiteral("dir_d"), number(bis, "lic_dir_d"));
    both(m, QStringLiteral("secr"), elib.secretary);

    // 13. Registration number and issue date.
    both(m, QStringLiteral("nr"), text(lic, "nr inreg"));
    both(m, QStringLiteral("an2"), text(lic, "An elib").mid(2, 2));
    both(m, QStringLiteral("luna"), text(lic, "Luna elib"));
    both(m, QStringLiteral("zi"), text(lic, "Zi elib"));
    if (!flag(lic, "data"))
        for (const char* n : {"an2_s", "an2_d", "luna_s", "luna_d", "zi_s", "zi_d"}) m.print_nu(QLatin1String(n));
}

report::PreparedReport licTemplatePages(model::Tdm& dm, const LicTemplateOptions& options, QStringList* failures)
{
    report::PreparedReport pages;
    const bool whole = options.cine == QLatin1String("2");
    if (!whole && options.cine != QLatin1String("1")) return pages;
    const QString root =
        options.installationRoot.isEmpty() ? model::defaultInstallationRoot() : options.installationRoot;
    // Read once and checked before any page; every student starts from a
    // fresh copy, so nothing one fill sets carries over to the next.
    const report::Layout loaded = printing::loadInstalledTemplate(root, kLicTemplate);

    auto onePage = [&] {
        try {
            report::Layout tpl = loaded;
            licFrontFR(tpl, dm, options);
            report::prepareAppend(pages, tpl);
        } catch (const data::DataError& e) {
            if (!failures) throw;
            *failures << text(dm.t_elevi, "Nume elev") + QStringLiteral(": ") + e.message();
        }
    };
    if (!whole) {
        onePage();
        return pages;
    }
    ui::walkWithProgress(dm.t_elevi, printing::wholeClassLabels(), onePage);
    return pages;
}

void licTemplatePreview(model::Tdm& dm, const LicTemplateOptions& options, QWidget* parent,
                        const std::function<void(const report::PreparedReport&)>& show)
{
    if (options.cine != QLatin1String("1") && options.cine != QLatin1String("2")) return;
    report::PreparedReport pages;
    QStringList failures;
    try {
        pages = licTemplatePages(dm, options, &failures);
    } catch (const report::ReportError& e) {
        // Only the template's reading throws this far; a page that fails is
        // among the failures.
        ui::MsgBox::warning(parent, kLoadCaption, e.message());
        return;
    } catch (const data::DataError& e) {
        ui::MsgBox::warning(parent, kPreviewCaption, e.message());
        return;
    }
    if (!failures.isEmpty()) ui::MsgBox::warning(parent, kPreviewCaption, failures.join(QLatin1Char('\n')));
    if (pages.empty()) {
        if (failures.isEmpty()) ui::MsgBox::information(parent, QString(), QStringLiteral("Lista nu are niciun elev."));
        return;
    }
    try {
        if (show) {
            show(pages);
        } else {
            const QString root =
                options.installationRoot.isEmpty() ? model::defaultInstallationRoot() : options.installationRoot;
            report::showPreview(pages, printing::blankPicturesFolder(root),
                                QStringLiteral("Diplomă de absolvire a liceului"), parent,
                                [parent](const QString& t) { ui::MsgBox::warning(parent, kPreviewCaption, t); },
                                QStringLiteral("LIC_.pdf"));
        }
    } catch (const data::DataError& e) {
        ui::MsgBox::warning(parent, kPreviewCaption, e.message());
    }
}

}  // namespace vel::highschool
