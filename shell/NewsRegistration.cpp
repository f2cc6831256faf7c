#include "shell/NewsRegistration.h"

#include "platform/ActivityIndicator.h"
#include "platform/ClassRegistry.h"
#include "platform/WebView.h"
#include "shell/HomeView.h"
#include "shell/NewsDetailController.h"

void registerNewsClasses() {
    auto& registry = ui::ClassRegistry::shared();
    registry.registerClass<NewsDetailController>(QStringLiteral("NewsDetailController"))
        .outlet(QStringLiteral("webView"), &NewsDetailController::webView)
        .outlet(QStringLiteral("activityIndicator"), &NewsDetailController::activityIndicator)
        .action(QStringLiteral("finsihView"), &NewsDetailController::finsihView);
    // A banner that a scene lays out is only a placeholder: made this way it fetches nothing.
    registry.registerClass<HomeView>(QStringLiteral("HomeView"));
}
