/*
 * Runs a cpp-httplib server on a thread of its own. One handler, used for every method and path,
 * copies the request into Qt types and records it. It then waits while replies are held, and
 * answers from the path table or with 404. The mutex guards answers, requests and the holding
 * flag, and the condition variable wakes the waiting handlers on release. Destruction releases
 * held handlers, waits for the accept loop to begin, then stops the server and joins its thread.
 */
#include "ScriptedServer.h"

#include "LoopbackPort.h"

#include <httplib.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

struct ScriptedServer::Impl {
    httplib::Server server;
    std::thread thread;
    // Set once listen_after_bind returns, so the destructor's wait also ends when the loop stops
    // without ever running.
    std::atomic<bool> listeningDone{false};
    int port = 0;

    mutable std::mutex mutex;
    QHash<QString, Answer> answers;
    QList<Request> requests;
    // While true, each handler blocks on `released` after recording its request.
    bool holding = false;
    std::condition_variable released;
};

QByteArray ScriptedServer::Request::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

int ScriptedServer::Request::headerCount(const QByteArray& name) const {
    int count = 0;
    for (const auto& header : headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) ++count;
    return count;
}

ScriptedServer::ScriptedServer() : d(std::make_unique<Impl>()) {
    // Every request, whatever its method and path, is recorded and answered here. (A pre-routing
    // handler would run before the body has been read.)
    auto handle = [this](const httplib::Request& in, httplib::Response& out) {
        Request request;
        request.method = QByteArray::fromStdString(in.method);
        request.path = QString::fromStdString(in.path);
        for (const auto& [key, value] : in.params)
            request.query.append({QString::fromStdString(key), QString::fromStdString(value)});
        for (const auto& [key, value] : in.headers)
            request.headers.append({QByteArray::fromStdString(key), QByteArray::fromStdString(value)});
        request.body = QByteArray::fromStdString(in.body);

        std::unique_lock lock(d->mutex);
        d->requests.append(request);
        // The request is recorded before the wait, so requestCount sees a held request. The wait
        // drops the mutex, so the test thread can still read and release.
        d->released.wait(lock, [this] { return !d->holding; });
        // Looked up by path alone: the query and the method play no part.
        auto found = d->answers.constFind(request.path);
        if (found == d->answers.constEnd()) {
            out.status = 404;
        } else {
            out.status = found->status;
            // An empty body sets no content, so the reply carries only the status.
            if (!found->body.isEmpty()) out.set_content(found->body.toStdString(), found->contentType.toStdString());
        }
    };
    const std::string anyPath = ".*";
    d->server.Post(anyPath, handle);
    d->server.Get(anyPath, handle);
    d->server.Put(anyPath, handle);
    d->server.Delete(anyPath, handle);
    // One request per connection, so that stopping never waits on a client's idle connection.
    d->server.set_keep_alive_max_count(1);
    // Binding here, before the thread starts, makes port() valid as soon as construction returns.
    d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0) throw std::runtime_error("ScriptedServer: cannot listen on 127.0.0.1");
    d->thread = std::thread([this] {
        d->server.listen_after_bind();
        d->listeningDone = true;
    });
}

ScriptedServer::~ScriptedServer() {
    // Held handlers must finish first, or stop() and join() would wait on them.
    releaseReplies();
    // stop() only reaches a server whose accept loop has begun; the loop starts at once.
    while (!d->server.is_running() && !d->listeningDone) std::this_thread::yield();
    d->server.stop();
    d->thread.join();
}

int ScriptedServer::port() const { return d->port; }

QString ScriptedServer::baseAddress() const { return loopbackAddress(d->port); }

void ScriptedServer::answer(const QString& path, const Answer& answer) {
    std::lock_guard lock(d->mutex);
    d->answers.insert(path, answer);
}

void ScriptedServer::holdReplies() {
    std::lock_guard lock(d->mutex);
    d->holding = true;
}

void ScriptedServer::releaseReplies() {
    {
        std::lock_guard lock(d->mutex);
        d->holding = false;
    }
    // Notified after unlocking, so woken handlers can take the mutex at once.
    d->released.notify_all();
}

bool ScriptedServer::awaitRequests(int count) const {
    QDeadlineTimer deadline(20000);
    while (requestCount() < count && !deadline.hasExpired()) {
        // Lets the app's events run so its client can send; the sleep keeps the loop from
        // spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return requestCount() >= count;
}

QList<ScriptedServer::Request> ScriptedServer::requests() const {
    std::lock_guard lock(d->mutex);
    return d->requests;
}

int ScriptedServer::requestCount() const {
    std::lock_guard lock(d->mutex);
    return int(d->requests.size());
}
