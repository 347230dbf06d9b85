#pragma once

// Configuration values of a lab and of a provider's entities.

#include "domain/recordkit.h"

namespace halvo {

struct ConfigResponseFields {
    QString configKey;
    QString configValue;
};

// One named configuration value of a lab.
class ConfigResponse final : public Record<ConfigResponse, ConfigResponseFields> {
public:
    using Record::Record;
    const QString &configKey() const { return d.configKey; }
    const QString &configValue() const { return d.configValue; }
    // Whether the value reads as the word true in any letter case.
    bool isEnabled() const { return d.configValue.toLower() == QLatin1String("true"); }
};

struct ProviderConfigFields {
    QString id;
    QString providerId;
    std::optional<QString> scope;
    std::optional<QString> entityId;
    std::optional<QString> groupLabel;
    std::optional<QString> groupKey;
    QString configKey;
    QString configLabel;
    std::optional<QString> configDescription;
    QString configValue;
    QString valueType; // "NUMERIC", "AMOUNT", "FLOAT", "BOOLEAN", ...
};

// One setting of a provider or of one of its entities.
class ProviderConfig final : public Record<ProviderConfig, ProviderConfigFields> {
public:
    using Record::Record;
    const QString &id() const { return d.id; }
    const QString &providerId() const { return d.providerId; }
    const std::optional<QString> &scope() const { return d.scope; }
    const std::optional<QString> &entityId() const { return d.entityId; }
    const std::optional<QString> &groupLabel() const { return d.groupLabel; }
    const std::optional<QString> &groupKey() const { return d.groupKey; }
    const QString &configKey() const { return d.configKey; }
    const QString &configLabel() const { return d.configLabel; }
    const std::optional<QString> &configDescription() const { return d.configDescription; }
    const QString &configValue() const { return d.configValue; }
    const QString &valueType() const { return d.valueType; }
};

} // namespace halvo
