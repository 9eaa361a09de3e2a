#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/data/errors.h"
#include "platform/data/lazy_library.h"

namespace vel::test {

// A library opened at its first use: a function of it works as the linked
// one; a missing library or function is a DataError that names the library,
// never a crash at the first call.
TEST(LazyLibrary, FunctionsResolveAndWhatIsMissingIsAnErrorNamingTheLibrary)
{
    using Version = const char* (*)();
    const auto version = reinterpret_cast<Version>(data::lazySymbol("libsqlite3.so.0", "sqlite3_libversion", "SQLite"));
    ASSERT_NE(version, nullptr);
    EXPECT_STREQ(version(), sqlite3_libversion());

    const struct {
        const char* soname;
        const char* symbol;
    } missing[] = {{"libvelmora-none.so.1", "f"}, {"libsqlite3.so.0", "sqlite3_no_such_function"}};
    for (const auto& m : missing) {
        try {
            data::lazySymbol(m.soname, m.symbol, "Proba");
            ADD_FAILURE() << m.soname << " " << m.symbol;
        } catch (const data::DataError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Biblioteca Proba (%1)").arg(QString::fromLatin1(m.soname))))
                << e.message().toStdString();
        }
    }
}

}  // namespace vel::test
