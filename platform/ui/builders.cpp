#include "builders.h"

#include <QPushButton>

#include "dbcontrols.h"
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
