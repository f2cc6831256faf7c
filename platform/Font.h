#pragma once
// A font: a name, a size in points and a weight. Every text is measured with the bundled CJK face
// "Noto Sans CJK SC" (Debian's fonts-noto-cjk), whatever name the font carries, so that labels
// size themselves the same on every machine. A named font keeps its name for whoever draws it.
//
// Sizes are exact design metrics, scaled linearly from the face's outlines: a CJK ideograph is
// exactly one em wide, and nothing is rounded to pixels.
#include "platform/Geometry.h"

#include <QString>
#include <QStringList>

class QFont;

namespace ui {

class Font {
public:
    static constexpr double kDefaultSize = 17;

    static Font systemFont(double size);
    static Font boldSystemFont(double size);
    static Font named(const QString& name, double size);

    // The system font at the default size.
    Font() = default;
    friend bool operator==(const Font&, const Font&) = default;

    // Null for the system font.
    const QString& name() const { return m_name; }
    double pointSize() const { return m_size; }
    bool isBold() const { return m_bold; }
    Font withSize(double size) const;

    // Vertical metrics: a line is ascender + descender high (the face has no extra leading).
    double ascender() const;
    double descender() const;
    double lineHeight() const;

    double widthOfText(const QString& text) const;
    // The lines `text` wraps into at `width` (0 or less: no wrapping; explicit line breaks still
    // end lines). Lines break between words, and between ideographs, which need no spaces; a word
    // wider than the line breaks where it must. With `breakAnywhere`, lines break at any character.
    // With `maxLines` above 0 it stops after that many lines and says in `more` whether text was
    // left over: only the lines made are shaped.
    QStringList wrapText(const QString& text, double width, bool breakAnywhere = false, int maxLines = 0,
                         bool* more = nullptr) const;
    // The size of `text` wrapped at `maxWidth` (0: unbounded), `lineSpacing` points between lines.
    Size sizeOfText(const QString& text, double maxWidth = 0, double lineSpacing = 0) const;

    enum class Elision { Head, Middle, Tail };
    // `text` shortened with "…" so that it fits `width`; unchanged when it fits.
    QString elidedText(const QString& text, double width, Elision where = Elision::Tail) const;

    // For drawing: the bundled face at this size, in pixels at one pixel per point.
    QFont qfont() const;

    // The family that measures every text.
    static const char* faceFamily() { return "Noto Sans CJK SC"; }
    // The app's own cut of that face, made by the build: only the characters the app writes
    // (Latin, punctuation, GB 2312's symbols and common hanzi). Text is drawn with it when the build made it, and falls back to
    // the whole face for any other character.
    static const char* ownFaceFamily() { return "Jiaxiao Sans SC"; }

private:
    Font(QString name, double size, bool bold) : m_name(std::move(name)), m_size(size), m_bold(bold) {}

    QString m_name;
    double m_size = kDefaultSize;
    bool m_bold = false;
};

}  // namespace ui
