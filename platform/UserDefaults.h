#pragma once
// The user-defaults store: small values under text keys that outlive the process (the sign-in
// store). Kept as one JSON object in a file that only the user may read, rewritten atomically on
// every change, so the file on disk is always whole: the old store or the new one.
//
// Main thread only; reads and writes take no locks.
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace ui {

class UserDefaults {
public:
    // The app's own store, read from its file on first use.
    static UserDefaults& standard();
    // Points the standard store at another file (tests and the simulator choose one). The store
    // forgets what it held and reads the new file on its next use.
    static void setStandardFilePath(const QString& path);
    // "UserDefaults.json" in the app's data folder.
    static QString defaultFilePath();

    explicit UserDefaults(QString filePath) : m_path(std::move(filePath)) {}

    const QString& filePath() const { return m_path; }

    // The value under the key; undefined when absent.
    QJsonValue objectForKey(const QString& key) const;
    // The text under the key; a null QString when absent or not a text.
    QString stringForKey(const QString& key) const;
    // True for true, a number other than 0, or a text "true", "yes" or a whole number other than 0.
    bool boolForKey(const QString& key) const;
    // A number (cut to a whole number), a boolean as 0 or 1, or a text holding a whole number; else 0.
    qint64 integerForKey(const QString& key) const;

    // Stores and writes the store through to its file. A null or undefined value removes the key.
    void setObject(const QJsonValue& value, const QString& key);
    void removeObjectForKey(const QString& key);
    // Every key and value of the store.
    QJsonObject dictionaryRepresentation() const;

    // Writes the store now if an earlier write failed; returns whether the file holds the store.
    bool synchronize();
    // Removes every key of the app's domain, in memory and on disk.
    void removePersistentDomain();

private:
    const QJsonObject& values() const;
    void writeThrough();
    bool write();

    QString m_path;
    mutable QJsonObject m_values;
    mutable bool m_loaded = false;
    bool m_unsaved = false;
};

}  // namespace ui
