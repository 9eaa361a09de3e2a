// The tuition fees and receipts of the level-5 form: the tab "Taxe" (the
// student's fee terms and arrears, the receipt being entered, the series and
// number the next receipt takes), the receipt grid with its navigator beside
// the lists, and the two-copy print of the current receipt.
//
// A new receipt draws its series and number at once (a number drawn stays
// used), is pre-filled from the student and held in memory until the user
// confirms it: the arrears are computed with it, and Yes stores the receipt
// and the new arrears together; Cancel leaves nothing. A stored receipt is
// never edited again.
#include <QBoxLayout>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "datamodel/M_dm.h"
#include "datamodel/chitante_numar.h"
#include "datamodel/globals.h"
#include "formbase/form_builders.h"
#include "documents/level5/F_chitante_liste.h"
#include "documents/level5/F_spl.h"
#include "documents/level5/R_chitante.h"
#include "documents/level5/chitante_calc.h"
#include "documents/level5/spl_parts.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/data/errors.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/msgbox.h"
#include "printing/fill.h"

namespace vel::level5 {

using forms::EntryForm;
using forms::FieldKind;
using ui::MsgBox;
using ui::NavButton;
using printing::fields::text;

namespace {

const QString kPayer = QString::fromUtf8("Date plătitor");
const QString kReceipt = QString::fromUtf8("Date chitanţă");
const QString kNext = QString::fromUtf8("Seria şi nr. chitanţei următoare");
const QString kConfirm = QStringLiteral(
    "Daca acceptati modificarile, nu veti mai putea edita in viitor aceasta chitanta.\n\nContinuati?");

forms::FieldSpec onReceipt(FieldKind kind, const char* name, const char* caption, const char* field)
{
    return forms::of(kind, forms::edit(name, caption, &model::Tdm::ds_chitante, field, {}, kReceipt));
}

QGroupBox* groupOf(Tspl& f, const QString& name)
{
    QWidget* page = f.pages() ? f.pages()->page(QStringLiteral("Taxe")) : nullptr;
    return page ? page->findChild<QGroupBox*>(name) : nullptr;
}

void enableGroups(Tspl& f, bool on)
{
    for (const QString& g : {kPayer, kReceipt, kNext})
        if (QGroupBox* box = groupOf(f, g)) box->setEnabled(on);
}

// The fee terms of the student's certificate row.
FeeTerms termsOf(data::DataSet& row)
{
    FeeTerms t;
    if (!row.active() || row.isEmpty()) return t;
    auto money = [&](const char* field) {
        const data::Field& f = row.fieldByName(QString::fromLatin1(field));
        return f.isNull() ? qint64(0) : baniFromLei(f.asFloat());
    };
    t.deadline1 = text(row, "data2");
    t.deadline2 = text(row, "data3");
    const data::Field& p = row.fieldByName(QStringLiteral("penalizare"));
    t.penalty = p.isNull() ? 0 : p.asFloat();
    t.fee = money("taxa");
    t.discount = money("reducere");
    return t;
}

ReceiptLine lineOf(data::DataSet& c)
{
    const data::Field& sum = c.fieldByName(QStringLiteral("suma"));
    return {text(c, "data"), sum.isNull() ? 0 : baniFromLei(sum.asFloat()), text(c, "serie") + QLatin1Char(' ') + text(c, "nr")};
}

// The student's stored receipts in the order they were entered, and, when
// one is being entered, that one after them.
QList<ReceiptLine> receiptsOf(model::Tdm& dm)
{
    QList<ReceiptLine> out;
    data::Query q(QStringLiteral("q_chitante_elev"), &dm.datele2000);
    q.setSql(QStringLiteral("select data, suma, serie, nr from chitante where cod_elev = :elev order by cod"));
    q.setParam(QStringLiteral("elev"), dm.t_elevi.fieldByName(QStringLiteral("cod")).value());
    q.open();
    for (q.first(); !q.eof(); q.next()) out << lineOf(q);
    q.close();
    if (dm.t_chitante.active() && dm.t_chitante.state() == data::State::Insert) out << lineOf(dm.t_chitante);
    return out;
}

// The receipt flow of one open form.
class Receipts : public QObject {
public:
    explicit Receipts(Tspl& form) : QObject(&form), f_(form) {}

    bool entering() const
    {
        const data::Table& c = f_.dm().t_chitante;
        return c.active() && c.state() == data::State::Insert;
    }

    void beforeAction(NavButton b)
    {
        if (b == NavButton::Insert) {
            start();
            data::abortSilently();
        }
        if (b == NavButton::Post) {
            confirm();
            data::abortSilently();
        }
        if (b == NavButton::Cancel) {
            finish(false);
            data::abortSilently();
        }
    }

    // The insert button: a new receipt of the current student.
    void start()
    {
        model::Tdm& dm = f_.dm();
        if (f_.refuseReadOnly() || entering()) return;
        if (!dm.t_elevi.active() || dm.t_elevi.isEmpty()) return;
        if (f_.editing()) {
            MsgBox::message(QStringLiteral("Salvaţi sau anulaţi mai întâi modificările elevului."));
            return;
        }
        model::DrawnReceiptNumber n;
        try {
            n = model::drawReceiptNumber(dm.diverse);
        } catch (const data::DataError& e) {
            MsgBox::warning(&f_, QString(), e.message());
            return;
        }
        // The counters shown follow the pair just advanced.
        for (data::Table* t : {&dm.t_diverse, &dm.t_diverse2})
            if (t->active()) t->refresh();
        data::Table& c = dm.t_chitante;
        c.insert();
        auto set = [&](const char* field, const QString& v) { c.fieldByName(QString::fromLatin1(field)).setAsString(v); };
        set("serie", n.serie);
        set("nr", n.nr());
        set("data", QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        set("dela", text(dm.t_elevi, "nume elev"));
        set("cui", text(dm.t_elevi, "cnp"));
        set("adresa", text(dm.t_elevi, "domiciliu1"));
        // While it is entered the student stays the current one.
        holdLists(true);
        enableGroups(f_, true);
        if (f_.pages()) f_.pages()->setActivePage(QStringLiteral("Taxe"));
        if (QWidget* payer = f_.control(QStringLiteral("DBEdit_dela"))) payer->setFocus();
    }

    // Leaving "Suma": the arrears with the receipt being entered, shown and
    // held until the confirmation.
    void sumLeft()
    {
        if (!entering()) return;
        const Balance b = computeRest(termsOf(f_.dm().t_form), receiptsOf(f_.dm()));
        if (!b.error.isEmpty()) {
            MsgBox::warning(&f_, QString(), b.error);
            return;
        }
        showRest(b.rest);
    }

    void confirm()
    {
        if (!entering()) return;
        if (f_.refuseReadOnly()) return;
        if (!MsgBox::yesNo(&f_, QString(), kConfirm)) return;
        model::Tdm& dm = f_.dm();
        const Balance b = computeRest(termsOf(dm.t_form), receiptsOf(dm));
        if (!b.error.isEmpty()) {
            MsgBox::warning(&f_, QString(), b.error);
            return;
        }
        data::DataSet& row = dm.t_form;
        dm.datele2000.transaction([&] {
            dm.t_chitante.post();
            if (b.rest && row.active() && !row.isEmpty()) {
                row.edit();
                row.fieldByName(QStringLiteral("rest")).setAsFloat(double(*b.rest) / 100.0);
                row.post();
            }
        });
        restOpened_ = false;
        finish(true);
    }

    // Post or cancel: the groups locked again, the lists free.
    void finish(bool stored)
    {
        model::Tdm& dm = f_.dm();
        if (!stored && entering()) dm.t_chitante.cancel();
        if (restOpened_ && dm.t_form.editing()) dm.t_form.cancel();
        restOpened_ = false;
        enableGroups(f_, f_.editing());
        holdLists(false);
    }

    // "CHITANŢĂ": the current receipt, both copies, in the preview.
    void print()
    {
        model::Tdm& dm = f_.dm();
        const ReceiptText r = receiptOf(dm.t_chitante);
        if (r.suma && *r.suma < 0) {
            MsgBox::warning(&f_, QString(), QStringLiteral("Suma chitanţei nu poate fi negativă."));
            return;
        }
        f_.previewLayout(BuildReceipt(dm, scoala_noastra, r), QString::fromUtf8("Chitanţă"),
                         QStringLiteral("Chitanta.pdf"), EntryForm::PreviewIn::Window);
    }

private:
    void showRest(const std::optional<qint64>& rest)
    {
        data::DataSet& row = f_.dm().t_form;
        if (!rest || !row.active() || row.isEmpty()) return;
        if (!row.editing()) {
            row.edit();
            restOpened_ = true;
        }
        row.fieldByName(QStringLiteral("rest")).setAsFloat(double(*rest) / 100.0);
    }

    void holdLists(bool hold)
    {
        for (QWidget* w : {static_cast<QWidget*>(f_.classGrid()), static_cast<QWidget*>(f_.studentGrid()),
                           static_cast<QWidget*>(f_.studentNavigator()), static_cast<QWidget*>(f_.editNavigator())})
            if (w) w->setEnabled(!hold);
    }

    Tspl& f_;
    bool restOpened_ = false;  // the certificate row opened to show the arrears
};

}  // namespace

void declareFees(forms::TabSpec& tab, forms::EntryFormSpec& form)
{
    using forms::edit;
    using forms::of;
    const forms::SourceRef doc = forms::kDocument, settings = &model::Tdm::ds_diverse;
    forms::FieldSpec first = edit("DBEdit_data2", "Data limită pentru tranşa 1", doc, "data2",
                                  forms::copy("Button24", QStringLiteral("Copiaza datele acestui elev la toti elevii clasei"),
                                              forms::CopyFrom::Current,
                                              {QStringLiteral("data3"), QStringLiteral("penalizare"),
                                               QStringLiteral("reducere"), QStringLiteral("taxa")}),
                                  kPayer);
    tab.fields = {
        first,
        edit("DBEdit_data3", "Data limită pentru tranşa 2", doc, "data3", {}, kPayer),
        edit("DBEdit_penalizare", "Penalizare întârziere (procente/lună) %", doc, "penalizare", {}, kPayer),
        edit("DBEdit_reducere", "Reducere plata integrală (RON)", doc, "reducere", {}, kPayer),
        edit("DBEdit_taxa", "Taxa anuală (RON)", doc, "taxa", {}, kPayer),
        of(FieldKind::ReadOnlyEdit, edit("DBEdit_rest", "Restanţe (RON)", doc, "rest", {}, kPayer)),
        onReceipt(FieldKind::ReadOnlyEdit, "DBEdit_serie", "Seria", "serie"),
        onReceipt(FieldKind::ReadOnlyEdit, "DBEdit_nr_chitanta", "Nr.", "nr"),
        onReceipt(FieldKind::ReadOnlyEdit, "DBEdit_data_chitanta", "Data", "data"),
        onReceipt(FieldKind::Edit, "DBEdit52", "Suma (RON)", "suma"),
        onReceipt(FieldKind::Edit, "DBEdit_dela", "De la", "dela"),
        onReceipt(FieldKind::Edit, "DBEdit_regcom", "Reg.", "regcom"),
        onReceipt(FieldKind::Edit, "DBEdit_cui", "CUI", "cui"),
        onReceipt(FieldKind::Memo, "DBMemo_adresa", "Adresa", "adresa"),
        onReceipt(FieldKind::Memo, "DBMemo_repr", "Reprezentând...", "repr"),
        of(FieldKind::ReadOnlyEdit, edit("DBEdit_seria_cur", "Seria", settings, "seria_cur", {}, kNext)),
        of(FieldKind::ReadOnlyEdit, edit("DBEdit_nr_cur", "Nr.", settings, "nr_cur", {}, kNext)),
    };
    // The form's own edit opens the fee terms and the receipt; a new
    // receipt opens them too.
    tab.editOnlyGroups << kPayer << kReceipt << kNext;
    (void)form;
}

void buildReceiptGrid(Tspl& form)
{
    model::Tdm& dm = form.dm();
    auto* receipts = new Receipts(form);
    auto* panel = new QWidget(&form);
    panel->setObjectName(QStringLiteral("PanelChitante"));
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    auto* grid = new ui::DBGrid(panel);
    grid->setObjectName(QStringLiteral("DBGrid3"));
    grid->setDataSource(&dm.ds_chitante);
    grid->setColumns({{QStringLiteral("data"), QStringLiteral("Data")},
                      {QStringLiteral("serie"), QStringLiteral("Seria")},
                      {QStringLiteral("nr"), QStringLiteral("Nr.")}});
    grid->setReadOnly(true);
    v->addWidget(grid, 1);
    auto* nav = new ui::DBNavigator(panel);
    nav->setObjectName(QStringLiteral("DBNavigator3"));
    nav->setDataSource(&dm.ds_chitante);
    nav->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last, NavButton::Insert,
                            NavButton::Post, NavButton::Cancel});
    nav->setHints({QStringLiteral("Prima chitanta"), QStringLiteral("Chitanta precedenta"),
                   QStringLiteral("Chitanta urmatoare"), QStringLiteral("Ultima chitanta"),
                   QStringLiteral("Adauga chitanta"), QStringLiteral("Accepta modificarile"),
                   QStringLiteral("Anuleaza modificarile")});
    nav->beforeAction = [receipts](NavButton b) { receipts->beforeAction(b); };
    v->addWidget(nav);
    auto* print = new QPushButton(QString::fromUtf8("CHITANŢĂ"), panel);
    print->setObjectName(QStringLiteral("Button17"));
    QObject::connect(print, &QPushButton::clicked, receipts, [receipts] { receipts->print(); });
    // The receipt's print beside the lists of the whole year's receipts (the
    // two windows beside the form, the export modal): on a row of its own
    // they took the height the form lacks at 1024 x 728.
    auto* buttons = new QGridLayout;
    buttons->setSpacing(3);
    buttons->addWidget(print, 1, 0);
    grid->setLeastRows(4);
    auto add = [&](const char* name, const char* caption, int row, int column, std::function<void()> click) {
        auto* b = new QPushButton(QString::fromUtf8(caption), panel);
        b->setObjectName(QString::fromLatin1(name));
        QObject::connect(b, &QPushButton::clicked, receipts, std::move(click));
        buttons->addWidget(b, row, column);
    };
    add("Button27", "Chitanţe Excel", 0, 0, [&form] {
        form.exportExcel(Texcel_chitante::sql(), Texcel_chitante::columns(), QStringLiteral("excel_chitante"),
                         Texcel_chitante::designSize());
    });
    add("Button65", "CHITANŢE TOATE", 0, 1, [&form] {
        auto* w = new Tchitante_toate(form.dm(), &form);
        w->show();
    });
    add("Button70", "CHITANŢE GREŞITE", 1, 1, [&form] {
        auto* w = new Tchitante_gresite(form);
        w->show();
    });
    v->addLayout(buttons);
    if (auto* root = qobject_cast<QBoxLayout*>(form.layout()))
        if (QLayoutItem* left = root->itemAt(0); left && left->layout())
            if (auto* column = qobject_cast<QBoxLayout*>(left->layout())) column->addWidget(panel, 1);

    // Numbers are drawn from the pair every station shares: on a network
    // client that is the server's settings record, not this computer's own
    // copy, which is what the form's settings cursor reads there. The group
    // shows the shared pair.
    if (mod_retea && !calculator_server) {
        model::Tdm& dm = form.dm();
        if (!dm.t_diverse2.active()) dm.t_diverse2.open();
        for (const char* name : {"DBEdit_seria_cur", "DBEdit_nr_cur"})
            if (auto* e = qobject_cast<ui::DBEdit*>(form.control(QString::fromLatin1(name))))
                e->setDataSource(&dm.ds_diverse2);
    }

    // Leaving "Suma" while a receipt is entered shows the arrears with it.
    auto* hooks = new forms::ExitHooks(&form);
    if (QWidget* sum = form.control(QStringLiteral("DBEdit52")))
        hooks->add(sum, [receipts] { receipts->sumLeft(); });
}

}  // namespace vel::level5
