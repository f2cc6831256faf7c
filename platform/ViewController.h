#pragma once
// A screen: it owns one view tree, loaded lazily, and takes part in modal presentation and in
// navigation stacks.
//
// Lifecycle order, the same whether animated or not:
//   presenting B over A:  [B viewDidLoad] A viewWillDisappear, B viewWillAppear,
//                         (B slides up), A viewDidDisappear, B viewDidAppear, completion
//   dismissing B from A:  B viewWillDisappear, A viewWillAppear, (B slides down),
//                         B viewDidDisappear, A viewDidAppear, completion
// Animated transitions take presentationDuration seconds on the run loop; without animation the
// whole sequence, completion included, runs before the call returns.
#include "platform/Responder.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

class NavigationController;
class Storyboard;
class View;

class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
public:
    static constexpr double presentationDuration = 0.3;

    static std::shared_ptr<ViewController> create();
    ViewController();
    ~ViewController() override;

    virtual const char* className() const { return "ViewController"; }

    // The view, loaded on first use: from the storyboard scene or nib this controller came from,
    // else by loadView(); then viewDidLoad and updateViewConstraints run once.
    std::shared_ptr<View> view();
    std::shared_ptr<View> viewIfLoaded() const { return m_view; }
    bool isViewLoaded() const { return m_view != nullptr; }
    void loadViewIfNeeded() { view(); }
    // Replaces the view (loadView overrides call this).
    void setView(const std::shared_ptr<View>& view);

    // Makes a plain view the size of the main screen. Overrides build their own and setView it.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    // Runs once after viewDidLoad, for screens that set constraint constants per device; the view
    // is then laid out anew at its next layout pass.
    virtual void updateViewConstraints() {}
    // Told before a storyboard transition shows its destination.
    virtual void prepareForSegue(const QString& /*identifier*/, const std::shared_ptr<ViewController>& /*destination*/) {}

    // Modal presentation, full screen, sliding up. A controller inside a navigation stack presents
    // through the outermost controller that holds it.
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this controller presents (and everything presented above it); called on a
    // presented controller with nothing above it, dismisses that controller itself.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentingViewController() const;
    std::shared_ptr<ViewController> presentedViewController() const { return m_presented; }

    // The storyboard whose scene made this controller, if any.
    std::shared_ptr<Storyboard> storyboard() const { return m_storyboard; }
    // The navigation controller whose stack holds this controller, if any.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<ViewController> parentViewController() const { return m_parent.lock(); }

    // Resigns the keyboard inside this controller's view.
    bool endEditing(bool force);

    // A screen is loaded from a nib of this name (empty: none) when its view is first asked for.
    const QString& nibName() const { return m_nibName; }
    void setNibName(const QString& name) { m_nibName = name; }

    // Appearance bookkeeping, for containers and windows that show this controller's view. Each
    // begin is answered by an end; calls that would repeat the current state are dropped, so a
    // controller never hears viewDidAppear twice in a row.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    bool isAppeared() const { return m_appearance == Appearance::Appeared; }

    // The responder after this controller: its view's superview, so that unhandled touches and
    // actions keep travelling up the window.
    Responder* nextResponder() const override;

    // Set by the storyboard when it makes the controller from a scene.
    void setStoryboardScene(const std::shared_ptr<Storyboard>& storyboard, const QString& sceneIdentifier);
    const QString& sceneIdentifier() const { return m_sceneIdentifier; }
    // Set by containers (navigation stacks) on their children.
    void setParentViewController(const std::shared_ptr<ViewController>& parent) { m_parent = parent; }

protected:
    // Controllers whose appearance follows this one's (a navigation stack's top screen).
    virtual std::vector<std::shared_ptr<ViewController>> appearanceChildren() const { return {}; }

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    void loadFromResources();
    std::shared_ptr<ViewController> presentationHost();
    void finishPresentation(const std::shared_ptr<ViewController>& presented, const std::function<void()>& completion);
    void finishDismissal(const std::shared_ptr<ViewController>& top, const std::function<void()>& completion);

    std::shared_ptr<View> m_view;
    bool m_loading = false;
    QString m_nibName;
    std::shared_ptr<Storyboard> m_storyboard;
    QString m_sceneIdentifier;
    std::weak_ptr<ViewController> m_parent;

    std::shared_ptr<ViewController> m_presented;
    std::weak_ptr<ViewController> m_presenting;
    // The window subview that the presented screen covers; it leaves the window while covered.
    std::shared_ptr<View> m_coveredView;
    bool m_transitioning = false;

    Appearance m_appearance = Appearance::Disappeared;
    bool m_appearanceAnimated = false;
};

}  // namespace ui
