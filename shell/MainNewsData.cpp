/*
 * Builds one news-table row from a news item, reading its click count from text.
 */
#include "shell/MainNewsData.h"

#include "shell/core/LeadingInteger.h"
#include "shell/core/NewsModel.h"

MainNewsData MainNewsData::withNews(const NewsModel& news) {
    MainNewsData row;
    row.setTitle(news.Title());
    row.setPublish(news.OrgName());
    row.setId(news.ID());
    // Hots is text: "12abc" gives 12, and "abc" or an empty text gives 0.
    row.setTapCount(leadingInteger(news.Hots()));
    row.setTime(news.FBDT());
    return row;
}
