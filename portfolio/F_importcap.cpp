#include "F_importcap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVariantList>

#include "capitole.h"
#include "datamodel/M_dm.h"
#include "datamodel/cnp.h"
#include "datamodel/globals.h"
#include "datamodel/import_positions.h"
#include "datamodel/templates.h"
#include "platform/data/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"

namespace vel::port {

using ui::MsgBox;

Timportcap::Timportcap(model::Tdm& dm, QList<int> chapters, QWidget* parent)
    : ui::Form(parent), dm_(dm), chapters_(std::move(chapters))
{
    setObjectName(QStringLiteral("importcap"));
    setCaption(QStringLiteral("Selectare anistudii"));
    setCloseAction(ui::CloseAction::Free);
    setFixedSize(458, 302);

    auto* all = new QGridLayout(this);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&dm_.ds_clase);
    DBGrid1->setColumns({{QStringLiteral("clasa"), QStringLiteral("Clasa")},
                         {QStringLiteral("nivel"), QStringLiteral("Nivel"), 108}});
    DBGrid1->setReadOnly(true);
    DBGrid1->setFixedSize(169, 249);
    DBGrid2 = new ui::DBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataSource(&dm_.ds_elevi);
    DBGrid2->setColumns({{QStringLiteral("nume elev"), QStringLiteral("Nume elev")}});
    DBGrid2->setReadOnly(true);
    DBGrid2->setFixedSize(273, 249);
    all->addWidget(DBGrid1, 0, 0);
    all->addWidget(DBGrid2, 0, 1);

    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(ui::cancelCaption(), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setShortcut(Qt::Key_Escape);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    all->addLayout(buttons, 1, 0, 1, 2);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        ui::guarded([this] { OKBtnClick(); });
        setModalResult(ui::ModalResult::Ok);
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { CancelBtnClick(); }); });
}

Timportcap::~Timportcap() = default;

void Timportcap::formShow()
{
    if (opened_) return;
    opened_ = true;
    ui::guarded([this] { FormActivate(); });
}

void Timportcap::formActivate() { ui::look::applyToAllWindows(); }

void Timportcap::FormActivate()
{
    ui::look::applyToAllWindows();
    // The class and the student current before the dialog, once per opening,
    // in the place every copy dialog keeps them; only the students who have
    // a portfolio are listed.
    model::beginStudentPick(dm_.t_clase, dm_.t_elevi, QStringLiteral("PO=true"));
}

bool Timportcap::copyChapter(int n, const QString& sourceCnp)
{
    data::Database& db = dm_.portofoliu;
    const QString source = model::chapterTableName(sourceCnp, n);
    if (!db.tableExists(source)) {
        MsgBox::information(this, {},
                            QStringLiteral("Elevul selectat nu are cap. %1 de la Portofoliu.").arg(capitol(n).roman));
        return false;
    }
    const QStringList& fields = capitol(n).campuri;
    // The source is read whole first: a failure to read it changes nothing.
    QList<QStringList> rows;
    data::Table& s = cursorSursa(dm_, n);
    s.close();
    s.setTableName(source);
    s.open();
    for (s.first(); !s.eof(); s.next()) {
        QStringList row;
        for (const QString& f : fields) row << s.fieldByName(f).asString();
        rows << row;
    }
    s.close();
    inlocuiesteCapitol(dm_, n, rows);
    return true;
}

void Timportcap::OKBtnClick()
{
    copiate_.clear();
    data::Table& elevi = dm_.t_elevi;
    if (!elevi.active() || elevi.isEmpty()) {
        MsgBox::information(this, {}, QStringLiteral("Nu ati selectat nici un elev."));
        return;
    }
    if (portofoliuDoarCitire(dm_)) {
        MsgBox::message(QStringLiteral("Nu aveţi dreptul să modificaţi portofoliul."));
        return;
    }
    const QString sourceCnp = elevi.fieldByName(QStringLiteral("cnp")).asString();
    if (sourceCnp == cnp_port) {
        MsgBox::information(this, {},
                            QStringLiteral("Elevul selectat este chiar elevul acestui portofoliu: nu s-a copiat nimic."));
        return;
    }
    if (!model::isCnpShape(sourceCnp)) {
        MsgBox::information(this, {},
                            QStringLiteral("CNP-ul elevului selectat („%1”) nu are 13 cifre: nu are portofoliu.")
                                .arg(sourceCnp));
        return;
    }
    cod_document.clear();
    struct Back {
        ~Back() { cod_document = QStringLiteral("port"); }
    } back;
    for (int n : chapters_) {
        try {
            if (copyChapter(n, sourceCnp)) copiate_ << n;
        } catch (const data::DataError& e) {
            cursorSursa(dm_, n).close();
            MsgBox::warning(this, {},
                            QStringLiteral("Capitolul %1 nu a putut fi copiat şi a rămas cum era: %2")
                                .arg(capitol(n).roman, e.message()));
        }
    }
}

void Timportcap::CancelBtnClick() { setModalResult(ui::ModalResult::Cancel); }

void Timportcap::FormClose(ui::CloseAction& action)
{
    // The filter lifted, then the class and the student of before.
    if (opened_ && !restored_) {
        restored_ = true;
        model::endStudentPick(model::PickFilter::ClearText);
    }
    action = ui::CloseAction::Free;
}

}  // namespace vel::port
