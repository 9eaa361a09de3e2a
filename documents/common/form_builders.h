#pragma once
// Short builders for the declarations of the entry forms: a field with its
// ">" button, of a kind other than an edit, and the button itself.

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

}  // namespace vel::forms
