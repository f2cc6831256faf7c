#pragma once
// What the tests of the reading screens share (exam tips, mock exams, guides, about): the
// enrolment fixture, a list screen opened with its list kind, and a tap on a table row.
#include "EnrolmentFixture.h"
#include "NoticeReading.h"

#include "enrolment/KaoshiMijiViewController.h"
#include "platform/TableView.h"
#include "shell/core/ScenePresenter.h"

class ReadingFixture : public EnrolmentFixture {
protected:
    // The exam-tip list with the list kind the hub would hand over, over a plain screen.
    std::shared_ptr<KaoshiMijiViewController> openList(const QString& clickType, ui::Size size = {320, 568}) {
        ui::Screen::main().setSize(size);
        showWindow();
        m_below = ui::ViewController::create();
        m_window->setRootViewController(m_below);
        auto list = ScenePresenter::instantiate<KaoshiMijiViewController>(*m_below, QStringLiteral("ksmjId"));
        list->setClickType(clickType);
        m_below->presentViewController(list, false);
        m_window->layoutIfNeeded();
        return list;
    }

    // Scrolls the row into view and taps it; the screen it opens has slid up afterwards.
    void tapRow(const std::shared_ptr<ui::TableView>& table, int row) {
        m_window->layoutIfNeeded();
        const ui::Rect rect = table->rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
        table->scrollRectToVisible(rect, false);
        m_window->layoutIfNeeded();
        ui::TouchSimulator(m_window).tap(table->convertPointTo(rect.center(), nullptr));
        ui::RunLoop::main().advance(ui::ViewController::presentationDuration + 0.1);
    }

    // Notices hide themselves 0.7 s after they show and then fade.
    static void letOverlaysGo() {
        ui::RunLoop::main().advance(1.5);
        waitOutNotices();
    }

    void tapBack(const std::shared_ptr<ui::ViewController>& screen) {
        tap(*buttonTitled(screen->view(), QStringLiteral("返回")));
        ui::RunLoop::main().advance(ui::ViewController::presentationDuration + 0.1);
    }
};
