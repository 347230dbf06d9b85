#pragma once

// The value rules of the plain records: how a value that is not null is read by its type and rule
// (strict or lenient), and how it is written. Include only in a .cpp.

#include "domain/plainrecord.h"
#include "domain/recordimpl.h"

namespace halvo::plain {

// byType: whole numbers strict, decimals lenient, date-times strict.
enum class Rule : signed char { byType, strict, lenient };

template <class T> struct IsList : std::false_type {
};
template <class T> struct IsList<List<T>> : std::true_type {
};

template <class T> struct Unwrap {
    using type = T;
};
template <class T> struct Unwrap<std::optional<T>> {
    using type = T;
};

template <class T>
concept PlainType = requires
{
    typename T::Fields;
}
&&std::is_base_of_v<PlainRecord<T, typename T::Fields>, T>;

// A value that is not null; no value only for a lenient date-time that does not parse.
template <class T> std::optional<T> readValue(const Json &v, const kit::Where &w, Rule rule);

template <class E> E readElement(const Json &e, const kit::Where &at)
{
    if constexpr (PlainType<E>) {
        if (!e.is_object() && !(e.is_null() && E::readsNullAsEmpty))
            kit::throwType(at, "a JSON object", e);
        return E::fromJson(e);
    } else {
        return *readValue<E>(e, at, Rule::byType);
    }
}

template <class T> std::optional<T> readValue(const Json &v, const kit::Where &w, Rule rule)
{
    if constexpr (std::is_same_v<T, qint64>) {
        if (rule != Rule::lenient && !v.is_number_integer())
            kit::throwType(w, "an integer", v);
    } else if constexpr (std::is_same_v<T, double>) {
        if (rule == Rule::strict && !v.is_number_float())
            kit::throwType(w, "a decimal number", v);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        if (rule == Rule::lenient) {
            if (!v.is_string())
                kit::throwType(w, "a string", v);
            return DateTime::parse(std::string_view(v.get_ref<const std::string &>()));
        }
    }
    if constexpr (PlainType<T>) {
        if (!v.is_object())
            kit::throwType(w, "a JSON object", v);
        return T::fromJson(v);
    } else if constexpr (IsList<T>::value) {
        using E = typename T::value_type;
        if (!v.is_array())
            kit::throwType(w, "a JSON array", v);
        std::vector<E> items;
        items.reserve(v.size());
        qsizetype i = 0;
        for (const Json &e : v)
            items.push_back(readElement<E>(e, kit::Where{w.key, i++}));
        return T(std::move(items));
    } else {
        return kit::Codec<T>::read(v, w);
    }
}

template <class T> Json writeValue(const T &v)
{
    if constexpr (PlainType<T>) {
        return v.toJson();
    } else if constexpr (IsList<T>::value) {
        Json out = Json::array();
        for (const auto &e : v)
            out.push_back(writeValue(e));
        return out;
    } else {
        return kit::Codec<T>::write(v);
    }
}

} // namespace halvo::plain
