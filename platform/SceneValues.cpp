/*
 * Turns JSON values from scene and nib descriptions into typed values. Any value of the wrong
 * shape is rejected by throwing std::invalid_argument with the message "expects " followed by the
 * forms that would have been accepted. The geometry readers share one helper that wants an array
 * of exactly the right length holding only numbers. The colour and font readers try their accepted
 * forms in a fixed order, and the first one that matches wins. Anything left over falls through to
 * the same error.
 */
#include "platform/SceneValues.h"

#include "platform/Image.h"

#include <QJsonArray>
#include <QJsonObject>
#include <stdexcept>

namespace ui::scene_values {

namespace {

// Every rejection in this file goes through here, so each message reads "expects …".
[[noreturn]] void expected(const char* what) { throw std::invalid_argument(std::string("expects ") + what); }

// The length is checked before the items, so a three-element array passed to rect fails at once. A
// string among four items also fails. The result always holds exactly `count` numbers.
std::vector<double> numbers(const QJsonValue& value, size_t count, const char* what) {
    if (!value.isArray() || size_t(value.toArray().size()) != count) expected(what);
    std::vector<double> result;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isDouble()) expected(what);
        result.push_back(item.toDouble());
    }
    return result;
}

}  // namespace

bool boolean(const QJsonValue& value) {
    if (!value.isBool()) expected("true or false");
    return value.toBool();
}

double number(const QJsonValue& value) {
    if (!value.isDouble()) expected("a number");
    return value.toDouble();
}

int integer(const QJsonValue& value) {
    // Only whole numbers pass this round trip. For example, 3.0 gives 3, while 2.5 can never equal
    // its int conversion and is rejected.
    if (!value.isDouble() || value.toDouble() != double(value.toInt())) expected("a whole number");
    return value.toInt();
}

QString text(const QJsonValue& value) {
    if (!value.isString()) expected("a text");
    return value.toString();
}

Rect rect(const QJsonValue& value) {
    auto n = numbers(value, 4, "[x, y, width, height]");
    return Rect(n[0], n[1], n[2], n[3]);
}

Size size(const QJsonValue& value) {
    auto n = numbers(value, 2, "[width, height]");
    return Size{n[0], n[1]};
}

Point point(const QJsonValue& value) {
    auto n = numbers(value, 2, "[x, y]");
    return Point{n[0], n[1]};
}

EdgeInsets insets(const QJsonValue& value) {
    auto n = numbers(value, 4, "[top, left, bottom, right]");
    return EdgeInsets{n[0], n[1], n[2], n[3]};
}

Color color(const QJsonValue& value) {
    static const char* what = "a colour: \"#rrggbb\", \"#rrggbbaa\", a name, [r, g, b(, alpha)] or {\"white\", \"alpha\"}";
    if (value.isString()) {
        const QString name = value.toString();
        // Only "#" strings of 7 or 9 characters are read as hex. For example, "#ff8000" gives 255,
        // 128, 0. "#ff800080" gives the same colour with alpha 0x80/255, about 0.5. Other "#"
        // strings go on to the name lookup and fail there.
        if (name.startsWith('#') && (name.size() == 7 || name.size() == 9)) {
            bool ok = false;
            const uint bits = name.mid(1).toUInt(&ok, 16);
            if (!ok) expected(what);
            if (name.size() == 7) return Color::rgb((bits >> 16) & 0xff, (bits >> 8) & 0xff, bits & 0xff);
            return Color::rgb((bits >> 24) & 0xff, (bits >> 16) & 0xff, (bits >> 8) & 0xff, (bits & 0xff) / 255.0);
        }
        static const std::pair<const char*, Color> named[] = {
            {"clear", Color::clear()},         {"white", Color::white()},       {"black", Color::black()},
            {"gray", Color::gray()},           {"lightGray", Color::lightGray()}, {"darkGray", Color::darkGray()},
            {"red", Color::red()},             {"green", Color::green()},       {"blue", Color::blue()},
            {"orange", Color::orange()},       {"purple", Color::purple()},
        };
        // Names must match exactly, including case, so "Gray" is rejected.
        for (const auto& [key, color] : named)
            if (name == QLatin1String(key)) return color;
        expected(what);
    }
    if (value.isArray()) {
        const QJsonArray parts = value.toArray();
        // Components are truncated to int, and alpha defaults to 1.0. For example, [255, 128.9, 0]
        // gives 255, 128, 0, opaque.
        if (parts.size() != 3 && parts.size() != 4) expected(what);
        auto n = numbers(value, size_t(parts.size()), what);
        return Color::rgb(int(n[0]), int(n[1]), int(n[2]), parts.size() == 4 ? n[3] : 1.0);
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        // "white" must be a number. "alpha" falls back to 1.0 when it is missing or not a number.
        if (!object.value("white").isDouble()) expected(what);
        const double white = object.value("white").toDouble();
        return Color{white, white, white, object.value("alpha").toDouble(1.0)};
    }
    expected(what);
}

Font font(const QJsonValue& value) {
    static const char* what = "a font: a size, {\"system\": size}, {\"boldSystem\": size} or {\"name\", \"size\"}";
    // A bare number is a system font size. Object keys are tried in the order system, boldSystem,
    // then name with size. So {"system": 15, "boldSystem": 15} gives the regular font.
    if (value.isDouble()) return Font::systemFont(value.toDouble());
    if (!value.isObject()) expected(what);
    const QJsonObject object = value.toObject();
    if (object.value("system").isDouble()) return Font::systemFont(object.value("system").toDouble());
    if (object.value("boldSystem").isDouble()) return Font::boldSystemFont(object.value("boldSystem").toDouble());
    if (object.value("name").isString() && object.value("size").isDouble())
        return Font::named(object.value("name").toString(), object.value("size").toDouble());
    expected(what);
}

std::shared_ptr<Image> image(const QJsonValue& value) {
    // Only an empty or non-string name is rejected here. Finding the image is left to
    // Image::named.
    if (!value.isString() || value.toString().isEmpty()) expected("an image name");
    return Image::named(value.toString());
}

// The error text is built up while scanning. For names {"present", "push"}, the value "push"
// returns 1. The value "modal", or any non-string, throws `expects one of "present", "push"`.
int choice(const QJsonValue& value, std::initializer_list<const char*> names) {
    std::string what = "one of";
    int index = 0;
    for (const char* name : names) {
        if (value.isString() && value.toString() == QLatin1String(name)) return index;
        what += std::string(index ? ", \"" : " \"") + name + "\"";
        ++index;
    }
    expected(what.c_str());
}

}  // namespace ui::scene_values
