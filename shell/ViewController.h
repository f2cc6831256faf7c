#pragma once
// The hub: the application's home screen and the start of every other flow. Three pages lie side
// by side in one horizontally paging scroll view:
//   page 0, the news: a news table and a banner, both made anew at every appearance;
//   page 1, the learning page: the entries of enrolment, exam tips, mock exams and the rest;
//   page 2, the personal centre: the login line and its rows.
// Three buttons along the bottom edge ("推荐", "学车", "我的"), made in code, select the pages;
// the title label names the page shown. The entries present their screens modally over the hub,
// by storyboard identifier; the hub never dismisses itself. Other screens come back by presenting
// a new hub ("mainView"), which reads the sign-in store again.
#include "platform/AnimationDelegate.h"
#include "platform/ScrollViewDelegate.h"
#include "platform/ViewController.h"

#include <QString>

#include <memory>

namespace ui {
class Button;
class GestureRecognizer;
class Label;
class LayoutConstraint;
class PageControl;
class ScrollView;
class UserDefaults;
class View;
}  // namespace ui
class CheckButton;
class HomeView;
class KM2Model;
class MainNewsTableView;
class ServiceReply;
class UserModel;
namespace ui {
class Window;
}

class ViewController : public ui::ViewController, public ui::ScrollViewDelegate, public ui::AnimationDelegate {
public:
    // Enters the class, its outlets and its actions for the storyboard "Main".
    static void registerClass();

    const char* className() const override { return "ViewController"; }

    // --- Outlets of the scene "mainView" ---
    // Pages.
    std::weak_ptr<ui::ScrollView> mScrollView;
    std::weak_ptr<ui::Label> mTitle;
    std::weak_ptr<HomeView> mGuideScroll;  // an empty banner of the scene; no code fills it
    std::weak_ptr<ui::PageControl> mPageControl;
    // Personal centre.
    std::weak_ptr<ui::Label> loginDesc;
    std::weak_ptr<ui::View> loginView;
    std::weak_ptr<ui::View> registView;
    std::weak_ptr<ui::View> aboutUsView;
    std::weak_ptr<ui::View> playPhoneView;
    std::weak_ptr<ui::View> yijianFakuiView;
    // Learning page.
    std::weak_ptr<ui::View> pingJiaView;
    std::weak_ptr<ui::Button> kmOne;
    std::weak_ptr<ui::Button> kmFour;
    std::weak_ptr<ui::Button> km2Btn;
    std::weak_ptr<ui::Button> km3Btn;

    // --- Layout constraints; updateViewConstraints sets them per device ---
    using Constraint = std::weak_ptr<ui::LayoutConstraint>;
    // Page positions.
    Constraint con_learnCarL, con_learnCarW, con_learnCarH, con_learnCarT;
    Constraint con_accountL, con_accountW, con_accountH, con_accountT;
    Constraint con_topView;
    // The five square tiles of the learning page.
    Constraint wybmWidthContraist, xyxxWidthContraist, bmxuzhiWidthContraist, plwidthContraist, jxzsWidthContraist;
    Constraint wybmHeightContraist, xyxinxiHeightContraist, bmxzHeightContraist, plHeightContraist, jxHeightContraist;
    // Tops of the learning page's entries within their blocks.
    Constraint zjBtn_ZjView_top, sxBtn_view_top, sjBtn_view_top, zxBtn_view_top, zjBtn_view_top, mn_btn_view_top,
        ct_btn_view_top, sc_btn_view_top, pc_btn_view_top, yyBtn_view_top, pjBtn_view_top, kqbdBtn_View_top,
        ksmjBtn_view_top;
    // Learning page blocks.
    Constraint con_modelView, con_zjView, con_mnView, con_belowView, con_yyView, topViw_top, km3RightConstaintH,
        km1BtnViewH, viewKm1BtnH, km4ViewH;
    // Entry images (no code changes them).
    Constraint yyImgH, yyImgW, pjImgH, pjImgW, kqbdImgH, kqbdImgW, ksmjImgH, ksmjImgW;
    // Personal-centre rows and their contents.
    Constraint con_login_view, con_registView, con_aboutUs_view, con_phone_view, con_fkView;
    Constraint loginArrowTop, loginBtnTop, loginLableTop, zcArrowTop, zcBtnTop, zcLableTop, fkBtnTop, fkLableTop,
        fkArrowTop, aboutBtnTop, aboutLableTop, aboutArrowTop, phoneBtnTop, phoneLableTop, phoneArrowTop;

    // --- Lifecycle ---
    void viewDidLoad() override;
    // Builds page 0 anew: a new news table and banner replace the previous ones, whose banner
    // timer stops.
    void viewDidAppear(bool animated) override;
    // The per-device constants of the pages.
    void updateViewConstraints() override;

    // Subject two for booking and subject one for the mock exam; writes "kmType1" = "2".
    void initView();
    // Reads "type" and "userInfo" into the hub and fills the login line: when the hub loads, each
    // time it shows again, and when the sign-in is forgotten.
    void flushData();

    // --- Page selection ---
    // A bottom button's touch-down: shows its page at once.
    void BtnCallback(ui::Button* sender);
    // Shows page `page`'s button as chosen: green title, highlighted; the others white.
    void resetBtnStateColor(int page);
    // Keeps the buttons and the title in step with the page that is at least half in view.
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void pageChange(ui::PageControl* sender);
    void pageControl(ui::PageControl* sender);

    // --- Learning page ---
    void km2Click();
    void km3Click();
    void selectkmOne();
    void selectkmFour();
    // The student-information gate: by the stored account type and authentication.
    void jumStuMessage();
    void wybmBtn();
    void clickksmjView();
    void kqbdClick(ui::Button* sender);
    void peiLianClick();
    void mnKSCLick();
    // Hides the rating entry while a coach or school account is signed in.
    void hiddenView();

    // --- Personal centre (tap recognisers made at load) ---
    void login(ui::GestureRecognizer* sender);
    void regist(ui::GestureRecognizer* sender);
    void aboutUs(ui::GestureRecognizer* sender);
    // Dials the service hotline: "tel://" followed by the number.
    void playPhone(ui::GestureRecognizer* sender);
    void yijianFakui(ui::GestureRecognizer* sender);

    // --- State ---
    const std::shared_ptr<ui::Button>& mBtnNews() const { return m_mBtnNews; }
    const std::shared_ptr<ui::Button>& mBtnStudy() const { return m_mBtnStudy; }
    const std::shared_ptr<ui::Button>& mBtnAccount() const { return m_mBtnAccount; }
    const std::shared_ptr<MainNewsTableView>& mNewsTableView() const { return m_mNewsTableView; }
    const std::shared_ptr<HomeView>& mGuideView() const { return m_mGuideView; }
    // "-1" subject one chosen for the mock exam, "0" subject four.
    const QString& clickKm1Type() const { return m_clickKm1Type; }
    // "-1" subject two chosen for booking, "0" subject three.
    const QString& clickKm2Type() const { return m_clickKm2Type; }
    // The sign-in as last read: account type, staff role, and the student (none for others).
    const QString& type() const { return m_type; }
    const QString& coachType() const { return m_coachType; }
    const std::shared_ptr<UserModel>& model() const { return m_model; }
    // The standard store; a process-wide object that outlives every hub.
    ui::UserDefaults* userDefaultes() const { return m_userDefaultes; }
    // The booking type and its description line, for the booking popup.
    const QString& yyType() const { return m_yyType; }
    const QString& yueCheDesc() const { return m_yueCheDesc; }

    // --- Role gates and booking entry (ViewControllerGates.cpp) ---
    // The rating entry: by the login state, the student's ratings list with the own coach.
    void clickPingJia();
    // The booking entry: a student's popup (free or general booking); a coach's or school
    // account's slide shell in a new window; a visitor's notice.
    void showYY();
    void show();
    void select1(ui::GestureRecognizer* sender);
    void select2(ui::GestureRecognizer* sender);
    void cancleAlertAction(ui::Button* sender);
    void hideAlertAction(ui::Button* sender);
    // The popup's closing animation has ended: the popup goes.
    void animationDidStop(ui::Animation& animation, bool finished) override;
    // The subject gates, then the student's coach for the subject: "1" for booking, "0" for rating.
    void getCoachDate(const QString& purpose);
    void jumpStuPingJia(const std::shared_ptr<KM2Model>& coach);
    void jumpGeneralYueChe(const std::shared_ptr<KM2Model>& coach);

    const std::shared_ptr<ui::View>& STAlertView() const { return m_STAlertView; }
    const std::shared_ptr<ui::View>& contentView() const { return m_contentView; }
    const std::shared_ptr<ui::Label>& bz() const { return m_bz; }
    const std::shared_ptr<CheckButton>& checkButton1() const { return m_checkButton1; }
    const std::shared_ptr<CheckButton>& checkButton2() const { return m_checkButton2; }
    // The slide shell's window, once built.
    const std::shared_ptr<ui::Window>& window() const { return m_window; }

private:
    // General booking with its opening description: the choice every popup opens on.
    void resetBookingChoice();
    void buildPopup();
    // The description wraps within the box; the box grows under it and the buttons move down.
    void layoutPopup();
    void closePopup();
    void coachInfoHandler(const QString& purpose, const ServiceReply& reply);

    std::shared_ptr<ViewController> self();
    void makeBottomBar();
    void makeRowsTappable();
    // Instantiates the scene from the hub's storyboard and presents it, animated. An unknown
    // identifier throws the storyboard's ui::LoadError.
    void presentScene(const QString& identifier);
    void presentExamTips(const QString& clickType);
    void applyWideScreenConstants();
    // Places the learning page's five tiles, at their size for the screen, across its width.
    void spreadTiles();

    std::shared_ptr<ui::Button> m_mBtnNews;
    std::shared_ptr<ui::Button> m_mBtnStudy;
    std::shared_ptr<ui::Button> m_mBtnAccount;
    std::shared_ptr<MainNewsTableView> m_mNewsTableView;
    std::shared_ptr<HomeView> m_mGuideView;

    QString m_clickKm1Type;
    QString m_clickKm2Type;
    QString m_type;
    QString m_coachType;
    std::shared_ptr<UserModel> m_model;
    ui::UserDefaults* m_userDefaultes = nullptr;
    QString m_yyType;
    QString m_yueCheDesc;
    std::shared_ptr<ui::View> m_STAlertView;
    std::shared_ptr<ui::View> m_contentView;
    std::shared_ptr<ui::Label> m_bz;
    std::shared_ptr<CheckButton> m_checkButton1;
    std::shared_ptr<CheckButton> m_checkButton2;
    std::shared_ptr<ui::Button> m_cancelButton;
    std::shared_ptr<ui::Button> m_confirmButton;
    std::shared_ptr<ui::Window> m_window;
};
