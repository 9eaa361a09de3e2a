/*
 * Turns the current document code into a finished side of a blank and sends it to the preview or
 * the printer. PrintRegistry maps codes to shared entries, which the families must fill in through
 * setFill or setDirect before a command runs. The four commands all go through run(), which finds
 * the entry, calls its fill, prepares the pages, asks its questions and hands the pages to
 * output(). Cursor positions and the UI scale are restored by destructors, so early returns and
 * exceptions need no clean-up of their own.
 */
#include "dispatch.h"

#include "datamodel/families.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "printing/blanks.h"
#include "printing/fill.h"

namespace vel::printing {

using report::ReportError;

Output standardOutput(const Messages& messages)
{
    Output o;
    // The lambda outlives the messages reference, whose default argument is a temporary, so it
    // keeps its own copy of inform.
    o.preview = [inform = messages.inform](const report::PreparedReport& r) {
        report::showPreview(r, blankPicturesFolder(), {}, nullptr, inform);
    };
    o.print = [](const report::PreparedReport& r) { report::printOnDefaultPrinter(r, QStringLiteral("Velmora")); };
    return o;
}

const QList<DocumentRow>& PrintRegistry::table()
{
    // One row per family that has fills of its own; the families that print
    // as another (bac1 as bac, a1 as at, pl and sm as c5) join its row.
    static const QList<DocumentRow> rows = [] {
        QList<DocumentRow> r;
        QHash<QString, int> at;
        for (const model::DocumentFamily& f : model::documentFamilies()) {
            const QString owner = f.printCode();
            if (!at.contains(owner)) {
                // The size before the append is the index the new row is about to get.
                at.insert(owner, int(r.size()));
                // The words come from the family that owns the print code, even when one that
                // borrows the code is met first: with bac1 ahead of bac, the row still takes the
                // words of bac. The result is used unchecked, so each printCode() must name an
                // existing family.
                const model::DocumentFamily* o = model::documentFamily(owner);
                r.append({{}, o->frontWord, o->backWord, o->backRefusal});
            }
            r[at.value(owner)].codes << f.code;
        }
        return r;
    }();
    return rows;
}

// All codes of a row share one Entry, so a fill set through one code is found through the others.
// Entry::row indexes rows_, which is not changed after construction.
PrintRegistry::PrintRegistry() : rows_(table())
{
    for (int i = 0; i < rows_.size(); ++i) {
        auto e = std::make_shared<Entry>();
        e->row = i;
        for (const QString& c : rows_[i].codes) byCode_.insert(c, e);
    }
}

void PrintRegistry::setFill(const QString& code, Side side, FillRoutine fill)
{
    const auto e = byCode_.value(code);
    if (!e || e->direct) throw ReportError(QStringLiteral("Codul de document „%1” nu este în tabela de tipărire.").arg(code));
    if (side == Side::Back && !rows_[e->row].backRefusal.isEmpty())
        throw ReportError(QStringLiteral("Documentul „%1” nu se tipăreşte pe verso.").arg(code));
    (side == Side::Front ? e->front : e->back) = std::move(fill);
}

// A direct entry keeps row at -1, so row() gives null for its code. Setting the same direct code
// again replaces its fill, while a code from the table is refused.
void PrintRegistry::setDirect(const QString& code, FillRoutine fill)
{
    auto e = byCode_.value(code);
    if (e && !e->direct) throw ReportError(QStringLiteral("Codul „%1” are deja un document.").arg(code));
    if (!e) {
        e = std::make_shared<Entry>();
        e->direct = true;
        byCode_.insert(code, e);
    }
    e->front = std::move(fill);
}

const DocumentRow* PrintRegistry::row(const QString& code) const
{
    const auto e = byCode_.value(code);
    // The pointer leads into rows_ and is good only as long as this registry lives.
    return e && e->row >= 0 ? &rows_[e->row] : nullptr;
}

FillRoutine PrintRegistry::fill(const QString& code, Side side) const
{
    const auto e = byCode_.value(code);
    // An unknown code and a side without a routine look the same to the caller: an empty function.
    if (!e) return {};
    return side == Side::Front ? e->front : e->back;
}

bool PrintRegistry::isDirect(const QString& code) const
{
    const auto e = byCode_.value(code);
    return e && e->direct;
}

PrintRegistry& printRegistry()
{
    // Built at the first call, so a registration made during static initialisation finds it ready.
    static PrintRegistry r;
    return r;
}

QString savedName(const QString& code, Side side, const QString& studentName)
{
    QString name = code.toUpper() + (side == Side::Front ? QStringLiteral(" faţă") : QStringLiteral(" verso"));
    if (!studentName.trimmed().isEmpty()) name += QStringLiteral(" - ") + studentName.trimmed();
    return name;
}

QString printConfirmation(const QString& word, Side side, const QString& studentName)
{
    // The two-argument arg() replaces both places in one pass, and the name is joined on
    // afterwards, so a percent sign in either text stays as typed.
    return QStringLiteral("Se tipareste %1 %2 pentru:\n\n")
               .arg(word, side == Side::Front ? QStringLiteral("FATA") : QStringLiteral("VERSO")) +
           studentName + QStringLiteral("\n\nContinuati?");
}

namespace {

// The user's selection, put back whatever happens: classes first, since the
// students follow the current class.
class Positions {
public:
    Positions(data::DataSet* students, data::DataSet* classes) : students_(students), classes_(classes)
    {
        if (students_ && students_->active()) studentMark_ = students_->bookmark();
        if (classes_ && classes_->active()) classMark_ = classes_->bookmark();
    }
    ~Positions()
    {
        restore(classes_, classMark_);
        restore(students_, studentMark_);
    }
    Positions(const Positions&) = delete;
    Positions& operator=(const Positions&) = delete;

private:
    // Runs from a destructor, possibly while another exception unwinds, where an escaping one
    // would end the program.
    static void restore(data::DataSet* ds, const data::Bookmark& b) noexcept
    {
        try {
            // The fill may have closed the dataset or changed its rows since the bookmark was
            // taken, so both are checked again.
            if (ds && ds->active() && b.valid() && ds->bookmarkValid(b)) ds->gotoBookmark(b);
        } catch (...) {
            // Putting the selection back must not hide the error that ended the command.
        }
    }
    data::DataSet* students_;
    data::DataSet* classes_;
    data::Bookmark studentMark_, classMark_;
};

// procent_scalare at 100 for the run, its earlier value afterwards.
class ScaleHold {
public:
    // A null scale makes the hold do nothing.
    explicit ScaleHold(int* scale) : scale_(scale)
    {
        if (scale_) {
            saved_ = *scale_;
            *scale_ = 100;
        }
    }
    ~ScaleHold()
    {
        if (scale_) *scale_ = saved_;
    }
    ScaleHold(const ScaleHold&) = delete;
    ScaleHold& operator=(const ScaleHold&) = delete;

private:
    int* scale_;
    int saved_ = 100;
};

enum class Mode { Preview, Print };

QString noLayoutText() { return QStringLiteral("Macheta documentului nu a putut fi creată."); }

// Without a confirm box there is no answer to go by, so this throws instead of taking silence for
// a yes. A missing inform box below is merely skipped.
bool confirm(const PrintContext& ctx, const QString& text)
{
    if (!ctx.messages.confirm) throw ReportError(QStringLiteral("Confirmarea tipăririi nu poate fi cerută."));
    return ctx.messages.confirm(QString(), text);
}

void inform(const PrintContext& ctx, const QString& text)
{
    if (ctx.messages.inform) ctx.messages.inform(text);
}

// Each output falls back on its own: a context that sets only print still previews in the standard
// window.
void output(const PrintContext& ctx, Mode mode, const report::PreparedReport& pages)
{
    auto use = mode == Mode::Print ? ctx.output.print : ctx.output.preview;
    if (!use) {
        const Output standard = standardOutput(ctx.messages);
        use = mode == Mode::Print ? standard.print : standard.preview;
    }
    use(pages);
}

void run(const PrintRegistry& registry, const PrintContext& ctx, Side side, Mode mode)
{
    // The scale is held by the prints (front and back) only.
    std::optional<ScaleHold> hold;
    if (mode == Mode::Print) hold.emplace(ctx.uiScale);
    // Declared after hold, so it is destroyed first: the cursors go back while the scale is still
    // 100.
    Positions keep(ctx.students, ctx.classes);

    const QString code = ctx.documentCode ? ctx.documentCode() : QString();
    // Direct sheets leave before any question is asked. Here a missing fill or layout ends the
    // command quietly, where a table document throws.
    if (registry.isDirect(code)) {
        if (side != Side::Front) return;
        const FillRoutine fill = registry.fill(code, side);
        if (!fill) return;
        FillResult r = fill();
        if (!r.layout) return;
        output(ctx, mode, report::prepare(*r.layout, r.bindings));
        return;
    }
    const DocumentRow* row = registry.row(code);
    if (!row) return;  // a section code or none: nothing to print
    if (side == Side::Back && !row->backRefusal.isEmpty()) {
        inform(ctx, row->backRefusal);
        return;
    }
    // Every side a document offers has its fill; one missing is a fault of
    // the program, told in the exception box like a layout that fails.
    const FillRoutine fill = registry.fill(code, side);
    if (!fill) throw ReportError(noLayoutText());
    // The student the command was given, whatever the fill reads on the way.
    const QString name = ctx.students && ctx.students->active() && !ctx.students->isEmpty()
                             ? ctx.students->fieldByName(QStringLiteral("Nume elev")).asString()
                             : QString();
    // The fill may move the students cursor, which is why the name was read before this call.
    FillResult r = fill();
    if (!r.layout) throw ReportError(noLayoutText());
    // What is missing and what would be cut short are told before a numbered
    // blank is spent.
    // The pages asked about are the pages printed.
    report::PreparedReport pages = report::prepare(*r.layout, r.bindings);
    pages.name = savedName(code, side, name);
    // The question is empty when nothing is missing and nothing is cut. Preview then asks nothing,
    // while Print still asks its own confirmation below.
    const QString question = beforePrintQuestion(r.missing, report::lostTexts(pages));
    if (!question.isEmpty() && !confirm(ctx, question)) return;
    if (mode == Mode::Print) {
        const QString word = side == Side::Front ? row->frontWord : row->backWord;
        if (!confirm(ctx, printConfirmation(word, side, name))) return;
    }
    output(ctx, mode, pages);
}

}  // namespace

void previewFront(const PrintRegistry& registry, const PrintContext& ctx)
{
    run(registry, ctx, Side::Front, Mode::Preview);
}
void printFront(const PrintRegistry& registry, const PrintContext& ctx)
{
    run(registry, ctx, Side::Front, Mode::Print);
}
void previewBack(const PrintRegistry& registry, const PrintContext& ctx)
{
    run(registry, ctx, Side::Back, Mode::Preview);
}
void printBack(const PrintRegistry& registry, const PrintContext& ctx)
{
    run(registry, ctx, Side::Back, Mode::Print);
}

}  // namespace vel::printing
