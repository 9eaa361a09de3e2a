#include "documents/baccalaureate/bac_form_common.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>

#include "datamodel/M_dm.h"
#include "documents/baccalaureate/bac_print.h"
#include "documents/common/entry_form.h"
#include "documents/common/form_builders.h"
#include "documents/common/form_helpers.h"
#include "platform/ui/application.h"
#include "platform/ui/msgbox.h"

namespace vel::baccalaureate {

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

void showRowSchools(forms::EntryForm& f, bool focusMissing)
{
    data::DataSet& b = f.dm().t_bac;
    const bool row = b.active() && !b.isEmpty();
    const char* combos[][3] = {{"ComboBox1", "cod scoala absolvita", "Scoala absolvita nu este selectata"},
                               {"ComboBox2", "cod scoala examen", "Scoala de examen nu este selectata"},
                               {"ComboBox3", "cod scoala elib", "Scoala care elibereaza diploma nu este selectata"}};
    for (auto& c : combos) {
        const QString name = QString::fromLatin1(c[0]);
        const qint64 code = row ? b.fieldByName(QString::fromLatin1(c[1])).asInteger() : 0;
        QWidget* w = f.control(name);
        if (w) w->setEnabled(true);
        if (!f.showSchoolCode(name, code)) {
            ui::MsgBox::message(QString::fromLatin1(c[2]));
            if (focusMissing && w) w->setFocus();
        }
    }
}

void showCommissionSecretary(forms::EntryForm& f, const QString& list, const QString& secretary)
{
    data::DataSet& b = f.dm().t_bac;
    const bool row = b.active() && !b.isEmpty();
    data::Table& commissions = f.dm().t_comisii;
    const qint64 commission = row ? b.fieldByName(QStringLiteral("cod comisie")).asInteger() : 0;
    bool shown = false;
    if (commissions.active() && commission != 0) shown = commissions.locate(QStringLiteral("cod"), commission);
    if (auto* c = f.control<QComboBox>(list)) shown = shown && !c->currentText().isEmpty();
    setRowVisible(f.control(secretary), shown);
}

void issueDateFollows(forms::EntryForm& f, bool on)
{
    for (const QString& name : issueDateLists()) forms::setEnabledGreyed(f.control(name), on);
}

QComboBox* addAppealFilter(forms::EntryForm& f, const QStringList& items, const std::function<void(int)>& chosen)
{
    auto* appeal = new QComboBox(&f);
    appeal->setObjectName(QStringLiteral("ComboBox4"));
    appeal->addItems(items);
    if (auto* root = qobject_cast<QBoxLayout*>(f.layout()))
        if (auto* left = qobject_cast<QBoxLayout*>(root->itemAt(0)->layout())) {
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(QStringLiteral("Afişează"), &f));
            row->addWidget(appeal, 1);
            left->insertLayout(0, row);
        }
    QObject::connect(appeal, &QComboBox::activated, &f, [chosen](int i) { ui::guarded([&] { chosen(i); }); });
    return appeal;
}

forms::TabSpec positionTab(const QString& towardsLeft)
{
    forms::TabSpec t{.caption = QStringLiteral("Poziţie text")};
    const forms::SourceRef d = &model::Tdm::ds_diverse;
    auto names = [](int first) {
        return std::array<QString, 3>{QStringLiteral("UpDown%1").arg(first), QStringLiteral("UpDown%1").arg(first + 1),
                                      QStringLiteral("UpDown%1").arg(first + 2)};
    };
    t.upDowns = forms::positionSide(QStringLiteral("Diplomă faţă"), d, "Bac f top", "Bac f left", "Bf cotor", names(1),
                                    towardsLeft) +
                forms::positionSide(QStringLiteral("Diplomă verso"), d, "Bac v top", "Bac v left", "Bv cotor", names(4),
                                    towardsLeft);
    return t;
}

void provideIssueDateContext(forms::EntryForm& f)
{
    QPointer<forms::EntryForm> self(&f);
    documents::baccalaureate::setBacPrintContextProvider([self] {
        if (!self) return documents::baccalaureate::bacPrintContextOfRow(*model::dm);
        auto* c = self->control<QCheckBox>(QStringLiteral("DBCheckBox2"));
        return documents::baccalaureate::BacPrintContext{c && c->isChecked()};
    });
    QObject::connect(&f, &QObject::destroyed, [] { documents::baccalaureate::setBacPrintContextProvider({}); });
}

}  // namespace vel::baccalaureate
