#pragma once

#include "backend/providercontainer.h"
#include "backend/providerholders.h"
#include "domain/laborderuiconfig.h"
#include "shell/icons/appicon.h"
#include "shell/theme/themedata.h"

#include <QColor>

#include <optional>

namespace halvo {

// Colours and icons of order stages, statuses, departments and service types from the
// server's display configuration. The looked-up key is upper-cased, the entries' keys are
// not; an unknown key gets the theme's secondary text colour and the default icon. Department
// icons are health icon names ("pathology"): the health table first, then the Lucide table.
class UIConfigResolver {
public:
    explicit UIConfigResolver(LabOrderUIConfig config)
        : m_config(std::move(config))
    {
    }

    const LabOrderUIConfig &config() const { return m_config; }

    std::optional<UIConfigItem> getStageConfig(const std::optional<QString> &key) const;
    QColor getStageColor(const std::optional<QString> &key, const ThemeData &theme) const;
    IconGlyph getStageIcon(const std::optional<QString> &key) const;

    std::optional<UIConfigItem> getStatusConfig(const std::optional<QString> &key) const;
    QColor getStatusColor(const std::optional<QString> &key, const ThemeData &theme) const;

    std::optional<UIConfigItem> getDepartmentConfig(const std::optional<QString> &key) const;
    QColor getDepartmentColor(const std::optional<QString> &key, const ThemeData &theme) const;
    AppIconData getDepartmentIcon(const std::optional<QString> &key) const;

    std::optional<UIConfigItem> getServiceTypeConfig(const std::optional<QString> &key) const;
    QColor getServiceTypeColor(const std::optional<QString> &key, const ThemeData &theme) const;
    IconGlyph getServiceTypeIcon(const std::optional<QString> &key) const;

private:
    static std::optional<UIConfigItem> find(
        const EntityUIConfigBlock &block, const std::optional<QString> &key);
    static QColor colorOf(const std::optional<UIConfigItem> &item, const ThemeData &theme);
    static IconGlyph iconOf(const std::optional<UIConfigItem> &item);

    LabOrderUIConfig m_config;
};

// A resolver over the configuration while labOrderUIConfigProvider holds one; null otherwise.
using UIConfigResolverHolder = StateHolder<std::optional<UIConfigResolver>>;
extern const Provider<UIConfigResolverHolder> uiConfigResolverProvider;
// The resolver the shell holds now: null before the configuration has loaded or with no container.
const UIConfigResolver *currentUIConfigResolver();

} // namespace halvo
