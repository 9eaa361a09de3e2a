// The study period of a chapter row: the years that end with the school year
// read, from its four-digit first year.

#include <gtest/gtest.h>

#include "platform/data/errors.h"
#include "portfolio/preluare.h"
#include "testutil.h"

namespace vel::test {

TEST(PortfolioPeriod, EndsWithTheYearReadAndCountsBackFromItsFirstYear)
{
    const struct {
        const char* year;
        int count;
        const char* period;
    } cases[] = {
        {"2021-22", 1, "2021-2022"}, {"2019-20", 4, "2016-2020"}, {"2008-09", 2, "2007-2009"},
        {"2003-04", 4, "2000-2004"}, {"2014-15", 3, "2012-2015"},
        // A long duration in an early year reaches into the previous century.
        {"2003-04", 6, "1998-2004"}, {"2003-04", 15, "1989-2004"},
        // The turn of a century in the year's own name.
        {"1999-00", 2, "1998-2000"},
        // No period for a count below 1.
        {"2009-10", 0, ""}, {"2009-10", -2, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(port::PerioadaStudii(c.year, c.count), c.period) << c.year << " " << c.count;
}

TEST(PortfolioPeriod, ANameThatIsNotASchoolYearIsRefused)
{
    for (const char* name : {"2000", "2019-21", "20a9-10", "2019-2020", "", " 2019-20", "2019/20"})
        EXPECT_THROW(port::PerioadaStudii(name, 1), data::DataError) << name;
}

}  // namespace vel::test
