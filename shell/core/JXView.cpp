#include "shell/core/JXView.h"

#include "platform/ActionSheetDelegate.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LayerAnimations.h"
#include "platform/LoadError.h"
#include "platform/Nib.h"
#include "platform/PickerView.h"
#include "platform/Transition.h"
#include "shell/core/AppConfig.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/SchoolModel.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/TevTools.h"

#include <QJsonArray>

namespace {

std::shared_ptr<SchoolModel> emptySchool() { return SchoolModel::newWithDict({}); }

}  // namespace

void JXView::registerClass() {
    UI_REGISTER_CLASS(JXView)
    UI_OUTLETS(JXView, jxPicker, jxTitle, jxTitleLable, jxCancleBtn, jxConfirm)
    UI_ACTIONS(JXView, locate, cancel);
}

std::shared_ptr<JXView> JXView::create(const QString& title, std::weak_ptr<ui::ActionSheetDelegate> delegate) {
    auto sheet = std::dynamic_pointer_cast<JXView>(ui::Nib::named(QStringLiteral("JXView"))->instantiate());
    if (!sheet) throw ui::LoadError("nib \"JXView\": its top view is not a JXView");
    sheet->setDelegate(std::move(delegate));
    sheet->jxTitleLable.lock()->setText(title);
    auto picker = sheet->jxPicker.lock();
    picker->setDataSource(sheet);
    picker->setDelegate(sheet);
    return sheet;
}

JXView::JXView() : m_model(emptySchool()) {}

JXView::~JXView() = default;

void JXView::setModel(std::shared_ptr<SchoolModel> model) { m_model = model ? std::move(model) : emptySchool(); }

void JXView::showInView(const std::shared_ptr<ui::View>& view, const QString& setCityName) {
    if (!view) return;
    m_cityName = setCityName;
    auto self = std::static_pointer_cast<JXView>(shared_from_this());

    auto slideIn = ui::Transition::create(ui::Transition::Type::Push, ui::Transition::Subtype::FromTop);
    slideIn->setDuration(slideDuration);
    slideIn->setTimingFunction(ui::TimingFunction::EaseInEaseOut);
    slideIn->setDelegate(self);
    setAlpha(1);
    ui::LayerAnimations::add(self, slideIn, QStringLiteral("sheetSlideIn"));

    placeAtBottomOf(view);
    findSchools(m_cityName);
}

void JXView::showInView(const std::shared_ptr<ui::View>& view) {
    if (!view) return;
    setAlpha(1);
    placeAtBottomOf(view);
}

// The nib pins the sheet, and the wheel in it, to the host's sides: on every phone the wheel, its
// rows and its middle band are as wide as the screen.
void JXView::placeAtBottomOf(const std::shared_ptr<ui::View>& view) {
    const ui::Rect own = frame();
    setFrame(ui::Rect(0, view->bounds().height() - own.height(), own.width(), own.height()));
    view->addSubview(shared_from_this());
}

void JXView::findSchools(const QString& city) {
    ServiceRequest request(RequestIndex::SchoolListRequest(RequestIndex::SchoolListFor::SchoolSheet));
    // Only a sheet without a city asks for the default one; an empty city goes out as it is.
    request.addItem({{QStringLiteral("cityName"), city.isNull() ? AppConfig::defaultCity() : city}});
    auto self = std::static_pointer_cast<JXView>(shared_from_this());
    request.send(self, [self](const ServiceReply& reply) { self->schoolsArrived(reply); });
}

void JXView::schoolsArrived(const ServiceReply& reply) {
    m_comboBoxDatasource.clear();
    m_model = emptySchool();
    if (RequestIndex::SchoolListRequest(RequestIndex::SchoolListFor::SchoolSheet).succeeded(reply)) {
        for (const QJsonValue& school : reply.payloadList(QStringLiteral("OrgInfo")))
            m_comboBoxDatasource.push_back(SchoolModel::newWithDict(school.toObject()));
        if (!m_comboBoxDatasource.empty()) m_model = m_comboBoxDatasource.front();
        OverlayShortcuts::showSuccess(QStringLiteral("数据加载完成"));
    } else {
        OverlayShortcuts::showError(QStringLiteral("系统暂时未录入"));
    }
    // The wheel shows the list as it now is, and its first row is the school in model().
    if (auto picker = jxPicker.lock()) picker->reloadAllComponents();
}

void JXView::locate(ui::Button*) { close(confirmIndex); }

void JXView::cancel(ui::Button*) { close(cancelIndex); }

void JXView::close(int index) {
    auto self = shared_from_this();
    // The same slide out and delayed removal as every sheet. That helper reports index 0 only to
    // the city picker's kind of sheet; the school sheet answers with its own index below.
    TevTools::cancleView(self);
    if (auto screen = delegate()) screen->actionSheet(self, index);
}

int JXView::numberOfComponentsInPickerView(ui::PickerView&) { return 1; }

int JXView::numberOfRowsInComponent(ui::PickerView&, int component) {
    return component == 0 ? static_cast<int>(m_comboBoxDatasource.size()) : 0;
}

double JXView::rowHeightForComponent(ui::PickerView&, int) { return rowHeight; }

QString JXView::titleForRow(ui::PickerView&, int row, int) {
    if (row < 0 || row >= static_cast<int>(m_comboBoxDatasource.size())) return {};
    return m_comboBoxDatasource[row]->Name();
}

void JXView::didSelectRow(ui::PickerView&, int row, int) {
    if (row < 0 || row >= static_cast<int>(m_comboBoxDatasource.size())) return;
    m_model = m_comboBoxDatasource[row];
}

void JXView::animationDidStop(ui::Animation&, bool) {}
