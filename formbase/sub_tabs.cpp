#include "formbase/sub_tabs.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "formbase/entry_form.h"
#include "platform/ui/controls.h"

namespace vel::forms {

ui::PageControl* nestSubTabs(EntryForm& form, const QString& tab, const QString& name, const QList<SubTab>& subTabs)
{
    ui::PageControl* pages = form.pages();
    QWidget* page = pages ? pages->page(tab) : nullptr;
    auto* box = page ? qobject_cast<QBoxLayout*>(page->layout()) : nullptr;
    if (!box) return nullptr;
    auto* inner = new ui::PageControl(page);
    inner->setObjectName(name);
    for (const SubTab& s : subTabs) {
        auto* sub = new QWidget;
        auto* v = new QVBoxLayout(sub);
        // Inside a tab already: the sub-tab's frame is margin enough.
        v->setContentsMargins(2, 2, 2, 2);
        for (const QString& g : s.groups)
            if (auto* group = page->findChild<QGroupBox*>(g, Qt::FindDirectChildrenOnly)) {
                box->removeWidget(group);
                if (g == s.caption) group->setTitle(QString());
                v->addWidget(group);
            }
        v->addStretch(1);
        inner->addScrollingPage(sub, s.caption);
    }
    box->insertWidget(0, inner, 1);
    // The stretch that ends a tab keeps its controls at the top; beside the
    // sub-tabs it would take half the tab's height from them.
    for (int i = 1; i < box->count(); ++i)
        if (box->itemAt(i)->spacerItem()) box->setStretch(i, 0);
    return inner;
}

}  // namespace vel::forms
