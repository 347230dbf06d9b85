#pragma once

// The base of a plain record: an immutable value whose reader and writer follow their own rule per
// key, written once as a table in the record's .cpp (plaintable.h). Plain records have no value
// equality, hash or text form.
//
//   struct TileFields { QString id; qint64 count = 0; std::optional<QString> link; };
//   class Tile final : public PlainRecord<Tile, TileFields> {
//   public:
//       using PlainRecord::PlainRecord;
//       static Tile fromJson(const Json &json);            // made by HALVO_PLAIN_RECORD
//       Json toJson() const;
//   };
//
//   // tile.cpp
//   #include "domain/plaintable.h"
//   HALVO_PLAIN_RECORD(Tile, field("id", &F::id), field("count", &F::count).orDefault(),
//       field("link", &F::link))
//
// A record whose reader takes JSON null as a record with every field absent says so in its class:
// `static constexpr bool readsNullAsEmpty = true;`. The rules per field are in plaintable.h.

#include "domain/kitvalues.h"

namespace halvo {

template <class R, class F> class PlainRecord {
public:
    using Fields = F;
    // JSON null fails like any other value that is not an object.
    static constexpr bool readsNullAsEmpty = false;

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
