#pragma once

#include <cstdint>

// What a profit book last counted for one stored hold bill, kept in the
// record so a price push finds it without a lookup. It belongs to the stored
// place, not to the value: a copy starts empty and an assignment leaves it as
// it was, so a record replaced by a new value keeps what was counted for it,
// and a new record counts nothing. `owner` names the book that counted it.
struct KeptShare
{
    KeptShare() = default;
    KeptShare(const KeptShare&) {}
    KeptShare& operator=(const KeptShare&) { return *this; }
    ~KeptShare() = default;

    const void* owner = nullptr;
    int accountKey = 0;
    double profit = 0.0;
    int64_t cents = 0; // of `profit`, when it is a finite number of cents
};
