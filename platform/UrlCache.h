#pragma once
// The process's shared URL cache: replies kept in memory, up to a capacity in bytes, for the
// HttpClient's requests to read back. A request chooses how it uses the cache (HttpRequest's
// cachePolicy); by default replies are kept as HTTP allows and read back while fresh.
//
// The capacity starts at 0, which keeps nothing: a part of the app that wants replies kept gives
// the cache its capacity. When the bodies kept outgrow it, the least recently used go first; a
// reply larger than the whole capacity is not kept, nor one that HTTP forbids storing
// ("Cache-Control: no-store"), nor one that failed (an HTTP error status among them: the network
// layer then takes back what it began to write), so that a failure is never read back in place
// of another try.
//
// Owned by the HttpClient's network manager once that exists (Qt hands a manager's cache to it).
#include <QAbstractNetworkCache>
#include <QByteArray>
#include <QHash>
#include <QUrl>

#include <list>

namespace ui {

class UrlCache : public QAbstractNetworkCache {
public:
    static UrlCache& shared();

    qint64 memoryCapacity() const { return m_memoryCapacity; }
    // A smaller capacity drops the least recently used replies until the rest fit.
    void setMemoryCapacity(qint64 bytes);
    // The bytes of the bodies kept.
    qint64 currentMemoryUsage() const { return m_usage; }
    // Whether a reply for the address is kept.
    bool hasCachedResponseFor(const QUrl& url) const { return m_entries.contains(url); }

    // --- QAbstractNetworkCache ---
    QNetworkCacheMetaData metaData(const QUrl& url) override;
    void updateMetaData(const QNetworkCacheMetaData& metaData) override;
    QIODevice* data(const QUrl& url) override;
    bool remove(const QUrl& url) override;
    qint64 cacheSize() const override { return m_usage; }
    QIODevice* prepare(const QNetworkCacheMetaData& metaData) override;
    void insert(QIODevice* device) override;
    void clear() override;

private:
    struct Entry {
        QNetworkCacheMetaData metaData;
        QByteArray body;
        std::list<QUrl>::iterator recency;
    };

    struct Pending {
        QNetworkCacheMetaData metaData;
        // Not stored when written: a reply for its address failed, or the cache was cleared.
        bool cancelled = false;
    };

    void touch(Entry& entry);
    void dropUntilFits(qint64 bytes);
    bool dropEntry(const QUrl& url);
    void cancelPending(const QUrl& url);

    qint64 m_memoryCapacity = 0;
    qint64 m_usage = 0;
    QHash<QUrl, Entry> m_entries;
    // Most recently used first.
    std::list<QUrl> m_recency;
    // Replies being written, by the device the network layer writes them into.
    QHash<QIODevice*, Pending> m_pending;
};

}  // namespace ui
