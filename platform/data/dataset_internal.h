#pragma once
// What the sources of the cursor classes share and no user of dataset.h
// needs: the read transaction held across one burst of reads, and the blank
// test of filter texts.

#include <QString>
#include <algorithm>

#include "database.h"

namespace vel::data {

// One read transaction across a burst of reads, when none is held yet; the
// burst that took it ends it.
class ReadBurst {
public:
    ReadBurst(Database* db, const void* owner) : db_(db), owner_(owner)
    {
        if (db_ && db_->isOpen() && !db_->holdingRead()) {
            db_->holdRead(owner_);
            mine_ = db_->holdingRead();
        }
    }
    ~ReadBurst()
    {
        if (!mine_) return;
        try {
            db_->releaseRead(owner_);
        } catch (...) {
        }
    }

private:
    Database* db_;
    const void* owner_;
    bool mine_ = false;
};

// Whether a text is empty or only blanks, without making a trimmed copy
// (asked at every row of a walk).
inline bool isBlank(const QString& s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isSpace(); });
}

}  // namespace vel::data
