#pragma once
// Deterministic mutations of a valid file, for the fuzz tests that run with
// every build: the same seed gives the same sequence of damaged files on every
// machine (std::mt19937 is specified exactly; the distributions are not, so
// none is used).

#include <QByteArray>
#include <cstdint>
#include <random>

namespace vel::test {

class Mutator {
public:
    explicit Mutator(uint32_t seed) : rng_(seed) {}

    QByteArray mutate(const QByteArray& in)
    {
        QByteArray d = in;
        if (d.isEmpty()) return d;
        const int rounds = 1 + int(next(3));
        for (int r = 0; r < rounds && !d.isEmpty(); ++r) {
            switch (next(6)) {
            case 0:  // flip a few bits
                for (uint32_t i = 0, n = 1 + next(8); i < n; ++i) {
                    const int p = at(d);
                    const int bit = int(next(8));
                    d[p] = char(d[p] ^ (1 << bit));
                }
                break;
            case 1:  // a few random bytes
                for (uint32_t i = 0, n = 1 + next(4); i < n; ++i) {
                    const int p = at(d);
                    d[p] = char(next(256));
                }
                break;
            case 2:  // cut short
                d.truncate(qsizetype(next(uint32_t(d.size()))));
                break;
            case 3: {  // a value that lengths and counts are made of
                static const uint32_t values[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF};
                const uint32_t v = values[next(sizeof values / sizeof values[0])];
                const int width = next(2) ? 4 : 2;
                const int p = at(d);
                for (int i = 0; i < width && p + i < d.size(); ++i) d[p + i] = char((v >> (8 * i)) & 0xFF);
                break;
            }
            case 4: {  // a piece taken out
                const int p = at(d);
                d.remove(p, qsizetype(1 + next(64)));
                break;
            }
            default: {  // a piece doubled
                const int p = at(d);
                d.insert(p, d.mid(p, qsizetype(1 + next(64))));
                break;
            }
            }
        }
        return d;
    }

private:
    uint32_t next(uint32_t n) { return n ? uint32_t(rng_() % n) : 0; }
    int at(const QByteArray& d) { return int(next(uint32_t(d.size()))); }
    std::mt19937 rng_;
};

}  // namespace vel::test
