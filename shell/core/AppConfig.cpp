#include "shell/core/AppConfig.h"

#include "shell/core/AppSettings.h"

namespace {

QString& baseAddressOverride() {
    static QString address;
    return address;
}

QString builtServiceBaseAddress() {
    return QStringLiteral("http://") + QString::fromUtf8(settings::kServiceHost) + QStringLiteral(":9002");
}

// "http://" and the site's built host. A site the build puts on the service itself (the same host
// and port) serves its pages from wherever the run points the app, since the service is what
// serves them; a site of its own stays where the build put it.
QString siteFollowingService(const char* builtHost) {
    const QString built = QStringLiteral("http://") + QString::fromUtf8(builtHost);
    if (!baseAddressOverride().isNull() && built == builtServiceBaseAddress()) return baseAddressOverride();
    return built;
}

}  // namespace

QString AppConfig::serviceBaseAddress() {
    if (!baseAddressOverride().isNull()) return baseAddressOverride();
    return builtServiceBaseAddress();
}

void AppConfig::overrideServiceBaseAddress(const QString& address) { baseAddressOverride() = address; }

QString AppConfig::newsDetailAddress() {
    return siteFollowingService(settings::kNewsDetailHost) + QStringLiteral("/News/APPleNewsDetail.aspx?id=");
}

QString AppConfig::examSiteAddress() { return siteFollowingService(settings::kExamSiteHost) + QLatin1Char('/'); }

QString AppConfig::mapKitApiKey() { return QString::fromUtf8(settings::kMapKitKey); }

QString AppConfig::hotlineNumber() { return QString::fromUtf8(settings::kHotline); }

QString AppConfig::defaultCity() { return QString::fromUtf8(settings::kDefaultCity); }
