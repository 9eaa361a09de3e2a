/*
 * Turns a list request into a filled layout and then into pages that are previewed or printed.
 * Both commands go through run, which picks one of the two builders by "unde"; both builders go
 * through build, which looks up the family's rule, writes the fixed texts, binds the counters and
 * opens q_bord. The pages are prepared from the open query, so it may be closed only after that
 * step. Two guard objects in run close the query and give the scale back on every way out.
 */
#include "deliverylists/borderou.h"

#include <QApplication>
#include <cmath>
#include <memory>

#include "datamodel/M_dm.h"
#include "deliverylists/R_borderou.h"
#include "deliverylists/R_borderou1.h"
#include "deliverylists/family_rules.h"
#include "platform/report/errors.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/report/rows.h"
#include "platform/ui/msgbox.h"
#include "printing/blanks.h"
#include "printing/fill.h"

namespace vel::deliverylists {

namespace {

using printing::fields::flag;
using printing::fields::text;

// The names the layouts give the cursors they read.
const QString kList = QStringLiteral("q_bord");
const QString kSettings = QStringLiteral("t_diverse");
const QString kDocumentSettings = QStringLiteral("t_diversebis");

constexpr int kDesignRow = 20;  // the layouts' own row, 5.29 mm

// The design is taken by value and moved into the result, so the caller's layout object is used
// up. The rule is looked up before anything is opened, so an unknown code leaves the tables and
// q_bord as they were.
printing::FillResult build(report::Layout design, model::Tdm& dm, const ListRequest& r)
{
    const FamilyRule* rule = familyRule(r.code, r.level);
    if (!rule)
        throw report::ReportError(QStringLiteral("Documentul „%1” nu are borderou.").arg(r.code));
    for (data::Table* t : {&dm.t_diverse, &dm.t_diversebis})
        if (!t->active()) t->open();
    data::DataSet &d = dm.t_diverse, &b = dm.t_diversebis;

    printing::FillResult out;
    out.layout = std::make_unique<report::Layout>(std::move(design));
    report::Layout& l = *out.layout;
    auto set = [&](const char* item, const QString& t) { l.at(QString::fromLatin1(item)).text = t; };

    // Header, signatures, the inspectorate's official.
    const bool chief = flag(d, "secr");
    set("QRLabel1", text(d, "minister"));
    set("QRLabel2", r.ourSchool);
    set("QRLabel13", chief ? QStringLiteral("Secretar-şef,") : QStringLiteral("Secretar,"));
    // With nume_borderou off, both names are set to an empty text rather than skipped, so that
    // nothing the layout holds there is left standing.
    const bool names = flag(b, "nume_borderou");
    set("nume_director", names ? text(d, "director") : QString());
    set("nume_secretar", names ? (chief ? text(b, "secretar_sef") : text(d, "secretar")) : QString());
    const bool bucharest = printing::isBucharest(text(d, "loc scoala"));
    set("responsabil", bucharest ? QStringLiteral("Responsabil IŞMB:") : QStringLiteral("Responsabil IŞJ:"));

    // The family: its title, its number and date, its counters, its sentence.
    const QString kind = rule->classKindFilter ? text(dm.t_clase, "tipap") : QString();
    set("continut", rule->titleFor(kind));
    set("act", rule->stampNounFor(kind));
    // The names bound here must be those registered with the bindings at the end. The family "tu",
    // for instance, has its number in the document settings, as gimnr.
    const QString numbers = rule->numberRecord == Record::Settings ? kSettings : kDocumentSettings;
    using report::bindField;
    bindField(l, QStringLiteral("QRDBText3"), numbers, rule->numberField);
    bindField(l, QStringLiteral("QRDBText4"), numbers, rule->dateField);
    // The suffix completes the column name: for "tu" it is "gim", which gives nr_acte_gim,
    // data_timbru_gim and responsabil_gim.
    bindField(l, QStringLiteral("QRDBText11"), kDocumentSettings, QStringLiteral("nr_acte_") + rule->counterSuffix);
    bindField(l, QStringLiteral("QRDBText12"), kDocumentSettings, QStringLiteral("data_timbru_") + rule->counterSuffix);
    bindField(l, QStringLiteral("QRDBText13"), kDocumentSettings, QStringLiteral("responsabil_") + rule->counterSuffix);
    set("sum", handOverSentence(bucharest, rule->nounPhrase, readCounters(b, *rule)));

    // A session given by the entry form wins over the one stored in the document settings. The
    // class kind stays empty for families that don't filter by it.
    ListFilter filter;
    if (rule->hasSession())
        filter.session = r.form.session ? *r.form.session : text(b, rule->sessionField().toUtf8().constData());
    filter.year = r.form.year;
    filter.appeal = r.form.appeal;
    filter.classKind = kind;
    openListQuery(dm.q_bord, dm.datele2000, *rule, filter);
    if (rule->hasSession()) {
        // A list that seems empty or short because its session leaves out
        // the family's other rows says so before it is shown.
        ListFilter every = filter;
        // Only the session condition is lifted, so the difference between the two counts is what
        // the session leaves out: 15 rows in all with 12 listed gives 3.
        every.anySession = true;
        data::Query all(QStringLiteral("q_bord_sesiuni"));
        openListQuery(all, dm.datele2000, *rule, every);
        const int listed = dm.q_bord.recordCount();
        const QString note = sessionNote(filter.session, listed, all.recordCount() - listed);
        all.close();
        if (!note.isEmpty()) ui::MsgBox::information(nullptr, QStringLiteral("Borderou"), note);
    }

    // A refused text doesn't stop the list: the message is shown, 20 goes back to the box if the
    // form gave a setter, and the filling goes on.
    if (rule->level5 && r.form.rowHeight) {
        std::optional<int> pixels = rowHeightPixels(*r.form.rowHeight);
        if (!pixels) {
            ui::MsgBox::message(kRowHeightMessage);
            if (r.form.setRowHeight) r.form.setRowHeight(QString::number(kDesignRow));
            pixels = kDesignRow;
        }
        if (report::Band* row = l.band(QStringLiteral("QRBand2"))) report::setRowHeightPixels(*row, *pixels);
    }
    // The bindings are given the addresses of data sets that belong to dm, so the result must be
    // used while dm lives.
    out.bindings.add(kList, &dm.q_bord).add(kSettings, &d).add(kDocumentSettings, &b);
    return out;
}

// procent_scalare at 100 while the list prints, its value given back
// however the print ends.
class PrintScale {
public:
    // A null pointer is allowed and makes both the change and the return do nothing.
    explicit PrintScale(int* scale) : scale_(scale), kept_(scale ? *scale : 0)
    {
        if (scale_) *scale_ = 100;
    }
    ~PrintScale()
    {
        if (scale_) *scale_ = kept_;
    }
    // A copy would write the kept value back a second time, perhaps while the print still runs.
    PrintScale(const PrintScale&) = delete;
    PrintScale& operator=(const PrintScale&) = delete;

private:
    int* scale_;
    int kept_;
};

// The modal preview, filling the screen.
void showList(const report::PreparedReport& pages, const QString& failed)
{
    // A hook that is set receives the pages instead of the dialog, and no window is opened here.
    if (report::previewHook) {
        report::previewHook(pages);
        return;
    }
    report::PreviewDialog dlg(pages, printing::blankPicturesFolder(), QApplication::activeWindow());
    dlg.setTitle(QStringLiteral("Borderou"));
    dlg.setErrorHandler([failed](const QString& t) { ui::MsgBox::warning(nullptr, failed, t); });
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    dlg.exec();
}

// q_bord closed when the command ends, however it ends.
class ClosesList {
public:
    explicit ClosesList(data::Query& q) : q_(q) {}
    ~ClosesList()
    {
        // A destructor is noexcept by default, so an exception leaving this one would end the
        // program.
        try {
            q_.close();
        } catch (...) {
            // Closing must not hide the error that ended the command.
        }
    }
    ClosesList(const ClosesList&) = delete;
    ClosesList& operator=(const ClosesList&) = delete;

private:
    data::Query& q_;
};

enum class Mode { Preview, Print };

// Both guards stand outside the try block, so they act only after a failure message has been
// answered. They end in reverse order: the query closes first, then the scale returns.
void run(model::Tdm& dm, const ListRequest& r, Mode mode, int* uiScale, const printing::Output& output)
{
    const QString failed = mode == Mode::Print ? QStringLiteral("Operatie esuata: Tiparire raport.")
                                               : QStringLiteral("Operatie esuata: Previzualizare raport.");
    std::optional<PrintScale> scale;
    if (mode == Mode::Print) scale.emplace(uiScale);
    ClosesList closes(dm.q_bord);
    try {
        if (!dm.t_diversebis.active()) dm.t_diversebis.open();
        const QString where = text(dm.t_diversebis, "unde");
        printing::FillResult filled;
        if (where == QLatin1String("1")) filled = CreareBorderou(dm, r);
        else if (where == QLatin1String("2")) filled = CreareBorderou1(dm, r);
        else return;
        report::PreparedReport pages = report::prepare(*filled.layout, filled.bindings);
        // The list holds the family's documents of every class.
        pages.name = QStringLiteral("Borderou ") + r.code.toUpper();
        if (mode == Mode::Print) {
            if (output.print) output.print(pages);
            else report::printOnDefaultPrinter(pages, QStringLiteral("Borderou"));
        } else if (output.preview) {
            output.preview(pages);
        } else {
            showList(pages, failed);
        }
    } catch (const data::DataError& e) {
        ui::MsgBox::warning(nullptr, failed, e.message());
    }
}

}  // namespace

std::optional<int> rowHeightPixels(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 10 || v > 30) return std::nullopt;
    return int(std::floor(v));
}

printing::FillResult CreareBorderou(model::Tdm& dm, const ListRequest& request)
{
    return build(Tborderou(), dm, request);
}

printing::FillResult CreareBorderou1(model::Tdm& dm, const ListRequest& request)
{
    return build(Tborderou1(), dm, request);
}

void BorderouPreviewClick(model::Tdm& dm, const ListRequest& request, const printing::Output& output)
{
    // No scale is passed, since run changes it only when printing.
    run(dm, request, Mode::Preview, nullptr, output);
}

void BorderouPrintClick(model::Tdm& dm, const ListRequest& request, int* uiScale, const printing::Output& output)
{
    run(dm, request, Mode::Print, uiScale, output);
}

}  // namespace vel::deliverylists
