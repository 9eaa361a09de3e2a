#include "template_memos.h"

#include <cmath>

namespace vel::printing {

void TemplateMemos::text(const QString& name, const QString& text)
{
    if (report::Item* m = memo(name)) m->text = text;
}

void TemplateMemos::font_size(const QString& name, double size)
{
    const double points = std::trunc(size);
    if (!(points > 0)) return;
    if (report::Item* m = memo(name)) m->font.size = points;
}

void TemplateMemos::bold_da(const QString& name)
{
    if (report::Item* m = memo(name)) m->setBold(true);
}

void TemplateMemos::bold_nu(const QString& name)
{
    if (report::Item* m = memo(name)) m->setBold(false);
}

void TemplateMemos::print_da(const QString& name)
{
    if (report::Item* m = memo(name)) m->enabled = true;
}

void TemplateMemos::print_nu(const QString& name)
{
    if (report::Item* m = memo(name)) m->enabled = false;
}

void TemplateMemos::visible_da(const QString& name)
{
    if (report::Item* m = memo(name)) m->visible = true;
}

void TemplateMemos::visible_nu(const QString& name)
{
    if (report::Item* m = memo(name)) m->visible = false;
}

report::Item* TemplateMemos::line(const QString& name)
{
    report::Item* it = layout_.item(name);
    return it && it->kind == report::ItemKind::Line ? it : nullptr;
}

}  // namespace vel::printing
