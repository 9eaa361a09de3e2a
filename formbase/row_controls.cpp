#include "formbase/row_controls.h"

#include <QComboBox>
#include <QGridLayout>

#include "datamodel/M_dm.h"
#include "formbase/entry_form.h"
#include "formbase/form_helpers.h"
#include "platform/ui/msgbox.h"

namespace vel::forms {

void setRowVisible(QWidget* w, bool visible)
{
    if (!w || !w->parentWidget()) return;
    auto* g = qobject_cast<QGridLayout*>(w->parentWidget()->layout());
    const int i = g ? g->indexOf(w) : -1;
    if (i < 0) {
        w->setVisible(visible);
        return;
    }
    int row, col, rs, cs;
    g->getItemPosition(i, &row, &col, &rs, &cs);
    for (int c = 0; c < g->columnCount(); ++c)
        if (QLayoutItem* it = g->itemAtPosition(row, c))
            if (it->widget()) it->widget()->setVisible(visible);
}

namespace {

bool haveRow(data::DataSet& ds) { return ds.active() && !ds.isEmpty(); }

}  // namespace

void showRowSchools(EntryForm& f, const QList<SchoolCodeList>& lists, bool focusMissing)
{
    data::DataSet& row = f.dataSet(kDocument);
    const bool have = haveRow(row);
    for (const SchoolCodeList& l : lists) {
        const qint64 code = have ? row.fieldByName(l.field).asInteger() : 0;
        QWidget* w = f.control(l.control);
        if (w) w->setEnabled(true);
        if (!f.showSchoolCode(l.control, code)) {
            ui::MsgBox::message(l.missing);
            // A list on a tab not shown, or locked, cannot take the focus.
            if (focusMissing && w && w->isVisible() && w->isEnabled()) w->setFocus();
        }
    }
}

void showCommissionSecretary(EntryForm& f, const QString& list, const QString& secretary)
{
    data::DataSet& row = f.dataSet(kDocument);
    data::Table& commissions = f.dm().t_comisii;
    const qint64 commission = haveRow(row) ? row.fieldByName(QStringLiteral("cod comisie")).asInteger() : 0;
    bool shown = false;
    if (commissions.active() && commission != 0) shown = commissions.locate(QStringLiteral("cod"), commission);
    if (auto* c = f.control<QComboBox>(list)) shown = shown && !c->currentText().isEmpty();
    setRowVisible(f.control(secretary), shown);
}

void issueDateFollows(EntryForm& f, const QStringList& lists, bool on)
{
    for (const QString& name : lists) setEnabledGreyed(f.control(name), on);
}

bool rowFlag(EntryForm& f, const QString& field)
{
    data::DataSet& row = f.dataSet(kDocument);
    return haveRow(row) && row.fieldByName(field).asBoolean();
}

void issueDateFollowsRow(EntryForm& f, const QStringList& lists)
{
    issueDateFollows(f, lists, rowFlag(f, QStringLiteral("data")));
}

QStringList readColumn(data::Table& t, const QString& field)
{
    QStringList l;
    const bool wasOpen = t.active();
    try {
        if (!wasOpen) t.open();
        for (t.first(); !t.eof(); t.next()) l << t.fieldByName(field).asString();
    } catch (const std::exception&) {
    }
    try {
        if (!wasOpen && t.active()) t.close();
    } catch (const std::exception&) {
    }
    return l;
}

}  // namespace vel::forms
