/*
 * Wraps a constant vector in a shared pointer, so copying a list or map copies one pointer and the
 * contents stay fixed after construction. Both classes read through a private accessor that
 * supplies a static empty vector when no storage is set, so a default-constructed object behaves
 * like an empty one. Map keeps its pairs in a vector and searches it from the front, which
 * preserves insertion order but makes look-ups linear.
 */
#pragma once

// The record kit's read-only collections, shared between copies: List<T> and Map<K, V>.

#include <QtGlobal>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace halvo {

// A read-only list shared between copies. Copying shares the storage; nothing can change it.
template <class T> class List {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;

    // Allocates nothing: the pointer stays null and the accessor below stands in an empty vector.
    List() = default;
    List(std::initializer_list<T> items)
        : d_(std::make_shared<const std::vector<T>>(items))
    {
    }
    explicit List(std::vector<T> items)
        : d_(std::make_shared<const std::vector<T>>(std::move(items)))
    {
    }

    const_iterator begin() const { return items().begin(); }
    const_iterator end() const { return items().end(); }
    qsizetype size() const { return qsizetype(items().size()); }
    bool isEmpty() const { return items().empty(); }
    bool empty() const { return items().empty(); }
    // Unchecked: i must lie in 0 to size() - 1. at() throws std::out_of_range instead.
    const T &operator[](qsizetype i) const { return items()[std::size_t(i)]; }
    const T &at(qsizetype i) const { return items().at(std::size_t(i)); }
    // front() and back() need a list that is not empty.
    const T &front() const { return items().front(); }
    const T &back() const { return items().back(); }
    const std::vector<T> &toStdVector() const { return items(); }
    // True when both hand out the same storage.
    bool sharesWith(const List &other) const { return d_ == other.d_; }

    // The pointer test is a shortcut. A default-constructed list and one built from an empty
    // vector differ in pointer but are still equal by content.
    bool operator==(const List &other) const { return d_ == other.d_ || items() == other.items(); }

private:
    const std::vector<T> &items() const
    {
        // Static, so begin() and end() of an empty list come from the same vector and references
        // to it stay valid.
        static const std::vector<T> none;
        return d_ ? *d_ : none;
    }
    std::shared_ptr<const std::vector<T>> d_;
};

// A read-only, insertion-ordered map shared between copies; K is QString or an enumeration.
// Equality ignores the order of the keys.
template <class K, class V> class Map {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;
    using iterator = const_iterator;

    Map() = default;
    // Entries are taken as they stand, without the duplicate check of the next constructor, so the
    // caller must give each key once.
    Map(std::initializer_list<Entry> entries)
        : d_(std::make_shared<const std::vector<Entry>>(entries))
    {
    }
    // Later entries under a key already present are dropped.
    explicit Map(std::vector<Entry> entries)
    {
        std::vector<Entry> unique;
        unique.reserve(entries.size());
        // For the pairs (a, 1), (b, 2), (a, 3) the result is (a, 1), (b, 2). Each entry is
        // compared with all those kept so far, so the cost grows with the square of the size.
        for (auto &e : entries) {
            bool seen = false;
            for (const auto &u : unique)
                seen = seen || u.first == e.first;
            if (!seen)
                unique.push_back(std::move(e));
        }
        d_ = std::make_shared<const std::vector<Entry>>(std::move(unique));
    }

    const_iterator begin() const { return entries().begin(); }
    const_iterator end() const { return entries().end(); }
    qsizetype size() const { return qsizetype(entries().size()); }
    bool isEmpty() const { return entries().empty(); }
    // The pointer leads into the shared storage and is valid only while some copy of this map
    // keeps that storage alive.
    const V *find(const K &key) const
    {
        for (const auto &e : entries())
            if (e.first == key)
                return &e.second;
        return nullptr;
    }
    bool contains(const K &key) const { return find(key) != nullptr; }
    // Returns a copy. A result equal to the fallback doesn't prove the key is absent; contains()
    // does.
    V value(const K &key, V fallback = V()) const
    {
        const V *v = find(key);
        return v ? *v : fallback;
    }
    bool sharesWith(const Map &other) const { return d_ == other.d_; }

    bool operator==(const Map &other) const
    {
        if (d_ == other.d_)
            return true;
        if (size() != other.size())
            return false;
        for (const auto &e : entries()) {
            const V *v = other.find(e.first);
            if (!v || !(*v == e.second))
                return false;
        }
        return true;
    }

private:
    const std::vector<Entry> &entries() const
    {
        static const std::vector<Entry> none;
        return d_ ? *d_ : none;
    }
    std::shared_ptr<const std::vector<Entry>> d_;
};

} // namespace halvo
