#pragma once
// Short builders for the declarations of the entry forms: a field with its
// ">" button, of a kind other than an edit, and the button itself; the
// buttons of a command and of today's date; the "Fonturi" tab; the word
// lists the families' lists offer and the grid export of a family whose rows
// are one per student.

#include <array>
#include <initializer_list>
#include "formbase/entry_form.h"

namespace vel::forms {

// The caption of the "copy for the whole class" buttons, and the hint of
// those that copy the student's school.
inline const QString kWholeClass = QStringLiteral("Copiaza pentru intreaga clasa");
inline const QString kSchoolHint = QStringLiteral("Scoala acestui elev pentru intreaga clasa");

// The grid export of a family whose rows are one per student: the document
// row's registration, series and number, the class and the student's data,
// by series and number. The columns are named one by one, so that no column
// of a joined table stands in for another of the same name ("an abs" is the
// student's).
void setStudentDocumentExport(EntryFormSpec& spec);
// The same with columns of the document row of the family's own: `own`
// after the student's columns, `last` at the end.
void setStudentDocumentExport(EntryFormSpec& spec, const QList<workbook::ExportColumn>& own,
                              const QList<workbook::ExportColumn>& last);

// The years an issue-year list offers: 2003 to the year after this one.
QStringList issueYears();
// "IANUARIE" … "DECEMBRIE", and the days "1" … "31", each after an empty item.
QStringList monthNames();
QStringList dayNumbers();
// The exam sessions a session list offers, after an empty item.
QStringList examSessions();

inline FieldSpec edit(const char* name, const char* caption, SourceRef source, const char* field,
                      CopyButton copy = {}, const QString& group = {})
{
    FieldSpec f;
    f.name = QString::fromLatin1(name);
    f.caption = QString::fromUtf8(caption);
    f.source = source;
    f.field = QString::fromUtf8(field);
    f.copy = std::move(copy);
    f.group = group;
    return f;
}

inline FieldSpec of(FieldKind kind, FieldSpec f)
{
    f.kind = kind;
    return f;
}

inline CopyButton copy(const char* name, const QString& hint, CopyFrom from = CopyFrom::Current, QStringList also = {})
{
    CopyButton b;
    b.name = QString::fromLatin1(name);
    b.hint = hint;
    b.from = from;
    b.alsoFields = std::move(also);
    return b;
}

// A list of the forms' own texts, written in the source as UTF-8.
inline QStringList utf8(std::initializer_list<const char*> l)
{
    QStringList r;
    for (const char* s : l) r << QString::fromUtf8(s);
    return r;
}

inline FieldSpec items(FieldSpec f, QStringList list, QStringList values = {})
{
    f.items = std::move(list);
    f.values = std::move(values);
    return f;
}

inline FieldSpec hidden(FieldSpec f)
{
    f.hidden = true;
    return f;
}

inline FieldSpec upper(FieldSpec f)
{
    f.upperCase = true;
    return f;
}

inline FieldSpec editOnly(FieldSpec f)
{
    f.editOnly = true;
    return f;
}

// The issue date of the document row, in the group "Data eliberării": its
// check box "DBCheckBox2" (field "data"), whose ">" copies the day, month
// and year with it, and the lists of the day, month and year, which follow
// the check box when listsFollow says so.
inline QList<FieldSpec> issueDateFields(const char* copyName, const QString& copyHint, bool listsFollow)
{
    const QString group = QStringLiteral("Data eliberării");
    FieldSpec check = of(FieldKind::Check, edit("DBCheckBox2", "Data eliberării", kDocument, "data",
                                                copy(copyName, copyHint, CopyFrom::Current,
                                                     {QStringLiteral("zi elib"), QStringLiteral("luna elib"),
                                                      QStringLiteral("an elib")}),
                                                group));
    if (listsFollow) check.follows = {QStringLiteral("ComboBox1"), QStringLiteral("ComboBox2"), QStringLiteral("ComboBox3")};
    return {check, items(of(FieldKind::List, edit("ComboBox1", "Zi", kDocument, "zi elib", {}, group)), dayNumbers()),
            items(of(FieldKind::List, edit("ComboBox2", "Luna", kDocument, "luna elib", {}, group)), monthNames()),
            items(of(FieldKind::List, edit("ComboBox3", "An", kDocument, "an elib", {}, group)), issueYears())};
}

// A button that runs a command of the program by its name; the description
// names the command (empty: the caption).
inline ButtonSpec commandButton(const char* name, const char* caption, const char* command, const QString& group = {},
                                const QString& description = {})
{
    const QString cmd = QString::fromLatin1(command), text = QString::fromUtf8(caption);
    const QString said = description.isEmpty() ? text : description;
    return {QString::fromLatin1(name), text, {}, [cmd, said](EntryForm& f) { f.runCommand(cmd, said); }, group};
}

// "Azi": today's date into the field of the edit named.
inline ButtonSpec todayButton(const char* name, const char* edit, const QString& group = {})
{
    const QString e = QString::fromLatin1(edit);
    return {QString::fromLatin1(name), QStringLiteral("Azi"), QStringLiteral("Click aici daca doriti data curenta"),
            [e](EntryForm& f) { f.writeToday(e); }, group};
}

// One row of a "Fonturi" tab: the stub's and the body's size of one printed
// item, with their up-downs (null: numbered on, stubs first).
struct FontRow {
    const char* item;
    SourceRef stubSource;
    const char* stub;
    int stubMax;
    SourceRef bodySource;
    const char* body;
    int bodyMax;
    int stubInitial, bodyInitial;
    const char* stubUpDown = nullptr;
    const char* bodyUpDown = nullptr;
};

// What the print-settings tabs explain each time they are shown: the
// position tab names the document ("certificatului", "diplomei").
inline QString positionTabInfo(const QString& document)
{
    return QStringLiteral("Pe pagina POZITIONARE TEXT se poate modifica pozitia textului tiparit, astfel:\n\n"
                          "   - deplasare pe verticala (MARGINE SUS)\n"
                          "   - deplasare pe orizontala (MARGINE STANGA)\n"
                          "   - deplasare relativa pe verticala a cotorului fata de restul diplomei (DEPLASARE COTOR).\n\n"
                          "Aceste schimbari se pot face separat pentru FATA si VERSO-ul %1.")
        .arg(document);
}
inline QString fontsTabInfo()
{
    return QStringLiteral("Pe pagina FONTURI se pot modifica dimensiunile fonturilor\n"
                          "pentru datele care depasesc spatiul disponibil.\n\n"
                          "Pentru a reveni la valorile implicite apasati butonul VALORI INITIALE.");
}
inline TabSpec withShownInfo(TabSpec t, const QString& info)
{
    t.shownInfo = info;
    return t;
}

// The "Fonturi" tab: a size from 4 points up for the stub ("Cotor faţă") and
// the body ("Diplomă faţă") of each item, with "Valori iniţiale".
inline TabSpec fontsTab(std::initializer_list<FontRow> rows, const QString& initialValuesName = QStringLiteral("Button2"),
                        int firstUpDown = 4)
{
    TabSpec t{.caption = QStringLiteral("Fonturi"), .initialValuesButton = true, .initialValuesName = initialValuesName};
    int n = firstUpDown;
    auto add = [&](const FontRow& r, const char* upDown, SourceRef source, const char* field, int max, int initial,
                   const QString& group) {
        t.upDowns << UpDownSpec{upDown ? QString::fromLatin1(upDown) : QStringLiteral("UpDown%1").arg(n++),
                                QString::fromUtf8(r.item), source, QString::fromUtf8(field), 4, max, 1, {}, {},
                                double(initial), group};
    };
    for (const FontRow& r : rows) add(r, r.stubUpDown, r.stubSource, r.stub, r.stubMax, r.stubInitial, QStringLiteral("Cotor faţă"));
    for (const FontRow& r : rows) add(r, r.bodyUpDown, r.bodySource, r.body, r.bodyMax, r.bodyInitial, QStringLiteral("Diplomă faţă"));
    return t;
}

// The "Poziţie text" tab of a front: its top and left margins and the shift
// of the stub, in 0.5 mm steps, in the group "Diplomă faţă".
// One side's three up-downs of the "Poziţie text" tab, in the side's group:
// the top and left margins (-100 … 100 mm) and the stub offset (-10 … 10 mm),
// by half millimetres, named as given.
inline QList<UpDownSpec> positionSide(const QString& group, SourceRef source, const char* top, const char* left,
                                      const char* stub, const std::array<QString, 3>& names,
                                      const QString& towardsLeft = QStringLiteral("TOT textul mai la STÂNGA"))
{
    return {
        {names[0], QStringLiteral("Margine sus (mm)"), source, QString::fromUtf8(top), -100, 100, 0.5,
         QStringLiteral("TOT textul mai JOS"), QStringLiteral("TOT textul mai SUS"), -1, group},
        {names[1], QStringLiteral("Margine stânga (mm)"), source, QString::fromUtf8(left), -100, 100, 0.5,
         QStringLiteral("TOT textul mai la DREAPTA"), towardsLeft, -1, group},
        {names[2], QStringLiteral("Deplasare cotor (mm)"), source, QString::fromUtf8(stub), -10, 10, 0.5,
         QStringLiteral("DOAR cotorul mai SUS"), QStringLiteral("DOAR cotorul mai JOS"), -1, group},
    };
}

inline TabSpec positionTab(SourceRef source, const char* top, const char* left, const char* stub,
                           const char* stubUpDown = "UpDown3")
{
    TabSpec t{.caption = QStringLiteral("Poziţie text")};
    t.upDowns = positionSide(QStringLiteral("Diplomă faţă"), source, top, left, stub,
                             {QStringLiteral("UpDown1"), QStringLiteral("UpDown2"), QString::fromLatin1(stubUpDown)});
    return t;
}

// The "Borderou" tab of a family's delivery lists: the list's number and
// date ("<code>nr", "<code>data" in numberSource), then, in the settings
// source, the dry stamp, the hand-over record, the unused and the cancelled
// blanks ("…_<code>") and where the names of the head and the secretary
// stand. The thirteen controls are named in that order.
inline QStringList deliveryListNames()
{
    QStringList l;
    for (int i = 30; i <= 41; ++i) l << QStringLiteral("DBEdit%1").arg(i);
    return l << QStringLiteral("DBRadioGroup2");
}

// Where a family keeps its delivery-list data, when not all under one code:
// the list's number and date fields, the suffix of its counters
// ("nr_acte_<suffix>" …), its cancelled counter ("nr_anulate_<suffix>" when
// empty) and the field of its session list ("sesiune_<suffix>" when empty).
struct DeliveryListFields {
    QString number, date, suffix, cancelled, session;
};

// With a session name, the list "Sesiune borderou" of that name stands
// beside the number and date, over the session field in the settings source.
inline TabSpec deliveryListTab(const DeliveryListFields& fields, SourceRef numberSource, SourceRef settings,
                               const QStringList& names = deliveryListNames(), const QString& sessionName = {});

inline TabSpec deliveryListTab(const QString& code, SourceRef numberSource, SourceRef settings,
                               const QStringList& names = deliveryListNames(), const QString& sessionName = {})
{
    return deliveryListTab(DeliveryListFields{code + QStringLiteral("nr"), code + QStringLiteral("data"), code, {}, {}},
                           numberSource, settings, names, sessionName);
}

inline TabSpec deliveryListTab(const DeliveryListFields& fields, SourceRef numberSource, SourceRef settings,
                               const QStringList& names, const QString& sessionName)
{
    const QString nrData = QStringLiteral("Nr. şi data borderou"), stamp = QStringLiteral("Timbru sec"),
                  pv = QStringLiteral("Proces verbal ridicare acte studii"),
                  unused = QStringLiteral("Acte studii nefolosite"), cancelled = QStringLiteral("Nr. acte studii anulate");
    struct Row {
        const char* caption;
        const char* field;  // with the suffix for %1; the number and date come apart
        const QString& group;
    };
    const Row rows[] = {
        {"Nr. borderou", nullptr, nrData},
        {"Data borderou", nullptr, nrData},
        {"Nr. acte studii timbru sec", "nr_acte_%1", stamp},
        {"Judeţ IŞJ", "judet_%1", stamp},
        {"Data timbru sec", "data_timbru_%1", stamp},
        {"Responsabil IŞJ", "responsabil_%1", stamp},
        {"Nr. acte studii ridicate de la IŞJ", "nr_ridicate_%1", pv},
        {"Data proces verbal", "data_pv_%1", pv},
        {"Seria de la ...", "dela_%1", unused},
        {"până la ...", "panala_%1", unused},
        {"Nr. acte studii nefolosite", "nr_nefolosite_%1", unused},
        {"", "nr_anulate_%1", cancelled},
    };
    TabSpec t{.caption = QStringLiteral("Borderou"), .lockedAtOpen = false};
    int i = 0;
    for (const Row& r : rows) {
        FieldSpec f;
        f.name = names.value(i);
        f.caption = QString::fromUtf8(r.caption);
        f.source = i < 2 ? numberSource : settings;
        if (i == 0) f.field = fields.number;
        else if (i == 1) f.field = fields.date;
        else if (i == 11 && !fields.cancelled.isEmpty()) f.field = fields.cancelled;
        else f.field = QString::fromLatin1(r.field).arg(fields.suffix);
        f.group = r.group;
        t.fields << f;
        ++i;
    }
    FieldSpec where;
    where.kind = FieldKind::Radio;
    where.name = names.value(i);
    where.caption = QStringLiteral("Nume director/preşedinte şi secretar");
    where.source = settings;
    where.field = QStringLiteral("unde");
    t.fields << items(where, {QStringLiteral("Pe ultima pagină"), QStringLiteral("Pe fiecare pagină")},
                      {QStringLiteral("1"), QStringLiteral("2")});
    if (!sessionName.isEmpty()) {
        FieldSpec session;
        session.kind = FieldKind::TypedList;
        session.name = sessionName;
        session.caption = QStringLiteral("Sesiune borderou");
        session.source = settings;
        session.field = fields.session.isEmpty() ? QStringLiteral("sesiune_") + fields.suffix : fields.session;
        session.group = nrData;
        t.fields << items(session, examSessions());
    }
    return t;
}

}  // namespace vel::forms
