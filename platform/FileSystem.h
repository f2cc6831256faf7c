#pragma once
// The folders the app keeps its own files in, as a phone gives them to it.
#include <QString>

namespace ui {

class FileSystem {
public:
    // The app's documents folder: on the desktop "jiaxiao" in the user's documents folder. Made
    // when missing, readable only by the user (a phone keeps an app's documents to that app), so
    // that a file can be written into it at once.
    static QString documentsDirectory();
    // Points documentsDirectory at another folder (tests and the simulator choose one); a null
    // QString goes back to the default.
    static void setDocumentsDirectory(const QString& path);
    // The documentation folder of the app's Library folder (the app's own data, which the user
    // does not see). Made when missing, readable only by the user.
    static QString documentationDirectory();
    static void setDocumentationDirectory(const QString& path);
};

}  // namespace ui
