/*
 * Parses KEY=VALUE text into a process-wide table that value() reads. load takes the text from the
 * file at the current path and hands it to loadFromString, which replaces the whole table at once.
 * A new path therefore counts only from the next load, and reset empties the table but keeps the
 * path.
 */
#include "backend/environment.h"

#include <QDebug>
#include <QFile>

#include <stdexcept>

namespace halvo {

namespace {

struct EnvState {
    QString path = QStringLiteral(":/assets/.env.develop");
    QHash<QString, QString> values;
    bool loaded = false;
};

EnvState &state()
{
    // Built at the first call, so use during static initialisation elsewhere does not depend on
    // the order of source files.
    static EnvState s;
    return s;
}

QString unquote(QString value)
{
    value = value.trimmed();
    // A single quote character must not count as both the opening and the closing one.
    if (value.size() >= 2) {
        const QChar first = value.front();
        // Returning here skips the comment search, so a quoted "a #b" keeps its hash.
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    // An unquoted value may carry a trailing comment.
    const qsizetype hash = value.indexOf(QLatin1String(" #"));
    // The space is part of the search: "abc #note" gives "abc", but "abc#note" stays whole.
    return hash >= 0 ? value.left(hash).trimmed() : value;
}

} // namespace

QString Environment::envFile()
{
    qDebug().noquote() << "ENV loaded: ";
    return QStringLiteral(".env.develop");
}

QString Environment::envPath()
{
    return state().path;
}

void Environment::setEnvPath(const QString &path)
{
    state().path = path;
}

QHash<QString, QString> Environment::parse(const QString &text)
{
    QHash<QString, QString> values;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(QLatin1String("export ")))
            line = line.mid(7).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        // A line without "=" or with nothing before it is skipped. Only the first "=" splits, so
        // "A=b=c" gives "b=c" for "A".
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (key.isEmpty())
            continue;
        // insert replaces an earlier value, so the last line wins when a key is repeated.
        values.insert(key, unquote(line.mid(eq + 1)));
    }
    return values;
}

void Environment::loadFromString(const QString &text)
{
    QHash<QString, QString> values = parse(text);
    // Thrown before the table is touched, so values from an earlier load stay in use.
    if (values.isEmpty())
        throw std::runtime_error("The environment file holds no values");
    state().values = std::move(values);
    state().loaded = true;
}

void Environment::load()
{
    const QString name = envFile();
    QFile file(envPath());
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("The environment file %1 cannot be read").arg(name).toStdString());
    loadFromString(QString::fromUtf8(file.readAll()));
}

bool Environment::isLoaded()
{
    return state().loaded;
}

std::optional<QString> Environment::value(const QString &key)
{
    const auto it = state().values.constFind(key);
    if (it == state().values.constEnd())
        return std::nullopt;
    return *it;
}

void Environment::reset()
{
    state().values.clear();
    state().loaded = false;
}

} // namespace halvo
