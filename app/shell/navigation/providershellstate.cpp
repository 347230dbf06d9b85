/*
 * Keeps the navigation shell's state and refills its row models when an input changes. Access data
 * and the location go through rebuild(), which picks the global and entity items, then the active
 * route, then the rows. A theme change only redoes the rows, and a size change only the layout and
 * the page media. Descriptors load asynchronously, so a rebuild works with what is there now and
 * runs again when a watched holder signals. Navigation goes out through the navigator; the new
 * location comes back through setLocation().
 */
#include "shell/navigation/providershellstate.h"

#include "backend/accessproviders.h"
#include "backend/capabilities/capabilityservice.h"
#include "backend/navigator.h"
#include "backend/providercontainer.h"
#include "shell/common/variantlist.h"
#include "shell/icons/iconhelper.h"
#include "shell/navigation/providershelllayout.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

namespace halvo {

namespace {

// The descriptor an asynchronous holder has now; nothing while it loads or when it failed. A
// holder that nothing has read yet (or that was invalidated) starts loading.
std::optional<AccessDescriptor> currentDescriptor(AccessDescriptorHolder *holder)
{
    if (!holder)
        return std::nullopt;
    if (holder->status() == AsyncState::Status::Idle) {
        // The load starts from the event loop, so that reading a descriptor does not change its
        // holder in the middle of a rebuild. The holder is the call's context, so the call is
        // dropped if the holder is destroyed first. The status is tested again because several
        // reads may each have queued a call before the first one runs.
        QMetaObject::invokeMethod(
            holder,
            [holder] {
                if (holder->status() == AsyncState::Status::Idle)
                    holder->refresh();
            },
            Qt::QueuedConnection);
        return std::nullopt;
    }
    if (!holder->value())
        return std::nullopt;
    return *holder->value();
}

} // namespace

ProviderShellState::ProviderShellState(QObject *parent)
    : ProviderShellState(ProviderContainer::instance(), Router::instance(), parent)
{
}

ProviderShellState::ProviderShellState(ProviderContainer *container, Navigator *navigator, QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
    , m_container(container)
    , m_navigator(navigator)
    , m_pageMedia(new ResponsiveContext(this))
    , m_scope(new ShellNavigationScope(this))
    , m_globalEntries(new ValueRowsModel("entry", this))
    , m_entityEntries(new ValueRowsModel("entry", this))
    , m_barEntries(new ValueRowsModel("entry", this))
    , m_moreEntries(new ValueRowsModel("entry", this))
{
    setMedia(m_pageMedia);
    if (m_container) {
        watch(m_container->read(accessDescriptorProvider));
        m_watches.append(connect(m_container->read(capabilityAuthorizerProvider), &StateSignals::changed,
            this, &ProviderShellState::rebuild));
    }
    // The entries' tints follow the theme.
    connect(ThemeController::instance(), &ThemeController::changed, this, [this] {
        updateEntries();
        emit itemsChanged();
    });
    // Comes after the connections: this first pass may start the descriptor loading, and the
    // result arrives through the holder's signal.
    rebuild();
}

ProviderShellState::~ProviderShellState()
{
    // A signal from these holders must not reach rebuild() once the lists and the other members
    // are being destroyed, which happens before QObject drops its connections.
    for (const QMetaObject::Connection &c : std::as_const(m_watches))
        disconnect(c);
}

void ProviderShellState::watch(AsyncState *holder)
{
    m_watches.append(connect(holder, &AsyncState::changed, this, &ProviderShellState::rebuild));
}

void ProviderShellState::setLocation(const QString &location)
{
    if (location == m_location)
        return;
    m_location = location;
    emit locationChanged();
    rebuild();
}

void ProviderShellState::setWidth(double width)
{
    // qFuzzyCompare works relative to the size of its arguments and is of no use near 0, where the
    // width starts; adding 1 to both sides avoids that.
    if (qFuzzyCompare(width + 1, m_width + 1))
        return;
    m_width = width;
    // The first width decides whether the rail starts expanded; later widths keep the choice.
    if (!m_initialised && width > 0) {
        // A window opened at 1000 and narrowed to 700 therefore keeps its 240 rail and leaves 460
        // to the page.
        m_expanded = ProviderShellLayout::initiallyExpanded(width);
        m_initialised = true;
    }
    // The page media is brought up to date before the signal, so that whoever reacts to it finds
    // both sizes in agreement. It also depends on m_expanded, which has to be settled by now.
    updateMedia();
    emit layoutChanged();
}

void ProviderShellState::setHeight(double height)
{
    if (qFuzzyCompare(height + 1, m_height + 1))
        return;
    m_height = height;
    updateMedia();
    emit layoutChanged();
}

bool ProviderShellState::usesRail() const
{
    return ProviderShellLayout::usesRail(m_width);
}

double ProviderShellState::railWidth() const
{
    return ProviderShellLayout::railWidth(m_expanded);
}

double ProviderShellState::pageWidth() const
{
    return ProviderShellLayout::pageWidth(m_width, m_expanded);
}

void ProviderShellState::updateMedia()
{
    m_pageMedia->setScreenWidth(pageWidth());
    m_pageMedia->setScreenHeight(m_height);
}

void ProviderShellState::toggleExpanded()
{
    m_expanded = !m_expanded;
    updateMedia();
    emit layoutChanged();
}

void ProviderShellState::rebuild()
{
    std::optional<AccessDescriptor> descriptor;
    CapabilityAuthorizer authorizer;
    if (m_container) {
        descriptor = currentDescriptor(m_container->read(accessDescriptorProvider));
        authorizer = m_container->read(capabilityAuthorizerProvider)->state();
    }
    // While the descriptor is loading or has failed, these are the fixed destinations; a later
    // rebuild replaces them.
    m_global = ShellNavigation::globalItems(descriptor, authorizer);

    m_entity.clear();
    AsyncState *contextHolder = nullptr;
    const std::optional<EntityContext> context = ShellNavigation::entityContext(m_location);
    // Without the account's own descriptor there are no entity items at all.
    if (context && descriptor) {
        // The account's descriptor is asked first. Only when it has no items for this entity is
        // the entity's own descriptor read, which may start a load; until that is done the section
        // stays empty.
        m_entity = ShellNavigation::itemsOfEntity(*descriptor, context->entityId);
        if (m_entity.isEmpty() && m_container) {
            AccessDescriptorHolder *holder
                = m_container->read(accessContextProvider({context->entity, context->entityId}));
            contextHolder = holder;
            if (const std::optional<AccessDescriptor> own = currentDescriptor(holder))
                m_entity = ShellNavigation::itemsOfEntity(*own, context->entityId);
        }
    }
    // Only the entity holder in use is watched. Connecting again on each pass would make one
    // signal run rebuild() several times, so nothing is done while the holder is the same. Leaving
    // the entity, or finding its items in the account's descriptor, makes the holder null and ends
    // the watch.
    if (contextHolder != m_contextHolder) {
        if (m_contextHolder)
            disconnect(m_contextHolder, nullptr, this, nullptr);
        m_contextHolder = contextHolder;
        if (contextHolder)
            connect(contextHolder, &AsyncState::changed, this, &ProviderShellState::rebuild);
    }

    // The order counts: the route is chosen from both finished lists, the rows take their active
    // flag from the route, and the signal comes last.
    m_activeRoute = ShellNavigation::activeRoute(m_global, m_entity, m_location);
    updateEntries();
    emit itemsChanged();
}

QList<NavDestination> ProviderShellState::barItems() const
{
    return ProviderShellLayout::bottomBar(allItems(), m_activeRoute).entries;
}

QList<NavDestination> ProviderShellState::moreItems() const
{
    return ProviderShellLayout::bottomBar(allItems(), m_activeRoute).overflow;
}

void ProviderShellState::updateEntries()
{
    // The bar is cut from the global items followed by the entity's. Two global and four entity
    // items put both global ones and the first entity item in the bar, and the other three in the
    // sheet.
    const ProviderShellLayout::BottomBar bar = ProviderShellLayout::bottomBar(allItems(), m_activeRoute);
    updateEntries(m_globalEntries, m_global, NavPlacement::Rail);
    updateEntries(m_entityEntries, m_entity, NavPlacement::Rail);
    updateEntries(m_barEntries, bar.entries, NavPlacement::Bar);
    updateEntries(m_moreEntries, bar.overflow, NavPlacement::Rail);
}

void ProviderShellState::updateEntries(
    ValueRowsModel *model, const QList<NavDestination> &items, NavPlacement placement) const
{
    const SemanticColors &colors = ThemeController::instance()->colors();
    QVariantList entries;
    entries.reserve(items.size());
    for (const NavDestination &item : items)
        entries.append(QVariant::fromValue(NavEntry::of(item, isActive(item.route()), placement, colors)));
    // The destinations go along with the entries so that the model can tell a different list from
    // one where only the colours or the active row changed.
    model->update(entries, variantList(items));
}

NavEntry ProviderShellState::moreEntry() const
{
    return NavEntry::more(moreActive(), ThemeController::instance()->colors());
}

bool ProviderShellState::hasMore() const
{
    return !ProviderShellLayout::bottomBar(allItems(), m_activeRoute).overflow.isEmpty();
}

bool ProviderShellState::moreActive() const
{
    return ProviderShellLayout::bottomBar(allItems(), m_activeRoute).moreActive;
}

bool ProviderShellState::isActive(const QString &route) const
{
    // Without the first test, an item with an empty route would count as active whenever nothing
    // matches.
    return !m_activeRoute.isEmpty() && route == m_activeRoute;
}

QString ProviderShellState::toggleGlyph() const
{
    const char32_t code = m_expanded ? 0xE072 : 0xE073;
    return QString::fromUcs4(&code, 1);
}

QString ProviderShellState::toggleTooltip() const
{
    return m_expanded ? QStringLiteral("Collapse sidebar") : QStringLiteral("Expand sidebar");
}

AppIconData ProviderShellState::logoFallbackIcon() const
{
    return AppIconData(IconHelper::getLucideIcon(QStringLiteral("activity")));
}

void ProviderShellState::openLogo()
{
    // The fixed fallback holds at least the dashboard, so an empty global list means that a
    // descriptor is present and has only entity items.
    if (!m_global.isEmpty() || !m_container) {
        open(QStringLiteral("/dashboard"));
        return;
    }
    open(firstEntryRoute(currentDescriptor(m_container->read(accessDescriptorProvider))));
}

bool ProviderShellState::open(const QString &route)
{
    // The test uses the location and not the active route: at "/labs/7" the entry for "/labs" may
    // be active, yet opening it still leads back to the list.
    if (!m_navigator || route.isEmpty() || route == m_location)
        return false;
    m_navigator->go(route);
    return true;
}

} // namespace halvo
