#pragma once
// The view that draws one annotation on a map. The map places it so that its centre lies
// `centerOffset` away from the annotation's point, and keeps it there as the map moves.
#include "platform/View.h"

#include <QString>

namespace ui {

class Annotation;
class MapView;

class AnnotationView : public View {
public:
    static std::shared_ptr<AnnotationView> create(const std::shared_ptr<Annotation>& annotation,
                                                  const QString& reuseIdentifier);
    AnnotationView(const std::shared_ptr<Annotation>& annotation, const QString& reuseIdentifier);
    const char* className() const override { return "AnnotationView"; }

    // Held strongly, as the map holds the annotation while the view shows it; a reused view gets
    // its new annotation from the delegate.
    std::shared_ptr<Annotation> annotation() const { return m_annotation; }
    void setAnnotation(const std::shared_ptr<Annotation>& annotation) { m_annotation = annotation; }
    const QString& reuseIdentifier() const { return m_reuseIdentifier; }

    Point centerOffset() const { return m_centerOffset; }
    void setCenterOffset(Point offset) { m_centerOffset = offset; }

    // A selected view with a callout shows its annotation's title (and subtitle) above it.
    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool canShow) { m_canShowCallout = canShow; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    bool isShowingCallout() const { return m_selected && m_canShowCallout; }

    // Called when the map puts the view in its reuse queue.
    virtual void prepareForReuse() { m_selected = false; }

    // A tap selects the annotation on the map that shows this view.
    void touchesEnded(const Touches& touches) override;

private:
    std::shared_ptr<Annotation> m_annotation;
    QString m_reuseIdentifier;
    Point m_centerOffset;
    bool m_canShowCallout = false;
    bool m_selected = false;
};

}  // namespace ui
