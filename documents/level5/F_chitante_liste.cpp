/*
 * Builds two receipt windows and supplies the query and columns of a spreadsheet export. The first
 * window reads the series and number pairs once, keeps the gaps found among them in numbers_, and
 * uses the selected grid row as an index into that list when it prints a cancelled receipt. The
 * second binds a grid, a navigator and a panel of fields to one data source, so they all follow
 * the same current row; its table is opened in the constructor and closed in formClose. In the
 * export, the column fields must match the aliases of the query by name.
 */
#include "documents/level5/F_chitante_liste.h"

#include <QGridLayout>
#include <algorithm>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "formbase/entry_form.h"
#include "documents/level5/R_chitante.h"
#include "platform/data/dataset.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dbnavigator.h"

namespace vel::level5 {

namespace {

// The order is first, previous, next, last. Both windows take their hints from here by position,
// so it must stay in step with the arrows array and with the navigator's visible buttons.
const QStringList kMoveHints = {QStringLiteral("Prima chitanta"), QStringLiteral("Chitanta precedenta"),
                                QStringLiteral("Chitanta urmatoare"), QStringLiteral("Ultima chitanta")};

// A dialog with a title bar but no close box: it closes through "Ieşire".
void withoutCloseBox(QWidget* w)
{
    // CustomizeWindowHint switches off the default title bar buttons; without it Qt would add a
    // close box to the dialog by itself.
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

QPushButton* exitButton(ui::Form* w)
{
    auto* b = new QPushButton(QString::fromUtf8("Ieşire"), w);
    b->setObjectName(QStringLiteral("Button1"));
    QObject::connect(b, &QPushButton::clicked, w, &QWidget::close);
    return b;
}

}  // namespace

QList<ReceiptNumber> unassignedNumbersOfYear(model::Tdm& dm)
{
    // A separate query is used, so the current row of the bound receipt table does not move while
    // the numbers are read.
    data::Query q(QStringLiteral("q_chitante_numere"), &dm.datele2000);
    q.setSql(QStringLiteral("select serie, nr from chitante order by serie, nr"));
    q.open();
    QList<ReceiptNumber> all;
    all.reserve(q.recordCount());
    // The two references are taken once and read again at each row; the texts are copied into the
    // list before the query closes.
    const data::Field &serie = q.fieldByName(QStringLiteral("serie")), &nr = q.fieldByName(QStringLiteral("nr"));
    for (q.first(); !q.eof(); q.next()) all.append({serie.asString(), nr.asString()});
    q.close();
    return unassignedNumbers(all);
}

Tchitante_gresite::Tchitante_gresite(forms::EntryForm& form) : ui::Form(&form), form_(form)
{
    setObjectName(QStringLiteral("chitante_gresite"));
    setCaption(QStringLiteral("Chitante"));
    withoutCloseBox(this);
    setCloseAction(ui::CloseAction::Free);
    // Computed once: a receipt added while the window is open does not change the list. Row i of
    // the grid shows numbers_[i], and the print relies on that, so the grid must not be sorted or
    // filtered on its own.
    numbers_ = unassignedNumbersOfYear(form.dm());

    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    grid_ = new QTableWidget(int(numbers_.size()), 2, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Serie"), QStringLiteral("Nr.")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont bold = grid_->font();
    bold.setBold(true);
    for (int i = 0; i < numbers_.size(); ++i) {
        const QString cells[] = {numbers_[i].serie, numbers_[i].nr};
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            item->setFont(bold);
            grid_->setItem(i, c, item);
        }
    }
    left->addWidget(grid_, 1);
    auto* moves = new QHBoxLayout;
    const char* arrows[] = {"|<", "<", ">", ">|"};
    for (int k = 0; k < 4; ++k) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromLatin1(arrows[k]));
        b->setToolTip(kMoveHints[k]);
        connect(b, &QToolButton::clicked, this, [this, k] {
            // The target is clamped to the list: with five rows, last is 4, and ">" on row 4 gives
            // min(4, 5) = 4 and stays there. With nothing selected, now is -1 and both "<" and ">"
            // lead to row 0. With an empty list, last is -1 and select ignores whatever comes out.
            const int last = int(numbers_.size()) - 1, now = selected();
            select(k == 0 ? 0 : k == 1 ? std::max(0, now - 1) : k == 2 ? std::min(last, now + 1) : last);
        });
        moves->addWidget(b);
    }
    left->addLayout(moves);
    root->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* note = new QLabel(QString::fromUtf8("În fereastra din stânga sunt afişate seriile şi \n"
                                              "numerele chitanţelor care nu sunt atribuite unui \n"
                                              "elev. Dacă doriţi să listaţi o chitanţă ANULATĂ cu \n"
                                              "seria şi nr. selectat de dvs. din fereastra alăturată, \n"
                                              "faceţi click pe butonul CHITANŢĂ ANULATĂ."),
                            this);
    right->addWidget(note);
    auto* cancelled = new QPushButton(QString::fromUtf8("CHITANŢĂ ANULATĂ"), this);
    cancelled->setObjectName(QStringLiteral("Button17"));
    connect(cancelled, &QPushButton::clicked, this, [this] { Button17Click(); });
    right->addWidget(cancelled);
    right->addStretch(1);
    right->addWidget(exitButton(this));
    root->addLayout(right);
    resize(691, 599);
    // A number is selected from the start, so the cancelled receipt can be printed at once; on an
    // empty list this does nothing.
    select(0);
}

// A row outside the grid leaves the selection as it was; the move buttons count on this when the
// list is empty.
void Tchitante_gresite::select(int row)
{
    if (row >= 0 && row < grid_->rowCount()) grid_->selectRow(row);
}

// The grid selects whole rows, one at a time, so the top of the first range is the selected row;
// -1 means that there is none.
int Tchitante_gresite::selected() const
{
    const QList<QTableWidgetSelectionRange> r = grid_->selectedRanges();
    return r.isEmpty() ? -1 : r.first().topRow();
}

void Tchitante_gresite::Button17Click()
{
    const int row = selected();
    if (row < 0) return;
    // The receipt is made from the series and number alone. The list is not computed again
    // afterwards, so the number stays in it and can be printed once more.
    form_.previewLayout(BuildReceipt(form_.dm(), scoala_noastra, cancelledReceipt(numbers_[row].serie, numbers_[row].nr)),
                        QString::fromUtf8("Chitanţă anulată"), QStringLiteral("Chitanta_anulata.pdf"),
                        forms::EntryForm::PreviewIn::Window);
}

Tchitante_toate::Tchitante_toate(model::Tdm& dm, QWidget* parent) : ui::Form(parent), dm_(dm)
{
    setObjectName(QStringLiteral("chitante_toate"));
    setCaption(QStringLiteral("Chitante"));
    withoutCloseBox(this);
    setCloseAction(ui::CloseAction::Free);
    // The table belongs to the data module and may already be open; in both cases the window
    // starts on its first row.
    if (!dm.t_chitante_toate.active()) dm.t_chitante_toate.open();
    dm.t_chitante_toate.first();

    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* grid = new ui::DBGrid(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setDataSource(&dm.ds_chitante_toate);
    grid->setColumns({{QStringLiteral("serie"), QStringLiteral("Seria")},
                      {QStringLiteral("nr"), QStringLiteral("Nr.")},
                      {QStringLiteral("data"), QStringLiteral("Data")},
                      {QStringLiteral("dela"), QStringLiteral("De la"), 260}});
    grid->setReadOnly(true);
    left->addWidget(grid, 1);
    auto* nav = new ui::DBNavigator(this);
    nav->setObjectName(QStringLiteral("DBNavigator1"));
    nav->setDataSource(&dm.ds_chitante_toate);
    nav->setVisibleButtons({ui::NavButton::First, ui::NavButton::Prior, ui::NavButton::Next, ui::NavButton::Last});
    nav->setHints(kMoveHints);
    left->addWidget(nav);
    root->addLayout(left, 2);

    auto* box = new QGroupBox(QString::fromUtf8("Date chitanţă"), this);
    // Disabling the box disables every control inside it, so the fields show the current receipt
    // but cannot take the focus. Moving between receipts is left to the grid and the navigator.
    box->setEnabled(false);
    auto* g = new QGridLayout(box);
    const char* rows[][2] = {{"serie", "Seria"}, {"nr", "Nr."},       {"data", "Data"},
                             {"dela", "De la"},  {"regcom", "Reg."},  {"cui", "CUI"},
                             {"suma", "Suma (RON)"}, {"adresa", "Adresa"}, {"repr", "Reprezentând"}};
    for (const auto& [field, caption] : rows) {
        // Read before the label is added, since adding it raises the count; the label and its
        // field then share the same row.
        const int r = g->rowCount();
        g->addWidget(new QLabel(QString::fromUtf8(caption), box), r, 0);
        const QString f = QString::fromLatin1(field);
        // The address and the purpose of the payment can run over several lines, so they get a
        // memo; the other fields get a one-line edit.
        if (f == QLatin1String("adresa") || f == QLatin1String("repr")) {
            auto* m = new ui::DBMemo(box);
            m->setDataSource(&dm.ds_chitante_toate);
            m->setDataField(f);
            m->setReadOnly(true);
            g->addWidget(m, r, 1);
        } else {
            auto* e = new ui::DBEdit(box);
            e->setDataSource(&dm.ds_chitante_toate);
            e->setDataField(f);
            e->setReadOnly(true);
            g->addWidget(e, r, 1);
        }
    }
    auto* right = new QVBoxLayout;
    right->addWidget(box);
    right->addStretch(1);
    right->addWidget(exitButton(this));
    root->addLayout(right, 1);
    resize(831, 599);
}

void Tchitante_toate::formClose(ui::CloseAction& action)
{
    // The constructor opens the table again if it finds it closed, so the next window starts from
    // a fresh reading. The test covers a table that was closed in the meantime.
    if (dm_.t_chitante_toate.active()) dm_.t_chitante_toate.close();
    action = ui::CloseAction::Free;
}

// The joins are inner ones, so a student without a class, without a row of form or without a
// receipt does not appear. Rows multiply: one form row and three receipts give three lines, each
// repeating the same fee terms, so adding up taxa over the lines would count it three times.
QString Texcel_chitante::sql()
{
    return QStringLiteral(
        "select c.clasa as cls, e.\"nume elev\" as nume_elev, e.nume as nume, e.it as it, e.pren as pren, "
        "e.cnp as cnp, f.data2 as data2, f.data3 as data3, f.penalizare as penalizare, f.reducere as reducere, "
        "f.taxa as taxa, f.rest as rest, ch.serie as seria, ch.nr as nr, ch.data as data, ch.dela as dela, "
        "ch.regcom as regcom, ch.cui as cui, ch.suma as suma, e.cod as cod3, f.\"cod elev\" as cod1, "
        "ch.cod_elev as cod2 "
        "from clase c join elevi e on c.cod = e.\"cod clasa\" join form f on f.\"cod elev\" = e.cod "
        "join chitante ch on ch.cod_elev = e.cod "
        "order by cls, nume_elev, seria, nr");
}

QList<workbook::ExportColumn> Texcel_chitante::columns()
{
    // Captions and fields do not always share a number: "Data1" shows data2 and "Data2" shows
    // data3, while "Data" is the date of the receipt. Go by the field name, which must be an alias
    // of the query.
    const char* cols[][2] = {{"Clasa", "cls"},         {"Nume elev", "nume_elev"}, {"Nume", "nume"},
                             {"IT", "it"},             {"Prenume", "pren"},        {"CNP", "cnp"},
                             {"Data1", "data2"},       {"Data2", "data3"},         {"Penalizare", "penalizare"},
                             {"Reducere", "reducere"}, {"Taxa", "taxa"},           {"Restanta", "rest"},
                             {"Seria", "seria"},       {"Nr", "nr"},               {"Data", "data"},
                             {"De la", "dela"},        {"Reg. Com.", "regcom"},    {"CUI", "cui"},
                             {"Suma", "suma"}};
    QList<workbook::ExportColumn> l;
    for (const auto& [caption, field] : cols) l.append({QString::fromUtf8(caption), QString::fromLatin1(field), true});
    // The hidden columns hold the student's code from the three joined tables; the join conditions
    // make them equal on every line.
    for (const char* hidden : {"cod3", "cod1", "cod2"}) l.append({QString(), QString::fromLatin1(hidden), false});
    return l;
}

}  // namespace vel::level5
