#pragma once
// The rows of the grades table on a prepared page: each grade cell beside its
// subject, of the fixed height the class asks for, or reaching down to the
// bottom of its row, however the subject's text grows it.

#include <gtest/gtest.h>

#include "platform/report/prepare.h"

namespace vel::test {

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

}  // namespace vel::test
