#include "platform/UrlCache.h"

#include <QBuffer>
#include <QList>

#include <algorithm>

namespace ui {

namespace {

// A device the cache owns from prepare() until insert() or remove(): Qt writes a reply into it as
// the reply arrives. Its parent is the cache, so that one whose reply never reports back goes
// with the cache.
QBuffer* newWritableBuffer(QObject* cache) {
    auto* buffer = new QBuffer(cache);
    buffer->open(QIODevice::ReadWrite);
    return buffer;
}

}  // namespace

UrlCache& UrlCache::shared() {
    // Never destroyed by us: the HttpClient's network manager adopts it and goes with the app.
    static UrlCache* cache = new UrlCache;
    return *cache;
}

void UrlCache::setMemoryCapacity(qint64 bytes) {
    m_memoryCapacity = std::max<qint64>(0, bytes);
    dropUntilFits(0);
}

void UrlCache::touch(Entry& entry) { m_recency.splice(m_recency.begin(), m_recency, entry.recency); }

void UrlCache::dropUntilFits(qint64 bytes) {
    while (!m_recency.empty() && m_usage + bytes > m_memoryCapacity) dropEntry(QUrl(m_recency.back()));
}

QNetworkCacheMetaData UrlCache::metaData(const QUrl& url) {
    auto found = m_entries.find(url);
    return found == m_entries.end() ? QNetworkCacheMetaData() : found->metaData;
}

void UrlCache::updateMetaData(const QNetworkCacheMetaData& metaData) {
    auto found = m_entries.find(metaData.url());
    if (found != m_entries.end()) found->metaData = metaData;
}

QIODevice* UrlCache::data(const QUrl& url) {
    auto found = m_entries.find(url);
    if (found == m_entries.end()) return nullptr;
    touch(*found);
    // The reader owns what it gets: a copy, so that dropping the entry never pulls a body from
    // under a reply that is being read.
    auto* buffer = new QBuffer;
    buffer->setData(found->body);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

bool UrlCache::remove(const QUrl& url) {
    cancelPending(url);
    return dropEntry(url);
}

void UrlCache::cancelPending(const QUrl& url) {
    // A reply being written for this address failed, and its device goes with it. The calls do
    // not say which device was the failed one: when two replies for the address are being
    // written, both are kept writable (the other may still be writing) and neither is stored.
    QList<QIODevice*> devices;
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
        if (it->metaData.url() == url) devices << it.key();
    if (devices.size() == 1) {
        m_pending.remove(devices.front());
        delete devices.front();
        return;
    }
    for (QIODevice* device : devices) m_pending[device].cancelled = true;
}

bool UrlCache::dropEntry(const QUrl& url) {
    auto found = m_entries.find(url);
    if (found == m_entries.end()) return false;
    m_usage -= found->body.size();
    m_recency.erase(found->recency);
    m_entries.erase(found);
    return true;
}

QIODevice* UrlCache::prepare(const QNetworkCacheMetaData& metaData) {
    if (!metaData.isValid() || !metaData.url().isValid() || !metaData.saveToDisk() || m_memoryCapacity <= 0)
        return nullptr;
    // A reply that announces more than the whole capacity is not worth collecting.
    for (const auto& [name, value] : metaData.rawHeaders())
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0 && value.toLongLong() > m_memoryCapacity)
            return nullptr;
    QIODevice* device = newWritableBuffer(this);
    m_pending.insert(device, Pending{metaData, false});
    return device;
}

void UrlCache::insert(QIODevice* device) {
    auto pending = m_pending.find(device);
    if (pending == m_pending.end()) return;
    const Pending written = pending.value();
    m_pending.erase(pending);
    const QByteArray body = static_cast<QBuffer*>(device)->data();
    delete device;
    if (written.cancelled) return;

    const QNetworkCacheMetaData& metaData = written.metaData;
    dropEntry(metaData.url());
    if (body.size() > m_memoryCapacity) return;
    dropUntilFits(body.size());
    m_recency.push_front(metaData.url());
    m_entries.insert(metaData.url(), Entry{metaData, body, m_recency.begin()});
    m_usage += body.size();
}

void UrlCache::clear() {
    // Replies still being written keep their devices, and are not stored when they finish.
    for (auto& pending : m_pending) pending.cancelled = true;
    m_entries.clear();
    m_recency.clear();
    m_usage = 0;
}

}  // namespace ui
