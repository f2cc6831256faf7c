/*
 * Answers GET paths with a finished HTML page or a PNG: a news item read from storage, the fixed
 * about page, the two mock-exam pages and the demo images. Each page is built by wrapping an HTML
 * body in one shared document shell, which escapes only the title. Text taken from storage is
 * escaped before it goes into a body. A path it does not serve comes back as no answer, and the
 * caller decides the response.
 */
#include "WebPages.h"

#include "DateTime.h"
#include "DemoImages.h"
#include "MockExamPage.h"
#include "Storage.h"

namespace {

constexpr const char* htmlType = "text/html; charset=utf-8";

// Replaces the five characters that end text or an attribute in HTML; every other byte is copied
// unchanged, so multibyte UTF-8 passes through intact.
std::string escapeHtml(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// The body is inserted as it stands, so any stored or user text in it must already be escaped.
std::string page(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" + escapeHtml(title) + "</title><style>"
           "body{font-family:sans-serif;margin:16px;line-height:1.6;color:#333}"
           "h1{font-size:20px;color:#3da21e}h2{font-size:17px}ul{padding-left:20px}.meta{color:#999;font-size:13px}"
           "</style></head><body>" + body + "</body></html>\n";
}

// Questions drawn for one mock exam.
constexpr int mockExamLength = 20;

const char* const aboutBody =
    "<h1>关于我们</h1>"
    "<p>驾校通是为本市学车人和驾校打造的学车服务平台，把报名、学习、预约练车和评价放进一部手机里。</p>"
    "<h2>为学员</h2><ul>"
    "<li>按口碑、人气和价格查找驾校，查看驾校的介绍、电话和位置</li>"
    "<li>在线报名，完成身份认证后查看自己的学习记录</li>"
    "<li>按小时预约教练练车，练车后为教练评价</li>"
    "<li>科目二、科目三的考试秘籍和考前必读，科目一、科目四模拟考试</li></ul>"
    "<h2>为教练和驾校</h2><ul>"
    "<li>教练审核学员的预约，查看收到的评价</li>"
    "<li>驾校管理者查看每位教练的预约和评价，以及学员名单</li></ul>"
    "<h2>联系我们</h2>"
    "<p>使用中有任何问题或建议，欢迎在“我的”页面拨打服务热线，或通过“意见反馈”告诉我们，我们会尽快回复。</p>";

} // namespace

WebPages::WebPages(Storage& storage)
    : m_storage(storage)
{
}

// A path under the image prefix whose render gives nothing also falls through to the empty result.
std::optional<HttpAnswer> WebPages::get(const std::string& path, const std::string& newsId) const
{
    if (path == newsDetailPath)
        return newsDetail(newsId);
    if (path == aboutPath) {
        return HttpAnswer { 200, htmlType, page("关于我们", aboutBody), {} };
    }
    if (path == mockExamOnePath)
        return HttpAnswer { 200, htmlType, mockExamPage("科目一模拟考试", subjectOneQuestions(), mockExamLength), {} };
    if (path == mockExamFourPath)
        return HttpAnswer { 200, htmlType, mockExamPage("科目四模拟考试", subjectFourQuestions(), mockExamLength), {} };
    const std::string imagePrefix = DemoImages::pathPrefix;
    // compare(0, n, prefix) == 0 holds only when the path starts with the prefix; a shorter path
    // compares unequal.
    if (path.compare(0, imagePrefix.size(), imagePrefix) == 0) {
        if (auto png = DemoImages::render(path.substr(imagePrefix.size())))
            return HttpAnswer { 200, "image/png", std::move(*png), {} };
    }
    return std::nullopt;
}

HttpAnswer WebPages::newsDetail(const std::string& id) const
{
    // News identifiers are numbers; anything else names no news.
    std::optional<NewsItem> news;
    // An empty id or a non-digit never reaches storage; 18 digits at most always fit a signed
    // 64-bit integer.
    if (!id.empty() && id.size() <= 18 && id.find_first_not_of("0123456789") == std::string::npos)
        news = m_storage.begin(Storage::Access::Read)->news(id);
    if (!news)
        return { 404, htmlType, page("新闻不存在", "<h1>新闻不存在</h1><p>您要查看的新闻不存在或已被删除。</p>"), {} };
    // A date that does not parse is shown as stored.
    auto published = DateTime::parse(news->publishedAt);
    std::string body = "<h1>" + escapeHtml(news->title) + "</h1><p class=\"meta\">发布者:" + escapeHtml(news->publisher) + " &nbsp; "
        + escapeHtml(published ? published->wireText() : news->publishedAt) + " &nbsp; 点击:" + escapeHtml(news->hots) + "</p>";
    // Paragraphs are separated by blank lines in the stored text.
    size_t start = 0;
    // For "a\n\nb": end is 1, giving "<p>a</p>" and start 3; then end is 4, giving "<p>b</p>" and
    // start 6, which stops the loop.
    while (start < news->body.size()) {
        size_t end = news->body.find("\n\n", start);
        if (end == std::string::npos)
            end = news->body.size();
        body += "<p>" + escapeHtml(news->body.substr(start, end - start)) + "</p>";
        start = end + 2;
    }
    return { 200, htmlType, page(news->title, body), {} };
}
