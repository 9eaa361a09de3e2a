/*
 * Supplies the parts that the baccalaureate entry forms share: the school list table, an appeal
 * filter placed into the form's layout, the text position tab and the link that lets diploma
 * printing see the issue-date check box. The first and third are plain data for the form's
 * declaration, while the other two act on an existing form. Only the print link reaches beyond the
 * form, since it sets a provider that must be withdrawn when the form goes.
 */
#include "documents/baccalaureate/bac_form_common.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>

#include "datamodel/M_dm.h"
#include "documents/baccalaureate/bac_print.h"
#include "formbase/entry_form.h"
#include "formbase/form_builders.h"
#include "platform/ui/application.h"

namespace vel::baccalaureate {

const QList<forms::SchoolCodeList>& bacSchoolLists()
{
    static const QList<forms::SchoolCodeList> l = {
        {QStringLiteral("ComboBox1"), QStringLiteral("cod scoala absolvita"),
         QStringLiteral("Scoala absolvita nu este selectata")},
        {QStringLiteral("ComboBox2"), QStringLiteral("cod scoala examen"),
         QStringLiteral("Scoala de examen nu este selectata")},
        {QStringLiteral("ComboBox3"), QStringLiteral("cod scoala elib"),
         QStringLiteral("Scoala care elibereaza diploma nu este selectata")},
    };
    return l;
}

QComboBox* addAppealFilter(forms::EntryForm& f, const QStringList& items, const std::function<void(int)>& chosen)
{
    auto* appeal = new QComboBox(&f);
    appeal->setObjectName(QStringLiteral("ComboBox4"));
    appeal->addItems(items);
    if (auto* root = qobject_cast<QBoxLayout*>(f.layout()))
        if (auto* left = qobject_cast<QBoxLayout*>(root->itemAt(0)->layout())) {
            // The row is added only if the form's outer layout starts with a nested box layout;
            // otherwise the combo box exists as a child of the form but is in no layout.
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(QStringLiteral("Afişează"), &f));
            row->addWidget(appeal, 1);
            left->insertLayout(0, row);
        }
    // activated fires on the user's choice, not when code sets the index, so presetting the filter
    // does not call chosen.
    QObject::connect(appeal, &QComboBox::activated, &f, [chosen](int i) { ui::guarded([&] { chosen(i); }); });
    return appeal;
}

forms::TabSpec positionTab(const QString& towardsLeft)
{
    forms::TabSpec t{.caption = QStringLiteral("Poziţie text")};
    const forms::SourceRef d = &model::Tdm::ds_diverse;
    // Three consecutive names from the first number: names(4) gives UpDown4, UpDown5 and UpDown6
    // for the back.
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
    // The provider may outlive the form, hence the QPointer: once it is null, the context comes
    // from the data row instead. A missing check box counts as unchecked.
    documents::baccalaureate::setBacPrintContextProvider([self] {
        if (!self) return documents::baccalaureate::bacPrintContextOfRow(*model::dm);
        auto* c = self->control<QCheckBox>(QStringLiteral("DBCheckBox2"));
        return documents::baccalaureate::BacPrintContext{c && c->isChecked()};
    });
    QObject::connect(&f, &QObject::destroyed, [] { documents::baccalaureate::setBacPrintContextProvider({}); });
}

}  // namespace vel::baccalaureate
