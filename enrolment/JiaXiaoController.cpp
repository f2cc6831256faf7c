/*
 * Runs the school directory. viewDidLoad wires the table, sizes the bar, sets the initial city and
 * key state, and sends the first request. Each sort key's tap goes through one shared routine,
 * driven by the kSortKeys table of pointers to the key's state and views. The routine updates the
 * key states, slides the city picker out and asks again. A reply, or a broken connection, replaces
 * mSourceData and reloads the table. The picker's confirm answer changes cityName and asks again.
 */
#include "enrolment/JiaXiaoController.h"

#include "enrolment/JxTableViewCell.h"
#include "enrolment/ShoolMessageController.h"
#include "enrolment/Taps.h"
#include "platform/Button.h"
#include "platform/CityPickerSheet.h"
#include "platform/ClassRegistry.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/Log.h"
#include "platform/Nib.h"
#include "platform/PercentEscaping.h"
#include "platform/TableView.h"
#include "platform/WebImage.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/PictureFetch.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ScenePresenter.h"
#include "shell/core/SchoolModel.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/TevTools.h"
#include "shell/core/WeakAction.h"

#include <QJsonArray>

namespace {

// The colour of the active key's label and of the city label while the picker is open.
const ui::Color kActiveGreen = ui::Color::rgb(76, 163, 64);
// "-1" marks a key or the city bar as inactive and "0" as active, in both the click status and the
// arrow state.
const QString kNotActive = QStringLiteral("-1");
const QString kActive = QStringLiteral("0");

// Yields the up arrow for true and the down arrow otherwise.
std::shared_ptr<ui::Image> arrow(bool up) {
    return ui::Image::named(up ? QStringLiteral("up.png") : QStringLiteral("down.png"));
}

}  // namespace

// Rows 0, 1 and 2 are reputation, popularity and price, the indices that orderKouBei, orderHots
// and orderPrice pass to tapSortKey.
const JiaXiaoController::SortKey JiaXiaoController::kSortKeys[3] = {
    {&JiaXiaoController::koubeiOrder, &JiaXiaoController::koubeiClickStatus, &JiaXiaoController::koubeiClickStatusIn,
     &JiaXiaoController::koubeiLable, &JiaXiaoController::koubeiBtn},
    {&JiaXiaoController::hotsOrder, &JiaXiaoController::hotsClickStatus, &JiaXiaoController::hotsClickStatusIn,
     &JiaXiaoController::renqiLable, &JiaXiaoController::renqiBtn},
    {&JiaXiaoController::priceOrder, &JiaXiaoController::piceClickStatus, &JiaXiaoController::priceClickStatusIn,
     &JiaXiaoController::priceLable, &JiaXiaoController::priceBtn},
};

void JiaXiaoController::registerClass() {
    UI_REGISTER_CLASS(JiaXiaoController)
    UI_OUTLETS(JiaXiaoController, jxtableView, cityBtn, koubeiBtn, renqiBtn, priceBtn, cityLable, koubeiLable,
               renqiLable, priceLable, citySuperLable, koubeiSuperLable, hotsSuperLable, priceSuperLable,
               cityConstraints, renqiConstraints, koubeiSuperLableContrainst, returnJxConstraints, cityNameContrainst)
    UI_ACTIONS(JiaXiaoController, finish);
}

// initView runs before getSchools because the request reads the cityName that initView sets; the
// delegate and data source are set first, so the reply's reload reaches this controller.
void JiaXiaoController::viewDidLoad() {
    auto table = jxtableView.lock();
    auto self = std::static_pointer_cast<JiaXiaoController>(shared_from_this());
    table->setDelegate(self);
    table->setDataSource(self);
    table->setRowHeight(rowHeight);
    // No empty rows drawn below the schools, nor in place of them while there are none.
    table->setTableFooterView(ui::View::create());
    constainstView();
    initView();
    getSchools();
}

void JiaXiaoController::initView() {
    // With every order empty, the first request sends only cityName.
    koubeiClickStatus = hotsClickStatus = piceClickStatus = kNotActive;
    koubeiClickStatusIn = hotsClickStatusIn = priceClickStatusIn = kNotActive;
    cityClickStatus = kNotActive;
    koubeiOrder = hotsOrder = priceOrder = QStringLiteral("");

    const QString found = TevTools::getCityName();
    // An empty city name from TevTools falls back to the fixed default city.
    cityName = found.isEmpty() ? QStringLiteral("合肥") : found;

    // The picker reports its answers to this controller through actionSheet.
    locateView = ui::CityPickerSheet::create(QStringLiteral("定位城市"),
                                             std::static_pointer_cast<JiaXiaoController>(shared_from_this()));

    addTap(*citySuperLable.lock(), weakAction(*this, &JiaXiaoController::selectCity));
    addTap(*koubeiSuperLable.lock(), weakAction(*this, &JiaXiaoController::orderKouBei));
    addTap(*hotsSuperLable.lock(), weakAction(*this, &JiaXiaoController::orderHots));
    addTap(*priceSuperLable.lock(), weakAction(*this, &JiaXiaoController::orderPrice));
}

void JiaXiaoController::constainstView() {
    const DeviceSize size = DeviceSize::current();
    // On a 320-point-wide screen each quarter is 80 points.
    const double quarter = TevTools::getScreenWidth() / 4;
    if (!size.isNarrow()) {
        // The city and the three keys share a wider bar in quarters (the price area takes what is
        // left), so that their arrows stand evenly apart on every phone.
        DeviceSize::setConstants({cityConstraints, koubeiSuperLableContrainst, renqiConstraints}, quarter);
        return;
    }
    // On narrow phones the city area gets a quarter plus 2 (82 on a 320 width), and reputation and
    // popularity get one quarter each.
    DeviceSize::setConstants({cityConstraints}, quarter + 2);
    DeviceSize::setConstants({renqiConstraints, koubeiSuperLableContrainst}, quarter);
    size.setConstants({returnJxConstraints}, {.at320x480 = 4, .at320x568 = 5});
}

void JiaXiaoController::getSchools() {
    // tapSortKey empties the other two keys' orders, so at most one ordering field goes along with
    // cityName.
    ServiceItem item{{QStringLiteral("cityName"), cityName}};
    if (!koubeiOrder.isEmpty()) item.emplace_back(QStringLiteral("ordertypegrade"), koubeiOrder);
    if (!priceOrder.isEmpty()) item.emplace_back(QStringLiteral("ordertypemoney"), priceOrder);
    if (!hotsOrder.isEmpty()) item.emplace_back(QStringLiteral("ordertypehots"), hotsOrder);

    ServiceRequest request(RequestIndex::SchoolListRequest(RequestIndex::SchoolListFor::Directory));
    request.addItem(item);
    auto self = std::static_pointer_cast<JiaXiaoController>(shared_from_this());
    // The second callback handles no reply or a connection that broke off, instead of the reply
    // handler.
    request.send(
        self, [self](const ServiceReply& reply) { self->schoolDirectoryHandler(reply); },
        [self](const QString& notice) { self->schoolDirectoryStopped(notice); });
}

void JiaXiaoController::schoolDirectoryStopped(const QString& notice) {
    // An empty reply makes the handler clear the rows and reload, so the table empties before the
    // error notice shows.
    schoolDirectoryHandler(ServiceReply());
    OverlayShortcuts::showError(notice);
}

void JiaXiaoController::schoolDirectoryHandler(const ServiceReply& reply) {
    // The rows are cleared before the success check, so a failed reply leaves an empty table
    // rather than the last city's schools.
    mSourceData.clear();
    if (RequestIndex::SchoolListRequest(RequestIndex::SchoolListFor::Directory).succeeded(reply))
        for (const QJsonValue& entry : reply.payloadList(QStringLiteral("OrgInfo")))
            mSourceData.push_back(SchoolModel::newWithDict(entry.toObject()));
    if (auto table = jxtableView.lock()) table->reloadData();
}

// index must be 0 to 2. Trace for price from idle: the first tap sets order "2" and turns its
// label green; the second sets "1" and shows the up arrow; the third sets "2" again with the down
// arrow.
void JiaXiaoController::tapSortKey(int index) {
    const SortKey& key = kSortKeys[index];
    // The other two keys lose their order and both states, so that a later tap on one of them
    // starts again at "2".
    for (int other = 0; other < 3; ++other) {
        if (other == index) continue;
        const SortKey& reset = kSortKeys[other];
        this->*reset.clickStatus = kNotActive;
        this->*reset.order = QStringLiteral("");
        this->*reset.clickStatusIn = kNotActive;
    }
    if (this->*key.clickStatus == kNotActive) {
        for (int other = 0; other < 3; ++other) {
            const SortKey& each = kSortKeys[other];
            (this->*each.label).lock()->setTextColor(other == index ? kActiveGreen : ui::Color::black());
            if (other != index) (this->*each.button).lock()->setBackgroundImage(arrow(false));
        }
        this->*key.clickStatus = kActive;
        this->*key.order = QStringLiteral("2");
    } else if (this->*key.clickStatusIn == kNotActive) {
        this->*key.order = QStringLiteral("1");
        (this->*key.button).lock()->setBackgroundImage(arrow(true));
        this->*key.clickStatusIn = kActive;
    } else {
        (this->*key.button).lock()->setBackgroundImage(arrow(false));
        this->*key.clickStatusIn = kNotActive;
        this->*key.order = QStringLiteral("2");
    }
    // Every sort tap slides the picker out, even if it was not open, and sends a new request.
    closeCity();
    getSchools();
}

void JiaXiaoController::orderKouBei(ui::GestureRecognizer*) { tapSortKey(0); }

void JiaXiaoController::orderHots(ui::GestureRecognizer*) { tapSortKey(1); }

void JiaXiaoController::orderPrice(ui::GestureRecognizer*) { tapSortKey(2); }

void JiaXiaoController::selectCity(ui::GestureRecognizer*) {
    // The city bar toggles: the first tap opens the picker with a green label and the up arrow,
    // and the next closes it and restores both.
    if (cityClickStatus == kNotActive) {
        cityLable.lock()->setTextColor(kActiveGreen);
        cityBtn.lock()->setBackgroundImage(arrow(true));
        cityClickStatus = kActive;
        openCity();
    } else {
        cityLable.lock()->setTextColor(ui::Color::black());
        cityBtn.lock()->setBackgroundImage(arrow(false));
        cityClickStatus = kNotActive;
        closeCity();
    }
}

void JiaXiaoController::openCity() { locateView->showInView(view()); }

void JiaXiaoController::closeCity() { TevTools::cancleView(locateView); }

void JiaXiaoController::actionSheet(const std::shared_ptr<ui::View>&, int index) {
    // Answers other than close and confirm are ignored and leave the bar as it is.
    if (index != ui::CityPickerSheet::closeIndex && index != ui::CityPickerSheet::confirmIndex) return;
    const ui::PickedCity picked = locateView->locate();
    ui::log(QStringLiteral("city: %1 lat: %2 lng: %3")
                .arg(picked.city)
                .arg(picked.coordinate.latitude)
                .arg(picked.coordinate.longitude));
    // Only a confirm changes the city: a pick of "合肥" sets the label to "合肥" and cityName to
    // "合肥市", then asks again.
    if (index == ui::CityPickerSheet::confirmIndex) {
        cityLable.lock()->setText(picked.city);
        cityName = picked.city + QStringLiteral("市");
        getSchools();
    }
    // Close and confirm both return the city bar to its inactive look.
    cityLable.lock()->setTextColor(ui::Color::black());
    cityBtn.lock()->setBackgroundImage(arrow(false));
    cityClickStatus = kNotActive;
}

// The table has one list; the section number is not used.
int JiaXiaoController::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(mSourceData.size()); }

std::shared_ptr<ui::TableViewCell> JiaXiaoController::cellForRowAtIndexPath(ui::TableView& table,
                                                                            const ui::IndexPath& indexPath) {
    // A reused "Cell" is taken when one exists, otherwise the cell is loaded from the nib
    // "jiaxiaoCell".
    auto cell =
        std::dynamic_pointer_cast<JxTableViewCell>(table.dequeueReusableCellWithIdentifier(QStringLiteral("Cell")));
    if (!cell)
        cell = std::dynamic_pointer_cast<JxTableViewCell>(ui::Nib::named(QStringLiteral("jiaxiaoCell"))->instantiate());
    // The narrow-phone title width is set each time a cell is filled, reused or not.
    if (DeviceSize::current().isNarrow()) DeviceSize::setConstants({cell->titleConstainst}, 120);

    // at() throws if the row lies outside the current rows.
    const SchoolModel& school = *mSourceData.at(static_cast<size_t>(indexPath.row));
    // A fresh logo view per row: a reused cell must not show the logo of the row it left.
    if (cell->remoteImageView) cell->remoteImageView->removeFromSuperview();
    cell->remoteImageView = ui::ImageView::create(JxTableViewCell::logoFrame());
    cell->contentView()->addSubview(cell->remoteImageView);
    // The logo address is percent-escaped before it is loaded.
    ui::setImageWithURL(cell->remoteImageView, ui::addingPercentEscapes(school.LogoURL()));

    cell->jxName.lock()->setText(school.Name());
    // For example, Hots "12" reads "点击量:有12人点赞".
    cell->dianjiCount.lock()->setText(QStringLiteral("点击量:有%1人点赞").arg(school.Hots()));
    // A money value of "0" shows "面议" and any other shows the amount, e.g. "3000" gives "3000元".
    cell->price.lock()->setText(school.Money() == QLatin1String("0") ? QStringLiteral("面议")
                                                                     : QStringLiteral("%1元").arg(school.Money()));
    cell->address.lock()->setText(school.Address());
    return cell;
}

void JiaXiaoController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    const auto& school = mSourceData.at(static_cast<size_t>(indexPath.row));
    // The detail is created from the scene "schoolMessage", given the row's model and logo
    // address, and presented with animation.
    auto detail = ScenePresenter::instantiate<ShoolMessageController>(*this, QStringLiteral("schoolMessage"));
    detail->setModel(school);
    detail->setLogoUrl(school->LogoURL());
    presentViewController(detail, true);
}

void JiaXiaoController::finish() {
    endEditing(true);
    dismissViewController(true);
}

void JiaXiaoController::getPictureFromServer(const QString& address, const std::shared_ptr<ui::ImageView>& imageView) {
    // The loading is handed to PictureFetch; this static method only forwards to it.
    PictureFetch::showIn(address, imageView);
}
