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

}  // namespace

QString AppConfig::serviceBaseAddress() {
    if (!baseAddressOverride().isNull()) return baseAddressOverride();
    return builtServiceBaseAddress();
}

void AppConfig::overrideServiceBaseAddress(const QString& address) { baseAddressOverride() = address; }

QString AppConfig::newsDetailAddress() {
    return QStringLiteral("http://") + QString::fromUtf8(settings::kNewsDetailHost) +
           QStringLiteral("/News/APPleNewsDetail.aspx?id=");
}

QString AppConfig::examSiteAddress() {
    const QString built = QStringLiteral("http://") + QString::fromUtf8(settings::kExamSiteHost) + QStringLiteral("/");
    // Built to be the service itself, the exam site moves with the service when a run points the
    // app elsewhere; a site of its own stays where the build put it.
    if (!baseAddressOverride().isNull() && built == builtServiceBaseAddress() + QLatin1Char('/'))
        return baseAddressOverride() + QLatin1Char('/');
    return built;
}

QString AppConfig::mapKitApiKey() { return QString::fromUtf8(settings::kMapKitKey); }

QString AppConfig::hotlineNumber() { return QString::fromUtf8(settings::kHotline); }

QString AppConfig::defaultCity() { return QString::fromUtf8(settings::kDefaultCity); }
