/*
 * Looks up how an order's stage, status, department or service type is displayed, and keeps a
 * resolver in step with the loaded configuration. The getters share one path: find() picks the
 * entry from the block of that kind, then colorOf() or iconOf() turns it, or its absence, into
 * something drawable. The provider at the end builds a new resolver at each change of the
 * notifier, and currentUIConfigResolver() gives plain code access to the latest one.
 */
#include "shell/common/uiconfigresolver.h"

#include "backend/laborderuiconfigprovider.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/colorhelper.h"

namespace halvo {

std::optional<UIConfigItem> UIConfigResolver::find(
    const EntityUIConfigBlock &block, const std::optional<QString> &key)
{
    if (!key)
        return std::nullopt;
    // A key "done" finds an entry keyed "DONE", but an entry keyed "done" is never found, whatever
    // the case of the key asked for.
    const QString wanted = key->toUpper();
    // The first match wins when a block holds the same key twice.
    for (const UIConfigItem &item : block->configs)
        if (item->key == wanted)
            return item;
    return std::nullopt;
}

QColor UIConfigResolver::colorOf(const std::optional<UIConfigItem> &item, const ThemeData &theme)
{
    // The fallback is a colour name resolved through the same parser, so it follows the theme as
    // well.
    return ColorHelper::parseColor(item ? (*item)->color : QStringLiteral("TEXT_SECONDARY"), theme);
}

IconGlyph UIConfigResolver::iconOf(const std::optional<UIConfigItem> &item)
{
    return IconHelper::getLucideIcon(item ? std::optional<QString>((*item)->icon) : std::nullopt);
}

std::optional<UIConfigItem> UIConfigResolver::getStageConfig(const std::optional<QString> &key) const
{
    return find(m_config->stage, key);
}

QColor UIConfigResolver::getStageColor(const std::optional<QString> &key, const ThemeData &theme) const
{
    return colorOf(getStageConfig(key), theme);
}

IconGlyph UIConfigResolver::getStageIcon(const std::optional<QString> &key) const
{
    return iconOf(getStageConfig(key));
}

std::optional<UIConfigItem> UIConfigResolver::getStatusConfig(const std::optional<QString> &key) const
{
    return find(m_config->status, key);
}

QColor UIConfigResolver::getStatusColor(const std::optional<QString> &key, const ThemeData &theme) const
{
    return colorOf(getStatusConfig(key), theme);
}

std::optional<UIConfigItem> UIConfigResolver::getDepartmentConfig(const std::optional<QString> &key) const
{
    return find(m_config->department, key);
}

QColor UIConfigResolver::getDepartmentColor(const std::optional<QString> &key, const ThemeData &theme) const
{
    return colorOf(getDepartmentConfig(key), theme);
}

AppIconData UIConfigResolver::getDepartmentIcon(const std::optional<QString> &key) const
{
    const std::optional<UIConfigItem> item = getDepartmentConfig(key);
    // Departments bypass iconOf(), because their icon may come from the health table, which a
    // Lucide lookup does not cover.
    return IconHelper::getAppIconData(
        item ? std::optional<QString>((*item)->icon) : std::nullopt, QStringLiteral("Health"));
}

std::optional<UIConfigItem> UIConfigResolver::getServiceTypeConfig(const std::optional<QString> &key) const
{
    return find(m_config->serviceType, key);
}

QColor UIConfigResolver::getServiceTypeColor(const std::optional<QString> &key, const ThemeData &theme) const
{
    return colorOf(getServiceTypeConfig(key), theme);
}

IconGlyph UIConfigResolver::getServiceTypeIcon(const std::optional<QString> &key) const
{
    return iconOf(getServiceTypeConfig(key));
}

const Provider<UIConfigResolverHolder> uiConfigResolverProvider{
    QStringLiteral("uiConfigResolver"), [](ProviderContainer &container) {
        LabOrderUIConfigNotifier *notifier = container.read(labOrderUIConfigProvider);
        // Captures the notifier and not its value, so that each call reads the configuration of
        // that moment.
        const auto resolverOf = [notifier]() -> std::optional<UIConfigResolver> {
            if (!notifier->value())
                return std::nullopt;
            return UIConfigResolver(*notifier->value());
        };
        // Watching the configuration starts its first load.
        if (notifier->status() == AsyncState::Status::Idle)
            notifier->refresh();
        // Read after refresh() has been called, so a value that is there by now is already in the
        // first state; later ones arrive through the connection below.
        auto *holder = new UIConfigResolverHolder(resolverOf());
        // The holder is the context object, so the lambda is not called after the holder is
        // destroyed.
        QObject::connect(notifier, &AsyncState::changed, holder, [holder, resolverOf]() {
            holder->setState(resolverOf());
        });
        return holder;
    }};

const UIConfigResolver *currentUIConfigResolver()
{
    ProviderContainer *container = ProviderContainer::instance();
    if (!container)
        return nullptr;
    const std::optional<UIConfigResolver> &resolver = container->read(uiConfigResolverProvider)->state();
    // The pointer leads into an optional that the caller does not own. Use it at once and ask
    // again later, since a configuration change replaces the resolver.
    return resolver ? &*resolver : nullptr;
}

} // namespace halvo
