/*
 * Runs a screen controller's view loading, appearance callbacks and full-screen presentation.
 * view() loads lazily from a storyboard scene, a nib or loadView, then runs viewDidLoad and
 * updateViewConstraints once. Appearance is a two-step state (begin, then end) that is passed on
 * to appearanceChildren. Presentation and dismissal always run on the topmost parent
 * (presentationHost). Presenting links m_presented and m_presenting, adds the new view to the
 * window and slides it up from below; finishPresentation then takes the covered window child off
 * the window. Dismissal puts that child back, slides the top screen down and unlinks the whole
 * chain, and m_transitioning turns away new requests while an animation runs.
 */
#include "platform/ViewController.h"

#include "platform/LoadError.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/Nib.h"
#include "platform/Screen.h"
#include "platform/Storyboard.h"
#include "platform/View.h"
#include "platform/ViewAnimation.h"
#include "platform/Window.h"

namespace ui {

namespace {

// The subview of `window` that holds `view` (the part of the window a full-screen presentation
// covers), or null when `view` is not in that window.
std::shared_ptr<View> windowChildHolding(const std::shared_ptr<View>& view, const std::shared_ptr<Window>& window) {
    // Walks up the superviews: for window, container, view it answers container; a view that sits
    // right in the window answers itself.
    if (!view || !window) return nullptr;
    std::shared_ptr<View> child = view;
    while (child) {
        auto parent = child->superview();
        if (parent.get() == window.get()) return child;
        child = parent;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<ViewController> ViewController::create() { return std::make_shared<ViewController>(); }

ViewController::ViewController() = default;

// The owner is cleared only while it still points here, so a view handed to another controller
// keeps its new owner.
ViewController::~ViewController() {
    if (m_view && m_view->owningController() == this) m_view->setOwningController(nullptr);
}

// m_loading makes a call made during loading answer the current view, possibly null, instead of
// loading again. A throw resets the flag so a later call tries again. viewDidLoad runs once,
// because m_view is set before it.
std::shared_ptr<View> ViewController::view() {
    if (m_view || m_loading) return m_view;
    m_loading = true;
    try {
        loadFromResources();
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    if (!m_view) throw LoadError(std::string(className()) + ": loadView set no view");
    viewDidLoad();
    updateViewConstraints();
    m_view->setNeedsLayout();
    return m_view;
}

// The storyboard scene wins when it has a non-empty identifier, then a nib name, then loadView.
void ViewController::loadFromResources() {
    if (m_storyboard && !m_sceneIdentifier.isEmpty())
        setView(m_storyboard->loadSceneView(*this, m_sceneIdentifier));
    else if (!m_nibName.isEmpty())
        setView(Nib::named(m_nibName)->instantiate(this));
    else
        loadView();
}

// A view already owned here is left as it is; the old view's owner is cleared only when it points
// at this controller.
void ViewController::setView(const std::shared_ptr<View>& view) {
    if (m_view == view) return;
    if (m_view && m_view->owningController() == this) m_view->setOwningController(nullptr);
    m_view = view;
    if (m_view) m_view->setOwningController(this);
}

void ViewController::loadView() { setView(View::create(Screen::main().bounds())); }

void ViewController::setStoryboardScene(const std::shared_ptr<Storyboard>& storyboard, const QString& sceneIdentifier) {
    m_storyboard = storyboard;
    m_sceneIdentifier = sceneIdentifier;
}

// Starts at the parent, so a navigation controller never answers itself; the nearest one up the
// chain wins.
std::shared_ptr<NavigationController> ViewController::navigationController() const {
    for (auto parent = m_parent.lock(); parent; parent = parent->m_parent.lock())
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parent)) return navigation;
    return nullptr;
}

// A controller that was not presented itself answers whatever presents its nearest ancestor.
std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    if (auto presenting = m_presenting.lock()) return presenting;
    if (auto parent = m_parent.lock()) return parent->presentingViewController();
    return nullptr;
}

bool ViewController::endEditing(bool force) { return m_view ? m_view->endEditing(force) : false; }

// The root view's superview comes before the parent controller.
Responder* ViewController::nextResponder() const {
    if (m_view) {
        if (auto superview = m_view->superview()) return superview.get();
    }
    return m_parent.lock().get();
}

// A second begin in the same direction is ignored. The view is loaded before viewWillAppear, and
// children begin after their parent.
void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing) {
        if (m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing) return;
        loadViewIfNeeded();
        m_appearance = Appearance::Appearing;
        m_appearanceAnimated = animated;
        viewWillAppear(animated);
    } else {
        if (m_appearance == Appearance::Disappeared || m_appearance == Appearance::Disappearing) return;
        m_appearance = Appearance::Disappearing;
        m_appearanceAnimated = animated;
        viewWillDisappear(animated);
    }
    for (auto& child : appearanceChildren()) child->beginAppearanceTransition(appearing, animated);
}

// Ends only a transition that was begun; otherwise the children are left alone too. Children end
// after their parent.
void ViewController::endAppearanceTransition() {
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        // The screen is laid out (constraints applied) before it hears that it is on screen.
        if (m_view) m_view->layoutIfNeeded();
        viewDidAppear(m_appearanceAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_appearanceAnimated);
    } else {
        return;
    }
    for (auto& child : appearanceChildren()) child->endAppearanceTransition();
}

std::shared_ptr<ViewController> ViewController::presentationHost() {
    std::shared_ptr<ViewController> host = shared_from_this();
    while (auto parent = host->m_parent.lock()) host = parent;
    return host;
}

// The links are made before the view loads, so presentingViewController already answers during
// loading. The covered window child is found before the new view goes into the window. With a
// window of height 844, an animated presentation starts at y = 844 and slides to y = 0. The
// animation lambda may capture by reference because animate runs it before returning, and the
// completion holds self so the controller stays alive.
void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           std::function<void()> completion) {
    if (!controller) return;
    auto host = presentationHost();
    if (host.get() != this) return host->presentViewController(controller, animated, std::move(completion));
    // The phone refuses these too, with a warning, and goes on as before.
    if (m_presented || m_transitioning) {
        log(QStringLiteral("%1 is already presenting or busy; %2 is not presented")
                .arg(className(), controller->className()));
        return;
    }
    // A screen already on show (presented, presenting, in a stack, or in a window) stays where it is.
    const bool shown = controller.get() == this || controller->m_presenting.lock() || controller->m_presented ||
                       controller->m_parent.lock() || (controller->m_view && controller->m_view->superview());
    if (shown) {
        log(QStringLiteral("%1 is already shown; it cannot be presented again").arg(controller->className()));
        return;
    }

    m_presented = controller;
    controller->m_presenting = weak_from_this();
    std::shared_ptr<View> presentedView;
    try {
        presentedView = controller->view();
    } catch (...) {
        // A screen whose scene does not load is not presented; this screen stays as it was.
        m_presented.reset();
        controller->m_presenting.reset();
        throw;
    }
    auto window = m_view ? m_view->window() : nullptr;
    m_coveredView = windowChildHolding(m_view, window);

    beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);

    const Rect fullScreen = window ? window->bounds() : Screen::main().bounds();
    // With no window the presented view is only given its frame, not added anywhere.
    if (window) {
        presentedView->removeFromSuperview();
        window->addSubview(presentedView);
    }
    if (!animated) {
        presentedView->setFrame(fullScreen);
        finishPresentation(controller, completion);
        return;
    }
    m_transitioning = true;
    presentedView->setFrame(fullScreen.offsetBy(0, fullScreen.height()));
    auto self = shared_from_this();
    animate(presentationDuration, [&] { presentedView->setFrame(fullScreen); },
            [self, controller, completion](bool) { self->finishPresentation(controller, completion); });
}

void ViewController::finishPresentation(const std::shared_ptr<ViewController>& presented,
                                        const std::function<void()>& completion) {
    m_transitioning = false;
    // A full-screen presentation takes what it covers off the window until it is dismissed.
    if (m_coveredView && m_coveredView->window()) m_coveredView->removeFromSuperview();
    endAppearanceTransition();
    presented->endAppearanceTransition();
    if (completion) completion();
}

// Refused while any controller in the chain from base upward is in a transition. Only the top
// screen and base get appearance calls; screens in between get none.
void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    auto host = presentationHost();
    if (host.get() != this) return host->dismissViewController(animated, std::move(completion));

    // The controller that stays: this one when it presents something, else the one presenting it.
    std::shared_ptr<ViewController> base = m_presented ? shared_from_this() : m_presenting.lock();
    if (!base || !base->m_presented) return;
    for (auto c = base; c; c = c->m_presented) {
        if (c->m_transitioning) {
            log(QStringLiteral("%1 is in a transition; dismissal ignored").arg(c->className()));
            return;
        }
    }

    auto top = base->m_presented;
    while (top->m_presented) top = top->m_presented;

    top->beginAppearanceTransition(false, animated);
    base->beginAppearanceTransition(true, animated);

    auto topView = top->viewIfLoaded();
    auto window = topView ? topView->window() : nullptr;
    // The covered view goes back just below the top screen's window child, and only when it is not
    // already in some superview.
    if (window && base->m_coveredView && !base->m_coveredView->superview())
        window->insertSubviewBelow(base->m_coveredView, windowChildHolding(topView, window));

    // An unloaded top view cannot be animated, so dismissal finishes at once.
    if (!animated || !topView) {
        base->finishDismissal(top, completion);
        return;
    }
    base->m_transitioning = true;
    const Rect from = topView->frame();
    // Slides the top view down by its own height from where it is now.
    animate(presentationDuration, [&] { topView->setFrame(from.offsetBy(0, from.height())); },
            [base, top, completion](bool) { base->finishDismissal(top, completion); });
}

// Only the top screen's window child is taken off the window here.
void ViewController::finishDismissal(const std::shared_ptr<ViewController>& top,
                                     const std::function<void()>& completion) {
    m_transitioning = false;
    if (auto topView = top->viewIfLoaded()) {
        if (auto child = windowChildHolding(topView, topView->window())) child->removeFromSuperview();
    }
    // Unlink the whole chain above this controller; the screens in it go when nothing else holds them.
    auto chain = m_presented;
    m_presented.reset();
    m_coveredView.reset();
    while (chain) {
        auto next = chain->m_presented;
        chain->m_presenting.reset();
        chain->m_presented.reset();
        chain->m_coveredView.reset();
        chain = next;
    }
    // The top screen hears that it has disappeared before base hears that it has appeared.
    top->endAppearanceTransition();
    endAppearanceTransition();
    if (completion) completion();
}

}  // namespace ui
