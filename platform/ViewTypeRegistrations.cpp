// The platform's view types and the scene properties each one takes. A property's name is the
// setter's without "set", in lower camel case.
#include "platform/ActivityIndicator.h"
#include "platform/Button.h"
#include "platform/Control.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MapView.h"
#include "platform/PageControl.h"
#include "platform/PickerView.h"
#include "platform/SceneValues.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "platform/ViewTypes.h"
#include "platform/WebView.h"

#include <QJsonObject>

namespace ui {

namespace sv = scene_values;

namespace {

// Registers the base type under the scene name "View". Each lambda reads the raw JSON value with
// the matching scene_values reader and passes the result straight to one View setter, so a
// property's value must have the form that reader takes.
void registerView(ViewTypes& types) {
    types.addType("View", [] { return View::create(); });
    types.addProperty<View>("frame", [](View& v, const QJsonValue& j) { v.setFrame(sv::rect(j)); });
    types.addProperty<View>("backgroundColor", [](View& v, const QJsonValue& j) { v.setBackgroundColor(sv::color(j)); });
    // Fractional measures (alpha, corner radius, border width) are read with sv::number, while tag
    // below uses sv::integer; the reader chosen must fit the setter's argument type.
    types.addProperty<View>("alpha", [](View& v, const QJsonValue& j) { v.setAlpha(sv::number(j)); });
    types.addProperty<View>("hidden", [](View& v, const QJsonValue& j) { v.setHidden(sv::boolean(j)); });
    types.addProperty<View>("tag", [](View& v, const QJsonValue& j) { v.setTag(sv::integer(j)); });
    types.addProperty<View>("clipsToBounds", [](View& v, const QJsonValue& j) { v.setClipsToBounds(sv::boolean(j)); });
    types.addProperty<View>("cornerRadius", [](View& v, const QJsonValue& j) { v.setCornerRadius(sv::number(j)); });
    types.addProperty<View>("borderWidth", [](View& v, const QJsonValue& j) { v.setBorderWidth(sv::number(j)); });
    types.addProperty<View>("borderColor", [](View& v, const QJsonValue& j) { v.setBorderColor(sv::color(j)); });
    types.addProperty<View>("userInteractionEnabled",
                            [](View& v, const QJsonValue& j) { v.setUserInteractionEnabled(sv::boolean(j)); });
}

// Shared by TextField, Label and TextView. sv::choice returns the name's position in the list, and
// that position is cast straight to TextAlignment, so "center" becomes TextAlignment(1); the list
// must keep the enum's order.
TextAlignment alignment(const QJsonValue& j) { return TextAlignment(sv::choice(j, {"left", "center", "right"})); }

// A per-state value: one value for the normal state, or {"normal": ..., "highlighted": ...}.
template <class T>
void forEachState(const QJsonValue& j, T (*read)(const QJsonValue&), const std::function<void(T, ControlState)>& set) {
    // The order here must match the name list given to sv::choice further down, because the index
    // that choice returns picks the entry in this array.
    static const std::pair<const char*, ControlState> states[] = {{"normal", ControlState::Normal},
                                                                  {"highlighted", ControlState::Highlighted},
                                                                  {"selected", ControlState::Selected},
                                                                  {"disabled", ControlState::Disabled}};
    // toObject gives an empty object when the value is not an object, so for a plain string or
    // number no key is found and the value falls to the single-value case.
    const QJsonObject object = j.toObject();
    // A value is treated as per-state only if it is an object holding at least one state name. An
    // object with none of those keys is passed whole to read as the normal-state value, so readers
    // whose own values are JSON objects still work.
    const bool byState = j.isObject() && std::any_of(std::begin(states), std::end(states),
                                                     [&](const auto& s) { return object.contains(s.first); });
    // Example: "title": "OK" gives a single call, set("OK", ControlState::Normal).
    if (!byState) return set(read(j), ControlState::Normal);
    // One setter call per key: {"normal": "OK", "disabled": "Wait"} gives two calls, one with
    // Normal and one with Disabled. States that the object leaves out are not set.
    for (auto it = object.begin(); it != object.end(); ++it) {
        // The key is wrapped in a QJsonValue so that the same sv::choice reader used for scene
        // strings maps it to its position, which then indexes states.
        const int index = sv::choice(QJsonValue(it.key()), {"normal", "highlighted", "selected", "disabled"});
        set(read(it.value()), states[index].second);
    }
}

// Registers Control and then its subclasses Button and TextField, keeping each base ahead of the
// types built on it.
void registerControls(ViewTypes& types) {
    types.addType("Control", [] { return Control::create(); });
    types.addProperty<Control>("enabled", [](Control& v, const QJsonValue& j) { v.setEnabled(sv::boolean(j)); });
    types.addProperty<Control>("selected", [](Control& v, const QJsonValue& j) { v.setSelected(sv::boolean(j)); });
    types.addProperty<Control>("highlighted", [](Control& v, const QJsonValue& j) { v.setHighlighted(sv::boolean(j)); });
    types.addProperty<Control>("contentHorizontalAlignment", [](Control& v, const QJsonValue& j) {
        // Names map by position: "center" is HorizontalAlignment(0) and "fill"
        // HorizontalAlignment(3). The vertical list follows the same rule with "top" and "bottom"
        // in place of "left" and "right".
        v.setContentHorizontalAlignment(Control::HorizontalAlignment(sv::choice(j, {"center", "left", "right", "fill"})));
    });
    types.addProperty<Control>("contentVerticalAlignment", [](Control& v, const QJsonValue& j) {
        v.setContentVerticalAlignment(Control::VerticalAlignment(sv::choice(j, {"center", "top", "bottom", "fill"})));
    });

    types.addType("Button", [] { return Button::create(); });
    // Same Button class, made with Type::System. The button type is given when the button is
    // created, so it needs a scene type name of its own.
    types.addType("SystemButton", [] { return Button::create({}, Button::Type::System); });
    // Button's per-state properties go through forEachState, so each takes either one value for
    // the normal state or an object keyed by state name.
    types.addProperty<Button>("title", [](Button& v, const QJsonValue& j) {
        // T is given explicitly because a lambda cannot be deduced into the std::function
        // parameter; the explicit argument fixes both the reader's return type and the setter's
        // value type.
        forEachState<QString>(j, sv::text, [&](QString title, ControlState s) { v.setTitle(title, s); });
    });
    types.addProperty<Button>("titleColor", [](Button& v, const QJsonValue& j) {
        forEachState<Color>(j, sv::color, [&](Color color, ControlState s) { v.setTitleColor(color, s); });
    });
    types.addProperty<Button>("image", [](Button& v, const QJsonValue& j) {
        forEachState<std::shared_ptr<Image>>(j, sv::image, [&](std::shared_ptr<Image> image, ControlState s) {
            // The lambda receives its shared_ptr by value, so it moves it into the setter instead
            // of adding another reference.
            v.setImage(std::move(image), s);
        });
    });
    types.addProperty<Button>("backgroundImage", [](Button& v, const QJsonValue& j) {
        forEachState<std::shared_ptr<Image>>(j, sv::image, [&](std::shared_ptr<Image> image, ControlState s) {
            v.setBackgroundImage(std::move(image), s);
        });
    });
    // Kept apart from View's "backgroundColor" property, which buttons also take, so that a plain
    // colour and per-state colours can both be set in a scene.
    types.addProperty<Button>("stateBackgroundColor", [](Button& v, const QJsonValue& j) {
        forEachState<Color>(j, sv::color, [&](Color color, ControlState s) { v.setBackgroundColorForState(color, s); });
    });
    // The font is set on the button's title label, not on the button itself. titleLabel() is
    // dereferenced without a check, so it must return a label.
    types.addProperty<Button>("titleFont", [](Button& v, const QJsonValue& j) { v.titleLabel()->setFont(sv::font(j)); });

    types.addType("TextField", [] { return TextField::create(); });
    // TextField's text properties use the same readers as Label's and TextView's, but each type
    // registers them again because each has its own setters.
    types.addProperty<TextField>("text", [](TextField& v, const QJsonValue& j) { v.setText(sv::text(j)); });
    types.addProperty<TextField>("placeholder", [](TextField& v, const QJsonValue& j) { v.setPlaceholder(sv::text(j)); });
    types.addProperty<TextField>("font", [](TextField& v, const QJsonValue& j) { v.setFont(sv::font(j)); });
    types.addProperty<TextField>("textColor", [](TextField& v, const QJsonValue& j) { v.setTextColor(sv::color(j)); });
    types.addProperty<TextField>("textAlignment", [](TextField& v, const QJsonValue& j) { v.setTextAlignment(alignment(j)); });
    types.addProperty<TextField>("secureTextEntry", [](TextField& v, const QJsonValue& j) { v.setSecureTextEntry(sv::boolean(j)); });
    types.addProperty<TextField>("borderStyle", [](TextField& v, const QJsonValue& j) {
        v.setBorderStyle(TextField::BorderStyle(sv::choice(j, {"none", "line", "bezel", "roundedRect"})));
    });
    types.addProperty<TextField>("keyboardType", [](TextField& v, const QJsonValue& j) {
        // Nine names at positions 0 to 8. For example, "numberPad" becomes KeyboardType(4), so an
        // entry added anywhere but the end would shift every later value.
        v.setKeyboardType(TextField::KeyboardType(sv::choice(
            j, {"default", "asciiCapable", "numbersAndPunctuation", "url", "numberPad", "phonePad", "namePhonePad",
                "emailAddress", "decimalPad"})));
    });
    types.addProperty<TextField>("returnKeyType", [](TextField& v, const QJsonValue& j) {
        v.setReturnKeyType(TextField::ReturnKeyType(
            sv::choice(j, {"default", "go", "join", "next", "route", "search", "send", "done"})));
    });
    types.addProperty<TextField>("clearButtonMode", [](TextField& v, const QJsonValue& j) {
        // "always" becomes ViewMode(3); the names give the states in which the clear button shows.
        v.setClearButtonMode(TextField::ViewMode(sv::choice(j, {"never", "whileEditing", "unlessEditing", "always"})));
    });
}

// Label takes the text properties plus line count, spacing and break mode.
void registerLabel(ViewTypes& types) {
    types.addType("Label", [] { return Label::create(); });
    types.addProperty<Label>("text", [](Label& v, const QJsonValue& j) { v.setText(sv::text(j)); });
    types.addProperty<Label>("font", [](Label& v, const QJsonValue& j) { v.setFont(sv::font(j)); });
    types.addProperty<Label>("textColor", [](Label& v, const QJsonValue& j) { v.setTextColor(sv::color(j)); });
    types.addProperty<Label>("textAlignment", [](Label& v, const QJsonValue& j) { v.setTextAlignment(alignment(j)); });
    // Read as a whole number with sv::integer, unlike lineSpacing, which is a fraction.
    types.addProperty<Label>("numberOfLines", [](Label& v, const QJsonValue& j) { v.setNumberOfLines(sv::integer(j)); });
    types.addProperty<Label>("lineSpacing", [](Label& v, const QJsonValue& j) { v.setLineSpacing(sv::number(j)); });
    types.addProperty<Label>("lineBreakMode", [](Label& v, const QJsonValue& j) {
        // "truncateTail" is at position 4 and becomes LineBreakMode(4); the three wrap and clip
        // names take positions 0 to 2.
        v.setLineBreakMode(Label::LineBreakMode(sv::choice(
            j, {"wordWrap", "charWrap", "clip", "truncateHead", "truncateTail", "truncateMiddle"})));
    });
}

// TextView repeats the text, font, colour and alignment properties and adds only "editable".
void registerTextView(ViewTypes& types) {
    types.addType("TextView", [] { return TextView::create(); });
    types.addProperty<TextView>("text", [](TextView& v, const QJsonValue& j) { v.setText(sv::text(j)); });
    types.addProperty<TextView>("font", [](TextView& v, const QJsonValue& j) { v.setFont(sv::font(j)); });
    types.addProperty<TextView>("textColor", [](TextView& v, const QJsonValue& j) { v.setTextColor(sv::color(j)); });
    types.addProperty<TextView>("textAlignment", [](TextView& v, const QJsonValue& j) { v.setTextAlignment(alignment(j)); });
    types.addProperty<TextView>("editable", [](TextView& v, const QJsonValue& j) { v.setEditable(sv::boolean(j)); });
}

void registerImageView(ViewTypes& types) {
    types.addType("ImageView", [] { return ImageView::create(); });
    // Each image property is read with sv::image, the same reader that Button's per-state images
    // use.
    types.addProperty<ImageView>("image", [](ImageView& v, const QJsonValue& j) { v.setImage(sv::image(j)); });
    types.addProperty<ImageView>("highlightedImage",
                                 [](ImageView& v, const QJsonValue& j) { v.setHighlightedImage(sv::image(j)); });
    types.addProperty<ImageView>("contentMode", [](ImageView& v, const QJsonValue& j) {
        // Twelve names at positions 0 to 11; "aspectFill" is ContentMode(2) and "bottomRight"
        // ContentMode(11).
        v.setContentMode(ContentMode(sv::choice(j, {"scaleToFill", "aspectFit", "aspectFill", "center", "top", "bottom",
                                                    "left", "right", "topLeft", "topRight", "bottomLeft", "bottomRight"})));
    });
}

// Each geometric property has its own reader: size for contentSize, point for contentOffset and
// insets for contentInset.
void registerScrollView(ViewTypes& types) {
    types.addType("ScrollView", [] { return ScrollView::create(); });
    types.addProperty<ScrollView>("contentSize", [](ScrollView& v, const QJsonValue& j) { v.setContentSize(sv::size(j)); });
    types.addProperty<ScrollView>("contentOffset",
                                  [](ScrollView& v, const QJsonValue& j) { v.setContentOffset(sv::point(j)); });
    types.addProperty<ScrollView>("contentInset", [](ScrollView& v, const QJsonValue& j) { v.setContentInset(sv::insets(j)); });
    types.addProperty<ScrollView>("pagingEnabled",
                                  [](ScrollView& v, const QJsonValue& j) { v.setPagingEnabled(sv::boolean(j)); });
    types.addProperty<ScrollView>("bounces", [](ScrollView& v, const QJsonValue& j) { v.setBounces(sv::boolean(j)); });
    types.addProperty<ScrollView>("scrollEnabled",
                                  [](ScrollView& v, const QJsonValue& j) { v.setScrollEnabled(sv::boolean(j)); });
    types.addProperty<ScrollView>("showsHorizontalScrollIndicator", [](ScrollView& v, const QJsonValue& j) {
        v.setShowsHorizontalScrollIndicator(sv::boolean(j));
    });
    types.addProperty<ScrollView>("showsVerticalScrollIndicator", [](ScrollView& v, const QJsonValue& j) {
        v.setShowsVerticalScrollIndicator(sv::boolean(j));
    });
}

void registerPageControl(ViewTypes& types) {
    types.addType("PageControl", [] { return PageControl::create(); });
    // Both page numbers are read as integers; each value is handed to its setter as it stands.
    types.addProperty<PageControl>("numberOfPages",
                                   [](PageControl& v, const QJsonValue& j) { v.setNumberOfPages(sv::integer(j)); });
    types.addProperty<PageControl>("currentPage",
                                   [](PageControl& v, const QJsonValue& j) { v.setCurrentPage(sv::integer(j)); });
    types.addProperty<PageControl>("hidesForSinglePage",
                                   [](PageControl& v, const QJsonValue& j) { v.setHidesForSinglePage(sv::boolean(j)); });
    types.addProperty<PageControl>("pageIndicatorTintColor",
                                   [](PageControl& v, const QJsonValue& j) { v.setPageIndicatorTintColor(sv::color(j)); });
    types.addProperty<PageControl>("currentPageIndicatorTintColor", [](PageControl& v, const QJsonValue& j) {
        v.setCurrentPageIndicatorTintColor(sv::color(j));
    });
}

void registerActivityIndicator(ViewTypes& types) {
    types.addType("ActivityIndicator", [] { return ActivityIndicator::create(); });
    types.addProperty<ActivityIndicator>("style", [](ActivityIndicator& v, const QJsonValue& j) {
        // "whiteLarge" is Style(0) and "gray" Style(2).
        v.setStyle(ActivityIndicator::Style(sv::choice(j, {"whiteLarge", "white", "gray"})));
    });
    types.addProperty<ActivityIndicator>("color", [](ActivityIndicator& v, const QJsonValue& j) { v.setColor(sv::color(j)); });
    types.addProperty<ActivityIndicator>("hidesWhenStopped",
                                         [](ActivityIndicator& v, const QJsonValue& j) { v.setHidesWhenStopped(sv::boolean(j)); });
    types.addProperty<ActivityIndicator>("animating", [](ActivityIndicator& v, const QJsonValue& j) {
        // The boolean is turned into a call to startAnimating or stopAnimating, so a scene can
        // start the indicator spinning as soon as it is made.
        sv::boolean(j) ? v.startAnimating() : v.stopAnimating();
    });
}

void registerTableViewCell(ViewTypes& types) {
    types.addType("TableViewCell", [] { return TableViewCell::create(); });
    // Read as plain text and set on the cell when the scene makes it.
    types.addProperty<TableViewCell>("reuseIdentifier",
                                     [](TableViewCell& v, const QJsonValue& j) { v.setReuseIdentifier(sv::text(j)); });
    types.addProperty<TableViewCell>("selectionStyle", [](TableViewCell& v, const QJsonValue& j) {
        // "default" sits last at position 3, after "none", "blue" and "gray", and becomes
        // SelectionStyle(3).
        v.setSelectionStyle(TableViewCell::SelectionStyle(sv::choice(j, {"none", "blue", "gray", "default"})));
    });
    types.addProperty<TableViewCell>("accessoryType", [](TableViewCell& v, const QJsonValue& j) {
        v.setAccessoryType(TableViewCell::AccessoryType(sv::choice(j, {"none", "disclosureIndicator", "checkmark"})));
    });
}

void registerTableView(ViewTypes& types) {
    // The style is fixed when a table is made, so each style is a type of its own.
    types.addType("TableView", [] { return TableView::create(); });
    types.addType("GroupedTableView", [] { return TableView::create({}, TableView::Style::Grouped); });
    // The row and section heights are fractional measures read with sv::number.
    types.addProperty<TableView>("rowHeight", [](TableView& v, const QJsonValue& j) { v.setRowHeight(sv::number(j)); });
    types.addProperty<TableView>("sectionHeaderHeight",
                                 [](TableView& v, const QJsonValue& j) { v.setSectionHeaderHeight(sv::number(j)); });
    types.addProperty<TableView>("sectionFooterHeight",
                                 [](TableView& v, const QJsonValue& j) { v.setSectionFooterHeight(sv::number(j)); });
    types.addProperty<TableView>("separatorStyle", [](TableView& v, const QJsonValue& j) {
        // Only two names: "none" is SeparatorStyle(0) and "singleLine" SeparatorStyle(1).
        v.setSeparatorStyle(TableView::SeparatorStyle(sv::choice(j, {"none", "singleLine"})));
    });
    types.addProperty<TableView>("separatorColor", [](TableView& v, const QJsonValue& j) { v.setSeparatorColor(sv::color(j)); });
    types.addProperty<TableView>("allowsSelection",
                                 [](TableView& v, const QJsonValue& j) { v.setAllowsSelection(sv::boolean(j)); });
    types.addProperty<TableView>("allowsMultipleSelection",
                                 [](TableView& v, const QJsonValue& j) { v.setAllowsMultipleSelection(sv::boolean(j)); });
}

// PickerView takes no properties of its own; its scene entry only names the type.
void registerPickerView(ViewTypes& types) { types.addType("PickerView", [] { return PickerView::create(); }); }

void registerMapView(ViewTypes& types) {
    types.addType("MapView", [] { return MapView::create(); });
    // The zoom level is a number passed through unchanged; the flags below are booleans.
    types.addProperty<MapView>("zoomLevel", [](MapView& v, const QJsonValue& j) { v.setZoomLevel(sv::number(j)); });
    types.addProperty<MapView>("zoomEnabled", [](MapView& v, const QJsonValue& j) { v.setZoomEnabled(sv::boolean(j)); });
    types.addProperty<MapView>("showsScale", [](MapView& v, const QJsonValue& j) { v.setShowsScale(sv::boolean(j)); });
    types.addProperty<MapView>("showsUserLocation",
                               [](MapView& v, const QJsonValue& j) { v.setShowsUserLocation(sv::boolean(j)); });
}

void registerWebView(ViewTypes& types) {
    types.addType("WebView", [] { return WebView::create(); });
    // The only WebView property is the boolean that decides whether the page is scaled to fit.
    types.addProperty<WebView>("scalesPageToFit",
                               [](WebView& v, const QJsonValue& j) { v.setScalesPageToFit(sv::boolean(j)); });
}

}  // namespace

// Fills the given registry with every type in this file. Each register function adds its type
// names and then their properties, one function per family of views.
void registerPlatformViewTypes(ViewTypes& types) {
    // Bases before subclasses: a subclass's property of the same name wins.
    registerView(types);
    registerControls(types);
    registerLabel(types);
    registerTextView(types);
    registerImageView(types);
    registerScrollView(types);
    registerTableView(types);
    registerPickerView(types);
    registerPageControl(types);
    registerActivityIndicator(types);
    registerTableViewCell(types);
    registerMapView(types);
    registerWebView(types);
}

}  // namespace ui
