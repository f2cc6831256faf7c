#pragma once
// A reply by which the service refuses the sign-in itself: HTTP 401, sent when a request that acts
// for a person came with no sign-in, a lapsed one (a restart of the service, or its age) or one it
// does not know. Whatever the kind, such a reply is not data for the screen: its message shows as
// an error notice ("登录已过期,请重新登录" …) and the stored sign-in is forgotten, so that the app
// asks for a new login instead of showing an empty page as loaded. A refusal of another person's
// data (403) is the kind's own refusal and reaches the screen as before.
namespace ui {
struct HttpResponse;
}

class SignInRefusal {
public:
    SignInRefusal() = delete;

    static constexpr int httpStatus = 401;

    // Handles the reply and returns true when it refuses the sign-in; false leaves it to the kind.
    static bool takes(const ui::HttpResponse& response);
};
