/*
 * Shows an old grades table in a read-only grid and, once confirmed, writes its rows over the
 * student's current grades. The constructor opens the old table through its own cursor, and
 * arrangeControls() builds the columns and sets ani_, the number of years that are both shown and
 * copied. Button1Click() checks the right to write, asks, and hands the two table names and ani_
 * to replaceWithOldSheet(). That function reads all old rows into memory before it touches the
 * current table. The editor's cursor is then refreshed, the callback runs and the window closes.
 */
#include "F_fm_veche.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/datasource.h"
#include "platform/data/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/msgbox.h"
#include "stocare.h"

namespace vel::reg {

namespace {

// The highest year column, An13, that is shown or copied, however many classes the student has.
constexpr int kAniCuNote = 13;
// The step between the codes given to old rows that have none.
constexpr qint64 kPas = 10000;

QString yearField(int k) { return QStringLiteral("An%1").arg(k); }

}  // namespace

// The old rows are collected and their table closed before the transaction starts, so a failure
// while reading leaves the current grades as they were.
void replaceWithOldSheet(model::Tdm& dm, const QString& veche, const QString& curenta, int ani)
{
    data::Database& db = dm.foimatricole;
    data::Table old(QStringLiteral("fm_veche_citire"), &db);
    old.setTableName(veche);
    old.setReadOnly(true);
    old.open();
    QStringList copied = {QStringLiteral("Disc"), QStringLiteral("opt"), QStringLiteral("tip")};
    for (int k = 1; k <= std::min(ani, kAniCuNote); ++k) copied << yearField(k);
    QList<QVariantMap> rows;
    for (old.first(); !old.eof(); old.next()) {
        QVariantMap row;
        // A column the old table lacks is left out of the row, and so is not set in the new record
        // either.
        for (const QString& f : copied)
            if (data::Field* field = old.findField(f)) row.insert(f, field->asString());
        data::Field* cod = old.findField(QStringLiteral("cod"));
        // Without a code the row's place in the table supplies one: the first row gets 10000, the
        // third 30000. A code that is present is kept.
        row.insert(QStringLiteral("cod"), cod && !cod->isNull() ? cod->asInteger() : (rows.size() + 1) * kPas);
        data::Field* ac = old.findField(QStringLiteral("AC"));
        const QString area = ac ? ac->asString() : QString();
        // The area is looked up by the subject just copied into the row, so this has to come after
        // the loop over the copied fields.
        row.insert(QStringLiteral("AC"), area.isEmpty() ? oldTableArea(row.value(QStringLiteral("Disc")).toString()) : area);
        rows.append(row);
    }
    old.close();

    // Emptying and refilling belong to one transaction, so that a row that fails does not leave
    // the student with an empty or half-filled sheet.
    db.transaction([&] {
        db.emptyTable(curenta);
        data::Table w(QStringLiteral("fm_veche_scriere"), &db);
        w.setTableName(curenta);
        w.open();
        for (const QVariantMap& row : rows) {
            w.append();
            for (auto it = row.begin(); it != row.end(); ++it) w.fieldByName(it.key()).setValue(it.value());
            w.post();
        }
    });
}

Tfm_veche::Tfm_veche(model::Tdm& dm, const QString& oldTable, const QStringList& clase, QWidget* parent)
    : ui::Form(parent), dm_(dm), tabela_(oldTable)
{
    setObjectName(QStringLiteral("fm_veche"));
    setCaption(QStringLiteral("Foaie matricola veche"));
    setCloseAction(ui::CloseAction::Free);
    // Beside the modal editor, and usable while it is open.
    setWindowFlags(Qt::Window);
    resize(1013, 636);

    t_ = std::make_unique<data::Table>(QStringLiteral("t_fm_veche"), &dm.foimatricole);
    t_->setTableName(oldTable);
    t_->setReadOnly(true);
    // A missing table leaves the cursor closed; the window still opens, with no columns in its
    // grid.
    if (t_->exists()) t_->open();
    ds_ = std::make_unique<data::DataSource>(t_.get());

    DBGrid2 = new ui::DBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataSource(ds_.get());
    DBGrid2->setReadOnly(true);
    DBGrid2->setStretchLastColumn(false);
    QFont cells(QStringLiteral("Liberation Sans"));
    cells.setPixelSize(13);
    DBGrid2->setFont(cells);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Memo1->setMaximumHeight(80);
    Memo1->setPlainText(QStringLiteral(
        "Aceasta este o versiune mai veche a foii matricole. Daca doriti sa lucrati mai departe cu aceste date, apasati pe \n"
        "butonul alaturat (OK).\n"
        "ATENTIE! Operatia este ireversibila!\n"
        "Daca nu doriti sa lucrati mai departe cu aceste date, inchideti aceasta fereastra."));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    QFont bold = Button1->font();
    bold.setBold(true);
    bold.setPixelSize(21);
    Button1->setFont(bold);
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Memo1, 1);
    bottom->addWidget(Button1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(DBGrid2, 1);
    all->addLayout(bottom);
    // Comes last, as it needs both the cursor, to see which fields exist, and the grid that takes
    // the columns.
    arrangeControls(clase);
}

Tfm_veche::~Tfm_veche()
{
    // The grid is a child widget and is deleted by the base class after the members are gone, so
    // it has to let go of the data source while that still exists.
    DBGrid2->setDataSource(nullptr);
}

void Tfm_veche::arrangeControls(const QStringList& clase)
{
    // The smaller of the two counts keeps clase[k - 1] in range. With four classes An1 to An4 are
    // shown, and the same four are copied on OK; a grade in An5 stays behind in the old table.
    ani_ = std::min<int>(int(clase.size()), kAniCuNote);
    const Qt::Alignment centre = Qt::AlignHCenter;
    // Old tables may lack some fields, so a column is added only for a field that is found; on a
    // closed cursor the test fails before any field is looked up.
    auto has = [this](const QString& f) { return t_->active() && t_->findField(f) != nullptr; };
    QList<ui::GridColumn> cols;
    if (has(QStringLiteral("Disc")))
        cols.append({QStringLiteral("Disc"), QStringLiteral("Disciplina"), 360, true, {}, {}, centre});
    if (has(QStringLiteral("AC"))) cols.append({QStringLiteral("AC"), QStringLiteral("AC"), 40, true, {}, centre, centre});
    for (int k = 1; k <= ani_; ++k)
        if (has(yearField(k))) cols.append({yearField(k), clase[k - 1], -1, true, {}, centre, centre});
    if (has(QStringLiteral("opt"))) cols.append({QStringLiteral("opt"), QStringLiteral("Opt."), 40, true, {}, centre, centre});
    if (has(QStringLiteral("tip"))) cols.append({QStringLiteral("tip"), QStringLiteral("Tip."), 40, true, {}, centre, centre});
    DBGrid2->setColumns(cols);
}

void Tfm_veche::Button1Click()
{
    // Refused before the question is asked, so that nobody confirms a replacement that cannot be
    // made.
    if (doar_citire || dm_.foimatricole.readOnly()) {
        ui::MsgBox::information(this, {}, QStringLiteral("Nu aveţi dreptul să utilizaţi această opţiune!"));
        return;
    }
    const QString curenta = dm_.t_matricol.tableName();
    // With no current table there is nothing to replace, and the click ends without a message.
    if (curenta.isEmpty()) return;
    if (!ui::MsgBox::ask(this, ui::MsgIcon::Warning, ui::MsgButtons::YesNo, {},
                         QStringLiteral("Disciplinele şi notele din această versiune mai veche vor înlocui foaia "
                                        "matricolă a elevului; notele de acum ale elevului se vor pierde.\n"
                                        "ATENTIE! Operatia este ireversibila!\n\nContinuati?")))
        return;
    data::Table& note = dm_.t_matricol;
    // The editor's cursor may be open on the very table that is about to be emptied: it is brought
    // to browse mode before the rows go, and refreshed once the new ones are in.
    if (note.active()) note.checkBrowseMode();
    replaceWithOldSheet(dm_, tabela_, curenta, ani_);
    if (note.active()) note.refresh();
    // Runs after the refresh, so the editor finds the new rows, and before close(), while this
    // window still exists. If the replacement throws, neither is reached and the window stays
    // open.
    if (dupaInlocuire) dupaInlocuire();
    close();
}

}  // namespace vel::reg
