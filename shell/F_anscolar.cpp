/*
 * Lists the school years, moves the program from one to another and deletes one that is not in
 * use, working on folders or on the server's schemas according to how the data module is linked.
 * The window keeps no years of its own: it passes the name selected in its list to
 * switchSchoolYear or deleteSchoolYear, which do the work on the shared data module. A switch
 * closes the databases, binds them to the new year and only then records it as the session.
 */
#include "F_anscolar.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "datamodel/rules.h"
#include "main_state.h"
#include "maintenance_common.h"
#include "platform/data/errors.h"
#include "platform/data/tabledef.h"
#include "platform/ui/application.h"
#include "platform/ui/msgbox.h"
#include "retea.h"
#include "taste_dialog.h"

namespace vel::shell {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

QStringList aniScolari()
{
    // On a network the years are the server's, whichever computer asks.
    if (model::dm && linkedToServer(*model::dm)) return yearsOnServer(networkServer());
    // The pattern takes any folder whose name starts with "20", so "2000" and "2019-20" are both
    // listed, in the order of their names.
    const QDir data(dataFolderPath());
    return data.entryList({QStringLiteral("20*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

void switchSchoolYear(model::Tdm& dm, const QString& an)
{
    // Read while the databases are still connected: it is the year to go back to if the new one
    // fails.
    const QString vechi = linkedSchoolYear(dm);
    disconnectData(dm);
    try {
        connectData(dm, an);
        // Recorded after the connection succeeded, so a year that cannot be opened does not become
        // the session.
        writeSession(dm, an);
    } catch (...) {
        // A failure to reopen the old year is swallowed here, so that the caller gets the first
        // error, the one that explains why the switch failed.
        try {
            connectData(dm, vechi);
        } catch (const data::DataError&) {
        }
        throw;
    }
    // Reached only after a successful switch; on a failure the status texts keep naming the old
    // year.
    const QString text = QStringLiteral("An şcolar curent: ") + completeSchoolYear(an);
    stateText(1, 1, text);
    stateText(2, 2, text);
}

bool deleteSchoolYear(model::Tdm& dm, const QString& an, QWidget* parent)
{
    if (doar_citire) {
        MsgBox::warning(parent, {}, refuzDrepturi);
        return false;
    }
    if (mod_retea && !calculator_server) {
        MsgBox::warning(parent, {}, refuzDoarServerRetea);
        return false;
    }
    // Stops an empty name before a schema or a folder path is built from it.
    if (an.isEmpty()) {
        MsgBox::information(parent, {}, QStringLiteral("Nu ati selectat nici un an scolar"));
        return false;
    }
    // The year in use is the one in the settings and the one the data module
    // has open; normally the same.
    if (an == readSession(dm) || data::sameName(an, linkedSchoolYear(dm))) {
        MsgBox::information(parent, {}, QStringLiteral("Anul scolar curent nu poate fi sters."));
        return false;
    }
    if (!MsgBox::ask(parent, MsgIcon::Warning, MsgButtons::YesNo, {},
                       QStringLiteral("Anul scolar ") + completeSchoolYear(an) +
                           QStringLiteral(" va fi sters din baza de date.\n\nContinuati?")))
        return false;
    if (linkedToServer(dm)) {
        const NetworkServer& server = networkServer();
        // These two databases can be bound to a year other than the current one, so each is closed
        // if it stands on the schema about to be deleted.
        const QString schema = server.schema(yearAlias(an));
        for (data::Database* db : {&dm.datele_cauta, &dm.database_suplimente})
            if (db->isOpen() && db->onServer() && db->schema() == schema) db->close();
        deleteYearOnServer(server, an);
        return true;
    }
    // The paths are compared in absolute form, so that a relative and an absolute spelling of one
    // folder match.
    const QString folder = schoolYearFolder(an);
    // Databases that look into other years let go of this one first.
    for (data::Database* db : {&dm.datele_cauta, &dm.database_suplimente})
        if (db->isOpen() && QFileInfo(db->folder()).absoluteFilePath() == QFileInfo(folder).absoluteFilePath())
            db->close();
    // The contents go first, because QDir::rmdir removes only an empty folder.
    model::MainHelpers::GolDir(folder);
    QDir(dataFolderPath()).rmdir(QFileInfo(folder).fileName());  // a folder that still holds folders stays
    return true;
}

// ------------------------------------------------------------------ window

Tanscolar::Tanscolar(model::Tdm& dm, QWidget* parent) : ui::Form(parent), dm_(dm)
{
    setObjectName(QStringLiteral("anscolar"));
    setCaption(QStringLiteral("Selectare an şcolar"));
    setCloseAction(ui::CloseAction::Free);
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowSystemMenuHint);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    const ui::OkCancel butoane = ui::okCancelButtons(this);
    OKBtn = butoane.ok;
    CancelBtn = butoane.cancel;
    CancelBtn->setShortcut(Qt::Key_Escape);
    Button1 = new QPushButton(QStringLiteral("Şterge an scolar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto* h = new QHBoxLayout(this);
    h->addWidget(ListBox1);
    h->addLayout(buttons);
    setFixedSize(320, 220);

    connect(OKBtn, &QPushButton::clicked, this, [this] {
        ui::guarded([this] { OKBtnClick(); });
        setModalResult(ui::ModalResult::Ok);
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { setModalResult(ui::ModalResult::Cancel); });
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
}

QString Tanscolar::selected() const
{
    const QListWidgetItem* item = ListBox1->currentItem();
    // A list can have a current item that is not selected; that counts as no choice and gives an
    // empty name.
    return item && item->isSelected() ? item->text() : QString();
}

void Tanscolar::a()
{
    // The list is filled both on show and on activation; without the clearing each year would
    // appear again.
    ListBox1->clear();
    ListBox1->addItems(aniScolari());
}

void Tanscolar::OKBtnClick()
{
    const QString an = selected();
    if (an.isEmpty()) {
        MsgBox::information(this, {}, QStringLiteral("Nu aţi selectat niciun an şcolar"));
        return;
    }
    switchSchoolYear(dm_, an);
}

void Tanscolar::Button1Click()
{
    const QString an = selected();
    // Deleting a QListWidgetItem also takes it out of its list; after a refusal or a "No" the list
    // is left alone.
    if (deleteSchoolYear(dm_, an, this)) delete ListBox1->currentItem();
}

void Anscolar1Click(model::Tdm& dm, QWidget* parent)
{
    auto* w = new Tanscolar(dm, parent);
    w->showModal();
}

}  // namespace vel::shell
