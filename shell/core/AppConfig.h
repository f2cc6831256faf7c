#pragma once
// The app's build-time settings: hosts, the map kit key, the hotline and the default city. They
// are fixed when the app is built; only the service's address can be replaced for a run (the
// simulator's --service), and the news-detail and exam sites move with it when the build makes
// the service serve them.
#include <QString>

class AppConfig {
public:
    // "http://<service host>:9002", no trailing slash; every service path is appended to it.
    static QString serviceBaseAddress();
    // Tests run the service on a port of their own: a non-null address replaces the built one
    // until it is set back to a null QString.
    static void overrideServiceBaseAddress(const QString& address);

    // "http://<news host>/News/APPleNewsDetail.aspx?id=": the news identifier is appended.
    static QString newsDetailAddress();
    // "http://<exam site host>/": the mock-exam page paths are appended.
    // Both sites, when the build makes the service serve them (the same host and port), start with
    // the replacing address while the service's address is replaced.
    static QString examSiteAddress();

    static QString mapKitApiKey();
    static QString hotlineNumber();
    static QString defaultCity();
};
