#include "shell/core/AppConfig.h"

#include "shell/core/AppSettings.h"

namespace {

QString& baseAddressOverride() {
    static QString address;
    return address;
}

}  // namespace

QString AppConfig::serviceBaseAddress() {
    if (!baseAddressOverride().isNull()) return baseAddressOverride();
    return QStringLiteral("http://") + QString::fromUtf8(settings::kServiceHost) + QStringLiteral(":9002");
}

void AppConfig::overrideServiceBaseAddress(const QString& address) { baseAddressOverride() = address; }

QString AppConfig::newsDetailAddress() {
    return QStringLiteral("http://") + QString::fromUtf8(settings::kNewsDetailHost) +
           QStringLiteral("/News/APPleNewsDetail.aspx?id=");
}

QString AppConfig::examSiteAddress() {
    return QStringLiteral("http://") + QString::fromUtf8(settings::kExamSiteHost) + QStringLiteral("/");
}

QString AppConfig::mapKitApiKey() { return QString::fromUtf8(settings::kMapKitKey); }

QString AppConfig::hotlineNumber() { return QString::fromUtf8(settings::kHotline); }

QString AppConfig::defaultCity() { return QString::fromUtf8(settings::kDefaultCity); }
