#pragma once
// Whether each font-size setting of a blank drives the items it names and
// no other: each setting alone, at a size every text of the fill holds (a
// wrapped text shrinks only where it does not fit), the others left at the
// design's size.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/report/layout.h"
#include "printing/fill.h"

namespace vel::test {

struct SizeSettingItems {
    QString setting;
    QStringList items;
};

// A test's table of cases (a setting, its items) as the check takes it; the
// prefix leads every setting's name ("bis:" for the document settings).
template <class Case, size_t N>
std::vector<SizeSettingItems> sizeTable(const Case (&cases)[N], const QString& prefix = {})
{
    std::vector<SizeSettingItems> out;
    for (const Case& c : cases) {
        QStringList items;
        for (const char* i : c.items) items << QString::fromLatin1(i);
        out.push_back({prefix + QString::fromLatin1(c.setting), items});
    }
    return out;
}

inline void expectEachSizeOnItsItems(const std::vector<SizeSettingItems>& table,
                                     const std::function<void(const QString&, int)>& set,
                                     const std::function<printing::FillResult()>& fill)
{
    constexpr int kSet = 4;  // below every design size, so never taken by chance
    for (const SizeSettingItems& c : table) {
        SCOPED_TRACE(c.setting.toStdString());
        set(c.setting, kSet);
        const printing::FillResult r = fill();
        for (const SizeSettingItems& other : table)
            for (const QString& item : other.items)
                EXPECT_EQ(r.layout->at(item).font.size == kSet, &other == &c) << item.toStdString();
        set(c.setting, 0);  // not above zero: the design's size
    }
}

}  // namespace vel::test
