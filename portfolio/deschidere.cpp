/*
 * Opens the current student's portfolio in a fixed order: the student and the CNP are checked, the
 * shared cnp_port and tipap_port are set, prepareChapter() finds or makes each of the four tables,
 * and only then are the chapter cursors pointed at them and the window shown. A refusal at the
 * first checks leaves the shared values untouched; a later one leaves them set to this student.
 */
#include "deschidere.h"

#include "F_portofoliu.h"
#include "capitole.h"
#include "datamodel/M_dm.h"
#include "datamodel/cnp.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "platform/data/errors.h"
#include "platform/ui/msgbox.h"

namespace vel::port {

namespace {

using ui::MsgBox;

const QString kRefuz =
    QStringLiteral("Elevul selectat nu are portofoliu. Nu aveţi dreptul să creaţi un portofoliu.");

// "po" is written only when it is not set yet.
void setPo(model::Tdm& dm)
{
    // A flag already set costs no write. A throw between edit() and post() can leave the cursor
    // editing, which the caller has to cancel.
    data::Table& elev = dm.t_elevi;
    data::Field& po = elev.fieldByName(QStringLiteral("po"));
    if (po.asBoolean()) return;
    elev.edit();
    po.setAsBoolean(true);
    elev.post();
}

}  // namespace

DeschiderePortofoliu Portofoliu1Click(model::Tdm& dm, QWidget* parent)
{
    data::Table& elevi = dm.t_elevi;
    if (!elevi.active() || elevi.isEmpty()) {
        MsgBox::information(nullptr, {}, QStringLiteral("Nu ati selectat nici un elev."));
        return DeschiderePortofoliu::FaraElev;
    }
    const QString cnp = elevi.fieldByName(QStringLiteral("cnp")).asString();
    if (cnp.isEmpty()) {
        MsgBox::message(QStringLiteral("CNP-ul acestui elev nu este introdus."));
        return DeschiderePortofoliu::FaraCnp;
    }
    // The CNP names the student's tables: nothing else may reach a name.
    if (!model::isCnpShape(cnp)) {
        MsgBox::warning(nullptr, {},
                        QStringLiteral("CNP-ul elevului selectat („%1”) nu are 13 cifre: portofoliul nu poate fi găsit "
                                       "sau creat. Corectaţi CNP-ul elevului.")
                            .arg(cnp));
        return DeschiderePortofoliu::FaraCnp;
    }
    // Stays empty when a later step refuses or fails; "port" is set only right before the window
    // is shown.
    cod_document.clear();
    tipap_port = dm.t_clase.active() && !dm.t_clase.isEmpty()
                     ? dm.t_clase.fieldByName(QStringLiteral("tipap")).asString()
                     : QString();
    cnp_port = cnp;
    const qint64 cod = elevi.fieldByName(QStringLiteral("cod")).asInteger();
    const bool viewOnly = portfolioReadOnly(dm);

    // A failing chapter stops the opening, but those prepared before it stay, each made in its own
    // transaction, and are found at the next attempt.
    for (int n = kPrimulCapitol; n <= kUltimulCapitol; ++n) {
        ChapterPreparation p;
        try {
            p = prepareChapter(dm, cnp, cod, n);
        } catch (const data::DataError& e) {
            MsgBox::warning(nullptr, {},
                            QStringLiteral("Capitolul %1 al portofoliului nu a putut fi pregătit: %2\n"
                                           "Portofoliul nu se deschide.")
                                .arg(capitol(n).roman, e.message()));
            return DeschiderePortofoliu::Esuat;
        }
        if (!p.exista) {
            MsgBox::message(kRefuz);
            return DeschiderePortofoliu::Refuzat;
        }
        // The student has a portfolio from its first chapter on.
        if (n == kPrimulCapitol && !viewOnly) {
            try {
                setPo(dm);
            } catch (const data::DataError& e) {
                // The opening goes on without the mark; cancelling takes t_elevi out of the failed
                // edit, as the student's name is still read from it below.
                if (elevi.editing()) elevi.cancel();
                MsgBox::warning(nullptr, {},
                                QStringLiteral("Elevul nu a putut fi marcat ca având portofoliu: %1").arg(e.message()));
            }
        }
    }

    // A second loop, so that no cursor moves unless the four tables exist. A cursor may still be
    // open on another student's table and is closed before it is renamed.
    for (int n = kPrimulCapitol; n <= kUltimulCapitol; ++n) {
        data::Table& t = chapterCursor(dm, n);
        t.close();
        t.setTableName(model::chapterTableName(cnp, n));
    }
    auto* w = new Tportofoliu(dm, parent);
    w->setCaption(QStringLiteral("Portofoliu >>> ") + elevi.fieldByName(QStringLiteral("nume elev")).asString());
    cod_document = QStringLiteral("port");
    w->showModal();
    return DeschiderePortofoliu::Inchis;
}

}  // namespace vel::port
