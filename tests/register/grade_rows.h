#pragma once
// The rows of the grades table on a prepared page: each grade cell beside its
// subject, of the fixed height the class asks for, or reaching down to the
// bottom of its row, however the subject's text grows it; and the head of a
// table's rows where they go on.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/report/prepare.h"

namespace vel::test {

// The first page that prints the item.
inline const report::PreparedPage& pageWith(const report::PreparedReport& r, const char* item)
{
    for (const report::PreparedPage& p : r.pages)
        if (p.find(QString::fromLatin1(item))) return p;
    static report::PreparedPage none;
    ADD_FAILURE() << "no page prints " << item;
    return none;
}

inline void expectGradeRows(const report::PreparedPage& p, int count, double wantRow)
{
    const QList<const report::PageItem*> rows = p.findAll("An1"), subjects = p.findAll("disc");
    ASSERT_EQ(rows.size(), count);
    ASSERT_EQ(subjects.size(), count);
    for (int i = 0; i < count; ++i) {
        if (wantRow > 0) {
            EXPECT_NEAR(rows[i]->rect.height(), wantRow, 1e-3);
            EXPECT_NEAR(subjects[i]->rect.height(), wantRow, 1e-3);
            if (i > 0) {
                EXPECT_NEAR(rows[i]->rect.top() - rows[i - 1]->rect.top(), wantRow, 1e-3);
            }
        } else {
            EXPECT_NEAR(rows[i]->rect.bottom(), subjects[i]->rect.bottom(), 1e-3);
        }
    }
}

// A table's head over its rows that go on: above the first row (`row`, an
// item of every row) of each further column and page, in that column,
// right on top of it; over the first rows and anywhere else, none (`head`
// names the head's leftmost cell).
inline void expectHeadOverRowsThatGoOn(const report::PreparedReport& r, const char* head, const char* row)
{
    int starts = 0, heads = 0;
    for (size_t i = 0; i < r.pages.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "page " << i + 1 << ", " << row);
        const report::PreparedPage& p = r.pages[i];
        // The first row of each column of rows on the page.
        std::map<long, const report::PageItem*> tops;
        for (const report::PageItem* it : p.findAll(QString::fromLatin1(row))) {
            const report::PageItem*& top = tops[std::lround(it->rect.left() * 10)];
            if (!top || it->rect.top() < top->rect.top()) top = it;
        }
        const QList<const report::PageItem*> onPage = p.findAll(QString::fromLatin1(head));
        heads += int(onPage.size());
        for (const auto& [left, first] : tops) {
            const report::PageItem* over = nullptr;
            for (const report::PageItem* h : onPage)
                if (std::abs(h->rect.left() - first->rect.left()) < 1e-3) over = h;
            if (starts++ == 0) {
                EXPECT_EQ(over, nullptr) << "a head of rows that go on over the first rows";
                continue;
            }
            ASSERT_NE(over, nullptr) << "rows going on at " << first->rect.left() << " mm without their head";
            EXPECT_NEAR(over->rect.bottom(), first->rect.top(), 1e-3);
        }
    }
    EXPECT_EQ(heads, std::max(0, starts - 1)) << "a head of rows that go on where no row goes on";
}

}  // namespace vel::test
