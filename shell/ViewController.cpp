/*
 * Runs the hub. It holds a paged scroll view of three screen-wide pages (news, learning and
 * personal centre), a three-button bar that pages it, two pairs of subject buttons that record the
 * chosen subject, and entries that present other scenes. viewDidLoad wires the pages, the bar and
 * the tappable rows, then reads the sign-in store. flushData reads that store again on every
 * appearance and whenever a sign-in is forgotten, so the login line follows it. Each appearance
 * also replaces the news table and banner on the first page with new ones.
 */
#include "shell/ViewController.h"

#include "enrolment/KaoshiMijiViewController.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/Log.h"
#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/Timer.h"
#include "platform/UserDefaults.h"
#include "platform/View.h"
#include "shell/HomeView.h"
#include "shell/MainNewsTableView.h"
#include "shell/core/AppConfig.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/JiaXiaoModel.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/ScenePresenter.h"
#include "shell/core/SignInKeys.h"
#include "shell/core/SignInStore.h"
#include "shell/core/TevTools.h"
#include "shell/core/UserModel.h"
#include "shell/core/WeakAction.h"

#include <QJsonObject>

#include <cmath>

namespace {

// The pairs' state texts: "-1" the first subject of the pair is chosen, "0" the second.
const QString kFirstChosen = QStringLiteral("-1");
const QString kSecondChosen = QStringLiteral("0");

// The chosen subject's background and the bar's highlighted titles.
const ui::Color kGreen = ui::Color::rgb(61, 162, 30);
const ui::Color kPairOther = ui::Color::rgb(211, 211, 211);

// Height in points of the page bar, taken from the bottom of the screen.
constexpr double kBottomBarHeight = 60;

// One subject of a pair chosen: selected with the green background, the other not, in grey.
void choose(const std::weak_ptr<ui::Button>& chosen, const std::weak_ptr<ui::Button>& other) {
    // Either button may be gone; each side is set only while it still exists.
    if (auto button = chosen.lock()) {
        button->setSelected(true);
        button->setBackgroundColor(kGreen);
    }
    if (auto button = other.lock()) {
        button->setSelected(false);
        button->setBackgroundColor(kPairOther);
    }
}

}  // namespace

// Only the names listed here can be bound by the storyboard's outlet and action connections.
void ViewController::registerClass() {
    UI_REGISTER_CLASS(ViewController)
    UI_OUTLETS(ViewController, mScrollView, mTitle, mGuideScroll, mPageControl, loginDesc, loginView, registView,
               aboutUsView, playPhoneView, yijianFakuiView, pingJiaView, kmOne, kmFour, km2Btn, km3Btn)
    UI_OUTLETS(ViewController, con_learnCarL, con_learnCarW, con_learnCarH, con_learnCarT, con_accountL, con_accountW,
               con_accountH, con_accountT, con_topView)
    UI_OUTLETS(ViewController, wybmWidthContraist, xyxxWidthContraist, bmxuzhiWidthContraist, plwidthContraist,
               jxzsWidthContraist, wybmHeightContraist, xyxinxiHeightContraist, bmxzHeightContraist, plHeightContraist,
               jxHeightContraist)
    UI_OUTLETS(ViewController, zjBtn_ZjView_top, sxBtn_view_top, sjBtn_view_top, zxBtn_view_top, zjBtn_view_top,
               mn_btn_view_top, ct_btn_view_top, sc_btn_view_top, pc_btn_view_top, yyBtn_view_top, pjBtn_view_top,
               kqbdBtn_View_top, ksmjBtn_view_top)
    UI_OUTLETS(ViewController, con_modelView, con_zjView, con_mnView, con_belowView, con_yyView, topViw_top,
               km3RightConstaintH, km1BtnViewH, viewKm1BtnH, km4ViewH)
    UI_OUTLETS(ViewController, yyImgH, yyImgW, pjImgH, pjImgW, kqbdImgH, kqbdImgW, ksmjImgH, ksmjImgW)
    UI_OUTLETS(ViewController, con_login_view, con_registView, con_aboutUs_view, con_phone_view, con_fkView,
               loginArrowTop, loginBtnTop, loginLableTop, zcArrowTop, zcBtnTop, zcLableTop, fkBtnTop, fkLableTop,
               fkArrowTop, aboutBtnTop, aboutLableTop, aboutArrowTop, phoneBtnTop, phoneLableTop, phoneArrowTop)
    UI_ACTIONS(ViewController, showYY, clickPingJia, km2Click, km3Click, selectkmOne, selectkmFour, jumStuMessage, wybmBtn, clickksmjView,
               kqbdClick, peiLianClick, mnKSCLick, pageChange, pageControl);
}

// Valid only once the hub is owned by a shared pointer, since it relies on shared_from_this.
std::shared_ptr<ViewController> ViewController::self() {
    return std::static_pointer_cast<ViewController>(shared_from_this());
}

// --- Lifecycle ---

void ViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // initView sets both subject pairs to their first subject before anything reads the store.
    initView();

    resetBookingChoice();

    // The scene's frames are those of its design size until the view is laid out on this screen;
    // the pages' content size is measured from the laid-out frame.
    view()->layoutIfNeeded();
    auto pages = mScrollView.lock();
    pages->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(self()));
    pages->setPagingEnabled(true);
    const ui::Size frame = pages->frame().size;
    // Three pages side by side: a laid-out width of 375 gives content 1125 points wide.
    pages->setContentSize({3 * frame.width, frame.height});

    pages->addSubview(mGuideScroll.lock());
    // The page control goes on the hub's view rather than on the pages, so it stays in place while
    // they scroll.
    view()->addSubview(mPageControl.lock());

    // The bar is added after the pages, so it lies above them.
    makeBottomBar();
    flushData();
    makeRowsTappable();

    // A refused sign-in (a restart of the service signs everyone out) is forgotten wherever it
    // happens; the hub reads the store again then, so that its login line, its gates and its
    // entries never act for a sign-in that is gone.
    std::weak_ptr<ViewController> hub = self();
    // The closure holds the hub weakly, so the store's listener neither keeps the hub alive nor
    // acts after it is gone.
    SignInStore::whenForgotten(hub, [hub] {
        if (auto alive = hub.lock()) alive->flushData();
    });
}

void ViewController::makeBottomBar() {
    const double width = TevTools::getScreenWidth();
    const double height = TevTools::getScreenHeight();
    const QString titles[] = {QStringLiteral("推荐"), QStringLiteral("学车"), QStringLiteral("我的")};
    std::shared_ptr<ui::Button>* buttons[] = {&m_mBtnNews, &m_mBtnStudy, &m_mBtnAccount};
    for (int i = 0; i < 3; ++i) {
        auto button =
            ui::Button::create(ui::Rect(i * width / 3, height - kBottomBarHeight, width / 3, kBottomBarHeight));
        button->setTitle(titles[i]);
        button->setBackgroundColorForState(ui::Color::lightGray(), ui::ControlState::Highlighted);
        button->setTitleColor(kGreen, ui::ControlState::Highlighted);
        // TouchDown switches the page on the press rather than on release.
        button->addTarget(ui::ControlEvent::TouchDown, weakAction(*this, &ViewController::BtnCallback));
        view()->addSubview(button);
        *buttons[i] = button;
    }
    // Page 0 shows first, so the news button starts highlighted.
    m_mBtnNews->setHighlighted(true);
}

void ViewController::makeRowsTappable() {
    const std::pair<std::weak_ptr<ui::View>, void (ViewController::*)(ui::GestureRecognizer*)> rows[] = {
        {loginView, &ViewController::login},
        {registView, &ViewController::regist},
        {aboutUsView, &ViewController::aboutUs},
        {playPhoneView, &ViewController::playPhone},
        {yijianFakuiView, &ViewController::yijianFakui},
    };
    for (const auto& [row, action] : rows)
        row.lock()->addGestureRecognizer(ui::TapGestureRecognizer::create(weakAction(*this, action)));
}

void ViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    // What the screens shown over the hub did to the sign-in shows as soon as the hub is back.
    flushData();
    // The pages' size and paging are set again on every appearance.
    auto pages = mScrollView.lock();
    const ui::Size frame = pages->frame().size;
    pages->setContentSize({3 * frame.width, frame.height});
    pages->setShowsHorizontalScrollIndicator(true);
    pages->setPagingEnabled(true);

    // The previous table and banner come off the page, and the old banner's timer is stopped,
    // before new ones are made.
    if (m_mNewsTableView) m_mNewsTableView->removeFromSuperview();
    if (m_mGuideView) {
        m_mGuideView->removeFromSuperview();
        if (const auto& timer = m_mGuideView->myTimer()) timer->invalidate();
    }

    // The new table sends its own request at once, so every appearance fetches the news list
    // again.
    auto table = MainNewsTableView::create(ui::Rect(0, 0, frame.width, frame.height));
    table->setSuperViewController(self());
    pages->addSubview(table);
    auto banner = HomeView::create(ui::Rect(0, 0, TevTools::getScreenWidth(), 0.25 * TevTools::getScreenHeight()));
    // The banner is added after the table, so it lies over row 0, which is made the same
    // quarter-screen height.
    pages->addSubview(banner);

    m_mNewsTableView = table;
    m_mGuideView = banner;
}

void ViewController::updateViewConstraints() {
    ui::ViewController::updateViewConstraints();
    const double width = TevTools::getScreenWidth();
    const double height = TevTools::getScreenHeight();
    const double border = TevTools::getScreenBoarder();
    ui::log(QStringLiteral("hub: screen %1 x %2").arg(width).arg(height));
    // The static setConstants gives one value on every screen; the member form takes values for
    // the screen classes named in its argument.
    const DeviceSize size = DeviceSize::current();

    // Page 1 starts one screen to the right, page 2 two screens; each is one screen wide.
    DeviceSize::setConstants({con_learnCarL}, width - border);
    DeviceSize::setConstants({con_learnCarW}, width);
    DeviceSize::setConstants({con_learnCarH}, height);
    // The learning page's height is first the screen height, then the value for the screen class
    // where one is given.
    size.setConstants({con_learnCarH}, {.at320x568 = 401, .at375 = 525, .at414 = 525});
    size.setConstants({con_accountH}, {.at320x480 = 382, .at320x568 = 382, .at375 = 535, .at414 = 535});

    // The five square tiles of the learning page.
    size.setConstants(
        {wybmWidthContraist, xyxxWidthContraist, bmxuzhiWidthContraist, plwidthContraist, jxzsWidthContraist,
         wybmHeightContraist, xyxinxiHeightContraist, bmxzHeightContraist, plHeightContraist, jxHeightContraist},
        {.at320x480 = 55, .at320x568 = 55, .at375 = 65, .at414 = 70});
    // spreadTiles runs after the tile widths are set, since it adds them up.
    spreadTiles();
    size.setConstants({topViw_top}, {.at320x480 = 113});
    size.setConstants({km3RightConstaintH}, {.at320x480 = 20, .at320x568 = 20});
    size.setConstants({km1BtnViewH}, {.at320x480 = 3});
    size.setConstants({viewKm1BtnH}, {.at320x480 = 10});
    size.setConstants({km4ViewH}, {.at320x480 = 2});
    // Larger spacing for the learning page's buttons and the personal-centre rows applies on wide
    // screens only.
    if (size.isWide()) applyWideScreenConstants();

    DeviceSize::setConstants({con_accountL}, 2 * width - border);
    DeviceSize::setConstants({con_accountW}, width);
}

void ViewController::spreadTiles() {
    // Six equal gaps, at the edges and between the tiles, centre the row on every screen width.
    const Constraint widths[] = {wybmWidthContraist, xyxxWidthContraist, bmxuzhiWidthContraist, plwidthContraist,
                                 jxzsWidthContraist};
    // Example: five tiles of 65 on a 375-point screen add up to 325, so each gap is 50 / 6, about
    // 8.3 points.
    double tiles = 0;
    for (const Constraint& width : widths)
        if (auto constraint = width.lock()) tiles += constraint->constant();
    // Only the width constraints that still exist count towards the tiles' total.
    const double gap = (TevTools::getScreenWidth() - tiles) / 6;
    for (const Constraint& width : widths) {
        auto constraint = width.lock();
        auto tile = constraint ? constraint->item() : nullptr;
        if (!tile) continue;
        // Each tile's leading and horizontal-spacing constraints, where they are found, get the
        // same gap.
        for (const auto attribute : {ui::LayoutConstraint::Attribute::Leading,
                                     ui::LayoutConstraint::Attribute::HorizontalSpacing})
            if (auto pin = ui::LayoutConstraint::on(*tile, attribute)) pin->setConstant(gap);
    }
}

void ViewController::applyWideScreenConstants() {
    DeviceSize::setConstants({zjBtn_ZjView_top, sxBtn_view_top, sjBtn_view_top, zxBtn_view_top, zjBtn_view_top,
                              mn_btn_view_top, ct_btn_view_top, sc_btn_view_top, pc_btn_view_top, yyBtn_view_top,
                              pjBtn_view_top, kqbdBtn_View_top, ksmjBtn_view_top},
                             20);
    DeviceSize::setConstants({con_modelView, con_belowView}, 60);
    DeviceSize::setConstants({con_zjView, con_mnView, con_yyView}, 80);
    DeviceSize::setConstants({con_login_view}, 130);
    DeviceSize::setConstants({con_registView, con_aboutUs_view, con_phone_view, con_fkView}, 80);
    DeviceSize::setConstants({loginArrowTop, loginLableTop}, 40);
    DeviceSize::setConstants({loginBtnTop}, 30);
    DeviceSize::setConstants({zcBtnTop, fkBtnTop, aboutBtnTop, phoneBtnTop}, 20);
    DeviceSize::setConstants(
        {zcLableTop, zcArrowTop, fkLableTop, fkArrowTop, aboutLableTop, aboutArrowTop, phoneLableTop, phoneArrowTop},
        30);
}

// --- Subject choices and sign-in ---

void ViewController::initView() {
    // Keeps the app's standard user defaults.
    m_userDefaultes = &ui::UserDefaults::standard();

    // Both pairs start on their first subject: booking subject "2" and exam type "1".
    m_clickKm2Type = kFirstChosen;
    choose(km2Btn, km3Btn);
    SignInStore::setBookingSubject(QStringLiteral("2"));

    m_clickKm1Type = kFirstChosen;
    choose(kmOne, kmFour);
    TevTools::setKmType(QStringLiteral("1"));
}

void ViewController::flushData() {
    // The coach type and the student model are cleared on each read, so nothing of a previous
    // account type survives.
    m_type = SignInStore::accountType();
    m_coachType = QString();
    m_model.reset();
    const QJsonObject record = SignInStore::record();
    auto line = loginDesc.lock();
    if (m_type == SignInKeys::schoolAccount) {
        auto account = JiaXiaoModel::newWithDict(record);
        m_coachType = account->Type();
        // A school or coach sign-in also sets the organisation identifier that TevTools hands out.
        TevTools::setOrgId(account->OrgID());
        line->setText(account->UserName());
    } else if (m_type == SignInKeys::studentAccount) {
        m_model = UserModel::newWithDict(record);
        line->setText(m_model->phone());
    } else {
        // No recognised account type: the line asks the user to log in.
        line->setText(QStringLiteral("请进行登录"));
    }
}

void ViewController::km2Click() {
    // A tap on the subject already chosen changes nothing; only switching from the second subject
    // acts.
    if (m_clickKm2Type != kSecondChosen) return;
    m_clickKm2Type = kFirstChosen;
    choose(km2Btn, km3Btn);
    SignInStore::setBookingSubject(QStringLiteral("2"));
}

void ViewController::km3Click() {
    // Acts only while the first subject is chosen, then records "3" as the booking subject.
    if (m_clickKm2Type != kFirstChosen) return;
    m_clickKm2Type = kSecondChosen;
    choose(km3Btn, km2Btn);
    SignInStore::setBookingSubject(QStringLiteral("3"));
}

void ViewController::selectkmOne() {
    ui::log(QStringLiteral(">>>>>>>>>>>>>>>1"));
    // Switches back to subject one only from subject four and sets exam type "1".
    if (m_clickKm1Type != kSecondChosen) return;
    m_clickKm1Type = kFirstChosen;
    choose(kmOne, kmFour);
    TevTools::setKmType(QStringLiteral("1"));
}

void ViewController::selectkmFour() {
    ui::log(QStringLiteral(">>>>>>>>>>>>>>>4"));
    // Switches to subject four only from subject one and sets exam type "4".
    if (m_clickKm1Type != kFirstChosen) return;
    m_clickKm1Type = kSecondChosen;
    choose(kmFour, kmOne);
    TevTools::setKmType(QStringLiteral("4"));
}

// --- Page selection ---

void ViewController::BtnCallback(ui::Button* sender) {
    // Any sender other than the news or study button counts as page 2.
    const int page = sender == m_mBtnNews.get() ? 0 : sender == m_mBtnStudy.get() ? 1 : 2;
    resetBtnStateColor(page);
    auto pages = mScrollView.lock();
    const ui::Size frame = pages->frame().size;
    // The jump is not animated; the scroll callback then sets the title for the new page.
    pages->scrollRectToVisible(ui::Rect(page * frame.width, 0, frame.width, frame.height), false);
}

void ViewController::resetBtnStateColor(int page) {
    // Any page other than 0 or 1, such as -1 or 3, highlights the third button.
    const int chosen = page == 0 ? 0 : page == 1 ? 1 : 2;
    const std::shared_ptr<ui::Button>* buttons[] = {&m_mBtnNews, &m_mBtnStudy, &m_mBtnAccount};
    for (int i = 0; i < 3; ++i) {
        const auto& button = *buttons[i];
        button->setHighlighted(i == chosen);
        button->setTitleColor(i == chosen ? kGreen : ui::Color::white(), ui::ControlState::Normal);
        button->setTitleColor(kGreen, ui::ControlState::Highlighted);
    }
}

void ViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    ui::log(QStringLiteral("scroll scorll"));
    // Scroll events from any other scroll view change nothing.
    if (&scrollView != mScrollView.lock().get()) return;
    const double width = scrollView.frame().width();
    // The page at least half of which is in view.
    const int page = static_cast<int>(std::floor((scrollView.contentOffset().x - width / 2) / width)) + 1;
    resetBtnStateColor(page);
    mTitle.lock()->setText(page == 1   ? QStringLiteral("学车")
                           : page == 0 ? QStringLiteral("新闻")
                                       : QStringLiteral("个人中心"));
}

void ViewController::pageChange(ui::PageControl*) {
    // Reads what a page change would need, and changes nothing: the hub's page control has no
    // pages of its own to show.
    [[maybe_unused]] const int page = mPageControl.lock()->currentPage();
    [[maybe_unused]] const ui::Rect banner = mGuideScroll.lock()->frame();
}

// Does nothing.
void ViewController::pageControl(ui::PageControl*) {}

// --- Entries ---

void ViewController::presentScene(const QString& identifier) { ScenePresenter::present(*this, identifier); }

void ViewController::jumStuMessage() {
    // "2" opens the school-side student list and "1" the student's own messages. "3" shows the
    // not-yet-certified notice before the certification scene; any other value shows the
    // not-logged-in notice before the login scene.
    const QString loginState = TevTools::isLogin();
    if (loginState == QLatin1String("2")) {
        presentScene(QStringLiteral("JxStuMsgView"));
    } else if (loginState == QLatin1String("1")) {
        presentScene(QStringLiteral("stuMessage"));
    } else if (loginState == QLatin1String("3")) {
        OverlayShortcuts::showError(QStringLiteral("您还没有认证"));
        presentScene(QStringLiteral("stuRenZhengStorad"));
    } else {
        OverlayShortcuts::showError(QStringLiteral("您还没有登录"));
        presentScene(QStringLiteral("loginStord"));
    }
}

// Opens the scene "wybmView".
void ViewController::wybmBtn() { presentScene(QStringLiteral("wybmView")); }

void ViewController::clickksmjView() { presentExamTips(QStringLiteral("1")); }

void ViewController::kqbdClick(ui::Button*) { presentExamTips(QStringLiteral("2")); }

void ViewController::presentExamTips(const QString& clickType) {
    // "1" the exam tips, "2" the must-read list: handed over before the screen loads its list.
    auto tips = ScenePresenter::instantiate<KaoshiMijiViewController>(*this, QStringLiteral("ksmjId"));
    // The click type is set before presenting, so the screen loads the matching list.
    tips->setClickType(clickType);
    presentViewController(tips, true);
}

// Only shows a notice that the service is not yet open.
void ViewController::peiLianClick() { OverlayShortcuts::showError(QStringLiteral("暂时还未开通")); }

void ViewController::mnKSCLick() { presentScene(QStringLiteral("mnksId")); }

// The rating view is hidden only when the login state is "2" and shown for every other state.
void ViewController::hiddenView() { pingJiaView.lock()->setHidden(TevTools::isLogin() == QLatin1String("2")); }

// --- Personal centre ---

void ViewController::login(ui::GestureRecognizer*) { presentScene(QStringLiteral("loginStord")); }

void ViewController::regist(ui::GestureRecognizer*) { presentScene(QStringLiteral("registerStord")); }

void ViewController::aboutUs(ui::GestureRecognizer*) { presentScene(QStringLiteral("aboutUsStord")); }

void ViewController::playPhone(ui::GestureRecognizer*) {
    // Dials the hotline by opening a tel address built from the configured number.
    ui::Application::shared().openURL(QStringLiteral("tel://") + AppConfig::hotlineNumber());
}

void ViewController::yijianFakui(ui::GestureRecognizer*) { presentScene(QStringLiteral("faceBookStord")); }
