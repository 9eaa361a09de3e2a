/*
 * Takes one student out of the active records, by deletion or by a move to a reserve class. The
 * two radio buttons choose the path and show or hide the list of reserve classes, which is a
 * ClassChoice limited to that level. OK sends the student fixed at construction either to
 * deleteStudent or to moveToReserve, and both paths end in finish, which sets the result and
 * closes the window.
 */
#include "students/F_schimbscoala.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "platform/data/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/builders.h"
#include "students/membership.h"

namespace vel::students {

using ui::MsgBox;

// The filter is handed to the picker here, so its list holds reserve classes only and currentKey
// can give no other target.
Tschimbscoala::Tschimbscoala(model::Tdm& dm, QWidget* parent)
    : ui::Form(parent), dm_(dm), reserves_(dm, QStringLiteral("Nivel='REZERVA'"))
{
    setObjectName(QStringLiteral("schimbscoala"));
    setCaption(QStringLiteral("Scoatere din evidenta"));
    setCloseAction(ui::CloseAction::Free);
    // The key is taken once; -1 means there was no current student, and OK then just closes.
    if (dm_.t_elevi.active() && !dm_.t_elevi.isEmpty())
        student_ = dm_.t_elevi.fieldByName(QStringLiteral("cod")).asInteger();

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    RadioButton1 = new QRadioButton(QStringLiteral("este scos din evidenta"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("este mutat intr-o clasa de Rezerva"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton1->setChecked(true);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&reserves_.source());
    DBGrid1->setColumns({{QStringLiteral("nivel"), QStringLiteral("Nivel")},
                         {QStringLiteral("clasa"), QStringLiteral("Clasa")}});
    DBGrid1->setReadOnly(true);
    // Deletion is the choice preset above, so the class list starts hidden and RadioButton2Click
    // brings it up.
    DBGrid1->hide();
    const ui::OkCancel okCancel = ui::okCancelButtons(this, true);
    OKBtn = okCancel.ok;
    CancelBtn = okCancel.cancel;
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { OKBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Elevul"), this), 0, 0);
    head->addWidget(Edit1, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("din clasa"), this), 1, 0);
    head->addWidget(Edit2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* v = new QVBoxLayout(this);
    v->addLayout(head);
    v->addWidget(RadioButton1);
    v->addWidget(RadioButton2);
    v->addWidget(DBGrid1, 1);
    v->addLayout(buttons);
    resize(420, 380);
    if (student_ >= 0) Edit1->setText(dm_.t_elevi.fieldByName(QStringLiteral("nume elev")).asString());
    Edit2->setText(classHeader(dm_));
}

Tschimbscoala::~Tschimbscoala() = default;

void Tschimbscoala::FormActivate()
{
    if (isReleased()) return;
    ui::look::applyToAllWindows();
}

void Tschimbscoala::RadioButton1Click()
{
    // Checking the button again changes nothing after a real click, but keeps button and list in
    // step when the method is called directly.
    RadioButton1->setChecked(true);
    DBGrid1->hide();
}

void Tschimbscoala::RadioButton2Click()
{
    RadioButton2->setChecked(true);
    DBGrid1->show();
}

void Tschimbscoala::deleteStudent()
{
    data::Table& s = dm_.t_elevi;
    // The row is sought again by key because deleteRecord works on the current row, which may have
    // changed since the window was built.
    if (!s.active() || !s.locate(QStringLiteral("cod"), student_)) return;
    data::Database& year = dm_.datele2000;
    // Class, memberships and CNP are read while the student still exists; after the deletion they
    // could no longer be looked up, and the steps inside the transaction need all three.
    const qint64 cls = classOfStudent(year, student_);
    const QList<QPair<QString, QString>> held = membershipsOf(year, student_);
    const QString cnp = s.fieldByName(QStringLiteral("cnp")).asString();
    try {
        // The student, everything that names him (the data module's cascade
        // asks and removes; the same routine takes whatever a cascade that
        // did not run left) and its class's marks go together.
        year.transaction([&] {
            s.deleteRecord();
            dm_.removeStudent(student_, cnp, false);
            // The marks come last, once the student is gone, so that each column he belonged to is
            // judged by the members the class has left.
            for (const auto& [col, code] : held) followClassMark(year, cls, col);
        });
    } catch (const data::Abort&) {
        // A "No" to the confirmations: the student stays as it was.
    }
    // Reached after a deletion and after a "No"; any other exception passes on and skips it.
    if (dm_.t_clase.active()) dm_.t_clase.refresh();
}

void Tschimbscoala::OKBtnClick()
{
    if (student_ < 0) return finish();
    if (RadioButton1->isChecked()) {
        // The guard closes the window however deleteStudent ends: done, declined or thrown. The
        // result is Ok each time, so it does not tell a caller that the student was deleted.
        struct Done {
            Tschimbscoala* w;
            ~Done() { w->finish(); }
        } done{this};
        deleteStudent();
        return;
    }
    const qint64 target = reserves_.currentKey();
    // No reserve class exists to move into, so the user is told and the window closes with the
    // student unchanged.
    if (target < 0) {
        MsgBox::information(this, {}, QStringLiteral("Nu exista clase de REZERVA. Acestea trebuie create mai intai."));
        return finish();
    }
    // No guard covers this path: if the move throws, finish is not reached and the window stays
    // open.
    moveToReserve(dm_.datele2000, student_, target);
    for (data::Table* t : {&dm_.t_clase, &dm_.t_elevi})
        if (t->active()) t->refresh();
    finish();
}

void Tschimbscoala::finish()
{
    // The result is set before close, so it is already in place when the window goes.
    setModalResult(ui::ModalResult::Ok);
    if (!isReleased() && isVisible()) close();
}

void Tschimbscoala::CancelBtnClick()
{
    setModalResult(ui::ModalResult::Cancel);
    if (!isReleased() && isVisible()) close();
}

}  // namespace vel::students
