/*
 * Runs the level-5 certificate form on top of the shared entry form. The constructor fills the
 * test and month lists, attaches the handlers that run when a field is left, builds the receipt
 * and supplement parts, then sets the first state of the controls. Leaving a mark turns an empty
 * one into 0, and calcul_media reads the three marks of the current row of t_form and writes the
 * average back, only while that row is being edited. The row height of the delivery list lives as
 * text in its edit box and is parsed each time it is needed.
 */
#include "documents/level5/F_spl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "formbase/document_import.h"
#include "formbase/form_helpers.h"
#include "formbase/row_controls.h"
#include "documents/level5/F_excel_spl.h"
#include "documents/level5/spl_parts.h"
#include "documents/qualification/qualification_form.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/msgbox.h"
#include "printing/text_helpers.h"

namespace vel::level5 {

namespace {

// The form built last, for openSpl. A QPointer turns null by itself when the object is destroyed.
QPointer<Tspl> gForm;

// Kept as text because it goes back into the edit box. It must parse and lie between 10 and 30, or
// Edit2Exit would put back a value that it refuses itself.
const QString kDefaultRowHeight = QStringLiteral("20");

// Each entry joins a combo box, the field that holds the code of its school and the message for a
// school not selected.
const QList<forms::SchoolCodeList>& schoolLists()
{
    static const QList<forms::SchoolCodeList> l = {
        {QStringLiteral("ComboBox1"), QStringLiteral("cod scoala absolvita"),
         QStringLiteral("Scoala absolvita nu este selectata")},
        {QStringLiteral("ComboBox2"), QStringLiteral("cod scoala examen"), QStringLiteral("Scoala examen nu este selectata")},
        {QStringLiteral("ComboBox3"), QStringLiteral("cod scoala elib"),
         QStringLiteral("Scoala care elibereaza diploma nu este selectata")},
    };
    return l;
}

// The row height as typed: a comma or a point before the decimals.
std::optional<double> rowHeightOf(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)\\s*$"));
    if (!re.match(text).hasMatch()) return std::nullopt;
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

forms::DocumentImport examImport()
{
    using forms::ImportCell;
    forms::DocumentImport spec{QStringLiteral("form"), QStringLiteral("Sort2"), QStringLiteral("c5"), 0, {}};
    // Every student listed by the form, whichever of its three codes he has;
    // the other families' rows of "form" are never written.
    spec.membershipCodes = {QStringLiteral("c5"), QStringLiteral("pl"), QStringLiteral("sm")};
    struct C {
        int column;
        const char* field;
        ImportCell kind;
    };
    // Columns count from 0, where the CNP stands, so 1 is column B of the sheet and 8 is column I.
    // The letters told to the user in importInstructions must change together with these numbers.
    const C columns[] = {{1, "nume proba1", ImportCell::Text}, {2, "nota proba1", ImportCell::Mark},
                         {3, "nume proba2", ImportCell::Text}, {4, "nota proba2", ImportCell::Mark},
                         {5, "nume proba3", ImportCell::Text}, {6, "nota proba3", ImportCell::Mark},
                         {7, "media cal", ImportCell::Text},   {8, "media", ImportCell::Mark}};
    for (const C& c : columns) spec.columns << forms::ImportColumn{c.column, QString::fromLatin1(c.field), c.kind};
    return spec;
}

QString importInstructions()
{
    return QStringLiteral(
        "Pentru a putea importa datele de examen parcurgeţi următoarele etape:\n\n"
        "1. Creaţi o tabelă Excel cu următoarele coloane:\n"
        "   - CNP (coloana A)\n"
        "   - NUME PROBA 1 (coloana B)\n"
        "   - NOTA PROBA 1 (coloana C)\n"
        "   - NUME PROBA 2 (coloana D)\n"
        "   - NOTA PROBA 2 (coloana E)\n"
        "   - NUME PROBA 3 (coloana F)\n"
        "   - NOTA PROBA 3 (coloana G)\n"
        "   - CALIFICATIV FINAL (coloana H)\n"
        "   - MEDIA FINALĂ (coloana I)\n\n"
        "2. Completaţi tabelul cu datele de examen.\n\n"
        "Dacă aţi parcurs etapele de mai sus apăsaţi OK, altfel apăsaţi Renunţă");
}

// A field that does not exist and a null one both give no value, which the average then counts as
// 0.
std::optional<double> markOfField(data::DataSet& row, const char* name)
{
    const data::Field* f = row.findField(QString::fromLatin1(name));
    if (!f || f->isNull()) return std::nullopt;
    return f->asFloat();
}

}  // namespace

// Works in whole hundredths, so no binary fraction can shift the cut. Marks 9.50, 8.75 and 10 give
// 950 + 875 + 1000 = 2825, and 2825 / 3 = 941, that is 9.41. A missing mark still counts in the
// division: 9 and 9 alone give 1800 / 3 = 600, or 6.00. Integer division cuts towards zero, so a
// negative sum needs its own branch to go downwards: -4 gives -((4 + 2) / 3) = -2.
qint64 splAverageHundredths(std::optional<double> m1, std::optional<double> m2, std::optional<double> m3)
{
    qint64 sum = 0;
    for (const std::optional<double>& m : {m1, m2, m3}) sum += printing::Mark::fromDouble(m.value_or(0)).hundredths();
    // The sum of the three always over three, cut downwards.
    return sum >= 0 ? sum / 3 : -((-sum + 2) / 3);
}

Tspl::Tspl(model::Tdm& dm, Host host, QWidget* parent) : EntryForm(dm, splSpec(), std::move(host), parent)
{
    gForm = this;
    addMethod(QStringLiteral("ActForm1"), [this] { ActForm1(); });
    addMethod(QStringLiteral("ComboScoliForm1"), [this] { ComboScoliForm1(); });

    // The lists read once: the tests of "probe", the months of "ses".
    const QStringList tests = forms::readColumn(this->dm().t_probe, QStringLiteral("Nume proba")),
                      months = forms::readColumn(this->dm().t_ses, QStringLiteral("luna"));
    // A control that the form does not have is skipped; the other boxes still get their list.
    for (const char* name : {"DBComboBox3", "DBComboBox2", "DBComboBox8"})
        if (auto* c = control<ui::DBComboBox>(QString::fromLatin1(name))) c->setItems(tests);
    for (const char* name : {"DBComboBox12", "sesiune_borderou"})
        if (auto* c = control<ui::DBComboBox>(QString::fromLatin1(name))) c->setItems(months);

    // Leaving a mark: an empty one is 0, and the average follows.
    auto* hooks = new forms::ExitHooks(this);
    // The control numbers run against the marks: DBEdit85 is the first test and DBEdit83 the
    // third.
    const char* marks[][2] = {{"DBEdit85", "nota proba1"}, {"DBEdit84", "nota proba2"}, {"DBEdit83", "nota proba3"}};
    for (const auto& [name, mark] : marks)
        if (QWidget* e = control(QString::fromLatin1(name)))
            hooks->add(e, [this, field = QString::fromLatin1(mark)] {
                data::DataSet& row = this->dm().t_form;
                // Passing through the marks of a row that is not being edited must change nothing
                // in it.
                if (!row.active() || !row.editing()) return;
                data::Field& m = row.fieldByName(field);
                // The stored mark becomes the same 0 that the average would count for it.
                if (m.isNull()) m.setAsFloat(0);
                calcul_media();
            });
    if (auto* rowHeight = control<QLineEdit>(QStringLiteral("Edit2"))) {
        rowHeight->setText(kDefaultRowHeight);
        // textEdited comes only from the user's typing, not from setText, so the default put back
        // by Edit2Change does not call the handler again.
        connect(rowHeight, &QLineEdit::textEdited, this, [this] { Edit2Change(); });
        hooks->add(rowHeight, [this] { Edit2Exit(); });
    }
    // Entering "Examen" sets the points of test 3 by the results model.
    connect(pages(), &QTabWidget::currentChanged, this, [this](int i) {
        // Qt passes -1 when no page is current, which the first test drops.
        if (i >= 0 && i == pages()->pageIndex(QStringLiteral("Examen"))) DBRadioGroup3Change();
    });
    buildReceiptGrid(*this);
    buildSupplementTabs(*this);
    // The handlers above answer later events only, so the row already current when the form opens
    // is shown by these direct calls.
    ComboScoliForm1();
    ActForm1();
    DBRadioGroup3Change();
}

Tspl::~Tspl()
{
    // A newer form may have taken the pointer already; closing the older one must not clear it.
    if (gForm == this) gForm = nullptr;
}

// A released form counts as not open even while its object still exists, so callers must expect
// null.
Tspl* openSpl() { return gForm && !gForm->isReleased() ? gForm.data() : nullptr; }

void Tspl::ComboScoliForm1() { forms::showRowSchools(*this, schoolLists(), true); }

void Tspl::ActForm1() { qualification::showRow(*this); }

// Writes the average into the row without posting it; saving is left to the caller or the user.
void Tspl::calcul_media()
{
    data::DataSet& row = dm().t_form;
    if (!row.active() || !row.editing()) return;
    const qint64 h =
        splAverageHundredths(markOfField(row, "nota proba1"), markOfField(row, "nota proba2"), markOfField(row, "nota proba3"));
    row.fieldByName(QStringLiteral("media")).setAsFloat(double(h) / 100.0);
}

void Tspl::Button67Click()
{
    // The average reads the row's own marks alone.
    data::DataSet& row = dm().t_form;
    walkRowsOf(row, [&] {
        // calcul_media does nothing on a row that is not in edit, so edit must come first and post
        // after it. An average typed or imported earlier is overwritten, and a row with no marks
        // gets 0.
        row.edit();
        calcul_media();
        row.post();
    });
}

void Tspl::Button71Click() { forms::runDocumentImport(*this, examImport(), importInstructions(), dm().t_form); }

// The grid follows cod_document; with any other code nothing is exported.
void Tspl::Button13Click()
{
    // "pl" and "c5" list every level-5 student, "sm" the foremen only.
    if (cod_document == QLatin1String("pl") || cod_document == QLatin1String("c5"))
        exportExcel(Texcel_spl::sql(), Texcel_spl::columns(), QStringLiteral("excel_spl"));
    else if (cod_document == QLatin1String("sm"))
        exportExcel(Texcel_sm::sql(), Texcel_sm::columns(), QStringLiteral("excel_sm"));
}

void Tspl::DBRadioGroup3Change()
{
    data::Table& settings = dm().t_diversebis;
    // With the table closed or empty, or without this field, there is no model and the points stay
    // disabled.
    const data::Field* model =
        settings.active() && !settings.isEmpty() ? settings.findField(QStringLiteral("verso_cal5_probe")) : nullptr;
    const bool gorj = model && model->asString().trimmed() == QLatin1String("4");
    if (QWidget* points = control(QStringLiteral("DBEdit6"))) points->setEnabled(gorj);
}

// Gives the default when the box is missing or its text is not a number. The limits of 10 and 30
// are checked by Edit2Exit, not here.
double Tspl::deliveryRowHeight() const
{
    auto* e = control<QLineEdit>(QStringLiteral("Edit2"));
    const std::optional<double> v = e ? rowHeightOf(e->text()) : std::nullopt;
    return v ? *v : kDefaultRowHeight.toDouble();
}

void Tspl::Edit2Change()
{
    auto* e = control<QLineEdit>(QStringLiteral("Edit2"));
    // Runs at each keystroke, so a half-typed "12," must pass, and it does because decimals are
    // optional. An emptied box does not pass and goes back to 20 at once.
    if (!e || rowHeightOf(e->text())) return;
    ui::MsgBox::message(QStringLiteral("Valoare incorecta. Reintroduceti numarul."));
    e->setText(kDefaultRowHeight);
}

void Tspl::Edit2Exit()
{
    auto* e = control<QLineEdit>(QStringLiteral("Edit2"));
    if (!e) return;
    const std::optional<double> v = rowHeightOf(e->text());
    // Both limits are accepted: "10" and "30" stay, while "9,5" brings the message and 20.
    if (v && *v >= 10 && *v <= 30) return;
    // A text that is no number gets the message of Edit2Change alone, not the one about the limits
    // as well. It can still occur here, since a text set by the program does not pass through the
    // typing handler.
    if (!v) {
        Edit2Change();
        return;
    }
    ui::MsgBox::message(QStringLiteral("Introduceti o valoare intre 10 si 30 puncte"));
    e->setText(kDefaultRowHeight);
}

deliverylists::FormContext Tspl::deliveryListContext() const
{
    deliverylists::FormContext c;
    auto* e = control<QLineEdit>(QStringLiteral("Edit2"));
    // Without the box the context keeps its default row height and callback.
    if (!e) return c;
    c.rowHeight = e->text();
    // The callback may be kept longer than the form, so it holds a guarded pointer and does
    // nothing once the box is gone.
    c.setRowHeight = [box = QPointer<QLineEdit>(e)](const QString& text) {
        if (box) box->setText(text);
    };
    return c;
}

bool Tspl::issueDateTicked() const { return isTicked(QStringLiteral("DBCheckBox1")); }
bool Tspl::secondTest() const { return isTicked(QStringLiteral("DBCheckBox2")); }
bool Tspl::thirdTest() const { return isTicked(QStringLiteral("DBCheckBox3")); }

// Whichever button caused the change, the points box is enabled or disabled anew from the
// settings.
void Tspl::editStateChanged(ui::NavButton) { DBRadioGroup3Change(); }

}  // namespace vel::level5
