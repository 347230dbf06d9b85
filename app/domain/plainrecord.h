#pragma once

// The base of a plain record: an immutable value whose fields are set once at construction.
// Plain records have no value equality, hash or text form; their readers and writers are
// hand-written (plainjson.h).

#include "domain/kitvalues.h"

namespace halvo {

template <class F> class PlainRecord {
public:
    using Fields = F;
    PlainRecord() = default;
    explicit PlainRecord(F fields)
        : d(std::move(fields))
    {
    }
    const F &fields() const { return d; }
    const F *operator->() const { return &d; }
    const F &operator*() const { return d; }

protected:
    F d;
};

} // namespace halvo
