#pragma once
// The news table of the hub's first page. Made, it asks the news service for the titles at once;
// the first reply that parses gives it its rows (row 0 lies under the banner). A tap on a news
// row opens that item's detail page over the hub.
#include "platform/TableView.h"
#include "platform/TableViewDelegate.h"
#include "shell/MainNewsData.h"
#include "shell/core/ServiceReply.h"

#include <memory>
#include <vector>

namespace ui {
class ViewController;
}
class MainNewsTableViewDS;
class NewsModel;

class MainNewsTableView : public ui::TableView, public ui::TableViewDelegate {
public:
    // A new table, its own delegate, without separators, that has sent its news request. The
    // request holds the table until its reply has been handled.
    static std::shared_ptr<MainNewsTableView> create(const ui::Rect& frame = {});

    explicit MainNewsTableView(const ui::Rect& frame = {});
    const char* className() const override { return "MainNewsTableView"; }

    // The hub that shows the table and presents the detail pages; held weakly.
    std::shared_ptr<ui::ViewController> superViewController() const { return m_superViewController.lock(); }
    void setSuperViewController(const std::weak_ptr<ui::ViewController>& hub) { m_superViewController = hub; }

    // None until the first reply that parses.
    const std::shared_ptr<MainNewsTableViewDS>& mTBDataSource() const { return m_mTBDataSource; }
    const std::vector<MainNewsData>& mSourceData() const { return m_mSourceData; }
    std::vector<std::shared_ptr<NewsModel>>& newModelsArray() { return m_newModelsArray; }

    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

private:
    void init();
    void sendNewsListRequest();
    void takeNewsReply(const ServiceReply& reply);

    std::shared_ptr<MainNewsTableViewDS> m_mTBDataSource;
    std::vector<MainNewsData> m_mSourceData;
    std::weak_ptr<ui::ViewController> m_superViewController;
    std::vector<std::shared_ptr<NewsModel>> m_newModelsArray;
};
