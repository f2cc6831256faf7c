#include "shell/ViewController.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/Log.h"
#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/Storyboard.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/Timer.h"
#include "platform/UserDefaults.h"
#include "platform/View.h"
#include "shell/core/AppConfig.h"
#include "shell/HomeView.h"
#include "shell/core/JiaXiaoModel.h"
#include "shell/MainNewsTableView.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/SignInKeys.h"
#include "shell/core/TevTools.h"
#include "shell/core/UserModel.h"

#include <QJsonObject>

#include <cmath>

namespace {

const QString kSceneClassName = QStringLiteral("ViewController");
// The pairs' state texts: "-1" the first subject of the pair is chosen, "0" the second.
const QString kFirstChosen = QStringLiteral("-1");
const QString kSecondChosen = QStringLiteral("0");

const ui::Color kGreen = ui::Color::rgb(61, 162, 30);
const ui::Color kPairOther = ui::Color::rgb(211, 211, 211);

constexpr double kBottomBarHeight = 60;

ui::UserDefaults& store() { return ui::UserDefaults::standard(); }

// One subject of a pair chosen: selected with the green background, the other not, in grey.
void choose(const std::weak_ptr<ui::Button>& chosen, const std::weak_ptr<ui::Button>& other) {
    if (auto button = chosen.lock()) {
        button->setSelected(true);
        button->setBackgroundColor(kGreen);
    }
    if (auto button = other.lock()) {
        button->setSelected(false);
        button->setBackgroundColor(kPairOther);
    }
}

void setConstant(const std::weak_ptr<ui::LayoutConstraint>& outlet, double value) {
    if (auto constraint = outlet.lock()) constraint->setConstant(value);
}

}  // namespace

void ViewController::registerClass() {
    auto binding = ui::ClassRegistry::shared().registerClass<ViewController>(kSceneClassName);
    binding.outlet(QStringLiteral("mScrollView"), &ViewController::mScrollView)
        .outlet(QStringLiteral("mTitle"), &ViewController::mTitle)
        .outlet(QStringLiteral("mGuideScroll"), &ViewController::mGuideScroll)
        .outlet(QStringLiteral("mPageControl"), &ViewController::mPageControl)
        .outlet(QStringLiteral("loginDesc"), &ViewController::loginDesc)
        .outlet(QStringLiteral("loginView"), &ViewController::loginView)
        .outlet(QStringLiteral("registView"), &ViewController::registView)
        .outlet(QStringLiteral("aboutUsView"), &ViewController::aboutUsView)
        .outlet(QStringLiteral("playPhoneView"), &ViewController::playPhoneView)
        .outlet(QStringLiteral("yijianFakuiView"), &ViewController::yijianFakuiView)
        .outlet(QStringLiteral("pingJiaView"), &ViewController::pingJiaView)
        .outlet(QStringLiteral("kmOne"), &ViewController::kmOne)
        .outlet(QStringLiteral("kmFour"), &ViewController::kmFour)
        .outlet(QStringLiteral("km2Btn"), &ViewController::km2Btn)
        .outlet(QStringLiteral("km3Btn"), &ViewController::km3Btn);

    // Every layout outlet is bound by its own name.
    const std::pair<const char*, Constraint ViewController::*> constraints[] = {
        {"con_learnCarL", &ViewController::con_learnCarL}, {"con_learnCarW", &ViewController::con_learnCarW},
        {"con_learnCarH", &ViewController::con_learnCarH}, {"con_learnCarT", &ViewController::con_learnCarT},
        {"con_accountL", &ViewController::con_accountL}, {"con_accountW", &ViewController::con_accountW},
        {"con_accountH", &ViewController::con_accountH}, {"con_accountT", &ViewController::con_accountT},
        {"con_topView", &ViewController::con_topView},
        {"wybmWidthContraist", &ViewController::wybmWidthContraist},
        {"xyxxWidthContraist", &ViewController::xyxxWidthContraist},
        {"bmxuzhiWidthContraist", &ViewController::bmxuzhiWidthContraist},
        {"plwidthContraist", &ViewController::plwidthContraist},
        {"jxzsWidthContraist", &ViewController::jxzsWidthContraist},
        {"wybmHeightContraist", &ViewController::wybmHeightContraist},
        {"xyxinxiHeightContraist", &ViewController::xyxinxiHeightContraist},
        {"bmxzHeightContraist", &ViewController::bmxzHeightContraist},
        {"plHeightContraist", &ViewController::plHeightContraist},
        {"jxHeightContraist", &ViewController::jxHeightContraist},
        {"zjBtn_ZjView_top", &ViewController::zjBtn_ZjView_top}, {"sxBtn_view_top", &ViewController::sxBtn_view_top},
        {"sjBtn_view_top", &ViewController::sjBtn_view_top}, {"zxBtn_view_top", &ViewController::zxBtn_view_top},
        {"zjBtn_view_top", &ViewController::zjBtn_view_top}, {"mn_btn_view_top", &ViewController::mn_btn_view_top},
        {"ct_btn_view_top", &ViewController::ct_btn_view_top}, {"sc_btn_view_top", &ViewController::sc_btn_view_top},
        {"pc_btn_view_top", &ViewController::pc_btn_view_top}, {"yyBtn_view_top", &ViewController::yyBtn_view_top},
        {"pjBtn_view_top", &ViewController::pjBtn_view_top}, {"kqbdBtn_View_top", &ViewController::kqbdBtn_View_top},
        {"ksmjBtn_view_top", &ViewController::ksmjBtn_view_top},
        {"con_modelView", &ViewController::con_modelView}, {"con_zjView", &ViewController::con_zjView},
        {"con_mnView", &ViewController::con_mnView}, {"con_belowView", &ViewController::con_belowView},
        {"con_yyView", &ViewController::con_yyView}, {"topViw_top", &ViewController::topViw_top},
        {"km3RightConstaintH", &ViewController::km3RightConstaintH}, {"km1BtnViewH", &ViewController::km1BtnViewH},
        {"viewKm1BtnH", &ViewController::viewKm1BtnH}, {"km4ViewH", &ViewController::km4ViewH},
        {"yyImgH", &ViewController::yyImgH}, {"yyImgW", &ViewController::yyImgW},
        {"pjImgH", &ViewController::pjImgH}, {"pjImgW", &ViewController::pjImgW},
        {"kqbdImgH", &ViewController::kqbdImgH}, {"kqbdImgW", &ViewController::kqbdImgW},
        {"ksmjImgH", &ViewController::ksmjImgH}, {"ksmjImgW", &ViewController::ksmjImgW},
        {"con_login_view", &ViewController::con_login_view}, {"con_registView", &ViewController::con_registView},
        {"con_aboutUs_view", &ViewController::con_aboutUs_view}, {"con_phone_view", &ViewController::con_phone_view},
        {"con_fkView", &ViewController::con_fkView},
        {"loginArrowTop", &ViewController::loginArrowTop}, {"loginBtnTop", &ViewController::loginBtnTop},
        {"loginLableTop", &ViewController::loginLableTop}, {"zcArrowTop", &ViewController::zcArrowTop},
        {"zcBtnTop", &ViewController::zcBtnTop}, {"zcLableTop", &ViewController::zcLableTop},
        {"fkBtnTop", &ViewController::fkBtnTop}, {"fkLableTop", &ViewController::fkLableTop},
        {"fkArrowTop", &ViewController::fkArrowTop}, {"aboutBtnTop", &ViewController::aboutBtnTop},
        {"aboutLableTop", &ViewController::aboutLableTop}, {"aboutArrowTop", &ViewController::aboutArrowTop},
        {"phoneBtnTop", &ViewController::phoneBtnTop}, {"phoneLableTop", &ViewController::phoneLableTop},
        {"phoneArrowTop", &ViewController::phoneArrowTop},
    };
    for (const auto& [name, field] : constraints) binding.outlet(QString::fromLatin1(name), field);

    binding.action(QStringLiteral("showYY"), &ViewController::showYY)
        .action(QStringLiteral("clickPingJia"), &ViewController::clickPingJia)
        .action(QStringLiteral("km2Click"), &ViewController::km2Click)
        .action(QStringLiteral("km3Click"), &ViewController::km3Click)
        .action(QStringLiteral("selectkmOne"), &ViewController::selectkmOne)
        .action(QStringLiteral("selectkmFour"), &ViewController::selectkmFour)
        .action(QStringLiteral("jumStuMessage"), &ViewController::jumStuMessage)
        .action(QStringLiteral("wybmBtn"), &ViewController::wybmBtn)
        .action(QStringLiteral("clickksmjView"), &ViewController::clickksmjView)
        .action(QStringLiteral("kqbdClick"), &ViewController::kqbdClick)
        .action(QStringLiteral("peiLianClick"), &ViewController::peiLianClick)
        .action(QStringLiteral("mnKSCLick"), &ViewController::mnKSCLick)
        .action(QStringLiteral("pageChange"), &ViewController::pageChange)
        .action(QStringLiteral("pageControl"), &ViewController::pageControl);
}

std::shared_ptr<ViewController> ViewController::self() {
    return std::static_pointer_cast<ViewController>(shared_from_this());
}

// --- Lifecycle ---

void ViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    initView();

    m_yyType = QStringLiteral("0");
    m_yueCheDesc = QStringLiteral("(普通预约:驾校学员正常学车预约教练)");

    // The scene's frames are those of its design size until the view is laid out on this screen;
    // the pages' content size is measured from the laid-out frame.
    view()->layoutIfNeeded();
    auto pages = mScrollView.lock();
    pages->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(self()));
    pages->setPagingEnabled(true);
    const ui::Size frame = pages->frame().size;
    pages->setContentSize({3 * frame.width, frame.height});

    pages->addSubview(mGuideScroll.lock());
    view()->addSubview(mPageControl.lock());

    makeBottomBar();
    flushData();
    makeRowsTappable();
}

void ViewController::makeBottomBar() {
    const double width = TevTools::getScreenWidth();
    const double height = TevTools::getScreenHeight();
    const QString titles[] = {QStringLiteral("推荐"), QStringLiteral("学车"), QStringLiteral("我的")};
    std::shared_ptr<ui::Button>* buttons[] = {&m_mBtnNews, &m_mBtnStudy, &m_mBtnAccount};
    std::weak_ptr<ViewController> weakSelf = self();
    for (int i = 0; i < 3; ++i) {
        auto button = ui::Button::create(ui::Rect(i * width / 3, height - kBottomBarHeight, width / 3, kBottomBarHeight));
        button->setTitle(titles[i]);
        button->setBackgroundColorForState(ui::Color::lightGray(), ui::ControlState::Highlighted);
        button->setTitleColor(kGreen, ui::ControlState::Highlighted);
        button->addTarget(ui::ControlEvent::TouchDown, [weakSelf](ui::Control& control) {
            if (auto hub = weakSelf.lock()) hub->BtnCallback(dynamic_cast<ui::Button*>(&control));
        });
        view()->addSubview(button);
        *buttons[i] = button;
    }
    m_mBtnNews->setHighlighted(true);
}

void ViewController::makeRowsTappable() {
    std::weak_ptr<ViewController> weakSelf = self();
    const std::pair<std::weak_ptr<ui::View>, void (ViewController::*)(ui::GestureRecognizer*)> rows[] = {
        {loginView, &ViewController::login},         {registView, &ViewController::regist},
        {aboutUsView, &ViewController::aboutUs},     {playPhoneView, &ViewController::playPhone},
        {yijianFakuiView, &ViewController::yijianFakui},
    };
    for (const auto& [row, action] : rows) {
        auto tap = ui::TapGestureRecognizer::create([weakSelf, action](ui::GestureRecognizer& recognizer) {
            if (auto hub = weakSelf.lock()) (hub.get()->*action)(&recognizer);
        });
        row.lock()->addGestureRecognizer(tap);
    }
}

void ViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    auto pages = mScrollView.lock();
    const ui::Size frame = pages->frame().size;
    pages->setContentSize({3 * frame.width, frame.height});
    pages->setShowsHorizontalScrollIndicator(true);
    pages->setPagingEnabled(true);

    if (m_mNewsTableView) m_mNewsTableView->removeFromSuperview();
    if (m_mGuideView) {
        m_mGuideView->removeFromSuperview();
        if (const auto& timer = m_mGuideView->myTimer()) timer->invalidate();
    }

    auto table = MainNewsTableView::create(ui::Rect(0, 0, frame.width, frame.height));
    table->setSuperViewController(self());
    pages->addSubview(table);
    auto banner = HomeView::create(ui::Rect(0, 0, TevTools::getScreenWidth(), 0.25 * TevTools::getScreenHeight()));
    pages->addSubview(banner);

    m_mNewsTableView = table;
    m_mGuideView = banner;
}

void ViewController::setConstants(std::initializer_list<Constraint ViewController::*> outlets, double value) {
    for (Constraint ViewController::*outlet : outlets) setConstant(this->*outlet, value);
}

void ViewController::updateViewConstraints() {
    ui::ViewController::updateViewConstraints();
    const double width = TevTools::getScreenWidth();
    const double height = TevTools::getScreenHeight();
    const double border = TevTools::getScreenBoarder();
    ui::log(QStringLiteral("hub: screen %1 x %2").arg(width).arg(height));

    // Page 1 starts one screen to the right, page 2 two screens; each is one screen wide.
    setConstant(con_learnCarL, width - border);
    setConstant(con_learnCarW, width);
    setConstant(con_learnCarH, height);

    auto setTiles = [this](double side) {
        setConstants({&ViewController::wybmWidthContraist, &ViewController::xyxxWidthContraist,
                      &ViewController::bmxuzhiWidthContraist, &ViewController::plwidthContraist,
                      &ViewController::jxzsWidthContraist, &ViewController::wybmHeightContraist,
                      &ViewController::xyxinxiHeightContraist, &ViewController::bmxzHeightContraist,
                      &ViewController::plHeightContraist, &ViewController::jxHeightContraist},
                     side);
    };
    if (width == 320 && height == 480) {
        setConstant(con_accountH, 382);
        setTiles(55);
        setConstant(topViw_top, 113);
        setConstant(km3RightConstaintH, 20);
        setConstant(km1BtnViewH, 3);
        setConstant(viewKm1BtnH, 10);
        setConstant(km4ViewH, 2);
    } else if (width == 320 && height == 568) {
        setConstant(con_learnCarH, 401);
        setConstant(con_accountH, 382);
        setTiles(55);
        setConstant(km3RightConstaintH, 20);
    } else if (width == 375 || width == 414) {
        setConstant(con_learnCarH, 525);
        setConstant(con_accountH, 535);
        setTiles(width == 375 ? 65 : 70);
        applyWideScreenConstants();
    }

    setConstant(con_accountL, 2 * width - border);
    setConstant(con_accountW, width);
}

void ViewController::applyWideScreenConstants() {
    setConstants({&ViewController::zjBtn_ZjView_top, &ViewController::sxBtn_view_top, &ViewController::sjBtn_view_top,
                  &ViewController::zxBtn_view_top, &ViewController::zjBtn_view_top, &ViewController::mn_btn_view_top,
                  &ViewController::ct_btn_view_top, &ViewController::sc_btn_view_top, &ViewController::pc_btn_view_top,
                  &ViewController::yyBtn_view_top, &ViewController::pjBtn_view_top,
                  &ViewController::kqbdBtn_View_top, &ViewController::ksmjBtn_view_top},
                 20);
    setConstants({&ViewController::con_modelView, &ViewController::con_belowView}, 60);
    setConstants({&ViewController::con_zjView, &ViewController::con_mnView, &ViewController::con_yyView}, 80);
    setConstant(con_login_view, 130);
    setConstants({&ViewController::con_registView, &ViewController::con_aboutUs_view, &ViewController::con_phone_view,
                  &ViewController::con_fkView},
                 80);
    setConstants({&ViewController::loginArrowTop, &ViewController::loginLableTop}, 40);
    setConstant(loginBtnTop, 30);
    setConstants({&ViewController::zcBtnTop, &ViewController::fkBtnTop, &ViewController::aboutBtnTop,
                  &ViewController::phoneBtnTop},
                 20);
    setConstants({&ViewController::zcLableTop, &ViewController::zcArrowTop, &ViewController::fkLableTop,
                  &ViewController::fkArrowTop, &ViewController::aboutLableTop, &ViewController::aboutArrowTop,
                  &ViewController::phoneLableTop, &ViewController::phoneArrowTop},
                 30);
}

// --- Subject choices and sign-in ---

void ViewController::initView() {
    m_userDefaultes = &store();

    m_clickKm2Type = kFirstChosen;
    choose(km2Btn, km3Btn);
    m_userDefaultes->setObject(QStringLiteral("2"), SignInKeys::bookingSubject);

    m_clickKm1Type = kFirstChosen;
    choose(kmOne, kmFour);
    TevTools::setKmType(QStringLiteral("1"));
}

void ViewController::flushData() {
    m_type = store().stringForKey(SignInKeys::accountType);
    const QJsonObject record = store().objectForKey(SignInKeys::userRecord).toObject();
    auto line = loginDesc.lock();
    if (m_type == SignInKeys::schoolAccount) {
        auto account = JiaXiaoModel::newWithDict(record);
        m_coachType = account->Type();
        TevTools::setOrgId(account->OrgID());
        line->setText(account->UserName());
    } else if (m_type == SignInKeys::studentAccount) {
        m_model = UserModel::newWithDict(record);
        line->setText(m_model->phone());
    } else {
        line->setText(QStringLiteral("请进行登录"));
    }
}

void ViewController::km2Click() {
    if (m_clickKm2Type != kSecondChosen) return;
    m_clickKm2Type = kFirstChosen;
    choose(km2Btn, km3Btn);
    store().setObject(QStringLiteral("2"), SignInKeys::bookingSubject);
}

void ViewController::km3Click() {
    if (m_clickKm2Type != kFirstChosen) return;
    m_clickKm2Type = kSecondChosen;
    choose(km3Btn, km2Btn);
    store().setObject(QStringLiteral("3"), SignInKeys::bookingSubject);
}

void ViewController::selectkmOne() {
    ui::log(QStringLiteral(">>>>>>>>>>>>>>>1"));
    if (m_clickKm1Type != kSecondChosen) return;
    m_clickKm1Type = kFirstChosen;
    choose(kmOne, kmFour);
    TevTools::setKmType(QStringLiteral("1"));
}

void ViewController::selectkmFour() {
    ui::log(QStringLiteral(">>>>>>>>>>>>>>>4"));
    if (m_clickKm1Type != kFirstChosen) return;
    m_clickKm1Type = kSecondChosen;
    choose(kmFour, kmOne);
    TevTools::setKmType(QStringLiteral("4"));
}

// --- Page selection ---

void ViewController::BtnCallback(ui::Button* sender) {
    const int page = sender == m_mBtnNews.get() ? 0 : sender == m_mBtnStudy.get() ? 1 : 2;
    resetBtnStateColor(page);
    auto pages = mScrollView.lock();
    const ui::Size frame = pages->frame().size;
    pages->scrollRectToVisible(ui::Rect(page * frame.width, 0, frame.width, frame.height), false);
}

void ViewController::resetBtnStateColor(int page) {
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

void ViewController::pageControl(ui::PageControl*) {}

// --- Entries ---

void ViewController::presentScene(const QString& identifier) {
    auto board = storyboard() ? storyboard() : ui::Storyboard::named(QStringLiteral("Main"));
    presentViewController(board->instantiateViewControllerWithIdentifier(identifier), true);
}

void ViewController::jumStuMessage() {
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

void ViewController::wybmBtn() { presentScene(QStringLiteral("wybmView")); }

void ViewController::clickksmjView() { presentExamTips(QStringLiteral("1")); }

void ViewController::kqbdClick(ui::Button*) { presentExamTips(QStringLiteral("2")); }

void ViewController::presentExamTips([[maybe_unused]] const QString& clickType) {
    // The tips screen ("1" exam tips, "2" the must-read list) takes clickType through its
    // setClickType before it is presented; its class comes with its scene, and until then the
    // storyboard refuses the identifier.
    presentScene(QStringLiteral("ksmjId"));
}

void ViewController::peiLianClick() { OverlayShortcuts::showError(QStringLiteral("暂时还未开通")); }

void ViewController::mnKSCLick() { presentScene(QStringLiteral("mnksId")); }

void ViewController::hiddenView() {
    pingJiaView.lock()->setHidden(TevTools::isLogin() == QLatin1String("2"));
}

// --- Personal centre ---

void ViewController::login(ui::GestureRecognizer*) { presentScene(QStringLiteral("loginStord")); }

void ViewController::regist(ui::GestureRecognizer*) { presentScene(QStringLiteral("registerStord")); }

void ViewController::aboutUs(ui::GestureRecognizer*) { presentScene(QStringLiteral("aboutUsStord")); }

void ViewController::playPhone(ui::GestureRecognizer*) {
    ui::Application::shared().openURL(QStringLiteral("tel://") + AppConfig::hotlineNumber());
}

void ViewController::yijianFakui(ui::GestureRecognizer*) { presentScene(QStringLiteral("faceBookStord")); }
