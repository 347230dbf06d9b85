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
};

} // namespace halvo
