#pragma once

// How order stages, statuses, departments, service types and workflow types look: labels, colour
// tokens, icon names and sort order, as the server configures them.

#include "domain/recordkit.h"

namespace halvo {

struct UIConfigItemFields {
    QString key;
    std::optional<QString> label;
    QString icon;
    QString color;
    std::optional<qint64> sortOrder;
};

// One configured value: its upper-case key, label, kebab-case icon name and colour text.
class UIConfigItem final : public Record<UIConfigItem, UIConfigItemFields> {
public:
    using Record::Record;
};

struct EntityUIConfigBlockFields {
    QString entity;
    QString configEntity;
    qint64 version = 0;
    List<UIConfigItem> configs;
};

// The entries of one kind of value.
class EntityUIConfigBlock final : public Record<EntityUIConfigBlock, EntityUIConfigBlockFields> {
public:
    using Record::Record;
};

struct LabOrderUIConfigFields {
    EntityUIConfigBlock stage;
    EntityUIConfigBlock status;
    EntityUIConfigBlock department;
    EntityUIConfigBlock serviceType;
    EntityUIConfigBlock workflowType;
};

// The display configuration of lab orders.
class LabOrderUIConfig final : public Record<LabOrderUIConfig, LabOrderUIConfigFields> {
public:
    using Record::Record;
};

extern template class Record<UIConfigItem, UIConfigItem::Fields>;
extern template class Record<EntityUIConfigBlock, EntityUIConfigBlock::Fields>;
extern template class Record<LabOrderUIConfig, LabOrderUIConfig::Fields>;

} // namespace halvo
