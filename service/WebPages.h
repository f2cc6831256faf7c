#pragma once

#include "HttpAnswer.h"

#include <optional>
#include <string>

class Storage;

// The pages the app's web views open (a news item, the about page, the mock exams of subjects
// one and four) and the demo's pictures, all served by GET.
class WebPages {
public:
    static constexpr const char* newsDetailPath = "/News/APPleNewsDetail.aspx";
    static constexpr const char* aboutPath = "/html/detail/guanyuwomen.html";
    static constexpr const char* mockExamOnePath = "/km1weixin/km1.html";
    static constexpr const char* mockExamFourPath = "/km4weixin/km4.html";

    explicit WebPages(Storage& storage);

    // The answer for a path, or nothing when no page lives there. newsId is the "id" query value.
    std::optional<HttpAnswer> get(const std::string& path, const std::string& newsId) const;

private:
    HttpAnswer newsDetail(const std::string& id) const;

    Storage& m_storage;
};
