#pragma once

#include "backend/capabilities/capabilityauthorizer.h"
#include "domain/accessdescriptor.h"
#include "shell/common/valuerowsmodel.h"
#include "shell/common/viewstate.h"
#include "shell/navigation/navdestination.h"
#include "shell/navigation/naventry.h"
#include "shell/routing/responsivecontext.h"
#include "shell/routing/shellnavigationscope.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class AsyncState;
class Navigator;
class ProviderContainer;

// The navigation shell: its items (the server's, or the fixed ones filtered by capability),
// the entity section, the active route, rail or bottom bar by window width, and the media
// size of the page area that it hands its pages (its own media).
class ProviderShellState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString location READ location WRITE setLocation NOTIFY locationChanged FINAL)
    // The shell's own size, which fills the window: the rail and the page area follow it.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged FINAL)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool usesRail READ usesRail NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool expanded READ expanded NOTIFY layoutChanged FINAL)
    Q_PROPERTY(double railWidth READ railWidth NOTIFY layoutChanged FINAL)
    Q_PROPERTY(double pageWidth READ pageWidth NOTIFY layoutChanged FINAL)
    Q_PROPERTY(halvo::ShellNavigationScope *scope READ scope CONSTANT FINAL)
    // The entries as the views draw them (NavEntry values, role "entry"): the rail's global and
    // entity sections, the bar's entries before "More", the "More" sheet's rows, and "More"
    // itself. A list is made anew only when its destinations change; a new active route or theme
    // updates its rows in place, so that the views keep their entries and the focus on them.
    Q_PROPERTY(halvo::ValueRowsModel *globalEntries READ globalEntries CONSTANT FINAL)
    Q_PROPERTY(halvo::ValueRowsModel *entityEntries READ entityEntries CONSTANT FINAL)
    Q_PROPERTY(halvo::ValueRowsModel *barEntries READ barEntries CONSTANT FINAL)
    Q_PROPERTY(halvo::ValueRowsModel *moreEntries READ moreEntries CONSTANT FINAL)
    Q_PROPERTY(halvo::NavEntry moreEntry READ moreEntry NOTIFY itemsChanged FINAL)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY itemsChanged FINAL)
    Q_PROPERTY(bool moreActive READ moreActive NOTIFY itemsChanged FINAL)
    Q_PROPERTY(QString activeRoute READ activeRoute NOTIFY itemsChanged FINAL)
    Q_PROPERTY(QString toggleGlyph READ toggleGlyph NOTIFY layoutChanged FINAL)
    Q_PROPERTY(QString toggleTooltip READ toggleTooltip NOTIFY layoutChanged FINAL)
    Q_PROPERTY(halvo::AppIconData logoFallbackIcon READ logoFallbackIcon CONSTANT FINAL)

public:
    // Watches the providers of the application's container.
    explicit ProviderShellState(QObject *parent = nullptr);
    ProviderShellState(ProviderContainer *container, Navigator *navigator, QObject *parent = nullptr);
    ~ProviderShellState() override;

    QString location() const { return m_location; }
    void setLocation(const QString &location);
    double width() const { return m_width; }
    void setWidth(double width);
    double height() const { return m_height; }
    void setHeight(double height);

    bool usesRail() const;
    bool expanded() const { return m_expanded; }
    double railWidth() const;
    double pageWidth() const;
    ShellNavigationScope *scope() const { return m_scope; }

    const QList<NavDestination> &globalItems() const { return m_global; }
    const QList<NavDestination> &entityItems() const { return m_entity; }
    QList<NavDestination> allItems() const { return m_global + m_entity; }
    QList<NavDestination> barItems() const;
    QList<NavDestination> moreItems() const;
    ValueRowsModel *globalEntries() const { return m_globalEntries; }
    ValueRowsModel *entityEntries() const { return m_entityEntries; }
    ValueRowsModel *barEntries() const { return m_barEntries; }
    ValueRowsModel *moreEntries() const { return m_moreEntries; }
    NavEntry moreEntry() const;
    bool hasMore() const;
    bool moreActive() const;
    QString activeRoute() const { return m_activeRoute; }
    Q_INVOKABLE bool isActive(const QString &route) const;

    QString toggleGlyph() const;
    QString toggleTooltip() const;
    AppIconData logoFallbackIcon() const;

    Q_INVOKABLE void toggleExpanded();
    // Goes to the route unless it is the shell's location (whole text, query included); true
    // when it navigated.
    Q_INVOKABLE bool open(const QString &route);
    // The dashboard; an account whose navigation holds only one entity's pages (a lab's staff) has
    // none to open, and goes to its landing page instead.
    Q_INVOKABLE void openLogo();

signals:
    void locationChanged();
    void layoutChanged();
    void itemsChanged();

private:
    void watch(AsyncState *holder);
    void rebuild();
    void updateMedia();
    // The entries' rows for the destinations, the active route and the theme in force.
    void updateEntries();
    void updateEntries(
        ValueRowsModel *model, const QList<NavDestination> &items, NavPlacement placement) const;

    QPointer<ProviderContainer> m_container;
    Navigator *m_navigator = nullptr;
    ResponsiveContext *m_pageMedia;
    ShellNavigationScope *m_scope;
    ValueRowsModel *m_globalEntries;
    ValueRowsModel *m_entityEntries;
    ValueRowsModel *m_barEntries;
    ValueRowsModel *m_moreEntries;
    QList<QMetaObject::Connection> m_watches;
    QPointer<AsyncState> m_contextHolder;

    QString m_location;
    double m_width = 0;
    double m_height = 0;
    bool m_expanded = false;
    bool m_initialised = false;

    QList<NavDestination> m_global;
    QList<NavDestination> m_entity;
    QString m_activeRoute;
};

} // namespace halvo
