#pragma once
// The exam tips ("考试秘籍") or must-read notes ("考前必读") of the booking subject chosen on the
// hub: the titles of a property list of the application; a tapped title opens its article.
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace ui {
class Label;
class LayoutConstraint;
class TableView;
}  // namespace ui

class KaoshiMijiViewController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
public:
    static void registerClass();
    const char* className() const override { return "KaoshiMijiViewController"; }

    // Outlets of the scene "ksmjId".
    std::weak_ptr<ui::TableView> ksmjTableview;
    std::weak_ptr<ui::Label> titleLable;
    std::weak_ptr<ui::LayoutConstraint> titleHContraist;

    // The list kind, set by the hub before it presents the screen: "1" exam tips, "2" must-read.
    const QString& clickType() const { return m_clickType; }
    void setClickType(const QString& clickType) { m_clickType = clickType; }
    const QStringList& mSourceData() const { return m_sourceData; }

    // The property list of a list kind and booking subject; null for a kind without a list.
    static QString listName(const QString& clickType, const QString& bookingSubject);

    void viewDidLoad() override;
    void contraistView();

    int numberOfRowsInSection(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;
    void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;

    // The back control.
    void return_();

private:
    QString m_clickType;
    QStringList m_sourceData;
};
