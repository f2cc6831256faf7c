/*
 * Checks how screens load from a storyboard and how views load from nibs, both found under the
 * test resources directory. Each SetUp registers the classes named in those files with the class
 * registry, together with their outlets, optional outlets and actions, so loading can create
 * instances and bind their members. The controllers and cells defined here count calls or write to
 * a shared journal, which lets the tests see when binding, waking, layout and transitions happen.
 * Tests cover lazy outlet binding, actions run by taps, segues, constraint constants, nib
 * instantiation and waking order, and LoadError messages, which must name the storyboard, the
 * scene and the fault.
 */
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/LoadError.h"
#include "platform/MapView.h"
#include "platform/NavigationController.h"
#include "platform/Nib.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/Storyboard.h"
#include "platform/TableViewCell.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextField.h"
#include "platform/TouchSimulator.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Controller for the login scene. Its outlets are weak_ptrs, so they stay expired until the view
// is loaded and keep nothing alive themselves.
class ScreensLoginController : public ui::ViewController {
public:
    std::weak_ptr<ui::TextField> username, password;
    std::weak_ptr<ui::Button> loginButton;
    std::weak_ptr<ui::LayoutConstraint> logoTop;
    // banner is registered as an optional outlet, so its absence from the scene does not fail the
    // load and leaves it expired.
    std::weak_ptr<ui::ImageView> banner;  // optional: the scene has none

    // logins counts the login action, roleTaps records the view of each tap sender, and segueLog
    // records each prepareForSegue call.
    int logins = 0;
    std::vector<ui::View*> roleTaps;
    std::vector<std::string> segueLog;

    // Per-device constants, as the app's screens set them.
    int constraintUpdates = 0;
    // -1 means viewDidAppear has not run yet.
    double logoTopWhenShown = -1;
    void updateViewConstraints() override {
        ++constraintUpdates;
        // Only on a 375-wide screen is the constant changed to 60; on the fixture's 320 width it
        // keeps the scene's 40.
        if (ui::Screen::main().bounds().width() == 375) logoTop.lock()->setConstant(60);
    }
    // The first subview is the logo; its y at appear time shows whether the constraint change was
    // laid out before the screen appeared.
    void viewDidAppear(bool) override { logoTopWhenShown = view()->subviews().front()->frame().y(); }

    void login() { ++logins; }
    // Records the recogniser's view, which is the tapped label.
    void roleTapped(ui::TapGestureRecognizer* sender) { roleTaps.push_back(sender->view()); }
    void prepareForSegue(const QString& identifier, const std::shared_ptr<ui::ViewController>& destination) override {
        // Writing whether the destination already has a presenter shows that this runs before the
        // segue presents it.
        segueLog.push_back(identifier.toStdString() + (destination->presentingViewController() ? " shown" : " not yet shown"));
    }
};

// Class of the directory scene; it has no bindings.
class ScreensPlainController : public ui::ViewController {};

// Used by the failing form scenes; title is a required outlet and field an optional one.
class ScreensFormController : public ui::ViewController {
public:
    std::weak_ptr<ui::Label> title;
    std::weak_ptr<ui::TextField> field;
    void submit() {}
    void choose(ui::TapGestureRecognizer*) {}
};

// Class of the ScreensCell nib; removals counts remove actions on this cell only.
class ScreensCell : public ui::TableViewCell {
public:
    std::weak_ptr<ui::Label> title;
    std::weak_ptr<ui::Button> removeButton;
    int removals = 0;
    void remove(ui::Button*) { ++removals; }
};

// Views that note in one journal when they wake, and what they find bound by then.
std::vector<std::string>& wakings() {
    // A function-local static, so every waking view and cell writes to one journal; tests clear it
    // before use.
    static std::vector<std::string> journal;
    return journal;
}

class ScreensWakingView : public ui::View {
public:
    // Records its tag, so the order of entries shows the order in which the views wake.
    void awakeFromNib() override { wakings().push_back("view " + std::to_string(tag())); }
};

// Wakes as an app's cell does: styles its outlets, which must be bound by then, as must its actions.
class ScreensWakingCell : public ui::TableViewCell {
public:
    std::weak_ptr<ui::Label> title;
    std::weak_ptr<ui::Button> removeButton;
    int removals = 0;
    void remove(ui::Button*) { ++removals; }
    // Styles and fires through its outlets while waking; the entry reports outlets bound only if
    // both lock, and actions bound only if sending TouchUpInside reached remove and made removals
    // 1.
    void awakeFromNib() override {
        auto label = title.lock();
        auto button = removeButton.lock();
        if (label) label->setText("awake");
        if (button) button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        wakings().push_back(std::string("cell, outlets ") + (label && button ? "bound" : "missing") + ", actions " +
                            (removals == 1 ? "bound" : "missing"));
    }
};

class ScreensMapController : public ui::ViewController {
public:
    // Setting the nib name here makes view() load the ScreensMap nib with this controller as
    // owner.
    ScreensMapController() { setNibName("ScreensMap"); }
    // A shared_ptr outlet, which shows the registry binds strong members as well as weak ones.
    std::shared_ptr<ui::MapView> mapView;  // a strong outlet
    int loads = 0, returns = 0;
    void viewDidLoad() override { ++loads; }
    void returnBtn() { ++returns; }
};

void registerScreensClasses() {
    auto& registry = ui::ClassRegistry::shared();
    // registerClass returns a builder, so each class's outlets and actions are chained onto its
    // registration.
    registry.registerClass<ScreensLoginController>("ScreensLoginController")
        .outlet("username", &ScreensLoginController::username)
        .outlet("password", &ScreensLoginController::password)
        .outlet("loginButton", &ScreensLoginController::loginButton)
        .outlet("logoTop", &ScreensLoginController::logoTop)
        .optionalOutlet("banner", &ScreensLoginController::banner)
        .action("login", &ScreensLoginController::login)
        .action("roleTapped", &ScreensLoginController::roleTapped);
    // Registered with no outlets or actions; the directory scene needs none.
    registry.registerClass<ScreensPlainController>("ScreensPlainController");
    registry.registerClass<ScreensFormController>("ScreensFormController")
        .outlet("title", &ScreensFormController::title)
        .optionalOutlet("field", &ScreensFormController::field)
        .action("submit", &ScreensFormController::submit)
        .action("choose", &ScreensFormController::choose);
    registry.registerClass<ScreensCell>("ScreensCell")
        .outlet("title", &ScreensCell::title)
        .outlet("removeButton", &ScreensCell::removeButton)
        .action("remove", &ScreensCell::remove);
    registry.registerClass<ScreensWakingView>("ScreensWakingView");
    registry.registerClass<ScreensWakingCell>("ScreensWakingCell")
        .outlet("title", &ScreensWakingCell::title)
        .outlet("removeButton", &ScreensWakingCell::removeButton)
        .action("remove", &ScreensWakingCell::remove);
    registry.registerClass<ScreensMapController>("ScreensMapController")
        .outlet("mapView", &ScreensMapController::mapView)
        .action("returnBtn", &ScreensMapController::returnBtn);
}

// The message of the ui::LoadError that `load` throws, or "" when it throws none.
std::string loadErrorOf(const std::function<void()>& load) {
    // Only ui::LoadError is caught; any other exception passes through to the test.
    try {
        load();
    } catch (const ui::LoadError& error) {
        return error.what();
    }
    // No error gives an empty message, which fails any mentions check for a non-empty part.
    return {};
}

::testing::AssertionResult mentions(const std::string& message, const std::string& part) {
    // A substring match, so tests pin only the parts of a message that matter.
    if (message.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << message << "\" does not mention \"" << part << "\"";
}

class ScreensStoryboard : public ::testing::Test {
protected:
    void SetUp() override {
        ui::RunLoop::main().useManualClock();
        // Several scene frames are expected at this size, for example the view at 0, 0, 320, 568.
        ui::Screen::main().setSize({320, 568});
        // The resource path has to be set before Storyboard::named looks up the file.
        ui::Bundle::setMainPath(TEST_RESOURCES_DIR);
        registerScreensClasses();
        storyboard = ui::Storyboard::named("Screens");
    }

    std::shared_ptr<ui::Storyboard> storyboard;
};

TEST_F(ScreensStoryboard, InitialSceneBindsItsOutletsLazily) {
    auto controller = std::dynamic_pointer_cast<ScreensLoginController>(storyboard->instantiateInitialViewController());
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->storyboard(), storyboard);
    // Instantiating creates only the controller; no view exists and no outlet is bound yet.
    EXPECT_FALSE(controller->isViewLoaded());
    EXPECT_TRUE(controller->username.expired());

    // Loading the view builds the scene and binds every outlet.
    auto view = controller->view();
    EXPECT_EQ(view->frame(), ui::Rect(0, 0, 320, 568));  // a scene's view is screen-sized
    auto username = controller->username.lock();
    ASSERT_TRUE(username);
    EXPECT_TRUE(username->isDescendantOf(view.get()));
    EXPECT_EQ(username->placeholder(), "手机号");
    EXPECT_EQ(username->keyboardType(), ui::TextField::KeyboardType::PhonePad);
    EXPECT_TRUE(controller->password.lock()->isSecureTextEntry());
    auto button = controller->loginButton.lock();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->titleForState(ui::ControlState::Normal), "登录");
    EXPECT_EQ(button->titleForState(ui::ControlState::Highlighted), "登录中");
    EXPECT_EQ(button->frame(), ui::Rect(40, 350, 240, 44));
    EXPECT_EQ(view->backgroundColor(), ui::Color::white());
    // 40 is the constant stored in the scene; updateViewConstraints changes it only on a 375-wide
    // screen.
    EXPECT_EQ(controller->logoTop.lock()->constant(), 40);
    EXPECT_TRUE(controller->banner.expired());
}

TEST_F(ScreensStoryboard, BoundActionsRunWhenTheirViewsAreTapped) {
    auto controller = std::dynamic_pointer_cast<ScreensLoginController>(
        storyboard->instantiateViewControllerWithIdentifier("login"));
    auto window = ui::Window::create();
    window->setRootViewController(controller);
    window->makeKeyAndVisible();
    ui::TouchSimulator finger(window);

    auto button = controller->loginButton.lock();
    // tap returns the view it hit, which has to be the button itself for the action to run.
    EXPECT_EQ(finger.tap(*button), button);
    EXPECT_EQ(controller->logins, 1);
    // Only the bound event runs the action.
    button->sendActionsForControlEvents(ui::ControlEvent::TouchDown);
    EXPECT_EQ(controller->logins, 1);

    std::shared_ptr<ui::View> roleLabel;
    // Takes the last Label among the direct subviews as the role label.
    for (auto& subview : controller->view()->subviews())
        if (auto label = std::dynamic_pointer_cast<ui::Label>(subview)) roleLabel = label;
    ASSERT_TRUE(roleLabel);
    finger.tap(*roleLabel);
    // The tap recogniser is the sender, attached to the tapped label.
    EXPECT_EQ(controller->roleTaps, std::vector<ui::View*>{roleLabel.get()});
}

TEST_F(ScreensStoryboard, ActionsDoNotKeepTheirScreenAlive) {
    auto controller = std::dynamic_pointer_cast<ScreensLoginController>(
        storyboard->instantiateViewControllerWithIdentifier("login"));
    auto button = controller->view()->viewWithTag(7);
    auto loginButton = controller->loginButton.lock();
    std::weak_ptr<ui::ViewController> weak = controller;
    // Releasing the only strong reference must free the controller, which shows that neither its
    // views nor its bound actions hold it.
    controller.reset();
    EXPECT_TRUE(weak.expired());
    // The buttons outlive their screen; their actions find no one and do nothing.
    loginButton->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    // Sending actions after the controller is gone must do nothing.
    std::dynamic_pointer_cast<ui::Control>(button)->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
}

TEST_F(ScreensStoryboard, TransitionPresentsItsDestinationAfterPrepareForSegue) {
    auto controller = std::dynamic_pointer_cast<ScreensLoginController>(storyboard->instantiateInitialViewController());
    auto window = ui::Window::create();
    window->setRootViewController(controller);
    window->makeKeyAndVisible();

    auto button = std::dynamic_pointer_cast<ui::Button>(controller->view()->viewWithTag(7));
    ASSERT_TRUE(button);
    // Tapping the tag-7 button fires the showDirectory transition.
    ui::TouchSimulator(window).tap(*button);

    // prepareForSegue ran before the destination had a presenter.
    EXPECT_EQ(controller->segueLog, std::vector<std::string>{"showDirectory not yet shown"});
    auto destination = controller->presentedViewController();
    ASSERT_TRUE(std::dynamic_pointer_cast<ScreensPlainController>(destination));
    // The destination keeps the scene it came from and its storyboard.
    EXPECT_EQ(destination->sceneIdentifier(), "directory");
    EXPECT_EQ(destination->storyboard(), storyboard);
    // The presentation is animated, so the destination's view reaches the window only once the
    // duration has passed.
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    EXPECT_EQ(destination->view()->window(), window);
    EXPECT_EQ(destination->view()->backgroundColor(), ui::Color::rgb(239, 240, 241));
}

TEST_F(ScreensStoryboard, PushTransitionPushesInsideAStackAndPresentsOutsideOne) {
    // Fires TouchUpInside on the tag-3 control, which starts a push transition.
    auto tapNext = [](const std::shared_ptr<ui::ViewController>& source) {
        std::dynamic_pointer_cast<ui::Control>(source->view()->viewWithTag(3))
            ->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    };
    auto stacked = storyboard->instantiateViewControllerWithIdentifier("pushSource");
    // The stack is never put in a window; the push still happens at once.
    auto navigation = ui::NavigationController::create(stacked);
    tapNext(stacked);
    // Inside a stack the transition pushes, so the stack grows to two and nothing is presented.
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->topViewController()->sceneIdentifier(), "directory");
    EXPECT_EQ(stacked->presentedViewController(), nullptr);

    auto alone = storyboard->instantiateViewControllerWithIdentifier("pushSource");
    // The same transition from a screen outside any stack presents the destination instead.
    tapNext(alone);
    ASSERT_TRUE(alone->presentedViewController());
    EXPECT_EQ(alone->presentedViewController()->sceneIdentifier(), "directory");
}

TEST_F(ScreensStoryboard, ConstantChangeMovesTheViewAndItsSpacedSiblingAtTheNextLayoutPass) {
    auto controller = std::dynamic_pointer_cast<ScreensLoginController>(storyboard->instantiateInitialViewController());
    auto view = controller->view();
    // Runs a layout pass first, so frames follow the constraints: logo at y 40 and username at y
    // 200.
    view->layoutIfNeeded();
    auto username = controller->username.lock();
    auto logo = view->subviews().front();
    EXPECT_EQ(logo->frame().y(), 40);
    EXPECT_EQ(username->frame().y(), 200);

    // Setting a constant only marks layout as needed; frames change at the next pass.
    controller->logoTop.lock()->setConstant(10);
    EXPECT_EQ(logo->frame().y(), 40);  // nothing moves before the layout pass
    view->layoutIfNeeded();
    EXPECT_EQ(logo->frame(), ui::Rect(110, 10, 100, 100));
    // Both move up by 30, from 40 to 10, because username is spaced from the logo: 200 minus 30
    // gives 170.
    EXPECT_EQ(username->frame(), ui::Rect(40, 170, 240, 40));
}

TEST_F(ScreensStoryboard, ConstantsSetInUpdateViewConstraintsAreLaidOutBeforeTheScreenAppears) {
    ui::Screen::main().setSize({375, 667});
    // At 375 wide, updateViewConstraints sets the logo constant to 60.
    auto controller = std::dynamic_pointer_cast<ScreensLoginController>(storyboard->instantiateInitialViewController());
    auto window = ui::Window::create();
    window->setRootViewController(controller);
    // Setting the window root already ran the per-device pass once, before the window is visible.
    EXPECT_EQ(controller->constraintUpdates, 1);
    window->makeKeyAndVisible();
    EXPECT_EQ(controller->logoTopWhenShown, 60);
    // Username sits 20 lower than at 320 wide, 220 against 200, following the logo's 20-point
    // move.
    EXPECT_EQ(controller->username.lock()->frame().y(), 220);

    // Coming back after a presentation does not run the per-device pass again.
    controller->presentViewController(ui::ViewController::create(), false);
    controller->dismissViewController(false);
    EXPECT_EQ(controller->constraintUpdates, 1);
}

TEST_F(ScreensStoryboard, ScreenWhoseSceneFailsIsNotPresented) {
    auto controller = storyboard->instantiateInitialViewController();
    auto broken = storyboard->instantiateViewControllerWithIdentifier("formMissingOutlet");
    // Presenting loads the broken scene's view, which throws; the link is not made.
    EXPECT_THROW(controller->presentViewController(broken, false), ui::LoadError);
    EXPECT_EQ(controller->presentedViewController(), nullptr);
    EXPECT_EQ(broken->presentingViewController(), nullptr);
    // The presenter can go on presenting.
    auto directory = storyboard->instantiateViewControllerWithIdentifier("directory");
    controller->presentViewController(directory, false);
    EXPECT_EQ(controller->presentedViewController(), directory);
}

// A scene identifier paired with a fragment its load error must contain.
struct SceneFault {
    const char* scene;
    const char* message;
};

class ScreensStoryboardFaults : public ScreensStoryboard, public ::testing::WithParamInterface<SceneFault> {};

TEST_P(ScreensStoryboardFaults, FailLoudlyNamingTheSceneAndWhatIsWrong) {
    const SceneFault& fault = GetParam();
    const std::string message =
        loadErrorOf([&] { storyboard->instantiateViewControllerWithIdentifier(fault.scene)->view(); });
    EXPECT_TRUE(mentions(message, std::string("storyboard \"Screens\", scene \"") + fault.scene + "\""));
    EXPECT_TRUE(mentions(message, fault.message));
}

// Each case names its test after its scene.
INSTANTIATE_TEST_SUITE_P(
    ScreensScenes, ScreensStoryboardFaults,
    ::testing::Values(
        SceneFault{"formMissingOutlet", "class ScreensFormController has no outlet \"nickname\""},
        SceneFault{"formAbsentOutlet", "outlet \"title\" of class ScreensFormController is missing"},
        SceneFault{"formMistypedOutlet",
                   "outlet \"title\" of class ScreensFormController holds a ui::Label, but the scene gives it a Button"},
        SceneFault{"formConstraintAsLabel", "holds a ui::Label, but the scene gives it a LayoutConstraint"},
        SceneFault{"formMissingAction", "class ScreensFormController has no action \"cancel\""},
        SceneFault{"formWrongSender", "action \"choose\" of class ScreensFormController takes a ui::TapGestureRecognizer, "
                                      "but its sender is a Button"},
        SceneFault{"formEventNotSent", "a Label sends no event \"touchUpInside\""},
        SceneFault{"formUnknownType", "unknown view type \"Slider\""},
        SceneFault{"formUnknownProperty", "a Label has no property \"colour\""},
        SceneFault{"formBadValue", "property \"backgroundColor\" of a View expects a colour"},
        SceneFault{"formUnknownDestination", "a transition leads to an unknown scene \"nowhere\""},
        SceneFault{"formUnknownSibling", "a constraint refers to an unknown view id \"header\""},
        SceneFault{"unknownClass", "unknown view controller class \"NoSuchController\""}),
    [](const ::testing::TestParamInfo<SceneFault>& info) { return std::string(info.param.scene); });

TEST_F(ScreensStoryboard, UnknownIdentifierAndUnknownStoryboardFailNamingThem) {
    EXPECT_TRUE(mentions(loadErrorOf([&] { storyboard->instantiateViewControllerWithIdentifier("nosuchscene"); }),
                         "storyboard \"Screens\" has no scene \"nosuchscene\""));
    // The index is not a scene.
    EXPECT_TRUE(mentions(loadErrorOf([&] { storyboard->instantiateViewControllerWithIdentifier("index"); }),
                         "has no scene \"index\""));
    // Opening a storyboard file that does not exist fails naming it.
    EXPECT_TRUE(mentions(loadErrorOf([] { ui::Storyboard::named("Elsewhere"); }), "storyboard \"Elsewhere\""));
}

TEST_F(ScreensStoryboard, CellNibGivesADistinctBoundTreeEachTime) {
    auto nib = ui::Nib::named("ScreensCell");
    // Each instantiate builds a separate tree with its own bound outlets and actions.
    auto first = std::dynamic_pointer_cast<ScreensCell>(nib->instantiate());
    auto second = std::dynamic_pointer_cast<ScreensCell>(nib->instantiate());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->reuseIdentifier(), "screensCell");
    EXPECT_EQ(first->selectionStyle(), ui::TableViewCell::SelectionStyle::None);

    auto firstTitle = first->title.lock(), secondTitle = second->title.lock();
    ASSERT_TRUE(firstTitle && secondTitle);
    EXPECT_NE(firstTitle, secondTitle);
    // A cell's subviews go into its content view.
    EXPECT_EQ(firstTitle->superview(), first->contentView());
    EXPECT_TRUE(secondTitle->isDescendantOf(second.get()));
    EXPECT_EQ(firstTitle->font(), ui::Font::boldSystemFont(15));

    // The action fires only on the cell that owns the button.
    second->removeButton.lock()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(first->removals, 0);
    EXPECT_EQ(second->removals, 1);
}

TEST_F(ScreensStoryboard, NibViewsWakeOnceBoundChildrenBeforeParents) {
    wakings().clear();
    // Waking happens during instantiate: views wake before the cell, and the cell wakes last,
    // after its outlets and actions are bound.
    auto cell = std::dynamic_pointer_cast<ScreensWakingCell>(ui::Nib::named("ScreensWakingCell")->instantiate());
    ASSERT_TRUE(cell);
    EXPECT_EQ(wakings(), (std::vector<std::string>{"view 2", "view 1", "view 3", "cell, outlets bound, actions bound"}));
    EXPECT_EQ(cell->title.lock()->text(), "awake");

    // A second cell wakes on its own; the first does not wake again.
    wakings().clear();
    ui::Nib::named("ScreensWakingCell")->instantiate();
    // Four entries again, not eight, so only the new cell's views and the new cell woke.
    EXPECT_EQ(wakings().size(), 4u);
}

TEST_F(ScreensStoryboard, SceneViewsWakeWhenTheScreenLoadsItsView) {
    wakings().clear();
    auto controller = storyboard->instantiateViewControllerWithIdentifier("waking");
    // Instantiating a scene builds no views, so nothing wakes until the view is asked for.
    EXPECT_TRUE(wakings().empty()) << "nothing is built before the view is asked for";
    controller->view();
    // The second call reuses the loaded view, so each view wakes only once.
    controller->view();
    EXPECT_EQ(wakings(), (std::vector<std::string>{"view 2", "view 1"}));
}

TEST_F(ScreensStoryboard, ScreenWithANibNameLoadsItsViewFromTheNibAsItsOwner) {
    // Created directly, not from a storyboard; its nib name alone tells view() where to load from.
    auto controller = std::make_shared<ScreensMapController>();
    EXPECT_FALSE(controller->mapView);
    // Loading binds mapView and runs viewDidLoad exactly once.
    auto view = controller->view();
    ASSERT_TRUE(controller->mapView);
    EXPECT_EQ(controller->loads, 1);
    EXPECT_EQ(controller->mapView->zoomLevel(), 18);
    EXPECT_TRUE(controller->mapView->showsScale());
    EXPECT_EQ(view->nextResponder(), controller.get());

    // The last subview is the back button, bound to returnBtn.
    auto back = std::dynamic_pointer_cast<ui::Button>(view->subviews().back());
    back->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(controller->returns, 1);
}

TEST_F(ScreensStoryboard, MissingNibFailsNamingIt) {
    // Opening a nib that does not exist fails naming it.
    EXPECT_TRUE(mentions(loadErrorOf([] { ui::Nib::named("NoSuchNib"); }), "nib \"NoSuchNib\""));
}

TEST_F(ScreensStoryboard, NibOutletsNeedARegisteredOwner) {
    // A plain controller has no binding table, so the nib's outlet cannot be bound.
    auto owner = ui::ViewController::create();
    // Instantiating with an owner that has no registered outlets fails, because the nib's mapView
    // outlet has nothing to bind to.
    const std::string message = loadErrorOf([&] { ui::Nib::named("ScreensMap")->instantiate(owner.get()); });
    EXPECT_TRUE(mentions(message, "nib \"ScreensMap\""));
    EXPECT_TRUE(mentions(message, "outlet \"mapView\" cannot be bound"));
}

}  // namespace
