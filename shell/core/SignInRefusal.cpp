/*
 * Turns an HTTP 401 reply into a forgotten sign-in and an error notice, with the service's message
 * or a fixed fallback text.
 */
#include "shell/core/SignInRefusal.h"

#include "platform/HttpResponse.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/ServiceReply.h"
#include "shell/core/SignInStore.h"

bool SignInRefusal::takes(const ui::HttpResponse& response) {
    if (response.status != httpStatus) return false;
    SignInStore::forgetSignIn();
    OverlayShortcuts::showError(ServiceReply(response.body).msgOr(QStringLiteral("登录已失效,请重新登录")));
    return true;
}
