#include "WebPages.h"

#include "DateTime.h"
#include "DemoImages.h"
#include "Storage.h"

namespace {

constexpr const char* htmlType = "text/html; charset=utf-8";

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

std::string page(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" + escapeHtml(title) + "</title><style>"
           "body{font-family:sans-serif;margin:16px;line-height:1.6;color:#333}"
           "h1{font-size:20px;color:#3da21e}.meta{color:#999;font-size:13px}"
           ".q{margin:12px 0;padding:8px;border-bottom:1px solid #eee}button{padding:8px 24px}"
           "</style></head><body>" + body + "</body></html>\n";
}

// Questions of a mock exam: the question, three options and the index of the right one.
struct Question {
    const char* text;
    const char* options[3];
    int answer;
};

const Question subjectOne[] = {
    { "驾驶机动车在道路上行驶,应当遵守什么规定?", { "右侧通行", "左侧通行", "中间通行" }, 0 },
    { "机动车驾驶人初次申领驾驶证后的实习期是多长时间?", { "6个月", "12个月", "24个月" }, 1 },
    { "饮酒后驾驶机动车的,处暂扣几个月机动车驾驶证?", { "3个月", "6个月", "12个月" }, 1 },
    { "在没有限速标志的城市道路上,同方向只有一条机动车道的,最高速度为多少?", { "30公里/小时", "50公里/小时", "70公里/小时" }, 0 },
};

const Question subjectFour[] = {
    { "夜间会车时,距对方来车多远应改用近光灯?", { "50米以外", "150米以外", "300米以外" }, 1 },
    { "雾天行车应当开启什么灯?", { "远光灯", "雾灯和危险报警闪光灯", "倒车灯" }, 1 },
    { "车辆在高速公路上发生故障,警告标志应设置在车后多远处?", { "50米以外", "100米以外", "150米以外" }, 2 },
    { "遇到前方路口交通堵塞时,应当怎样做?", { "依次停在路口以外等候", "从路口内绕行", "鸣喇叭催促" }, 0 },
};

template<size_t N>
std::string mockExam(const std::string& title, const Question (&questions)[N])
{
    std::string body = "<h1>" + escapeHtml(title) + "</h1><form id=\"exam\">";
    std::string answers;
    for (size_t i = 0; i < N; ++i) {
        body += "<div class=\"q\"><p>" + std::to_string(i + 1) + ". " + escapeHtml(questions[i].text) + "</p>";
        for (int option = 0; option < 3; ++option) {
            body += "<label><input type=\"radio\" name=\"q" + std::to_string(i) + "\" value=\"" + std::to_string(option) + "\"> "
                + escapeHtml(questions[i].options[option]) + "</label><br>";
        }
        body += "</div>";
        answers += (i ? "," : "") + std::to_string(questions[i].answer);
    }
    body += "</form><button onclick=\"score()\">交卷</button><p id=\"result\"></p><script>"
            "function score(){var a=[" + answers + "],s=0;for(var i=0;i<a.length;i++){"
            "var c=document.querySelector('input[name=q'+i+']:checked');if(c&&+c.value===a[i])s++;}"
            "document.getElementById('result').textContent='答对'+s+'题,共'+a.length+'题';}"
            "</script>";
    return page(title, body);
}

} // namespace

WebPages::WebPages(Storage& storage)
    : m_storage(storage)
{
}

std::optional<HttpAnswer> WebPages::get(const std::string& path, const std::string& newsId) const
{
    if (path == newsDetailPath)
        return newsDetail(newsId);
    if (path == aboutPath) {
        return HttpAnswer { 200, htmlType,
            page("关于我们",
                "<h1>关于我们</h1><p>驾校通是本市驾校的学车服务平台:学员可以在线报名、预约练车、查看学习记录并评价教练;"
                "教练和驾校可以审核预约、查看评价和学员名单。</p><p>服务热线请见应用内\"我的\"页面。</p>"), {} };
    }
    if (path == mockExamOnePath)
        return HttpAnswer { 200, htmlType, mockExam("科目一模拟考试", subjectOne), {} };
    if (path == mockExamFourPath)
        return HttpAnswer { 200, htmlType, mockExam("科目四模拟考试", subjectFour), {} };
    const std::string imagePrefix = DemoImages::pathPrefix;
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
    if (!id.empty() && id.size() <= 18 && id.find_first_not_of("0123456789") == std::string::npos)
        news = m_storage.begin(Storage::Access::Read)->news(id);
    if (!news)
        return { 404, htmlType, page("新闻不存在", "<h1>新闻不存在</h1><p>您要查看的新闻不存在或已被删除。</p>"), {} };
    auto published = DateTime::parse(news->publishedAt);
    std::string body = "<h1>" + escapeHtml(news->title) + "</h1><p class=\"meta\">发布者:" + escapeHtml(news->publisher) + " &nbsp; "
        + escapeHtml(published ? published->wireText() : news->publishedAt) + " &nbsp; 点击:" + escapeHtml(news->hots) + "</p>";
    // Paragraphs are separated by blank lines in the stored text.
    size_t start = 0;
    while (start < news->body.size()) {
        size_t end = news->body.find("\n\n", start);
        if (end == std::string::npos)
            end = news->body.size();
        body += "<p>" + escapeHtml(news->body.substr(start, end - start)) + "</p>";
        start = end + 2;
    }
    return { 200, htmlType, page(news->title, body), {} };
}
