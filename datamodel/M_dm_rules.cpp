// The rules the data module keeps whenever a row is scrolled to, inserted,
// posted or deleted: status texts, call-backs into the open window, cascades,
// refusals and the fields nobody types.

#include "M_dm.h"

#include <QFile>
#include <QFileInfo>
#include <QDebug>
#include <QSaveFile>

#include "cnp.h"
#include "dm_host.h"
#include "families.h"
#include "globals.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"
#include "platform/os/crash_point.h"
#include "rules.h"
#include "student_removal.h"
#include "templates.h"

namespace vel::model {

namespace {

// Sends a text to the given panel of a window's status bar through the installed host. With no
// host the call does nothing, so the rules can run without a window on the screen.
void status(int bar, int panel, const QString& text)
{
    if (DmHost* h = dmHost()) h->setStatusText(bar, panel, text);
}

// The delete hooks take false as a refusal and abort, so a yes has to come from a host that is
// present.
bool ask(const QString& text, AskKind kind)
{
    DmHost* h = dmHost();
    return h ? h->ask(text, kind) : false;  // with nobody to ask, nothing is deleted
}

void inform(const QString& text)
{
    if (DmHost* h = dmHost()) h->inform(text);
}

QString str(data::DataSet& ds, const char* field) { return ds.fieldByName(QString::fromUtf8(field)).asString(); }

// A closed dataset counts as 0 and is not asked for its record count, which lets a status text be
// built while a cursor is shut.
QString count(data::DataSet& ds) { return QString::number(ds.active() ? ds.recordCount() : 0); }

// A document family as the cascades see it: where its membership is kept, the
// line each confirmation shows, and its table.
struct Family {
    // Column that holds the membership code. The same names are read from a student's row and from
    // a class's row, so both tables need them.
    const char* column;
    const char* code;  // nullptr: any value but "-" (column Sort2 on "form")
    const char* studentLine;
    // Line for the class question. It differs from the student's line in one entry, Sort5, where
    // the class text leaves out the language.
    const char* classLine;
    // Several families can share a table: the six of Sort2 all name "form", and the codes of Sort1
    // "b", Sort5 "s" and Sort13 "f" all name "bac". A table name therefore doesn't identify a
    // family.
    const char* table;
};

// In the order the confirmations list them.
const Family kFamilies[] = {
    {"Sort1", "c", "CAPACITATE", "CAPACITATE", "cap"},
    {"Sort1", "b", "BACALAUREAT", "BACALAUREAT", "bac"},
    {"Sort1", "d", "CERTIFICAT COMPETENTE PERSONAL DIDACTIC", "CERTIFICAT COMPETENTE PERSONAL DIDACTIC", "ccp_ccd"},
    {"Sort2", "at", "ATESTAT PROFESIONAL 1", "ATESTAT PROFESIONAL 1", "form"},
    {"Sort2", "pl", "SCOALA POSTLICEALA", "SCOALA POSTLICEALA", "form"},
    {"Sort2", "sm", "SCOALA DE MAISTRI", "SCOALA DE MAISTRI", "form"},
    {"Sort2", "sp", "SCOALA PROFESIONALA", "SCOALA PROFESIONALA", "form"},
    {"Sort2", "su", "SCOALA DE UCENICI", "SCOALA DE UCENICI", "form"},
    {"Sort2", "c5", "CERTIFICAT CALIFICARE NIVEL 5", "CERTIFICAT CALIFICARE NIVEL 5", "form"},
    {"Sort3", "a1", "ATESTAT PROFESIONAL 2", "ATESTAT PROFESIONAL 2", "form1"},
    {"Sort3", "a", "ATESTAT FORMARE CONTINUA PERSONAL DIDACTIC", "ATESTAT FORMARE CONTINUA PERSONAL DIDACTIC", "afc_ccd"},
    {"Sort4", "l", "ABSOLVIRE LICEU", "ABSOLVIRE LICEU", "lic"},
    {"Sort5", "s", "BACALAUREAT SPECIAL LIMBA GERMANA", "BACALAUREAT SPECIAL", "bac"},
    {"Sort6", "i", "ABSOLVIRE CICLU INFERIOR LICEU", "ABSOLVIRE CICLU INFERIOR LICEU", "l10"},
    {"Sort7", "s", "ABSOLVIRE SAM", "ABSOLVIRE SAM", "sam"},
    {"Sort7", "c", "ABSOLVIRE AC", "ABSOLVIRE AC", "Anc"},
    {"Sort8", "1", "CERTIFICAT CALIFICARE NIVEL 1", "CERTIFICAT CALIFICARE NIVEL 1", "cal1"},
    {"Sort8", "2", "CERTIFICAT CALIFICARE NIVEL 2", "CERTIFICAT CALIFICARE NIVEL 2", "Cal2"},
    {"Sort8", "3", "CERTIFICAT CALIFICARE NIVEL 3", "CERTIFICAT CALIFICARE NIVEL 3", "Cal3"},
    {"Sort8", "4", "CERTIFICAT CALIFICARE NIVEL 4", "CERTIFICAT CALIFICARE NIVEL 4", "cal4"},
    {"Sort9", "c1", "CERTIFICAT COMPETENTA LINGVISTICA LB. ROMANA", "CERTIFICAT COMPETENTA LINGVISTICA LB. ROMANA", "Ccl1"},
    {"Sort10", "c2", "CERTIFICAT COMPETENTA LINGVISTICA LB. MATERNA", "CERTIFICAT COMPETENTA LINGVISTICA LB. MATERNA", "Ccl2"},
    {"Sort11", "c3", "CERTIFICAT COMPETENTA LINGVISTICA LB. INTERNATIONALA",
     "CERTIFICAT COMPETENTA LINGVISTICA LB. INTERNATIONALA", "Ccl3"},
    {"Sort12", "cd", "CERTIFICAT COMPETENTE DIGITALE", "CERTIFICAT COMPETENTE DIGITALE", "Ccd"},
    {"Sort13", "f", "BACALAUREAT FRANCEZ", "BACALAUREAT FRANCEZ", "bac"},
    {"Sort15", "acl", "ATESTAT COMPETENTE LINGVISTICE", "ATESTAT COMPETENTE LINGVISTICE", "acl"},
    {"Sort16", "df", "DEFINITIVAT", "DEFINITIVAT", "def"},
    {"Sort17", "alsp", "ATESTAT PREDARE LIMBA STRAINA LA PRIMAR", "ATESTAT PREDARE LIMBA STRAINA LA PRIMAR", "alsp"},
    {"Sort18", "cppp", "CERTIFICAT DE PREGĂTIRE PSIHOPEDAGOGICĂ", "CERTIFICAT DE PREGĂTIRE PSIHOPEDAGOGICĂ", "cppp"},
};

// The comparison is exact and respects case, so in Sort3 the value "a1" matches its own entry and
// not the one for "a".
bool listed(const Family& f, const QString& value) { return value == QString::fromUtf8(f.code); }

// The deletion of column Sort2 runs for any value but "-", an empty one included.
bool deletes(const Family& f, const QString& value)
{
    // Sort2 is tested by column before any code is compared, so "at", an unlisted "zz" and an
    // empty text all count, while "-" does not. Every other column needs its exact code.
    if (QString::fromLatin1(f.column) == QLatin1String("Sort2")) return value != QLatin1String("-");
    return listed(f, value);
}

// Builds one warning line for each family whose code the row holds, in the order of the list. The
// result is empty when no code matches, and the student's delete relies on that to skip its second
// question.
QString membershipText(data::DataSet& row, bool student)
{
    // Pointers are collected so that the order can change for one question while the shared table
    // stays as it is.
    QList<const Family*> order;
    for (const Family& f : kFamilies) order << &f;
    if (!student) {
        // The class question names level 1 before the completion year.
        int c = -1, one = -1;
        // Finds both entries by column and code, so new families can be added anywhere in the
        // table. Both entries must stay in it: a missing one would leave its index at -1, which
        // the move below cannot take.
        for (int i = 0; i < order.size(); ++i) {
            if (QLatin1String(order[i]->column) == QLatin1String("Sort7") && QLatin1String(order[i]->code) == QLatin1String("c")) c = i;
            if (QLatin1String(order[i]->column) == QLatin1String("Sort8") && QLatin1String(order[i]->code) == QLatin1String("1")) one = i;
        }
        // With the table as it stands, level 1 is at index 16 and the Sort7 "c" entry at 15.
        // Moving 16 to 15 puts level 1 just ahead and pushes the other entry to 16, with the rest
        // unmoved.
        order.move(one, c);
    }
    const QString prefix = student ? QStringLiteral("Elevul va fi şters şi din baza de date ")
                                   : QStringLiteral("Elevii clasei vor fi stersi si din baza de date ");
    QString text;
    for (const Family* f : order)
        if (listed(*f, row.fieldByName(QString::fromLatin1(f->column)).asString()))
            text += prefix + QString::fromUtf8(student ? f->studentLine : f->classLine) + QStringLiteral(".\n");
    return text;
}

}  // namespace

// Gives the document table that a membership value leads to, or an empty string when none fits.
// The column name may be in any case: "sort8" with "3" gives "Cal3", "Sort2" with an empty value
// gives "form", and "Sort1" with "x" gives nothing. The first hit decides, which suits Sort2
// because all its entries share one table.
QString membershipDocumentTable(const QString& column, const QString& value)
{
    for (const Family& f : kFamilies)
        if (QString::fromLatin1(f.column).compare(column, Qt::CaseInsensitive) == 0 && deletes(f, value))
            return QString::fromUtf8(f.table);
    return {};
}

void Tdm::bindHandlers()
{
    // Turns a member function into a handler that captures this module. The cursors are members
    // and the module cannot be copied, so the captured pointer stays right for as long as they
    // exist.
    auto h = [this](void (Tdm::*m)(data::DataSet&)) { return [this, m](data::DataSet& ds) { (this->*m)(ds); }; };

    t_elevi.afterScroll = h(&Tdm::t_eleviAfterScroll);
    t_clase.afterScroll = h(&Tdm::t_claseAfterScroll);
    // Every document cursor runs the one handler that reads the open family's
    // row; the movements and the second definitivat cursor stand in for the
    // baccalaureate and definitivat cursors, as they always did.
    for (const DocumentFamily& f : documentFamilies()) {
        // Families may share a cursor, so one that already has a handler is left alone. The
        // handler works out the open family at the time of the scroll, and one binding therefore
        // serves every family on that cursor.
        data::Table* cursor = &model::documentCursor(*this, f);
        if (!cursor->afterScroll) cursor->afterScroll = [this, cursor](data::DataSet&) { documentAfterScroll(*cursor); };
    }
    // The cursor handed over is t_bac, not the one that moved. The handler's test for the open
    // family, and its test for disabled controls, are both made on t_bac.
    t_miscare.afterScroll = [this](data::DataSet&) { documentAfterScroll(t_bac); };
    t_i_def.afterScroll = [this](data::DataSet&) { documentAfterScroll(t_def); };
    t_meserii.afterScroll = h(&Tdm::t_meseriiAfterScroll);
    t_comisii.afterScroll = h(&Tdm::t_comisiiAfterScroll);
    t_materii.afterScroll = h(&Tdm::t_materiiAfterScroll);
    t_scoli.afterScroll = h(&Tdm::t_scoliAfterScroll);
    t_probe.afterScroll = h(&Tdm::t_probeAfterScroll);
    t_statut.afterScroll = h(&Tdm::t_statutAfterScroll);
    t_stat2.afterScroll = h(&Tdm::t_stat2AfterScroll);
    t_matricol.afterDelete = h(&Tdm::t_matricolAfterDelete);
    t_matricol.beforePost = h(&Tdm::t_matricolBeforePost);
    t_matricol.afterPost = h(&Tdm::t_matricolAfterPost);
    t_matricol_a.beforePost = h(&Tdm::t_matricol_aBeforePost);

    t_elevi.afterPost = h(&Tdm::t_eleviAfterPost);
    t_elevi.afterDelete = h(&Tdm::t_eleviAfterDelete);
    t_elevi.afterInsert = h(&Tdm::t_eleviAfterInsert);
    t_clase.afterPost = h(&Tdm::t_claseAfterPost);
    t_clase.afterDelete = h(&Tdm::t_claseAfterDelete);
    t_clase.afterCancel = h(&Tdm::t_claseAfterCancel);
    t_clase.beforeInsert = h(&Tdm::t_claseBeforeInsert);
    t_scoli.beforePost = h(&Tdm::t_scoliBeforePost);
    t_pers.afterInsert = h(&Tdm::t_persAfterInsert);
    t_pers.beforeEdit = h(&Tdm::t_persBeforeEdit);

    // Each of these hooks can stop the delete by calling data::abortSilently(), so whatever must
    // be settled before the row goes belongs here and not in an afterDelete hook.
    t_elevi.beforeDelete = h(&Tdm::t_eleviBeforeDelete);
    t_clase.beforeDelete = h(&Tdm::t_claseBeforeDelete);
    t_meserii.beforeDelete = h(&Tdm::t_meseriiBeforeDelete);
    t_materii.beforeDelete = h(&Tdm::t_materiiBeforeDelete);
    t_comisii.beforeDelete = h(&Tdm::t_comisiiBeforeDelete);
    t_scoli.beforeDelete = h(&Tdm::t_scoliBeforeDelete);
    t_probe.beforeDelete = h(&Tdm::t_probeBeforeDelete);
    t_scopadev.beforeDelete = h(&Tdm::t_scopadevBeforeDelete);
    t_pers.beforeDelete = h(&Tdm::t_persBeforeDelete);
    t_user.beforeDelete = h(&Tdm::t_userBeforeDelete);

    t_clase.beforePost = h(&Tdm::t_claseBeforePost);
    t_elevi.beforePost = h(&Tdm::t_eleviBeforePost);
    t_stat1.beforePost = h(&Tdm::t_stat1BeforePost);
}

// ------------------------------------------------------------ status and call-backs

int Tdm::countStudentsUnlinked()
{
    // Every student that the students cursor's filter lets through, without
    // disturbing that cursor or its details.
    Table all(QStringLiteral("t_elevi_total"), &datele2000);
    // Only the table name and the filter settings are taken over, not a link to a class. The count
    // therefore covers all classes even while t_elevi shows the students of one.
    all.setTableName(t_elevi.tableName());
    all.setFilter(t_elevi.filter());
    all.setFiltered(t_elevi.filtered());
    return int(all.countRows());  // counted by the engine: no cursor over every student
}

// Writes the student count and, when students are listed across classes, brings the class cursor
// to the current student's class. Callers that then read t_clase depend on that second part.
void Tdm::classText()
{
    if (afisare_pe_clase) {
        status(2, 0, QStringLiteral("Clasa  ") + str(t_clase, "Clasa") + QStringLiteral(": ") + count(t_elevi) +
                         QStringLiteral(" elevi/cursanti"));
        return;
    }
    status(2, 0, QStringLiteral("Total: ") + count(t_elevi) + QStringLiteral(" elevi/cursanti"));
    // Here the student leads and the class follows. The cursor is moved only when its code
    // differs, since a needless locate would run the class scroll handler again; an empty student
    // list has no class to follow.
    if (t_clase.active() && !t_elevi.isEmpty()) {
        const QVariant cls = t_elevi.fieldByName(QStringLiteral("cod clasa")).value();
        if (t_clase.fieldByName(QStringLiteral("cod")).value() != cls) t_clase.locate(QStringLiteral("cod"), cls);
    }
}

void Tdm::t_eleviAfterScroll(data::DataSet& ds)
{
    // The flag is tested and then held off while the handler works, so a scroll set going from
    // inside it, such as by the class cursor moving in classText, does not enter it again. An
    // insert also turns the flag off to keep this handler quiet.
    if (!activ_scroll_elevi) return;
    SwitchOff off(activ_scroll_elevi);
    if (cod_document == QLatin1String("elv")) {
        if (DmWindow* w = openWindow(QStringLiteral("Televi"))) {
            try {
                // A failure while reading the field or setting the controls is turned into a
                // warning, so the scroll goes on and the status texts below are still written.
                const bool female = str(ds, "sex") == QLatin1String("F");
                w->setControlVisible(QStringLiteral("DBRadioGroup1"), female);
                w->setControlVisible(QStringLiteral("Button17"), female);
            } catch (const std::exception&) {
                if (DmHost* h = dmHost())
                    h->warn(QStringLiteral("A aparut o problema la setarea ferestrei pentru sexul elevului/elevei. "
                                           "Luati legatura cu producatorul."));
            }
        }
        // The total comes from a text kept ready, so moving from student to student does not count
        // the whole table again.
        status(2, 1, text_total_elevi);
        // Must come before the window's class label is set: with students listed across classes,
        // this call moves t_clase to the student's class. Read earlier, the label would show the
        // class of the student just left.
        classText();
        if (!afisare_pe_clase)
            if (DmWindow* w = openWindow(QStringLiteral("Televi")))
                w->setControlText(QStringLiteral("clasa"), str(t_clase, "clasa") + QStringLiteral(" (") +
                                                               str(t_clase, "nivel") + QStringLiteral(")"));
        return;
    }
    // As in the students window, this runs first so that t_clase stands on the right class when
    // the form's label is filled below.
    classText();
    if (!afisare_pe_clase)
        if (const DocumentFamily* f = documentFamily(cod_document))
            if (DmWindow* w = openWindow(f->form))
                w->setControlText(QStringLiteral("clasa"), QStringLiteral("Clasa/Grupa ") + str(t_clase, "clasa") +
                                                               QStringLiteral(" (") + str(t_clase, "nivel") +
                                                               QStringLiteral(")"));
    // Locks the exam tab before calling the window's own method, so that method starts from the
    // locked state and has the last word. A window that is not open is passed over.
    auto examTab = [](const char* form, const char* method) {
        if (DmWindow* w = openWindow(QString::fromLatin1(form))) {
            w->setTabEnabled(QStringLiteral("Examen"), false);
            w->call(QString::fromLatin1(method));
        }
    };
    if (cod_document == QLatin1String("c3")) examTab("Tcal3", "ActCal3");
    else if (cod_document == QLatin1String("c4")) examTab("Tcal4", "ActCal4");
    else if (cod_document == QLatin1String("bac") || cod_document == QLatin1String("bac2")) examTab("Tbac", "ActBac");
    else if (cod_document == QLatin1String("tu")) {
        if (DmWindow* w = openWindow(QStringLiteral("Ttu"))) {
            // Each check box rules its own group of fields, and the states are set anew at every
            // student because the box may differ from one to the next.
            const bool mother = w->controlChecked(QStringLiteral("m8check"));
            w->setControlEnabled(QStringLiteral("m8nume"), mother);
            w->setControlEnabled(QStringLiteral("m28"), mother);
            const bool aptitude = w->controlChecked(QStringLiteral("m9check"));
            for (const char* c : {"apt28", "m9nume", "medfinadmlic"}) w->setControlEnabled(QString::fromLatin1(c), aptitude);
        }
    }
}

void Tdm::t_claseAfterScroll(data::DataSet& ds)
{
    // The same guard as for students, on a flag of its own, so a class scroll started by the
    // students handler still gets through while the students flag is off.
    if (!activ_scroll_clase) return;
    SwitchOff off(activ_scroll_clase);
    if (cod_document == QLatin1String("cls")) {
        if (DmWindow* w = openWindow(QStringLiteral("Tclase"))) w->call(QStringLiteral("ActClase"));
        return;
    }
    if (afisare_pe_clase) {
        // Two different counts are shown in class mode: t_elevi gives the students of the chosen
        // class, while the total needs the separate count over all classes.
        status(2, 0, QStringLiteral("Clasa/Grupa  ") + str(ds, "Clasa") + QStringLiteral(": ") + count(t_elevi) +
                         QStringLiteral(" elevi/cursanti"));
        status(2, 1, QStringLiteral("Total: ") + QString::number(countStudentsUnlinked()) + QStringLiteral(" elevi"));
    } else {
        status(2, 0, QStringLiteral("Total: ") + count(t_elevi) + QStringLiteral(" elevi/cursanti"));
    }
    if (cod_document == QLatin1String("at") || cod_document == QLatin1String("a1")) {
        if (DmWindow* w = openWindow(QStringLiteral("Tform1"))) w->call(QStringLiteral("Form1Comp"));
    } else if (cod_document == QLatin1String("c4")) {
        if (DmWindow* w = openWindow(QStringLiteral("Tcal4"))) w->call(QStringLiteral("DBRadioGroup8Click"));
    }
    // In this level the class decides the document code: "SPL" gives "pl", "SM" gives "sm", and
    // another level leaves it unchanged. The global is rewritten after the tests above, which
    // therefore see the code as it was when the scroll began.
    if (nivel_document == QLatin1String("CAL5")) {
        const QString level = str(ds, "nivel");
        if (level == QLatin1String("SPL")) cod_document = QStringLiteral("pl");
        else if (level == QLatin1String("SM")) cod_document = QStringLiteral("sm");
        if (cod_document == QLatin1String("elv")) status(2, 1, text_total_elevi);
    }
}

// Brings the form up to date in a fixed order: tabs locked, then toolbar and menus, then the
// window's own methods, which may build on that state. With the form closed, the toolbar and menus
// are still handled.
void Tdm::documentRow(const QString& formClass, const QStringList& tabs, int toolBar, bool menus,
                      const QStringList& calls)
{
    DmWindow* w = openWindow(formClass);
    if (w)
        for (const QString& tab : tabs) w->setTabEnabled(tab, false);
    if (DmHost* h = dmHost()) {
        h->enableToolBar(toolBar);
        if (menus) h->enableMenus();
    }
    if (w)
        for (const QString& c : calls) w->call(c);
}

void Tdm::documentAfterScroll(data::Table& cursor)
{
    const DocumentFamily* f = documentFamily(cod_document);
    // The document cursors follow the current student, so one change of student can move many of
    // them. Only the cursor of the open family passes this test, and the others leave the window
    // and the document code alone.
    if (!f || !f->documentScroll || &model::documentCursor(*this, *f) != &cursor) return;
    // A walk over the list moves the cursor with its controls off: the window
    // is brought up to date once, where the walk ends.
    if (!cursor.controlsDisabled()) documentRow(f->form, f->lockedTabs, f->toolBar, f->scrollMenus, f->scrollCalls);
    // A level-5 class names which of the two schools the certificate is of.
    if (f->level == QLatin1String("CAL5")) {
        // Reached even when the controls are disabled and the window update was skipped, so the
        // document code keeps up during a walk. A closed class table gives an empty level, which
        // matches neither school and changes nothing.
        const QString level = t_clase.active() ? str(t_clase, "nivel") : QString();
        if (level == QLatin1String("SPL") || level == QLatin1String("SM")) cod_document = QStringLiteral("c5");
    }
}

// This cursor can move while another window is open, so the code of the open document is tested
// first. Without the test, the count would overwrite a status text that belongs to that window.
// The four handlers that follow work the same way.
void Tdm::t_meseriiAfterScroll(data::DataSet& ds)
{
    if (cod_document == QLatin1String("mes")) status(1, 0, QStringLiteral("Total meserii: ") + count(ds));
}

void Tdm::t_materiiAfterScroll(data::DataSet& ds)
{
    if (cod_document == QLatin1String("mat")) status(1, 0, QStringLiteral("Total materii: ") + count(ds));
}

void Tdm::t_scoliAfterScroll(data::DataSet& ds)
{
    if (cod_document == QLatin1String("sc")) status(1, 0, QStringLiteral("Total scoli: ") + count(ds));
}

void Tdm::t_comisiiAfterScroll(data::DataSet& ds)
{
    if (cod_document == QLatin1String("com")) status(1, 0, QStringLiteral("Total comisii: ") + count(ds));
}

void Tdm::t_probeAfterScroll(data::DataSet& ds)
{
    if (cod_document == QLatin1String("prb")) status(1, 0, QStringLiteral("Total probe de examen: ") + count(ds));
}

void Tdm::t_statutAfterScroll(data::DataSet& ds)
{
    // The number shown is that of t_pers, the employees, while ds is the list of statuses and
    // gives just the name.
    if (cod_document == QLatin1String("sf"))
        status(2, 0, QStringLiteral("Personal ") + str(ds, "statut") + QStringLiteral(": ") + count(t_pers) +
                         QStringLiteral(" angajati"));
}

void Tdm::t_stat2AfterScroll(data::DataSet&)
{
    if (DmWindow* w = openWindow(QStringLiteral("Tstat"))) w->call(QStringLiteral("ActGroupBox3"));
}

// ------------------------------------------------------------ row hooks

void Tdm::t_eleviAfterPost(data::DataSet& ds)
{
    // Posts made while the flag is off skip this hook, and the before-post hook tests the same
    // flag. It is held off here too, so a post caused by the work below does not come back in.
    if (cod_document != QLatin1String("elv") || !activ_post_elevi) return;
    SwitchOff off(activ_post_elevi);
    status(2, 1, QStringLiteral("Total elevi: ") + QString::number(countStudentsUnlinked()));
    if (poza_stearsa == QLatin1String("da")) {
        // The cleared photo's space is given back without closing the table
        // under its own post; a failure leaves the flag set for the next post.
        datele2000.reclaimSpace();
        // While a transaction is still open the flag stays at "da", so a later post tries again.
        if (!datele2000.inTransaction()) poza_stearsa = QStringLiteral("nu");
    }
    (void)ds;
}

void Tdm::t_eleviAfterDelete(data::DataSet& ds)
{
    if (cod_document != QLatin1String("elv")) return;
    status(2, 1, QStringLiteral("Total elevi: ") + QString::number(countStudentsUnlinked()));
    // Moving on an empty set is avoided; otherwise the list returns to its first student, and that
    // move can run the scroll handler.
    if (!ds.isEmpty()) ds.first();
}

// The scroll handler would write its count into the same panel, 0 of bar 2, so it is switched off
// before the insert text is shown.
void Tdm::t_eleviAfterInsert(data::DataSet&)
{
    activ_scroll_elevi = false;  // the students form turns it on again
    status(2, 0, QStringLiteral("Inserare elev"));
}

void Tdm::t_claseAfterPost(data::DataSet& ds)
{
    if (cod_document != QLatin1String("cls") || !activ_post_clase) return;
    SwitchOff off(activ_post_clase);
    status(1, 0, QStringLiteral("Total clase: ") + count(ds));
    if (DmWindow* w = openWindow(QStringLiteral("Tclase"))) {
        // The window refreshes itself first and the controls are set afterwards, so the state left
        // is that of browsing: editing fields off, grid on. In the other order, the refresh could
        // undo it.
        w->call(QStringLiteral("ActClase"));
        for (const char* c : {"GroupBox1", "GroupBox2", "DBMemo1", "DBEdit2", "Button1", "Button3"})
            w->setControlEnabled(QString::fromLatin1(c), false);
        w->setControlEnabled(QStringLiteral("DBGrid1"), true);
    }
}

void Tdm::t_claseAfterDelete(data::DataSet& ds)
{
    if (cod_document == QLatin1String("cls")) status(1, 0, QStringLiteral("Total clase: ") + count(ds));
}

void Tdm::t_claseAfterCancel(data::DataSet&)
{
    if (cod_document == QLatin1String("cls"))
        if (DmWindow* w = openWindow(QStringLiteral("Tclase"))) w->call(QStringLiteral("ActClase"));
}

void Tdm::t_claseBeforeInsert(data::DataSet&) { status(2, 0, QStringLiteral("Inserare clasa")); }

void Tdm::t_scoliBeforePost(data::DataSet& ds)
{
    for (const char* f : {"Nume scoala", "Nume scoala art"}) {
        // The field is written back only when the spaces removed make a difference, so an already
        // tidy name is not assigned again. It runs before the post, and the stored row thus gets
        // the tidied text.
        data::Field& field = ds.fieldByName(QString::fromLatin1(f));
        const QString clean = MainHelpers::EliminareSpatii(field.asString());
        if (clean != field.asString()) field.setAsString(clean);
    }
}

void Tdm::t_persAfterInsert(data::DataSet& ds)
{
    // A new employee takes the status selected at that moment. With the status list closed or
    // empty there is nothing to take, and the field keeps the value the insert gave it.
    if (t_statut.active() && !t_statut.isEmpty())
        ds.fieldByName(QStringLiteral("cod statut")).setAsString(str(t_statut, "cod1"));
}

// Reads the rows again before the edit begins, so that it starts from what the database holds now
// and not from an older copy.
void Tdm::t_persBeforeEdit(data::DataSet& ds) { ds.refresh(); }

void Tdm::ffLegacyTransport1ConnectionLost()
{
    QString text = QStringLiteral("Conexiunea cu serverul s-a întrerupt. Aplicaţia va fi închisă!");
    DmHost* h = dmHost();
    // The message and the ending both go through the host, so without one nothing happens here.
    // The text grows in order: the loss itself, any edit still open, then a save whose answer did
    // not arrive.
    if (!h) return;
    if (const QString edit = h->editUnderWay(); !edit.isEmpty()) text += QStringLiteral("\n\n") + edit;
    if (commitUnanswered_)
        text += QStringLiteral("\n\nUltima salvare a ajuns poate pe server, dar răspunsul lui nu a mai sosit: la "
                               "pornirea următoare verificaţi dacă ea a fost păstrată.");
    h->endForLostConnection(text);
}

// ------------------------------------------------------------ cascades

namespace {

// The students whose register and portfolio tables a delete is taking away,
// kept in the school year's own database and written in the same transaction
// as the delete. The register and the portfolio are other files, committed
// after the school year: a stop in between leaves these rows, and the next
// start finishes the work from them. A stop before the school year's commit
// leaves neither the delete nor the rows.
const QString kPendingDeletes = QStringLiteral("__stergeri_in_curs");

// The record's table is made by the first delete that needs it, so its absence means that no
// delete is under way.
bool hasPendingTable(Database& db) { return db.handle()->physicalTableExists(kPendingDeletes); }

// Each file gets its own transaction, and each table is dropped only if it is still there. That
// makes a second run harmless: when a stop came after the register but before the portfolio, the
// register part finds nothing and the portfolio part finishes. A closed file is passed over, so
// the caller must check first whether that is acceptable.
void dropStudentTables(Database& matricol, Database& portofoliu, const QStringList& cnps)
{
    if (matricol.isOpen())
        matricol.transaction([&] {
            for (const QString& cnp : cnps)
                for (const QString& t : {gradesTableName(cnp), schoolYearsTableName(cnp)})
                    if (matricol.tableExists(t)) matricol.dropTable(t);
        });
    if (portofoliu.isOpen())
        portofoliu.transaction([&] {
            for (const QString& cnp : cnps)
                for (int c = 2; c <= 5; ++c)
                    if (portofoliu.tableExists(chapterTableName(cnp, c))) portofoliu.dropTable(chapterTableName(cnp, c));
        });
}

}  // namespace

// The order carries the recovery: check the record, drop the tables, clear the record, then remove
// the marker. A stop at any point before the record is cleared leaves its rows, and the next run
// repeats the drops without harm.
int completeInterruptedDeletions(Database& an, Database& matricol, Database& portofoliu)
{
    if (!hasPendingTable(an)) return 0;
    checkRecordColumns(an, kPendingDeletes, recordColumns(kPendingDeletes));
    QStringList cnps;
    {
        // DISTINCT makes a code written twice count once, in the work and in the number returned.
        // The inner block ends the read before the same table is emptied below.
        data::Stmt s(an.handle(), QStringLiteral("SELECT DISTINCT cnp FROM %1").arg(data::quoteIdent(kPendingDeletes)));
        while (s.step()) cnps << s.value(0).toString();
    }
    // A delete wrote down students it took out of the year, by their codes:
    // every row is checked before any table goes.
    for (const QString& cnp : cnps) {
        if (!isCnpShape(cnp)) throw RecordRefused(QStringLiteral("„%1” nu este un CNP").arg(cnp));
        if (isStudentOfYear(an, cnp))
            throw RecordRefused(QStringLiteral("elevul cu CNP-ul %1 este încă în anul şcolar").arg(cnp));
    }
    // A closed file matters only if it exists. With the portfolio file absent and the register
    // open, the register is cleaned and the record cleared; with the portfolio present but closed,
    // the error leaves the record whole for another try.
    if (!cnps.isEmpty()) {
        // A file that is not there holds none of their tables.
        if ((!matricol.isOpen() && matricol.existsOnDisk()) || (!portofoliu.isOpen() && portofoliu.existsOnDisk()))
            throw data::DataError(QStringLiteral("Ştergerea întreruptă a unor elevi nu poate fi încheiată: registrul "
                                                 "matricol sau portofoliul nu poate fi deschis."));
        dropStudentTables(matricol, portofoliu, cnps);
    }
    an.exec(QStringLiteral("DELETE FROM %1").arg(data::quoteIdent(kPendingDeletes)));
    removeDeletionMarker(an);
    return int(cnps.size());
}

QString deletionMarkerInProgress(const QString& folderAn) { return folderAn + QStringLiteral("/.stergeri-in-curs"); }

// The marker of a school year's file database, made (and on the disk) before
// the first student goes into a record; a server's schema has none.
void writeDeletionMarker(Database& an)
{
    // A viewer's file takes no record: refused before the marker says one may be there.
    if (an.readOnly()) throw data::DataError(QStringLiteral("Baza de date este deschisă doar pentru citire."));
    // A server's schema has no folder to hold the file. For a file database, a marker already
    // there is enough, so the calls for further students return at once.
    if (an.engine() != data::Engine::Sqlite) return;
    const QString marker = deletionMarkerInProgress(an.folder());
    if (QFileInfo::exists(marker)) return;
    // QSaveFile writes to a temporary file and puts it in place at commit, so the marker appears
    // whole or not at all. The exception stops the caller before it writes the record.
    QSaveFile f(marker);
    if (!f.open(QIODevice::WriteOnly) || f.write("1\n") < 0 || !f.commit())
        throw data::DataError(QStringLiteral("Nu pot scrie fişierul %1.").arg(marker));
}

void removeDeletionMarker(Database& an)
{
    // A closed database cannot be asked what its records hold, so its marker stays.
    if (an.engine() != data::Engine::Sqlite || !an.isOpen()) return;
    const QString marker = deletionMarkerInProgress(an.folder());
    if (!QFileInfo::exists(marker)) return;
    // One remaining row is enough to keep the marker. Renames and grades share it, so an empty
    // list of deletes alone does not let it go.
    if (hasPendingTable(an)) {
        data::Stmt s(an.handle(), QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(data::quoteIdent(kPendingDeletes)));
        if (s.step()) return;
    }
    if (areRenamesUnderWay(an) || areGradesUnderWay(an)) return;
    QFile::remove(marker);
}

void Tdm::deleteStudentDependants(bool withRegisterAndPortfolio, const QString& cnp)
{
    // The table names are built from the code, so one without the shape of a CNP ends the work
    // here, as does a student without tables.
    if (!withRegisterAndPortfolio || !isCnpShape(cnp)) return;
    // The register and portfolio live in their own files: their changes are
    // committed only once the school year's are, and undone with them. The
    // students they concern are written down first, with the school year.
    writeDeletionMarker(datele2000);
    if (!hasPendingTable(datele2000))
        datele2000.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1(cnp TEXT NOT NULL)").arg(data::quoteIdent(kPendingDeletes)));
    // Runs in the caller's transaction of the school year, so the row and the delete are kept or
    // undone together. The commit and rollback steps registered below hang on that same
    // transaction.
    datele2000.exec(QStringLiteral("INSERT INTO %1(cnp) VALUES(?)").arg(data::quoteIdent(kPendingDeletes)), {cnp});
    // Read before the code is added, so it is true for the first student of a transaction. If
    // three students go in one transaction, the first opens the other files' transactions and
    // registers the two callbacks; the next two just add their codes, and the commit step then
    // finds all three.
    const bool first = pendingDeletes_.isEmpty();
    pendingDeletes_ << cnp;
    if (first) {
        // One transaction in each of the other files for the whole delete (a
        // class takes all its students at once).
        QList<Database*> followers;
        for (Database* db : {&foimatricole, &portofoliu})
            if (db->isOpen()) {
                db->begin();
                followers << db;
            }
        // A file that is not there has nothing to clean.
        bool all = true;
        // False when either file exists but is closed: its tables could not be dropped, so the
        // record has to outlive this delete. A file that does not exist leaves it true.
        for (Database* db : {&foimatricole, &portofoliu}) all = all && (db->isOpen() || !db->existsOnDisk());
        // The list and the flag are captured by value because the callback runs after this
        // function has returned.
        datele2000.onCommit([this, followers, all] {
            // The list is emptied before the other files are committed. If that commit throws, the
            // next delete still starts with an empty list and registers its own callbacks, while
            // the rows in the school year remain for the next start.
            const QStringList cnps = std::exchange(pendingDeletes_, {});
            commitFollowers(followers, "stergere");
            os::crashPoint("stergere.inainte-de-incheiere");
            // A file that was not open keeps its tables until the next start.
            if (!all) return;
            // Removes the rows of this delete's students by code and not the whole record, so rows
            // left by an earlier stopped delete are kept.
            for (const QString& c : cnps)
                datele2000.exec(QStringLiteral("DELETE FROM %1 WHERE cnp=?").arg(data::quoteIdent(kPendingDeletes)), {c});
            removeDeletionMarker(datele2000);
        });
        // The tables dropped in the other files come back with the rollback, and the record rows
        // go with the school year's own. Clearing the list lets the next delete count as a first
        // one.
        datele2000.onRollback([this, followers] {
            pendingDeletes_.clear();
            for (Database* db : followers) db->rollback();
        });
    }
    // These drops take place inside the transactions begun for the first student, so they become
    // lasting only when the school year has committed.
    if (foimatricole.isOpen())
        for (const QString& t : {gradesTableName(cnp), schoolYearsTableName(cnp)})
            if (foimatricole.tableExists(t)) foimatricole.dropTable(t);
    if (portofoliu.isOpen())
        for (int c = 2; c <= 5; ++c)
            if (portofoliu.tableExists(chapterTableName(cnp, c))) portofoliu.dropTable(chapterTableName(cnp, c));
    os::crashPoint("stergere.inainte-de-confirmare");
}

// A closed file answers as if it held no tables, so code that deletes must open the files first.
// The two optional results are set whenever they are asked for, even to false when the code lacks
// the shape of a CNP.
bool Tdm::hasStudentTables(const QString& cnp, bool* hasRegister, bool* hasPortfolio)
{
    const bool cnpOk = isCnpShape(cnp);
    const bool reg = cnpOk && foimatricole.isOpen() && foimatricole.tableExists(gradesTableName(cnp));
    bool port = false;
    if (cnpOk && portofoliu.isOpen())
        for (int c = 2; c <= 5; ++c) port = port || portofoliu.tableExists(chapterTableName(cnp, c));
    if (hasRegister) *hasRegister = reg;
    if (hasPortfolio) *hasPortfolio = port;
    return reg || port;
}

void Tdm::openStudentFollowers()
{
    for (Database* db : {&foimatricole, &portofoliu}) {
        // Passes over a file already open, and a database that is not on a server and has no
        // folder yet, as there is no place to open it from.
        if (db->isOpen() || (!db->onServer() && db->folder().isEmpty())) continue;
        QString text;
        try {
            if (!db->existsOnDisk()) continue;  // no file: none of a student's tables to take
            db->open();
            // Success goes on to the next database here, so the warning and the abort below the
            // catch blocks are reached by a failure alone.
            continue;
        } catch (const data::DatabaseDamaged& e) {
            // What to do, for the user; the engine's words for the log.
            qWarning().noquote() << "Velmora:" << e.message() << e.engineText();
            // The message continues a sentence after a colon, so its first letter is made small:
            // "Fişierul" becomes "fişierul". An empty message stays empty.
            const QString why = e.message().left(1).toLower() + e.message().mid(1);
            text = QStringLiteral("Elevul nu poate fi şters: %1 Nu s-a şters nimic.").arg(why);
        } catch (const data::DataError& e) {
            const QString what = db == &foimatricole ? QStringLiteral("registrul matricol") : QStringLiteral("portofoliul");
            text = QStringLiteral("Elevul nu poate fi şters: %1 nu poate fi deschis, iar tabelele elevului din el ar "
                                  "rămâne în urmă (%2). Nu s-a şters nimic.")
                       .arg(what, e.message());
        }
        if (DmHost* h = dmHost()) h->warn(text);
        data::abortSilently();
    }
}

void Tdm::removeStudent(qint64 student, const QString& cnp, bool withOwnRow)
{
    // Opened before the tables are looked for: with a closed file hasStudentTables would answer
    // no, and the student's tables would stay behind.
    openStudentFollowers();
    datele2000.transaction([&] {
        // Within the one transaction, the rows that name the student go first, then the tables in
        // the other files, and his own row last. If any step throws, the whole is undone.
        deleteStudentRows(datele2000, student);
        deleteStudentDependants(hasStudentTables(cnp), cnp);
        if (withOwnRow) datele2000.exec(QStringLiteral("DELETE FROM \"elevi\" WHERE \"cod\"=?"), {student});
    });
}

void Tdm::t_eleviBeforeDelete(data::DataSet& ds)
{
    // With this flag off the student goes without questions and without the cascade, so code that
    // turns it off must deal with his other rows itself. It is held off during the work so the
    // hook does not run inside itself.
    if (cod_document != QLatin1String("elv") || !activ_sterge_elevi) return;
    SwitchOff off(activ_sterge_elevi);
    openStudentFollowers();  // before the questions, which name what goes with him

    const QString membership = membershipText(ds, true);
    const QString cnp = str(ds, "cnp");
    bool hasRegister = false, hasPortfolio = false;
    hasStudentTables(cnp, &hasRegister, &hasPortfolio);
    const QString registerText = hasRegister ? QStringLiteral("Elevului i se va sterge si FOAIA MATRICOLA.\n") : QString();
    const QString portfolioText = hasPortfolio ? QStringLiteral("Elevului i se va sterge si PORTOFOLIUL.\n") : QString();

    // The plain question comes first, and a second follows only when documents, register or
    // portfolio would go too. Both are asked before anything is removed, so a no at either leaves
    // all data as it was.
    if (!ask(QStringLiteral("Doriti sa stergeti elevul ") + str(ds, "nume elev") + QStringLiteral(" ?"), AskKind::Warning))
        data::abortSilently();
    const QString all = membership + registerText + portfolioText;
    if (!all.isEmpty() && !ask(all + QStringLiteral("\nContinuati?"), AskKind::Warning)) data::abortSilently();

    // Every row that names the student, whatever families he holds, and his
    // own tables; the cursor deletes the student's row itself.
    removeStudent(ds.fieldByName(QStringLiteral("cod")).asInteger(), cnp, false);
}

void Tdm::t_claseBeforeDelete(data::DataSet& ds)
{
    if (cod_document != QLatin1String("cls")) return;
    openStudentFollowers();  // its students' tables go with it
    const QString membership = membershipText(ds, false);
    if (!ask(membership + QStringLiteral("\nDoriti sa stergeti clasa ") + str(ds, "clasa") + QStringLiteral(" ?"),
             AskKind::Warning))
        data::abortSilently();

    const qint64 cls = ds.fieldByName(QStringLiteral("cod")).asInteger();
    // The members are read to the end before the first is removed, since removal deletes from the
    // very table being read. They come from the table by class code and not from t_elevi, whose
    // filter could hide some of them.
    QList<std::pair<qint64, QString>> members;
    {
        data::Stmt s(datele2000.handle(), QStringLiteral("SELECT \"cod\", \"cnp\" FROM \"elevi\" WHERE \"cod clasa\"=?"));
        s.bind(1, cls);
        while (s.step()) members.push_back({s.int64(0), s.value(1).toString()});
    }
    // Nothing of a deleted student is left behind: rows, register, portfolio.
    for (const auto& [student, cnp] : members) removeStudent(student, cnp);
    // The students were deleted by direct statements, which the open cursor does not know of.
    // Closing and opening it loads the present rows; a cursor that was closed stays closed.
    if (t_elevi.active()) {
        t_elevi.close();
        t_elevi.open();
    }
}

// ------------------------------------------------------------ refusals

bool Tdm::anyRowWithCode(const QString& table, const QStringList& fields, qint64 code)
{
    Database* db = &datele2000;
    const data::TableDef def = db->tableDef(table);  // a missing table fails the delete
    QStringList conds;
    // Fields the table lacks are left out, so one list of names can serve tables of different
    // make. If none is left the answer is false, meaning not in use.
    for (const QString& f : fields)
        if (const data::FieldDef* fd = def.field(f)) conds << data::quoteIdent(fd->name) + QStringLiteral("=:cod");
    if (conds.isEmpty()) return false;
    Query q(QStringLiteral("cautare"), db);
    // All conditions share the parameter :cod, so it is set once. For a trade, this asks whether
    // "Cod meserie" or "Cod meserie1" equals the code in "clase".
    q.setSql(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE %2")
                 .arg(data::quoteIdent(def.name), conds.join(QStringLiteral(" OR "))));
    q.setParam(QStringLiteral("cod"), code);
    q.open();
    return q.fieldByName(QStringLiteral("n")).asInteger() > 0;
}

void Tdm::t_meseriiBeforeDelete(data::DataSet& ds)
{
    const qint64 code = ds.fieldByName(QStringLiteral("Cod")).asInteger();
    const QString name = str(ds, "Nume meserie");
    // A trade can stand in either of two columns of a class. Use is tested before the question, so
    // the user is not asked to confirm a delete that would then be refused.
    if (anyRowWithCode(QStringLiteral("clase"), {QStringLiteral("Cod meserie"), QStringLiteral("Cod meserie1")}, code)) {
        inform(QStringLiteral("Meseria ") + name + QStringLiteral(" nu poate fi stearsa, fiind atribuita unei clase."));
        data::abortSilently();
    }
    if (!ask(QStringLiteral("Meseria ") + name + QStringLiteral(" va fi stearsa definitiv din baza de date.\n\nContinuati?"),
             AskKind::Confirmation))
        data::abortSilently();
}

void Tdm::t_materiiBeforeDelete(data::DataSet& ds)
{
    if (!ask(QStringLiteral("Materia ") + str(ds, "Nume materie") +
                 QStringLiteral(" va fi stearsa definitiv din baza de date.\n\nContinuati?"),
             AskKind::Confirmation))
        data::abortSilently();
}

void Tdm::t_comisiiBeforeDelete(data::DataSet& ds)
{
    const qint64 code = ds.fieldByName(QStringLiteral("Cod")).asInteger();
    bool used = false;
    // The query stands before the "or", so all three tables are searched even after a hit, and a
    // missing one fails the delete in each case.
    for (const char* table : {"cap", "bac", "form"})
        used = anyRowWithCode(QString::fromLatin1(table), {QStringLiteral("Cod comisie")}, code) || used;
    if (used) {
        inform(QStringLiteral("Comisia selectata nu poate fi stearsa, fiind atribuita unui elev."));
        data::abortSilently();
    }
    if (!ask(QStringLiteral("Comisia selectata va fi stearsa definitiv din baza de date.\n\nContinuati?"),
             AskKind::Confirmation))
        data::abortSilently();
}

void Tdm::t_scoliBeforeDelete(data::DataSet& ds)
{
    const qint64 code = ds.fieldByName(QStringLiteral("Cod")).asInteger();
    const QString name = str(ds, "Nume scoala");
    for (const char* table : {"cap", "bac", "form", "form1", "cal1"}) {
        // A school may be the one finished or the one of the exam, so both columns are searched in
        // each table. The first hit tells the user and aborts, which ends the loop.
        if (anyRowWithCode(QString::fromLatin1(table),
                           {QStringLiteral("Cod scoala absolvita"), QStringLiteral("Cod scoala examen")}, code)) {
            inform(QStringLiteral("Scoala ") + name + QStringLiteral(" nu poate fi stearsa, fiind atribuita unui elev."));
            data::abortSilently();
        }
    }
    if (!ask(QStringLiteral("Scoala \"") + name + QStringLiteral("\" va fi stearsa definitiv din baza de date.\n\nContinuati?"),
             AskKind::Confirmation))
        data::abortSilently();
}

void Tdm::t_probeBeforeDelete(data::DataSet& ds)
{
    if (!ask(QStringLiteral("Proba \"") + str(ds, "Nume proba") +
                 QStringLiteral("\" va fi stearsa definitiv din baza de date.\n\nContinuati?"),
             AskKind::Confirmation))
        data::abortSilently();
}

void Tdm::t_scopadevBeforeDelete(data::DataSet&)
{
    if (!ask(QStringLiteral("Scopul selectat va fi sters definitiv din baza de date.\n\nContinuati?"), AskKind::Confirmation))
        data::abortSilently();
}

void Tdm::t_persBeforeDelete(data::DataSet& ds)
{
    if (!ask(QStringLiteral("Angajatul ") + str(ds, "Nume") +
                 QStringLiteral(" va fi sters definitiv din baza de date.\n\nContinuati?"),
             AskKind::Confirmation))
        data::abortSilently();
}

void Tdm::t_userBeforeDelete(data::DataSet& ds)
{
    if (!ask(QStringLiteral("Doriti sa stergeti utilizatorul ") + str(ds, "user") + QStringLiteral(" ?"), AskKind::Warning))
        data::abortSilently();
}

// ------------------------------------------------------------ before-post rules

void Tdm::t_claseBeforePost(data::DataSet& ds)
{
    if (cod_document != QLatin1String("cls") || !activ_post_clase) return;
    // The values come from the window's controls, so without that window the row is posted with
    // the fields it already has.
    DmWindow* w = openWindow(QStringLiteral("Tclase"));
    if (!w) return;
    SwitchOff off(activ_post_clase);
    ds.fieldByName(QStringLiteral("nivel")).setAsString(w->controlText(QStringLiteral("ComboBox1")));
    ds.fieldByName(QStringLiteral("forma inv")).setAsString(w->controlText(QStringLiteral("ComboBox2")));
    ds.fieldByName(QStringLiteral("clasa")).setAsString(w->controlText(QStringLiteral("Edit2")));
    // Set last because the key is worked out from the level and class name just stored; set
    // earlier, it would sort the class by its old values.
    ds.fieldByName(QStringLiteral("sort")).setAsInteger(classSortKey(str(ds, "nivel"), str(ds, "clasa")));
}

void Tdm::t_eleviBeforePost(data::DataSet& ds)
{
    if (cod_document != QLatin1String("elv") || !activ_post_elevi) return;
    SwitchOff off(activ_post_elevi);
    // The full name is derived from its three parts at every post made in this window, so a value
    // put directly into this field is replaced.
    ds.fieldByName(QStringLiteral("nume elev")).setAsString(fullStudentName(str(ds, "nume"), str(ds, "it"), str(ds, "pren")));
}

void Tdm::t_stat1BeforePost(data::DataSet& ds)
{
    // An empty result means there is no order for that text, and the order field then keeps its
    // earlier value. The degree below is treated alike.
    const QString s = studiesOrder(str(ds, "studii"));
    if (!s.isEmpty()) ds.fieldByName(QStringLiteral("studii ord")).setAsString(s);
    const QString g = degreeOrder(str(ds, "grad"));
    if (!g.isEmpty()) ds.fieldByName(QStringLiteral("grad ord")).setAsString(g);
}

}  // namespace vel::model
