#pragma once
// Short builders for the declarations of the entry forms: a field with its
// ">" button, of a kind other than an edit, and the button itself; the
// buttons of a command and of today's date; the "Fonturi" tab.

#include "documents/common/entry_form.h"

namespace vel::forms {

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
// names it where the command is not available yet (empty: the caption).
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

}  // namespace vel::forms
