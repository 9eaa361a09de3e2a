/*
 * Fills and previews one student's aptitude record. The button handler looks up the commission's
 * names, finds or creates the form's AptitudeRecord and runs its preview, which loads the template
 * into the design it holds, fills a copy and prepares the pages. The design is the only state kept
 * between previews; the student's data is read from the data module's current rows each time, so
 * those rows must already stand on the wanted student.
 */
#include "fisa_apt.h"

#include <QFile>

#include "F_tu.h"
#include "datamodel/M_dm.h"
#include "datamodel/templates.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "platform/report/preview.h"
#include "platform/report/xmltemplate.h"
#include "platform/ui/msgbox.h"
#include "printing/blanks.h"
#include "printing/fill.h"
#include "printing/template_memos.h"
#include "printing/text_helpers.h"

namespace vel::admission {

namespace {

using printing::Mark;
using printing::TemplateMemos;

const char* const kMonths[] = {"IANUARIE", "FEBRUARIE", "MARTIE",     "APRILIE",   "MAI",       "IUNIE",
                               "IULIE",    "AUGUST",    "SEPTEMBRIE", "OCTOMBRIE", "NOIEMBRIE", "DECEMBRIE"};

const char* const kAverages[] = {"romana58", "materna58", "muzicala58", "vizuala58", "fizica58", "purtare58"};

using printing::fields::text;

// The design the program carries, as the component holds it before any file.
report::Layout shippedDesign()
{
    // Without the resource the design is a layout that has only its name, so construction still
    // succeeds and a later template load can replace it.
    QFile f(QStringLiteral(":/templates/") + kFisaAptTemplate);
    if (!f.open(QIODevice::ReadOnly)) return report::Layout(QStringLiteral("r_fisa_apt_FR"));
    return report::readLayoutXml(f.readAll(), kFisaAptTemplate);
}

}  // namespace

AptitudeContext aptitudeContext(model::Tdm& dm)
{
    AptitudeContext c;
    data::Table& e1 = dm.t_elevi1;
    data::Table& com = dm.t_comisii;
    // Both names stay empty when the admission row is absent or the commissions table is closed.
    if (!e1.active() || e1.isEmpty() || !com.active()) return c;
    const QVariant cod = e1.fieldByName(QStringLiteral("cod_comisie")).value();
    // The form keeps the commissions on the student's own; so does this.
    if (!cod.isValid() || cod.isNull() || !com.locate(QStringLiteral("Cod"), cod)) return c;
    // These reads depend on locate having moved the commissions table to the student's row; the
    // table is left there.
    c.president = text(com, "Presedinte");
    c.secretary = text(com, "Secretar");
    return c;
}

// Cuts by position, so day and month need two digits each: "05.03.2008" gives "05", "03" and
// "2008", and comes out as "5 MARTIE 2008".
QString birthDateInWords(const QString& date)
{
    const QString year = date.mid(6, 4);
    QString month = date.mid(3, 2);
    bool isMonth = false;
    const int m = month.toInt(&isMonth);
    // The range test guards the array index: "03" reads kMonths[2], while "13" fails the test and
    // stays as typed.
    if (isMonth && month.size() == 2 && m >= 1 && m <= 12) month = QLatin1String(kMonths[m - 1]);
    const QString dd = date.left(2);
    bool isDay = false;
    const int day = dd.toInt(&isDay);
    // An empty date also ends here, since an empty day does not convert to a number.
    if (!isDay)
        throw report::ReportError(
            QStringLiteral("Data naşterii „%1” nu începe cu ziua în cifre (ZZ.LL.AAAA).").arg(date));
    // "05" prints as 5.
    const QString d = day < 10 ? dd.mid(1, 1) : dd;
    return d + QLatin1Char(' ') + month + QLatin1Char(' ') + year;
}

// The order of the memos matters when the birth date throws: the result and the CNP are already
// set, while the name, school, averages and commission are not reached.
void ActFisaApt_FR(report::Layout& tpl, model::Tdm& dm, const QString& ourSchool, const AptitudeContext& context)
{
    TemplateMemos m(tpl);
    data::Table& elev = dm.t_elevi;
    data::Table& e1 = dm.t_elevi1;
    // The table tests come first so that the field is read only from an open table with a row; a
    // student without an admission row gets RESPINS.
    const bool admitted = e1.active() && !e1.isEmpty() && e1.fieldByName(QStringLiteral("rezultat_admitere3")).asBoolean();
    m.text(QStringLiteral("calificativ"), admitted ? QStringLiteral("ADMIS") : QStringLiteral("RESPINS"));
    m.text(QStringLiteral("cnp"), text(elev, "cnp"));
    m.text(QStringLiteral("data_n"), birthDateInWords(text(elev, "Data nastere")));
    m.text(QStringLiteral("numele"), text(elev, "nume elev"));
    m.text(QStringLiteral("scoala_prov"), ourSchool);
    for (const char* avg : kAverages) {
        // Declared inside the loop so that an empty average becomes 0 instead of repeating the one
        // before it. The memo is written in either case.
        double v = 0;
        if (e1.active() && !e1.isEmpty()) {
            data::Field& f = e1.fieldByName(QLatin1String(avg));
            if (!f.isNull()) v = f.asFloat();
        }
        m.text(QLatin1String(avg), printing::NotaInLitere(Mark::fromDouble(v)));
    }
    m.text(QStringLiteral("pres"), context.president);
    m.text(QStringLiteral("secr"), context.secretary);
}

AptitudeRecord::AptitudeRecord(QObject* parent) : QObject(parent), design_(shippedDesign())
{
    // aptitudeRecordOf finds the component by this name; with a different one, each preview would
    // create another component and start again from the shipped design.
    setObjectName(QStringLiteral("frxReport2"));
}

// Each step has its own try block, so a warning does not stop the next step. A fill that breaks
// off halfway therefore still leads to a preview of the partly filled page.
void AptitudeRecord::preview(model::Tdm& dm, const QString& ourSchool, const AptitudeContext& context,
                             QWidget* parent, const std::function<void(const report::PreparedReport&)>& show,
                             const QString& installationRoot)
{
    const QString root = installationRoot.isEmpty() ? model::defaultInstallationRoot() : installationRoot;
    // 1. The template, read anew at every preview.
    try {
        // The assignment takes place only once the load has returned, so a throw leaves design_
        // untouched.
        design_ = printing::loadInstalledTemplate(root, kFisaAptTemplate);
    } catch (const data::DataError& e) {
        ui::MsgBox::warning(parent, kFisaAptLoadFailed, e.message());
    }
    // 2. This student's page, on a copy of the design.
    report::Layout page = design_;
    try {
        ActFisaApt_FR(page, dm, ourSchool, context);
    } catch (const data::DataError& e) {
        ui::MsgBox::warning(parent, kFisaAptFillFailed, e.message());
    }
    // 3. Prepared afresh and shown.
    try {
        const report::PreparedReport pages = report::prepare(page);
        // The pages are local to this block: a show function gets a reference that ends with the
        // call and must copy what it wants to keep.
        if (show)
            show(pages);
        else
            report::showPreview(pages, printing::blankPicturesFolder(root), QStringLiteral("Fişă de aptitudini"),
                                parent,
                                [parent](const QString& t) { ui::MsgBox::warning(parent, kFisaAptPreviewFailed, t); },
                                QStringLiteral("Fisa_aptitudini.pdf"));
    } catch (const data::DataError& e) {
        ui::MsgBox::warning(parent, kFisaAptPreviewFailed, e.message());
    }
}

AptitudeRecord& aptitudeRecordOf(QObject* form)
{
    // Only direct children are searched, so a component of the same name deeper in the form is not
    // taken.
    if (auto* r = form->findChild<AptitudeRecord*>(QStringLiteral("frxReport2"), Qt::FindDirectChildrenOnly)) return *r;
    return *new AptitudeRecord(form);
}

void previewAptitudeRecord(Ttu& form, model::Tdm& dm, const QString& ourSchool, const QString& installationRoot)
{
    std::function<void(const report::PreparedReport&)> show;
    // When no hook is set, show stays empty and preview opens the window. The lambda refers to the
    // form, which is enough because preview calls it before returning and does not store it.
    if (form.previewHook) show = [&form](const report::PreparedReport& p) { form.previewHook(p, QStringLiteral("Fişă de aptitudini")); };
    aptitudeRecordOf(&form).preview(dm, ourSchool, aptitudeContext(dm), &form, show, installationRoot);
}

}  // namespace vel::admission
