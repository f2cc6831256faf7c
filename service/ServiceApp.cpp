/*
 * Assembles the whole service in the constructor and then serves. Members are initialised in
 * declaration order: log, clock, school clock, SMS sender, hasher, secret, storage, and then the
 * SMS codes, sign-in tokens and login limiters built on them. The constructor body registers each
 * handler on the router under its paths, then makes the pages, the dispatcher and the HTTP server,
 * whose callback hands every request to the dispatcher. Serving is either bind() followed by run()
 * on the caller's thread, or start() running it on m_thread. stop() and the destructor end it.
 */
#include "ServiceApp.h"

#include "AttemptLimiter.h"
#include "BannerHandler.h"
#include "BookingHandler.h"
#include "Clock.h"
#include "CoachHandler.h"
#include "DemoData.h"
#include "EnrolmentHandler.h"
#include "FeedbackHandler.h"
#include "HttpServer.h"
#include "LogLines.h"
#include "NewsHandler.h"
#include "OutboxSmsSender.h"
#include "RatingHandler.h"
#include "RegistrationHandler.h"
#include "RequestDispatcher.h"
#include "SchoolClock.h"
#include "SchoolHandler.h"
#include "ServiceRouter.h"
#include "ServerSecret.h"
#include "SignInTokens.h"
#include "SmsCodes.h"
#include "SqliteStorage.h"
#include "UserServiceHandler.h"
#include "WebPages.h"

namespace {

// With logging off, the result is a function that drops every line, so holders of m_log can call
// it without testing for an empty function.
std::function<void(const std::string&)> logger(bool enabled)
{
    if (!enabled)
        return [](const std::string&) {};
    return [](const std::string& line) { writeLogLines(stderr, line); };
}

} // namespace

ServiceApp::ServiceApp(const ServiceOptions& options)
    : ServiceApp(options, Wiring {})
{
}

// Each replaceable part follows one pattern: when Wiring supplies it, the owned pointer stays
// null; otherwise the app makes and owns one. m_clock and the SMS reference then point at
// whichever exists. Because members are built in declaration order, ServerSecret::forDatabase
// reads the secret before SqliteStorage opens and creates the database file.
ServiceApp::ServiceApp(const ServiceOptions& options, Wiring wiring)
    : m_options(options)
    , m_log(wiring.logSink ? wiring.logSink : logger(wiring.logRequests))
    , m_ownClock(wiring.clock ? nullptr : std::make_unique<SystemClock>())
    , m_clock(wiring.clock ? wiring.clock : m_ownClock.get())
    // Read first: a zone that is no zone stops the service before it opens its database.
    , m_schoolClock(std::make_unique<SchoolClock>(*m_clock, TimeZone::named(options.timeZone)))
    , m_ownSender(wiring.smsSender ? nullptr : std::make_unique<OutboxSmsSender>(options.smsOutboxPath, m_log))
    , m_hasher(wiring.passwordCost)
    , m_secret(ServerSecret::forDatabase(options.databasePath, m_log))
    , m_storage(std::make_unique<SqliteStorage>(options.databasePath, m_log))
    , m_smsCodes(std::make_unique<SmsCodes>(wiring.smsSender ? *wiring.smsSender : *m_ownSender, *m_clock,
          m_secret,
          SmsCodes::Limits { options.smsPhonesPerAddress, options.smsCodesPerPhone, options.smsWrongTriesPerPhone }))
    , m_signInTokens(std::make_unique<SignInTokens>(*m_clock))
    // A handful of wrong passwords a minute for one account; more from one address, where
    // several people may share it.
    , m_loginsPerAccount(std::make_unique<AttemptLimiter>(*m_clock, 5))
    , m_loginsPerAddress(std::make_unique<AttemptLimiter>(*m_clock, 20))
{
    auto log = m_log;
    m_router = std::make_unique<ServiceRouter>(log);
    m_router->setSignInTokens(*m_signInTokens);
    // Paths as the client writes them, case and final slash included; where the client writes a
    // path two ways, both are served.
    m_router->addService({ "/app/UserService/", "/APP/UserService/" }, std::make_shared<UserServiceHandler>(
                                m_hasher, *m_smsCodes, *m_signInTokens, UserServiceHandler::LoginLimits { *m_loginsPerAccount, *m_loginsPerAddress }));
    m_router->addService({ "/UserService.ashx" }, std::make_shared<RegistrationHandler>(m_hasher, *m_smsCodes, *m_schoolClock, options.registrationsPerAddress));
    m_router->addService({ "/App/YuYueService/", "/app/YuYueService/" }, std::make_shared<BookingHandler>(*m_schoolClock, options.bookings));
    m_router->addService({ "/app/PingJiaService/", "/App/PingJiaService/" }, std::make_shared<RatingHandler>(*m_schoolClock, options.ratingsPerStudent));
    m_router->addService({ "/app/JiaoLianService", "/app/jiaoLianService/" }, std::make_shared<CoachHandler>());
    m_router->addService({ "/app/orgservice/" }, std::make_shared<SchoolHandler>());
    m_router->addService({ "/app/newsservice/" }, std::make_shared<NewsHandler>());
    m_router->addService({ "/APP/tupianservice/" }, std::make_shared<BannerHandler>());
    m_router->addService({ "/app/BMMobileService/" }, std::make_shared<EnrolmentHandler>(*m_schoolClock, options.enrolmentsPerAddress));
    m_router->addService({ "/App/FeedbackService" }, std::make_shared<FeedbackHandler>(*m_schoolClock, options.feedbackPerAddress));
    m_pages = std::make_unique<WebPages>(*m_storage);
    // The dispatcher takes three pool sizes from the options: readers, login password checks and
    // registration hashing.
    m_dispatcher = std::make_unique<RequestDispatcher>(*m_router, *m_pages, *m_storage,
        RequestDispatcher::Threads { options.readThreads, options.hashThreads, options.registerThreads }, log);
    // The server sees only a callback that captures the raw dispatcher pointer. The destructor
    // calls stop() before resetting the dispatcher.
    m_server = std::make_unique<HttpServer>(
        options.limits, options.ioThreads,
        [dispatcher = m_dispatcher.get()](IncomingRequest request, HttpServer::Reply reply) { dispatcher->dispatch(std::move(request), std::move(reply)); },
        log);
}

ServiceApp::~ServiceApp()
{
    // stop() joins m_thread only when start() made one, so an app served in the foreground through
    // run() is torn down the same way.
    stop();
    // Requests still in hand are finished (writes committed) before the server they answer to goes.
    m_dispatcher.reset();
    m_server.reset();
}

// Seeding runs in one write session, which is committed only when DemoData::seed returns true.
bool ServiceApp::seedDemo()
{
    auto session = m_storage->begin(Storage::Access::Write);
    if (!DemoData::seed(*session, m_hasher, *m_schoolClock))
        return false;
    session->commit();
    return true;
}

int ServiceApp::bind()
{
    int port = m_server->bind(m_options.host, m_options.port);
    std::string host = m_options.host.find(':') != std::string::npos ? "[" + m_options.host + "]" : m_options.host;
    // The base URL is set after binding and uses the bound port, not the option, so --port 0
    // yields the port actually picked. A non-empty --public-url overrides it.
    m_router->setPublicBaseUrl(m_options.publicUrl.empty() ? "http://" + host + ":" + std::to_string(port) : m_options.publicUrl);
    return port;
}

void ServiceApp::startServing() { m_server->start(); }

void ServiceApp::run() { m_server->run(); }

int ServiceApp::start()
{
    // bind() runs on the caller's thread, so an address-in-use error throws to the caller; only
    // run() moves to the new thread.
    int port = bind();
    m_thread = std::thread([this] { run(); });
    return port;
}

void ServiceApp::stop()
{
    // The server is stopped first so that run() returns, and then the thread that ran it is
    // joined.
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

Storage& ServiceApp::storage() { return *m_storage; }

// Both figures are read from the HTTP server at the moment of the call.
size_t ServiceApp::openConnections() const { return m_server->openConnections(); }

size_t ServiceApp::pendingBodyBytes() const { return m_server->pendingBodyBytes(); }
