#pragma once
// The application's resources: the folder that ships beside the program, and bundles inside it.
#include <QJsonValue>
#include <QString>

namespace ui {

class Bundle {
public:
    // The main bundle: `resources/` beside the executable, unless set otherwise (tests, simulator).
    static Bundle& main();
    // An empty path goes back to the folder beside the executable.
    static void setMainPath(const QString& path);

    explicit Bundle(QString path) : m_path(std::move(path)) {}

    const QString& bundlePath() const { return m_path; }
    // Full path of "name.type" in this bundle (type may be empty or already in the name; the name
    // may run through subfolders, "assets/article/detail/1.html"), or a null QString when the file
    // does not exist.
    QString pathForResource(const QString& name, const QString& type = {}) const;
    // Full path of the image file an image name stands for: the name as given when it names a file,
    // else the name with ".png", as phones load images by bare name. Null when there is none.
    QString pathForImage(const QString& name) const;
    // A bundle inside this one, e.g. "OverlayIcons.bundle".
    Bundle subBundle(const QString& name) const { return Bundle(m_path + "/" + name); }

    // Reads an XML property list into JSON values (dict → object, array → array, string, integer,
    // real, true/false, date as ISO text, data as base64 text). Null on error.
    static QJsonValue readPropertyList(const QString& path);

private:
    QString m_path;
};

}  // namespace ui
