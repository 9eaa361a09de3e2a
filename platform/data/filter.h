#pragma once
// Filter texts such as  Sort3='a1' and ("cod clasa" > 2 or not nume = 'O''Brien')
// parsed once into a tree; tables turn it into SQL with bound values, queries
// evaluate it on their rows. Nothing of the text is pasted into SQL.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

#include "tabledef.h"

namespace vel::data {

struct FilterNode;

class Filter {
public:
    // Field lookup: the definition of a field by name (case-insensitive), or
    // nullptr when the data set has no such field.
    using FieldLookup = std::function<const FieldDef*(const QString&)>;

    // Throws DataError naming the filter when it cannot be parsed.
    static Filter parse(const QString& text, const FieldLookup& lookup);

    Filter();
    ~Filter();
    Filter(Filter&&) noexcept;
    Filter& operator=(Filter&&) noexcept;

    bool isEmpty() const { return !root_; }
    // SQL condition; every literal becomes a "?" appended to args.
    QString toSql(QVariantList& args) const;
    // Evaluates on a row given by a value lookup of stored values.
    bool matches(const std::function<QVariant(const FieldDef&)>& value) const;

private:
    std::unique_ptr<FilterNode> root_;
};

}  // namespace vel::data
