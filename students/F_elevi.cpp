/*
 * Shows the students of a school year and edits one at a time, with controls built in the
 * constructor and bound to the data module's tables. The student row in t_elevi and its companion
 * row in t_elevi1 are edited as a pair: DBNavigator1 starts the edit, acceptEdit or cancelEdit
 * ends it, and leaveEditing brings back the browsing look. Student delete, post and cancel are
 * done in the before-action handlers, which then abort the navigator's own action. The flags
 * activ_scroll_elevi and afisare_pe_clase are shared with the rest of the program, and FormClose
 * sets them back to true.
 */
#include "F_elevi.h"

#include <QBuffer>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "datamodel/cnp.h"
#include "datamodel/dm_host.h"
#include "datamodel/globals.h"
#include "datamodel/rules.h"
#include "formbase/form_helpers.h"
#include "formbase/status_follow.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"
#include "platform/data/storage.h"
#include "platform/ui/application.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"
#include "student_rules.h"

namespace vel::students {

using ui::MsgBox;
using ui::NavButton;

// Command names passed through runCommand. The receiver behind seams_.command gets the text as it
// is, so a name changed here has to be changed there too.
const QString Televi::kSearch = QStringLiteral("Tcauta");
const QString Televi::kAttestation = QStringLiteral("Adeverinta1Click");
const QString Televi::kRegister = QStringLiteral("Foaiematricola2Click");
const QString Televi::kPortfolio = QStringLiteral("Portofoliu1Click");
const QString Televi::kUniqueRegister = QStringLiteral("RegistruUnicActeStudii");
const QString Televi::kExport = QStringLiteral("Texcel_elevi");
const QString Televi::kImportGeneral = QStringLiteral("ImportSiiirDateGenerale");
const QString Televi::kImportSpecific = QStringLiteral("ImportSiiirDateSpecifice");
const QString Televi::kImportWorkbook = QStringLiteral("ImportExcelElevi");

namespace {

const QString kViewOnly = QStringLiteral("Nu aveţi dreptul să utilizaţi această opţiune");
const QString kAlphabetic = QStringLiteral("Elevii trebuie să fie în modul de afişare \"pe clase\", nu alfabetic!");
// The tabs that open only while a student is edited. "Reg. mişcare" and "Reg. unic" are not among
// them and stay usable while browsing. Pages are found by caption, so these texts must equal the
// ones given to addPage.
const QStringList kDataTabs = {QStringLiteral("Date generale"), QStringLiteral("Diverse"),
                               QStringLiteral("Registru matricol"), QStringLiteral("Foaie matricolă"),
                               QStringLiteral("Portofoliu")};

// A stored photo is never larger than this, whatever the file held.
constexpr int kPhotoWidth = 600, kPhotoHeight = 800;
// In megabytes, the unit of QImageReader::setAllocationLimit; the reader rejects a picture that
// needs more.
constexpr int kPhotoReadLimitMb = 64;

// A caption of a sentence, which wraps within the tab instead of widening it.
QLabel* wrapped(QLabel* l)
{
    l->setWordWrap(true);
    return l;
}

QString str(data::DataSet& t, const QString& field) { return t.fieldByName(field).asString(); }

// A write that changes nothing leaves the row unmodified, so that a new
// student with nothing typed is still dropped on closing.
void setIfChanged(data::DataSet& t, const QString& field, const QString& value)
{
    data::Field& f = t.fieldByName(field);
    if (f.asString() != value) f.setAsString(value);
}

// A snapshot of the current row in field order. A later snapshot is compared with it to tell
// whether anything was typed, and restoreRow reads it back by the same index.
QVariantList rowValues(data::DataSet& t)
{
    QVariantList v;
    for (int i = 0; i < t.fieldCount(); ++i) v << t.field(i).value();
    return v;
}

// Puts typed values back into a row, except its counter and the fields
// the link to its master fills.
void restoreRow(data::DataSet& t, const QVariantList& values, const QStringList& skip)
{
    // Stops at the shorter of the two lengths, so an empty snapshot restores nothing. Only values
    // that differ are written.
    for (int i = 0; i < t.fieldCount() && i < values.size(); ++i) {
        data::Field& f = t.field(i);
        if (f.type() == data::FieldType::AutoInc || skip.contains(f.name(), Qt::CaseInsensitive)) continue;
        if (f.value() != values[i]) f.setValue(values[i]);
    }
}

void status(int panel, const QString& text)
{
    // Without a host the text is dropped and nothing else happens.
    if (model::DmHost* h = model::dmHost()) h->setStatusText(2, panel, text);
}

QString tableMissing(const char* table)
{
    return QStringLiteral("Nu se poate deschide tabela \"%1\".\nLuati legatura cu producatorul.").arg(QString::fromLatin1(table));
}

// The photo as it is stored: read with a bound on the memory it may take,
// scaled down to the stored size, written as JPEG. Empty when the file is
// not a picture.
QByteArray photoForStorage(const QString& path)
{
    // The allocation limit belongs to the whole process, so the old value is kept and put back
    // straight after the read, ahead of the return for an unreadable file.
    const int oldLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(kPhotoReadLimitMb);
    QImageReader reader(path);
    // Turns the picture by the orientation recorded in the file, which cameras often write instead
    // of turning the pixels.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The size is known before the pixels are decoded, so a large picture can be scaled while it
    // is read: 3000 x 4000 becomes 600 x 800, and 4000 x 3000 becomes 600 x 450. A smaller picture
    // is not enlarged.
    if (size.isValid() && (size.width() > kPhotoWidth || size.height() > kPhotoHeight))
        reader.setScaledSize(size.scaled(kPhotoWidth, kPhotoHeight, Qt::KeepAspectRatio));
    QImage image = reader.read();
    QImageReader::setAllocationLimit(oldLimit);
    if (image.isNull()) return {};
    // Catches what the scaled read could not: a format that gives no size beforehand, and a
    // quarter turn applied after the scaling. A picture read as 600 x 800 and turned is 800 x 600,
    // wider than allowed, and becomes 600 x 450 here.
    if (image.width() > kPhotoWidth || image.height() > kPhotoHeight)
        image = image.scaled(kPhotoWidth, kPhotoHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no alpha channel, hence the conversion to RGB32. If the JPEG cannot be written, its
    // partial output is thrown away and the buffer is wound back to the start before PNG is tried,
    // so the two never mix.
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", 90)) {
        bytes.clear();
        buffer.seek(0);
        image.save(&buffer, "PNG");
    }
    return bytes;
}

// Runs a handler when a control receives the focus.
class EnterHook : public QObject {
public:
    // The hook is a child of the control and is deleted with it, so the caller can create it
    // without keeping the pointer.
    EnterHook(QWidget* control, std::function<void()> handler) : QObject(control), handler_(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) ui::guarded(handler_);
        // False passes the event on, so the control still takes the focus in its usual way.
        return false;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

// Builds and binds the controls; the tables are opened later, in FormActivate. The seams carry the
// calls that leave this form, and each is tested before use because it may be empty. onClosed is
// called as the last step of FormClose.
Televi::Televi(model::Tdm& dm, Seams seams, std::function<void()> onClosed, QWidget* parent)
    : ui::Form(parent),
      NamedControls(this),
      dm_(dm),
      seams_(std::move(seams)),
      onClosed_(std::move(onClosed)),
      exits_(new forms::ExitHooks(this))
{
    setObjectName(QStringLiteral("elevi"));
    setCaption(QStringLiteral("Date generale elevi/cursanţi"));
    setCloseAction(ui::CloseAction::Free);
    elevi = this;
    // ds carries the student row. ds1 carries the companion row, where the parents' CNPs and
    // varsta are kept, so a control bound to the wrong one would look for a field that is not in
    // its table.
    data::DataSource* ds = &dm_.ds_elevi;
    data::DataSource* ds1 = &dm_.ds_elevi1;
    // Takes a pointer to a member handler and calls it through ui::guarded, so an exception such
    // as the one acceptEdit rethrows passes through there before it can reach Qt's event loop.
    auto connectClick = [this](QPushButton* b, void (Televi::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
    };

    // --- The lists.
    DBGrid1 = ui::named(new ui::DBGrid(this), "DBGrid1");
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns({{QStringLiteral("nivel"), QStringLiteral("Nivel"), 50},
                         {QStringLiteral("clasa"), QStringLiteral("Clasa/Grupa"), 90},
                         {QStringLiteral("forma inv"), QStringLiteral("Forma"), 60}});
    DBGrid1->setDataSource(&dm_.ds_clase);
    // Under the class list, uncovered in the alphabetic mode.
    Label_alfabetic = ui::named(ui::label(QStringLiteral("Elevii sortati alfabetic"), this), "Label_alfabetic");
    Label_clasa = ui::named(ui::label(QStringLiteral("Clasa/Grupa:"), this), "Label_clasa");
    clasa = ui::named(ui::label(QString(), this), "clasa");
    for (QLabel* l : {Label_alfabetic, Label_clasa, clasa}) {
        l->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
        l->hide();
    }
    DBGrid2 = ui::named(new ui::DBGrid(this), "DBGrid2");
    DBGrid2->setReadOnly(true);
    DBGrid2->setColumns({{.field = QStringLiteral("cnp"), .title = QStringLiteral("CNP"), .width = 110, .sample = model::kCnpSample},
                         {QStringLiteral("nume elev"), QStringLiteral("Nume elev/cursant"), 160}});
    DBGrid2->setDataSource(ds);

    DBNavigator1 = ui::named(new ui::DBNavigator(this), "DBNavigator1");
    DBNavigator1->setDataSource(ds);
    // This navigator moves and starts changes; Post and Cancel sit on DBNavigator2. The two are
    // apart because editLook disables this one for the length of the edit, while the edit still
    // has to be ended.
    DBNavigator1->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last,
                                     NavButton::Insert, NavButton::Delete, NavButton::Edit});
    // Hints belong to the buttons by position: the fifth text, "Adauga un elev", goes with the
    // fifth button, Insert. A button added above needs its hint at the same place.
    DBNavigator1->setHints({QStringLiteral("Primul elev"), QStringLiteral("Elevul precedent"),
                            QStringLiteral("Elevul urmator"), QStringLiteral("Ultimul elev"),
                            QStringLiteral("Adauga un elev"), QStringLiteral("Sterge elevul selectat"),
                            QStringLiteral("Modifica datele")});
    DBNavigator1->beforeAction = [this](NavButton b) { DBNavigator1BeforeAction(b); };
    DBNavigator1->onClick = [this](NavButton b) { DBNavigator1Click(b); };
    DBNavigator2 = ui::named(new ui::DBNavigator(this), "DBNavigator2");
    DBNavigator2->setDataSource(ds);
    DBNavigator2->setVisibleButtons({NavButton::Post, NavButton::Cancel});
    DBNavigator2->setHints({QStringLiteral("Accepta modificarile"), QStringLiteral("Anuleaza modificarile")});
    // There is no onClick for this navigator: the before-action handler does the whole post or
    // cancel and then aborts the built-in one.
    DBNavigator2->beforeAction = [this](NavButton b) { DBNavigator2BeforeAction(b); };

    // --- Name and photo.
    DBEdit1 = ui::dbEdit(this, "DBEdit1", ds, "nume", true);
    DBEdit12 = ui::dbEdit(this, "DBEdit12", ds, "it", true);
    DBEdit13 = ui::dbEdit(this, "DBEdit13", ds, "pren", true);
    // An exit rule runs when the field is left, and also from FormCloseQuery through runFocused
    // when the window is closed with the cursor still in the field.
    exits_->add(DBEdit1, [this] { DBEdit1Exit(); });
    exits_->add(DBEdit12, [this] { DBEdit12Exit(); });
    exits_->add(DBEdit13, [this] { DBEdit13Exit(); });
    DBImage1 = ui::named(new ui::DBImage(this), "DBImage1");
    DBImage1->setStretch(true);
    DBImage1->setFixedSize(120, 150);
    DBImage1->setFrameShape(QFrame::StyledPanel);
    DBImage1->setDataSource(ds);
    DBImage1->setDataField(QStringLiteral("poza"));
    Button3 = ui::pushButton(this, "Button3", QStringLiteral("+"), QStringLiteral("Introducere foto"));
    Button1 = ui::pushButton(this, "Button1", QStringLiteral("-"), QStringLiteral("Stergere foto"));
    connectClick(Button3, &Televi::Button3Click);
    connectClick(Button1, &Televi::Button1Click);
    OpenDialog1.filter = QStringLiteral("Imagini bmp (*.bmp)|*.bmp|Imagini jpg (*.jpg)|*.jpg;*.jpeg");

    PageControl1 = ui::named(new ui::PageControl(this), "PageControl1");

    // --- "Date generale".
    auto* general = new QWidget(PageControl1);
    DBEdit2 = ui::dbEdit(general, "DBEdit2", ds, "cnp", true);
    exits_->add(DBEdit2, [this] { DBEdit2Exit(); });
    new EnterHook(DBEdit2, [this] { DBEdit2Enter(); });
    cnpdanu = ui::dbComboBox(general, "cnpdanu", ds, "cnpdanu", {QStringLiteral("DA"), QStringLiteral("NU")}, false);
    DBRadioGroup1 = ui::named(new ui::DBRadioGroup(general), "DBRadioGroup1");
    DBRadioGroup1->setItems({QStringLiteral("domnişoara"), QStringLiteral("doamna")});
    // Values pair with the items by position: "domnişoara" stores False in the field cas and
    // "doamna" stores True.
    DBRadioGroup1->setValues({QStringLiteral("False"), QStringLiteral("True")});
    DBRadioGroup1->setColumns(2);
    DBRadioGroup1->setDataSource(ds);
    DBRadioGroup1->setDataField(QStringLiteral("cas"));
    Button17 = ui::pushButton(general, "Button17", QStringLiteral(">"), QStringLiteral("Copiază pentru întreaga clasă/grupă"));
    connectClick(Button17, &Televi::Button17Click);
    DBRadioGroup2 = ui::named(new ui::DBRadioGroup(general), "DBRadioGroup2");
    DBRadioGroup2->setTitle(QStringLiteral("Sex"));
    DBRadioGroup2->setItems({QStringLiteral("M"), QStringLiteral("F")});
    DBRadioGroup2->setColumns(2);
    DBRadioGroup2->setDataSource(ds);
    DBRadioGroup2->setDataField(QStringLiteral("sex"));
    DBRadioGroup2->onClick = [this] { DBRadioGroup2Click(); };
    varsta = ui::dbEdit(general, "varsta", ds1, "varsta", false);
    auto* parents = new QGroupBox(QStringLiteral("Numele şi prenumele părinţilor"), general);
    tata = ui::dbEdit(parents, "tata", ds, "Tata", true);
    DBEdit35 = ui::dbEdit(parents, "DBEdit35", ds1, "cnp_tata", true);
    mama = ui::dbEdit(parents, "mama", ds, "Mama", true);
    DBEdit36 = ui::dbEdit(parents, "DBEdit36", ds1, "cnp_mama", true);
    exits_->add(DBEdit35, [this] { DBEdit35Exit(); });
    exits_->add(DBEdit36, [this] { DBEdit36Exit(); });
    {
        auto* g = new QGridLayout(parents);
        g->addWidget(ui::label(QStringLiteral("Tata"), parents), 0, 0);
        g->addWidget(tata, 0, 1);
        g->addWidget(ui::label(QStringLiteral("CNP"), parents), 0, 2);
        g->addWidget(DBEdit35, 0, 3);
        g->addWidget(ui::label(QStringLiteral("Mama"), parents), 1, 0);
        g->addWidget(mama, 1, 1);
        g->addWidget(ui::label(QStringLiteral("CNP"), parents), 1, 2);
        g->addWidget(DBEdit36, 1, 3);
        g->setColumnStretch(1, 1);
    }
    auto* birth = new QGroupBox(QStringLiteral("Data şi locul naşterii"), general);
    data_nastere = ui::dbEdit(birth, "data_nastere", ds, "data nastere", true);
    loc_nastere = ui::dbEdit(birth, "loc_nastere", ds, "Loc nastere", true);
    jud_nastere = ui::dbEdit(birth, "jud_nastere", ds, "Jud nastere", true);
    tara = ui::dbEdit(birth, "tara", ds, "tara", true);
    {
        auto* g = new QGridLayout(birth);
        int c = 0;
        // c is the grid column of the pair: the caption goes into row 0, the control into row 1
        // below it, and only then does c move on.
        for (auto [caption, w] : {std::pair<const char*, QWidget*>{"Data (zz.ll.aaaa)", data_nastere},
                                  {"Localitate", loc_nastere}, {"Judeţ", jud_nastere}, {"Ţară", tara}}) {
            g->addWidget(ui::label(QString::fromUtf8(caption), birth), 0, c);
            g->addWidget(w, 1, c++);
        }
    }
    {
        auto* g = new QGridLayout(general);
        g->addWidget(ui::label(QStringLiteral("CNP"), general), 0, 0);
        g->addWidget(DBEdit2, 0, 1);
        g->addWidget(ui::label(QStringLiteral("Tipăreşte CNP-ul pe documente?"), general), 0, 2);
        g->addWidget(cnpdanu, 0, 3);
        g->addWidget(DBRadioGroup2, 1, 0, 1, 2);
        g->addWidget(DBRadioGroup1, 1, 2);
        g->addWidget(Button17, 1, 3, Qt::AlignLeft);
        g->addWidget(ui::label(QStringLiteral("Vârsta"), general), 2, 0);
        g->addWidget(varsta, 2, 1);
        g->addWidget(parents, 3, 0, 1, 4);
        g->addWidget(birth, 4, 0, 1, 4);
        g->setRowStretch(5, 1);
    }
    PageControl1->addPage(general, QStringLiteral("Date generale"));

    // --- "Diverse": the two addresses.
    auto* various = new QWidget(PageControl1);
    // Builds one address group. The number in which is 1 for the student and 2 for the parents and
    // ends the field names, so the stem str gives str1 or str2. The controls come in as references
    // to member pointers, so the same code fills the members of either group.
    auto addressGroup = [&](const QString& title, int which, ui::DBMemo*& line, ui::DBCheckBox*& box,
                            QPushButton*& split, QPushButton*& compose, const char* splitName,
                            const char* composeName, const QString& whose) {
        auto* g = new QGroupBox(title, various);
        const QString n = QString::number(which);
        line = ui::named(new ui::DBMemo(g), which == 1 ? "domiciliu1" : "domiciliu2");
        line->setDataSource(ds);
        line->setDataField(QStringLiteral("domiciliu") + n);
        split = ui::pushButton(g, splitName, QStringLiteral(">>"),
                       QStringLiteral("Copiază, din stânga în dreapta, domiciliul ") + whose);
        compose = ui::pushButton(g, composeName, QStringLiteral("<<"),
                         QStringLiteral("Copiază, din dreapta în stânga, domiciliul ") + whose);
        // The one-line address on the left, the detailed one on the right,
        // each field as wide as what it holds asks: the street and the
        // locality across the whole right side, the short numbers three to
        // a row, the county and the country two to a row.
        struct Place {
            // caption is the label on the screen; stem is the field name without its closing
            // number.
            const char* caption;
            const char* stem;
            int row, column, span;  // column 0..2 of the right side, span in those columns
        };
        const Place fields[] = {{"Str.", "str", 0, 0, 3}, {"Nr.", "nr", 1, 0, 1}, {"Bl.", "bl", 1, 1, 1},
                                {"Sc.", "sc", 1, 2, 1},   {"Et.", "et", 2, 0, 1}, {"Ap.", "ap", 2, 1, 1},
                                {"CP", "cp", 2, 2, 1},    {"Loc.", "loc", 3, 0, 3}, {"Jud.", "jud", 4, 0, 2},
                                {"Ţara", "tara", 4, 2, 1}};
        // The two arrows as narrow as their text: the style's least width
        // of a push button took the room of the one-line address.
        for (QPushButton* b : {split, compose})
            b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral(">>")) + 24);
        auto* grid = new QGridLayout(g);
        // The one-line address spans rows 0 to 4, the same five rows the detailed fields take on
        // the right.
        grid->addWidget(line, 0, 0, 5, 1);
        grid->addWidget(split, 1, 1);
        grid->addWidget(compose, 2, 1);
        for (const Place& f : fields) {
            const QString field = QString::fromLatin1(f.stem) + n;
            auto* e = ui::named(new ui::DBEdit(g), "");
            e->setObjectName(QStringLiteral("f_") + field);
            e->setDataSource(ds);
            e->setDataField(field);
            e->setUpperCase(true);
            // The key is the field name in lower case, for example str1; addressEdit lowers the
            // name it is asked for in order to find it.
            addressEdits_.insert(field, e);
            // Grid column 0 holds the one-line address and column 1 the arrows, so each place
            // column takes two grid columns from 2 on, a label and an edit. Place column 2 has its
            // label in 6 and its edit in 7. A span of 3 becomes 2 * 3 - 1 = 5 grid columns, so the
            // street's edit runs from 3 to 7.
            grid->addWidget(ui::label(QString::fromUtf8(f.caption), g), f.row, 2 + 2 * f.column);
            grid->addWidget(e, f.row, 3 + 2 * f.column, 1, 2 * f.span - 1);
        }
        box = ui::named(new ui::DBCheckBox(g), which == 1 ? "dom1" : "dom2");
        box->setText(QStringLiteral("Bifaţi dacă doriţi preluarea adresei detaliate a ") +
                     (which == 1 ? QStringLiteral("elevului") : QStringLiteral("părinţilor")) +
                     QStringLiteral(" pe diplome"));
        box->setDataSource(ds);
        box->setDataField(QStringLiteral("dom") + n);
        // Row 5 lies under the five address rows, and eight columns take in the whole grid, 0 to
        // 7.
        grid->addWidget(box, 5, 0, 1, 8);
        // Rows close together: the two addresses fill the tab's height. The
        // detailed address takes the larger part of the width: its fields
        // are many, the line wraps.
        grid->setVerticalSpacing(2);
        grid->setContentsMargins(6, 2, 6, 2);
        grid->setColumnStretch(0, 2);
        // Columns 3, 5 and 7 are those of the edits; the labels between them get no share of extra
        // width.
        for (int c : {3, 5, 7}) grid->setColumnStretch(c, 1);
        return g;
    };
    QGroupBox* studentHome =
        addressGroup(QStringLiteral("Domiciliul elevului"), 1, domiciliu1, dom1, Button15, Button19, "Button15",
                     "Button19", QStringLiteral("elevului curent"));
    QGroupBox* parentsHome =
        addressGroup(QStringLiteral("Domiciliul părinţilor"), 2, domiciliu2, dom2, Button16, Button21, "Button16",
                     "Button21", QStringLiteral("părinţilor elevului curent"));
    Button14 = ui::pushButton(various, "Button14", QStringLiteral(">"), QStringLiteral("Acelaşi cu al elevului"));
    connectClick(Button15, &Televi::Button15Click);
    connectClick(Button19, &Televi::Button19Click);
    connectClick(Button16, &Televi::Button16Click);
    connectClick(Button21, &Televi::Button21Click);
    connectClick(Button14, &Televi::Button14Click);
    {
        auto* v = new QVBoxLayout(various);
        v->setContentsMargins(6, 4, 6, 4);
        v->setSpacing(3);
        v->addWidget(studentHome);
        v->addWidget(Button14, 0, Qt::AlignLeft);
        v->addWidget(parentsHome);
        v->addStretch(1);
    }
    PageControl1->addPage(various, QStringLiteral("Diverse"));

    // --- "Registru matricol".
    auto* reg = new QWidget(PageControl1);
    auto* unique = new QGroupBox(QStringLiteral("Nr. unic de înregistrare acte de studii"), reg);
    unic = ui::dbEdit(unique, "unic", ds, "unic", false);
    Button30 = ui::pushButton(unique, "Button30", QStringLiteral(">"),
                      QStringLiteral("Incrementează nr. unic începând cu elevul şi valoarea curente"));
    connectClick(Button30, &Televi::Button30Click);
    {
        auto* h = new QHBoxLayout(unique);
        h->addWidget(unic, 1);
        h->addWidget(Button30);
    }
    auto* registerBox = new QGroupBox(QStringLiteral("Registru matricol"), reg);
    reg_matricol = ui::dbEdit(registerBox, "reg_matricol", ds, "Reg matricol", true);
    nr_matricol = ui::dbEdit(registerBox, "nr_matricol", ds, "Nr matricol", false);
    pagina = ui::dbEdit(registerBox, "pagina", ds, "Pagina", false);
    {
        auto* g = new QGridLayout(registerBox);
        int c = 0;
        for (auto [caption, w] : {std::pair<const char*, QWidget*>{"Volum", reg_matricol}, {"Număr", nr_matricol},
                                  {"Pagină", pagina}}) {
            g->addWidget(ui::label(QString::fromUtf8(caption), registerBox), 0, c);
            g->addWidget(w, 1, c++);
        }
    }
    religie = ui::dbComboBox(reg, "religie", ds, "religie",
                    {QStringLiteral("ORTODOXĂ"), QStringLiteral("ROMANO-CATOLICĂ"), QStringLiteral("GRECO-CATOLICĂ"),
                     QStringLiteral("REFORMATĂ"), QStringLiteral("EVANGHELICĂ"), QStringLiteral("LUTERANĂ"),
                     QStringLiteral("BAPTISTĂ"), QStringLiteral("PENTICOSTALĂ"), QStringLiteral("CREŞTINĂ DUPĂ EVANGHELIE"),
                     QStringLiteral("ADVENTISTĂ DE ZIUA A ŞAPTEA"), QStringLiteral("MUSULMANĂ")},
                    true);
    nationalitate = ui::dbComboBox(reg, "nationalitate", ds, "Nationalitate",
                          {QStringLiteral("ROMÂNĂ"), QStringLiteral("MAGHIARĂ"), QStringLiteral("GERMANĂ"),
                           QStringLiteral("SÂRBĂ"), QStringLiteral("SLOVACĂ"), QStringLiteral("UCRAINEANĂ"),
                           QStringLiteral("TURCĂ"), QStringLiteral("TĂTARĂ")},
                          true);
    Button27 = ui::pushButton(reg, "Button27", QStringLiteral(">"), QStringLiteral("Copiaza nationalitatea pentru intreaga clasa"));
    connectClick(Button27, &Televi::Button27Click);
    inscris = ui::dbComboBox(reg, "inscris", ds, "Inscris", {QStringLiteral("CONCURS"), QStringLiteral("TRANSFER")}, false);
    mediu = ui::dbComboBox(reg, "mediu", ds, "mediu", {QStringLiteral("URBAN"), QStringLiteral("RURAL")}, false);
    {
        auto* g = new QGridLayout(reg);
        g->addWidget(unique, 0, 0, 1, 3);
        g->addWidget(registerBox, 1, 0, 1, 3);
        g->addWidget(ui::label(QStringLiteral("Religie"), reg), 2, 0);
        g->addWidget(religie, 2, 1);
        g->addWidget(ui::label(QStringLiteral("Naţionalitate"), reg), 3, 0);
        g->addWidget(nationalitate, 3, 1);
        g->addWidget(Button27, 3, 2, Qt::AlignLeft);
        g->addWidget(ui::label(QStringLiteral("Înscris pe bază de"), reg), 4, 0);
        g->addWidget(inscris, 4, 1);
        g->addWidget(ui::label(QStringLiteral("Mediu"), reg), 5, 0);
        g->addWidget(mediu, 5, 1);
        g->setRowStretch(6, 1);
        g->setColumnStretch(1, 1);
    }
    PageControl1->addPage(reg, QStringLiteral("Registru matricol"));

    // --- "Foaie matricolă", "Portofoliu".
    auto* sheet = new QWidget(PageControl1);
    diverse_matricola = ui::dbMemo(sheet, "diverse_matricola", ds, "Diverse matricola");
    diverse = ui::dbMemo(sheet, "diverse", ds, "Diverse");
    {
        auto* v = new QVBoxLayout(sheet);
        v->addWidget(wrapped(ui::label(QStringLiteral("Menţiuni privind anii de repetenţie, amânare medicală, respingere la ex. "
                                          "de absolvire, altele."),
                           sheet)));
        v->addWidget(diverse_matricola, 1);
        v->addWidget(ui::label(QStringLiteral("Date suplimentare despre elev (nu apar în foaia matricolă)"), sheet));
        v->addWidget(diverse, 1);
    }
    PageControl1->addPage(sheet, QStringLiteral("Foaie matricolă"));
    auto* portfolio = new QWidget(PageControl1);
    alte = ui::dbMemo(portfolio, "alte", ds, "alte");
    {
        auto* v = new QVBoxLayout(portfolio);
        v->addWidget(wrapped(ui::label(QStringLiteral("Alte informaţii relevante (Portofoliul personal pentru educaţie permanentă "
                                          "CAP. VI)"),
                           portfolio)));
        v->addWidget(alte, 1);
    }
    PageControl1->addPage(portfolio, QStringLiteral("Portofoliu"));

    // --- "Reg. mişcare": usable without entering the edit of the student.
    auto* moves = new QWidget(PageControl1);
    data::DataSource* dsm = &dm_.ds_miscare;
    DBGrid3 = ui::named(new ui::DBGrid(moves), "DBGrid3");
    DBGrid3->setReadOnly(true);
    DBGrid3->setColumns({{QStringLiteral("data_eveniment"), QStringLiteral("Data eveniment"), 90},
                         {QStringLiteral("denumire_eveniment"), QStringLiteral("Denumire eveniment"), 160},
                         {QStringLiteral("sursa"), QStringLiteral("De unde vine"), 130},
                         {QStringLiteral("destinatie"), QStringLiteral("Unde pleacă"), 130},
                         {QStringLiteral("detalii"), QStringLiteral("Detalii eveniment"), 160}});
    DBGrid3->setDataSource(dsm);
    DBNavigator3 = ui::named(new ui::DBNavigator(moves), "DBNavigator3");
    DBNavigator3->setDataSource(dsm);
    DBNavigator3->setVisibleButtons({NavButton::Prior, NavButton::Next, NavButton::Insert, NavButton::Delete,
                                     NavButton::Edit, NavButton::Post, NavButton::Cancel});
    DBNavigator3->setHints({QStringLiteral("Evenimentul precedent"), QStringLiteral("Evenimentul urmator"),
                            QStringLiteral("Adauga un eveniment"), QStringLiteral("Sterge evenimentul selectat"),
                            QStringLiteral("Modifica datele"), QStringLiteral("Accepta modificarile"),
                            QStringLiteral("Anuleaza modificarile")});
    // An event is a row of its own with no companion, so the built-in actions do the work here.
    // The before-action handler only refuses what is not allowed.
    DBNavigator3->beforeAction = [this](NavButton b) { DBNavigator3BeforeAction(b); };
    // A new event starts at its date; the other actions leave the focus where it is.
    DBNavigator3->onClick = [this](NavButton b) {
        if (b == NavButton::Insert) data_eveniment->setFocus();
    };
    data_eveniment = ui::dbEdit(moves, "data_eveniment", dsm, "data_eveniment", false);
    data_eveniment->setPlaceholderText(QStringLiteral("zz.ll.aaaa"));
    denumire_eveniment = ui::dbMemo(moves, "denumire_eveniment", dsm, "denumire_eveniment");
    sursa = ui::dbMemo(moves, "sursa", dsm, "sursa");
    destinatie = ui::dbMemo(moves, "destinatie", dsm, "destinatie");
    detalii = ui::dbMemo(moves, "detalii", dsm, "detalii");
    {
        auto* g = new QGridLayout(moves);
        g->addWidget(DBNavigator3, 0, 0, 1, 5, Qt::AlignLeft);
        int c = 0;
        for (auto [caption, w] : {std::pair<const char*, QWidget*>{"Data eveniment", data_eveniment},
                                  {"Denumire eveniment", denumire_eveniment}, {"De unde vine", sursa},
                                  {"Unde pleacă", destinatie}, {"Detalii eveniment", detalii}}) {
            g->addWidget(wrapped(ui::label(QString::fromUtf8(caption), moves)), 1, c);
            g->addWidget(w, 2, c++);
            w->setMaximumHeight(60);
        }
        g->addWidget(DBGrid3, 3, 0, 1, 5);
        g->setRowStretch(3, 1);
    }
    PageControl1->addPage(moves, QStringLiteral("Reg. mişcare"));

    // --- "Reg. unic".
    auto* uniqueReg = new QWidget(PageControl1);
    Button31 = ui::pushButton(uniqueReg, "Button31", QStringLiteral("Registru unic acte de studii"));
    connectClick(Button31, &Televi::Button31Click);
    {
        auto* v = new QVBoxLayout(uniqueReg);
        v->addWidget(Button31, 0, Qt::AlignLeft);
        v->addStretch(1);
    }
    PageControl1->addPage(uniqueReg, QStringLiteral("Reg. unic"));

    // --- Buttons beside the lists.
    Button43 = ui::pushButton(this, "Button43", QStringLiteral("!"), QStringLiteral("Afisare elevi alfabetic sau pe clase"));
    Button4 = ui::pushButton(this, "Button4", QStringLiteral("Caută elev"));
    Button2 = ui::pushButton(this, "Button2", QStringLiteral("Ieşire"));
    Button8 = ui::pushButton(this, "Button8", QStringLiteral("Export Excel"),
                     QStringLiteral("Exportă datele personale ale elevilor în Excel (inclusiv notele la tezele unice)"));
    Button13 = ui::pushButton(this, "Button13", QStringLiteral("Adeverinţă elev"));
    Button6 = ui::pushButton(this, "Button6", QStringLiteral("Foaie matricolă / Adev. studii"),
                     QStringLiteral("Editează foaia matricolă a elevului"));
    Button7 = ui::pushButton(this, "Button7", QStringLiteral("Portofoliu"), QStringLiteral("Editează portofoliul elevului"));
    auto* siiir = new QGroupBox(QStringLiteral("Import Excel SIIIR"), this);
    Button9 = ui::pushButton(siiir, "Button9", QStringLiteral("Import date generale"));
    Button10 = ui::pushButton(siiir, "Button10", QStringLiteral("Import date specifice"));
    {
        auto* v = new QVBoxLayout(siiir);
        v->addWidget(Button9);
        v->addWidget(Button10);
    }
    Button11 = ui::pushButton(this, "Button11", QStringLiteral("Import Excel"));
    connectClick(Button43, &Televi::Button43Click);
    connectClick(Button4, &Televi::Button4Click);
    connectClick(Button2, &Televi::Button2Click);
    connectClick(Button8, &Televi::Button8Click);
    connectClick(Button13, &Televi::Button13Click);
    connectClick(Button6, &Televi::Button6Click);
    connectClick(Button7, &Televi::Button7Click);
    // The three import buttons ask refuseViewOnly first. They do not require the display by class,
    // which the search, the export and the attestation, register and portfolio buttons do.
    connect(Button9, &QPushButton::clicked, this, [this] {
        ui::guarded([this] {
            if (!refuseViewOnly()) runCommand(kImportGeneral, QStringLiteral("Import date generale SIIIR"));
        });
    });
    connect(Button10, &QPushButton::clicked, this, [this] {
        ui::guarded([this] {
            if (!refuseViewOnly()) runCommand(kImportSpecific, QStringLiteral("Import date specifice SIIIR"));
        });
    });
    connect(Button11, &QPushButton::clicked, this, [this] {
        ui::guarded([this] {
            if (!refuseViewOnly()) runCommand(kImportWorkbook, QStringLiteral("Import Excel"));
        });
    });
    ProgressBar = ui::named(new ui::ProgressBar(this), "ProgressBar");
    ProgressBar->hide();

    // --- Layout. Three columns within the main window's work area: the two
    // lists one above the other, the student's name and data tabs, and the
    // photo above the buttons. Side by side the lists, the buttons and the
    // tabs needed some 1,300 pixels, and the window scrolled sideways.
    auto* lists = new QVBoxLayout;
    lists->addWidget(DBGrid1, 2);
    lists->addWidget(Label_alfabetic);
    lists->addWidget(Label_clasa);
    lists->addWidget(clasa);
    lists->addWidget(DBNavigator1);
    lists->addWidget(DBGrid2, 3);
    // Both lists show every column whole (the CNP's digits in the lists'
    // font), with room for the frame and a scroll bar, one as wide as the
    // other.
    const int listWidth = qMax(DBGrid1->widthForColumns(), DBGrid2->widthForColumns());
    DBGrid1->setMinimumWidth(listWidth);
    DBGrid2->setMinimumWidth(listWidth);
    auto* names = new QGridLayout;
    names->addWidget(ui::label(QStringLiteral("Numele, iniţiala tatălui, prenumele elevului"), this), 0, 0, 1, 3);
    names->addWidget(DBEdit1, 1, 0);
    names->addWidget(DBEdit12, 1, 1);
    names->addWidget(DBEdit13, 1, 2);
    names->setColumnStretch(0, 5);
    names->setColumnStretch(1, 1);
    names->setColumnStretch(2, 5);
    auto* data = new QVBoxLayout;
    data->addLayout(names);
    data->addWidget(DBNavigator2, 0, Qt::AlignLeft);
    data->addWidget(PageControl1, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(DBImage1, 0, Qt::AlignHCenter);
    auto* photoButtons = new QHBoxLayout;
    photoButtons->addStretch(1);
    photoButtons->addWidget(Button3);
    photoButtons->addWidget(Button1);
    photoButtons->addStretch(1);
    side->addLayout(photoButtons);
    // The casts give the braced list a single element type; from pointers to different classes the
    // compiler could not deduce one.
    for (QWidget* b : {static_cast<QWidget*>(Button43), static_cast<QWidget*>(Button4), static_cast<QWidget*>(Button8),
                       static_cast<QWidget*>(Button13), static_cast<QWidget*>(Button6), static_cast<QWidget*>(Button7),
                       static_cast<QWidget*>(siiir), static_cast<QWidget*>(Button11)})
        side->addWidget(b);
    side->addStretch(1);
    side->addWidget(ProgressBar);
    side->addWidget(Button2);
    // Only the middle column has a stretch, so a wider window gives its extra room to the
    // student's data and leaves the lists and the buttons as wide as they are.
    auto* all = new QHBoxLayout(this);
    all->addLayout(lists, 0);
    all->addLayout(data, 1);
    all->addLayout(side, 0);
    resize(1008, 633);

    // Comes after the controls and tabs are built, because it switches them through their member
    // pointers.
    browseLook();
    // The window is registered for as long as registration_ holds the object; FormClose and the
    // destructor both let go of it.
    registration_ = std::make_unique<model::WindowRegistration>(QStringLiteral("Televi"), this);
    // The year's count follows the students: one added or deleted here, or a
    // class's worth brought in by an import, is counted at once.
    forms::followStatus(this, dm_.ds_elevi, 2, 1, [this]() -> std::optional<QString> {
        // No count is given while another document code is set or the database is closed, since
        // countAll runs its query on that database.
        if (cod_document != QLatin1String("elv") || !dm_.datele2000.isOpen()) return std::nullopt;
        countAll();
        return text_total_elevi;
    });
}

Televi::~Televi()
{
    // If FormClose has run, the pointer is already empty and this does nothing; it matters for a
    // form destroyed without having been closed.
    registration_.reset();
    // Another form may have put itself into elevi in the meantime, so the global is cleared only
    // when it still points here.
    if (elevi.get() == this) elevi = nullptr;
}

QString Televi::controlText(const QString& control) const { return NamedControls::controlText(control); }

// A name that matches no address field gives a null pointer, the map's default value, so the
// caller has to test the result.
ui::DBEdit* Televi::addressEdit(const QString& field) const { return addressEdits_.value(field.toLower()); }

// --------------------------------------------------------------- small parts

bool Televi::refuseViewOnly()
{
    // True means refused, with the message already shown; the caller has only to return or abort.
    if (!doar_citire) return false;
    MsgBox::message(kViewOnly);
    return true;
}

// Follows the convention of refuseViewOnly: true means stop, and the user has been told why.
bool Televi::refuseAlphabetic()
{
    if (afisare_pe_clase) return false;
    MsgBox::warning(this, {}, kAlphabetic);
    return true;
}

// With no command seam set, the button does nothing.
void Televi::runCommand(const QString& name, const QString& description)
{
    if (seams_.command) seams_.command(name, description);
}

// The counterpart of browseLook. The name fields and photo buttons go on, while both lists, their
// navigator, the search and the display switch go off, so that the current student cannot be
// changed from here under an open edit. Whatever is switched in one of the two methods must be
// switched back in the other.
void Televi::editLook()
{
    // The data tabs are enabled first, because the page chosen below may be one of them.
    for (const QString& tab : kDataTabs) PageControl1->setPageEnabled(tab, true);
    // A data tab chosen while browsing is where the edit happens; from a
    // register tab the edit goes back to the data tab last worked on.
    if (!kDataTabs.contains(PageControl1->activePageCaption()) && !dataPage_.isEmpty())
        PageControl1->setActivePage(dataPage_);
    for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit12), static_cast<QWidget*>(DBEdit13),
                       static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button1)})
        w->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(DBGrid2),
                       static_cast<QWidget*>(DBNavigator1), static_cast<QWidget*>(Button4),
                       static_cast<QWidget*>(Button9), static_cast<QWidget*>(Button43)})
        w->setEnabled(false);
    // Tells the owner that an edit has begun; leaveEditing and FormClose send the matching false.
    if (seams_.editing) seams_.editing(true);
}

void Televi::browseLook()
{
    // Read before the data tabs are disabled, since disabling the page in view may make another
    // one active and the user's tab would be lost.
    const QString page = PageControl1->activePageCaption();
    // A data tab in view is remembered. From a register tab the earlier choice is kept, and with
    // no earlier choice the first data tab is taken, so dataPage_ is not empty after this line.
    dataPage_ = kDataTabs.contains(page) ? page : (dataPage_.isEmpty() ? kDataTabs.first() : dataPage_);
    for (const QString& tab : kDataTabs) PageControl1->setPageEnabled(tab, false);
    for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit12), static_cast<QWidget*>(DBEdit13),
                       static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button1)})
        w->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(DBGrid2), static_cast<QWidget*>(Button4),
                       static_cast<QWidget*>(Button9), static_cast<QWidget*>(Button43)})
        w->setEnabled(true);
    // A student is added into a class, so the navigator stays off until the class list is open and
    // has a row.
    DBNavigator1->setEnabled(dm_.t_clase.active() && !dm_.t_clase.isEmpty());
}

// Asks the database for the number of all students, because t_elevi holds only those of the
// current class while it is linked to the class list. It only sets text_total_elevi; showing the
// text is left to the caller.
void Televi::countAll()
{
    data::Query q(QStringLiteral("q_total_elevi"), &dm_.datele2000);
    q.setSql(QStringLiteral("SELECT count(*) AS n FROM \"elevi\""));
    q.open();
    text_total_elevi = QStringLiteral("Total elevi: ") + QString::number(q.fieldByName(QStringLiteral("n")).asInteger());
}

// The common end of an edit, reached after a save, after a cancel and when the row turns out not
// to be in edit. The snapshots and remembered codes are dropped here, so that nothing from this
// student is compared with the next one.
void Televi::leaveEditing()
{
    newStudent_.clear();
    newCompanion_.clear();
    storedCnp_.clear();
    oldCnp_.clear();
    browseLook();
    if (seams_.editing) seams_.editing(false);
    // The status bar follows the list again, and shows the student now current.
    activ_scroll_elevi = true;
    // Called directly, because ending an edit on the same row need not move the table's cursor.
    if (dm_.t_elevi.active()) dm_.t_eleviAfterScroll(dm_.t_elevi);
    titleVisibility();
}

// The choice between the two titles and the button that copies it are shown for girls only. A
// closed or empty table is tested first, before the field is read, and hides both.
void Televi::titleVisibility()
{
    data::Table& s = dm_.t_elevi;
    const bool girl = s.active() && !s.isEmpty() && str(s, QStringLiteral("sex")) == QLatin1String("F");
    DBRadioGroup1->setVisible(girl);
    Button17->setVisible(girl);
}

// Compares the new row with the snapshot DBNavigator1Click took just after the insert, so values
// the insert itself filled in do not count as typed. It is false for an existing student being
// edited, whatever the row holds.
bool Televi::studentUntouched()
{
    data::Table& s = dm_.t_elevi;
    return s.state() == data::State::Insert && rowValues(s) == newStudent_;
}

// With no companion row in edit there is nothing that could have been typed into it, so the answer
// is then true.
bool Televi::companionUntouched()
{
    data::Table& c = dm_.t_elevi1;
    return !c.active() || !c.editing() || rowValues(c) == newCompanion_;
}

// --------------------------------------------------------------- activation

void Televi::FormShow() { status(1, text_total_elevi); }

void Televi::FormActivate()
{
    forms::scaleOnce(this, scaled_);
    ui::look::applyToAllWindows();
    // A window is activated again whenever the user comes back to it; the tables are opened the
    // first time only. The flag is set before the work starts, so an activation caused by a
    // message box below does not begin it again.
    if (activated_) return;
    activated_ = true;
    // A table that cannot be opened is reported by name and the rest are still tried. For that
    // reason the lines below test active() before they read a table.
    auto open = [this](data::Table& t, const char* name) {
        try {
            t.open();
        } catch (const std::exception&) {
            MsgBox::warning(this, {}, tableMissing(name));
        }
    };
    // Inside this method the lambda hides the member function of the same name: it takes the
    // record count of the open table, where the member runs a query.
    auto countAll = [this] {
        text_total_elevi = QStringLiteral("Total elevi: ") +
                           QString::number(dm_.t_elevi.active() ? dm_.t_elevi.recordCount() : 0);
    };
    open(dm_.t_miscare, "miscare");
    {
        // The block limits the switch to the opening of this table, and it is over before the
        // count is taken.
        SwitchOff quiet(activ_scroll_elevi);
        open(dm_.t_elevi, "elevi");
    }
    // Opened before the class list, the students table counts the whole year.
    countAll();
    open(dm_.t_elevi1, "elevi1");
    countAll();
    open(dm_.t_clase, "clase");
    open(dm_.t_meserii, "meserii");
    open(dm_.t_meserii1, "meserii1");
    open(dm_.t_meserii2, "meserii2");
    DBNavigator1->setEnabled(dm_.t_clase.active() && !dm_.t_clase.isEmpty());
    // With the class list open, recordCount covers the current class, while text_total_elevi still
    // holds the whole year. For a class 9A with 28 students in a year of 600 the bar reads "Clasa
    // 9A: 28 elevi" and "Total elevi: 600".
    const QString cls = dm_.t_clase.active() && !dm_.t_clase.isEmpty() ? str(dm_.t_clase, QStringLiteral("Clasa")) : QString();
    status(0, QStringLiteral("Clasa  ") + cls + QStringLiteral(": ") +
                  QString::number(dm_.t_elevi.active() ? dm_.t_elevi.recordCount() : 0) + QStringLiteral(" elevi"));
    status(1, text_total_elevi);
    titleVisibility();
}

// --------------------------------------------------------------- display mode

void Televi::Button43Click()
{
    data::Table& s = dm_.t_elevi;
    // The switch closes and reopens the students table, which an edit under way must not go
    // through.
    if (s.editing()) return;
    if (afisare_pe_clase) {
        {
            SwitchOff quiet(activ_scroll_elevi);
            // The table is closed while its link and index change. Without a master source the
            // class no longer limits the rows, so the reopened table lists the whole year in the
            // order of i_nume.
            s.close();
            s.setMasterSource(nullptr);
            s.setIndexName(QStringLiteral("i_nume"));
            s.open();
        }
        DBGrid1->hide();
        for (QLabel* l : {Label_alfabetic, Label_clasa, clasa}) l->show();
        afisare_pe_clase = false;
        // The class caption names the current student's class, empty when
        // that class no longer exists.
        QString caption;
        if (!s.isEmpty() && dm_.t_clase.active()) {
            // locate moves the class list only to read the caption, so its scroll switch is off
            // meanwhile. The students are no longer linked to that list at this point, so the move
            // does not change which of them are shown.
            SwitchOff quietClasses(activ_scroll_clase);
            if (dm_.t_clase.locate(QStringLiteral("cod"), s.fieldByName(QStringLiteral("cod clasa")).value()))
                caption = str(dm_.t_clase, QStringLiteral("clasa")) + QStringLiteral(" (") +
                          str(dm_.t_clase, QStringLiteral("nivel")) + QStringLiteral(")");
        }
        // Class A at level 9 is shown as "A (9)"; the caption is set even when empty, so an
        // earlier student's class does not stay on the screen.
        clasa->setText(caption);
    } else {
        {
            SwitchOff quiet(activ_scroll_elevi);
            s.close();
            // Index, master source and master field belong together: the key cod of the current
            // class selects the students listed. FormClose sets the same three again.
            s.setIndexName(QStringLiteral("i_codclasa_nume"));
            s.setMasterSource(&dm_.ds_clase);
            s.setMasterFields(QStringLiteral("cod"));
            s.open();
        }
        DBGrid1->show();
        for (QLabel* l : {Label_alfabetic, Label_clasa, clasa}) l->hide();
        afisare_pe_clase = true;
    }
    // The table was reopened with the scroll switch off, so the handler is called here for the
    // student who is now current.
    if (s.active()) dm_.t_eleviAfterScroll(s);
    titleVisibility();
}

// --------------------------------------------------------------- edit cycle

void Televi::DBNavigator1BeforeAction(NavButton b)
{
    // The branches rely on abortSilently leaving the handler: nothing after a refusal is reached,
    // and the navigator's own action does not run.
    switch (b) {
    case NavButton::Insert:
    case NavButton::Edit:
        // The look changes once the row is being added or edited (after the
        // action): a refused insert or edit leaves the form browsing.
        if (refuseViewOnly()) data::abortSilently();
        break;
    case NavButton::Delete:
        if (refuseViewOnly()) data::abortSilently();
        // deleteStudent reads the key and the CNP of the current row, so there has to be one.
        if (dm_.t_elevi.isEmpty()) data::abortSilently();
        deleteStudent();
        data::abortSilently();  // done here, with the student's own rows
    default: break;
    }
}

void Televi::DBNavigator1Click(NavButton b)
{
    if (b != NavButton::Insert && b != NavButton::Edit) return;
    data::Table& s = dm_.t_elevi;
    data::Table& c = dm_.t_elevi1;
    // The click has been handled but the row is not in edit, so the insert or edit did not take
    // place; the form goes back to the browsing state.
    if (!s.editing()) {
        leaveEditing();
        return;
    }
    // The status bar stops following the list while the student is edited.
    activ_scroll_elevi = false;
    editLook();
    const bool inserting = s.state() == data::State::Insert;
    // The CNP as it stands in the database when the edit begins. acceptEdit compares it with the
    // new one to decide whether the student's register and portfolio tables have to be renamed. A
    // new student has no such tables yet, hence the empty text.
    storedCnp_ = inserting ? QString() : str(s, QStringLiteral("cnp"));
    if (inserting) {
        // In the alphabetic list a new student goes into the class shown
        // beside it; by class, the link to the class list has set it.
        data::Field& cls = s.fieldByName(QStringLiteral("cod clasa"));
        if (cls.isNull() && dm_.t_clase.active() && !dm_.t_clase.isEmpty())
            cls.setValue(dm_.t_clase.fieldByName(QStringLiteral("cod")).value());
        // Taken after the class key is set; otherwise the key would count as typed and an empty
        // new student would not be dropped on closing.
        newStudent_ = rowValues(s);
    }
    if (c.active()) {
        // The companion row gets the same action: a new one for a new
        // student, the student's own otherwise (made when it has none).
        if (inserting) c.insert();
        else c.edit();
        // Taken before the user can type, as the state companionUntouched compares with.
        newCompanion_ = rowValues(c);
    }
    titleVisibility();
    DBEdit1->setFocus();
}

void Televi::DBNavigator2BeforeAction(NavButton b)
{
    if (b == NavButton::Post) {
        // The navigator has run the focused field's rule already.
        if (!acceptEdit()) data::abortSilently();
    } else if (b == NavButton::Cancel) {
        // cancelEdit covers both rows, which the navigator, bound to the student alone, would not.
        cancelEdit();
    }
    data::abortSilently();  // the student and its companion row are done here, together
}

// Saves the student and the companion row in one transaction. True means the edit is over; false
// means a check failed, its message was shown, and the typed values are still in edit. The checks
// and the list of table renames come before the first write, so a refusal has nothing to undo. An
// error while writing is rethrown after the typed values have been put back, so callers must
// expect an exception as well as false.
bool Televi::acceptEdit()
{
    data::Table& s = dm_.t_elevi;
    data::Table& c = dm_.t_elevi1;
    // The student row may have left the edit by another way; a companion row still open is then
    // saved by itself.
    if (!s.editing()) {
        if (c.active() && c.editing()) c.post();
        leaveEditing();
        return true;
    }
    // A parent's code that fails its check keeps the row in edit.
    for (auto [e, field] : {std::pair<ui::DBEdit*, const char*>{DBEdit35, "cnp_tata"}, {DBEdit36, "cnp_mama"}})
        if (!parentCnpExit(e, field)) return false;

    // Read before the post, which ends the Insert state; the later steps and the recovery after an
    // error both depend on it.
    const bool inserting = s.state() == data::State::Insert;
    const QString newCnp = str(s, QStringLiteral("cnp"));

    // The student's own tables follow a changed code; it is checked before
    // anything is written, so that a refusal leaves everything as it was.
    using Move = model::Tdm::StudentTableMove;
    // Each entry names a database, a table that exists there and the name it is to get.
    QList<Move> moveList;
    if (!inserting && newCnp != storedCnp_) {
        // The lists of the old and the new code are matched by position: name i of the first
        // becomes name i of the second. If the new code gives fewer names, value(i) returns an
        // empty text, and the test on to.registerTables below stops the save when there are none
        // at all.
        const StudentTables from = studentTables(storedCnp_);
        const StudentTables to = studentTables(newCnp);
        const std::pair<data::Database*, std::pair<const QStringList*, const QStringList*>> kinds[] = {
            {&dm_.foimatricole, {&from.registerTables, &to.registerTables}},
            {&dm_.portofoliu, {&from.portfolioTables, &to.portfolioTables}}};
        for (const auto& [db, names] : kinds) {
            if (names.first->isEmpty()) continue;
            // Opened on demand, when there are names to look for in it; a save that leaves the CNP
            // alone does not touch either database.
            if (!db->isOpen()) db->open();
            for (int i = 0; i < names.first->size(); ++i)
                if (db->tableExists(names.first->at(i)))
                    moveList.push_back({db, names.first->at(i), names.second->value(i)});
        }
        // Refused only when something would be left behind: if the student has no register or
        // portfolio table, the list is empty and a code that gives no table names does not stop
        // the save here.
        if (!moveList.isEmpty() && to.registerTables.isEmpty()) {
            MsgBox::warning(this, {},
                            QStringLiteral("Elevul are foaie matricolă sau portofoliu sub CNP-ul %1.\n"
                                           "CNP-ul nou trebuie să aibă 13 cifre, pentru ca acestea să-l urmeze.\n"
                                           "Modificările nu au fost salvate.")
                                .arg(storedCnp_));
            DBEdit2->setFocus();
            return false;
        }
        for (const Move& m : moveList) {
            // One taken name stops the whole save and not just the one move, because the tables of
            // a student have to stay together under one code.
            if (m.db->tableExists(m.to)) {
                MsgBox::warning(this, {},
                                QStringLiteral("Există deja o foaie matricolă sau un portofoliu pe CNP-ul %1.\n"
                                               "Foaia matricolă şi portofoliul elevului nu pot fi mutate pe acest CNP.\n"
                                               "Modificările nu au fost salvate.")
                                    .arg(newCnp));
                DBEdit2->setFocus();
                return false;
            }
        }
    }

    // What was typed, to be put back if the transaction fails.
    const QVariantList studentRow = rowValues(s);
    // Noted before the cancel below, which takes the companion row out of edit.
    const bool companionEditing = c.active() && c.editing();
    const QVariantList companionRow = companionEditing ? rowValues(c) : QVariantList();
    // A new student's key exists only once it is posted: the companion row
    // waits for it, so that it is linked to the student.
    if (inserting && companionEditing) c.cancel();
    // cod_elev is filled by the link to the student. The value in the snapshot dates from before a
    // new student had a key, so restoreRow must leave this field alone.
    const QStringList linkFields = {QStringLiteral("cod_elev")};
    try {
        dm_.datele2000.transaction([&] {
            s.post();
            if (companionEditing) {
                if (inserting) {
                    c.insert();
                    restoreRow(c, companionRow, linkFields);
                }
                // The companion row has its own copy of the class key, brought into line here. The
                // two field names differ: cod_clasa with an underscore there, "cod clasa" with a
                // blank in the students table.
                setIfChanged(c, QStringLiteral("cod_clasa"), str(s, QStringLiteral("cod clasa")));
                c.post();
            }
            // The register and the portfolio are files of their own: their
            // renames are written down with the school year's changes,
            // committed after them, and finished at the next start if a
            // stop comes between.
            dm_.renameStudentTables(moveList);
        });
    } catch (...) {
        // Nothing was written: the row goes back to what was typed.
        try {
            // A post that failed may have left the row in edit with its values intact. Only a row
            // that has left the edit is opened again and filled from the snapshot.
            if (!s.editing()) {
                if (inserting) s.insert();
                else s.edit();
                restoreRow(s, studentRow, {});
            }
            // Done after the student, so that the link has its row to refer to when a new
            // companion row is made.
            if (companionEditing && c.active() && !c.editing()) {
                if (inserting) c.insert();
                else c.edit();
                restoreRow(c, companionRow, linkFields);
            }
        } catch (...) {
        }
        // Rethrows the error that broke the transaction. The empty handler above keeps a second
        // error, met while the rows were being put back, from taking its place.
        throw;
    }
    // A cleared photo's space is given back once nothing is pending.
    if (poza_stearsa == QLatin1String("da")) {
        dm_.datele2000.reclaimSpace();
        poza_stearsa = QStringLiteral("nu");
    }
    countAll();
    leaveEditing();
    return true;
}

void Televi::cancelEdit()
{
    // The companion row is cancelled first, while the student row it belongs to is still in edit.
    if (dm_.t_elevi1.active() && dm_.t_elevi1.editing()) dm_.t_elevi1.cancel();
    if (dm_.t_elevi.editing()) dm_.t_elevi.cancel();
    leaveEditing();
}

void Televi::deleteStudent()
{
    data::Table& s = dm_.t_elevi;
    // Read before the delete, after which the cursor stands on another student or on none.
    const qint64 cod = s.fieldByName(QStringLiteral("cod")).asInteger();
    const QString cnp = str(s, QStringLiteral("cnp"));
    // The student and everything that names him go together; the data
    // module's cascade asks first and does it, and whatever its switches
    // left (a delete it did not see) is taken here by the same routine.
    dm_.datele2000.transaction([&] {
        s.deleteRecord();
        dm_.removeStudent(cod, cnp, false);
    });
    // Rows removed along with the student may still be held by these two tables, so they are read
    // again; a closed one is left closed.
    for (data::Table* t : {&dm_.t_elevi1, &dm_.t_miscare})
        if (t->active()) t->refresh();
    // The move to the next student showed the count from before the delete.
    countAll();
    status(1, text_total_elevi);
    titleVisibility();
}

// --------------------------------------------------------------- field rules

void Televi::nameExit(const char* field)
{
    data::Table& s = dm_.t_elevi;
    if (!s.editing()) return;
    const QString f = QString::fromLatin1(field);
    // The tidied text is written back first, because the full name below is composed from the
    // fields of the row.
    setIfChanged(s, f, model::MainHelpers::EliminareSpatii(str(s, f)));
    // Passing through the name fields of a new student without typing must leave the row as
    // inserted: writing "nume elev" would make it count as touched, and FormCloseQuery would try
    // to save it.
    if (studentUntouched()) return;
    setIfChanged(s, QStringLiteral("nume elev"),
                 model::fullStudentName(str(s, QStringLiteral("nume")), str(s, QStringLiteral("it")),
                                        str(s, QStringLiteral("pren"))));
}

void Televi::DBEdit1Exit() { nameExit("nume"); }
void Televi::DBEdit12Exit() { nameExit("it"); }
void Televi::DBEdit13Exit() { nameExit("pren"); }

void Televi::DBEdit2Enter()
{
    if (dm_.t_elevi.active()) oldCnp_ = str(dm_.t_elevi, QStringLiteral("cnp"));
}

// Takes over what the CNP determines. A part of the outcome that has no value leaves its field as
// it is, while a birthText that is present but empty clears the birth date.
void Televi::DBEdit2Exit()
{
    data::Table& s = dm_.t_elevi;
    if (!s.editing()) return;
    const model::StudentCnpOutcome o = model::VerificareCNP(str(s, QStringLiteral("cnp")));
    // When check is false, none of these fields is written, but the date below is still derived
    // from the birth text in the row.
    if (o.check) {
        if (o.sex) setIfChanged(s, QStringLiteral("sex"), *o.sex);
        if (o.birthText) setIfChanged(s, QStringLiteral("data nastere"), *o.birthText);
        if (!o.message.isEmpty()) MsgBox::warning(this, {}, o.message);
        // Comes after the sex has been written, since titleVisibility reads it from the row.
        if (o.titleVisibility) titleVisibility();
    }
    // The birth date as a date, from whatever "data nastere" now holds; a
    // code that names no date leaves none.
    data::Field& datan = s.fieldByName(QStringLiteral("datan"));
    // Three cases: no value leaves datan alone, an invalid date writes an empty one, and a valid
    // date is stored with the time 00:00. An empty birthText gives the second case, and otherwise
    // birthDateField decides from the text.
    std::optional<QDate> d;
    if (o.birthText && o.birthText->isEmpty()) d = QDate();
    else d = model::birthDateField(str(s, QStringLiteral("data nastere")));
    if (d) {
        const QDateTime value = d->isValid() ? QDateTime(*d, QTime(0, 0)) : QDateTime();
        // Written only when it differs, so leaving the field without a change does not mark the
        // row as modified.
        if (datan.asDateTime() != value) datan.setAsDateTime(value);
    }
}

// Serves as the exit rule of both parent fields and as a check in acceptEdit, where false stops
// the save. A closed companion table has nothing to check and counts as accepted.
bool Televi::parentCnpExit(ui::DBEdit* e, const char* field)
{
    data::Table& c = dm_.t_elevi1;
    if (!c.active()) return true;
    const QString message = model::VerificareCNPParinte(str(c, QString::fromLatin1(field)));
    if (message.isEmpty()) return true;
    MsgBox::message(message);
    // The focus goes back once the focus change under way is over.
    QTimer::singleShot(0, e, [e] { e->setFocus(); });
    return false;
}

void Televi::DBEdit35Exit() { parentCnpExit(DBEdit35, "cnp_tata"); }
void Televi::DBEdit36Exit() { parentCnpExit(DBEdit36, "cnp_mama"); }

void Televi::DBRadioGroup2Click() { titleVisibility(); }

// --------------------------------------------------------------- photo

void Televi::Button3Click()
{
    if (refuseViewOnly()) return;
    // The photo belongs to the row in edit: it is stored when the student is accepted and dropped
    // when the edit is cancelled.
    if (!dm_.t_elevi.editing()) return;
    const QString path = OpenDialog1.open(this);
    // The user closed the dialog without choosing a file; the present photo stays.
    if (path.isEmpty()) return;
    const QByteArray bytes = photoForStorage(path);
    if (bytes.isEmpty()) {
        MsgBox::warning(this, {}, QStringLiteral("Fişierul „%1” nu este o imagine care poate fi citită.").arg(path));
        return;
    }
    DBImage1->link().write([&](data::Field& f) { f.setAsBytes(bytes); });
    if (DBImage1->link().onDataChanged) DBImage1->link().onDataChanged();  // a control's own write is not echoed
}

void Televi::Button1Click()
{
    if (refuseViewOnly()) return;
    if (!dm_.t_elevi.editing()) return;
    // Tells acceptEdit to reclaim the space after the transaction; while the edit is open the
    // picture is removed from the row only.
    poza_stearsa = QStringLiteral("da");
    DBImage1->clearPicture();
}

// --------------------------------------------------------------- movement register

void Televi::DBNavigator3BeforeAction(NavButton b)
{
    switch (b) {
    case NavButton::Insert:
        if (refuseViewOnly()) data::abortSilently();
        // An event belongs to a student that exists.
        if (dm_.t_elevi.isEmpty() || dm_.t_elevi.state() == data::State::Insert) {
            // The same test picks the message: either there is no student at all, or there is a
            // new one who has to be saved first.
            MsgBox::message(dm_.t_elevi.isEmpty() ? QStringLiteral("Nu aţi selectat niciun elev.")
                                                  : QStringLiteral("Salvaţi mai întâi elevul nou."));
            data::abortSilently();
        }
        break;
    // Moves and Cancel are not listed, so a view-only user can still use them; they write nothing.
    case NavButton::Delete:
    case NavButton::Edit:
    case NavButton::Post:
        if (refuseViewOnly()) data::abortSilently();
        break;
    default: break;
    }
}

// --------------------------------------------------------------- buttons

void Televi::Button4Click()
{
    if (refuseAlphabetic()) return;
    runCommand(kSearch, QStringLiteral("Caută elev"));
}

void Televi::Button2Click() { close(); }

void Televi::Button8Click()
{
    if (refuseAlphabetic()) return;
    runCommand(kExport, QStringLiteral("Export Excel"));
}

void Televi::Button13Click()
{
    if (refuseAlphabetic()) return;
    runCommand(kAttestation, QStringLiteral("Adeverinţă elev"));
}

void Televi::Button6Click()
{
    if (refuseAlphabetic()) return;
    runCommand(kRegister, QStringLiteral("Foaie matricolă"));
}

void Televi::Button7Click()
{
    if (refuseAlphabetic()) return;
    runCommand(kPortfolio, QStringLiteral("Portofoliu"));
}

void Televi::Button31Click() { runCommand(kUniqueRegister, QStringLiteral("Registru unic acte de studii")); }

// --------------------------------------------------------------- list tools

QList<qint64> Televi::listedStudents()
{
    // Gives the keys in the order of the list on the screen: the current class, or the whole year
    // in the alphabetic display. Button30Click numbers by this order.
    QList<qint64> out;
    data::Table& s = dm_.t_elevi;
    ui::forEachRowQuietly(s, [&] { out << s.fieldByName(QStringLiteral("cod")).asInteger(); });
    return out;
}

namespace {

// One field of many students, by key, in one transaction.
void updateStudents(data::Database& db, data::Table& cursor, const QString& field,
                    const QList<std::pair<qint64, QVariant>>& values)
{
    // With nothing to write there is no transaction and no refresh.
    if (values.isEmpty()) return;
    const data::TableDef& def = cursor.def();
    const data::FieldDef* f = def.field(field);
    const data::FieldDef* key = def.field(QStringLiteral("cod"));
    // Checked before the transaction starts, so a field missing from the table definition is
    // reported with no row changed.
    if (!f || !key) throw data::DataError(QStringLiteral("Câmpul „%1” nu există în tabela elevilor.").arg(field));
    // Only quoted names from the table definition go into the text of the statement; the value and
    // the key are bound as parameters.
    const QString sql = QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?")
                            .arg(data::quoteIdent(def.name), data::quoteIdent(f->name), data::quoteIdent(key->name));
    // One transaction for the whole list: an error at any student undoes those already written, so
    // a class is not left half changed.
    db.transaction([&] {
        for (const auto& [cod, value] : values) {
            db.lockForWrite(def.name, cod);
            db.exec(sql, {data::toStored(*f, value), cod});
        }
    });
    SwitchOff quiet(activ_scroll_elevi);
    // The statements went to the database past the table object, which has to read its rows again
    // to show them.
    cursor.refresh();
}

}  // namespace

void Televi::Button17Click()
{
    if (refuseViewOnly()) return;
    data::Table& s = dm_.t_elevi;
    // An open edit is saved first, so that the value copied is the stored one and the refresh in
    // updateStudents does not meet a row in edit. If the save is refused, nothing is copied.
    if (s.editing() && !acceptEdit()) return;
    if (s.isEmpty()) return;
    // Read before the loop below moves through the other rows.
    const bool cas = s.fieldByName(QStringLiteral("cas")).asBoolean();
    QList<std::pair<qint64, QVariant>> girls;
    // Students whose sex is not F are passed over and keep their value.
    ui::forEachRowQuietly(s, [&] {
        if (str(s, QStringLiteral("sex")) == QLatin1String("F"))
            girls.push_back({s.fieldByName(QStringLiteral("cod")).asInteger(), cas});
    });
    updateStudents(dm_.datele2000, s, QStringLiteral("cas"), girls);
}

void Televi::Button27Click()
{
    if (refuseViewOnly()) return;
    data::Table& s = dm_.t_elevi;
    if (s.editing() && !acceptEdit()) return;
    if (s.isEmpty()) return;
    // Taken from the current student before listedStudents goes through the list.
    const QString n = str(s, QStringLiteral("Nationalitate"));
    QList<std::pair<qint64, QVariant>> all;
    // The current student is in the list too and gets the value it already has.
    for (qint64 cod : listedStudents()) all.push_back({cod, n});
    updateStudents(dm_.datele2000, s, QStringLiteral("Nationalitate"), all);
}

void Televi::Button30Click()
{
    if (refuseViewOnly()) return;
    data::Table& s = dm_.t_elevi;
    if (s.editing() && !acceptEdit()) return;
    if (s.isEmpty()) return;
    const QString text = str(s, QStringLiteral("unic")).trimmed();
    // ok is false for an empty text and falls at the first character that is not a digit, so +5
    // and 1 2 are refused. toLongLong clears it once more when the number does not fit, as with
    // 99999999999999999999.
    bool ok = !text.isEmpty();
    for (QChar ch : text) ok = ok && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    const qint64 start = ok ? text.toLongLong(&ok) : 0;
    if (!ok) {
        MsgBox::warning(this, {}, QStringLiteral("Verificaţi dacă nr. unic al elevului curent este introdus corect."));
        return;
    }
    // From the current student to the end of the list; those before keep theirs.
    const qint64 current = s.fieldByName(QStringLiteral("cod")).asInteger();
    // Taken once, as the order in which the numbers are given out.
    const QList<qint64> listed = listedStudents();
    QList<std::pair<qint64, QVariant>> numbers;
    qint64 n = start;
    // With the keys 7, 4, 9 listed, 4 current and the number 100, student 4 gets 100, student 9
    // gets 101 and student 7 is left alone. indexOf returns -1 if the current key is not listed;
    // the loop then does not start, and updateStudents returns at once on the empty list.
    for (int i = int(listed.indexOf(current)); i >= 0 && i < listed.size(); ++i)
        numbers.push_back({listed[i], QString::number(n++)});
    updateStudents(dm_.datele2000, s, QStringLiteral("unic"), numbers);
}

// --------------------------------------------------------------- addresses

void Televi::splitAddress(int which)
{
    data::Table& s = dm_.t_elevi;
    if (!s.editing()) return;
    const QString n = QString::number(which);
    // Stays empty when the school's settings table is closed or has no row; the split is then done
    // without a county to fall back on.
    QString schoolCounty;
    if (dm_.t_diverse.active() && !dm_.t_diverse.isEmpty()) schoolCounty = str(dm_.t_diverse, QStringLiteral("jud scoala"));
    // The namespace is written out to reach the free function; without it the member of the same
    // name would be found first.
    const AddressSplit r = students::splitAddress(str(s, QStringLiteral("domiciliu") + n),
                                                  str(s, QStringLiteral("jud") + n), schoolCounty);
    // The postal code and the country have no part here, so a split leaves the fields cp and tara
    // as they were.
    const std::pair<const std::optional<QString>*, const char*> parts[] = {
        {&r.loc, "loc"}, {&r.str, "str"}, {&r.nr, "nr"}, {&r.bl, "bl"},
        {&r.sc, "sc"},   {&r.et, "et"},   {&r.ap, "ap"}, {&r.jud, "jud"}};
    // value points to an optional: *value tells whether the part was found and **value is its
    // text. A part that was not found keeps its field, while one found empty overwrites it.
    for (const auto& [value, stem] : parts)
        if (*value) setIfChanged(s, QString::fromLatin1(stem) + n, **value);
}

void Televi::composeAddress(int which)
{
    data::Table& s = dm_.t_elevi;
    if (!s.editing()) return;
    const QString n = QString::number(which);
    auto v = [&](const char* stem) { return str(s, QString::fromLatin1(stem) + n); };
    // The members of Address are set by position. They are all texts, so two of them swapped here
    // would still compile and put the street where the number belongs.
    const Address a{v("str"), v("nr"), v("bl"), v("sc"), v("et"), v("ap"), v("loc"), v("jud")};
    setIfChanged(s, QStringLiteral("domiciliu") + n, students::composeAddress(a));
}

void Televi::Button15Click() { splitAddress(1); }
void Televi::Button19Click() { composeAddress(1); }
void Televi::Button16Click() { splitAddress(2); }
void Televi::Button21Click() { composeAddress(2); }

void Televi::Button14Click()
{
    data::Table& s = dm_.t_elevi;
    if (!s.editing()) return;
    // Empty fields are copied as well, so nothing of the parents' earlier address remains among
    // the new parts. The tick box dom2 is not copied and keeps its state.
    for (const char* stem : {"domiciliu", "str", "nr", "bl", "sc", "et", "ap", "loc", "jud", "tara", "cp"})
        setIfChanged(s, QString::fromLatin1(stem) + QLatin1Char('2'), str(s, QString::fromLatin1(stem) + QLatin1Char('1')));
}

// --------------------------------------------------------------- closing

void Televi::FormCloseQuery(bool& canClose)
{
    // Closing the window need not take the focus from the field being typed in, so its exit rule
    // is run by hand. It comes first because it can still change the row that is tested and saved
    // below.
    exits_->runFocused();
    data::Table& s = dm_.t_elevi;
    if (s.state() == data::State::Edit) {
        if (MsgBox::yesNo(this, {}, QStringLiteral("Ati operat modificari in inregistrarea curenta.\n\nSalvati modificarile?"))) {
            // canClose is only ever lowered here. A refused save keeps the window open with the
            // typed values still in edit.
            if (!acceptEdit()) canClose = false;
        } else {
            // A no to the question gives up the changes to both rows and lets the window close.
            cancelEdit();
        }
    } else if (s.state() == data::State::Insert) {
        // A new student is kept when anything was typed, dropped otherwise.
        if (studentUntouched() && companionUntouched()) cancelEdit();
        else if (!acceptEdit()) canClose = false;
    }
}

void Televi::FormClose(ui::CloseAction& action)
{
    // The companion table is closed before the students and the students before the classes, so
    // each of these links is closed from the dependent side.
    for (data::Table* t : {&dm_.t_elevi1, &dm_.t_elevi, &dm_.t_miscare, &dm_.t_clase, &dm_.t_meserii,
                           &dm_.t_meserii1, &dm_.t_meserii2}) {
        // A table that fails to close is closed by force, so the remaining tables and the resets
        // below are still reached.
        try {
            t->close();
        } catch (...) {
            t->forceClose();
        }
    }
    // Every form that lists students finds them by class.
    dm_.t_elevi.setIndexName(QStringLiteral("i_codclasa_nume"));
    dm_.t_elevi.setMasterSource(&dm_.ds_clase);
    dm_.t_elevi.setMasterFields(QStringLiteral("cod"));
    // The flag has to agree with the index and link set just above. Left false, it would make
    // refuseAlphabetic turn commands away although the list is by class.
    afisare_pe_clase = true;
    activ_scroll_elevi = true;
    // Let go of here and not only in the destructor, so the window is no longer registered when
    // onClosed_ runs.
    registration_.reset();
    action = ui::CloseAction::Free;
    if (seams_.editing) seams_.editing(false);
    // Comes last: the tables are closed and the shared flags are back in their usual state before
    // the owner is told.
    if (onClosed_) onClosed_();
}

}  // namespace vel::students
