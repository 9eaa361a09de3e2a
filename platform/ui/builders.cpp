#include "builders.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "controls.h"
#include "dbcontrols.h"
#include "form.h"
#include "msgbox.h"
#include "platform/data/dataset.h"
#include "platform/data/errors.h"

namespace vel::ui {

QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

DBEdit* dbEdit(QWidget* parent, const char* name, data::DataSource* ds, const char* field)
{
    auto* e = new DBEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDataSource(ds);
    e->setDataField(QString::fromLatin1(field));
    return e;
}

PageControl* editorFrame(Form& form, const char* name, int width, int height, QVBoxLayout*& layout)
{
    form.setObjectName(QString::fromLatin1(name));
    form.setCloseAction(CloseAction::Free);
    form.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    form.setFixedSize(width, height);
    layout = new QVBoxLayout(&form);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* pages = new PageControl(&form);
    pages->setObjectName(QStringLiteral("PageControl1"));
    pages->setTabsAsButtons(true);
    layout->addWidget(pages, 1);
    return pages;
}

void finishEdit(data::DataSet& t)
{
    if (!t.active() || !t.editing()) return;
    try {
        t.checkBrowseMode();
    } catch (const data::Abort&) {
        t.cancel();
    } catch (const data::DataError& e) {
        MsgBox::warning(nullptr, {}, e.message());
        t.cancel();
    }
}

}  // namespace vel::ui
