/*
 * Keeps the application-wide container pointer and the holders a container owns: read() builds a
 * holder, adopt() files it under its name, and the destructor deletes it.
 */
#include "backend/providercontainer.h"

#include <QPointer>

namespace halvo {

namespace {
QPointer<ProviderContainer> &installed()
{
    // A QPointer turns null when the installed container is destroyed, so instance() then moves to
    // the fallback instead of returning a dangling pointer.
    static QPointer<ProviderContainer> container;
    return container;
}
} // namespace

ProviderContainer::ProviderContainer(QObject *parent)
    : QObject(parent)
{
}

ProviderContainer::~ProviderContainer()
{
    // Holders may read one another while they go; delete them one by one, newest last.
    const QList<QObject *> holders = holders_.values();
    holders_.clear();
    qDeleteAll(holders);
}

ProviderContainer *ProviderContainer::instance()
{
    if (!installed()) {
        static ProviderContainer *fallback = new ProviderContainer;
        if (!installed())
            installed() = fallback;
    }
    return installed();
}

void ProviderContainer::setInstance(ProviderContainer *container)
{
    installed() = container;
}

void ProviderContainer::adopt(const QString &name, QObject *holder)
{
    // A parent would delete the holder as well as the container's destructor, so it is detached
    // here.
    holder->setParent(nullptr);
    holder->setObjectName(name);
    holders_.insert(name, holder);
    emit holderAdded(name);
}

} // namespace halvo
