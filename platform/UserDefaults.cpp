/*
 * A key-value store of JSON values kept in one file. values() reads the file lazily on first use
 * and caches the object. The typed getters convert whatever JSON is stored. Setters change the
 * cached object and rewrite the whole file. A failed write sets m_unsaved, so a later change or
 * synchronize writes the whole object again.
 */
#include "platform/UserDefaults.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStandardPaths>

namespace ui {

UserDefaults& UserDefaults::standard() {
    // Created on first call, at the default path.
    static UserDefaults store(defaultFilePath());
    return store;
}

void UserDefaults::setStandardFilePath(const QString& path) {
    UserDefaults& store = standard();
    store.m_path = path;
    // Changes not yet written for the old file are discarded, not saved to the new one.
    store.m_values = {};
    store.m_loaded = false;
    store.m_unsaved = false;
}

QString UserDefaults::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/UserDefaults.json");
}

const QJsonObject& UserDefaults::values() const {
    if (m_loaded) return m_values;
    // Marked loaded before reading, so a missing or damaged file is read only once per path.
    m_loaded = true;
    m_values = {};
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) return m_values;  // no file yet: an empty store
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // A damaged store must not keep the app from starting; it starts empty instead.
        log(QStringLiteral("UserDefaults: ignoring the unreadable store %1").arg(m_path));
        return m_values;
    }
    m_values = document.object();
    return m_values;
}

QJsonValue UserDefaults::objectForKey(const QString& key) const { return values().value(key); }

QString UserDefaults::stringForKey(const QString& key) const {
    const QJsonValue value = objectForKey(key);
    return value.isString() ? value.toString() : QString();
}

bool UserDefaults::boolForKey(const QString& key) const {
    const QJsonValue value = objectForKey(key);
    if (value.isBool()) return value.toBool();
    // Any nonzero number counts, e.g. 0.5 gives true.
    if (value.isDouble()) return value.toDouble() != 0;
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0) return true;
        // "2" gives true; "no", "false" and "abc" parse as 0 and give false.
        return text.toLongLong() != 0;
    }
    return false;
}

qint64 UserDefaults::integerForKey(const QString& key) const {
    const QJsonValue value = objectForKey(key);
    // Cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (value.isDouble()) return qint64(value.toDouble());
    if (value.isBool()) return value.toBool() ? 1 : 0;
    // A text that is not wholly a number, such as "12abc", parses as 0.
    if (value.isString()) return value.toString().trimmed().toLongLong();
    return 0;
}

void UserDefaults::setObject(const QJsonValue& value, const QString& key) {
    if (value.isNull() || value.isUndefined()) {
        removeObjectForKey(key);
        return;
    }
    // An unchanged value still writes while an earlier write is pending, which retries that write.
    if (values().value(key) == value && !m_unsaved) return;  // spares the disk a rewrite
    m_values.insert(key, value);
    writeThrough();
}

void UserDefaults::removeObjectForKey(const QString& key) {
    // An absent key still triggers a write when an earlier one failed.
    if (!values().contains(key) && !m_unsaved) return;
    m_values.remove(key);
    writeThrough();
}

QJsonObject UserDefaults::dictionaryRepresentation() const { return values(); }

bool UserDefaults::synchronize() {
    // Loads first, so a store that was never read and has nothing pending reports success without
    // writing.
    values();
    if (!m_unsaved) return true;
    writeThrough();
    // True only if this retry succeeded.
    return !m_unsaved;
}

void UserDefaults::removePersistentDomain() {
    m_values = {};
    // Marked loaded so the old file is not read back; an empty object is written over it.
    m_loaded = true;
    writeThrough();
}

// Each write's outcome replaces the earlier one.
void UserDefaults::writeThrough() { m_unsaved = !write(); }

bool UserDefaults::write() {
    // Creates the containing folder, which may not exist before the first write.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // Whole or not at all, and readable only by the user: the store holds the sign-in record.
    QString error;
    if (writeFileAtomically(m_path, QJsonDocument(m_values).toJson(QJsonDocument::Indented), &error)) return true;
    log(QStringLiteral("UserDefaults: ") + error);
    return false;
}

}  // namespace ui
