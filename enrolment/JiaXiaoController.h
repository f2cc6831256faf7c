#pragma once
// The school directory: the driving schools of one city, ordered by one of three sort keys
// (reputation, popularity, price), with the province and city picker to change the city. A tap on
// a row opens the school's detail ("schoolMessage"). The hub reaches it only through a transition
// of the storyboard.
//
// Each sort key keeps an order ("" not sent, "2" or "1"), a click status ("-1" inactive, "0"
// active) and an arrow state ("-1" arrow down for "2", "0" arrow up for "1"). Repeated taps on
// one key send "2", "1", "2" ...; a tap on another key starts it at "2" and drops the old one.
#include "platform/ActionSheetDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"

#include <QString>

#include <memory>
#include <vector>

namespace ui {
class Button;
class CityPickerSheet;
class GestureRecognizer;
class ImageView;
class Label;
class LayoutConstraint;
class TableView;
}  // namespace ui
class SchoolModel;
class ServiceReply;

class JiaXiaoController : public ui::ViewController,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public ui::ActionSheetDelegate {
public:
    static constexpr double rowHeight = 120;

    static void registerClass();
    const char* className() const override { return "JiaXiaoController"; }

    void viewDidLoad() override;

    void initView();
    void constainstView();
    // Asks the service for the city's schools in the active key's order.
    void getSchools();

    // The taps on the city bar and on the three keys.
    void selectCity(ui::GestureRecognizer* sender);
    void orderKouBei(ui::GestureRecognizer* sender);
    void orderHots(ui::GestureRecognizer* sender);
    void orderPrice(ui::GestureRecognizer* sender);
    void openCity();
    // Slides the picker out, also when it is not showing; the picker's answer 0 resets the city bar.
    void closeCity();
    // 1: a city was confirmed; 0: the picker was closed.
    void actionSheet(const std::shared_ptr<ui::View>& sheet, int index) override;

    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

    // The back button: ends editing and dismisses the screen.
    void finish();

    // Shows the picture at `address` in `imageView` once it arrives (PictureFetch): only a 200
    // reply with a picture shows one, anything else leaves the view without a picture.
    static void getPictureFromServer(const QString& address, const std::shared_ptr<ui::ImageView>& imageView);

    // The rows, in the order of the last reply.
    std::vector<std::shared_ptr<SchoolModel>> mSourceData;
    QString cityName;
    QString koubeiOrder, hotsOrder, priceOrder;
    QString koubeiClickStatus, hotsClickStatus, piceClickStatus;
    QString koubeiClickStatusIn, hotsClickStatusIn, priceClickStatusIn;
    QString cityClickStatus;
    std::shared_ptr<ui::CityPickerSheet> locateView;

    std::weak_ptr<ui::TableView> jxtableView;
    std::weak_ptr<ui::Button> cityBtn, koubeiBtn, renqiBtn, priceBtn;
    std::weak_ptr<ui::Label> cityLable, koubeiLable, renqiLable, priceLable;
    std::weak_ptr<ui::Label> citySuperLable, koubeiSuperLable, hotsSuperLable, priceSuperLable;
    std::weak_ptr<ui::LayoutConstraint> cityConstraints, renqiConstraints, koubeiSuperLableContrainst,
        returnJxConstraints, cityNameContrainst;

private:
    // One sort key's state and the views that show it.
    struct SortKey {
        QString JiaXiaoController::*order;
        QString JiaXiaoController::*clickStatus;
        QString JiaXiaoController::*clickStatusIn;
        std::weak_ptr<ui::Label> JiaXiaoController::*label;
        std::weak_ptr<ui::Button> JiaXiaoController::*button;
    };
    static const SortKey kSortKeys[3];
    void tapSortKey(int index);
    void schoolDirectoryHandler(const ServiceReply& reply);
    // No reply, or the connection broke off: the list empties and the busy notice says why.
    void schoolDirectoryStopped(const QString& notice);
};
