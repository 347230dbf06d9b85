#pragma once

// A label and a value, and the named lists of them that the backend sends for forms and filters.

#include "domain/recordkit.h"

namespace halvo {

struct OptionFields {
    QString label;
    QString value;
};

// A choice: the text the screens show and the code that goes back to the server.
class Option final : public Record<Option, OptionFields> {
public:
    using Record::Record;
};

struct EntityOptionFields {
    QString name;
    List<Option> options;
};

// A named list of options for one entity's form.
class EntityOption final : public Record<EntityOption, EntityOptionFields> {
public:
    using Record::Record;
};

struct OptionCollectionFields {
    QString name;
    List<Option> options;
};

// A named collection of options for filters and forms.
class OptionCollection final : public Record<OptionCollection, OptionCollectionFields> {
public:
    using Record::Record;
};

// Made in option.cpp; records in other files nest these without instantiating them again.
extern template class Record<Option, Option::Fields>;
extern template class Record<EntityOption, EntityOption::Fields>;
extern template class Record<OptionCollection, OptionCollection::Fields>;

// The options of the first list whose name equals `name` exactly; an empty list when none does.
template <class Named> List<Option> optionsNamed(const List<Named> &lists, const QString &name)
{
    for (const Named &list : lists)
        if (list->name == name)
            return list->options;
    return {};
}

} // namespace halvo
