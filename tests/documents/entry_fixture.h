#pragma once
// The main window with the data module on a fresh installation and the entry
// forms of the document families installed, driven headless: a school with
// classes and students registered in a family, the buttons a user presses and
// the answers to the boxes scripted.

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "formbase/entry_form.h"
#include "masterdata/md_fixture.h"
#include "platform/data/dataset.h"

namespace vel::test {

class EntryForms : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        shell::installDocuments(*w);
    }

    // A class of the family (membership column and code), with its students
    // by name; each student gets the family's document row.
    qint64 addClass(const QString& name, const QString& column, const QString& code, const QStringList& students,
                    const QString& table = QStringLiteral("lic"))
    {
        const qint64 cls = addRow(d->datele2000, QStringLiteral("clase"),
                                  {{"clasa", name}, {"nivel", "LIC"}, {"forma inv", "ZI"}, {column, code}});
        int k = 0;
        for (const QString& s : students) {
            const qint64 id = addRow(d->datele2000, QStringLiteral("elevi"),
                                     {{"nume elev", s}, {"cod clasa", cls}, {column, code},
                                      {"cnp", QStringLiteral("50501010%1").arg(10000 + cls * 100 + ++k)},
                                      {"unic", QString::number(cls * 100 + k)}});
            if (!table.isEmpty()) addRow(d->datele2000, table, {{"cod elev", id}});
        }
        return cls;
    }

    // The value of a field of one student's row of a table, by the student's name.
    QString valueOf(const QString& table, const QString& student, const QString& field)
    {
        data::Table elevi("e", &d->datele2000);
        elevi.setTableName(QStringLiteral("elevi"));
        elevi.open();
        if (!elevi.locate(QStringLiteral("nume elev"), student)) return QStringLiteral("<no student>");
        const QVariant id = elevi.fieldByName(QStringLiteral("cod")).value();
        if (table == QLatin1String("elevi")) return elevi.fieldByName(field).asString();
        data::Table t("t", &d->datele2000);
        t.setTableName(table);
        t.open();
        if (!t.locate(QStringLiteral("cod elev"), id)) return QStringLiteral("<no row>");
        return t.fieldByName(field).asString();
    }

    // A number of one student's row of a table: -1 without the student or
    // the row, -2 when the field is empty.
    double numberOf(const QString& table, const QString& student, const QString& field)
    {
        data::Table e("e", &d->datele2000), t("t", &d->datele2000);
        e.setTableName(QStringLiteral("elevi"));
        t.setTableName(table);
        e.open();
        t.open();
        if (!e.locate(QStringLiteral("nume elev"), student) ||
            !t.locate(QStringLiteral("cod elev"), e.fieldByName(QStringLiteral("cod")).value()))
            return -1;
        const data::Field& f = t.fieldByName(field);
        return f.isNull() ? -2 : f.asFloat();
    }

    // One field of a student's row of a table stored, by the student's name;
    // a missing row is made for the student.
    void setField(const QString& table, const QString& student, const QString& field, const QVariant& v)
    {
        data::Table e("e", &d->datele2000);
        e.setTableName(QStringLiteral("elevi"));
        e.open();
        ASSERT_TRUE(e.locate(QStringLiteral("nume elev"), student));
        const qint64 id = e.fieldByName(QStringLiteral("cod")).asInteger();
        if (table == QLatin1String("elevi")) {
            e.edit();
            e.fieldByName(field).setValue(v);
            e.post();
            return;
        }
        data::Table t("t", &d->datele2000);
        t.setTableName(table);
        t.open();
        if (t.locate(QStringLiteral("cod elev"), id)) t.edit();
        else {
            t.append();
            t.fieldByName(QStringLiteral("cod elev")).setAsInteger(id);
        }
        t.fieldByName(field).setValue(v);
        t.post();
    }

    template <class F>
    F* open(const QString& code)
    {
        w->openDocument(code);
        settle();
        return child<F>();
    }

    // Text typed into an edit of the form, which is then left, as the user does it.
    void type(forms::EntryForm* f, const char* control, const QString& text)
    {
        auto* box = f->control<QLineEdit>(QString::fromLatin1(control));
        ASSERT_TRUE(box) << control;
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        leave(box);
    }

    // The form's current student moved to the one of that name.
    static void goTo(model::Tdm& dm, const QString& name)
    {
        dm.t_elevi.locate(QStringLiteral("nume elev"), name);
    }
};

}  // namespace vel::test
