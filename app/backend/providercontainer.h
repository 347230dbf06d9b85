#pragma once

// The provider container: named, application-wide holders of shared state (the signed-in user,
// capabilities, access descriptor, display configuration, ...). A holder is a QObject built on
// its first read and kept as long as the container; C++ reads it through its typed provider,
// QML finds it by name and watches its signals.
//
//   inline const Provider<StateHolder<int>> counterProvider{
//       "counter", [](ProviderContainer &) { return new StateHolder<int>(0); }};
//   ProviderContainer::instance()->read(counterProvider)->setState(1);
//
// Families give one holder per key: `family(key)` is the provider of that key, named
// "<family>(<key text>)"; equal keys share one holder.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace halvo {

class ProviderContainer;

template <class H> struct Provider {
    QString name;
    std::function<H *(ProviderContainer &)> build;
};

template <class H, class Key> struct ProviderFamily {
    QString name;
    std::function<QString(const Key &)> keyText;
    std::function<H *(ProviderContainer &, const Key &)> build;

    Provider<H> operator()(const Key &key) const
    {
        auto make = build;
        return {name + QLatin1Char('(') + keyText(key) + QLatin1Char(')'),
            [make, key](ProviderContainer &container) {
                return make(container, key);
            }};
    }
};

class ProviderContainer : public QObject {
    Q_OBJECT

public:
    explicit ProviderContainer(QObject *parent = nullptr);
    ~ProviderContainer() override;

    // The application's container: the one installed, else one made on first use that lives
    // until the process ends.
    static ProviderContainer *instance();
    // Installs a container as the application's (tests use a fresh one); null uninstalls it.
    static void setInstance(ProviderContainer *container);

    // The provider's holder, built on the first read and owned by the container.
    template <class H> H *read(const Provider<H> &provider)
    {
        if (QObject *existing = holders_.value(provider.name))
            return static_cast<H *>(existing);
        H *built = provider.build(*this);
        adopt(provider.name, built);
        return built;
    }

    // The holder under a name, or null when it was not read yet.
    Q_INVOKABLE QObject *holder(const QString &name) const { return holders_.value(name); }
    bool contains(const QString &name) const { return holders_.contains(name); }
    QStringList names() const { return holders_.keys(); }

signals:
    void holderAdded(const QString &name);

private:
    void adopt(const QString &name, QObject *holder);

    QHash<QString, QObject *> holders_;
};

} // namespace halvo
