/*
 * Fills and serves two tabs of the register editor: one edits the continuation text in the
 * student's details, the other the equivalence text of each study year. ContinuationPage opens the
 * details table for both tabs, since the year labels of the equivalences are bound to it too, and
 * on closing settles its pending edit. When the equivalences tab is shown, act_echiv brings the
 * labels in line with the school years, reveals one line per year and puts the cursor on the row
 * chosen by onEquivalencesRow, so the bound edits show that row's texts.
 */
#include "F_matricol_echivalari.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "F_matricol.h"
#include "datamodel/M_dm.h"
#include "platform/data/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/msgbox.h"

namespace vel::reg {

using ui::NavButton;

namespace {

// Pads the number to two digits: "echiv_" with 3 gives "echiv_03", with 13 "echiv_13". The same
// text serves as the widget's object name and as its field name.
QString sheetField(const char* prefix, int k) { return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k, 2, 10, QLatin1Char('0')); }

QLabel* explanationText(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setEnabled(false);
    l->setStyleSheet(QStringLiteral("color: red;"));
    return l;
}

ui::DBNavigator* navigator(QWidget* parent, const char* name, data::DataSource* ds)
{
    auto* n = new ui::DBNavigator(parent);
    n->setObjectName(QString::fromLatin1(name));
    n->setDataSource(ds);
    n->setVisibleButtons({NavButton::Edit, NavButton::Post, NavButton::Cancel});
    n->setHints({QStringLiteral("Modifică date"), QStringLiteral("Acceptă modificările"),
                 QStringLiteral("Anulează modificările")});
    return n;
}

}  // namespace

bool onEquivalencesRow(data::Table& ani)
{
    if (!ani.active()) return false;
    // A pending edit has to be settled first, because the walk below moves the cursor off its row.
    ani.checkBrowseMode();
    if (ani.isEmpty()) return false;
    data::Bookmark found;
    for (ani.first(); !ani.eof(); ani.next()) {
        for (int k = 1; k <= EquivalencesPage::kAni; ++k)
            if (!ani.fieldByName(sheetField("echiv_", k)).asString().isEmpty()) {
                // Overwritten by each later row that holds a text, so the last one wins: with
                // texts in rows 1 and 3 of four, the cursor ends on row 3; with no texts at all,
                // on row 4.
                found = ani.bookmark();
                // Leaves the field loop only; the walk over the rows goes on.
                break;
            }
    }
    if (found.valid()) ani.gotoBookmark(found);
    else ani.last();
    return true;
}

void ContinuationPage::buildControls(QWidget* page)
{
    model::Tdm& dm = f_.dm();
    auto* all = new QVBoxLayout(page);
    all->addWidget(explanationText(page, QStringLiteral(
        "Pentru un elev care îşi continuă studiile în baza unei prevederi legale, textul dorit se tipăreşte în tabelul "
        "anilor şcolari de pe prima pagină a foii matricole, sub capul de tabel. Exemplu: „Continuă studiile conform "
        "O.M.E.C.T.S. nr. ..., provenind de la Liceul ...”.")));
    auto* label = new QLabel(QStringLiteral("Textul pentru continuare studii (se va tipări sub capul de tabel)"), page);
    all->addWidget(label);
    continuare = new ui::DBMemo(page);
    continuare->setObjectName(QStringLiteral("continuare"));
    continuare->setDataSource(&dm.ds_elevi1);
    continuare->setDataField(QStringLiteral("continuare"));
    all->addWidget(continuare, 1);
    DBNavigator9 = navigator(page, "DBNavigator9", &dm.ds_elevi1);
    all->addWidget(DBNavigator9);
}

void ContinuationPage::onCreate(bool)
{
    data::Table& extra = f_.dm().t_elevi1;
    // A table that is already open keeps deschis_ false, and onClosing then leaves it open.
    if (extra.active()) return;
    try {
        extra.open();
        deschis_ = true;
    } catch (const data::DataError&) {
        // The tab shows nothing; the labels are not written.
    }
}

void ContinuationPage::onClosing()
{
    data::Table& extra = f_.dm().t_elevi1;
    if (!extra.active()) return;
    // An edit that cannot be settled is dropped, so that a refused text does not keep the editor
    // from closing.
    try {
        extra.checkBrowseMode();
    } catch (const std::exception&) {
        extra.cancel();
    }
    if (deschis_) extra.close();
    deschis_ = false;
}

void ContinuationPage::viewMode()
{
    continuare->setReadOnly(true);
    DBNavigator9->setVisibleButtons({});
}

void EquivalencesPage::buildControls(QWidget* page)
{
    model::Tdm& dm = f_.dm();
    auto* all = new QVBoxLayout(page);
    all->addWidget(explanationText(page, QStringLiteral(
        "Când un an de studiu a fost echivalat, scrieţi textul dorit în dreptul acelui an de studiu (de exemplu "
        "„echivalat cu anul III de studii în Franţa”). În coloana acelui an, foaia matricolă nu tipăreşte note, ci "
        "textul, pe verticală.")));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Anul de studiu"), page), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Textul pentru echivalare (se va tipări pe verticală în dreptul anului "
                                              "de studiu)"), page), 0, 1);
    for (int k = 1; k <= kAni; ++k) {
        auto* a = new ui::DBEdit(page);
        a->setObjectName(sheetField("anul_", k));
        // The two edits of a line have different sources: the label comes from the student's
        // details, the text from the current school-years row.
        a->setDataSource(&dm.ds_elevi1);
        a->setDataField(sheetField("anul_", k));
        a->setReadOnly(true);
        a->setMaximumWidth(60);
        auto* e = new ui::DBEdit(page);
        e->setObjectName(sheetField("echiv_", k));
        e->setDataSource(&dm.ds_matricol_a);
        e->setDataField(sheetField("echiv_", k));
        // Hidden until act_echiv finds a school year for the line.
        a->hide();
        e->hide();
        grid->addWidget(a, k, 0);
        grid->addWidget(e, k, 1);
        anul << a;
        echiv << e;
    }
    all->addLayout(grid);
    all->addStretch(1);
    auto* bottom = new QHBoxLayout;
    DBNavigator5 = navigator(page, "DBNavigator5", &dm.ds_matricol_a);
    echivalare = new QPushButton(QStringLiteral("Preia datele vechi pentru echivalări"), page);
    echivalare->setObjectName(QStringLiteral("echivalare"));
    QObject::connect(echivalare, &QPushButton::clicked, page, [this] { ui::guarded([this] { echivalareClick(); }); });
    bottom->addWidget(DBNavigator5);
    bottom->addStretch(1);
    bottom->addWidget(echivalare);
    all->addLayout(bottom);
}

void EquivalencesPage::viewMode()
{
    // Read by act_echiv, which then neither opens the details nor writes the labels.
    vizualizare_ = true;
    for (ui::DBEdit* e : echiv) e->setReadOnly(true);
    DBNavigator5->setVisibleButtons({});
    echivalare->setEnabled(false);
}

void EquivalencesPage::act_echiv()
{
    model::Tdm& dm = f_.dm();
    data::Table& ani = dm.t_matricol_a;
    data::Table& extra = dm.t_elevi1;
    if (!ani.active()) return;
    ani.checkBrowseMode();
    if (!extra.active() && !vizualizare_) extra.open();
    int k = 0;
    // Stops after kAni rows, since there are fields and widgets for no more years than that.
    for (ani.first(); !ani.eof() && k < kAni; ani.next()) {
        ++k;
        const QString cls = ani.fieldByName(QStringLiteral("Clasa")).asString();
        if (!vizualizare_ && extra.active()) {
            data::Field& label = extra.fieldByName(sheetField("anul_", k));
            // Compared with the class name cut to the label's size, so that a name too long for
            // the field does not cause a write at each showing: with a size of 4, a stored "XIII"
            // matches "XIIIB".
            if (label.asString() != cls.left(label.size())) {
                extra.edit();
                label.setAsString(cls);
                extra.post();
            }
        }
        anul[k - 1]->show();
        echiv[k - 1]->show();
    }
    // The walk above has moved the cursor, which must return to the equivalences' row before the
    // bound edits are used.
    onEquivalencesRow(ani);
}

void Tmatricol::act_echiv()
{
    if (auto* page = pagina<EquivalencesPage>()) page->act_echiv();
}

// Copies the thirteen texts from the student's details over those of the current school-years row.
// Empty texts are copied too, so a text already in the row is replaced even where the old one is
// blank.
void EquivalencesPage::echivalareClick()
{
    if (f_.viewRefusal()) return;
    model::Tdm& dm = f_.dm();
    data::Table& ani = dm.t_matricol_a;
    data::Table& extra = dm.t_elevi1;
    if (!ani.active() || ani.isEmpty() || !extra.active()) return;
    // An edit already under way is continued, and its other changes are posted together with the
    // texts.
    if (!ani.editing()) ani.edit();
    for (int k = 1; k <= kAni; ++k)
        ani.fieldByName(sheetField("echiv_", k)).setAsString(extra.fieldByName(sheetField("echiv_", k)).asString());
    // A refusal ends quietly here; other errors pass on to the guarded click handler.
    try {
        ani.post();
    } catch (const data::Abort&) {
        // Refused by the school years' check: the row stays in edit with the texts.
    }
}

}  // namespace vel::reg
