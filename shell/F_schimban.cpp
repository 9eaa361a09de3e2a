/*
 * Moves the program to another school year, by switching to one that exists or by copying the
 * current one and promoting its classes. The command checks rights, asks, and opens the window,
 * whose OK calls changeSchoolYear. That chooses between a switch, a copy on the server and a copy
 * of the local folder. Both copy routes run promoteClasses on the copy, not on the year in use.
 * The data module is disconnected before copying and put back on the old year if a later step
 * throws. The session setting is written only once the new year has its final name.
 */
#include "F_schimban.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "datamodel/rules.h"
#include "main_state.h"
#include "maintenance_common.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"
#include "platform/os/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "recuperare.h"
#include "retea.h"
#include "datamodel/templates.h"
#include "platform/os/crash_point.h"
#include "taste_dialog.h"

namespace vel::shell {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// Shared by the SELECT, the clearing UPDATE and the loops over Member::sort, so it must match the
// columns that both tables really have.
constexpr int kMembershipColumns = 18;

QString membershipColumn(int i) { return QStringLiteral("sort%1").arg(i); }

// The students of one class with their memberships, read before they are cleared.
struct Member {
    qint64 cod;
    QStringList sort;  // "sort1" … "sort18"
};

// Reads the whole class into memory, so the later deletes and the update do not run while this
// query is still stepping through the same table.
QList<Member> studentsOf(data::Database& db, const QString& elevi, qint64 cls)
{
    QStringList cols{data::quoteIdent(QStringLiteral("cod"))};
    for (int i = 1; i <= kMembershipColumns; ++i) cols << data::quoteIdent(membershipColumn(i));
    data::Stmt s(db.handle(), QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                  .arg(cols.join(QLatin1Char(',')), data::quoteIdent(elevi),
                                       data::quoteIdent(QStringLiteral("cod clasa"))));
    s.bind(1, cls);
    QList<Member> out;
    while (s.step()) {
        Member m{s.int64(0), {}};
        // Result column 0 is "cod", so "sortN" is result column N but sits at index N-1 of the
        // list: "sort18" is m.sort[17].
        for (int i = 1; i <= kMembershipColumns; ++i) m.sort << s.value(i).toString();
        out << m;
    }
    return out;
}

// Physical names of the document tables, looked up once.
class DocumentTables {
public:
    explicit DocumentTables(data::Database& db) : db_(db) {}
    // Deletes the student's rows that went with a membership value.
    void clear(int column, const QString& value, qint64 student)
    {
        // The table depends on both the column and the value; an empty name means that this
        // membership has no document rows to delete.
        const QString table = model::membershipDocumentTable(QStringLiteral("Sort%1").arg(column), value);
        if (table.isEmpty()) return;
        const QString key = data::foldName(table);
        // The folded name is the key, so different spellings of one table share an entry. A table
        // that is missing or unsuitable is stored as an empty string, which spares a new lookup
        // for each student.
        if (!physical_.contains(key)) {
            QString p;
            if (db_.tableExists(table)) {
                const data::TableRef ref = db_.resolve(table);
                // Only an unkeyed table with a "cod elev" field qualifies; without that field the
                // DELETE below could not pick out the student's rows.
                if (ref.def.field(QStringLiteral("cod elev")) && !ref.keyed()) p = ref.physical;
            }
            physical_.insert(key, p);
        }
        const QString p = physical_.value(key);
        if (p.isEmpty()) return;
        db_.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(data::quoteIdent(p), data::quoteIdent(QStringLiteral("cod elev"))),
                 {student});
    }

private:
    data::Database& db_;
    QHash<QString, QString> physical_;
};

bool twoDigits(const QString& s)
{
    // Compares with '0' to '9' directly because QChar::isDigit would also accept digits of other
    // scripts.
    return s.size() == 2 && s[0] >= QLatin1Char('0') && s[0] <= QLatin1Char('9') && s[1] >= QLatin1Char('0') &&
           s[1] <= QLatin1Char('9');
}

void currentYearStatus(const QString& prefix, const QString& an, const QString& suffix)
{
    stateText(1, 1, prefix + completeSchoolYear(an) + suffix);
    stateText(2, 2, prefix + completeSchoolYear(an) + suffix);
}

// Puts the data module back on a year after a failed change; a second failure
// must not hide the first one.
void backTo(model::Tdm& dm, const QString& an)
{
    // Only data errors are swallowed here. The callers are inside a catch block and rethrow the
    // first error afterwards.
    try {
        connectData(dm, an);
    } catch (const data::DataError&) {
    }
}

}  // namespace

void promoteClasses(data::Database& db, const ProgresPromovare& progres)
{
    // One transaction covers all classes, so the exception for a bad class name also undoes those
    // promoted earlier in the loop.
    db.transaction([&] {
        const QString elevi = db.resolve(QStringLiteral("elevi")).physical;
        QStringList clear;
        // Builds one SET list for all the columns, "sort1"='-' to "sort18"='-'; the class code
        // remains the statement's only parameter and is bound for each class.
        for (int i = 1; i <= kMembershipColumns; ++i) clear << data::quoteIdent(membershipColumn(i)) + QStringLiteral("='-'");
        const QString clearStudents = QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
                                          .arg(data::quoteIdent(elevi), clear.join(QLatin1Char(',')),
                                               data::quoteIdent(QStringLiteral("cod clasa")));
        DocumentTables documents(db);

        data::Table clase(QStringLiteral("promovare_clase"), &db);
        clase.setTableName(QStringLiteral("clase"));  // stored order
        clase.open();
        const int total = clase.recordCount();
        int done = 0;
        for (clase.first(); !clase.eof(); clase.next()) {
            const QString name = clase.fieldByName(QStringLiteral("clasa")).asString();
            // Called before the "XX" test, so skipped classes count too and the progress does
            // reach the total.
            if (progres) progres(name, ++done, total);
            const QString number = name.left(2);
            if (number == QLatin1String("XX")) continue;
            if (!twoDigits(number))
                throw data::DataError(
                    QStringLiteral("Clasa „%1” nu începe cu numărul clasei (două cifre sau XX). Corectaţi numele clasei "
                                   "şi reluaţi schimbarea anului şcolar; nu s-a schimbat nimic.")
                        .arg(name));
            const qint64 cod = clase.fieldByName(QStringLiteral("cod")).asInteger();
            clase.edit();
            // For "09B" the number is 9, plus one is 10, and the rest "B" is put back: "10B". The
            // padding to two digits matters below ten: "05A" becomes "06A", not "6A".
            clase.fieldByName(QStringLiteral("clasa"))
                .setAsString(QStringLiteral("%1").arg(number.toInt() + 1, 2, 10, QLatin1Char('0')) + name.mid(2));
            data::Field& sort = clase.fieldByName(QStringLiteral("sort"));
            sort.setAsInteger(sort.asInteger() + 1);
            for (int i = 1; i <= kMembershipColumns; ++i)
                clase.fieldByName(membershipColumn(i)).setAsString(QStringLiteral("-"));
            // The class keeps its "cod", so its students move up with it and their "cod clasa"
            // needs no change.
            clase.post();

            // The old memberships name the document tables, so they are read and used before the
            // UPDATE below. Once that has set them to "-", the rows to delete could no longer be
            // found.
            for (const Member& m : studentsOf(db, elevi, cod))
                for (int i = 1; i <= kMembershipColumns; ++i) documents.clear(i, m.sort[i - 1], m.cod);
            db.exec(clearStudents, {cod});
        }
        clase.close();
    });
}

namespace {

SchimbareAn switchToExistingYear(model::Tdm& dm, const QString& vechi, const QString& nou)
{
    MsgBox::message(QStringLiteral("Anul ") + nou + QStringLiteral(" exista deja."));
    disconnectData(dm);
    try {
        // Connecting comes first: if the existing year cannot be opened, the session setting has
        // not been touched. An error in either step goes back to the old year and is passed on.
        connectData(dm, nou);
        writeSession(dm, nou);
    } catch (...) {
        backTo(dm, vechi);
        throw;
    }
    currentYearStatus(QStringLiteral("An scolar: "), nou, QString());
    return SchimbareAn::Comutat;
}

void yearCreatedStatus(const QString& nou)
{
    stateText(1, 0, QString());
    currentYearStatus(QStringLiteral("An şcolar curent ("), nou, QStringLiteral(")"));
}

// On a network the years are schemas of the server: the new one is copied
// there from the current one and promoted before it takes its name. The
// aliases are schemas of the server, so there is no alias script to extend.
SchimbareAn changeNetworkSchoolYear(model::Tdm& dm, const QString& vechi, const QString& nou,
                                 const ProgresPromovare& progres)
{
    const NetworkServer& server = networkServer();
    // An existing year is never copied over or promoted again. Returning here also means that the
    // cleanup further down can only delete a year made by this call.
    if (yearOnServer(server, nou)) return switchToExistingYear(dm, vechi, nou);
    if (!yearOnServer(server, vechi))
        throw data::DataError(QStringLiteral("Anul şcolar curent %1 nu are o bază de date pe server.").arg(vechi));
    // Tells the catch block whether the new year already exists on the server under its final name
    // and so has to be deleted.
    bool named = false;
    disconnectData(dm);
    try {
        createYearOnServer(server, vechi, nou, [&](data::Database& copy) { promoteClasses(copy, progres); });
        named = true;
        connectData(dm, nou);
        writeSession(dm, nou);
    } catch (...) {
        // Connections to the new year are closed before it is deleted.
        dm.closeAll();
        if (named) {
            // A failed deletion is ignored so that the caller gets the error that caused the
            // cleanup.
            try {
                deleteYearOnServer(server, nou);
            } catch (const data::DataError&) {
            }
        }
        backTo(dm, vechi);
        throw;
    }
    yearCreatedStatus(nou);
    return SchimbareAn::Creat;
}

}  // namespace

SchimbareAn changeSchoolYear(model::Tdm& dm, const QString& nou, const ProgresPromovare& progres)
{
    // Refused here and not only by the menu: the copy and the promotion
    // would run before any database refused a change.
    if (doar_citire) throw data::DataError(refuzDrepturi);
    if (!EsteFolderAnScolar(nou)) throw data::DataError(QStringLiteral("An şcolar nevalid: %1").arg(nou));
    // The session setting decides which year is the source; the linked year is used only when that
    // setting is empty.
    QString vechi = readSession(dm);
    if (vechi.isEmpty()) vechi = linkedSchoolYear(dm);
    // Both years name folders: nothing else may reach the path.
    if (!EsteFolderAnScolar(vechi)) throw data::DataError(QStringLiteral("An şcolar curent nevalid: %1").arg(vechi));
    if (linkedToServer(dm)) return changeNetworkSchoolYear(dm, vechi, nou, progres);
    const QString dataDir = dataFolderPath();

    // The folder's existence alone decides. A year made earlier is switched to, so its classes are
    // not promoted a second time.
    if (QFileInfo::exists(schoolYearFolder(nou))) return switchToExistingYear(dm, vechi, nou);

    const QString from = schoolYearFolder(vechi);
    // Checked before anything is disconnected, so this refusal leaves the program connected as it
    // was.
    if (!QFileInfo::exists(from + QLatin1Char('/') + data::Database::fileName()))
        throw data::DataError(QStringLiteral("Anul şcolar curent %1 nu are o bază de date în folderul %2.").arg(vechi, from));
    const QString target = dataDir + QLatin1Char('/') + nou;
    // For "2025-26" the work folder is ".2025-26.promovare". It has the same parent as the target,
    // so taking the final name is a rename and not a second copy.
    const QString work = dataDir + QStringLiteral("/.") + nou + QStringLiteral(".promovare");
    // The session is later written through this path, because the data module is disconnected by
    // then.
    const QString diverse = os::resolveCaseInsensitive(folder_program, model::dataFolder(model::DbKind::Reference));
    // These record how far the work has got, so the catch block undoes only steps that were
    // reached.
    bool named = false, written = false;

    // Every file of the year is closed before it is copied.
    disconnectData(dm);
    try {
        closeLogs(from);  // the copy holds every change, journals included
        // Clears what an interrupted run may have left, so that old files do not mix with the new
        // copy.
        QDir(work).removeRecursively();
        if (!os::copyFolder(from, work))
            throw data::DataError(QStringLiteral("Anul şcolar %1 nu a putut fi copiat în %2.").arg(vechi, target));
        {
            // The inner block ends the database object before the folder is renamed; Windows
            // refuses to rename a folder with files open in it.
            data::Database copy(QStringLiteral("datele") + nou);
            copy.setFolder(work);
            copy.open();
            promoteClasses(copy, progres);
            copy.close();
        }
        os::crashPoint("schimbare-an.dupa-promovare");
        // The mark goes with the folder: a stop after the rename and before
        // "Sesiune" names the year is finished at the next start.
        QFile mark(work + QLatin1Char('/') + kMarcajSchimbareAn);
        // The mark holds the name of the old year. The flush pushes buffered bytes out here, so
        // that a full disk is noticed before the rename.
        if (!mark.open(QIODevice::WriteOnly) || mark.write(vechi.toLatin1()) < 0 || !mark.flush())
            throw data::DataError(QStringLiteral("Nu pot scrie în folderul %1.").arg(work));
        mark.close();
        if (!QDir().rename(work, target))
            throw data::DataError(QStringLiteral("Folderul %1 nu a putut fi creat.").arg(target));
        named = true;
        os::crashPoint("schimbare-an.dupa-redenumire");
        // The order is rename, session, then removal of the mark. Removing the mark earlier would
        // lose the sign that the session still has to be written.
        writeSessionTo(diverse, nou);
        written = true;
        os::crashPoint("schimbare-an.dupa-sesiune");
        QFile::remove(target + QLatin1Char('/') + kMarcajSchimbareAn);
        connectData(dm, nou);
    } catch (...) {
        // Files are closed before their folders are removed. After the rename the work folder no
        // longer exists, so removing it does nothing, and the new year's own folder goes instead.
        // The session is set back only if it had been changed.
        dm.closeAll();
        QDir(work).removeRecursively();
        if (named) QDir(target).removeRecursively();
        if (written) {
            try {
                writeSessionTo(diverse, vechi);
            } catch (const data::DataError&) {
            }
        }
        backTo(dm, vechi);
        throw;
    }
    yearCreatedStatus(nou);
    return SchimbareAn::Creat;
}

// ------------------------------------------------------------------ window

Tschimban::Tschimban(model::Tdm& dm, QWidget* parent) : ui::Form(parent), dm_(dm)
{
    setObjectName(QStringLiteral("schimban"));
    setCaption(QStringLiteral("Schimbare an scolar"));
    setCloseAction(ui::CloseAction::Free);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Both year fields are read-only: FormActivate fills them, and the user can only accept the
    // proposed year or cancel.
    Edit1->setReadOnly(true);
    Edit1->setMaxLength(4);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    clasa = new QLineEdit(this);
    clasa->setObjectName(QStringLiteral("clasa"));
    clasa->setReadOnly(true);
    ProgressBar1 = new ui::ProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    const ui::OkCancel butoane = ui::okCancelButtons(this);
    OKBtn = butoane.ok;
    CancelBtn = butoane.cancel;
    CancelBtn->setShortcut(Qt::Key_Escape);

    auto* an = new QHBoxLayout;
    an->addWidget(Edit1);
    an->addWidget(new QLabel(QStringLiteral("-"), this));
    an->addWidget(Edit2);
    an->addStretch();
    auto* cls = new QHBoxLayout;
    cls->addWidget(new QLabel(QStringLiteral("Se actualizeaza clasa"), this));
    cls->addWidget(clasa);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("1. Baza de date va fi actualizata."), this));
    v->addWidget(new QLabel(QStringLiteral("2. Anul scolar curent va deveni:"), this));
    v->addLayout(an);
    v->addLayout(cls);
    v->addWidget(ProgressBar1);
    v->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));

    connect(Edit1, &QLineEdit::editingFinished, this, [this] { ui::guarded([this] { Edit1Exit(); }); });
    // The result is Ok even when OKBtnClick has returned without a change. Whether a year was made
    // is told by yearCreated(), not by the modal result.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        ui::guarded([this] { OKBtnClick(); });
        setModalResult(ui::ModalResult::Ok);
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        ui::guarded([this] { CancelBtnClick(); });
        setModalResult(ui::ModalResult::Cancel);
    });
}

void Tschimban::FormActivate()
{
    // Takes the end of the current year as the start of the next: from "2024-25" the two
    // characters at position 5 are "25", which gives "2025". Edit1Exit then puts "2026" in Edit2.
    Edit1->setText(QStringLiteral("20") + readSession(dm_).mid(5, 2));
    Edit1Exit();
}

void Tschimban::Edit1Exit()
{
    // Anchored, so the whole text must be four digits; anything else empties both fields, which
    // OKBtnClick then refuses.
    static const QRegularExpression year(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{4}")));
    if (year.match(Edit1->text()).hasMatch()) {
        Edit2->setText(QString::number(Edit1->text().toInt() + 1));
    } else {
        Edit1->clear();
        Edit2->clear();
    }
}

// Nothing has to be undone, because the change starts only in OKBtnClick; the connected lambda
// closes the window.
void Tschimban::CancelBtnClick() {}

void Tschimban::OKBtnClick()
{
    // "2025" and "2026" give "2025-26", the seven characters that the test below asks for.
    const QString nou = Edit1->text() + QLatin1Char('-') + Edit2->text().mid(2, 2);
    if (Edit2->text().isEmpty() || !EsteFolderAnScolar(nou) || nou.size() != 7) {
        MsgBox::message(QStringLiteral("Nu ati introdus nici un an scolar"));
        return;
    }
    const SchimbareAn r = changeSchoolYear(dm_, nou, [this](const QString& name, int done, int total) {
        clasa->setText(name);
        ProgressBar1->setMaximum(total);
        ProgressBar1->setValue(done);
        // Lets the window repaint during the long loop. User input is held back, so a second click
        // on OK cannot start another change inside the running transaction.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // Stays false after a mere switch, so the command does not announce a promotion that did not
    // take place.
    creat_ = r == SchimbareAn::Creat;
}

// ------------------------------------------------------------------ command

void Schimbareanscolar1Click(model::Tdm& dm, QWidget* parent)
{
    if (doar_citire) {
        MsgBox::warning(parent, {}, refuzDrepturi);
        return;
    }
    // In network mode the change is accepted only on the server computer.
    if (mod_retea && !calculator_server) {
        MsgBox::warning(parent, {}, refuzDoarServerRetea);
        return;
    }
    cod_document = QStringLiteral("sch");
    if (!MsgBox::ask(parent, MsgIcon::Warning, MsgButtons::YesNo, {},
                       QStringLiteral("Această operaţie se execută o singură dată\nla începutul fiecărui an şcolar.\n\n"
                                      "Continuaţi?")))
        return;
    // The form frees itself on closing, hence the guarded pointer: if it is already null after
    // showModal, that counts as no year made.
    QPointer<Tschimban> w = new Tschimban(dm, parent);
    w->showModal();
    const bool creat = w && w->yearCreated();
    if (!creat) return;
    if (mod_retea)
        MsgBox::information(parent, {},
                            QStringLiteral("S-a schimbat anul şcolar.\nElevii au fost promovaţi în anul şcolar curent.\n"
                                           "După ce arhivaţi baza de date ÎNCHIDEŢI ŞI REDESCHIDEŢI APLICAŢIA ŞI "
                                           "SERVERUL."));
    else
        MsgBox::information(parent, {},
                            QStringLiteral("S-a schimbat anul şcolar.\nElevii au fost promovaţi în anul şcolar curent."));
}

}  // namespace vel::shell
